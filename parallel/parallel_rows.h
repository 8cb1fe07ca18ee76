#pragma once
// A team of threads that share out the rows of one pass over a picture. A
// pass hands it a loop whose rows do not depend on one another; the team cuts
// the rows into ranges, runs them on its threads and on the calling one, and
// returns once every range is done. The threads wait between passes, so a
// pass costs a wake-up, not a thread start.
#include <functional>
#include <memory>

namespace zub {

class ParallelRows {
 public:
  // threads: how many run the ranges, the calling thread included; 0 or 1
  // runs every pass on the calling thread alone.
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
