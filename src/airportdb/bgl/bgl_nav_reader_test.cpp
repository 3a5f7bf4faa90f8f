#include "airportdb/bgl/bgl_nav_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "airportdb/bgl/bgl_reader.h"
#include "bglwriter/bgl_writer.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

namespace bw = bglwriter;

const char kPath[] = "C:\\FSX\\Scenery\\0501\\scenery\\NVX0501.bgl";

double LatOf(int32_t word) { return 90.0 - static_cast<uint32_t>(word) * 180.0 / 536870912.0; }
double LonOf(int32_t word) { return static_cast<uint32_t>(word) * 360.0 / 805306368.0 - 180.0; }

struct NavRead {
  BglResult result = BglResult::Read;
  AirportRows airports;
  NavRecords nav;
};

NavRead ReadNav(const std::string& bytes, Sim sim = Sim::FSX, bool airportRows = true) {
  MemoryFileSystem fs;
  fs.AddFile(kPath, bytes);
  NavRead read;
  int32_t counter = 0;
  read.result = ReadBglFile(fs, read.airports, kPath, counter, BglFormatOf(sim), &read.nav, airportRows);
  return read;
}

std::string Describe(const NavFix& fix) {
  const FixRow row = ToFixRow(fix, "");
  const char* kind = fix.kind == FixKind::Vor ? "VOR" : fix.kind == FixKind::Ndb ? "NDB" : "WPT";
  char position[64];
  std::snprintf(position, sizeof position, "%.4f %.4f", LatOf(fix.lat), LonOf(fix.lon));
  return std::string(kind) + " " + row.ident + " " + row.region + (row.airport.empty() ? "" : " " + row.airport) + " " +
         position;
}

std::vector<std::string> Describe(const NavRecords& nav) {
  std::vector<std::string> out;
  for (const NavFix& fix : nav.fixes) out.push_back(Describe(fix));
  return out;
}

TEST(NavWordsTest, IdentsAndRegionsDecodeAsTheScenerySpellsThem) {
  struct Case {
    uint32_t value;
    size_t maxChars;
    const char* text;
  } cases[] = {
      {45252, 5, "TAU"},  // (31*38+12)*38+32
      {623, 2, "ED"},     // 16*38+15
      {23, 2, "L"},       // a one-letter region of unnamed charted fixes
      {2, 5, "0"},        // a digit
      {(((12 * 38 + 13) * 38 + 14) * 38 + 15) * 38 + 16, 5, "ABCDE"},
      {(((12 * 38 + 13) * 38 + 14) * 38 + 15) * 38 + 16, 4, ""},  // longer than the field allows
      {12 * 38 + 1, 5, ""},                                       // the unused digit
      {(12 * 38 + 0) * 38 + 13, 5, ""},                           // a blank between two characters
      {(12 * 38 + 13) * 38, 5, "AB"},                             // a trailing blank ends the text
      {0, 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Base38Text(c.value, c.maxChars), c.text) << c.value;
  for (const char* ident : {"TAU", "ABCDE", "D123", "0", "Z9"}) EXPECT_EQ(Base38Text(Base38Value(ident), 5), ident);
  for (const char* notIdent : {"", "ABCDEF", "ab", "A-B"}) EXPECT_EQ(Base38Value(notIdent), 0u) << notIdent;
  const uint32_t terminal = bw::RegionWord("ED", "EDDH");
  EXPECT_EQ(RegionOf(terminal), "ED");
  EXPECT_EQ(AirportOf(terminal), "EDDH");
  EXPECT_EQ(AirportOf(bw::RegionWord("LK")), "");
}

// Each kind of record, in each layout that holds navigation records, gives its fix; an ILS
// is not one, and FS9's files are not read for fixes.
TEST(NavReaderTest, ReadsEachKindOfRecord) {
  bw::File file;
  file.sections.push_back(
      {bw::kVorSection,
       {{{},
         -1,
         0,
         {bw::VorRecord("CHA", "ED", 53.4, 9.9, "CHARLIE"), bw::VorRecord("IHH", "ED", 53.6, 9.98, "ILS 23", 4),
          bw::VorRecord("BUB", "EB", 50.9, 4.5, "")}}},
       -1});
  file.sections.push_back({bw::kNdbSection, {{{}, -1, 0, {bw::NdbRecord("UTH", "EN", 60.1, 5.2, "UTHAUG")}}}, -1});
  file.sections.push_back(
      {bw::kWaypointSection, {{{}, -1, 0, {bw::WaypointRecord("AKABI", "LS", 46.5, 7.1, "", 1, 2)}}}, -1});
  bw::Airport airport = bw::MakeFsxAirport("EDDH", 53.63, 9.99, 53, "HAMBURG");
  airport.after.push_back(bw::TerminalWaypoint("DH111", "ED", "EDDH", 53.7, 10.1));
  file.sections.push_back({3, {{{airport}, -1, 0}}, -1});
  const std::vector<std::string> expected = {"VOR CHA ED 53.4000 9.9000", "VOR BUB EB 50.9000 4.5000",
                                             "NDB UTH EN 60.1000 5.2000", "WPT AKABI LS 46.5000 7.1000",
                                             "WPT DH111 ED EDDH 53.7000 10.1000"};
  for (const Sim sim : {Sim::FSX, Sim::P3D5, Sim::MSFS2020}) {
    const NavRead read = ReadNav(bw::Write(file), sim);
    EXPECT_EQ(read.result, BglResult::Read);
    EXPECT_EQ(Describe(read.nav), expected) << SimulatorOf(sim).name;
    EXPECT_EQ(read.airports.size(), 1u);
    EXPECT_EQ(read.nav.unknownRecords + read.nav.damagedRecords, 0);
  }
  const NavRead fs9 = ReadNav(bw::Write(file), Sim::FS9);
  EXPECT_TRUE(fs9.nav.fixes.empty());
  // A package whose airports are shells gives its terminal fixes and no airport.
  const NavRead shells = ReadNav(bw::Write(file), Sim::MSFS2020, false);
  EXPECT_EQ(shells.nav.fixes.size(), 5u);
  EXPECT_TRUE(shells.airports.empty());
}

std::string Damage(std::string record, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) record[at + i] = static_cast<char>(value >> (8 * i));
  return record;
}

// A record that cannot be read is counted, as is one of an id the reader does not know;
// neither is guessed at, and the airports of the file are read all the same.
TEST(NavReaderTest, CountsDamagedAndUnknownRecords) {
  const std::string good = bw::WaypointRecord("GOOD", "LK", 50, 13);
  struct Case {
    const char* what;
    std::vector<std::string> records;
    int32_t recordCount;
    size_t fixes;
    int unknown;
    int damaged;
  } cases[] = {
      {"well formed", {good, good}, -1, 2, 0, 0},
      {"another id, skipped by its size", {Damage(good, 0, 0x0108).substr(0, 2) + good.substr(2), good}, -1, 1, 1, 0},
      {"a size below the header ends the list", {Damage(good, 2, 3), good}, -1, 0, 0, 1},
      {"a size past the subsection ends the list", {good, Damage(good, 2, 0x1000)}, -1, 1, 0, 1},
      {"a size below the fixed part", {Damage(good, 2, 0x10).substr(0, 0x10), good}, -1, 1, 0, 1},
      {"airway entries past the size", {Damage(good, 6, 0x0301), good}, -1, 1, 0, 1},
      {"an ident of the unused digit", {Damage(good, 0x14, (12 * 38 + 1) << 5), good}, -1, 1, 0, 1},
      {"a blank ident", {Damage(good, 0x14, 0), good}, -1, 1, 0, 1},
      {"an ident with a trailing blank is its text's",
       {Damage(good, 0x14, ((12 * 38 + 13) * 38) << 5), good},
       -1,
       2,
       0,
       0},
      {"more records claimed than the bytes hold", {good}, 1000, 1, 0, 1},
      {"a negative count", {good}, -5, 0, 0, 1},
  };
  for (const Case& c : cases) {
    bw::File file;
    file.sections.push_back({bw::kWaypointSection, {{{}, c.recordCount, 0, c.records}}, -1});
    file.sections.push_back({3, {{{bw::MakeFsxAirport("LKKV", 50.2, 12.9, 1989, "KARLOVY VARY")}, -1, 0}}, -1});
    const NavRead read = ReadNav(bw::Write(file));
    EXPECT_EQ(read.result, BglResult::Read) << c.what;
    EXPECT_EQ(read.nav.fixes.size(), c.fixes) << c.what;
    EXPECT_EQ(read.nav.unknownRecords, c.unknown) << c.what;
    EXPECT_EQ(read.nav.damagedRecords, c.damaged) << c.what;
    EXPECT_EQ(read.airports.size(), 1u) << c.what;
    // Each fix is keyed as a lookup of its ident's text keys it.
    for (const NavFix& fix : read.nav.fixes) EXPECT_EQ(Base38Value(Base38Text(fix.ident, 5)), fix.ident) << c.what;
  }
}

// Lists that point at the same records, or claim more subsections than the file holds,
// cannot multiply fixes.
TEST(NavReaderTest, RecordsAreReadOnceWhateverTheListsClaim) {
  bw::File file;
  bw::Section section{bw::kWaypointSection, {{{}, -1, 0, {bw::WaypointRecord("ONCE", "LK", 50, 13)}}}, -1};
  file.sections.push_back(section);
  std::string bytes = bw::Write(file);
  // A second section entry whose subsection list is the first one's.
  file.sections.push_back(section);
  std::string twice = bw::Write(file);
  const uint32_t firstList = static_cast<unsigned char>(twice[56 + 12]) | static_cast<unsigned char>(twice[57 + 12])
                                                                              << 8;
  for (int i = 0; i < 4; ++i) twice[56 + 20 + 12 + i] = static_cast<char>(firstList >> (8 * i));
  const NavRead read = ReadNav(twice);
  EXPECT_EQ(Describe(read.nav), std::vector<std::string>{"WPT ONCE LK 50.0000 13.0000"});
  EXPECT_EQ(read.nav.damagedRecords, 1);
  // A subsection count far beyond the file's size.
  for (int i = 0; i < 4; ++i) bytes[56 + 8 + i] = static_cast<char>(0x7FFFFFFF >> (8 * i));
  const NavRead huge = ReadNav(bytes);
  EXPECT_TRUE(huge.nav.fixes.empty());
  EXPECT_EQ(huge.nav.damagedRecords, 1);
}

// The waypoint file an FSX add-on ships, compiled by the simulator's own SDK compiler from
// lkkv.xml, read as its source says: ident, region, type and position of each waypoint.
TEST(NavReaderTest, ReadsARealCompiledWaypointFile) {
  const std::string folder = KORVALIN_REALDATA_DIR;
  std::ifstream in(folder + "/lkkv.BGL", std::ios::binary);
  if (!in) GTEST_SKIP() << "no real scenery files in " << folder;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const NavRead read = ReadNav(bytes);
  EXPECT_EQ(read.result, BglResult::Read);
  // lkkv.xml: waypointRegion, waypointIdent, waypointType NAMED (all six), lat, lon.
  struct Expected {
    const char* ident;
    double lat;
    double lon;
  } expected[] = {{"VKVA", 50.23777778, 12.92777778},     {"VKVB", 50.17083333, 12.89166667},
                  {"VKVE", 50.0841666667, 13.1266666667}, {"VKVN", 50.28166667, 12.93861111},
                  {"VKVS", 50.0838888889, 12.84},         {"VKVW", 50.1894444444, 12.7580555556}};
  ASSERT_EQ(read.nav.fixes.size(), std::size(expected));
  std::vector<FixRow> rows;
  for (const NavFix& fix : read.nav.fixes) rows.push_back(ToFixRow(fix, ""));
  std::sort(rows.begin(), rows.end(), [](const FixRow& a, const FixRow& b) { return a.ident < b.ident; });
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].ident, expected[i].ident);
    EXPECT_EQ(rows[i].region, "LK");
    EXPECT_EQ(rows[i].airport, "");
    EXPECT_EQ(rows[i].kind, FixKind::Waypoint);
    // The words hold a position to about a centimetre.
    EXPECT_NEAR(LatOf(rows[i].lat), expected[i].lat, 1e-6) << rows[i].ident;
    EXPECT_NEAR(LonOf(rows[i].lon), expected[i].lon, 1e-6) << rows[i].ident;
  }
  EXPECT_EQ(read.nav.unknownRecords + read.nav.damagedRecords, 0);
}

}  // namespace
}  // namespace korvalin
