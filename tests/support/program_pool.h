#pragma once
// The pools a test or benchmark program makes, as a program's main() makes
// its own: once, and kept until the program ends.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "parallel/parallel_rows.h"

namespace zub::test {

// A team of `threads` threads, made at the first call for that number;
// nullptr for 0 or 1 (the calling thread alone).
inline ParallelRows* teamOf(unsigned threads) {
  if (threads <= 1) return nullptr;
  static std::mutex mutex;
  static std::map<unsigned, std::unique_ptr<ParallelRows>> teams;
  std::lock_guard lock(mutex);
  std::unique_ptr<ParallelRows>& team = teams[threads];
  if (!team) team = std::make_unique<ParallelRows>(threads);
  return team.get();
}

// One thread per core, as the programs make theirs.
inline unsigned programThreads() { return std::max(1u, std::thread::hardware_concurrency()); }
inline ParallelRows* programPool() { return teamOf(programThreads()); }

}  // namespace zub::test
