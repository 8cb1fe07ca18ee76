#pragma once
// The program's own modules: the parts that bring large libraries of their
// own (Qt's picture decoding, the standard resizes), built as shared modules
// and opened at their first use, so that a run that needs neither maps
// neither. Installed, a module is <libdir>/zubgenetico/<file> and is found
// relative to the running program (/proc/self/exe), so that an installation
// unpacked anywhere finds its own. When there is no such file (a test in the
// build tree) it is looked for in the folders the loader searches for the
// program (loaderSearchFolders); the build tree's RUNPATH puts the folder the
// modules are built into first among them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "shared_module.h"

namespace zub {

// Where the module `file` is installed for the running program; empty when
// the program cannot tell where it is.
std::filesystem::path moduleBesideProgram(std::string_view file);

// The module `file`: beside the program when it is there, else in the first
// of the loader's folders that has it. The reason, when there is none, names
// the place beside the program and the loader's own words.
std::variant<SharedModule, std::string> openProgramModule(std::string_view file);

// One function of a module, looked up once: the module stays open as long as
// the value does. Function is the function's own type, int(const Request*).
template <class Function>
class ModuleFunction {
 public:
  ModuleFunction(std::variant<SharedModule, std::string> opened, const char* name) {
    if (auto* reason = std::get_if<std::string>(&opened)) {
      failure_ = std::move(*reason);
      return;
    }
    auto& module = module_.emplace(std::move(std::get<SharedModule>(opened)));
    auto found = module.symbol(name);
    if (auto* reason = std::get_if<std::string>(&found)) {
      failure_ = std::move(*reason);
      module_.reset();
      return;
    }
    // POSIX makes a symbol's address and the function's one and the same.
    function_ = reinterpret_cast<Function*>(std::get<void*>(found));
  }

  // Null when the module or the function is not there.
  Function* get() const noexcept { return function_; }
  // Why get() is null, in the loader's words.
  const std::string& failure() const noexcept { return failure_; }

 private:
  std::optional<SharedModule> module_;
  Function* function_ = nullptr;
  std::string failure_;
};

}  // namespace zub
