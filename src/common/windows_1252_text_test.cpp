#include "common/windows_1252_text.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

TEST(Windows1252ToUtf8Test, EachRangeOfTheCodePage) {
  struct {
    std::string cp1252;
    std::string utf8;
  } cases[] = {
      {"Schiphol 1-2", "Schiphol 1-2"},
      {"Z\xFCrich", "Z\xC3\xBCrich"},                                        // Latin-1 half: two bytes each
      {"\xA0\xC0\xFF", "\xC2\xA0\xC3\x80\xC3\xBF"},                          // its ends
      {"\x80", "\xE2\x82\xAC"},                                              // the euro sign
      {"\x8A\x9A\x8E\x9E", "\xC5\xA0\xC5\xA1\xC5\xBD\xC5\xBE"},              // Š š Ž ž
      {"\x83\x9F", "\xC6\x92\xC5\xB8"},                                      // ƒ Ÿ
      {"\x93O\x94 \x96", "\xE2\x80\x9CO\xE2\x80\x9D \xE2\x80\x93"},          // “O” –
      {"\x99", "\xE2\x84\xA2"},                                              // ™
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined: the same numbers
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(Windows1252ToUtf8(c.cp1252), c.utf8) << c.cp1252;
}

}  // namespace
}  // namespace korvalin
