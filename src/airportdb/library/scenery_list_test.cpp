/*
 * Runs WriteSceneryList on an in-memory file system and compares the list file it leaves in the
 * data folder. The FS9 tests mostly build a scenery.cfg from Area sections and pass it to List,
 * which writes the file, makes the list and reads it back. They settle which areas count, in what
 * order they come and when a library is refused. The later tests call WriteSceneryList directly
 * for FSX, Prepar3D and MSFS 2020, whose libraries lie elsewhere or whose list lines look
 * different. The last test checks on its own how the highest area number is read from header
 * lines.
 */
#include "airportdb/library/scenery_list.h"

#include <gtest/gtest.h>

#include "airportdb/library/scenery_cfg.h"
#include "common/error.h"
#include "platform/line_files.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kCfg[] = "C:\\FS9\\scenery.cfg";
const char kList[] = "C:\\data\\scens_fs9.txt";

// Builds one section, with the header taken as it stands so that a test can misspell it. An empty
// local, layer or active leaves its key out altogether, which is how the tests get an area with no
// Layer or no Active; Title and Required are written in any case. Area("[Area.001]", "One", "1")
// gives Title=One, Local=One, Layer=1, Active=TRUE and Required=FALSE.
std::string Area(const std::string& header, const std::string& local, const std::string& layer,
                 const std::string& active = "TRUE") {
  std::string text = header + "\r\nTitle=" + local + "\r\n";
  if (!local.empty()) text += "Local=" + local + "\r\n";
  if (!layer.empty()) text += "Layer=" + layer + "\r\n";
  if (!active.empty()) text += "Active=" + active + "\r\n";
  return text + "Required=FALSE\r\n\r\n";
}

class SceneryListTest : public testing::Test {
 protected:
  void SetUp() override {
    fs.AddFolder("C:\\data");
    folders.SetRoot(Sim::FS9, "C:\\FS9\\");
    folders.commonDataPath = "C:\\ProgramData\\";
    // The trailing backslash is needed: WriteSceneryList appends the list's file name to this text
    // without adding a separator, which gives kList.
    folders.dataFolder = "C:\\data\\";
  }
  // Puts a [General] section before the areas, so the first line of the file is no area header. A
  // second call in the same test replaces both the cfg and the list, which lets the tables of
  // cases share one file system.
  Lines List(const std::string& cfg) {
    fs.AddFile(kCfg, "[General]\r\nTitle=FS9 World Scenery\r\n\r\n" + cfg);
    WriteSceneryList(fs, folders, Sim::FS9);
    return LoadLines(fs, kList);
  }

  MemoryFileSystem fs;
  SimFolders folders;
};

// Each area's layer equals its number, so the list must run from A12 down to A1. Twelve areas show
// that layers compare as numbers: as text, "9" would come before "12".
TEST_F(SceneryListTest, TwelveAreasByLayer) {
  std::string cfg;
  for (int n = 1; n <= 12; ++n) {
    char header[16];
    std::snprintf(header, sizeof header, "[Area.%03d]", n);
    cfg += Area(header, "Scenery\\A" + std::to_string(n), std::to_string(n));
  }
  Lines expected;
  for (int n = 12; n >= 1; --n) expected.push_back("Scenery\\A" + std::to_string(n));
  EXPECT_EQ(List(cfg), expected);
  // List returns lines without their ends, so the raw bytes are checked here: eleven characters of
  // the first folder, CR LF, and the first letter of the next line make fourteen.
  EXPECT_EQ(fs.Contents(kList).substr(0, 14), "Scenery\\A12\r\nS");
}

// Each case names one rule for taking or ordering areas. In the first, "True" and a missing Active
// switch an area off, while blanks or quotes around TRUE do not, so Four (layer 4) precedes Two
// (layer 2). In the second, the layer "x1", which is no number, also sorts after layer 0.
TEST_F(SceneryListTest, WhichAreasCount) {
  struct {
    const char* name;
    std::string cfg;
    Lines list;
  } cases[] = {
      {"only TRUE in upper case is active",
       Area("[Area.001]", "One", "1", "True") + Area("[Area.002]", "Two", "2", " TRUE ") +
           Area("[Area.003]", "Three", "3", "") + Area("[Area.004]", "Four", "4", "\"TRUE\""),
       {"Four", "Two"}},
      {"an area without a layer comes after layer 0",
       Area("[Area.001]", "NoLayer", "") + Area("[Area.002]", "Zero", "0") + Area("[Area.003]", "Junk", "x1"),
       {"Zero", "Junk", "NoLayer"}},
      {"a missing Local gives an empty line", Area("[Area.001]", "", "5") + Area("[Area.002]", "X", "1"), {"", "X"}},
      {"equal folders are kept twice",
       Area("[Area.001]", "Same", "1") + Area("[Area.002]", "Same", "1"),
       {"Same", "Same"}},
      {"the highest header counts, not the last",
       Area("[Area.120]", "High", "9") + Area("[Area.005]", "Low", "1"),
       {"High", "Low"}},
      {"trailing blanks after the bracket are ignored",
       Area("[Area.003]  ", "Three", "3") + Area("[Area.001]", "One", "1"),
       {"Three", "One"}},
      {"a header without zero padding names another section",
       Area("[Area.5]", "Unpadded", "9") + Area("[Area.001]", "One", "1"),
       {"One"}},
      {"area numbers of four digits",
       Area("[Area.1000]", "Thousand", "2") + Area("[Area.999]", "Nines", "1"),
       {"Thousand", "Nines"}},
      {"no active area", Area("[Area.001]", "Off", "1", "FALSE"), {}},
      {"a section name in other case",
       "[AREA.002]\r\nLocal=Upper\r\nLayer=2\r\nActive=TRUE\r\n" + Area("[Area.001]", "One", "1"),
       {"One"}},  // the header line must begin with "[Area." exactly to count
  };
  for (const auto& c : cases) EXPECT_EQ(List(c.cfg), c.list) << c.name;
}

// With no active area the list is still written, as a file of no bytes rather than one blank line.
// Only a cfg without a numbered area is an error.
TEST_F(SceneryListTest, EmptyListIsAnEmptyFile) {
  List(Area("[Area.001]", "Off", "1", "no"));
  EXPECT_EQ(fs.Contents(kList), "");
}

// A library without a numbered area is refused, naming the file and the header, with the
// facts the workflow words for the pilot.
TEST_F(SceneryListTest, ProblemsOfTheCfgWriteNothing) {
  struct {
    const char* name;
    std::string cfg;
    Fault fault;
    const char* detail;
    const char* message;
  } cases[] = {
      {"no area header", "", Fault::NoSceneryArea, "",
       "The scenery.cfg \"C:\\FS9\\scenery.cfg\" lists no scenery area."},
      {"a comment after the last header", Area("[Area.005] ; comment", "X", "1"), Fault::NoAreaNumber,
       "[Area.005] ; comment",
       "The scenery.cfg \"C:\\FS9\\scenery.cfg\" has no area header with a number; the last is [Area.005] ; comment."},
      {"no number at all", Area("[Area.]", "X", "1"), Fault::NoAreaNumber, "[Area.]",
       "The scenery.cfg \"C:\\FS9\\scenery.cfg\" has no area header with a number; the last is [Area.]."},
  };
  for (const auto& c : cases) {
    // An old list is put back before each case, so finding it unchanged afterwards shows that the
    // error came before anything was written.
    fs.AddFile(kList, "old list");
    try {
      List(c.cfg);
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the test at
      // the first one.
      ADD_FAILURE() << c.name;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
      EXPECT_EQ(e.Kind(), ErrorKind::BadInput) << c.name;
      EXPECT_EQ(e.Facts().fault, c.fault) << c.name;
      EXPECT_EQ(e.Facts().file, kCfg) << c.name;
      EXPECT_EQ(e.Facts().detail, c.detail) << c.name;
    }
    EXPECT_EQ(fs.Contents(kList), "old list") << c.name;
  }
  fs.AddFile(kList, "old list");
  MemoryFileSystem noCfg;
  EXPECT_THROW(WriteSceneryList(noCfg, folders, Sim::FS9), Error);
}

// Notepad saves scenery.cfg with a byte-order mark, here right before the first area.
TEST_F(SceneryListTest, AByteOrderMarkDoesNotHideTheFirstArea) {
  // Written directly because List would put [General] between the mark and the area. If the mark
  // stayed in the text, the line would not begin with "[Area." and the only area would be lost.
  fs.AddFile(kCfg, "\xEF\xBB\xBF" + Area("[Area.001]", "One", "1"));
  WriteSceneryList(fs, folders, Sim::FS9);
  EXPECT_EQ(fs.Contents(kList), "One\r\n");
}

// Two areas exist, but the highest number is two billion, so work done for each number up to it
// would seem never to end. Layers still decide the order: One has 2, Far has 1.
TEST_F(SceneryListTest, AHugeHeaderNumberDoesNotHang) {
  EXPECT_EQ(List(Area("[Area.2000000000]", "Far", "1") + Area("[Area.001]", "One", "2")), (Lines{"One", "Far"}));
}

TEST_F(SceneryListTest, FsxReadsTheCfgBelowTheCommonDataFolder) {
  fs.AddFile("C:\\ProgramData\\Microsoft\\FSX\\scenery.cfg", Area("[Area.001]", "Scenery\\0000", "1"));
  WriteSceneryList(fs, folders, Sim::FSX);
  EXPECT_EQ(fs.Contents("C:\\data\\scens_fsx.txt"), "Scenery\\0000\r\n");

  // The Steam Edition's library is its own, also where the boxed one is installed beside it.
  fs.AddFile("C:\\ProgramData\\Microsoft\\FSX-SE\\scenery.cfg", Area("[Area.001]", "Scenery\\Steam", "1"));
  // A copy, so that `folders` keeps the source it had and the two can be compared below.
  SimFolders steam = folders;
  steam.roots[Sim::FSX].source = 1;  // the Steam Edition's key named it
  WriteSceneryList(fs, steam, Sim::FSX);
  // Both editions share one list file name, so this write has replaced the boxed edition's list.
  EXPECT_EQ(fs.Contents("C:\\data\\scens_fsx.txt"), "Scenery\\Steam\r\n");
  // The source of the FSX root must not move the cfg of another simulator.
  EXPECT_EQ(SceneryCfgPath(steam, Sim::FS9), SceneryCfgPath(folders, Sim::FS9));
}

// Prepar3D's list says where each folder came from; FS9's and FSX's above stay bare folders.
TEST_F(SceneryListTest, Prepar3DListsTheLibraryWithItsOrigins) {
  folders.SetRoot(Sim::P3D4, "C:\\P3D4\\");
  const std::string cfg = "C:\\ProgramData\\Lockheed Martin\\Prepar3D v4\\scenery.cfg";
  // The cfg does not exist yet, so there is no library to list.
  EXPECT_THROW(WriteSceneryList(fs, folders, Sim::P3D4), Error);
  fs.AddFile(cfg, Area("[Area.001]", "Scenery\\World", "1") + Area("[Area.002]", "\\\\server\\x", "2"));
  EXPECT_EQ(WriteSceneryList(fs, folders, Sim::P3D4).size(), 1u);  // the network path
  // Fields are separated by tabs. The area that can be read gets its full scenery folder and its
  // layer; the refused one comes last, although its layer 2 is the higher, and gives the reason in
  // place of a layer.
  EXPECT_EQ(LoadLines(fs, "C:\\data\\scens_p3d4.txt"),
            (Lines{"C:\\P3D4\\Scenery\\World\\scenery\tscenery.cfg [Area.001], layer 1",
                   "\\\\server\\x\tscenery.cfg [Area.002]\tnot read: a network or device path"}));
}

// MSFS 2020 keeps no scenery.cfg: its list is the packages its build reads, with the
// Content.xml beside the UserCfg.opt of the edition that named the packages folder.
TEST_F(SceneryListTest, Msfs2020ListsThePackagesItsBuildReads) {
  // In capitals, as the memory file system lists folders.
  const std::string packages = "D:\\MSFS\\Packages\\";
  folders.roamingAppDataPath = "C:\\Users\\Pilot\\AppData\\Roaming\\";
  folders.SetRoot(Sim::MSFS2020, packages, 1);  // Steam's UserCfg.opt named it
  const std::string manifest = "{\"content_type\":\"SCENERY\"}";
  const std::string layout = "{\"content\":[{\"path\":\"scenery/a.bgl\",\"size\":1,\"date\":1}]}";
  // One official and two community packages, each with a manifest, a layout and the file that
  // layout names.
  for (const char* package : {"Official\\Steam\\FS-BASE", "Community\\ADDON", "Community\\OFF"}) {
    fs.AddFile(packages + package + "\\manifest.json", manifest);
    fs.AddFile(packages + package + "\\layout.json", layout);
    fs.AddFile(packages + package + "\\scenery\\a.bgl", "BGL");
  }
  // The name is in lower case while the folder is OFF, so the match must ignore case.
  fs.AddFile(folders.roamingAppDataPath + "Microsoft Flight Simulator\\Content.xml",
             "<Content><Package name=\"off\" active=\"false\"/></Content>");
  // A package the pilot switched off is noted in the list but is no warning.
  EXPECT_TRUE(WriteSceneryList(fs, folders, Sim::MSFS2020).empty());
  EXPECT_EQ(LoadLines(fs, "C:\\data\\scens_msfs2020.txt"),
            (Lines{packages + "Community\\ADDON\tCommunity, priority 0",
                   packages + "Official\\Steam\\FS-BASE\tOfficial, priority -1001",
                   packages + "Community\\OFF\tCommunity\tnot read: disabled in Content.xml"}));
}

// The last character is cut without checking that it is a bracket: "[Area.12" loses its 2 and
// gives 1, while "[Area.007]" gives 7. A line with a blank before the bracket or a lower-case
// "area" is passed over, which leaves 2 as the highest number in the last two checks.
TEST(GetLastAreaNumberTest, DropsTheLastCharacterWhateverItIs) {
  EXPECT_EQ(GetLastAreaNumber({"[Area.12"}, "scenery.cfg"), 1);
  EXPECT_EQ(GetLastAreaNumber({"[Area.007]"}, "scenery.cfg"), 7);
  EXPECT_EQ(GetLastAreaNumber({" [Area.009]", "[Area.002]"}, "scenery.cfg"), 2);
  EXPECT_EQ(GetLastAreaNumber({"[area.009]", "[Area.002]"}, "scenery.cfg"), 2);
}

}  // namespace
}  // namespace korvalin
