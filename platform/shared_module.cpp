#include "shared_module.h"

#include <dlfcn.h>

#include <cstddef>
#include <utility>

namespace zub {
namespace {

// dlerror's text, which it keeps per thread until it is read.
std::string loaderReason(const char* otherwise) {
  const char* said = ::dlerror();
  return said ? std::string(said) : std::string(otherwise);
}

}  // namespace

std::variant<SharedModule, std::string> SharedModule::open(const std::string& file) {
  (void)::dlerror();
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return loaderReason("no se puede abrir");
  return SharedModule(handle);
}

SharedModule::SharedModule(SharedModule&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

SharedModule& SharedModule::operator=(SharedModule&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

SharedModule::~SharedModule() { close(); }

void SharedModule::close() noexcept {
  if (handle_) ::dlclose(handle_);
  handle_ = nullptr;
}

std::variant<void*, std::string> SharedModule::symbol(const char* name) const {
  // A null handle would ask the whole process (RTLD_DEFAULT).
  if (!handle_) return std::string("el módulo no está abierto");
  // A symbol may be at address 0: only dlerror tells a missing one apart.
  (void)::dlerror();
  void* address = ::dlsym(handle_, name);
  if (const char* said = ::dlerror()) return std::string(said);
  return address;
}

std::vector<std::filesystem::path> loaderSearchFolders() {
  std::vector<std::filesystem::path> folders;
  void* program = ::dlopen(nullptr, RTLD_LAZY);
  if (!program) return folders;
  // Asked twice: first for the room the list takes, then for the list, in
  // room prepared as dlinfo asks (its size and count filled in first).
  Dl_serinfo size{};
  if (::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0) {
    std::vector<std::max_align_t> room(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(room.data());
    if (::dlinfo(program, RTLD_DI_SERINFOSIZE, info) == 0 && ::dlinfo(program, RTLD_DI_SERINFO, info) == 0)
      for (unsigned k = 0; k < info->dls_cnt; ++k) folders.emplace_back(info->dls_serpath[k].dls_name);
  }
  ::dlclose(program);
  return folders;
}

}  // namespace zub
