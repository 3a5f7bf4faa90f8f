/*
 * Pins down SortAreas and ZeroPad3, including the order in which areas of equal layer come out,
 * which is part of the expected result.
 */
#include "airportdb/sort_areas.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

// Areas numbered 1..n with the given layers, filled from the highest number down as the
// scenery list does; the result is the area numbers in sorted order.
std::vector<int32_t> Sorted(const std::vector<int32_t>& layers) {
  std::vector<TAreaRec> areas;
  for (int32_t n = static_cast<int32_t>(layers.size()); n >= 1; --n) areas.push_back({n, layers[n - 1]});
  SortAreas(areas, 0, static_cast<int>(areas.size()) - 1);
  std::vector<int32_t> order;
  for (const TAreaRec& a : areas) order.push_back(a.AreaNo);
  return order;
}

// For {7, 7, 7} the areas start as 3, 2, 1. Area 2 is the pivot and moves to the front, giving 2,
// 3, 1; it then trades places with the last area, giving 1, 3, 2.
TEST(SortAreasTest, HighestLayerFirstWithTheQuicksortsOwnTieOrder) {
  struct {
    std::vector<int32_t> layers;
    std::vector<int32_t> order;
  } cases[] = {
      {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}},
      {{7, 7}, {2, 1}},
      {{7, 7, 7}, {1, 3, 2}},
      {{7, 7, 7, 7}, {2, 1, 4, 3}},
      {{7, 7, 7, 7, 7}, {5, 2, 1, 4, 3}},
      {{7, 7, 7, 7, 7, 7, 7, 7}, {3, 1, 4, 7, 2, 6, 8, 5}},
      {{1, 2, 2, 1}, {2, 3, 4, 1}},
      {{5, 3, 5, 3, 5, 3}, {1, 3, 5, 2, 6, 4}},
      {{2, -1, 1}, {1, 3, 2}},
      {{}, {}},
      {{4}, {1}},
      {{INT32_MIN, INT32_MAX, -1, 0}, {2, 4, 3, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(Sorted(c.layers), c.order) << testing::PrintToString(c.layers);
}

TEST(SortAreasTest, LongListsComeOutOrderedByLayer) {
  std::vector<int32_t> layers;
  // The layers span -5 to 31, so 500 areas share 37 values and ties are frequent. The check below
  // therefore compares layers, not area numbers.
  for (int i = 0; i < 500; ++i) layers.push_back((i * 7919) % 37 - 5);
  std::vector<int32_t> order = Sorted(layers);
  for (size_t i = 1; i < order.size(); ++i) EXPECT_GE(layers[order[i - 1] - 1], layers[order[i] - 1]);
}

TEST(ZeroPad3Test, PadsToThreeDigits) {
  EXPECT_EQ(ZeroPad3(1), "001");
  EXPECT_EQ(ZeroPad3(42), "042");
  EXPECT_EQ(ZeroPad3(123), "123");
  EXPECT_EQ(ZeroPad3(1000), "1000");
  EXPECT_EQ(ZeroPad3(0), "000");
}

}  // namespace
}  // namespace korvalin
