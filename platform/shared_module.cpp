#include "shared_module.h"

#include <dlfcn.h>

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

}  // namespace zub
