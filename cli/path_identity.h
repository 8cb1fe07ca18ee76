#pragma once
// Whether two paths name the same file, before either need exist, and whether
// a path fits the file system's limits on names.
#include <filesystem>

namespace zub::cli {

// Where path finally leads, as a write to it would go: the links of its last
// name followed, even dangling ones, the links above it resolved, and the
// result absolute and normal, without a trailing separator.
std::filesystem::path whereItLeads(std::filesystem::path path);

// True when a and b are the same file: the same file system entity where both
// exist (so a hard link counts), else the same place once whereItLeads().
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// True when one name in path is longer than its folder's file system allows
// (pathconf's _PC_NAME_MAX, asked of the nearest folder that exists), or the
// whole path, with `longestNameBeside` standing in for its last name when that
// is longer (a temporary file written beside it), is over PATH_MAX.
bool nameTooLong(const std::filesystem::path& path, std::size_t longestNameBeside = 0);

}  // namespace zub::cli
