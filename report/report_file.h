#pragma once
// Writing a report file as safely as the stage pictures: the whole text or
// nothing, the old file kept on failure.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zub {

// nullopt on success; otherwise the Spanish message that names the file and
// the reason.
std::optional<std::string> writeReportFile(const std::filesystem::path& file, std::string_view text);

}  // namespace zub
