/*
 * Files each finished run under its swept value: the plan turns the run's index into a
 * combination, whose point collects the PSNR and SSIM of its seeds.
 */
#include "study_points.h"

#include "pipeline/number_text.h"

namespace zub::shell {

void StudyPoints::add(std::uint64_t index, const RunSummary& run) {
  const study::PlannedRun planned = study::plannedRun(plan_, index);
  auto [place, added] = byCombination_.try_emplace(planned.combination);
  ValuePoint& point = place->second;
  if (added) {
    point.value = plan_.sweeps.front().values.at(planned.combination);
    point.x = parseDecimalNumber(point.value, '.').value_or(0);
  }
  ++point.runs;
  ++runs_;
  // A run without measures still counts in both totals, so a vector may hold fewer values than
  // runs.
  if (!run.measures) return;
  const CandidateMeasures& measures = *run.measures;
  if (const auto& psnr = measuresOf(measures, Candidate::Restored).psnrDb) point.psnr.push_back(*psnr);
  if (const auto& psnr = measuresOf(measures, Candidate::RestoredUnsmoothed).psnrDb)
    point.psnrUnsmoothed.push_back(*psnr);
  if (const auto& ssim = measuresOf(measures, Candidate::Restored).ssim) point.ssim.push_back(*ssim);
  for (std::size_t k = 0; k < references_.size(); ++k) references_[k] = measuresOf(measures, allCandidates[k]).psnrDb;
}

// The pointers lead into the map's nodes, which later add() calls don't move; they end with this
// object.
std::vector<const ValuePoint*> StudyPoints::points() const {
  std::vector<const ValuePoint*> shown;
  for (const auto& [combination, point] : byCombination_) shown.push_back(&point);
  return shown;
}

}  // namespace zub::shell
