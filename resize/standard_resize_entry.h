#pragma once
// What the program and the standard resize module (standard_resize_module.cpp,
// the image-processing library) share: one entry with C linkage on plain
// buffers, so that neither side depends on the other's C++ types or libraries.
#include <cstddef>

namespace zub {

enum class StandardResizeFilter : int { Bicubic, Lanczos };

struct StandardResizeRequest {
  // rows x columns 8-bit levels, `fromStride` bytes from a row to the next.
  const unsigned char* from = nullptr;
  int rows = 0;
  int columns = 0;
  std::ptrdiff_t fromStride = 0;
  // 2 rows x 2 columns levels, written by the entry, `toStride` bytes apart.
  unsigned char* to = nullptr;
  std::ptrdiff_t toStride = 0;
  StandardResizeFilter filter = StandardResizeFilter::Bicubic;
  // Where the library's reason goes when it fails, cut to fit and ended by 0.
  char* reason = nullptr;
  std::size_t reasonCapacity = 0;
};

extern "C" {
// The entry's type and its name in the module: true when `to` is written. The
// name carries the version of this request, so that a module of another
// version is not found at all.
using StandardResizeEntry = bool(const StandardResizeRequest* request) noexcept;
}
inline constexpr char standardResizeEntryName[] = "zub_enlarge_twice_v1";
inline constexpr char standardResizeModuleFile[] = "zub_standard_resize.so";

}  // namespace zub
