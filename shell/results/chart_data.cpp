/*
 * Writes both records as one CSV text, with a row for each entry of convergence.best. Where total
 * or the quality record is shorter, the fields stay empty and the rows go on.
 */
#include "chart_data.h"

#include <optional>

#include "repeat_command.h"

namespace zub::shell {
namespace {

// The decimal point matters here: a decimal comma would split the field in two.
std::string field(std::optional<double> value) { return value ? decimalPointText(*value) : std::string(); }

}  // namespace

std::string convergenceCsv(const ConvergenceRecord& convergence, const QualityRecord& quality) {
  std::string csv = "generacion,mejor_por_bloque,media_por_bloque,ecm,psnr_db\n";
  const bool perBlock = convergence.blocks > 0;
  const bool averaged = perBlock && convergence.population > 0;
  for (std::size_t p = 0; p < convergence.best.size(); ++p) {
    const bool measured = !quality.empty() && p < quality.squaredErrors.size();
    csv += std::to_string(p);
    // The sum over the blocks becomes a value per block: 7 over 2 blocks gives 3.5.
    csv += ',' + field(perBlock ? std::optional(static_cast<double>(convergence.best[p]) /
                                                static_cast<double>(convergence.blocks))
                                : std::nullopt);
    csv += ',' + field(averaged && p < convergence.total.size() ? std::optional(convergence.mean(p))
                                                                : std::nullopt);
    csv += ',' + field(measured ? std::optional(quality.mse(p)) : std::nullopt);
    csv += ',' + field(measured ? quality.psnrDb(p) : std::nullopt);
    csv += '\n';
  }
  return csv;
}

}  // namespace zub::shell
