#pragma once
// The report path of --informe, checked before anything runs.
#include <filesystem>
#include <optional>

#include "failure/failure.h"

namespace zub::cli {

// Why the report cannot go to `report`, or nullopt when it may: its folder
// must exist, or be the output folder (or one above it), which the tool makes;
// and the path must not name a folder. A refusal is the SaveFailed failure the
// write would meet (EISDIR, ENOENT), with its Spanish reason. Whatever else
// stops the writing (permissions, a full disk) shows only when the report is
// written.
std::optional<Failure> reportPathRefusal(const std::filesystem::path& report,
                                             const std::filesystem::path& outputFolder);

}  // namespace zub::cli
