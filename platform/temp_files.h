#pragma once
// The temporary files the writes make beside their targets (atomic_write.h),
// named ".zub-save-<pid>-<number>.tmp": the decimal pid of the process that
// made the file and a hexadecimal number. A process that is killed before it
// renames or removes one leaves it behind; the pid tells a later run whether
// its maker is gone.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zub {

// The name of a temporary file made by process pid.
std::string tempFileName(pid_t pid, std::uint64_t number);
// The longest name tempFileName() gives.
inline constexpr std::size_t longestTempFileName =
    std::string_view(".zub-save-").size() + 10 + 1 + 16 + std::string_view(".tmp").size();

// The pid in name, when name is exactly one tempFileName() gives; nullopt for
// any other name.
std::optional<pid_t> tempFileMaker(std::string_view name);

// Removes the temporary files in folder (not in folders below it) whose maker
// is no longer a process of this machine (kill(pid, 0) fails with ESRCH).
// Only regular files whose name matches exactly; a link is left alone.
void removeStaleTempFiles(const std::filesystem::path& folder);
// Removes the temporary files in folder that this process made. For a process
// about to end, once its writes have ended: any found was never put in place.
void removeOwnTempFiles(const std::filesystem::path& folder);

}  // namespace zub
