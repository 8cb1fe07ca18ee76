#pragma once
// The hidden folder that holds the work files between the steps of a run.
#include <filesystem>
#include <optional>

#include "failure/failure.h"

namespace zub::shell {

// A leading dot is how this platform hides a folder.
inline constexpr const char* workFolderName = ".zubgeneticoimagpruebas";

// Beside the executable when its folder can be written (a system-wide install
// usually cannot), otherwise under the user's cache folder.
std::filesystem::path chooseWorkFolder(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& cacheFolder);

// nullopt when the folder exists afterwards (made now or already there);
// otherwise why it could not be made: a SaveFailed failure with the system's
// words as its reason and its errno as the detail.
std::optional<Failure> createWorkFolder(const std::filesystem::path& folder);

enum class OnFailure { Stop, GoOn };

// Deletes the four work files that exist, in their fixed order, then the
// folder (only a folder: a file of that name stays). A missing file or folder
// is no failure. True when nothing failed.
bool removeWorkFiles(const std::filesystem::path& folder, OnFailure onFailure);

}  // namespace zub::shell
