#pragma once
// Writing a report file as safely as the stage pictures: the whole text or
// nothing, the old file kept on failure.
#include <filesystem>
#include <optional>
#include <string_view>

#include "failure/failure.h"

namespace zub {

// nullopt on success; otherwise a SaveFailed failure whose reason is the
// Spanish message that names the file and the reason, and whose detail is the
// system's errno. `what` names the file in the message ("el informe", "la
// traza").
std::optional<Failure> writeReportFile(const std::filesystem::path& file, std::string_view text,
                                       std::string_view what = "el informe");

}  // namespace zub
