#include "common/utf8.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

// Where Windows-1252 text and UTF-8 part: every sequence a checking reader refuses must
// come out as none, for the text to be taken as Windows-1252.
TEST(Utf8SequenceLengthTest, WellFormedSequencesOnly) {
  const struct {
    std::string text;
    size_t length;
  } cases[] = {
      {"A", 1},
      {std::string(1, '\0'), 1},
      {"\xC3\xBC", 2},          // ü
      {"\xE2\x82\xAC", 3},      // €
      {"\xF0\x9F\x98\x80", 4},  // an emoji, past the 16-bit plane
      {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF, the last code point
      {"\xEF\xBF\xBF", 3},      // U+FFFF
      {"\xE0\xA0\x80", 3},      // U+0800, the first of three bytes
      {"\xED\x9F\xBF", 3},      // U+D7FF, just below the surrogates
      {"\xFC", 0},              // Windows-1252 ü before a letter or the end
      {"\xFCrich", 0},
      {"\xC3", 0},              // cut short by the end
      {"\xE2\x82", 0},          // cut short by the end
      {"\xE2\x82Z", 0},         // cut short by a letter
      {"\x80", 0},              // a continuation byte alone
      {"\xBF\xBF", 0},          // the same
      {"\xC0\xAF", 0},          // overlong '/'
      {"\xC1\xBF", 0},          // overlong
      {"\xE0\x9F\xBF", 0},      // overlong: below U+0800
      {"\xF0\x8F\xBF\xBF", 0},  // overlong: below U+10000
      {"\xED\xA0\x80", 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xF5\x80\x80\x80", 0},  // no lead byte
      {"\xFF", 0},              // no lead byte
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8SequenceLength(c.text, 0), c.length) << testing::PrintToString(c.text);
  EXPECT_EQ(Utf8SequenceLength("Z\xC3\xBC", 1), 2u);
  EXPECT_EQ(Utf8SequenceLength("Z", 1), 0u);  // past the end
}

TEST(Utf8CutWithinTest, CutsBetweenCharactersAndChecksThoseThatStartBeforeTheLimit) {
  const std::string euro = "\xE2\x82\xAC";
  const struct {
    std::string text;
    size_t limit;
    std::optional<size_t> cut;
  } cases[] = {
      {"", 4, 0},
      {"Bern", 4, 4},
      {"Bern", 10, 4},
      {"Berne", 4, 4},
      {"ab" + euro, 4, 2},      // the euro sign would end past the limit
      {"ab" + euro, 5, 5},      // it ends at the limit
      {"abc" + euro, 3, 3},     // it starts at the limit: not checked
      {"abc\xFF", 3, 3},        // neither is a byte that starts none
      {"ab\xE2\x82", 3, {}},    // a character cut short where the text ends is no UTF-8
      {"ab\xE2\x82Z", 3, {}},   // nor one that stops before the limit
      {"ab\xE2\x82Z", 2, 2},    // past the limit, nothing counts
      {"Z\xFCrich", 100, {}},   // Windows-1252
      {"Z\xC3\xBCrich", 2, 1},  // ü would end past the limit
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8CutWithin(c.text, c.limit), c.cut) << testing::PrintToString(c.text) << " within " << c.limit;
}

}  // namespace
}  // namespace korvalin
