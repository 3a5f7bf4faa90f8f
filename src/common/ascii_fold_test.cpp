#include "common/ascii_fold.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

TEST(FoldToAsciiTest, LettersLoseTheirMarksAndTheRestOfUnicodeIsLeftOut) {
  const struct {
    std::string utf8;
    const char* ascii;
  } cases[] = {
      {"EDDF Frankfurt/Main (25C) _-*", "EDDF Frankfurt/Main (25C) _-*"},  // ASCII stays
      {"Z\xC3\xBCrich", "Zurich"},
      {"M\xC3\xBCnchen Stra\xC3\x9F"
       "e",
       "Munchen Strasse"},                                                                          // ß
      {"\xC3\x80\xC3\x85\xC3\x86\xC3\x87\xC3\x90\xC3\x91\xC3\x98\xC3\x9D\xC3\x9E", "AAAECDNOYTH"},  // Latin-1 edges
      {"\xC3\xA0\xC3\xA6\xC3\xB0\xC3\xB8\xC3\xBE\xC3\xBF", "aaedothy"},
      {"\xC3\x97\xC3\xB7", ""},  // × and ÷ are no letters
      {"\xC4\x80\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "ALodz"},  // Ā, Łódź: Extended-A's ends
      {"\xC5\x92\xC5\x93\xC4\xB2\xC5\xBF", "OEoeIJs"},
      {"\xC4\xB0stanbul \xC4\xB1", "Istanbul i"},                       // dotted and dotless I
      {"Bac\xC4\x83u \xC8\x98\xC8\x99\xC8\x9A\xC8\x9B", "Bacau SsTt"},  // Romanian comma below
      {"\xE1\xBA\x9E", "SS"},
      {"A & B &amp;", "A  B amp;"},                                                  // '&' out, whatever follows
      {"Tokyo \xE6\x9D\xB1\xE4\xBA\xAC \xE2\x82\xAC \xF0\x9F\x98\x80", "Tokyo   "},  // CJK, €, emoji
      {"a\xCC\x88", "a"},            // a combining mark goes, its letter stays
      {"Z\xFCrich \xC3", "Zrich "},  // bytes that are no UTF-8 go one by one
      {"\xE2\x82Z", "Z"},            // a sequence cut short keeps the letter after it
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldToAscii(c.utf8), c.ascii) << testing::PrintToString(c.utf8);
}

}  // namespace
}  // namespace korvalin
