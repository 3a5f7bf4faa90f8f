#include "conversion/fltplan_file.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace korvalin {
namespace {

TEST(GetPlanFieldTest, FieldsEndAtCommas) {
  const Lines plan{"a,b,,d,", "no comma", "", "one,two"};
  EXPECT_EQ(GetPlanField(plan, 1, 1), "a");
  EXPECT_EQ(GetPlanField(plan, 1, 3), "");
  EXPECT_EQ(GetPlanField(plan, 1, 4), "d");
  EXPECT_EQ(GetPlanField(plan, 1, 6), "");
  EXPECT_EQ(GetPlanField(plan, 2, 1), "no comma");
  EXPECT_EQ(GetPlanField(plan, 3, 1), "");
  EXPECT_EQ(GetPlanField(plan, 4, 2), "two");
  EXPECT_THROW(GetPlanField(plan, 0, 1), Error);
  EXPECT_THROW(GetPlanField(plan, 5, 1), Error);
}

}  // namespace
}  // namespace korvalin
