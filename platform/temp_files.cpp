/*
 * Builds the names of temporary files, parses them back strictly, and removes from one folder the
 * files whose maker's pid passes a test. Both public removals share one scan and differ only in
 * the test they hand it. The parser stands between a folder's contents and unlink, so loosening it
 * would widen what gets deleted.
 */
#include "temp_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace zub {
namespace {

constexpr std::string_view prefix = ".zub-save-", suffix = ".tmp";
// Ten digits hold the largest 32-bit pid, 2147483647, and sixteen hexadecimal digits hold any
// 64-bit number.
constexpr std::size_t pidDigits = 10, numberDigits = 16;

bool allOf(std::string_view text, bool (*accepted)(char)) {
  for (char c : text)
    if (!accepted(c)) return false;
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }

// Signal 0 delivers nothing and only checks that the process exists. EPERM means it exists but may
// not be signalled, so only ESRCH counts as gone.
bool makerIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Removes the regular files of ours in folder that `remove` picks by their
// maker's pid. Nothing here may fail the run: what cannot be read or removed
// stays.
template <class Picks>
void removeTempFiles(const std::filesystem::path& folder, Picks remove) {
  std::error_code ec;
  std::filesystem::directory_iterator entries(folder, ec);
  if (ec) return;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    const std::optional<pid_t> maker = tempFileMaker(name);
    if (!maker || !remove(*maker)) continue;
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(entry.path().c_str());
  }
}

}  // namespace

std::string tempFileName(pid_t pid, std::uint64_t number) {
  // Zero-filled and one longer than the longest number, because to_chars writes no terminator and
  // digits is then read as a C string.
  char digits[numberDigits + 1] = {};
  std::to_chars(digits, digits + numberDigits, number, 16);
  return std::string(prefix) + std::to_string(pid) + "-" + digits + std::string(suffix);
}

// Digits exactly as tempFileName() writes them: no sign, no leading zero, a
// pid above 0, a number of 1 to 16 lower-case hexadecimal digits.
std::optional<pid_t> tempFileMaker(std::string_view name) {
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  name.remove_suffix(suffix.size());
  // The first dash splits the name; a second one would fall into the number and fail isHexDigit.
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pidText = name.substr(0, dash), number = name.substr(dash + 1);
  if (pidText.empty() || pidText.size() > pidDigits || pidText[0] == '0' || !allOf(pidText, isDigit))
    return std::nullopt;
  // A lone "0" passes, since that is how zero is written, but "0a" does not.
  if (number.empty() || number.size() > numberDigits || (number.size() > 1 && number[0] == '0') ||
      !allOf(number, isHexDigit))
    return std::nullopt;
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
  // Ten digits can still overflow pid_t: 9999999999 ends here with an out-of-range error.
  if (ec != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return std::nullopt;
  return pid;
}

void removeStaleTempFiles(const std::filesystem::path& folder) {
  // A pid since taken by an unrelated process counts as alive, so its file stays.
  removeTempFiles(folder, [](pid_t maker) { return maker != ::getpid() && makerIsGone(maker); });
}

void removeOwnTempFiles(const std::filesystem::path& folder) {
  removeTempFiles(folder, [](pid_t maker) { return maker == ::getpid(); });
}

}  // namespace zub
