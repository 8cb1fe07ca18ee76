/*
 * Turns the summary of a run into a JSON text. runReportJson lays out the top level and leaves
 * each nested part to a helper that returns a finished value. Values that may be absent go through
 * orNull or an equivalent test, so a missing measure shows as null under its usual key.
 */
#include "run_report.h"

#include <nlohmann/json.hpp>

namespace zub {
namespace {

// Ordered: the keys come out as documented, not sorted.
using Json = nlohmann::ordered_json;

Json orNull(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

Json measuresJson(const QualityMeasures& m) {
  return Json{{"ecm", m.mse}, {"psnr_db", orNull(m.psnrDb)}, {"ssim", orNull(m.ssim)}};
}

// Without measures the seven keys are still written, each null, so the shape of the report does
// not depend on whether anything was measured.
Json allMeasures(const std::optional<CandidateMeasures>& measures) {
  const auto one = [&](Candidate which) {
    return measures ? measuresJson(measuresOf(*measures, which)) : Json(nullptr);
  };
  // The order the results are shown in, closest to the restoration last.
  return Json{{"expandida_gris", one(Candidate::ExpandedGray)},
              {"zoom_promedio", one(Candidate::ZoomAveraged)},
              {"zoom_bilineal", one(Candidate::ZoomBilinear)},
              {"bicubica", one(Candidate::Bicubic)},
              {"lanczos", one(Candidate::Lanczos)},
              {"genetico_sin_suavizar", one(Candidate::RestoredUnsmoothed)},
              {"genetico", one(Candidate::Restored)}};
}

Json qualityJson(const QualityRecord& record) {
  // An empty record gives null for the whole key, not two empty arrays.
  if (record.empty()) return Json(nullptr);
  Json mse = Json::array(), psnr = Json::array();
  // Both arrays grow together, so element p of each describes the same point; a missing PSNR takes
  // its place as null and does not shift those after it.
  for (std::size_t p = 0; p < record.squaredErrors.size(); ++p) {
    mse.push_back(record.mse(p));
    psnr.push_back(orNull(record.psnrDb(p)));
  }
  return Json{{"ecm", std::move(mse)}, {"psnr_db", std::move(psnr)}};
}

Json convergenceJson(const ConvergenceRecord& record) {
  Json means = Json::array();
  // The means are worked out here, one for each entry of total, while the best values are copied
  // from the record as they are.
  for (std::size_t p = 0; p < record.total.size(); ++p) means.push_back(record.mean(p));
  return Json{{"bloques", record.blocks},
              {"semillas",
               {{"expandida", record.seeds[0]},
                {"zoom_promedio", record.seeds[1]},
                {"zoom_bilineal", record.seeds[2]}}},
              {"mejor", record.best},
              {"media", std::move(means)}};
}

Json timesJson(const StageSeconds& s) {
  return Json{{"apertura", orNull(s.opening)},
              {"contraccion", orNull(s.contraction)},
              {"expansion", orNull(s.expansion)},
              {"grises", orNull(s.gray)},
              {"restauracion", orNull(s.restoration)}};
}

}  // namespace

std::string runReportJson(const RunSummary& run, std::string_view picture) {
  // The order of this list is the order of the printed keys. Each entry must stay a pair that
  // starts with a string, or the library would build an array instead of an object.
  const Json report{
      {"imagen", std::string(picture)},
      {"anchura", run.pictureWidth},
      {"altura", run.pictureHeight},
      {"area",
       {{"filas", run.rows},
        {"columnas", run.columns},
        {"rejilla", {{"filas", run.gridRows}, {"columnas", run.gridColumns}}}}},
      {"parametros",
       {{"umbral", run.parameters.umbral},
        {"iteraciones", run.parameters.iteraciones},
        {"ws", run.parameters.ws},
        {"poblacion", run.parameters.poblacion}}},
      {"semilla", std::to_string(run.seed)},
      {"hilos", run.threads},
      {"tiempos_s", timesJson(run.seconds)},
      {"medidas", allMeasures(run.measures)},
      {"convergencia", convergenceJson(run.convergence)},
      {"calidad", qualityJson(run.quality)},
  };
  // The picture's name may hold bytes that are not UTF-8; replace turns them into U+FFFD, where
  // the default handler would throw and lose the report.
  return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace zub
