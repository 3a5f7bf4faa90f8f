/*
 * Converts the packed words of a fix to text and back. Base38Text peels digits off a value and
 * Base38Value builds one up; RegionOf and AirportOf split the region word first, and ToFixRow
 * joins them into a lookup's row.
 */
#include "airportdb/table/nav_fix.h"

#include <algorithm>

namespace korvalin {

std::string Base38Text(uint32_t value, size_t maxChars) {
  std::string text;
  // Digits come last character first: 21009 gives 33, 20, 14, which is V, I, C, reversed below to
  // CIV.
  for (; value != 0; value /= 38) {
    const uint32_t digit = value % 38;
    if (digit == 1 || (digit == 0 && !text.empty()) || text.size() == maxChars) return {};
    // A trailing blank ends a shorter text: only its leading digits count.
    if (digit == 0) continue;
    text += static_cast<char>(digit < 12 ? '0' + (digit - 2) : 'A' + (digit - 12));
  }
  std::reverse(text.begin(), text.end());
  return text;
}

uint32_t Base38Value(const std::string& text) {
  // Five characters stay below 38^5, so the value cannot overflow. A valid character counts at
  // least 2, so 0 is free to mean no ident.
  if (text.empty() || text.size() > 5) return 0;
  uint32_t value = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9')
      value = value * 38 + static_cast<uint32_t>(c - '0' + 2);
    else if (c >= 'A' && c <= 'Z')
      value = value * 38 + static_cast<uint32_t>(c - 'A' + 12);
    else
      return 0;
  }
  return value;
}

std::string RegionOf(uint32_t regionWord) { return Base38Text(regionWord & kRegionMask, 2); }
std::string AirportOf(uint32_t regionWord) { return Base38Text(regionWord >> kRegionBits, 4); }

FixRow ToFixRow(const NavFix& fix, const std::string& source) {
  return {Base38Text(fix.ident, 5),
          RegionOf(fix.regionWord),
          AirportOf(fix.regionWord),
          fix.kind,
          fix.lat,
          fix.lon,
          source};
}

}  // namespace korvalin
