#pragma once
// The finished runs of a study gathered by the swept parameter's value: the
// PSNR of the result and of the result before the final smoothing (and the
// SSIM) over the seeds, and the references, which no seed changes.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "study/study_summary.h"
#include "study/study_plan.h"

namespace zub::shell {

struct ValuePoint {
  std::string value;  // as the sweep wrote it
  double x = 0;       // the value as a number, for the chart
  std::vector<double> psnr, psnrUnsmoothed, ssim;
  std::size_t runs = 0;
};

class StudyPoints {
 public:
  explicit StudyPoints(const study::StudyPlan& plan) : plan_(plan) {}

  void add(std::uint64_t index, const RunSummary& run);

  // The values with a finished run, in the sweep's order.
  std::vector<const ValuePoint*> points() const;
  // The references' PSNR, in the order of allCandidates' first five; none
  // before the first run, or where a reference matches perfectly.
  const std::array<std::optional<double>, 5>& references() const noexcept { return references_; }
  std::size_t runs() const noexcept { return runs_; }

 private:
  study::StudyPlan plan_;
  std::map<std::uint64_t, ValuePoint> byCombination_;
  std::array<std::optional<double>, 5> references_{};
  std::size_t runs_ = 0;
};

}  // namespace zub::shell
