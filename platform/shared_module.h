#pragma once
// A shared library opened while the program runs (dlopen), closed when the
// value goes. Every symbol it needs is bound when it opens (RTLD_NOW: a
// missing one is a reason now, not a crash at the first call) and none of its
// symbols is added to the process's global namespace (RTLD_LOCAL), so two
// modules cannot capture each other's names.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace zub {

class SharedModule {
 public:
  // The module, or the loader's reason (dlerror) when it cannot be opened.
  // A file with a slash in it is that file; a bare name is looked for by the
  // loader's search from the object that calls dlopen, which is not always
  // the program (see loaderSearchFolders).
  static std::variant<SharedModule, std::string> open(const std::string& file);

  SharedModule(SharedModule&& other) noexcept;
  SharedModule& operator=(SharedModule&& other) noexcept;
  SharedModule(const SharedModule&) = delete;
  SharedModule& operator=(const SharedModule&) = delete;
  ~SharedModule();

  // The address of `name` in the module, or the loader's reason it has none.
  std::variant<void*, std::string> symbol(const char* name) const;

 private:
  explicit SharedModule(void* handle) noexcept : handle_(handle) {}
  void close() noexcept;

  void* handle_ = nullptr;
};

// The folders the loader searches for the running program's own libraries, in
// its order: the program's RUNPATH, LD_LIBRARY_PATH, the system's folders. A
// bare name given to dlopen is searched for from the object that calls it,
// and a sanitizer's runtime, intercepting the call, is that object: to find a
// module where the program would, its folders are tried one by one.
std::vector<std::filesystem::path> loaderSearchFolders();

}  // namespace zub
