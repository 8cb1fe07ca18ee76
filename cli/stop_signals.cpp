#include "stop_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace zub::cli {
namespace {

// A lock-free atomic is the one thing a handler may safely store to while the
// threads of the restoration read it.
std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free);

// A SIGINT after a stop was asked: the user will not wait for it. The tool
// ends here and now; what it may leave is a hidden temporary beside a target,
// never a part of a file in its place, and the next run into that folder
// removes it.
void onStopSignal(int signal) {
  if (requested.exchange(signal, std::memory_order_relaxed) != 0 && signal == SIGINT)
    _exit(stoppedExitStatus(signal));
}

}  // namespace

void watchStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  // A write in progress goes on instead of failing half-way with EINTR.
  action.sa_flags = SA_RESTART;
  // A parent may start the tool with them blocked; one already sent is taken
  // now, before anything has been read or written.
  sigset_t stops;
  sigemptyset(&stops);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    sigaction(signal, &action, nullptr);
    sigaddset(&stops, signal);
  }
  pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

int stopSignal() noexcept { return requested.load(std::memory_order_relaxed); }

int stoppedExitStatus(int signal) noexcept { return 128 + signal; }

}  // namespace zub::cli
