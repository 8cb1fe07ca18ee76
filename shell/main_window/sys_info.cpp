/*
 * Looks up the system-information program in the registry and starts it. sysInfoProgram returns
 * the first value as it was read, or builds a path from the second and checks that it is an
 * ordinary file. StartSysInfo shows its message both when no path was found and when the start
 * failed.
 */
#include "sys_info.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "shell/common/texts.h"

namespace zub::shell {
namespace {

// The registry's names use the other system's separator.
std::string joinRegistryName(std::string folder, std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return folder + name;
}

// An ordinary file: no folder, and not hidden (no leading dot here).
bool isOrdinaryFile(const std::filesystem::path& file) {
  // With an error code, a failed lookup gives false instead of throwing. The name is tested for
  // emptiness before front() reads it.
  std::error_code ec;
  const std::string name = file.filename().string();
  return std::filesystem::is_regular_file(file, ec) && !name.empty() && name.front() != '.';
}

std::optional<std::string> sysInfoProgram(const Registry& registry) {
  std::string path;
  if (registry.GetKeyValue(hkeyLocalMachine, sysInfoPathKey, sysInfoPathValue, path)) return path;
  if (!registry.GetKeyValue(hkeyLocalMachine, sysInfoFolderKey, sysInfoFolderValue, path))
    return std::nullopt;
  const std::string program = joinRegistryName(path, texts::sysInfoProgram);
  if (!isOrdinaryFile(program)) return std::nullopt;
  return program;
}

}  // namespace

void StartSysInfo(const Registry& registry, const ProgramLauncher& launcher, Dialogs& dialogs) {
  const auto program = sysInfoProgram(registry);
  // A true result from start means failure, so the quiet return is the successful one.
  if (program && !launcher.start(*program)) return;
  dialogs.message(QString::fromUtf8(texts::sysInfoUnavailable), QString(), MessageIcon::None);
}

}  // namespace zub::shell
