#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace korvalin {

// An active area of scenery.cfg: its number and its layer.
struct AreaLayer {
  int32_t number = 0;
  int32_t layer = 0;
};

// Decimal text, "0"-padded to at least three characters: 1 -> "001", 1000 -> "1000".
std::string ZeroPad3(int32_t n);

// Highest layer first. Not stable: equal layers end in the order this exact quicksort
// gives, and scenery libraries have been ordered by it, so it must not change.
void SortAreas(std::vector<AreaLayer>& areas, int first, int last);

}  // namespace korvalin
