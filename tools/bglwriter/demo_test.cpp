#include <gtest/gtest.h>

#include "airportdb/airport_table.h"
#include "airportdb/build_db.h"
#include "airportdb/lookup_route.h"
#include "bglwriter/bgl_writer.h"
#include "bglwriter/demo_airports.h"
#include "conversion/coord_text.h"
#include "conversion/flight_plan.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const std::string kData = "C:\\data\\";
const std::string kTable = kData + "airpd_fs9.dat";
const std::string kFs9 = std::string("C:\\") + demo::kFs9Folder + "\\";
const std::string kFsxTable = kData + "airpd_fsx.dat";

// The demo drive as the engine sees it through the Wine prefix.
void LoadDriveC(MemoryFileSystem& fs) {
  for (const demo::File& f : demo::DriveC()) fs.AddFile("C:\\" + f.path, f.bytes);
  fs.AddFolder("C:\\data");
}

void Build(MemoryFileSystem& fs, korvalin::Sim sim = korvalin::Sim::FS9) {
  korvalin::SimFolders folders;
  folders.SetRoot(korvalin::Sim::FS9, kFs9);
  folders.SetRoot(korvalin::Sim::FSX, std::string("C:\\") + demo::kFsxFolder + "\\");
  folders.commonDataPath = std::string("C:\\") + demo::kCommonDataFolder + "\\";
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

// Converts every plan of `plans`, found by `path`, against `table`: each must name its
// waypoints where the plan has them and reach the PLN in order between its airports.
void ConvertEach(MemoryFileSystem& fs, const std::vector<demo::Plan>& plans, std::string (*path)(const demo::Plan&),
                 const std::string& table) {
  fs.AddFolder("C:\\out");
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

    const std::string pln = "C:\\out\\" + plan.fileName + ".PLN";
    korvalin::ConvertFlightPlan(
        fs,
        [&](const std::string& dep, const std::string& dest) { return korvalin::LookupRoute(fs, table, dep, dest); },
        "C:\\" + path(plan), pln);
    std::vector<std::string> waypoints;
    for (const std::string& line : korvalin::SplitLines(fs.Contents(pln))) {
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

}  // namespace
}  // namespace korvalin
