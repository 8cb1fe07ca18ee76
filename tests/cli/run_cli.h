#pragma once
// Runs the command-line tool as a child process and collects what it said;
// a test may watch it and signal it while it runs.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zub::test {

struct CliResult {
  int exitCode = -1;
  std::string out, err;
};

inline std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The tool as a child process that may still be running: its output goes to
// files in cwd, which can be read while it runs.
class RunningCli {
 public:
  // pendingSignal: sent to the child, blocked, before it starts the tool, so
  // that the tool finds it waiting as it begins.
  RunningCli(const std::vector<std::string>& args, const std::filesystem::path& cwd,
             int pendingSignal = 0)
      : outFile_(cwd / ".cli-stdout"), errFile_(cwd / ".cli-stderr") {
    pid_ = ::fork();
    if (pid_ != 0) return;
    const int out = ::open(outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (::chdir(cwd.c_str()) != 0) ::_exit(127);
    if (pendingSignal != 0) {
      sigset_t blocked;
      sigemptyset(&blocked);
      sigaddset(&blocked, pendingSignal);
      ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
      ::raise(pendingSignal);
    }
    std::vector<char*> argv{const_cast<char*>(ZUB_CLI_PATH)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(ZUB_CLI_PATH, argv.data());
    ::_exit(127);
  }
  ~RunningCli() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove(outFile_, ec);
    std::filesystem::remove(errFile_, ec);
  }
  RunningCli(const RunningCli&) = delete;
  RunningCli& operator=(const RunningCli&) = delete;

  std::string errSoFar() const { return slurp(errFile_); }
  // Polls stderr until it holds `text`; false if the tool ended or `limit`
  // passed first.
  bool waitForErr(const std::string& text, std::chrono::seconds limit) const {
    return pollUntil([&] { return errSoFar().find(text) != std::string::npos; }, limit);
  }
  // Polls until `seen` holds; false if the tool ended or `limit` passed first.
  template <class Seen>
  bool pollUntil(Seen seen, std::chrono::seconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (seen()) return true;
      if (ended()) return seen();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void signal(int number) const { ::kill(pid_, number); }

  // Waits for the end and collects what the tool said.
  CliResult finish() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return collect(status);
  }
  // The same, but a tool still running after `limit` is killed and shows as
  // exit code -1, so that a test fails instead of hanging.
  CliResult finishWithin(std::chrono::seconds limit) {
    if (!pollUntil([&] { return ended(); }, limit)) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return collect(-1);
    }
    return finish();
  }

 private:
  // Whether the child has ended, leaving it to be waited for.
  bool ended() const {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid != 0;
  }
  CliResult collect(int status) {
    CliResult r;
    if (pid_ > 0) r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
    r.out = slurp(outFile_);
    r.err = slurp(errFile_);
    return r;
  }

  std::filesystem::path outFile_, errFile_;
  pid_t pid_ = -1;
};

inline CliResult runCli(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
  return RunningCli(args, cwd).finish();
}

}  // namespace zub::test
