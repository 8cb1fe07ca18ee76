/*
 * Passes the text to writeFileAtomically and words any failure for the user, keeping the technical
 * detail apart.
 */
#include "report_file.h"

#include <span>
#include <string>

#include "platform/atomic_write.h"

namespace zub {

std::optional<Failure> writeReportFile(const std::filesystem::path& file, std::string_view text,
                                       std::string_view what) {
  // The span only views the text, so nothing is copied or converted here.
  const auto failure = writeFileAtomically(file, std::as_bytes(std::span(text.data(), text.size())));
  if (!failure) return std::nullopt;
  return Failure{FailureKind::SaveFailed,
                 "No se pudo escribir " + std::string(what) + " \"" + file.string() +
                     "\": " + std::string(writeFailureReason(failure->failure)) + ".",
                 failureDetail(*failure)};
}

}  // namespace zub
