#pragma once
// SIGINT and SIGTERM ask the tool to stop. The handler only stores the
// signal's number; the run looks at it between rows of blocks and between
// stages, so every file it has written stays whole and the one it was about to
// write is not started.
namespace zub::cli {

// Installed first thing in main, before anything is read or written.
void watchStopSignals();
// The signal that asked for a stop (the last one received); 0 while none has.
int stopSignal() noexcept;
// The exit status of a run a signal stopped: 128 + its number, so 130 for
// SIGINT and 143 for SIGTERM, as a shell reports a process the signal ended.
int stoppedExitStatus(int signal) noexcept;

}  // namespace zub::cli
