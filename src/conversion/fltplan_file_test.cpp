/*
 * Tests how a .fltplan line splits into fields and how ReadFltplan picks a fix's ident. The first
 * test calls GetPlanField on lines in memory; the second stores a whole plan with one route line
 * per case and reads it back, so LoadPlan's checks run too.
 */
#include "conversion/fltplan_file.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

TEST(GetPlanFieldTest, FieldsEndAtCommas) {
  const Lines plan{"a,b,,d,", "no comma", "", "one,two"};
  EXPECT_EQ(GetPlanField(plan, 1, 1), "a");
  EXPECT_EQ(GetPlanField(plan, 1, 3), "");
  EXPECT_EQ(GetPlanField(plan, 1, 4), "d");
  // The line's four commas make five fields, the last one empty; a sixth does not exist and reads
  // as empty too.
  EXPECT_EQ(GetPlanField(plan, 1, 6), "");
  EXPECT_EQ(GetPlanField(plan, 2, 1), "no comma");
  EXPECT_EQ(GetPlanField(plan, 3, 1), "");
  EXPECT_EQ(GetPlanField(plan, 4, 2), "two");
  // Lines count from 1, so 0 and 5 lie just outside the four; a missing line throws, where a
  // missing field does not.
  EXPECT_THROW(GetPlanField(plan, 0, 1), Error);
  EXPECT_THROW(GetPlanField(plan, 5, 1), Error);
}

// Field 4 is "0" in most plans; in the other shape it holds the ident and field 3 the
// station's name, which marks a radio navaid. A wrong pick would send the wrong ident to
// the simulator.
TEST(ReadFltplanTest, TheIdentIsField4WhenItHoldsOne) {
  const struct {
    const char* line;
    const char* ident;
    FixHint hint;
  } cases[] = {
      {"UL610,2,ALPHA,0, 50.2  9.1,0,", "ALPHA", FixHint::None},
      {"DIRECT,3,MONTPELLIER MEDITERRANEE,FJR,+43.578360+003.974722,0,", "FJR", FixHint::Navaid},
      {"DIRECT,3,AMGEL,AMGEL, 43.5  3.9,0,", "AMGEL", FixHint::None},
      {"DIRECT,3,BRAVO,, 49.5  10.7,0,", "BRAVO", FixHint::None},
      {"DIRECT,3,BRAVO,12, 49.5  10.7,0,", "BRAVO", FixHint::None},
      {"DIRECT,3,BRAVO,TOOLONG, 49.5  10.7,0,", "BRAVO", FixHint::None},
      {"DIRECT,3,BRAVO,bub, 49.5  10.7,0,", "BRAVO", FixHint::None},
      {"DIRECT,3,,D123, 49.5  10.7,0,", "D123", FixHint::None},
  };
  MemoryFileSystem fs;
  fs.AddFolder("C:\\Plans");
  for (const auto& c : cases) {
    std::string text = "LXAA,\r\nLXBB,\r\n25C,\r\n28000,\r\n";
    // Twelve filler lines put the case's line at 17, the first that ReadFixes looks at.
    for (int i = 5; i <= 16; ++i) text += ",\r\n";
    fs.AddFile("C:\\Plans\\P.fltplan", text + c.line + "\r\n");
    const Plan plan = ReadFltplan(fs, "C:\\Plans\\P.fltplan");
    // Ends the test before fixes[0] is read from an empty list.
    ASSERT_EQ(plan.fixes.size(), 1u) << c.line;
    EXPECT_EQ(plan.fixes[0].name, c.ident) << c.line;
    EXPECT_EQ(plan.fixes[0].hint, c.hint) << c.line;
  }
}

}  // namespace
}  // namespace korvalin
