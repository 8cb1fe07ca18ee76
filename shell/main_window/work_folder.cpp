/*
 * Chooses, makes and empties the folder for the work files. The outcome is judged by what is on
 * disk, so repeating a call is harmless when the folder is already made or already gone.
 */
#include "work_folder.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "pipeline/texts.h"
#include "platform/system_error_text.h"

namespace zub::shell {

std::filesystem::path chooseWorkFolder(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& cacheFolder) {
  // Making an entry in a folder takes both write and search permission.
  const bool writable = ::access(programFolder.c_str(), W_OK | X_OK) == 0;
  return (writable ? programFolder : cacheFolder) / workFolderName;
}

std::optional<Failure> createWorkFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (std::filesystem::is_directory(folder)) return std::nullopt;
  // Without an error code the failure would carry 0, which means success.
  if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
  return Failure{FailureKind::SaveFailed, systemErrorText(ec), FailureDetail::system(ec.value())};
}

bool removeWorkFiles(const std::filesystem::path& folder, OnFailure onFailure) {
  bool allRemoved = true;
  for (const char* name : {zub::texts::contractedFile, zub::texts::expandedFile,
                           zub::texts::grayFile, zub::texts::restoredFile}) {
    std::error_code ec;
    const auto file = folder / name;
    if (!std::filesystem::exists(file, ec)) continue;
    // A file that vanished after the exists check makes remove return false, which also counts as
    // a failure.
    if (!std::filesystem::remove(file, ec) || ec) {
      allRemoved = false;
      if (onFailure == OnFailure::Stop) return false;
    }
  }
  // Only ever a folder: a file of that name is the user's, not ours.
  return ::rmdir(folder.c_str()) == 0 || errno == ENOENT ? allRemoved : false;
}

}  // namespace zub::shell
