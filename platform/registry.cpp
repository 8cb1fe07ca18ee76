/*
 * Answers registry reads from a list of entries held in memory. forThisSystem builds that list
 * with at most one entry, and GetKeyValue looks in it for the key and then the value. A key has no
 * record of its own: it exists while some entry carries it.
 */
#include "registry.h"

#include <algorithm>
#include <cctype>

#include "program_launcher.h"

namespace zub {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Without the unsigned char cast, a negative char would make tolower undefined.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

Registry Registry::forThisSystem(std::string_view searchPath) {
  std::vector<RegistryEntry> entries;
  if (auto program = findFirstProgram(systemInfoPrograms, searchPath))
    entries.push_back({hkeyLocalMachine, std::string(sysInfoPathKey),
                       std::string(sysInfoPathValue), regSz, program->string() + '\0'});
  return Registry(std::move(entries));
}

bool Registry::keyExists(RegistryRoot root, std::string_view key) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const RegistryEntry& entry) {
    return entry.root == root && sameName(entry.key, key);
  });
}

// The first of duplicate entries wins; the pointer aims into entries_, so it must not outlive
// them.
const RegistryEntry* Registry::findValue(RegistryRoot root, std::string_view key,
                                         std::string_view value) const {
  for (const RegistryEntry& entry : entries_)
    if (entry.root == root && sameName(entry.key, key) && sameName(entry.value, value))
      return &entry;
  return nullptr;
}

bool Registry::GetKeyValue(RegistryRoot keyRoot, std::string_view keyName,
                           std::string_view subKeyRef, std::string& keyVal) const {
  keyVal.clear();
  if (!keyExists(keyRoot, keyName)) return false;
  const RegistryEntry* entry = findValue(keyRoot, keyName, subKeyRef);
  // The closing NUL counts towards the limit: 1023 bytes of text plus NUL make 1024 and are read,
  // one more is refused.
  if (!entry || entry->data.size() > registryBufferBytes) return false;
  std::string_view text = entry->data;
  // The reported length counts a string's closing NUL, which is not text.
  if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  if (entry->type == regSz) keyVal = std::string(text);
  return true;
}

}  // namespace zub
