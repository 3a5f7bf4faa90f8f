#pragma once
#include "common/airport_row.h"
#include "common/fix_row.h"
#include "conversion/coord_text.h"

namespace korvalin {

// The great-circle distance between two positions, in kilometres, on a sphere of the
// earth's mean radius: close enough to tell a fix from a namesake hundreds of kilometres
// away, which is all it is used for.
double DistanceKm(const PlanPosition& a, const PlanPosition& b);
inline constexpr double kKmPerNauticalMile = 1.852;

// The position of a table's row, from its BGL position words.
PlanPosition PositionOf(const FixRow& fix);
PlanPosition PositionOf(const AirportRow& airport);

}  // namespace korvalin
