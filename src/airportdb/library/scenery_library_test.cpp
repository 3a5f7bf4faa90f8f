/*
 * Checks how scenery.cfg and the add-on packages are merged into one library, ordered by layer,
 * and what is reported about the parts left out. The tests build both kinds of file as text, place
 * them in a memory file system and call ReadSceneryLibrary through the fixture's Areas, which
 * returns a line an area and keeps the whole result for checks on warnings. Files and folders must
 * therefore be in place before Areas is called, and the library looked at only after it.
 */
#include "airportdb/library/scenery_library.h"

#include <gtest/gtest.h>

#include "airportdb/library/sort_areas.h"
#include "common/error_of.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kCfg[] = "C:\\ProgramData\\Lockheed Martin\\Prepar3D v5\\scenery.cfg";
// Written only by the tests that need it; where it is absent, the packages are found through the
// discovery folder alone and no warning is expected.
const char kAddOnsCfg[] = "C:\\ProgramData\\Lockheed Martin\\Prepar3D v5\\add-ons.cfg";
// Ends with a separator so that package names can be appended directly; origins name this folder
// without it, which is why the expected texts cut off the last character.
const std::string kAddOns = "C:\\Users\\Pilot\\Documents\\Prepar3D v5 Add-ons\\";

// The number is padded to three digits, "[Area.001]" for 1, because an area is looked up by that
// exact name and one written [Area.1] would be skipped.
std::string Area(int n, const std::string& local, int layer, bool active = true) {
  return "[Area." + ZeroPad3(n) + "]\r\nTitle=Area " + std::to_string(n) + "\r\nLocal=" + local +
         "\r\nLayer=" + std::to_string(layer) + "\r\nActive=" + (active ? "TRUE" : "FALSE") + "\r\n";
}

// A Scenery component; an empty layer leaves the element out.
std::string Component(const std::string& path, const std::string& layer = "", const std::string& category = "Scenery") {
  // The path goes in without XML escaping, so it must hold no "&" or "<". An empty one still
  // writes its Path element.
  return "<AddOn.Component><Category>" + category + "</Category><Path>" + path + "</Path>" +
         (layer.empty() ? "" : "<Layer>" + layer + "</Layer>") + "</AddOn.Component>";
}

// With an empty name the element stays but has no text, and the origin of a component then leaves
// out its add-on part.
std::string AddOnXmlOf(const std::string& components, const std::string& name = "") {
  return "<?xml version=\"1.0\"?><SimBase.Document Type=\"AddOnXml\"><AddOn.Name>" + name + "</AddOn.Name>" +
         components + "</SimBase.Document>";
}

class SceneryLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    // Relative Local values are resolved against this root. The folders end with a separator
    // because the path of scenery.cfg is made by plain concatenation.
    folders.SetRoot(Sim::P3D5, "C:\\P3D\\");
    folders.commonDataPath = "C:\\ProgramData\\";
    folders.documentsPath = "C:\\Users\\Pilot\\Documents\\";
  }
  void Package(const std::string& folder, const std::string& xml) {
    fs.AddFolder(folder);
    fs.AddFile(folder + "\\add-on.xml", xml);
  }
  // The areas, a line each: the folder of their files and the layer, with "+" for a layer
  // placed above the others.
  std::vector<std::string> Areas() {
    // Replaces the result of an earlier call, so warnings and passedOver belong to the latest
    // reading.
    library = ReadSceneryLibrary(fs, folders, Sim::P3D5);
    std::vector<std::string> lines;
    for (const SceneryArea& a : library.areas)
      lines.push_back(a.folder + " " + std::to_string(a.layer) + (a.layerGiven ? "" : "+"));
    return lines;
  }

  MemoryFileSystem fs;
  SimFolders folders;
  SceneryLibrary library;
};

// Layers not given count up from the highest one given: with 100 and 50 given, A gets 101 and C,
// whose "-1" counts as no layer, gets 102. With none given they start at 1, and with only -5 given
// at -4, so the count must not simply start from zero. Equal layers come out in reverse reading
// order: First, Second, A, B at layer 5 are listed as B, A, Second, First.
TEST_F(SceneryLibraryTest, AreasAndComponentsByLayer) {
  struct {
    const char* name;
    std::string cfg;
    std::vector<std::pair<std::string, std::string>> packages;  // in Documents' add-on folder: name, components
    std::vector<std::string> areas;
    size_t warnings = 0;  // of folders named again
  } cases[] = {
      {"components among the areas by layer",
       Area(1, "Scenery\\World", 1) + Area(2, "D:\\Addon", 10) + Area(3, "Scenery\\Off", 99, false),
       {{"A", Component("scenery", "5")}, {"B", Component("scenery", "20") + Component("Texture", "", "Texture")}},
       {kAddOns + "B\\scenery 20", "D:\\Addon\\scenery 10", kAddOns + "A\\scenery 5",
        "C:\\P3D\\Scenery\\World\\scenery 1"}},
      {"equal layers: the area read later first, a package above scenery.cfg",
       Area(1, "First", 5) + Area(2, "Second", 5),
       {{"A", Component("scenery", "5")}, {"B", Component("scenery", "5")}},
       {kAddOns + "B\\scenery 5", kAddOns + "A\\scenery 5", "C:\\P3D\\Second\\scenery 5", "C:\\P3D\\First\\scenery 5"}},
      {"no layer: above every layer given, the later read higher",
       Area(1, "Top", 100),
       {{"A", Component("scenery")}, {"B", Component("scenery", "50")}, {"C", Component("scenery", "-1")}},
       {kAddOns + "C\\scenery 102+", kAddOns + "A\\scenery 101+", "C:\\P3D\\Top\\scenery 100",
        kAddOns + "B\\scenery 50"}},
      {"no layer given anywhere",
       Area(1, "World", 1, false),
       {{"A", Component("scenery")}, {"B", Component("scenery", "x")}},
       {kAddOns + "B\\scenery 2+", kAddOns + "A\\scenery 1+"}},
      {"no layer: above a scenery.cfg below zero",
       Area(1, "World", -5),
       {{"A", Component("scenery")}},
       {kAddOns + "A\\scenery -4+", "C:\\P3D\\World\\scenery -5"}},
      {"a folder of BGL files: the area's scenery subfolder, or the folder itself when named so; named twice, it is "
       "read at its higher place",
       Area(1, "Scenery\\World\\scenery", 1) + Area(2, "D:\\Abs", 2),
       {{"A", Component("Scenery", "10") + Component("..\\Shared\\EHAM", "11") + Component("D:\\Abs\\SCENERY\\", "12") +
                  Component("Airport", "13")}},
       {kAddOns + "A\\Airport\\scenery 13", "D:\\Abs\\SCENERY 12", kAddOns + "Shared\\EHAM\\scenery 11",
        kAddOns + "A\\Scenery 10", "C:\\P3D\\Scenery\\World\\scenery 1"},
       1},
  };
  for (const auto& c : cases) {
    // Starts each case empty; otherwise the packages of the case before would be discovered again.
    fs = MemoryFileSystem();
    fs.AddFile(kCfg, c.cfg);
    for (const auto& [name, components] : c.packages) {
      Package(kAddOns + name, AddOnXmlOf(components));
      for (const char* sub : {"scenery", "Scenery", "Airport"}) fs.AddFolder(kAddOns + name + "\\" + sub);
    }
    // "..\Shared\EHAM" in package A leads here. Shared also lies in the discovery folder without
    // an add-on.xml, and the warning counts show that this is passed over silently.
    fs.AddFolder(kAddOns + "Shared\\EHAM");
    // A component's folder must exist or it is passed over, while a scenery.cfg area is taken
    // unchecked: D:\Addon in the first case is never created. In the last case area 2 leads to
    // this same folder in another case of letters and is dropped as the repeat.
    fs.AddFolder("D:\\Abs\\SCENERY");
    EXPECT_EQ(Areas(), c.areas) << c.name;
    EXPECT_EQ(library.warnings.size(), c.warnings) << c.name;
  }
}

TEST_F(SceneryLibraryTest, WhatCannotBeReadIsWarnedOfAndPassedOver) {
  fs.AddFile(kCfg, Area(1, "Scenery\\World", 1) + Area(2, "\\\\server\\share\\Addon", 2));
  fs.AddFile(kAddOnsCfg, "[Package.0]\r\nPATH=D:\\NoXml\r\n[Package.1]\r\nPATH=D:\\Locked\r\n");
  fs.AddFolder("D:\\NoXml");
  Package("D:\\Locked", AddOnXmlOf(Component("scenery")));
  // The file still exists, so the package gets past the check for an add-on.xml and fails on
  // reading; that error must become a warning and not end the whole reading.
  fs.Lock("D:\\Locked\\add-on.xml");
  // The closing tag does not match the open AddOn.Name. Its name begins at offset 33, counted from
  // zero: 18 characters of the first tag, 12 of the second, the x and "</".
  Package(kAddOns + "Broken", "<SimBase.Document><AddOn.Name>x</SimBase.Document>");
  // The components have no names, so the warnings number them by position from 1. The first three
  // fail in different ways and the fourth must still be read.
  Package(kAddOns + "Good", AddOnXmlOf(Component("Missing", "3") + Component("", "4") +
                                           Component("\\\\server\\share\\x", "5") + Component("Here", "6"),
                                       "Good Airport"));
  fs.AddFolder(kAddOns + "Good\\Here");
  EXPECT_EQ(Areas(),
            (std::vector<std::string>{kAddOns + "Good\\Here\\scenery 6", "C:\\P3D\\Scenery\\World\\scenery 1"}));
  const std::string cfg = std::string("add-ons.cfg ") + kAddOnsCfg;
  const std::string good = "discovery folder " + kAddOns.substr(0, kAddOns.size() - 1) + ", add-on \"Good Airport\"";
  // The order is checked too: scenery.cfg first, then the packages of add-ons.cfg, then the
  // discovered ones.
  EXPECT_EQ(library.warnings,
            (std::vector<std::string>{
                std::string("Warning: the value \"Local\" of [Area.002] in ") + kCfg +
                    " is a network or device path (\\\\server\\share\\Addon); its airports are not read.",
                "Warning: the folder D:\\NoXml holds no add-on.xml; the package's scenery is not read (" + cfg +
                    " [Package.0]).",
                "Warning: Cannot open file \"D:\\Locked\\add-on.xml\". The process cannot access the file because it "
                "is being used by another process; the package's scenery is not read (" +
                    cfg + " [Package.1]).",
                "Warning: " + kAddOns +
                    "Broken\\add-on.xml cannot be read: the XML is damaged: Start-end tags mismatch at offset 33; the "
                    "package's scenery is not read (discovery folder " +
                    kAddOns.substr(0, kAddOns.size() - 1) + ").",
                "Warning: a Scenery component of " + kAddOns + "Good\\add-on.xml names the folder " + kAddOns +
                    "Good\\Missing, which does not exist; its airports are not read (" + good + ", component 1).",
                "Warning: a Scenery component of " + kAddOns +
                    "Good\\add-on.xml has no Path; its airports are not read (" + good + ", component 2).",
                "Warning: a Scenery component of " + kAddOns +
                    "Good\\add-on.xml names a network or device path (\\\\server\\share\\x); its airports are not "
                    "read (" +
                    good + ", component 3).",
            }));
  // One for each warning above: an area, three packages and three components.
  EXPECT_EQ(library.passedOver.size(), 7u);
}

TEST_F(SceneryLibraryTest, TheListSaysWhereEachAreaCameFromAndWhatWasNotRead) {
  fs.AddFile(kCfg, Area(1, "Scenery\\World", 1));
  // D:\Off is never created, yet the reason given is that the entry is turned off. The tab in its
  // title must come out escaped, or it would add a column to the line.
  fs.AddFile(kAddOnsCfg, "[Package.0]\r\nPATH=D:\\Off\r\nTITLE=Off\tline\nACTIVE=false\r\n");
  // The escape character in the add-on's name must reach the list as visible text. The component
  // gives no layer and the highest given is 1, so it is placed at 2.
  Package(kAddOns + "EHAM", AddOnXmlOf("<AddOn.Component><Category>Scenery</Category><Name>Airport</Name>"
                                       "<Path>scenery</Path></AddOn.Component>",
                                       "EHAM\x1b[2J"));
  fs.AddFolder(kAddOns + "EHAM\\scenery");
  EXPECT_EQ(SceneryLibraryLines(ReadSceneryLibrary(fs, folders, Sim::P3D5)),
            (Lines{kAddOns + "EHAM\\scenery\tdiscovery folder " + kAddOns.substr(0, kAddOns.size() - 1) +
                       ", add-on \"EHAM\\x1b[2J\", component \"Airport\", layer 2 (none given)",
                   "C:\\P3D\\Scenery\\World\\scenery\tscenery.cfg [Area.001], layer 1",
                   std::string("D:\\Off\tadd-ons.cfg ") + kAddOnsCfg +
                       " [Package.0] \"Off\\tline\"\tnot read: turned off in add-ons.cfg (ACTIVE=false)"}));
}

// A folder named again and again (by one add-on.xml's components, by add-ons.cfg and the
// discovery folder together, by scenery.cfg too) is read once, at its highest place, where
// its airports win: repeats cannot multiply the table.
TEST_F(SceneryLibraryTest, ARepeatedFolderIsReadOnceAtItsHighestPlace) {
  // Both areas name one folder, apart from the case of letters and the last separator, so the one
  // at layer 7 is a repeat of the one at 50.
  fs.AddFile(kCfg, Area(1, "D:\\Shared", 50) + Area(2, "D:\\shared\\", 7));
  // Makes D:\Shared count as a folder too, which the components naming it need.
  fs.AddFolder("D:\\Shared\\scenery");
  std::string components;
  for (int i = 0; i < 10000; ++i) components += Component("D:\\Shared", "10");
  // The 10000 components at layer 10 lie below scenery.cfg's 50, and "scenery" at 5 below itself
  // at 60: 10001 repeats. The first met going down is D:\Shared\scenery, so the warning names that
  // one.
  Package(kAddOns + "A", AddOnXmlOf(components + Component("scenery", "5") + Component("scenery", "60")));
  fs.AddFolder(kAddOns + "A\\scenery");
  // Package A is now both listed and discovered. Were it read twice, the count of repeats would be
  // about double.
  fs.AddFile(kAddOnsCfg, "[Package.0]\r\nPATH=" + kAddOns + "A\r\n");
  EXPECT_EQ(Areas(), (std::vector<std::string>{kAddOns + "A\\scenery 60", "D:\\Shared\\scenery 50"}));
  // The files come in the order of their first repeat from the top: add-on.xml at layer 10, then
  // scenery.cfg at 7, each with the folder as it spells it.
  EXPECT_EQ(library.warnings,
            (std::vector<std::string>{
                "Warning: " + kAddOns +
                    "A\\add-on.xml repeats entries: 10001 scenery folder(s) it names are read at a higher place "
                    "already, the first D:\\Shared\\scenery; each folder is read once.",
                std::string("Warning: ") + kCfg +
                    " repeats entries: 1 scenery folder(s) it names are read at a higher place already, the first "
                    "D:\\shared\\scenery; each folder is read once."}));
}

TEST_F(SceneryLibraryTest, SceneryCfgMustBeRead) {
  // Unlike a damaged add-on file, a missing scenery.cfg ends the reading with an error.
  EXPECT_EQ(ErrorOf([&] { ReadSceneryLibrary(fs, folders, Sim::P3D5); }),
            std::string("Cannot open file \"") + kCfg + "\". The system cannot find the file specified");
  // Prepar3D writes it in UTF-8 with a byte-order mark.
  fs.AddFile(kCfg, "\xEF\xBB\xBF" + Area(1, "Scenery\\Z\xC3\xBCrich", 1));
  // The only area header is on the first line, and headers are matched from the start of a line,
  // so a mark left in front of it would make the file seem to list no area.
  EXPECT_EQ(Areas(), std::vector<std::string>{"C:\\P3D\\Scenery\\Z\xC3\xBCrich\\scenery 1"});
}

}  // namespace
}  // namespace korvalin
