#include "report_path.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "path_identity.h"
#include "platform/temp_files.h"
#include "run_files.h"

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

// Whether `report` is one of the folders the tool makes for the output folder
// (not the output folder itself), which does not exist yet.
bool madeForOutput(const std::filesystem::path& report, const std::filesystem::path& outputFolder) {
  std::error_code ec;
  return !std::filesystem::exists(report, ec) && madeWith(whereItLeads(report), whereItLeads(outputFolder));
}

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

}  // namespace

std::optional<Failure> reportPathRefusal(const std::filesystem::path& report,
                                         const std::filesystem::path& outputFolder,
                                         const std::filesystem::path& picture, OutputFileNames names) {
  const auto refused = [&](std::string reason, int systemError = 0) {
    return Failure{FailureKind::SaveFailed, std::string(names.file) + " " + quoted(report) + " " + std::move(reason),
                   systemError ? FailureDetail::system(systemError) : FailureDetail{}};
  };
  // The report is written through a temporary file beside it, whose name must
  // fit as well.
  if (nameTooLong(report, longestTempFileName))
    return refused("no se puede escribir: el nombre es demasiado largo.", ENAMETOOLONG);
  std::error_code ec;
  if (std::filesystem::is_directory(report, ec)) return refused("es una carpeta; indique un fichero.", EISDIR);
  if (sameFile(report, outputFolder)) return refused("es la carpeta de salida; indique un fichero.", EISDIR);
  if (madeForOutput(report, outputFolder))
    return refused("es una carpeta que se crea para la salida; indique un fichero.", EISDIR);
  if (sameFile(report, picture)) return refused("es la imagen de entrada; indique otro fichero.");
  for (const char* name : runFiles)
    if (sameFile(report, outputFolder / name))
      return refused("es la imagen " + quoted(outputFolder / name) +
                     " que escribe la herramienta; indique otro fichero.");
  if (std::filesystem::is_directory(folderOf(report), ec) || madeWith(folderOf(report), outputFolder))
    return std::nullopt;
  return Failure{FailureKind::SaveFailed, std::string(names.folder) + " " + quoted(report) + " no existe.",
                 FailureDetail::system(ENOENT)};
}

}  // namespace zub::cli
