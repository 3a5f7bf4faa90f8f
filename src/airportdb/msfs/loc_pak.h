#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvalin {

class FileSystem;

// Localised texts by key ("AIRPORT0D.00AK.name" -> "Anchorage"), UTF-8.
using LocalizedStrings = std::unordered_map<std::string, std::string>;

// What a .locPak file holds for airport names.
struct LocPak {
  std::string language;      // LocalisationPackage.Language ("de-DE"); empty when missing
  LocalizedStrings strings;  // the keys starting with "AIRPORT" only
  std::string error;         // why the file could not be read; empty when it was
  bool damaged = false;      // it is no JSON, and its entries were read one by one
  size_t skipped = 0;        // then: the airport entries that are not well-formed
};

// Reads a .locPak file: a JSON object whose LocalisationPackage object holds Language and
// a flat Strings map. A UTF-8 byte-order mark is allowed. Entries whose text is not a
// string are passed over; a file that is JSON but lacks those two objects gives an error
// and nothing else. A file that is not JSON (one bad byte, a stray comma in tens of
// megabytes) is read entry by entry (ReadLocPakEntries): it is `damaged`, with what its
// well-formed airport entries give, and an error only when none is.
LocPak ParseLocPak(std::string_view bytes);

// The name an airport record's name stands for. "TT:<key>" is looked up in `strings`, and
// when the key is missing, the same key with "tts" as its last dot-separated part; a key
// found in neither gives an empty name. "$$:<text>" is the text; any other name is itself.
std::string AirportNameOf(std::string_view name, const LocalizedStrings& strings);

struct AirportNames {
  LocalizedStrings strings;
  std::vector<std::string> warnings;  // a line each, for the build's report
};

// The airport texts of MSFS 2020's official packages: fs-base and fs-base-genericairports
// below `officialFolder`, in `language` ("de-DE") with en-US for every key it lacks. A
// missing or broken file is a warning: the names it would give are then empty.
AirportNames LoadAirportNames(FileSystem& fs, const std::string& officialFolder, const std::string& language);

}  // namespace korvalin
