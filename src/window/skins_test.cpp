/*
 * Tests the skin list from three sides: the built-in skins, the catalogue that merges and sorts
 * them with external ones, and the loader of skin files. Readability is measured with the WCAG
 * contrast formula, which two helpers compute from a colour's channels. The loader runs on a file
 * system in memory, which the fixture gives afresh to each test with an empty skin folder.
 */
#include "window/skins.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

std::vector<std::string> Names(const std::vector<SkinColors>& skins) {
  std::vector<std::string> names;
  for (const SkinColors& s : skins) names.push_back(s.name);
  return names;
}

// WCAG relative luminance, from 0 for black to 1 for white. Each channel is made linear before it
// is weighted, as the stored values are not proportional to light.
double Luminance(uint32_t rgb) {
  auto channel = [](uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, black on white gives 1.05 / 0.05 = 21.
double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(BuiltInSkinsTest, SevenSkinsAirFirst) {
  EXPECT_EQ(Names(BuiltInSkins()), (std::vector<std::string>{"Air", "FalloutStyle", "KaraKum", "MacOS", "Snow Leopard",
                                                             "Steam", "Aluminium"}));
}

TEST(BuiltInSkinsTest, TextIsReadableOnEverySurface) {
  for (const SkinColors& s : BuiltInSkins()) {
    // 4.5 is the WCAG AA minimum for text of normal size.
    EXPECT_GE(Contrast(s.text, s.window), 4.5) << s.name;
    EXPECT_GE(Contrast(s.text, s.panel), 4.5) << s.name;
    EXPECT_GE(Contrast(s.text, s.editBackground), 4.5) << s.name;
    for (uint32_t face : {s.buttonFace, s.buttonHover, s.buttonPressed})
      EXPECT_GE(Contrast(s.buttonText, face), 4.5) << s.name;
  }
}

TEST(SkinCatalogTest, SortedByNameWithExternalSkinsReplacingTheirNamesakes) {
  EXPECT_EQ(
      Names(SkinCatalog(BuiltInSkins(), {})),
      (std::vector<std::string>{"Air", "Aluminium", "FalloutStyle", "KaraKum", "MacOS", "Snow Leopard", "Steam"}));

  SkinColors night{"night", 0x000000};
  SkinColors steam{"STEAM", 0x123456};
  const std::vector<SkinColors> catalog = SkinCatalog(BuiltInSkins(), {night, steam});
  // "night" belongs between "MacOS" and "Snow Leopard"; a comparison by character code would put
  // it last. "STEAM" takes the place of "Steam" and keeps its own spelling.
  EXPECT_EQ(Names(catalog), (std::vector<std::string>{"Air", "Aluminium", "FalloutStyle", "KaraKum", "MacOS", "night",
                                                      "Snow Leopard", "STEAM"}));
  EXPECT_EQ(FindSkin(catalog, "steam")->window, 0x123456u);
  EXPECT_EQ(FindSkin(catalog, "Marble"), nullptr);
}

class ExternalSkinsTest : public testing::Test {
 protected:
  void SetUp() override { fs.AddFolder(kFolder); }
  static constexpr const char* kFolder = "C:\\Program Files\\Korvalin\\Skins";
  MemoryFileSystem fs;
};

TEST_F(ExternalSkinsTest, ReadsEveryIniFileThatIsASkin) {
  // Hex digits of either case and blanks round the equals sign are accepted.
  fs.AddFile("C:\\Program Files\\Korvalin\\Skins\\night.ini",
             "[Skin]\r\nName=Night\r\nWindow=#102030\r\nText=#e0E0f0\r\nAccent = #FF8800\r\n");
  // From here on each entry is passed over for a reason of its own: a colour that is no number,
  // too few digits, no name, another section, another extension, a folder, a file that cannot be
  // read.
  fs.AddFile("C:\\Program Files\\Korvalin\\Skins\\bad colour.ini", "[Skin]\r\nName=Bad\r\nWindow=red\r\n");
  fs.AddFile("C:\\Program Files\\Korvalin\\Skins\\short colour.ini", "[Skin]\r\nName=Short\r\nWindow=#FFF\r\n");
  fs.AddFile("C:\\Program Files\\Korvalin\\Skins\\nameless.ini", "[Skin]\r\nWindow=#000000\r\n");
  fs.AddFile("C:\\Program Files\\Korvalin\\Skins\\other.ini", "[Colours]\r\nName=Other\r\n");
  fs.AddFile("C:\\Program Files\\Korvalin\\Skins\\readme.txt", "[Skin]\r\nName=Text file\r\n");
  fs.AddFolder("C:\\Program Files\\Korvalin\\Skins\\folder.ini");
  fs.AddFile("C:\\Program Files\\Korvalin\\Skins\\locked.ini", "[Skin]\r\nName=Locked\r\n");
  fs.Lock("C:\\Program Files\\Korvalin\\Skins\\locked.ini");

  const std::vector<SkinColors> skins = LoadExternalSkins(fs, kFolder);
  ASSERT_EQ(Names(skins), std::vector<std::string>{"Night"});
  const SkinColors& night = skins[0];
  const SkinColors air = BuiltInSkins()[0];
  EXPECT_EQ(night.window, 0x102030u);
  EXPECT_EQ(night.text, 0xE0E0F0u);
  EXPECT_EQ(night.accent, 0xFF8800u);
  // What the file leaves out comes from "Air".
  EXPECT_EQ(night.panel, air.panel);
  EXPECT_EQ(night.buttonFace, air.buttonFace);
  EXPECT_EQ(night.editBackground, air.editBackground);
}

TEST_F(ExternalSkinsTest, NoFolderNoSkins) {
  EXPECT_TRUE(LoadExternalSkins(fs, "C:\\Program Files\\Korvalin\\Missing").empty());
  EXPECT_TRUE(LoadExternalSkins(fs, kFolder).empty());
}

}  // namespace
}  // namespace korvalin
