// The quicksort of scenery areas by layer, on any layers: few distinct values (many equal
// layers, where an unstable sort goes wrong first) or whole 32-bit numbers.
#include <algorithm>
#include <cstring>
#include <vector>

#include "airportdb/library/sort_areas.h"
#include "fuzz/fuzz_support.h"

namespace korvalin {
namespace {

std::vector<AreaLayer> Areas(const uint8_t* data, size_t size) {
  std::vector<AreaLayer> areas;
  if (size == 0) return areas;
  const bool wide = data[0] & 1;
  ++data, --size;
  const size_t step = wide ? 4 : 1;
  for (size_t i = 0; i + step <= size; i += step) {
    int32_t layer = 0;
    if (wide)
      std::memcpy(&layer, data + i, 4);
    else
      layer = static_cast<int8_t>(data[i]) % 5;
    areas.push_back({static_cast<int32_t>(areas.size() + 1), layer});
  }
  return areas;
}

bool SameArea(const AreaLayer& a, const AreaLayer& b) { return a.number == b.number && a.layer == b.layer; }
bool ByNumber(const AreaLayer& a, const AreaLayer& b) { return a.number < b.number; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<AreaLayer> before = Areas(data, size);
  std::vector<AreaLayer> sorted = before;
  SortAreas(sorted, 0, static_cast<int>(sorted.size()) - 1);
  for (size_t i = 1; i < sorted.size(); ++i)
    fuzz::Check(sorted[i - 1].layer >= sorted[i].layer, "areas come highest layer first");
  std::sort(sorted.begin(), sorted.end(), ByNumber);
  fuzz::Check(std::equal(sorted.begin(), sorted.end(), before.begin(), before.end(), SameArea),
              "the sort keeps every area once");
  return 0;
}

}  // namespace korvalin
