#include "program_launcher.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace zub {
namespace {

bool isExecutableFile(const std::filesystem::path& candidate) {
  struct stat info {};
  return ::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(candidate.c_str(), X_OK) == 0;
}

LaunchError errnoError(int code, const char* step) {
  return LaunchError{code, std::string(step) + ": " + std::strerror(code)};
}

// Runs in the grandchild: only async-signal-safe calls, since the parent may
// have other threads whose locks were copied mid-use. The program gets a clean
// start: no signal blocked or ignored because we had it so, and none of our
// descriptors besides the standard three (the report pipe closes on exec).
// execv, not execvp: it neither searches nor falls back to a shell for a file
// it cannot execute.
[[noreturn]] void execOrReport(const char* file, char* const* argv, int reportFd) {
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGPIPE, SIG_DFL);
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);  // best effort: older systems lack it
  ::execv(file, argv);
  const int code = errno;
  if (::write(reportFd, &code, sizeof code) < 0) {
  }
  ::_exit(127);
}

// Runs in the intermediate child: a new session, then the program in a
// grandchild, so the program is no child of ours to reap.
[[noreturn]] void forkProgram(const char* file, char* const* argv, int reportFd) {
  ::setsid();
  const pid_t grandchild = ::fork();
  if (grandchild == 0) execOrReport(file, argv, reportFd);
  if (grandchild < 0) {
    const int code = errno;
    if (::write(reportFd, &code, sizeof code) < 0) {
    }
  }
  ::_exit(0);
}

// The errno the grandchild reported, or 0 when its exec succeeded: the pipe's
// write end is close-on-exec, so a successful exec reads as end of file.
int readReport(int fd) {
  int code = 0;
  ssize_t got = 0;
  do got = ::read(fd, &code, sizeof code);
  while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof code) ? code : 0;
}

}  // namespace

std::optional<std::filesystem::path> findProgram(std::string_view name,
                                                 std::string_view searchPath) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    std::filesystem::path direct{std::string(name)};
    return isExecutableFile(direct) ? std::optional(direct) : std::nullopt;
  }
  // No search path at all searches nowhere, not the current folder.
  if (searchPath.empty()) return std::nullopt;
  std::size_t start = 0;
  while (start <= searchPath.size()) {
    std::size_t end = searchPath.find(':', start);
    if (end == std::string_view::npos) end = searchPath.size();
    const std::string_view folder = searchPath.substr(start, end - start);
    const std::filesystem::path candidate =
        std::filesystem::path(folder.empty() ? std::string(".") : std::string(folder)) /
        std::string(name);
    // Absolute, so that what the registry stand-in records still names the
    // program after the current folder changes.
    if (isExecutableFile(candidate)) {
      std::error_code ec;
      auto absolute = std::filesystem::absolute(candidate, ec);
      return ec ? candidate : absolute;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> findFirstProgram(std::span<const std::string_view> names,
                                                      std::string_view searchPath) {
  for (std::string_view name : names)
    if (auto found = findProgram(name, searchPath)) return found;
  return std::nullopt;
}

std::optional<LaunchError> startDetached(const std::filesystem::path& program,
                                         const std::vector<std::string>& arguments) {
  // Everything the children need is built before fork.
  const std::string file = program.string();
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  if (argv.empty()) argv.push_back(const_cast<char*>(file.c_str()));
  argv.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return errnoError(errno, "pipe2");
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    forkProgram(file.c_str(), argv.data(), report[1]);
  }
  const int forkErrno = errno;
  ::close(report[1]);
  if (child < 0) {
    ::close(report[0]);
    return errnoError(forkErrno, "fork");
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const int code = readReport(report[0]);
  ::close(report[0]);
  if (code != 0) return errnoError(code, file.c_str());
  return std::nullopt;
}

std::optional<std::filesystem::path> ProgramLauncher::resolve(std::string_view commandLine) const {
  if (commandLine == paintCommandLine) return findFirstProgram(paintPrograms, searchPath_);
  if (commandLine.empty()) return std::nullopt;
  return std::filesystem::path(std::string(commandLine));
}

std::optional<LaunchError> ProgramLauncher::start(std::string_view commandLine) const {
  const auto program = resolve(commandLine);
  if (!program) return LaunchError{0, "no program stands for " + std::string(commandLine)};
  return startDetached(*program, {program->string()});
}

}  // namespace zub
