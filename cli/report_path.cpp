#include "report_path.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

namespace zub::cli {
namespace {

std::filesystem::path folderOf(const std::filesystem::path& file) {
  const auto parent = file.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

// The names from the root down, without the empty one a trailing slash leaves.
std::vector<std::filesystem::path> absoluteParts(const std::filesystem::path& folder) {
  std::error_code ec;
  const auto here = std::filesystem::current_path(ec);  // empty when there is none
  std::vector<std::filesystem::path> parts;
  for (const auto& part : (here / folder).lexically_normal())
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// Whether making `made`, as create_directories does, makes `folder` too.
bool madeWith(const std::filesystem::path& folder, const std::filesystem::path& made) {
  const auto folderParts = absoluteParts(folder), madeParts = absoluteParts(made);
  return folderParts.size() <= madeParts.size() &&
         std::equal(folderParts.begin(), folderParts.end(), madeParts.begin());
}

}  // namespace

std::optional<Failure> reportPathRefusal(const std::filesystem::path& report,
                                         const std::filesystem::path& outputFolder) {
  std::error_code ec;
  if (std::filesystem::is_directory(report, ec))
    return Failure{FailureKind::SaveFailed,
                   "El informe \"" + report.string() + "\" es una carpeta; indique un fichero.",
                   FailureDetail::system(EISDIR)};
  const auto folder = folderOf(report);
  if (std::filesystem::is_directory(folder, ec) || madeWith(folder, outputFolder)) return std::nullopt;
  return Failure{FailureKind::SaveFailed, "La carpeta del informe \"" + report.string() + "\" no existe.",
                 FailureDetail::system(ENOENT)};
}

}  // namespace zub::cli
