/*
 * Runs FindAddOnPackages on an in-memory file system and checks which packages come out, in what
 * order, with which origins and warnings. The fixture sets up the folders of a Prepar3D v5 user; a
 * test adds add-ons.cfg files and package folders, then calls Found, which flattens the result
 * into lines and keeps the full result in the fixture for closer checks. The table test covers
 * precedence and order, and the later tests cover origins, warnings and unknown folders.
 */
#include "airportdb/library/addon_packages.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const std::string kDocs = "C:\\Users\\Pilot\\Documents\\";
const std::string kAddOns = kDocs + "Prepar3D v5 Add-ons\\";
const std::string kFilesAddOns = kDocs + "Prepar3D v5 Files\\add-ons\\";
// The three paths are spelled out rather than taken from AddOnsCfgPaths, so a wrong path built
// there leaves the file unread and fails the tests.
const std::string kLocalCfg = "C:\\Users\\Pilot\\AppData\\Local\\Lockheed Martin\\Prepar3D v5\\add-ons.cfg";
const std::string kRoamingCfg = "C:\\Users\\Pilot\\AppData\\Roaming\\Lockheed Martin\\Prepar3D v5\\add-ons.cfg";
const std::string kCommonCfg = "C:\\ProgramData\\Lockheed Martin\\Prepar3D v5\\add-ons.cfg";

std::string Entry(const std::string& kind, int n, const std::string& path, const char* active = "true") {
  std::string text = "[" + kind + "." + std::to_string(n) + "]\r\nPATH=" + path + "\r\n";
  // A null `active` leaves the line out, which differs from "false": an entry without ACTIVE
  // counts as active. Package(0, "D:\\A", "false") gives the lines [Package.0], PATH=D:\A and
  // ACTIVE=false.
  if (active) text += std::string("ACTIVE=") + active + "\r\n";
  return text;
}
std::string Package(int n, const std::string& path, const char* active = "true") {
  return Entry("Package", n, path, active);
}
std::string Discovery(int n, const std::string& path, const char* active = "true") {
  return Entry("DiscoveryPath", n, path, active);
}

class AddOnPackagesTest : public testing::Test {
 protected:
  void SetUp() override {
    folders.SetRoot(Sim::P3D5, "C:\\P3D\\");
    // These paths end in a backslash because AddOnsCfgPaths appends the simulator's folder to them
    // directly.
    folders.localAppDataPath = "C:\\Users\\Pilot\\AppData\\Local\\";
    folders.roamingAppDataPath = "C:\\Users\\Pilot\\AppData\\Roaming\\";
    folders.commonDataPath = "C:\\ProgramData\\";
    folders.documentsPath = kDocs;
  }
  // Folders are given without a trailing backslash, as one is put before add-on.xml.
  void AddPackages(const std::vector<std::string>& packageFolders) {
    for (const std::string& folder : packageFolders) {
      fs.AddFolder(folder);  // else the fake lists it upper-cased
      fs.AddFile(folder + "\\add-on.xml", "<SimBase.Document/>");
    }
  }
  // The packages found, a folder each, and what was passed over, "folder: reason".
  std::vector<std::string> Found() {
    found = FindAddOnPackages(fs, folders, Sim::P3D5);
    std::vector<std::string> lines;
    for (const FoundPackage& p : found.packages) lines.push_back(p.addOnXml.substr(0, p.addOnXml.rfind('\\')));
    // Passed-over entries follow all the packages, so a "not ..." line stands at the end of an
    // expected list even when its entry comes first in add-ons.cfg.
    for (const PassedOver& p : found.passedOver) lines.push_back("not " + p.folder + ": " + p.reason);
    return lines;
  }

  MemoryFileSystem fs;
  SimFolders folders;
  AddOnPackages found;
};

// Each row gives the text of the three files, the packages on disk and the lines expected from
// Found. In the row on which file decides, the local file turns D:\A off, so the roaming file's
// active D:\A is ignored; roaming is the first to name D:\B, so the common file's ACTIVE=false for
// it comes too late. The result is D:\B, then "not D:\A". In the first row group\inner is missing
// from the result because only direct subfolders are looked at.
TEST_F(AddOnPackagesTest, WhichPackagesAreReadAndInWhatOrder) {
  const std::string off = "turned off in add-ons.cfg (ACTIVE=false)";
  struct {
    const char* name;
    std::string local, roaming, common;  // empty: no such file
    std::vector<std::string> packageFolders;
    std::vector<std::string> found;
  } cases[] = {
      {"add-ons.cfg's packages first, then each discovery folder's subfolders in name order",
       Package(0, "D:\\Addons\\Zulu"),
       "",
       "",
       {"D:\\Addons\\Zulu", kAddOns + "b", kAddOns + "A", kFilesAddOns + "X", kAddOns + "group\\inner"},
       {"D:\\Addons\\Zulu", kAddOns + "A", kAddOns + "b", kFilesAddOns + "X"}},
      {"the files in order: local, roaming, common",
       Package(0, "D:\\L"),
       Package(0, "D:\\R"),
       Package(0, "D:\\C"),
       {},
       {"D:\\L", "D:\\R", "D:\\C"}},
      {"numbers count for nothing, file order for all",
       Package(5, "D:\\Five") + Package(1, "D:\\One") + Package(30, "D:\\Thirty"),
       "",
       "",
       {},
       {"D:\\Five", "D:\\One", "D:\\Thirty"}},
      {"an inactive package is not read, not even from a discovery folder",
       Package(0, kAddOns + "A", "false"),
       "",
       "",
       {kAddOns + "A", kAddOns + "B"},
       {kAddOns + "B", "not " + kAddOns + "A: " + off}},
      {"a package named twice is read once, however its path is written",
       Package(0, "D:\\Addons\\X") + Package(1, "d:/ADDONS/x/"),
       Package(0, "D:\\Addons\\.\\X"),
       "",
       {"D:\\Addons\\X"},
       {"D:\\Addons\\X"}},
      {"a package in add-ons.cfg and a discovery folder is read once, as add-ons.cfg's",
       Package(0, kAddOns + "A"),
       "",
       "",
       {kAddOns + "A"},
       {kAddOns + "A"}},
      {"the first file to name a package decides: local over roaming over common",
       Package(0, "D:\\A", "false"),
       Package(0, "D:\\A") + Package(1, "D:\\B"),
       Package(0, "D:\\B", "false"),
       {},
       {"D:\\B", "not D:\\A: " + off}},
      {"a package without ACTIVE is read", Package(0, "D:\\A", nullptr), "", "", {}, {"D:\\A"}},
      {"an inactive discovery path is not scanned",
       Discovery(0, "E:\\More", "false"),
       "",
       "",
       {"E:\\More\\P"},
       {"not E:\\More: " + off}},
      {"an inactive entry turns a folder in Documents off too",
       Discovery(0, kAddOns, "false"),
       "",
       "",
       {kAddOns + "A", kFilesAddOns + "X"},
       {kFilesAddOns + "X", "not " + kAddOns + ": " + off}},
      {"the first file to name a discovery folder decides",
       Discovery(0, "E:\\More"),
       Discovery(0, "E:\\More", "false"),
       "",
       {"E:\\More\\P"},
       {"E:\\More\\P"}},
      {"listed discovery folders after those in Documents, in the order read",
       Discovery(0, "E:\\One"),
       Discovery(0, "E:\\Two") + Discovery(1, "E:\\One"),
       "",
       {"E:\\Two\\Q", "E:\\One\\P", kAddOns + "A"},
       {kAddOns + "A", "E:\\One\\P", "E:\\Two\\Q"}},
      {"a relative PATH is taken from its add-ons.cfg's folder",
       Package(0, "Packages\\Rel") + Discovery(0, "..\\Found"),
       "",
       "",
       {"C:\\Users\\Pilot\\AppData\\Local\\Lockheed Martin\\Found\\F"},
       {"C:\\Users\\Pilot\\AppData\\Local\\Lockheed Martin\\Prepar3D v5\\Packages\\Rel",
        "C:\\Users\\Pilot\\AppData\\Local\\Lockheed Martin\\Found\\F"}},
      {"a listed package without add-on.xml is still handed on, to be warned of",
       Package(0, "D:\\Empty"),
       "",
       "",
       {},
       {"D:\\Empty"}},
  };
  for (const auto& c : cases) {
    // The fixture is made once for the whole test, not for each row, so without a new file system
    // the files of earlier rows would still be found.
    fs = MemoryFileSystem();
    const std::pair<const std::string*, const std::string*> cfgs[] = {
        {&kLocalCfg, &c.local}, {&kRoamingCfg, &c.roaming}, {&kCommonCfg, &c.common}};
    for (const auto& [path, text] : cfgs)
      if (!text->empty()) fs.AddFile(*path, *text);
    AddPackages(c.packageFolders);
    EXPECT_EQ(Found(), c.found) << c.name;
    // No row expects a warning: turning something off, naming it twice or having no discovery
    // folders in Documents is ordinary use.
    EXPECT_EQ(found.warnings, std::vector<std::string>()) << c.name;
  }
}

TEST_F(AddOnPackagesTest, EachPackageSaysWhereItWasFound) {
  fs.AddFile(kRoamingCfg, "[Package.3]\r\nPATH=D:\\EHAM\r\nTITLE=EHAM Schiphol\r\n" + Discovery(7, "E:\\More"));
  AddPackages({"D:\\EHAM", kAddOns + "A", "E:\\More\\P"});
  Found();
  // ASSERT rather than EXPECT, because the lines below index the vector and must not run when it
  // is shorter.
  ASSERT_EQ(found.packages.size(), 3u);
  EXPECT_EQ(found.packages[0].origin, "add-ons.cfg " + kRoamingCfg + " [Package.3] \"EHAM Schiphol\"");
  // Built from kDocs and not kAddOns, since the origin shows the folder as the search joins it,
  // without the trailing backslash that kAddOns has.
  EXPECT_EQ(found.packages[1].origin, "discovery folder " + kDocs + "Prepar3D v5 Add-ons");
  EXPECT_EQ(found.packages[2].origin,
            "discovery folder E:\\More, listed in add-ons.cfg " + kRoamingCfg + " [DiscoveryPath.7]");
}

TEST_F(AddOnPackagesTest, WhatIsWorthAWarning) {
  fs.AddFile(kLocalCfg, Package(0, "D:\\A"));
  // The locked file still exists, so it is not skipped as missing but fails on opening. D:\A is
  // named only there and lies in no discovery folder, so it must not turn up in the result
  // although its add-on.xml is present.
  fs.Lock(kLocalCfg);
  fs.AddFile(kRoamingCfg, "[Package.1]\r\nTITLE=Lost\r\n" + Package(2, "\\\\server\\share\\Pkg") +
                              Discovery(0, "E:\\Missing") + Package(3, "D:\\B"));
  AddPackages({"D:\\A", "D:\\B"});
  // Missing folders in Documents and a missing common add-ons.cfg are normal.
  EXPECT_EQ(Found(), (std::vector<std::string>{"D:\\B", "not \\\\server\\share\\Pkg: a network or device path",
                                               "not E:\\Missing: the folder does not exist"}));
  const std::string roaming = "add-ons.cfg " + kRoamingCfg;
  // Warnings come in the order of the search, not of the entries alone: E:\Missing is reported
  // last because folders are scanned after the files are read. The entry without a PATH has a
  // warning but no passed-over line, as there is no folder to show.
  EXPECT_EQ(found.warnings,
            (std::vector<std::string>{
                "Warning: Cannot open file \"" + kLocalCfg +
                    "\". The process cannot access the file because it is being used by another process; the add-on "
                    "packages it lists are not read.",
                "Warning: " + roaming + " [Package.1] \"Lost\" names no folder (PATH); it is passed over.",
                "Warning: " + roaming +
                    " [Package.2] names a network or device path (\\\\server\\share\\Pkg); it is not read.",
                "Warning: " + roaming + " [DiscoveryPath.0] names the folder E:\\Missing, which does not exist."}));
}

TEST_F(AddOnPackagesTest, UnknownFoldersAreNotSearched) {
  fs.AddFile(kCommonCfg, Package(0, "D:\\A"));
  AddPackages({"D:\\A", kAddOns + "B"});
  // An empty path means the folder is unknown, and it must be left out altogether: neither the
  // common add-ons.cfg nor the package in Documents may be found now.
  folders.localAppDataPath = folders.roamingAppDataPath = folders.commonDataPath = folders.documentsPath = "";
  EXPECT_EQ(Found(), std::vector<std::string>());
  EXPECT_EQ(AddOnsCfgPaths(folders, Sim::P3D5), std::vector<std::string>());
  // With only this path known again, its file is read by itself. The package in kAddOns stays
  // unfound until documentsPath is set.
  folders.commonDataPath = "C:\\ProgramData\\";
  EXPECT_EQ(Found(), std::vector<std::string>{"D:\\A"});
  // FS9 and FSX read no packages.
  folders.documentsPath = kDocs;
  // For a simulator whose library is of another kind, the search returns before it builds a path,
  // so known folders make no difference.
  EXPECT_EQ(FindAddOnPackages(fs, folders, Sim::FSX).packages.size(), 0u);
}

}  // namespace
}  // namespace korvalin
