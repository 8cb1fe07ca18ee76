#pragma once
// SIGINT, SIGTERM, SIGHUP (the terminal was closed) and SIGQUIT ask the tool
// to stop. The handler only stores the signal's number; the run looks at it
// between stages and, in the restoration, every few tens of milliseconds, so
// every file it has written stays whole, the one it was about to write is not
// started, and no temporary file is left behind. A SIGINT that comes once a
// stop was asked ends the tool at once with 130, which may leave a temporary
// file as the other signals below do. Other signals keep their default action: a run they
// kill may leave temporary files, which the next run into the folder removes
// (platform/temp_files.h).
namespace zub::cli {

// Installed first thing in main, before anything is read or written.
void watchStopSignals();
// The signal that asked for a stop (the last one received); 0 while none has.
int stopSignal() noexcept;
// The exit status of a run a signal stopped: 128 + its number, so 130 for
// SIGINT, 143 for SIGTERM, 129 for SIGHUP and 131 for SIGQUIT, as a shell
// reports a process the signal ended.
int stoppedExitStatus(int signal) noexcept;

}  // namespace zub::cli
