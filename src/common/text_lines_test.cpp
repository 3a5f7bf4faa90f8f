/*
 * Runs SplitLines over a table of short texts and compares the lines that come back with the
 * expected ones. Each SplitCase goes from the table at the end into the one parameterised test
 * body, so every row is a test of its own and fails on its own. The rows cover the kinds of line
 * break, the end of the text, an embedded NUL and the byte-order mark.
 */
#include "common/text_lines.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

struct SplitCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, which GoogleTest requires.
  const char* name;
  // A std::string rather than a C string, so that a row can hold a NUL: "NulEndsText" passes its
  // length of 9 bytes, without which the text would already stop at the NUL before SplitLines saw
  // it.
  std::string text;
  Lines lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SplitCase.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

// Comparing the whole vectors checks the number and order of the lines too, so a lost or an extra
// empty line fails.
TEST_P(SplitLinesTest, SplitsAsPlansAndListsAreRead) { EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines); }

// In "a\r\r\nb" the first CR is followed by another CR and so is a break alone; the second takes
// the LF with it, which gives "a", "" and "b". Some literals are split after the byte-order mark
// because a hex escape takes in every hex digit that follows: "\xBF" and "b" in one literal would
// be read as a single escape.
INSTANTIATE_TEST_SUITE_P(LineBreaks, SplitLinesTest,
                         testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                                         SplitCase{"LfOnly", "a\nb\n", {"a", "b"}},
                                         SplitCase{"CrOnly", "a\rb\r", {"a", "b"}},
                                         SplitCase{"Mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                                         SplitCase{"LastLineWithoutBreak", "a\r\nb", {"a", "b"}},
                                         SplitCase{"EmptyLinesKept", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
                                         SplitCase{"CrCrLfIsTwoBreaks", "a\r\r\nb", {"a", "", "b"}},
                                         SplitCase{"NulEndsText", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
                                         SplitCase{"HighBytesPass", "\xD4\xE0\r\n", {"\xD4\xE0"}},
                                         SplitCase{"LeadingUtf8BomSkipped",
                                                   "\xEF\xBB\xBF"
                                                   "EHAM,\r\nb",
                                                   {"EHAM,", "b"}},
                                         SplitCase{"BomAlone", "\xEF\xBB\xBF", {}},
                                         SplitCase{"BomBeforeABreak", "\xEF\xBB\xBF\r\na", {"", "a"}},
                                         SplitCase{"BomLaterIsText",
                                                   "a\n\xEF\xBB\xBF"
                                                   "b",
                                                   {"a",
                                                    "\xEF\xBB\xBF"
                                                    "b"}},
                                         SplitCase{"OnlyOneBomSkipped",
                                                   "\xEF\xBB\xBF\xEF\xBB\xBF"
                                                   "a",
                                                   {"\xEF\xBB\xBF"
                                                    "a"}},
                                         SplitCase{"PartOfABomIsText",
                                                   "\xEF\xBB"
                                                   "a",
                                                   {"\xEF\xBB"
                                                    "a"}}),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace korvalin
