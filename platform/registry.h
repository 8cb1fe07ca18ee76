#pragma once
// A read-only stand-in for the system registry the About box consults to find
// the system-information program. Its contents are fixed when it is built:
// forThisSystem fills the first place with the first system-information
// program found on the search path and leaves the second place empty; tests
// build one with the contents they need.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zub {

using RegistryRoot = std::uint32_t;
inline constexpr RegistryRoot hkeyLocalMachine = 0x80000002u;

// Value types as the registry numbers them; only strings are read.
inline constexpr std::uint32_t regNone = 0;
inline constexpr std::uint32_t regSz = 1;
inline constexpr std::uint32_t regDword = 4;

// A read refuses a value longer than this buffer.
inline constexpr std::size_t registryBufferBytes = 1024;

// The two places that may name the system-information program.
inline constexpr std::string_view sysInfoPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr std::string_view sysInfoPathValue = "PATH";
inline constexpr std::string_view sysInfoFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr std::string_view sysInfoFolderValue = "MSINFO";

inline constexpr std::array<std::string_view, 5> systemInfoPrograms = {
    "hardinfo", "hardinfo2", "gnome-system-monitor", "kinfocenter", "lshw-gtk"};

struct RegistryEntry {
  RegistryRoot root = hkeyLocalMachine;
  std::string key;    // compared without regard to case, as the registry does
  std::string value;  // likewise
  std::uint32_t type = regSz;
  std::string data;   // the bytes as stored: a string keeps its closing NUL
};

class Registry {
 public:
  Registry() = default;
  explicit Registry(std::vector<RegistryEntry> entries) : entries_(std::move(entries)) {}

  // The first place holds the path of the first system-information program on
  // searchPath (nothing when none is found); the second place holds nothing.
  static Registry forThisSystem(std::string_view searchPath);

  // Reads value subKeyRef of key keyName under keyRoot. False, with keyVal
  // empty, when the key or the value is missing or the value does not fit the
  // read buffer. A string's closing NUL is dropped; a value of another type
  // reads as empty text.
  bool GetKeyValue(RegistryRoot keyRoot, std::string_view keyName, std::string_view subKeyRef,
                   std::string& keyVal) const;

 private:
  bool keyExists(RegistryRoot root, std::string_view key) const;
  const RegistryEntry* findValue(RegistryRoot root, std::string_view key,
                                 std::string_view value) const;

  std::vector<RegistryEntry> entries_;
};

}  // namespace zub
