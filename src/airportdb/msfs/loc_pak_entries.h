#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace korvalin {

// What a names file that is no JSON as a whole still gives, read entry by entry.
struct LocPakEntries {
  std::string language;                                  // "Language", when an entry gives it
  std::unordered_map<std::string, std::string> strings;  // the "AIRPORT..." entries that are well-formed
  size_t skipped = 0;                                    // "AIRPORT..." entries that are not
};

// Reads the `"key": "text"` entries of a damaged .locPak one by one, so that one bad byte
// or a stray comma costs its entry rather than the tens of thousands of names around it.
// An entry is well-formed when it is a JSON member on its own: both strings valid JSON
// strings on one line (no JSON string holds a raw line break), so that a broken quote
// costs at most the rest of its line. Where the entries stand in the file's objects is not
// checked: a file this damaged has no structure to trust.
LocPakEntries ReadLocPakEntries(std::string_view bytes);

}  // namespace korvalin
