#include "work_folder_cleanup.h"

#include <system_error>

#include "texts.h"

namespace zub {

// Removing must never become a failure of its own: what stays is handed back
// to be named.
std::vector<std::string> removeWorkFiles(const std::filesystem::path& folder) {
  std::vector<std::string> notRemoved;
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return notRemoved;
  for (const char* name : {texts::contractedFile, texts::expandedFile, texts::grayFile,
                           texts::restoredFile}) {
    const auto file = folder / name;
    if (std::filesystem::exists(file, ec) && !std::filesystem::remove(file, ec))
      notRemoved.push_back(file.string());
  }
  if (!std::filesystem::remove(folder, ec) && ec) notRemoved.push_back(folder.string());
  return notRemoved;
}

}  // namespace zub
