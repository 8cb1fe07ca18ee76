#include "standard_enlargement.h"

#include <mutex>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "parallel/parallel_rows.h"

namespace zub {
namespace {

void keepTheLibraryOnItsCaller() {
  static std::once_flag told;
  // 0: every pass of the library on the thread that calls it, no pool started.
  std::call_once(told, [] { cv::setNumThreads(0); });
}

int interpolationOf(StandardFilter filter) {
  return filter == StandardFilter::Bicubic ? cv::INTER_CUBIC : cv::INTER_LANCZOS4;
}

}  // namespace

GrayImage enlargeTwice(const GrayImage& source, StandardFilter filter) {
  keepTheLibraryOnItsCaller();
  GrayImage enlarged = GrayImage::unfilled(2 * source.rows(), 2 * source.columns());
  // Views over the images' own bytes, rows one after the other without a gap;
  // the library writes the result straight into `enlarged`, whose size it
  // already has, so it allocates nothing of its own for it.
  const cv::Mat from(source.rows(), source.columns(), CV_8UC1, const_cast<std::uint8_t*>(source.row(0)));
  cv::Mat to(enlarged.rows(), enlarged.columns(), CV_8UC1, enlarged.row(0));
  cv::resize(from, to, cv::Size(), 2, 2, interpolationOf(filter));
  return enlarged;
}

StandardEnlargements standardEnlargements(const GrayImage& source, ParallelRows* team) {
  StandardEnlargements both;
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
