#pragma once
// Matching a plan's fixes to the simulator's own, which gives each the kind and region
// the simulator resolves it by.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/fix_row.h"
#include "conversion/plan.h"

namespace korvalin {

// Every fix of the simulator's data with one of `idents`; none (nullopt) when the
// simulator's fix table is not there. An empty FixLookup stands for no table.
using FixLookup = std::function<std::optional<FixRows>(const std::vector<std::string>& idents)>;

// A fix of the simulator's data is the plan's fix when it lies this close to the plan's
// position. The plan's positions come from the computer's navigation data, the
// simulator's from its scenery, often of another cycle: a fix that moved a little still
// matches, while a namesake, which no region places within a few hundred kilometres of
// another, never does.
inline constexpr double kMatchRadiusKm = 10.0;
// Candidates this much farther than the nearest still count as at the same spot, where a
// VOR is taken before an NDB and either before a waypoint record: the scenery keeps
// waypoint records of the same ident at many stations.
inline constexpr double kSameSpotKm = 1.0;

// Why a fix is written as a user waypoint.
enum class FixMiss : uint8_t {
  NoTable,    // no fix table to look in
  NotInData,  // no fix of its ident (of the kind the plan tells) in the simulator's data
  TooFar,     // the nearest of its ident lies beyond kMatchRadiusKm
};

struct UserWaypoint {
  std::string ident;
  FixMiss why = FixMiss::NotInData;
  FixHint hint = FixHint::None;
  double nearestKm = 0;  // for TooFar
};

// What matching did to a plan's fixes.
struct FixReport {
  bool resolved = false;  // whether the plan's simulator resolves fixes at all (not FS9)
  bool table = false;     // whether there was a fix table to look in
  size_t fixes = 0;
  size_t found = 0;
  std::vector<UserWaypoint> userWaypoints;  // in the plan's order
};

// The simulator's fix the plan's fix is: of its ident and of the kind its hint allows,
// the nearest within kMatchRadiusKm, a VOR, then an NDB, before a waypoint at the same
// spot; of two alike, the first of `rows`. None, with the reason, otherwise.
struct FixMatch {
  std::optional<FixRow> row;
  FixMiss why = FixMiss::NotInData;
  double nearestKm = 0;
};
FixMatch MatchFix(const PlanFix& fix, const FixRows& rows);

// Matches every fix of the plan, setting PlanFix::match, in one lookup. A fix whose
// position the plan could not give is left for the writer to refuse.
FixReport MatchPlanFixes(Plan& plan, const FixLookup& lookup);

}  // namespace korvalin
