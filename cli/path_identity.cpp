/*
 * Decides whether two paths mean the same file and whether a path is too long for the system, also
 * for files not yet created. Paths are followed through their links to an absolute form, and name
 * limits are asked of the nearest folder that exists. When the filesystem reports an error,
 * whereItLeads() goes on with the path it has.
 */
#include "path_identity.h"

#include <climits>
#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace zub::cli {
namespace {

// The system gives up on a path after 40 links; so do the writes.
constexpr int maxLinksFollowed = 40;

// "etapas/" has an empty last name and becomes "etapas"; "/" stays as it is.
std::filesystem::path withoutTrailingSeparator(std::filesystem::path path) {
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path;
}

// The nearest folder above path (or path itself) that exists; "." for a
// relative path none of whose folders exist.
std::filesystem::path nearestExistingFolder(const std::filesystem::path& path) {
  std::error_code ec;
  for (std::filesystem::path folder = path.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    if (std::filesystem::is_directory(folder, ec)) return folder;
    // The root is its own parent, so the climb would never end without this.
    if (folder == folder.parent_path()) break;
  }
  return path.is_absolute() ? path.root_path() : std::filesystem::path(".");
}

std::size_t nameMaxOf(const std::filesystem::path& folder) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

}  // namespace

std::filesystem::path whereItLeads(std::filesystem::path path) {
  std::error_code ec;
  path = withoutTrailingSeparator(std::move(path));
  // Links are followed by hand because one whose target does not exist yet must still lead to that
  // target.
  for (int followed = 0; followed < maxLinksFollowed && std::filesystem::is_symlink(path, ec); ++followed) {
    std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    // A relative target counts from the link's folder: out/a pointing to b leads to out/b.
    path = next.is_absolute() ? std::move(next) : path.parent_path() / next;
  }
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) absolute = path;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, ec);
  if (ec) resolved = absolute.lexically_normal();
  return withoutTrailingSeparator(std::move(resolved));
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec))
    return std::filesystem::equivalent(a, b, ec);
  // With either file absent there is nothing on disk to compare, so the destinations are.
  return whereItLeads(a) == whereItLeads(b);
}

bool nameTooLong(const std::filesystem::path& path, std::size_t longestNameBeside) {
  const std::size_t nameMax = nameMaxOf(nearestExistingFolder(path));
  for (const auto& name : path)
    if (name.native().size() > nameMax) return true;
  // Measures the path as if its last name were the longest written beside it: out/a.bmp with 12
  // gives 9 + 12 - 5 = 16.
  const std::size_t last = path.filename().native().size();
  // PATH_MAX counts the terminating null.
  return path.native().size() + std::max(last, longestNameBeside) - last >= PATH_MAX;
}

}  // namespace zub::cli
