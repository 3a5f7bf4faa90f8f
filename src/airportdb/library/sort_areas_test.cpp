#include "airportdb/library/sort_areas.h"

#include <gtest/gtest.h>
#include <pthread.h>

namespace korvalin {
namespace {

// Areas numbered 1..n with the given layers, filled from the highest number down as the
// scenery list does; the result is the area numbers in sorted order.
std::vector<int32_t> Sorted(const std::vector<int32_t>& layers) {
  std::vector<AreaLayer> areas;
  for (int32_t n = static_cast<int32_t>(layers.size()); n >= 1; --n) areas.push_back({n, layers[n - 1]});
  SortAreas(areas, 0, static_cast<int>(areas.size()) - 1);
  std::vector<int32_t> order;
  for (const AreaLayer& a : areas) order.push_back(a.number);
  return order;
}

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
  for (int i = 0; i < 500; ++i) layers.push_back((i * 7919) % 37 - 5);
  std::vector<int32_t> order = Sorted(layers);
  for (size_t i = 1; i < order.size(); ++i) EXPECT_GE(layers[order[i - 1] - 1], layers[order[i] - 1]);
}

// Lists long enough that the sort splits them many times, recursing into one part and
// looping over the other: the order among equal layers decides which scenery's airport a
// code finds, so the scenery list and table must keep these orders exactly.
TEST(SortAreasTest, LongerListsKeepTheirTieOrderExactly) {
  struct {
    const char* what;
    std::vector<int32_t> layers;
    std::vector<int32_t> order;
  } cases[] = {
      {"all equal", {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, {9, 5,  1, 19, 7, 18, 3, 17, 10, 16,
                                                                                   8, 15, 6, 14, 4, 13, 2, 12, 20, 11}},
      {"five layers mixed",
       {0, 2, 4, 1, 3, 0, 2, 4, 1, 3, 0, 2, 4, 1, 3, 0, 2, 4, 1, 3, 0, 2, 4, 1},
       {3, 8, 18, 23, 13, 5, 15, 20, 10, 22, 12, 17, 7, 2, 4, 14, 19, 24, 9, 1, 11, 6, 16, 21}},
      {"ascending pairs",
       {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7},
       {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"descending pairs",
       {8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1},
       {2, 1, 3, 4, 6, 5, 7, 8, 10, 9, 11, 12, 14, 13, 16, 15}},
      {"three layers scattered",
       {1, -1, -1, -1, -1, 0, -1, 0, 0, 1, 0, -1, 1, -1, -1, 0, -1, 0, -1, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 0},
       {13, 1, 20, 29, 24, 10, 23, 18, 30, 25, 22, 28, 8, 11, 6, 9, 16, 2, 26, 4, 12, 14, 15, 5, 17, 3, 19, 27, 21, 7}},
      {"few high among many equal",
       {5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 1, 1, 1, 1},
       {21, 11, 1, 24, 7, 3, 23, 9, 20, 5, 19, 12, 18, 10, 17, 8, 16, 6, 15, 4, 2, 22, 25, 14, 13}},
  };
  for (const auto& c : cases) EXPECT_EQ(Sorted(c.layers), c.order) << c.what;
}

// Equal layers split one area off at a time. Sorting thousands of them on a stack far
// smaller than any thread's must not run out of it.
TEST(SortAreasTest, ManyEqualLayersFitASmallStack) {
  struct Job {
    std::vector<AreaLayer> areas;
  } job;
  for (int32_t n = 6000; n >= 1; --n) job.areas.push_back({n, n % 500 == 0 ? 2 : 1});
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 64 * 1024), 0);
  pthread_t thread{};
  auto run = [](void* p) -> void* {
    auto& areas = static_cast<Job*>(p)->areas;
    SortAreas(areas, 0, static_cast<int>(areas.size()) - 1);
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, &job), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  for (size_t k = 0; k < 12; ++k) EXPECT_EQ(job.areas[k].layer, 2) << k;
  for (size_t k = 12; k < job.areas.size(); ++k) EXPECT_EQ(job.areas[k].layer, 1) << k;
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
