#pragma once
// The table a study ends with: for each picture and combination of the
// parameters, the PSNR and SSIM of the restoration as mean ± sample standard
// deviation (n - 1) over the seeds, "—" for the deviation of one run; then
// the picture's references, which no seed changes. A value that does not
// exist (the PSNR of a perfect match) is left out of its mean; a mean of no
// values is "—".
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pipeline/run_summary.h"
#include "study_parameter.h"

namespace zub::study {

struct Spread {
  std::size_t count = 0;
  double mean = 0;
  std::optional<double> deviation;  // sample (n - 1); none for one value
};
// None for no values.
std::optional<Spread> spreadOf(std::span<const double> values);

// "31.234 ± 0.012", "31.234 ± —", "—", with `decimals` after the point.
std::string spreadText(const std::optional<Spread>& spread, int decimals);

class StudyTally {
 public:
  void addRun(std::uint64_t picture, std::uint64_t combination, const RunSummary& run);
  void addReferences(std::uint64_t picture, const RunSummary& run);

  // The table, picture by picture in the order of their index, combinations
  // in the study's order; `names` are the pictures as the user named them.
  std::string table(std::span<const std::string> names) const;

 private:
  struct Combination {
    ParameterTexts texts;
    std::vector<double> psnr, ssim;
    std::size_t runs = 0;
  };
  struct PictureRuns {
    std::map<std::uint64_t, Combination> combinations;
    std::optional<CandidateMeasures> references;
    bool referencesSeen = false;
  };
  std::map<std::uint64_t, PictureRuns> pictures_;
};

}  // namespace zub::study
