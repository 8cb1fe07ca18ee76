#include "program_module.h"

#include <unistd.h>

#include <system_error>

namespace zub {

std::filesystem::path moduleBesideProgram(std::string_view file) {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed || program.empty()) return {};
  // The path from the programs' folder to the modules' is relative: nothing
  // of the place it was built in is compiled in.
  return (program.parent_path() / ZUB_MODULE_DIR_FROM_BINDIR / file).lexically_normal();
}

std::variant<SharedModule, std::string> openProgramModule(std::string_view file) {
  const std::filesystem::path beside = moduleBesideProgram(file);
  // A module that is there but does not open is a reason of its own: another
  // one found by name would hide it.
  if (!beside.empty() && ::access(beside.c_str(), F_OK) == 0) return SharedModule::open(beside);
  for (const std::filesystem::path& folder : loaderSearchFolders()) {
    const std::filesystem::path there = folder / file;
    if (::access(there.c_str(), F_OK) == 0) return SharedModule::open(there);
  }
  // Found nowhere: the loader's own search, for its words.
  auto byName = SharedModule::open(std::string(file));
  if (auto* reason = std::get_if<std::string>(&byName)) {
    if (!beside.empty()) *reason = beside.string() + " no existe; " + *reason;
  }
  return byName;
}

}  // namespace zub
