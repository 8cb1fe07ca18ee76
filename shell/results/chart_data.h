#pragma once
// The convergence plot's numbers as CSV, for a spreadsheet or a script:
//   generacion,mejor_por_bloque,media_por_bloque,ecm,psnr_db
// then one line per point (G + 1). Every number is the shortest text that
// reads back as the same double, with a decimal point whatever the user's
// locale; a value that does not exist (no blocks, no quality record, equal
// pictures for the PSNR) is an empty field.
#include <string>

#include "restore/convergence.h"
#include "restore/quality_record.h"

namespace zub::shell {

std::string convergenceCsv(const ConvergenceRecord& convergence, const QualityRecord& quality);

}  // namespace zub::shell
