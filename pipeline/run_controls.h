#pragma once
// How a front end runs the operations, handed to the dispatcher once and
// changed between operations if need be: the restoration's seed and threads,
// the team the row passes are shared out on, the stop between and during rows of blocks
// and the word that a run was stopped, and whether a summary is wanted.
#include <cstdint>
#include <functional>

namespace zub {

struct RowFollowers;
class ParallelRows;

struct RunControls {
  // The restoration's base seed, asked once at the start of each restoration
  // (the window: the clock then; the command-line tool: --semilla).
  std::function<std::uint64_t()> seed = [] { return std::uint64_t{0}; };
  // How many threads the restoration may use.
  unsigned threads = 1;
  // Threads the operations may share out the rows of a pass on, for a front
  // end that does not show each row as it is written (the command-line tool).
  // nullptr: every row on the calling thread, repainted as it is written.
  ParallelRows* rowTeam = nullptr;
  // The program's pool of threads, which the restoration (at most `threads`
  // of them) and the quality measures share their rows out on; nullptr: the
  // calling thread alone. A front end whose passes show each row as it is
  // written offers it here and not as rowTeam.
  ParallelRows* threadPool = nullptr;
  // Asked between rows of blocks: true stops the restoration there. Empty:
  // never.
  std::function<bool()> stopRequested;
  // Asked every few tens of milliseconds while a row of blocks is restored,
  // on the thread that runs the operation (a window processes its input
  // there), also while it restores blocks itself: true stops the
  // restoration at once, as stopRequested does but without the row. Empty:
  // not asked.
  std::function<bool()> stopRequestedDuringRow;
  // Called when stopRequested has stopped a restoration. That is no failure:
  // no message, no clean-up; Picture3 shows what it showed before the run and
  // "genetico.bmp" was not written.
  std::function<void()> cancelled;
  // Whether the front end shows or reports a completed restoration's summary:
  // its quality measures take passes over the picture and every candidate,
  // which a front end that will not use them is spared (the command-line tool
  // without a report).
  bool wantsRunSummary = true;
  // Where the restoration hands out the rows of its restored levels (and of
  // its blocks' best before the final smoothing) as they become final, for a
  // front end that writes their files meanwhile; nullptr: nowhere.
  const RowFollowers* rowFollowers = nullptr;
};

}  // namespace zub
