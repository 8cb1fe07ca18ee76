#pragma once
// What the dispatcher's error path does with the files the operations wrote.
// The window's work folder is its own scratch space, cleared on a failure; a
// front end that writes into a folder the user named keeps what was written
// there, since the stages done before the failure are results.
#include <filesystem>
#include <string>
#include <vector>

namespace zub {

enum class WorkFilesOnFailure {
  Removed,  // the four work files go, and the folder when it is then empty
  Kept,     // nothing is removed
};

// Removes the four work files from folder, then the folder itself when it is
// empty. What could not be removed, by path; a folder that does not exist (or
// an empty path) has nothing to remove.
std::vector<std::string> removeWorkFiles(const std::filesystem::path& folder);

}  // namespace zub
