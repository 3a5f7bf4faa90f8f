#include "airportdb/library/sort_areas.h"

#include <utility>

namespace korvalin {

std::string ZeroPad3(int32_t n) {
  std::string text = std::to_string(n);
  while (text.size() <= 2) text = "0" + text;
  return text;
}

void SortAreas(std::vector<AreaLayer>& a, int first, int last) {
  // The two parts of a split are sorted apart from each other, so which comes first does
  // not change the order. Recursing into the smaller part only and looping over the larger
  // keeps the depth below log2(n): equal layers split off one area at a time, and a level
  // per area overflows a thread's stack at some twenty thousand areas.
  while (last - first > 0) {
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
    if (j - first < last - j) {
      SortAreas(a, first, j - 1);
      first = j + 1;
    } else {
      SortAreas(a, j + 1, last);
      last = j - 1;
    }
  }
}

}  // namespace korvalin
