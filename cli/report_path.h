#pragma once
// The report path of --informe, checked before anything runs.
#include <filesystem>
#include <optional>

#include "failure/failure.h"

namespace zub::cli {

// Why the report cannot go to `report`, or nullopt when it may:
// - no name in it may be longer than the file system allows, nor the whole
//   path;
// - it must not be the picture the run opens, nor a picture the run writes in
//   the output folder, nor that folder or one the tool makes for it: links,
//   hard links and other spellings of the same file count;
// - it must not name a folder, and its folder must exist, or be the output
//   folder (or one above it), which the tool makes.
// A refusal is the SaveFailed failure with its Spanish reason, and the errno
// the write would meet where there is one (ENAMETOOLONG, EISDIR, ENOENT).
// Whatever else stops the writing (permissions, a full disk) shows only when
// the report is written.
// `names` says which file the messages are about.
struct OutputFileNames {
  const char* file = "El informe";
  const char* folder = "La carpeta del informe";
};
inline constexpr OutputFileNames traceFileNames{"La traza", "La carpeta de la traza"};

std::optional<Failure> reportPathRefusal(const std::filesystem::path& report,
                                         const std::filesystem::path& outputFolder,
                                         const std::filesystem::path& picture, OutputFileNames names = {});

}  // namespace zub::cli
