#include "conversion/fix_match.h"

#include <gtest/gtest.h>

#include "conversion/fsx_flight_plan_fixture.h"

namespace korvalin {
namespace {

using fsx_plan_test::LookupIn;
using fsx_plan_test::TestFix;

// One degree of latitude is 111.2 km: 0.01 degree 1.1 km, 0.05 degree 5.6 km.
PlanFix AtFifty(const char* ident, FixHint hint = FixHint::None) {
  PlanFix fix;
  fix.name = ident;
  fix.position = {50.0, 8.0};
  fix.hint = hint;
  return fix;
}

// What a fix of the plan at N50 E8 becomes among the simulator's fixes: the nearest of
// its ident and of the kind the plan tells, a navaid before a waypoint at the same spot,
// never a namesake beyond the radius.
TEST(MatchFixTest, NearestOfTheIdentAndKind) {
  const FixRow vorHere = TestFix("BUB", "EB", FixKind::Vor, 50.0, 8.0);
  const FixRow ndbHere = TestFix("BUB", "EB", FixKind::Ndb, 50.0, 8.0);
  const FixRow wptHere = TestFix("BUB", "EB", FixKind::Waypoint, 50.0, 8.0);
  const FixRow vorNear = TestFix("BUB", "ED", FixKind::Vor, 50.05, 8.0);        // 5.6 km
  const FixRow wptNear = TestFix("BUB", "EB", FixKind::Waypoint, 50.005, 8.0);  // 0.6 km
  const FixRow vorFar = TestFix("BUB", "LF", FixKind::Vor, 47.84, 8.0);         // 240 km
  const FixRow other = TestFix("CIV", "EB", FixKind::Vor, 50.0, 8.0);
  const struct {
    const char* what;
    FixHint hint;
    FixRows rows;
    std::optional<FixRow> match;
    FixMiss why;
    double km;
  } cases[] = {
      {"the only one", FixHint::None, {other, vorHere}, vorHere, {}, 0},
      {"the nearer of two regions", FixHint::None, {vorNear, vorHere}, vorHere, {}, 0},
      {"a far namesake is no match", FixHint::None, {vorFar}, std::nullopt, FixMiss::TooFar, 240.2},
      {"the near one beside a far one", FixHint::None, {vorFar, vorNear}, vorNear, {}, 5.6},
      {"no fix of the ident", FixHint::None, {other}, std::nullopt, FixMiss::NotInData, 0},
      {"no fixes at all", FixHint::None, {}, std::nullopt, FixMiss::NotInData, 0},
      {"a VOR before its waypoint record", FixHint::None, {wptHere, vorHere}, vorHere, {}, 0},
      {"a VOR before an NDB", FixHint::None, {ndbHere, vorHere}, vorHere, {}, 0},
      {"a navaid before a waypoint at the same spot", FixHint::None, {wptNear, ndbHere}, ndbHere, {}, 0},
      {"a waypoint nearer than a navaid apart", FixHint::None, {vorNear, wptHere}, wptHere, {}, 0},
      {"the frequency's VOR", FixHint::Vor, {ndbHere, vorNear}, vorNear, {}, 5.6},
      {"the frequency's NDB", FixHint::Ndb, {vorHere, wptHere, ndbHere}, ndbHere, {}, 0},
      {"an NDB told, only a VOR there", FixHint::Ndb, {vorHere}, std::nullopt, FixMiss::NotInData, 0},
      {"a VOR told, only a far one", FixHint::Vor, {ndbHere, vorFar}, std::nullopt, FixMiss::TooFar, 240.2},
      {"an empty frequency: the waypoint", FixHint::Waypoint, {vorHere, wptNear}, wptNear, {}, 0.6},
      {"a station's name: a navaid", FixHint::Navaid, {wptHere, ndbHere}, ndbHere, {}, 0},
      {"two alike: the first", FixHint::None, {vorHere, TestFix("BUB", "ED", FixKind::Vor, 50.0, 8.0)}, vorHere, {}, 0},
  };
  for (const auto& c : cases) {
    const FixMatch m = MatchFix(AtFifty("BUB", c.hint), c.rows);
    ASSERT_EQ(m.row.has_value(), c.match.has_value()) << c.what;
    if (c.match) {
      EXPECT_EQ(m.row->region, c.match->region) << c.what;
      EXPECT_EQ(m.row->kind, c.match->kind) << c.what;
      EXPECT_EQ(m.row->lat, c.match->lat) << c.what;
    } else {
      EXPECT_EQ(m.why, c.why) << c.what;
    }
    EXPECT_NEAR(m.nearestKm, c.km, 0.1) << c.what;
  }
}

// The radius is the line between a fix that moved a little and a namesake.
TEST(MatchFixTest, TheRadiusHoldsAtItsEdge) {
  const FixRows inside = {TestFix("BUB", "EB", FixKind::Vor, 50.089, 8.0)};   // 9.9 km
  const FixRows outside = {TestFix("BUB", "EB", FixKind::Vor, 50.091, 8.0)};  // 10.1 km
  EXPECT_TRUE(MatchFix(AtFifty("BUB"), inside).row);
  EXPECT_FALSE(MatchFix(AtFifty("BUB"), outside).row);
}

TEST(MatchPlanFixesTest, EachFixOfThePlanInOneLookup) {
  Plan plan;
  plan.fixes = {AtFifty("bub"), AtFifty("CIV"), AtFifty("BUB"), AtFifty("FAR")};
  plan.fixes[3].positionError = "no place";
  std::vector<std::string> asked;
  const FixRows rows = {TestFix("BUB", "EB", FixKind::Vor, 50.0, 8.0), TestFix("CIV", "EB", FixKind::Ndb, 52.0, 8.0)};
  const FixReport report = MatchPlanFixes(plan, [&](const std::vector<std::string>& idents) {
    asked = idents;
    return std::optional<FixRows>(rows);
  });
  // The idents once each, as the table holds them.
  EXPECT_EQ(asked, (std::vector<std::string>{"BUB", "CIV", "FAR"}));
  EXPECT_TRUE(report.resolved);
  EXPECT_TRUE(report.table);
  EXPECT_EQ(report.fixes, 4u);
  EXPECT_EQ(report.found, 2u);
  ASSERT_EQ(report.userWaypoints.size(), 1u);
  EXPECT_EQ(report.userWaypoints[0].ident, "CIV");
  EXPECT_EQ(report.userWaypoints[0].why, FixMiss::TooFar);
  EXPECT_NEAR(report.userWaypoints[0].nearestKm, 222.4, 0.1);
  EXPECT_TRUE(plan.fixes[0].match);
  EXPECT_FALSE(plan.fixes[1].match);
  EXPECT_TRUE(plan.fixes[2].match);
  EXPECT_FALSE(plan.fixes[3].match);  // left for the writer to refuse
}

// Without a table every fix is a user waypoint, and the report says why.
TEST(MatchPlanFixesTest, NoTableMatchesNothing) {
  for (const FixLookup& lookup : {LookupIn(std::nullopt), FixLookup{}}) {
    Plan plan;
    plan.fixes = {AtFifty("BUB"), AtFifty("CIV")};
    const FixReport report = MatchPlanFixes(plan, lookup);
    EXPECT_FALSE(report.table);
    EXPECT_EQ(report.found, 0u);
    ASSERT_EQ(report.userWaypoints.size(), 2u);
    EXPECT_EQ(report.userWaypoints[1].why, FixMiss::NoTable);
    EXPECT_FALSE(plan.fixes[0].match);
  }
}

}  // namespace
}  // namespace korvalin
