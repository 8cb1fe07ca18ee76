#include "report_path.h"

#include <algorithm>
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

std::optional<std::string> reportPathRefusal(const std::filesystem::path& report,
                                             const std::filesystem::path& outputFolder,
                                             const std::filesystem::path& picture) {
  // The report is written through a temporary file beside it, whose name must
  // fit as well.
  if (nameTooLong(report, longestTempFileName))
    return "El informe " + quoted(report) + " no se puede escribir: el nombre es demasiado largo.";
  std::error_code ec;
  if (std::filesystem::is_directory(report, ec))
    return "El informe " + quoted(report) + " es una carpeta; indique un fichero.";
  if (sameFile(report, outputFolder))
    return "El informe " + quoted(report) + " es la carpeta de salida; indique un fichero.";
  if (madeForOutput(report, outputFolder))
    return "El informe " + quoted(report) + " es una carpeta que se crea para la salida; indique un fichero.";
  if (sameFile(report, picture))
    return "El informe " + quoted(report) + " es la imagen de entrada; indique otro fichero.";
  for (const char* name : runFiles)
    if (sameFile(report, outputFolder / name))
      return "El informe " + quoted(report) + " es la imagen " + quoted(outputFolder / name) +
             " que escribe la herramienta; indique otro fichero.";
  if (std::filesystem::is_directory(folderOf(report), ec) || madeWith(folderOf(report), outputFolder))
    return std::nullopt;
  return "La carpeta del informe " + quoted(report) + " no existe.";
}

}  // namespace zub::cli
