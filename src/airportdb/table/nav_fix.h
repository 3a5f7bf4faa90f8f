#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/fix_row.h"

namespace korvalin {

// One fix as a BGL file holds it: its words kept as they are, decoded only where a text is
// wanted. The build keeps hundreds of thousands of these, so each is a few plain words.
struct NavFix {
  uint32_t ident = 0;       // the ident's base-38 value: the record's word shifted right by 5
  uint32_t regionWord = 0;  // the region in bits 0-10; above them the airport of a terminal fix
  int32_t lat = 0;
  int32_t lon = 0;
  FixKind kind = FixKind::Waypoint;
};

// What the navigation sections of one file gave: the fixes, and the records that could not
// be taken. A record of an id the reader does not know is counted, never guessed at.
struct NavRecords {
  std::vector<NavFix> fixes;
  int unknownRecords = 0;
  int damagedRecords = 0;
};

// The ident words count in base 38: 0 ends (or, leading, pads) the text, 2-11 are the
// digits, 12-37 the letters; 1 is unused. An ident has five characters at most, an airport
// four and a region two.
constexpr uint32_t kMaxIdentValue = 38u * 38 * 38 * 38 * 38;
constexpr uint32_t kRegionBits = 11;
constexpr uint32_t kRegionMask = (1u << kRegionBits) - 1;

// The text of a base-38 value; empty when a digit is the unused 1, a blank lies between
// two characters, or the value has more than `maxChars` digits.
std::string Base38Text(uint32_t value, size_t maxChars);
// The base-38 value of a text of 0-9 and A-Z; 0 for any other text or one longer than five.
uint32_t Base38Value(const std::string& text);
std::string RegionOf(uint32_t regionWord);
std::string AirportOf(uint32_t regionWord);
// The row a lookup gives for the fix.
FixRow ToFixRow(const NavFix& fix, const std::string& source);

}  // namespace korvalin
