/*
 * Checks the words in which a conversion tells the pilot about fixes and airports. One test hands
 * ready-made reports to the three text functions and compares lines, warning flag and status. The
 * other runs a whole FSX conversion in a memory file system that holds an airport table but no fix
 * table, then looks at the report, the PLN and the report's first line. Sentences are matched by
 * parts, so wording outside those parts may change without a failure here.
 */
#include <gtest/gtest.h>

#include "airportdb/table/airport_table.h"
#include "airportdb/table/encode_icao.h"
#include "airportdb/table/table_files.h"
#include "conversion/converted_plan.h"
#include "platform/memory_file_system.h"
#include "workflow/convert_plan.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

// An empty part is found in any text, so an expected part left empty would check nothing.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The pilot reads which fixes the simulator may not resolve, and why, in words that name
// each fix and distance; a plan with nothing to tell gets no line and no warning.
TEST(ConversionReportTest, WhatThePilotReads) {
  // The braces give, in order: whether fixes were resolved, whether the table was there, how many
  // fixes the plan has, how many were found, and those left as user waypoints.
  ConversionReport found;
  found.fixes = {true, true, 3, 3, {}};
  ConversionReport missing;
  // Counts of 3 and 1 read "1 of 3", and the two misses add a line each. BUB's 240.4 is shown as
  // 240 km; CIV was not found at all, so its distance of 0 is not shown.
  missing.fixes = {
      true, true, 3, 1, {{"BUB", FixMiss::TooFar, FixHint::Vor, 240.4}, {"CIV", FixMiss::NotInData, FixHint::Ndb, 0}}};
  ConversionReport noTable;
  // Without a table both fixes miss for the same reason, so one line is expected for the two
  // together.
  noTable.fixes = {
      true, false, 2, 0, {{"BUB", FixMiss::NoTable, FixHint::None, 0}, {"CIV", FixMiss::NoTable, FixHint::None, 0}}};
  ConversionReport far;
  // The signs turn into letters and the degrees get four places: -33.95 reads S33.9500 and -0.46
  // reads W0.4600. The 4880.2 is handed in, not worked out from the positions, and reads 4880 NM.
  far.farAirports = {{false, "LXBB", {48.35, 11.79}, "CHARLIE", {-33.95, -0.46}, 4880.2}};
  const struct {
    const char* what;
    // A reference, also to the temporary of the first row: the braces that fill the array keep
    // that temporary alive as long as the array.
    const ConversionReport& report;
    std::vector<std::string> lines;  // a part of each line
    bool warns;
    std::vector<std::string> status;  // parts of the status line when it warns
  } cases[] = {
      {"FS9", ConversionReport{}, {}, false, {}},
      {"all found", found, {"Fixes found in the simulator's navigation data: 3 of 3."}, false, {}},
      {"two missing",
       missing,
       {"1 of 3", "User waypoint BUB: the nearest BUB of the simulator's data is 240 km away.",
        "User waypoint CIV: not in the simulator's navigation data as an NDB."},
       true,
       {"BUB (nearest 240 km)", "CIV (not in data)"}},
      {"no table", noTable, {"the 2 fixes are written as user waypoints"}, true, {"no navigation data"}},
      {"a far airport",
       far,
       {"The destination airport LXBB of the table lies at N48.3500 E11.7900, 4880 NM from the plan's last fix "
        "CHARLIE at S33.9500 W0.4600"},
       true,
       {"LXBB lies 4880 NM from the route"}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = ConversionReportLines(c.report);
    // Stops the test when the counts differ, since the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(Has(lines[i], c.lines[i])) << c.what << ": " << lines[i];
    EXPECT_EQ(ConversionWarns(c.report), c.warns) << c.what;
    // The status text is asked for only where a warning is expected; the other rows have no status
    // parts to look for.
    const std::string status = c.warns ? ConvertedWithWarnings(c.report) : "";
    for (const std::string& part : c.status) EXPECT_TRUE(Has(status, part)) << c.what << ": " << status;
  }
}

// Until the fix table is built, an FSX plan's fixes are user waypoints, and the report
// says so; nothing names a fix the simulator cannot resolve.
TEST(ConversionReportTest, WithoutAFixTableFixesAreUserWaypoints) {
  const std::string data = "C:\\Data\\";
  const std::string plan = "C:\\Plans\\LXAALXBB.fltplan";
  const std::string pln = "C:\\Plans\\LXAALXBB.PLN";
  MemoryFileSystem fs;
  fs.AddFolder("C:\\Data");
  fs.AddFolder("C:\\Plans");
  // Only the airport table is saved. The missing fix table is what the test is about.
  SaveTable(fs, data + TableFileName(Sim::FSX),
            {{0, EncodeIcao("LXAA"), 119205228, 421825193, 111000, "Alpha Regional"},
             {1, EncodeIcao("LXBB"), 124214364, 429018268, 453000, "Bravo International"}});
  std::string text = "LXAA,\r\nLXBB,\r\n25C,\r\n28000,\r\n";
  for (int i = 5; i <= 16; ++i) text += ",\r\n";
  fs.AddFile(plan, text + "UL610,2,ALPHA,0, 50.251667   9.115000,0,\r\nDIRECT,3,BRAVO,0, 49.500000  10.750000,0,\r\n");
  const ConversionReport report = ConvertPlanWithTable(fs, Sim::FSX, data, plan, pln);
  // Resolving was called for even though no table was there to do it with; the two flags are told
  // apart here.
  EXPECT_TRUE(report.fixes.resolved);
  EXPECT_FALSE(report.fixes.table);
  EXPECT_EQ(report.fixes.userWaypoints.size(), 2u);
  EXPECT_TRUE(report.farAirports.empty());
  const std::string written = fs.Contents(pln);
  EXPECT_FALSE(Has(written, "Intersection"));
  EXPECT_FALSE(Has(written, "<ATCAirway>"));
  EXPECT_TRUE(Has(written, "<ATCWaypointType>User</ATCWaypointType>"));
  // A report without lines makes at() throw, which fails the test instead of reading past the end.
  EXPECT_TRUE(Has(ConversionReportLines(report).at(0), "the 2 fixes are written as user waypoints"));
}

}  // namespace
}  // namespace korvalin
