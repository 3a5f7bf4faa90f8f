/*
 * Finds for each fix of a plan the simulator's own fix of the same ident. MatchPlanFixes fetches
 * the rows for all idents in one lookup, then has MatchFix choose among them by distance and kind,
 * and stores the choice in the plan while it counts the outcome in the report.
 */
#include "conversion/fix_match.h"

#include <cstdlib>
#include <set>

#include "common/ascii.h"
#include "conversion/distance.h"

namespace korvalin {
namespace {

bool KindAllowed(FixHint hint, FixKind kind) {
  switch (hint) {
    case FixHint::None: return true;
    case FixHint::Vor: return kind == FixKind::Vor;
    case FixHint::Ndb: return kind == FixKind::Ndb;
    case FixHint::Navaid: return kind != FixKind::Waypoint;
    case FixHint::Waypoint: return kind == FixKind::Waypoint;
  }
  // Reached only by a value outside the enum, as each named one returns above.
  std::abort();
}

// The lower rank wins among candidates at the same spot.
int KindRank(FixKind kind) {
  switch (kind) {
    case FixKind::Vor: return 0;
    case FixKind::Ndb: return 1;
    case FixKind::Waypoint: return 2;
  }
  std::abort();
}

struct Candidate {
  // Points into the rows given to Candidates, so it is valid only as long as they are; MatchFix
  // returns a copy.
  const FixRow* row;
  double km;
};

std::vector<Candidate> Candidates(const PlanFix& fix, const FixRows& rows) {
  // Only the plan's name is raised to upper case; a row's ident is compared as it stands.
  const std::string ident = AsciiUpper(fix.name);
  std::vector<Candidate> found;
  for (const FixRow& row : rows)
    if (row.ident == ident && KindAllowed(fix.hint, row.kind))
      found.push_back({&row, DistanceKm(fix.position, PositionOf(row))});
  return found;
}

}  // namespace

FixMatch MatchFix(const PlanFix& fix, const FixRows& rows) {
  const std::vector<Candidate> candidates = Candidates(fix, rows);
  if (candidates.empty()) return {std::nullopt, FixMiss::NotInData, 0};
  const Candidate* nearest = &candidates.front();
  for (const Candidate& c : candidates)
    if (c.km < nearest->km) nearest = &c;
  if (nearest->km > kMatchRadiusKm) return {std::nullopt, FixMiss::TooFar, nearest->km};
  const Candidate* best = nearest;
  for (const Candidate& c : candidates) {
    // Both limits are needed: with the nearest at 9.5 km, a VOR at 10.3 km is within the same spot
    // but beyond the radius.
    if (c.km > nearest->km + kSameSpotKm || c.km > kMatchRadiusKm) continue;
    const int rank = KindRank(c.row->kind);
    const int bestRank = KindRank(best->row->kind);
    // Distance decides only between equal ranks, and the strict comparison keeps the earlier of
    // two equals.
    if (rank < bestRank || (rank == bestRank && c.km < best->km)) best = &c;
  }
  return {*best->row, FixMiss::NotInData, best->km};
}

FixReport MatchPlanFixes(Plan& plan, const FixLookup& lookup) {
  FixReport report;
  report.resolved = true;
  std::set<std::string> idents;
  for (const PlanFix& fix : plan.fixes) idents.insert(AsciiUpper(fix.name));
  // The set gives each ident once, in sorted order. An empty lookup is not called, as that would
  // throw std::bad_function_call.
  const std::optional<FixRows> rows = lookup ? lookup({idents.begin(), idents.end()}) : std::nullopt;
  report.table = rows.has_value();
  for (PlanFix& fix : plan.fixes) {
    ++report.fixes;
    // Such a fix is counted in fixes but neither as found nor as a user waypoint, so those two
    // need not add up to fixes.
    if (!fix.positionError.empty()) continue;
    if (!rows) {
      report.userWaypoints.push_back({fix.name, FixMiss::NoTable, fix.hint, 0});
      continue;
    }
    const FixMatch match = MatchFix(fix, *rows);
    fix.match = match.row;
    if (match.row) {
      ++report.found;
    } else {
      report.userWaypoints.push_back({fix.name, match.why, fix.hint, match.nearestKm});
    }
  }
  return report;
}

}  // namespace korvalin
