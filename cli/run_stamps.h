#pragma once
// Moments of a run and its stage times on stderr, for measuring where the
// wall time of a whole run goes (bench/cli/run_parts.sh). Compiled in only
// with -DZUB_RUN_STAMPS=ON; otherwise every call is empty.
#ifdef ZUB_RUN_STAMPS
#include <cstdio>
#include <ctime>
#endif

#include "pipeline/run_summary.h"

namespace zub::cli {

#ifdef ZUB_RUN_STAMPS
// "sello NAME SECONDS": the real-time clock, which the shell's
// EPOCHREALTIME also reads, so the script can take it from the process's start.
inline void runStamp(const char* moment) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "sello %s %lld.%09ld\n", moment, static_cast<long long>(now.tv_sec), now.tv_nsec);
}

inline void runStageTimes(const StageSeconds& s) {
  std::fprintf(stderr, "etapas %.6f %.6f %.6f %.6f %.6f\n", s.opening.value_or(0), s.contraction.value_or(0),
               s.expansion.value_or(0), s.gray.value_or(0), s.restoration.value_or(0));
}
#else
inline void runStamp(const char*) {}
inline void runStageTimes(const StageSeconds&) {}
#endif

}  // namespace zub::cli
