// The quicksort of scenery areas by layer, on any layers: few distinct values (many equal
// layers, where an unstable sort goes wrong first) or whole 32-bit numbers.
#include <algorithm>
#include <cstring>
#include <vector>

#include "airportdb/sort_areas.h"
#include "fuzz_support.h"

using namespace korvalin;

namespace {

std::vector<TAreaRec> Areas(const uint8_t* data, size_t size) {
  std::vector<TAreaRec> areas;
  if (size == 0) return areas;
  const bool wide = data[0] & 1;
  ++data, --size;
  const size_t step = wide ? 4 : 1;
  for (size_t i = 0; i + step <= size; i += step) {
    int32_t layer;
    if (wide)
      std::memcpy(&layer, data + i, 4);
    else
      layer = static_cast<int8_t>(data[i]) % 5;
    areas.push_back({static_cast<int32_t>(areas.size() + 1), layer});
  }
  return areas;
}

bool SameArea(const TAreaRec& a, const TAreaRec& b) { return a.AreaNo == b.AreaNo && a.Layer == b.Layer; }
bool ByNumber(const TAreaRec& a, const TAreaRec& b) { return a.AreaNo < b.AreaNo; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<TAreaRec> before = Areas(data, size);
  std::vector<TAreaRec> sorted = before;
  SortAreas(sorted, 0, static_cast<int>(sorted.size()) - 1);
  for (size_t i = 1; i < sorted.size(); ++i)
    fuzz::Check(sorted[i - 1].Layer >= sorted[i].Layer, "areas come highest layer first");
  std::sort(sorted.begin(), sorted.end(), ByNumber);
  fuzz::Check(std::equal(sorted.begin(), sorted.end(), before.begin(), before.end(), SameArea),
              "the sort keeps every area once");
  return 0;
}
