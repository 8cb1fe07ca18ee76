#pragma once
// What the packaged files are checked against: a program's output, read at test
// time, and the long options a text names.
#include <sys/wait.h>

#include <cstdio>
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

// Every "--name" in the text, a name being a lower-case letter and then
// letters, digits and hyphens (long options only: Qt's own -platform and the
// like are not the program's). Scanned by hand: GCC 12 warns inside std::regex
// in the sanitized build.
inline std::set<std::string> longOptions(const std::string& text) {
  const auto letter = [](char c) { return c >= 'a' && c <= 'z'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::set<std::string> found;
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 1)) {
    std::size_t end = at + 2;
    if (end >= text.size() || !letter(text[end])) continue;
    while (end < text.size() && (letter(text[end]) || digit(text[end]) || text[end] == '-')) ++end;
    found.insert(text.substr(at, end - at));
    at = end - 1;
  }
  return found;
}

}  // namespace zub::test
