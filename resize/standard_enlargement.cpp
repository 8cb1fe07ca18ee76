/*
 * Doubles a gray picture by filling a plain request and calling the entry of a separately loaded
 * module. The free enlargeTwice uses one module object shared by the process, and
 * standardEnlargements calls it once for each filter. Failures of loading and of resizing both
 * surface as ImageFailure.
 */
#include "standard_enlargement.h"

#include <array>
#include <utility>

#include "parallel/parallel_rows.h"

namespace zub {
namespace {

StandardResizeFilter filterOf(StandardFilter filter) {
  // Anything but Bicubic becomes Lanczos, so a new filter needs its own case here.
  return filter == StandardFilter::Bicubic ? StandardResizeFilter::Bicubic : StandardResizeFilter::Lanczos;
}

const StandardResizeModule& installedModule() {
  // Opened once, by the first caller; never closed: the library is not
  // unloaded while its own handlers may still run at exit.
  static const StandardResizeModule* const installed =
      new StandardResizeModule(openProgramModule(standardResizeModuleFile));
  return *installed;
}

}  // namespace

StandardResizeModule::StandardResizeModule(std::variant<SharedModule, std::string> opened)
    : entry_(std::move(opened), standardResizeEntryName) {}

GrayImage StandardResizeModule::enlargeTwice(const GrayImage& source, StandardFilter filter) const {
  GrayImage enlarged = GrayImage::unfilled(2 * source.rows(), 2 * source.columns());
  if (!entry_.get())
    throw ImageFailure(FailureKind::Unexpected,
                       "no se encuentra el redimensionado estándar (" + entry_.failure() + ")");
  // The images' own bytes, rows one after the other without a gap.
  std::array<char, 512> reason{};
  StandardResizeRequest request;
  request.from = source.row(0);
  request.rows = source.rows();
  request.columns = source.columns();
  request.fromStride = source.columns();
  request.to = enlarged.row(0);
  request.toStride = enlarged.columns();
  request.filter = filterOf(filter);
  // The buffer starts zero-filled, so it reads as an empty string if the entry fails without
  // writing a reason.
  request.reason = reason.data();
  request.reasonCapacity = reason.size();
  if (!entry_.get()(&request))
    throw ImageFailure(FailureKind::Unexpected,
                       std::string("el redimensionado estándar ha fallado (") + reason.data() + ")");
  return enlarged;
}

GrayImage enlargeTwice(const GrayImage& source, StandardFilter filter) {
  return installedModule().enlargeTwice(source, filter);
}

StandardEnlargements standardEnlargements(const GrayImage& source, ParallelRows* team) {
  StandardEnlargements both;
  // The indices 0 and 1 stand for the two filters. A range may hold both, hence the inner loop,
  // and each index writes its own member, so no lock is needed.
  forRowRanges(team, 2, 1, [&](int first, int last) {
    for (int k = first; k < last; ++k) {
      if (k == 0)
        both.bicubic = enlargeTwice(source, StandardFilter::Bicubic);
      else
        both.lanczos = enlargeTwice(source, StandardFilter::Lanczos);
    }
  });
  return both;
}

}  // namespace zub
