/*
 * Tests the package search against an in-memory file system and, separately, the report lines made
 * from its result. Most tests build package folders with small manifest and layout texts, run the
 * search through the fixture's Order(), then compare the reading order, file lists, reasons and
 * warnings it left in the shared library member. Whatever a test sets up must therefore be in
 * place before Order(), and library must be looked at only afterwards. Table-driven tests start
 * each case with a fresh file system, so that packages of one case cannot show up in the next.
 */
#include "airportdb/msfs/msfs_packages.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

// The folder constants end in a separator because the tests append a package's name directly to
// them.
const std::string kPackages = "D:\\MSFS\\Packages\\";
const std::string kOfficial = kPackages + "Official\\Steam\\";
const std::string kCommunity = kPackages + "Community\\";
const std::string kContentXml = "C:\\Users\\Pilot\\AppData\\Roaming\\Microsoft Flight Simulator\\Content.xml";

// Only the content type differs between the tests' manifests, as it decides whether a package
// counts as scenery.
std::string Manifest(const std::string& type) {
  return "{\r\n  \"dependencies\": [],\r\n  \"content_type\": \"" + type +
         "\",\r\n  \"title\": \"T\",\r\n  \"creator\": \"C\"\r\n}\r\n";
}

// Paths go into the JSON unescaped, so callers must write them with forward slashes; a backslash
// would start a JSON escape. An empty list still gives a complete text, {"content":[]}, which
// AddPackage writes as a file instead of leaving it out.
std::string Layout(const std::vector<std::string>& paths) {
  std::string text = "{\"content\":[";
  for (size_t i = 0; i < paths.size(); ++i)
    text += std::string(i ? "," : "") + "{\"path\":\"" + paths[i] + "\",\"size\":1,\"date\":1}";
  return text + "]}";
}

class MsfsPackagesTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  // A file system with both folders and nothing in them.
  void Reset() {
    // Assigning a new file system drops the files and folders of an earlier case; the two empty
    // folders are then added so that neither is reported as missing.
    fs = MemoryFileSystem();
    fs.AddFolder(kOfficial);
    fs.AddFolder(kCommunity);
    // The Content.xml path is only named here. Until a test adds the file, the search finds none
    // and every package is active at priority 0.
    folders = {kOfficial, kCommunity, {kContentXml}};
  }

  // A package holding one airport file, scenery/a.bgl.
  void AddPackage(const std::string& folder, const std::string& type = "SCENERY") {
    AddPackage(folder, Manifest(type), Layout({"scenery/a.bgl"}));
    fs.AddFile(folder + "\\scenery\\a.bgl", "BGL");
  }
  // An empty manifest or layout text means that the file is not created, so this helper cannot
  // make an empty file. The folder is added on its own so that a package with neither file still
  // exists to be passed over.
  void AddPackage(const std::string& folder, const std::string& manifest, const std::string& layout) {
    fs.AddFolder(folder);
    if (!manifest.empty()) fs.AddFile(folder + "\\manifest.json", manifest);
    if (!layout.empty()) fs.AddFile(folder + "\\layout.json", layout);
  }
  // The packages read, winner first, as "name@priority" with " C" for Community's.
  std::vector<std::string> Order() {
    // Each call searches again and replaces library, so a test may change the file system and call
    // Order() again to see the effect.
    library = FindMsfsPackages(fs, folders);
    std::vector<std::string> order;
    for (const MsfsPackage& p : library.packages)
      order.push_back(p.name + "@" + std::to_string(p.priority) + (p.origin == "Community" ? " C" : ""));
    return order;
  }
  // Reads what the last Order() left in library; before that call it would find nothing.
  std::vector<std::string> PassedOverReasons() const {
    std::vector<std::string> reasons;
    for (const PassedOver& p : library.passedOver) reasons.push_back(p.folder + " " + p.origin + ": " + p.reason);
    return reasons;
  }

  MemoryFileSystem fs;
  MsfsFolders folders;
  MsfsLibrary library;
};

TEST_F(MsfsPackagesTest, TheWinnerComesFirst) {
  // The expected orders are the reading order reversed. In the first case the packages are read at
  // -1002, -1001, -1000, then 0 from Official and 0 from Community, so the add-on ends up first.
  // In the second, fs-base stays at -1001 although Content.xml says -3, because the stock names
  // are checked before the entry's priority. In the third, -5000 is lower than -1002, yet that
  // package is still read later, since being stock is compared before priority.
  struct {
    const char* name;
    // The names are not given in reading order, so the result must come from sorting. "B-egll"
    // landing between "a-egll" and "zzz-egll" shows that case is ignored: by byte value, B would
    // come before a.
    std::vector<std::string> official, community;
    std::string contentXml;  // empty: there is none
    std::vector<std::string> order;
  } cases[] = {
      {"the stock packages are read first, the navigation data after them, everything else by priority; equal "
       "ones Official, then Community",
       {"fs-base", "fs-base-genericairports", "asobo-airport-eddh", "fs-base-nav"},
       {"eddh-addon"},
       "",
       {"eddh-addon@0 C", "asobo-airport-eddh@0", "fs-base-nav@-1000", "fs-base@-1001",
        "fs-base-genericairports@-1002"}},
      {"Content.xml's priorities, lower read first, and an unlisted package at 0",
       {"fs-base", "asobo-airport-egll"},
       {"navigraph-navdata-base", "navigraph-navdata", "egll-addon"},
       "<Priorities><Package name=\"fs-base\" priority=\"-3\"/><Package name=\"navigraph-navdata-base\" "
       "priority=\"-2\"/><Package name=\"asobo-airport-egll\" priority=\"-1\"/><Package name=\"NAVIGRAPH-NAVDATA\" "
       "priority=\"3\"/></Priorities>",
       {"navigraph-navdata@3 C", "egll-addon@0 C", "asobo-airport-egll@-1", "navigraph-navdata-base@-2 C",
        "fs-base@-1001"}},
      {"no priority in Content.xml puts a package below the stock ones",
       {"fs-base", "fs-base-genericairports"},
       {"low"},
       "<Priorities><Package name=\"low\" priority=\"-5000\"/></Priorities>",
       {"low@-5000 C", "fs-base@-1001", "fs-base-genericairports@-1002"}},
      {"within a folder by name without regard to case: the later name wins",
       {},
       {"zzz-egll", "B-egll", "a-egll", "!!!first", "}}}last"},
       "",
       {"}}}last@0 C", "zzz-egll@0 C", "B-egll@0 C", "a-egll@0 C", "!!!first@0 C"}},
      {"stock names count only in the Official folder", {"fs-base"}, {"fs-base"}, "", {"fs-base@0 C", "fs-base@-1001"}},
      {"a priority that is not a whole number counts as none",
       {},
       {"a", "b"},
       "<Priorities><Package name=\"a\" priority=\"high\"/><Package name=\"b\" priority=\"-1\"/></Priorities>",
       {"a@0 C", "b@-1 C"}},
  };
  for (const auto& c : cases) {
    Reset();
    for (const std::string& name : c.official) AddPackage(kOfficial + name);
    for (const std::string& name : c.community) AddPackage(kCommunity + name);
    if (!c.contentXml.empty()) fs.AddFile(kContentXml, c.contentXml);
    EXPECT_EQ(Order(), c.order) << c.name;
    // Only the stock navigation data is read for its fixes alone.
    for (const MsfsPackage& p : library.packages)
      EXPECT_EQ(p.fixesOnly, p.name == "fs-base-nav" && p.origin == "Official") << c.name << " " << p.name;
    // Nothing is passed over or warned of in these cases, which includes the priority "high": it
    // is dropped silently and the package stays at 0.
    EXPECT_TRUE(library.passedOver.empty()) << c.name;
    EXPECT_TRUE(library.warnings.empty()) << c.name;
  }
}

TEST_F(MsfsPackagesTest, PackagesPassedOverAndWhetherThatIsWarned) {
  // The entry's spelling differs from both folder names it is used with, "off-addon" and
  // "OFF-ADDON", so these cases also need the match to ignore case.
  const std::string disabled = "<Content><Package name=\"Off-Addon\" active=\"false\"/></Content>";
  struct {
    const char* name;
    std::string folder;
    std::string manifest, layout;  // empty: the file is missing
    std::string contentXml;
    const char* reason;
    bool warned;
  } cases[] = {
      {"disabled in the older Content.xml", kCommunity + "off-addon", Manifest("SCENERY"), Layout({"scenery/a.bgl"}),
       disabled, "disabled in Content.xml", false},
      {"disabled stays disabled in the Official folder", kOfficial + "OFF-ADDON", Manifest("SCENERY"),
       Layout({"scenery/a.bgl"}), disabled, "disabled in Content.xml", false},
      {"instruments are no scenery", kCommunity + "gauges", Manifest("INSTRUMENTS"), Layout({"scenery/a.bgl"}), "",
       "its manifest.json says INSTRUMENTS, no scenery", false},
      {"a livery is no scenery", kCommunity + "paint", Manifest("livery"), Layout({}), "",
       "its manifest.json says livery, no scenery", false},
      {"no manifest.json", kCommunity + "half", "", Layout({}), "", "it holds no manifest.json", false},
      {"no layout.json", kCommunity + "half", Manifest("SCENERY"), "", "", "it holds no layout.json", false},
      {"an unpacked archive one folder too deep", kCommunity + "addon-v1", "", "", "",
       "it holds neither manifest.json nor layout.json", false},
      {"a broken manifest.json", kCommunity + "broken", "{\"content_type\":", Layout({}), "",
       "its manifest.json cannot be read: it is not JSON", true},
      {"a broken layout.json", kCommunity + "broken", Manifest("SCENERY"), "[]", "",
       "its layout.json cannot be read: it holds no list \"content\"", true},
  };
  for (const auto& c : cases) {
    Reset();
    AddPackage(c.folder, c.manifest, c.layout);
    // A sound package beside the refused one shows that passing one over does not stop the search.
    AddPackage(kCommunity + "kept");
    if (!c.contentXml.empty()) fs.AddFile(kContentXml, c.contentXml);
    const std::vector<std::string> kept = {"kept@0 C"};
    EXPECT_EQ(Order(), kept) << c.name;
    // The origin is derived from the path, since only the Community folder's path contains that
    // word.
    const std::string origin = c.folder.find("Community") == std::string::npos ? "Official" : "Community";
    EXPECT_EQ(PassedOverReasons(), std::vector<std::string>{c.folder + " " + origin + ": " + c.reason}) << c.name;
    if (c.warned) {
      ASSERT_EQ(library.warnings.size(), 1u) << c.name;
      // The origin can be fixed as Community here because both cases with a warning lie in that
      // folder.
      EXPECT_EQ(library.warnings[0], "Warning: the package " + c.folder + " (Community) is not read: " + c.reason + ".")
          << c.name;
    } else {
      EXPECT_TRUE(library.warnings.empty()) << c.name;
    }
  }
}

TEST_F(MsfsPackagesTest, BglFilesAsFullPathsAndWhatIsLeftOut) {
  const std::string eddh = kCommunity + "eddh";
  // Of the nine entries, three are read, three are missing, two are refused (the path with ".."
  // and the one without a path), and the texture is ignored without a warning.
  AddPackage(eddh, Manifest("SCENERY"),
             "{\"content\":[{\"path\":\"scenery/world/EDDH.bgl\"},{\"path\":\"scenery/gone.bgl\"},"
             "{\"path\":\"../../Official/Steam/fs-base/x.bgl\"},{\"size\":5},{\"path\":\"texture/t.dds\"},"
             "{\"path\":\"scenery//world/./second.BGL\"},{\"path\":\"scenery/gone2.bgl\"},"
             "{\"path\":\"scenery/WORLD/third.bgl\"},{\"path\":\"scenery/folder.bgl\"}]}");
  fs.AddFile(eddh + "\\scenery\\world\\EDDH.bgl", "BGL");
  fs.AddFile(eddh + "\\scenery\\world\\second.BGL", "BGL");
  // Found whatever the case of its name and folder; a folder with a BGL file's name is none.
  fs.AddFile(eddh + "\\scenery\\world\\Third.BGL", "BGL");
  fs.AddFolder(eddh + "\\scenery\\folder.bgl");
  fs.AddFile(eddh + "\\texture\\t.dds", "DDS");
  Order();
  ASSERT_EQ(library.packages.size(), 1u);
  // Empty and "." steps vanish from the paths, but the spelling is the layout's: the third file
  // stays WORLD\third.bgl although it was added as world\Third.BGL.
  const std::vector<std::string> files = {eddh + "\\scenery\\world\\EDDH.bgl", eddh + "\\scenery\\world\\second.BGL",
                                          eddh + "\\scenery\\WORLD\\third.bgl"};
  EXPECT_EQ(library.packages[0].bglFiles, files);
  EXPECT_EQ(library.packages[0].folder, eddh);
  EXPECT_FALSE(library.packages[0].encrypted);
  // Refused entries are warned of one by one and come first; missing files follow as one count.
  // The 3 are gone.bgl, gone2.bgl and the folder named folder.bgl. Entry numbers count from 1 and
  // include refused entries.
  const std::vector<std::string> warnings = {
      "Warning: layout.json of the package " + eddh +
          " lists \"../../Official/Steam/fs-base/x.bgl\", which is not read: the path holds a step of dots (\"..\").",
      "Warning: layout.json of the package " + eddh + ": entry 4 of \"content\" has no path.",
      "Warning: layout.json of the package " + eddh + " lists 3 BGL file(s) that do not exist, the first " + eddh +
          "\\scenery\\gone.bgl; they are not read."};
  EXPECT_EQ(library.warnings, warnings);
  EXPECT_TRUE(library.passedOver.empty()) << "a package with files missing is still read";
}

// A layout.json listing one file ten thousand times (in any spelling of its path) reads it
// once, at its first place, where its airports win.
TEST_F(MsfsPackagesTest, AFileListedAgainIsReadOnceAtItsFirstPlace) {
  const std::string pack = kCommunity + "repeats";
  std::vector<std::string> paths = {"scenery/b.bgl", "scenery/a.bgl"};
  // Even steps use a spelling that becomes scenery\A.BGL once the empty and "." steps are dropped,
  // which equals a.bgl without regard to case. All 10000 are repeats, and the final b.bgl makes
  // 10001.
  for (int i = 0; i < 10000; ++i) paths.push_back(i % 2 ? "scenery/a.bgl" : "scenery//./A.BGL");
  paths.push_back("scenery/b.bgl");
  AddPackage(pack, Manifest("SCENERY"), Layout(paths));
  fs.AddFile(pack + "\\scenery\\a.bgl", "BGL");
  fs.AddFile(pack + "\\scenery\\b.bgl", "BGL");
  Order();
  ASSERT_EQ(library.packages.size(), 1u);
  // b.bgl stays ahead of a.bgl: the files keep the layout's order and are not sorted.
  EXPECT_EQ(library.packages[0].bglFiles,
            (std::vector<std::string>{pack + "\\scenery\\b.bgl", pack + "\\scenery\\a.bgl"}));
  EXPECT_EQ(library.warnings,
            std::vector<std::string>{"Warning: layout.json of the package " + pack +
                                     " repeats entries: 10001 of its BGL files are listed again; each file is read "
                                     "once, at its first place."});
}

TEST_F(MsfsPackagesTest, PathsKeepThePackageFoldersSeparator) {
  // The empty Community path means unknown, so that folder is skipped without a note.
  folders = {"/home/pilot/msfs/Official/OneStore/", "", {}};
  AddPackage("/home/pilot/msfs/Official/OneStore/fs-base", Manifest("CORE"), Layout({"scenery/0000/base.bgl"}));
  fs.AddFile("/home/pilot/msfs/Official/OneStore/fs-base/scenery/0000/base.bgl", "BGL");
  Order();
  ASSERT_EQ(library.packages.size(), 1u);
  EXPECT_EQ(library.packages[0].bglFiles,
            std::vector<std::string>{"/home/pilot/msfs/Official/OneStore/fs-base/scenery/0000/base.bgl"});
}

TEST_F(MsfsPackagesTest, AnEncryptedPackageIsReadForItsPlainFilesWithAWarning) {
  const std::string market = kOfficial + "marketplace-airport";
  // The archive is listed but never added to the file system. It marks the package as encrypted,
  // yet is not counted among the missing BGL files.
  AddPackage(market, Manifest("SCENERY"), Layout({"scenery/plain.bgl", "scenery/airport.fsarchive"}));
  fs.AddFile(market + "\\scenery\\plain.bgl", "BGL");
  EXPECT_EQ(Order(), std::vector<std::string>{"marketplace-airport@0"});
  EXPECT_TRUE(library.packages[0].encrypted);
  EXPECT_EQ(library.packages[0].bglFiles, std::vector<std::string>{market + "\\scenery\\plain.bgl"});
  EXPECT_EQ(library.warnings,
            std::vector<std::string>{"Warning: the package " + market +
                                     " (Official) is encrypted: its airports inside encrypted archives cannot be "
                                     "read; its plain BGL files are read."});
  EXPECT_EQ(library.encryptedWarnings, library.warnings);
}

TEST_F(MsfsPackagesTest, MissingFoldersAndContentXmlFiles) {
  struct {
    // In the first case both folders exist and hold packages, but empty paths are never looked up,
    // so nothing is read and nothing is warned of.
    const char* name;
    MsfsFolders folders;
    bool officialThere, communityThere;
    std::vector<std::string> order;
    std::vector<std::string> warnings;
  } cases[] = {
      {"both folders unknown", {"", "", {}}, true, true, {}, {}},
      {"no Community folder is only a note",
       {kOfficial, kCommunity, {}},
       true,
       false,
       {"fs-base@-1001"},
       {"Note: the Community folder " + kCommunity + " does not exist; no add-on packages are read."}},
      {"no Official folder: no stock packages",
       {kOfficial, kCommunity, {}},
       false,
       true,
       {"eddh@0 C"},
       {"Warning: the Official folder " + kOfficial + " does not exist; the stock airports are not read."}},
  };
  for (const auto& c : cases) {
    // Reset() is not used here because it adds both folders, and a folder must be absent for its
    // message to appear.
    fs = MemoryFileSystem();
    if (c.officialThere) AddPackage(kOfficial + "fs-base");
    if (c.communityThere) AddPackage(kCommunity + "eddh");
    folders = c.folders;
    EXPECT_EQ(Order(), c.order) << c.name;
    EXPECT_EQ(library.warnings, c.warnings) << c.name;
  }
}

TEST_F(MsfsPackagesTest, TheFirstContentXmlThatExistsIsRead) {
  const std::string local = "C:\\Users\\Pilot\\AppData\\Local\\Packages\\Sim\\LocalCache\\Content.xml";
  AddPackage(kCommunity + "a");
  AddPackage(kCommunity + "b");
  // The first path does not exist, so the second is read and turns off "a". Had the third been
  // read as well, "b" would be gone too.
  folders.contentXmlFiles = {kPackages + "Content.xml", local, kContentXml};
  fs.AddFile(local, "<Content><Package name=\"a\" active=\"false\"/></Content>");
  fs.AddFile(kContentXml, "<Content><Package name=\"b\" active=\"false\"/></Content>");
  EXPECT_EQ(Order(), std::vector<std::string>{"b@0 C"});

  // A broken one is not passed by for the next: the simulator would not read that either.
  fs.AddFile(local, "<Content><Package name=\"a\" active=\"false\"/>");
  EXPECT_EQ(Order(), (std::vector<std::string>{"b@0 C", "a@0 C"}));
  ASSERT_EQ(library.warnings.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the parser's further wording open.
  EXPECT_EQ(library.warnings[0].rfind("Warning: " + local + " cannot be read: the XML is damaged", 0), 0u)
      << library.warnings[0];

  // A locked file still counts as existing, so it is chosen, and the failure to read it leads to
  // the same defaults as damaged XML.
  fs.Lock(local);
  EXPECT_EQ(Order(), (std::vector<std::string>{"b@0 C", "a@0 C"}));
  ASSERT_EQ(library.warnings.size(), 1u);
  EXPECT_NE(library.warnings[0].find("every package is taken as turned on, at priority 0."), std::string::npos);
}

TEST_F(MsfsPackagesTest, AFileThatCannotBeOpenedPassesThePackageOver) {
  AddPackage(kCommunity + "locked");
  // The file exists, so the package passes the check for both files and fails only when its layout
  // is read, after its manifest was accepted.
  fs.Lock(kCommunity + "locked\\layout.json");
  EXPECT_TRUE(Order().empty());
  ASSERT_EQ(library.passedOver.size(), 1u);
  EXPECT_EQ(library.passedOver[0].reason.rfind("Cannot open file", 0), 0u) << library.passedOver[0].reason;
  EXPECT_EQ(library.warnings.size(), 1u);
}

TEST(MsfsPackageLinesTest, ALinePerPackageThenWhatWasPassedOver) {
  MsfsLibrary library;
  // The values follow the struct's field order: name, folder, origin, priority, BGL files,
  // encrypted, fixes only. Trailing ones left out keep their default of false.
  library.packages = {{"eddh", "D:\\C\\eddh", "Community", 3, {}, true},
                      {"fs-base-nav", "D:\\O\\fs-base-nav", "Official", -1000, {}, false, true},
                      {"fs-base", "D:\\O\\fs-base", "Official", -1001, {}, false}};
  // The line break inside the first folder name must come out as a backslash and an n, or that
  // entry would take up two lines.
  library.passedOver = {{"D:\\C\\bad\nname", "Community", "it holds no layout.json"},
                        {"D:\\O\\fs-gone", "Official", "it holds no manifest.json"}};
  const Lines expected = {
      "D:\\C\\eddh\tCommunity, priority 3, encrypted",
      "D:\\O\\fs-base-nav\tOfficial, priority -1000, navigation data only",
      "D:\\O\\fs-base\tOfficial, priority -1001",
      "D:\\C\\bad\\nname\tCommunity\tnot read: it holds no layout.json",
      "D:\\O\\fs-gone\tOfficial\tnot read: it holds no manifest.json",
  };
  EXPECT_EQ(MsfsPackageLines(library), expected);
}

}  // namespace
}  // namespace korvalin
