/*
 * Runs IniFile over INI text held in memory and checks the strings, integers and section names it
 * gives back. Four of the tests share the kCfg sample, so a changed row there can alter the
 * outcome of several; each test builds its own IniFile and passes no state on.
 */
#include "common/ini_file.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

// The rows mix an indented header, blanks around '=', paired and unpaired quotes, a header
// repeated in another case, a section without keys and a line without '='.
const char kCfg[] =
    "[General]\r\n"
    "Title=FS9 World Scenery\r\n"
    "\r\n"
    "  [Area.001]  \r\n"
    "Title = Default Terrain \r\n"
    "  Local=\"Scenery\\World\"\r\n"
    "Layer= 1\r\n"
    "active=TRUE\r\n"
    "Quoted='single'\r\n"
    "Half=\"open\r\n"
    "[area.001]\r\n"
    "Local=shadowed\r\n"
    "Other=only here\r\n"
    "[Empty]\r\n"
    "[Hex]\r\n"
    "a=0x1F\r\n"
    "b=0XFFFFFFFF\r\n"
    "c=0x\r\n"
    "d=12abc\r\n"
    "e=\r\n"
    "f=-7\r\n"
    "g=$10\r\n"
    "NoValue\r\n";

TEST(IniFileTest, ReadsValuesAsThePrivateProfileFunctionsDo) {
  IniFile ini(kCfg);
  EXPECT_EQ(ini.ReadString("AREA.001", "LOCAL", "x"), "Scenery\\World");
  EXPECT_EQ(ini.ReadString("Area.001", "Title", "x"), "Default Terrain");
  EXPECT_EQ(ini.ReadString("Area.001", "Active", "x"), "TRUE");
  EXPECT_EQ(ini.ReadString("Area.001", "Quoted", "x"), "single");
  // A lone opening quote has no partner to be stripped with, so it stays in the value.
  EXPECT_EQ(ini.ReadString("Area.001", "Half", "x"), "\"open");
  EXPECT_EQ(ini.ReadString("Area.001", "Missing", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadString("Nope", "Local", "dflt"), "dflt");
  // The first section of a name is the one read.
  EXPECT_EQ(ini.ReadString("Area.001", "Other", "dflt"), "dflt");
  // A key that is present but empty gives the empty string; the default is for a missing key or
  // section.
  EXPECT_EQ(ini.ReadString("Hex", "e", "dflt"), "");
}

TEST(IniFileTest, SectionExistsOnlyWithAKey) {
  IniFile ini(kCfg);
  EXPECT_TRUE(ini.SectionExists("general"));
  EXPECT_TRUE(ini.SectionExists("Hex"));
  EXPECT_FALSE(ini.SectionExists("Empty"));
  EXPECT_FALSE(ini.SectionExists("Area.002"));
}

TEST(IniFileTest, ReadIntegerTakesDecimalOrZeroXHex) {
  IniFile ini(kCfg);
  // 99 marks the rows that fall back to the default: no digits after "0x", trailing letters, an
  // empty value, a '$' prefix. 0XFFFFFFFF fills all 32 bits and so reads as -1.
  struct {
    const char* key;
    int32_t value;
  } cases[] = {{"a", 31}, {"b", -1}, {"c", 99}, {"d", 99}, {"e", 99}, {"f", -7}, {"g", 99}, {"missing", 99}};
  for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger("Hex", c.key, 99), c.value) << c.key;
  EXPECT_EQ(ini.ReadInteger("Area.001", "Layer", -1), 1);
}

TEST(IniFileTest, LongValuesAreCut) {
  // The value has to be longer than kMaxValue for the cut to show.
  IniFile ini("[S]\nk=" + std::string(3000, 'v') + "\n");
  EXPECT_EQ(ini.ReadString("S", "k", "").size(), IniFile::kMaxValue);
}

// Notepad saves settings, skins and scenery.cfg with a byte-order mark before the first header.
TEST(IniFileTest, AByteOrderMarkDoesNotHideTheFirstSection) {
  IniFile ini("\xEF\xBB\xBF[Area.001]\r\nLayer=4\r\n");
  EXPECT_EQ(ini.SectionNames(), std::vector<std::string>{"Area.001"});
  EXPECT_EQ(ini.ReadInteger("Area.001", "Layer", -1), 4);
}

TEST(IniFileTest, ListsSectionNamesOnceInFileOrder) {
  IniFile ini(kCfg);
  // [area.001] repeats [Area.001], so only the first spelling is listed; Empty is listed although
  // SectionExists denies it.
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"General", "Area.001", "Empty", "Hex"}));
}

}  // namespace
}  // namespace korvalin
