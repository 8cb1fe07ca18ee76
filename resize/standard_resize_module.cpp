// The standard resize module: the image-processing library's own 2 x resize
// (cv::resize with a scale of 2 on both sides), behind the one entry of
// standard_resize_entry.h.
#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <type_traits>

#include "standard_resize_entry.h"

namespace {

using zub::StandardResizeFilter;
using zub::StandardResizeRequest;

void keepTheLibraryOnItsCaller() {
  static std::once_flag told;
  // 0: every pass of the library on the thread that calls it, no pool started.
  std::call_once(told, [] { cv::setNumThreads(0); });
}

int interpolationOf(StandardResizeFilter filter) {
  return filter == StandardResizeFilter::Bicubic ? cv::INTER_CUBIC : cv::INTER_LANCZOS4;
}

void enlarge(const StandardResizeRequest& request) {
  keepTheLibraryOnItsCaller();
  // Views over the caller's bytes; the library writes the result straight
  // into `to`, whose size it already has, so it allocates nothing of its own
  // for it.
  const cv::Mat from(request.rows, request.columns, CV_8UC1, const_cast<unsigned char*>(request.from),
                     static_cast<std::size_t>(request.fromStride));
  cv::Mat to(2 * request.rows, 2 * request.columns, CV_8UC1, request.to,
             static_cast<std::size_t>(request.toStride));
  cv::resize(from, to, cv::Size(), 2, 2, interpolationOf(request.filter));
}

void tell(const StandardResizeRequest& request, const char* reason) {
  if (request.reasonCapacity == 0) return;
  const std::size_t length = std::min(std::strlen(reason), request.reasonCapacity - 1);
  std::memcpy(request.reason, reason, length);
  request.reason[length] = '\0';
}

}  // namespace

// No exception crosses the entry: the program and the module need not share
// a runtime's idea of one.
extern "C" __attribute__((visibility("default"))) bool zub_enlarge_twice_v1(
    const StandardResizeRequest* request) noexcept {
  try {
    enlarge(*request);
    return true;
  } catch (const std::exception& e) {
    tell(*request, e.what());
  } catch (...) {
    tell(*request, "fallo desconocido");
  }
  return false;
}
static_assert(std::is_same_v<decltype(zub_enlarge_twice_v1), zub::StandardResizeEntry>);
