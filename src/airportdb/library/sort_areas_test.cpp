#include "airportdb/library/sort_areas.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <random>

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

// The same quicksort with one level of recursion per split: the order that the
// bounded-depth sort must give exactly, since the list's order among equal layers decides
// which scenery's airport a code finds, and the scenery list and table must not change.
void ReferenceSort(std::vector<AreaLayer>& a, int first, int last) {
  if (last - first <= 0) return;
  if (last - first == 1) {
    if (a[last].layer > a[first].layer) std::swap(a[first], a[last]);
    return;
  }
  const int mid = (first + last) / 2;
  const AreaLayer pivot = a[mid];
  std::swap(a[mid], a[first]);
  int i = first + 1;
  int j = last;
  do {
    while (i <= j && a[i].layer >= pivot.layer) ++i;
    while (a[j].layer < pivot.layer) --j;
    if (j > i) std::swap(a[i], a[j]);
  } while (j > i);
  a[first] = a[j];
  a[j] = pivot;
  if (j - 1 > first) ReferenceSort(a, first, j - 1);
  if (j + 1 < last) ReferenceSort(a, j + 1, last);
}

TEST(SortAreasTest, RandomListsComeOutInTheReferenceOrder) {
  std::mt19937 random(20240611);
  // From all layers equal to nearly all different, sorted and reversed runs included.
  for (uint32_t spread : {1u, 2u, 3u, 10u, 1000u, 1u << 30}) {
    for (int round = 0; round < 40; ++round) {
      const int n = static_cast<int>(random() % 300);
      std::vector<AreaLayer> areas;
      for (int32_t k = 0; k < n; ++k) areas.push_back({k + 1, static_cast<int32_t>(random() % spread) - 1});
      if (round % 4 == 1) std::sort(areas.begin(), areas.end(), [](auto& x, auto& y) { return x.layer < y.layer; });
      if (round % 4 == 2) std::sort(areas.begin(), areas.end(), [](auto& x, auto& y) { return x.layer > y.layer; });
      std::vector<AreaLayer> expected = areas;
      ReferenceSort(expected, 0, n - 1);
      SortAreas(areas, 0, n - 1);
      std::vector<int32_t> got, want;
      for (size_t k = 0; k < areas.size(); ++k) {
        got.push_back(areas[k].number);
        want.push_back(expected[k].number);
      }
      ASSERT_EQ(got, want) << "spread " << spread << ", " << n << " areas";
    }
  }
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
