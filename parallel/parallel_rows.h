#pragma once
// The program's one pool of threads, made once by the program (the command-
// line tool, the window, a test or a benchmark) and handed to whatever shares
// out rows: the passes of the stages, the restoration's rows of blocks, the
// quality measures. A run takes some of its threads and the calling thread,
// which works beside them; between runs they wait, so a run costs a wake-up,
// not a thread start.
//
// The ways to share rows out on it:
//   run()              ranges of rows, in any order (here);
//   forEachRowBlock()  blocks of rows with the worker's number, for scratch
//                      memory of its own (row_blocks.h);
//   runRowsInOrder()   rows worked on anywhere but reported in order on the
//                      calling thread (rows_in_order.h).
// One run holds the team at a time. A run that starts while another holds it
// (from inside a row, or from another thread) does not wait for it: see each
// entry for what it does instead.
#include <functional>
#include <memory>

namespace zub {

class ParallelRows {
 public:
  // threads: how many run the rows, the calling thread included (threads - 1
  // are started); 0 or 1 runs everything on the calling thread.
  explicit ParallelRows(unsigned threads);
  ~ParallelRows();
  ParallelRows(const ParallelRows&) = delete;
  ParallelRows& operator=(const ParallelRows&) = delete;

  unsigned threads() const noexcept { return threads_; }

  // Calls body(first, last) for ranges [first, last) that together cover rows
  // 0 .. count - 1 once each, no range shorter than minimumRows unless the
  // whole pass is. Ranges run at the same time, in any order. A range that
  // throws does not stop the others; once all have ended, the exception of the
  // lowest range that threw is rethrown. A pass started while another one runs
  // (from a body, or from another thread) runs on its caller alone.
  void run(int count, int minimumRows, const std::function<void(int first, int last)>& body);

  // Runs job(0) on the calling thread and job(1) .. job(workers - 1) on the
  // team's threads as they wake, at the same time, each at most once; workers
  // is at least 1 and at most threads(). Once job(0) has returned, a job that
  // no thread has started yet is not run: job 0 is written to return only
  // when no work is left to take, so that a late thread would find none.
  // Returns once every job started has returned. False, with nothing run,
  // while another run holds the team. Only job(0) may throw; its exception
  // comes through once the jobs started have returned.
  bool tryRunWorkers(unsigned workers, const std::function<void(unsigned worker)>& job);

  // Whether the calling thread works for this team now: one of its threads,
  // or the caller of a run while that run goes on.
  bool onTeam() const noexcept;

  // How many threads the team has started in its life: threads() - 1, plus
  // those started for runs that found it held (rows_in_order.h).
  unsigned startedThreads() const noexcept;
  // For an entry that starts threads of its own: counts them.
  void countStarted(unsigned started) noexcept;

 private:
  struct Team;
  unsigned threads_;
  std::unique_ptr<Team> team_;
};

// One pass: on the team when there is one, else in one call on this thread.
inline void forRowRanges(ParallelRows* team, int count, int minimumRows,
                         const std::function<void(int first, int last)>& body) {
  if (team)
    team->run(count, minimumRows, body);
  else if (count > 0)
    body(0, count);
}

}  // namespace zub
