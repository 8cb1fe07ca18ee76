#pragma once
// Starting another program without waiting for it. A program is always started
// by its path with an argument vector, never through a shell, so no text the
// user or the system supplies is ever interpreted as a command.
//
// Some command lines the window uses name programs of another system (the
// paint program's "c:\windows\Pbrush.exe"); here each of them stands for the
// first of a short list of programs found on the search path.
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zub {

inline constexpr std::string_view paintCommandLine = "c:\\windows\\Pbrush.exe";
inline constexpr std::array<std::string_view, 5> paintPrograms = {
    "kolourpaint", "pinta", "mtpaint", "gimp", "krita"};

struct LaunchError {
  int code = 0;         // errno of the step that failed; 0 when nothing was found
  std::string message;  // for diagnostics, not for the user
};

// The first folder of searchPath (a PATH-style list, ':' between folders; an
// empty entry is the current folder, an empty list holds no folder) holding an
// executable ordinary file of that name, as an absolute path. A name with a
// '/' is taken as a path and only checked.
std::optional<std::filesystem::path> findProgram(std::string_view name,
                                                 std::string_view searchPath);
// The first of names that findProgram finds: the list's order is the order of
// preference, whatever the folders' order.
std::optional<std::filesystem::path> findFirstProgram(std::span<const std::string_view> names,
                                                      std::string_view searchPath);

// Starts program with arguments (argv[0] first) in a session of its own and
// returns as soon as the program has been executed (or has failed to be). The
// intermediate process is reaped at once; the program itself is adopted by the
// system, so no zombie is left and nothing ever waits for it.
std::optional<LaunchError> startDetached(const std::filesystem::path& program,
                                         const std::vector<std::string>& arguments);

class ProgramLauncher {
 public:
  explicit ProgramLauncher(std::string searchPath) : searchPath_(std::move(searchPath)) {}

  // The program a command line names: the stand-in found on the search path
  // for a command line of another system, otherwise the command line itself as
  // a path (never split into words). nullopt when no stand-in is found.
  std::optional<std::filesystem::path> resolve(std::string_view commandLine) const;
  // Resolves and starts detached; nullopt on success.
  std::optional<LaunchError> start(std::string_view commandLine) const;

  const std::string& searchPath() const noexcept { return searchPath_; }

 private:
  std::string searchPath_;
};

}  // namespace zub
