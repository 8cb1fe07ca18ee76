#pragma once
// What the packaged files are checked against: a program's output, read at test
// time, and the long options a text names.
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

namespace zub::test {

struct ProgramOutput {
  int exitCode = -1;
  std::string out;
};

// Runs `command` through the shell and collects its standard output.
inline ProgramOutput runCommand(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("popen: " + command);
  ProgramOutput result;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The text in single quotes for the shell.
inline std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Every "--name" in the text (long options only: Qt's own -platform and the
// like are not the program's).
inline std::set<std::string> longOptions(const std::string& text) {
  static const std::regex option("--[a-z][a-z0-9-]*");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

}  // namespace zub::test
