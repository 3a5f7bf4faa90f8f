/*
 * Orders scenery areas by descending layer with an in-place, unstable quicksort, and pads numbers
 * to three digits with leading zeros.
 */
#include "airportdb/sort_areas.h"

#include <utility>

namespace korvalin {

std::string ZeroPad3(int32_t n) {
  std::string text = std::to_string(n);
  while (text.size() <= 2) text = "0" + text;
  return text;
}

void SortAreas(std::vector<TAreaRec>& a, int first, int last) {
  if (last - first <= 0) return;
  if (last - first == 1) {
    if (a[last].Layer > a[first].Layer) std::swap(a[first], a[last]);
    return;
  }
  const int mid = (first + last) / 2;
  const TAreaRec pivot = a[mid];
  // Parked at `first`, the pivot also stops the downward scan of `j`, which has no bound check of
  // its own.
  std::swap(a[mid], a[first]);
  int i = first + 1;
  int j = last;
  do {
    while (i <= j && a[i].Layer >= pivot.Layer) ++i;
    while (a[j].Layer < pivot.Layer) --j;
    if (j > i) std::swap(a[i], a[j]);
  } while (j > i);
  a[first] = a[j];
  a[j] = pivot;
  if (j - 1 > first) SortAreas(a, first, j - 1);
  if (j + 1 < last) SortAreas(a, j + 1, last);
}

}  // namespace korvalin
