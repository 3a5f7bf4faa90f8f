#include <gtest/gtest.h>

#include <cctype>

#include "airportdb/build_db.h"
#include "airportdb/table/airport_table.h"
#include "airportdb/table/fix_lookup.h"
#include "airportdb/table/lookup_route.h"
#include "airportdb/table/table_files.h"
#include "bglwriter/bgl_writer.h"
#include "bglwriter/demo_airports.h"
#include "bglwriter/demo_scenery.h"
#include "common/ascii.h"
#include "conversion/coord_text.h"
#include "conversion/flight_plan.h"
#include "conversion/fltplan_file.h"
#include "conversion/msfs_flight_plan.h"
#include "installation/aircraft.h"
#include "installation/installation.h"
#include "installation/msfs_install.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const std::string kData = "C:\\data\\";
const std::string kTable = kData + "airpd_fs9.dat";
const std::string kFs9 = std::string("C:\\") + demo::kFs9Folder + "\\";
const std::string kFsxTable = kData + "airpd_fsx.dat";
const std::string kP3d5 = std::string("C:\\") + demo::kP3d5Folder + "\\";
const std::string kP3d5Table = kData + TableFileName(Sim::P3D5);

// The demo drive as the engine sees it through the Wine prefix, less the files below the
// folder `without` (below drive C:), if one is given.
void LoadDriveC(MemoryFileSystem& fs, const std::string& without = "") {
  for (const demo::File& f : demo::DriveC())
    if (without.empty() || f.path.rfind(without + "\\", 0) != 0) fs.AddFile("C:\\" + f.path, f.bytes);
  fs.AddFolder("C:\\data");
}

void Build(MemoryFileSystem& fs, korvalin::Sim sim = korvalin::Sim::FS9) {
  korvalin::SimFolders folders;
  folders.SetRoot(korvalin::Sim::FS9, kFs9);
  folders.SetRoot(korvalin::Sim::FSX, std::string("C:\\") + demo::kFsxFolder + "\\");
  folders.SetRoot(korvalin::Sim::P3D5, kP3d5);
  folders.commonDataPath = std::string("C:\\") + demo::kCommonDataFolder + "\\";
  folders.documentsPath = std::string("C:\\") + demo::kDocumentsFolder + "\\";
  folders.localAppDataPath = std::string("C:\\") + demo::kLocalAppDataFolder + "\\";
  folders.roamingAppDataPath = std::string("C:\\") + demo::kAppDataFolder + "\\";
  folders.dataFolder = kData;
  korvalin::BuildAirportsDB(fs, folders, sim);
}

std::optional<korvalin::AirportRow> Lookup(MemoryFileSystem& fs, const std::string& code,
                                           const std::string& table = kTable) {
  return korvalin::LookupAirports(fs, table, {code})[0];
}

// Sets Active= of the area whose Local= is `local`.
void SetActive(MemoryFileSystem& fs, const std::string& local, const std::string& value) {
  std::string cfg = fs.Contents(kFs9 + "scenery.cfg");
  const size_t area = cfg.find("Local=" + local + "\r\n");
  ASSERT_NE(area, std::string::npos) << local;
  const size_t key = cfg.find("Active=", area) + 7;
  cfg.replace(key, cfg.find('\r', key) - key, value);
  fs.AddFile(kFs9 + "scenery.cfg", cfg);
}

TEST(DemoInstallation, EveryAirportResolvesToItsRealPosition) {
  MemoryFileSystem fs;
  LoadDriveC(fs);
  Build(fs);
  for (const demo::Airport& a : demo::Airports()) {
    SCOPED_TRACE(a.code);
    const std::optional<korvalin::AirportRow> p = Lookup(fs, a.code);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(static_cast<uint32_t>(p->lat), bglwriter::LatWord(a.lat));
    EXPECT_EQ(static_cast<uint32_t>(p->lon), bglwriter::LonWord(a.lon));
    EXPECT_EQ(p->alt, bglwriter::AltWord(a.feet));
    EXPECT_EQ(p->name, a.code == "EHAM" ? demo::kAddOnEhamName : a.name);
  }
}

// The demo is only worth showing if switching areas really changes which EHAM wins.
TEST(DemoInstallation, EhamDependsOnWhichAreasAreActive) {
  struct Case {
    const char* what;
    const char* local;
    const char* active;
    std::string name;
  } cases[] = {
      {"as shipped", "Scenery\\World", "TRUE", demo::kAddOnEhamName},
      {"inactive top layer switched on", "C:\\Addons\\Schiphol2002", "TRUE", demo::kInactiveEhamName},
      {"add-on switched off", "C:\\Addons\\Schiphol2004", "FALSE", "Schiphol"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    LoadDriveC(fs);
    SetActive(fs, c.local, c.active);
    Build(fs);
    EXPECT_EQ(Lookup(fs, "EHAM")->name, c.name);
  }
}

// The FSX build reads its own library, FS9-format add-ons included, and keeps the names'
// Windows-1252 bytes; FS9's airports stay out of it.
TEST(DemoFsx, EveryAirportResolvesToItsRealPositionAndName) {
  MemoryFileSystem fs;
  LoadDriveC(fs);
  Build(fs, korvalin::Sim::FSX);
  EXPECT_EQ(korvalin::LoadTable(fs, kFsxTable).size(), demo::FsxAirports().size());
  for (const demo::Airport& a : demo::FsxAirports()) {
    SCOPED_TRACE(a.code);
    const std::optional<korvalin::AirportRow> p = Lookup(fs, a.code, kFsxTable);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(static_cast<uint32_t>(p->lat), bglwriter::LatWord(a.lat));
    EXPECT_EQ(static_cast<uint32_t>(p->lon), bglwriter::LonWord(a.lon));
    EXPECT_EQ(p->alt, bglwriter::AltWord(a.feet));
    EXPECT_EQ(p->name, a.name);
  }
  EXPECT_EQ(Lookup(fs, "LSZH", kFsxTable)->name,
            "Z\xFC"
            "rich");
  EXPECT_FALSE(Lookup(fs, "KJFK", kFsxTable).has_value());
}

// The program finds the demo Prepar3D v5 as it finds an installed one: its root by the
// marker files, the iFly 737NG's plans below it.
TEST(DemoP3d5, RootAndPlanFolderLieWhereTheProgramLooks) {
  MemoryFileSystem fs;
  LoadDriveC(fs);
  EXPECT_TRUE(korvalin::IsSimRoot(fs, Sim::P3D5, kP3d5));
  InstallPaths paths;
  paths.folders.SetRoot(Sim::P3D5, kP3d5);
  korvalin::FindPlanFolders(paths, fs);
  for (const demo::Plan& plan : demo::P3d5Plans())
    EXPECT_EQ(korvalin::FoundPlanFolder(paths, Aircraft::Ifly737NGP3D5).value_or("") + plan.fileName,
              "C:\\" + demo::P3d5PlanPath(plan));
}

// The Prepar3D v5 build reads Prepar3D v5's records and the older add-on's FSX ones, keeps
// every name in UTF-8, and takes the active packages, the one in Documents over the default
// scenery, and never the inactive one.
TEST(DemoP3d5, EveryAirportResolvesToItsRealPositionAndName) {
  MemoryFileSystem fs;
  LoadDriveC(fs);
  Build(fs, Sim::P3D5);
  // The default scenery's LOWI keeps its row below the package's.
  EXPECT_EQ(korvalin::LoadTable(fs, kP3d5Table).size(), demo::P3d5Airports().size() + 1);
  for (const demo::Airport& a : demo::P3d5Airports()) {
    SCOPED_TRACE(a.code);
    const std::optional<korvalin::AirportRow> p = Lookup(fs, a.code, kP3d5Table);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(static_cast<uint32_t>(p->lat), bglwriter::LatWord(a.lat));
    EXPECT_EQ(static_cast<uint32_t>(p->lon), bglwriter::LonWord(a.lon));
    EXPECT_EQ(p->alt, bglwriter::AltWord(a.feet));
    EXPECT_EQ(p->name, a.name);
  }
  EXPECT_FALSE(Lookup(fs, demo::kInactivePackageCode, kP3d5Table).has_value());
}

// The demo only shows the package library if its packages decide what the table holds.
TEST(DemoP3d5, TableDependsOnThePackages) {
  const std::string documentsPackage = std::string(demo::kDocumentsFolder) + "\\Prepar3D v5 Add-ons";
  const std::string addOnsCfg = "C:\\ProgramData\\Lockheed Martin\\Prepar3D v5\\add-ons.cfg";
  struct Case {
    const char* what;
    std::string without;  // a folder left out of the drive
    bool switchOn;        // the inactive package of add-ons.cfg switched on
    std::string lowiName;
    bool inactiveRead;
  } cases[] = {
      {"as shipped", "", false, demo::kPackageLowiName, false},
      {"package in Documents removed", documentsPackage, false, "Innsbruck", false},
      {"inactive package switched on", "", true, demo::kPackageLowiName, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    LoadDriveC(fs, c.without);
    if (c.switchOn) {
      std::string cfg = fs.Contents(addOnsCfg);
      const size_t off = cfg.find("ACTIVE=false");
      ASSERT_NE(off, std::string::npos);
      fs.AddFile(addOnsCfg, cfg.replace(off, 12, "ACTIVE=true"));
    }
    Build(fs, Sim::P3D5);
    EXPECT_EQ(Lookup(fs, "LOWI", kP3d5Table)->name, c.lowiName);
    EXPECT_EQ(Lookup(fs, demo::kInactivePackageCode, kP3d5Table).has_value(), c.inactiveRead);
  }
}

// Converts every plan of `plans`, found by `path`, against `table`: each must name its
// waypoints where the plan has them and reach the PLN in order between its airports.
void ConvertEach(MemoryFileSystem& fs, const std::vector<demo::Plan>& plans, std::string (*path)(const demo::Plan&),
                 const std::string& table) {
  for (const demo::Plan& plan : plans) {
    SCOPED_TRACE(plan.fileName);
    const Lines text = korvalin::SplitLines(demo::PlanText(plan));
    ASSERT_EQ(text.size(), 16 + plan.route.size());
    EXPECT_EQ(korvalin::GetPlanField(text, 1, 1), plan.departure);
    EXPECT_EQ(korvalin::GetPlanField(text, 2, 1), plan.destination);
    EXPECT_EQ(korvalin::GetPlanField(text, 4, 1), std::to_string(plan.cruiseFeet));
    std::vector<std::string> named;
    for (size_t i = 0; i < plan.route.size(); ++i) {
      const demo::Waypoint& w = plan.route[i];
      EXPECT_EQ(korvalin::GetPlanField(text, 17 + static_cast<long long>(i), 3), w.name);
      const auto p = korvalin::ParsePlanPosition(korvalin::GetPlanField(text, 17 + static_cast<long long>(i), 5));
      EXPECT_NEAR(p.lat, w.lat, 5e-7) << w.name;
      EXPECT_NEAR(p.lon, w.lon, 5e-7) << w.name;
      if (!w.name.empty()) named.push_back(w.name);
    }

    const Lines pln = korvalin::ConvertFlightPlanToLines(
                          fs,
                          [&](const std::string& dep, const std::string& dest) {
                            return korvalin::LookupRoute(fs, table, dep, dest);
                          },
                          "C:\\" + path(plan))
                          .lines;
    std::vector<std::string> waypoints;
    for (const std::string& line : pln) {
      if (line.rfind("waypoint.", 0) != 0) continue;
      const size_t eq = line.find('=');
      waypoints.push_back(line.substr(eq + 1, line.find(',') - eq - 1));
    }
    named.insert(named.begin(), plan.departure);
    named.push_back(plan.destination);
    EXPECT_EQ(waypoints, named);
  }
}

TEST(DemoPlans, ConvertWithEveryNamedWaypointAtItsPosition) {
  MemoryFileSystem fs;
  LoadDriveC(fs);
  Build(fs);
  ConvertEach(fs, demo::Plans(), demo::PlanPath, kTable);
}

TEST(DemoPlans, FsxPlansConvertAgainstTheFsxTable) {
  MemoryFileSystem fs;
  LoadDriveC(fs);
  Build(fs, korvalin::Sim::FSX);
  ConvertEach(fs, demo::FsxPlans(), demo::FsxPlanPath, kFsxTable);
}

TEST(DemoPlans, P3d5PlansConvertAgainstTheP3d5Table) {
  MemoryFileSystem fs;
  LoadDriveC(fs);
  Build(fs, korvalin::Sim::P3D5);
  ConvertEach(fs, demo::P3d5Plans(), demo::P3d5PlanPath, kP3d5Table);
}

}  // namespace
}  // namespace korvalin

namespace korvalin {
namespace {

const std::string kMsfsPackages = std::string("C:\\") + demo::kMsfsPackagesFolder + "\\";
const std::string kMsfsTable = kData + TableFileName(Sim::MSFS2020);
const std::string kMsfsFixTable = kData + SimulatorOf(Sim::MSFS2020).fixTableFile;
const std::string kCommunity = kMsfsPackages + "Community\\";

// The folders of the demo MSFS 2020 as the program finds them: through the user's roaming
// application data folder, whose UserCfg.opt names the packages folder.
SimFolders MsfsFolders(MemoryFileSystem& fs) {
  SimFolders folders;
  folders.localAppDataPath = std::string("C:\\") + demo::kLocalAppDataFolder + "\\";
  folders.roamingAppDataPath = std::string("C:\\") + demo::kAppDataFolder + "\\";
  folders.dataFolder = kData;
  std::vector<std::string> warnings;
  const std::optional<MsfsInstall> install = FindMsfsInstall(fs, folders, Sim::MSFS2020, warnings);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  if (!install) {
    ADD_FAILURE() << "no MSFS 2020 found";
    return folders;
  }
  EXPECT_EQ(install->packagesFolder, kMsfsPackages);
  EXPECT_EQ(install->officialFolder, kMsfsPackages + "Official\\Steam\\");
  EXPECT_EQ(install->communityFolder, kCommunity);
  folders.SetRoot(Sim::MSFS2020, install->packagesFolder, install->source);
  return folders;
}

BuildReport BuildMsfs(MemoryFileSystem& fs) { return BuildAirportsDB(fs, MsfsFolders(fs), Sim::MSFS2020); }

// The table takes the stock airports, their names resolved through the stock packages'
// texts, ENGM where fs-base-genericairports has it and not where fs-base-nav's shell
// lies, the Community package's ENBR over the stock one, the plain BGL of the encrypted
// package, and nothing of the package Content.xml turns off.
TEST(DemoMsfs, EveryAirportResolvesToItsRealPositionAndName) {
  MemoryFileSystem fs;
  LoadDriveC(fs);
  const BuildReport report = BuildMsfs(fs);
  for (const demo::Airport& a : demo::MsfsAirports()) {
    SCOPED_TRACE(a.code);
    const std::optional<AirportRow> p = Lookup(fs, a.code, kMsfsTable);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(static_cast<uint32_t>(p->lat), bglwriter::LatWord(a.lat));
    EXPECT_EQ(static_cast<uint32_t>(p->lon), bglwriter::LonWord(a.lon));
    EXPECT_EQ(p->alt, bglwriter::AltWord(a.feet));
    EXPECT_EQ(p->name, a.name);
  }
  EXPECT_FALSE(Lookup(fs, demo::kDisabledPackageCode, kMsfsTable).has_value());
  std::string warnings;
  for (const std::string& w : report.warnings) warnings += w + "\n";
  // The memory file system, as Windows may, spells a folder in its own letter case.
  EXPECT_NE(AsciiUpper(warnings).find(AsciiUpper(kCommunity + demo::kEncryptedPackage + " (Community) is encrypted")),
            std::string::npos)
      << warnings;
}

// The demo only shows the package library if its packages and Content.xml decide what
// the table holds.
TEST(DemoMsfs, TableDependsOnThePackagesAndContentXml) {
  const std::string contentXml =
      std::string("C:\\") + demo::kAppDataFolder + "\\Microsoft Flight Simulator\\Content.xml";
  const std::string fsBaseTexts = kMsfsPackages + "Official\\Steam\\fs-base\\en-US.locPak";
  struct Case {
    const char* what;
    std::string without;  // a file or folder below drive C: left out
    std::string enbrName;
    std::string engmName;
    bool disabledRead;
  } cases[] = {
      {"as shipped", "", demo::kMsfsAddOnEnbrName, "Oslo Airport, Gardermoen", false},
      {"Content.xml removed", contentXml.substr(3), demo::kMsfsAddOnEnbrName, "Oslo Airport, Gardermoen", true},
      {"the Community package of ENBR removed", (kCommunity + "bergen-flesland").substr(3), "Bergen",
       "Oslo Airport, Gardermoen", false},
      {"fs-base's texts removed", fsBaseTexts.substr(3), demo::kMsfsAddOnEnbrName, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    for (const demo::File& f : demo::DriveC())
      if (c.without.empty() || (f.path != c.without && f.path.rfind(c.without + "\\", 0) != 0))
        fs.AddFile("C:\\" + f.path, f.bytes);
    fs.AddFolder("C:\\data");
    BuildMsfs(fs);
    EXPECT_EQ(Lookup(fs, "ENBR", kMsfsTable)->name, c.enbrName);
    EXPECT_EQ(Lookup(fs, "ENGM", kMsfsTable)->name, c.engmName);
    EXPECT_EQ(Lookup(fs, demo::kDisabledPackageCode, kMsfsTable).has_value(), c.disabledRead);
  }
}

// The .route and the older .fltplan both reach an MSFS 2020 plan with their waypoints in
// order between the table's airports, Bergen the add-on's.
TEST(DemoMsfs, PlansConvertAgainstTheMsfsTable) {
  MemoryFileSystem fs;
  LoadDriveC(fs);
  BuildMsfs(fs);
  for (const demo::Plan& plan : demo::MsfsPlans()) {
    SCOPED_TRACE(plan.fileName);
    const Lines pln =
        ConvertMsfsFlightPlanToLines(
            fs, [&](const std::string& dep, const std::string& dest) { return LookupRoute(fs, kMsfsTable, dep, dest); },
            [&](const std::vector<std::string>& idents) { return LookupFixes(fs, kMsfsFixTable, idents); },
            "C:\\" + demo::MsfsPlanPath(plan))
            .lines;
    std::vector<std::string> ids, expected{plan.departure};
    for (const demo::Waypoint& w : plan.route) expected.push_back(w.name);
    expected.push_back(plan.destination);
    std::string text;
    for (const std::string& line : pln) {
      text += line + "\n";
      const size_t at = line.find("<ATCWaypoint id=\"");
      if (at != std::string::npos) ids.push_back(line.substr(at + 17, line.find('"', at + 17) - at - 17));
    }
    EXPECT_EQ(ids, expected) << text;
    const demo::Airport* dest = demo::FindIn(demo::MsfsAirports(), plan.destination);
    ASSERT_NE(dest, nullptr);
    EXPECT_NE(text.find("<DestinationName>" + dest->name + "</DestinationName>"), std::string::npos) << text;
  }
}

}  // namespace
// Each simulator's navigation data holds every fix of its plans but one, the nearest of an
// ident twice far apart where the plan lies, and the fix an update (a higher area, a
// navigation data package) replaces where the update puts it.
TEST(DemoFixes, EachPlanFixButOneIsInTheSimulatorsData) {
  MemoryFileSystem fs;
  LoadDriveC(fs);
  Build(fs, Sim::FSX);
  Build(fs, Sim::P3D5);
  const BuildReport msfs = BuildMsfs(fs);
  EXPECT_EQ(msfs.unknownNavRecords + msfs.damagedNavRecords, 0);
  struct Case {
    const char* name;
    std::vector<demo::Plan> plans;
    std::string fixTable;
    std::vector<std::string> missing;
    std::string replacedIdent;
    std::string replacedBy;  // a piece of the source that holds the update
  } cases[] = {
      {"FSX", demo::FsxPlans(), kData + "fixes_fsx.dat", {"DOSUN"}, "SBG", "Addon Scenery"},
      {"P3D5", demo::P3d5Plans(), kData + "fixes_p3d5.dat", {"VEBIT"}, "RTT", "Addon Scenery"},
      {"MSFS 2020", demo::MsfsPlans(), kData + "fixes_msfs2020.dat", {"GILNO"}, "ROVEN", "navigraph-navdata"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> missing;
    for (const demo::Plan& plan : c.plans) {
      for (const demo::Waypoint& w : plan.route) {
        if (w.name.empty()) continue;
        const std::optional<FixRows> fixes = LookupFixes(fs, c.fixTable, {w.name});
        ASSERT_TRUE(fixes.has_value());
        const FixRow* at = nullptr;
        for (const FixRow& f : *fixes)
          if (f.lat == static_cast<int32_t>(bglwriter::LatWord(w.lat)) &&
              f.lon == static_cast<int32_t>(bglwriter::LonWord(w.lon)))
            at = &f;
        if (!at) {
          missing.push_back(w.name);
          continue;
        }
        if (w.name == c.replacedIdent) {
          // The fake file system may name a folder in capitals.
          std::string source = at->source, by = c.replacedBy;
          for (std::string* text : {&source, &by})
            for (char& ch : *text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
          EXPECT_NE(source.find(by), std::string::npos) << at->source;
          EXPECT_EQ(fixes->size(), 1u) << "the replaced fix stays in the table";
        }
      }
    }
    EXPECT_EQ(missing, c.missing);
  }
}

}  // namespace korvalin
