#pragma once
// Folders of fake programs for the launcher and registry tests: small shell
// scripts (the fakes may use a shell; the launcher must not) that report how
// they were started by writing files beside themselves.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace zub::test {

// A file with the given text and mode (0755: an executable).
inline std::filesystem::path writeProgram(const std::filesystem::path& file,
                                          const std::string& text, mode_t mode = 0755) {
  std::filesystem::create_directories(file.parent_path());
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("could not write " + file.string());
  }
  if (::chmod(file.c_str(), mode) != 0) throw std::runtime_error("chmod " + file.string());
  return file;
}

// A program that writes "$0 $#" and its pid and parent pid into report, then
// waits (at most about ten seconds) for the file release to appear and
// writes finished.
inline std::string reportingScript(const std::filesystem::path& report,
                                   const std::filesystem::path& release,
                                   const std::filesystem::path& finished) {
  std::ostringstream s;
  s << "#!/bin/sh\n"
    << "printf '%s %s\\n%s %s\\n' \"$0\" \"$#\" \"$$\" \"$PPID\" > '" << report.string() << ".part'\n"
    << "mv '" << report.string() << ".part' '" << report.string() << "'\n"
    << "i=0\n"
    << "while [ ! -e '" << release.string() << "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
    << ": > '" << finished.string() << "'\n";
  return s.str();
}

// A program that only marks that it ran.
inline std::string touchingScript(const std::filesystem::path& marker) {
  return "#!/bin/sh\n: > '" + marker.string() + "'\n";
}

// Polls for a file, for up to about ten seconds; the started programs run on
// their own and take a moment to get there.
inline bool appears(const std::filesystem::path& file) {
  for (int i = 0; i < 1000; ++i) {
    if (std::filesystem::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace zub::test

namespace zub::test {

// Runs a test in another current folder, which started programs inherit, and
// goes back when it ends.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() {
    std::error_code ec;
    std::filesystem::current_path(before_, ec);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path before_;
};

}  // namespace zub::test
