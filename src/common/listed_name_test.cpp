#include "common/listed_name.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

TEST(IsPlainNameTest, OnlyANameBelowItsFolder) {
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"EHAMLFPG.fltplan", true},
      {"Zürich LSZH.fltplan", true},
      {"a b.c.fltplan", true},
      {"...fltplan", true},
      {"..\\..\\..\\evil.fltplan", false},
      {"..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\tmp\\secret\\flight.fltplan", false},
      {"sub\\x.fltplan", false},
      {"sub/x.fltplan", false},
      {".", false},
      {"..", false},
      {"", false},
      {"Plans: 9, converted: 9, failed: 0\n.fltplan", false},
      {"\x1b[2Jx.fltplan", false},
      {"x\x7f.fltplan", false},
      {"x\xc2\x9b"
       "2J.fltplan",
       false},  // U+009B, the one-character escape start
      {std::string("x\0y.fltplan", 11), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlainName(c.name), c.plain) << EscapeForReport(c.name);
}

TEST(EscapeForReportTest, ControlCharactersCannotReachTheTerminal) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"C:\\FS9\\iFly\\x.fltplan -> C:\\x.PLN", "C:\\FS9\\iFly\\x.fltplan -> C:\\x.PLN"},
      {"a\nPlans: 1, converted: 1, failed: 0", "a\\nPlans: 1, converted: 1, failed: 0"},
      {"a\r\tb", "a\\r\\tb"},
      {"\x1b[1A\x1b[2K", "\\x1b[1A\\x1b[2K"},
      {std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"\xc2\x9b"
       "1A",
       "\\u009b1A"},
      {"\x9b"
       "1A",
       "\\x9b1A"},
      // Letters of every length stay, also those whose last byte lies in 0x80-0x9F.
      {"Z\xc3\xbcrich \xe2\x80\x9b \xf0\x9f\x98\x80 \xd0\xa4", "Z\xc3\xbcrich \xe2\x80\x9b \xf0\x9f\x98\x80 \xd0\xa4"},
      {"\xe2\x80", "\xe2\\x80"},           // a sequence cut short
      {"\xe0\x80\x9b", "\xe0\\x80\\x9b"},  // an overlong form is no letter: its C1 bytes are escaped
      {"caf\xe9", "caf\xe9"},              // Windows-1252 text: not UTF-8, but no control either
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeForReport(c.text), c.shown);
}

}  // namespace
}  // namespace korvalin
