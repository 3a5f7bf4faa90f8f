#include "airportdb/bgl/bgl_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "airportdb/table/airport_table.h"
#include "bglwriter/bgl_writer.h"
#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

using bglwriter::MakeAirport;

const char kPath[] = "C:\\FS9\\Scenery\\World\\scenery\\AP.bgl";

class BglReaderTest : public testing::Test {
 protected:
  BglResult Read(const std::string& bytes, const char* path = kPath) {
    fs.AddFile(path, bytes);
    return ReadBglFile(fs, table, path, counter);
  }
  // A fresh table from the file read as a build for `sim` reads it.
  BglResult ReadFor(Sim sim, const std::string& bytes) {
    table.clear();
    counter = 0;
    fs.AddFile(kPath, bytes);
    return ReadBglFile(fs, table, kPath, counter, sim);
  }
  // A fresh table from the file read as a build for MSFS 2020 reads it.
  BglResult ReadMsfs(const std::string& bytes, const LocalizedStrings* names = nullptr) {
    table.clear();
    counter = 0;
    fs.AddFile(kPath, bytes);
    return ReadBglFile(fs, table, kPath, counter, BglFormat{RecordLayout::MSFS2020Airport, TableText::Utf8, names});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const AirportRow& r : table) names.emplace_back(r.name);
    return names;
  }

  MemoryFileSystem fs;
  AirportRows table;
  int32_t counter = 0;
};

bglwriter::Airport Named(const std::string& name) { return MakeAirport("EGLL", 51.4775, -0.461389, 83, name); }
bglwriter::Airport FsxNamed(const std::string& name) {
  return bglwriter::MakeFsxAirport("LSZH", 47.464722, 8.549167, 1416, name);
}
// A record as Prepar3D v5 and v6 write it: their own id, 60 fixed bytes.
bglwriter::Airport P3d5Named(const std::string& name) {
  return bglwriter::MakeP3dAirport("LOWW", 48.110278, 16.569722, 600, name);
}

// A record as MSFS 2020 writes it: its own id, 68 fixed bytes.
bglwriter::Airport MsfsNamed(const std::string& name) {
  return bglwriter::MakeMsfsAirport("EDDM", 48.353889, 11.786111, 1487, name);
}

bglwriter::Section Airports(const std::vector<std::vector<bglwriter::Airport>>& subsections, uint32_t type = 3) {
  bglwriter::Section s;
  s.type = type;
  for (auto& list : subsections) s.subsections.push_back({list, -1, 0});
  return s;
}

bglwriter::Section Other(uint32_t type, uint32_t bytes) {
  bglwriter::Section s;
  s.type = type;
  s.subsections.push_back({{}, 1, bytes});
  return s;
}

TEST_F(BglReaderTest, ReadsTheFieldsOfEveryAirportRecord) {
  auto a = MakeAirport("EHAM", 52.308056, 4.763889, -11, "  Amsterdam Schiphol ");
  a.ident |= 0x1F;  // the low bits hold other data in the scenery
  ASSERT_EQ(Read(bglwriter::AirportFile({a, Named("Heathrow")})), BglResult::Read);
  ASSERT_EQ(table.size(), 2u);
  const AirportRow& r = table[0];
  EXPECT_EQ(r.id, 0);
  EXPECT_EQ(static_cast<uint32_t>(r.icaoKey), bglwriter::Ident("EHAM"));
  EXPECT_EQ(static_cast<uint32_t>(r.lat), a.lat);
  EXPECT_EQ(static_cast<uint32_t>(r.lon), a.lon);
  EXPECT_EQ(r.alt, -3353);
  EXPECT_EQ(r.name, "Amsterdam Schiphol");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Amsterdam Schiphol", "Heathrow"}));
  EXPECT_EQ(counter, 2);
}

TEST_F(BglReaderTest, SectionsSubsectionsAndRecordsInFileOrder) {
  bglwriter::File file;
  file.sections.push_back(Other(0x65, 3000));
  file.sections.push_back(Airports({{Named("A1"), Named("A2")}, {}, {Named("A3")}}));
  file.sections.push_back(Other(0x22, 10));
  file.sections.push_back(Airports({{Named("B1")}}, 0x00000103));  // only the low byte counts
  file.sections.push_back(Airports({{Named("not airports")}}, 0x00000300));
  ASSERT_EQ(Read(bglwriter::Write(file)), BglResult::Read);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A1", "A2", "A3", "B1"}));
}

// The reader serves nearby reads from one read of the file; records and names of every
// size must still come out whole wherever they fall against that window.
TEST_F(BglReaderTest, RecordsOfAnySizeAnywhereInALargeFile) {
  bglwriter::File file;
  for (int i = 0; i < 60; ++i) file.sections.push_back(Other(0x22, 7 * i));  // a section list over 1 KB
  std::vector<bglwriter::Airport> airports;
  std::vector<std::string> expected;
  for (uint32_t i = 0; i < 40; ++i) {
    auto a = Named(std::string(1 + (i * 37) % 200, static_cast<char>('a' + i % 26)) + std::to_string(i));
    a.extraBytes = (i * 331) % 1500;
    airports.push_back(a);
    expected.push_back(a.name);
  }
  airports.back().extraBytes = 0;  // the last name ends the file
  file.sections.push_back(Airports({airports}));
  ASSERT_EQ(Read(bglwriter::Write(file)), BglResult::Read);
  EXPECT_EQ(Names(), expected);
}

TEST_F(BglReaderTest, CounterRunsOnAcrossFilesAndSkippedFilesLeaveIt) {
  Read(bglwriter::AirportFile({Named("a"), Named("b"), Named("c")}), "C:\\s\\1.bgl");
  bglwriter::File swapped;
  swapped.magic = 0x0102;
  swapped.sections.push_back(Airports({{Named("never")}}));
  EXPECT_EQ(Read(bglwriter::Write(swapped), "C:\\s\\2.bgl"), BglResult::Skipped);
  EXPECT_EQ(Read("", "C:\\s\\empty.bgl"), BglResult::Skipped);
  EXPECT_EQ(Read("\x01", "C:\\s\\one byte.bgl"), BglResult::Skipped);
  Read(bglwriter::AirportFile({Named("d")}), "C:\\s\\3.bgl");
  ASSERT_EQ(table.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(table[i].id, i);
  EXPECT_EQ(counter, 4);
}

TEST_F(BglReaderTest, EmptyCountsAppendNothing) {
  bglwriter::File none;
  EXPECT_EQ(Read(bglwriter::Write(none)), BglResult::Read);
  EXPECT_EQ(Read(std::string("\x01\x02", 2) + std::string(54, '\0')), BglResult::Read);  // the header alone
  bglwriter::File file;
  auto noSubsections = Airports({{Named("x")}});
  noSubsections.subsectionCount = 0;
  auto zeroRecords = Airports({{Named("y")}});
  zeroRecords.subsections[0].recordCount = 0;
  auto negativeRecords = Airports({{Named("z")}});
  negativeRecords.subsections[0].recordCount = -5;
  file.sections = {noSubsections, zeroRecords, negativeRecords, Airports({{Named("kept")}})};
  EXPECT_EQ(Read(bglwriter::Write(file)), BglResult::Read);
  EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
}

TEST_F(BglReaderTest, NameSubrecords) {
  auto padded = Named(std::string("  Abc\0\0\0  ", 10));
  auto inner = Named("St. \x01Mary's\tField");
  auto notAName = Named("hidden");
  notAName.nameId = 0x001A;
  auto blank = Named("");
  auto longer = Named("Regional");
  longer.extraBytes = 500;  // the next record starts after what the reader skipped
  ASSERT_EQ(Read(bglwriter::AirportFile({padded, inner, notAName, blank, longer, Named("after")})), BglResult::Read);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Abc", "St. \x01Mary's\tField", "", "", "Regional", "after"}));
}

// Names are trimmed of bytes up to blank, then cut at a NUL and at 255 bytes, read a piece
// at a time whatever their length.
TEST_F(BglReaderTest, NamesAsTheTableKeepsThem) {
  const std::string b300(300, 'b');
  struct {
    std::string name, kept;
  } cases[] = {
      {std::string("Abc  \0Xyz  ", 11), "Abc  "},  // text after the NUL: the blanks before it stay
      {std::string("Abc  \0\0  ", 9), "Abc"},     {std::string("\0\0 Abc", 6), "Abc"},
      {"A" + b300, "A" + b300.substr(0, 254)},    {"A" + std::string(254, ' ') + "B", "A" + std::string(254, ' ')},
      {"A" + std::string(300, ' '), "A"},         {std::string(5000, ' ') + "Far" + std::string(5000, '\t'), "Far"},
  };
  std::vector<bglwriter::Airport> airports;
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    airports.push_back(Named(c.name));
    expected.push_back(c.kept);
  }
  ASSERT_EQ(Read(bglwriter::AirportFile(airports)), BglResult::Read);
  EXPECT_EQ(Names(), expected);
}

TEST_F(BglReaderTest, DamagedFilesStopAtTheFirstValueThatDoesNotFitAndKeepEarlierRows) {
  auto good = [] { return Named("good"); };
  struct Case {
    const char* name;
    std::function<std::string()> bytes;
    size_t rowsKept;
  };
  const std::vector<Case> cases = {
      {"short header", [] { return std::string("\x01\x02\x00\x00", 4); }, 0},
      {"magic alone", [] { return std::string("\x01\x02", 2); }, 0},
      {"section count beyond the file",
       [] {
         bglwriter::File f;
         f.sectionCount = 100000000;
         return bglwriter::Write(f);
       },
       0},
      {"negative section count",
       [] {
         bglwriter::File f;
         f.sectionCount = -2;
         return bglwriter::Write(f);
       },
       0},
      {"negative subsection count",
       [&] {
         bglwriter::File f;
         auto bad = Airports({{good()}});
         bad.subsectionCount = -3;
         f.sections = {Airports({{good()}}), bad};
         return bglwriter::Write(f);
       },
       1},
      {"subsection headers beyond the file",
       [&] {
         bglwriter::File f;
         auto bad = Airports({{good()}});
         bad.subsectionCount = 70000000;
         f.sections = {Airports({{good()}}), bad};
         return bglwriter::Write(f);
       },
       1},
      {"more records than the file holds",
       [&] {
         bglwriter::File f;
         auto s = Airports({{good(), good()}});
         s.subsections[0].recordCount = 2000000000;
         f.sections = {s};
         return bglwriter::Write(f);
       },
       2},
      {"record size zero",
       [&] {
         auto a = good();
         a.recordSize = 0;
         return bglwriter::AirportFile({a, good()});
       },
       1},
      {"negative record size",
       [&] {
         auto a = good();
         a.recordSize = -200;
         return bglwriter::AirportFile({good(), a, good()});
       },
       2},
      {"name size below its header",
       [&] {
         auto a = good();
         a.nameSize = 2;
         return bglwriter::AirportFile({good(), a});
       },
       1},
      {"name beyond the file",
       [&] {
         auto a = good();
         a.nameSize = 0x7FFFFFF0;
         return bglwriter::AirportFile({good(), a});
       },
       1},
      {"file cut inside a record",
       [&] {
         std::string bytes = bglwriter::AirportFile({good(), good()});
         return bytes.substr(0, bytes.size() - 60);
       },
       1},
  };
  for (const Case& c : cases) {
    table.clear();
    counter = 0;
    EXPECT_EQ(Read(c.bytes()), BglResult::Damaged) << c.name;
    EXPECT_EQ(table.size(), c.rowsKept) << c.name;
    EXPECT_EQ(counter, static_cast<int32_t>(c.rowsKept)) << c.name;
  }
}

bglwriter::Airport With(bglwriter::Airport a, std::vector<bglwriter::Subrecord> before,
                        std::vector<bglwriter::Subrecord> after = {}) {
  a.before = std::move(before);
  a.after = std::move(after);
  return a;
}
bglwriter::Airport Unnamed(bglwriter::Airport a) {
  a.named = false;
  return a;
}

// An FS9 build reads a name only right after FS9's fixed part, so that an FS9 table holds
// the same names whatever the records carry after it. An FSX build walks the subrecords,
// from 56 or, for FS9-format add-ons, from 52, and takes the first name wherever it
// stands. Every case is followed by an FS9 record that both read, so each record's size
// must also lead to the next.
TEST_F(BglReaderTest, NamesOfFsxAndFs9RecordsInEachBuild) {
  using bglwriter::Filler;
  using bglwriter::kFrequency;
  using bglwriter::kRunway;
  using bglwriter::kStart;
  const std::string zurich =
      "Z\xFC"
      "rich";                                            // Windows-1252, kept byte for byte
  auto fs9ShortName = Named(std::string("Q\0\0\0", 4));  // bytes 58-61 read as a size of 81...
  fs9ShortName.extraBytes = 100;                         // ...that fits the record
  auto fs9NotAName = Named("hidden");
  fs9NotAName.nameId = 0x001A;
  fs9NotAName.extraBytes = 0;
  auto fsxLong = FsxNamed("A" + std::string(300, 'b'));
  struct Case {
    const char* what;
    bglwriter::Airport record;
    std::string fs9Name, fsxName;
  };
  const Case cases[] = {
      {"FSX, the name first", FsxNamed(zurich), "", zurich},
      {"FSX, a runway before the name", With(FsxNamed("Kloten"), {Filler(kRunway, 64)}), "", "Kloten"},
      {"FSX, runway, start and frequency before the name, runways after",
       With(FsxNamed("Geneva"), {Filler(kRunway, 60), Filler(kStart, 14), Filler(kFrequency, 12)},
            {Filler(kRunway, 60), Filler(kRunway, 60)}),
       "", "Geneva"},
      {"FSX, the first of two names", With(FsxNamed("Second"), {Filler(kRunway, 8), {0x0019, "First", -1}}), "",
       "First"},
      {"FSX, a subrecord that only looks like a name", With(FsxNamed("real"), {{0x0119, "no", -1}}), "", "real"},
      {"FSX, no name among the subrecords", Unnamed(With(FsxNamed("x"), {Filler(kRunway, 64), Filler(kStart, 14)})), "",
       ""},
      {"FSX, no subrecords at all", Unnamed(FsxNamed("x")), "", ""},
      {"FSX, damage after the name is never walked", With(FsxNamed("Bern"), {}, {{kRunway, "", 0}}), "", "Bern"},
      {"FSX, a name padded with NULs and blanks", FsxNamed(std::string(" Wien\0\0\0 ", 9)), "", "Wien"},
      {"FSX, a name longer than the table keeps", fsxLong, "", "A" + std::string(254, 'b')},
      {"FS9, the name first", Named(zurich), zurich, zurich},
      {"FS9, a short name whose text passes for a subrecord at 56", fs9ShortName, "Q", "Q"},
      {"FS9, a runway before the name", With(Named("Belp"), {Filler(kRunway, 40)}), "", "Belp"},
      {"FS9, no name", With(fs9NotAName, {}, {Filler(kRunway, 40)}), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = bglwriter::AirportFile({c.record, Named("after")});
    for (const Sim sim : {Sim::FS9, Sim::FSX}) {
      ASSERT_EQ(ReadFor(sim, bytes), BglResult::Read) << static_cast<int>(sim);
      EXPECT_EQ(Names(), (std::vector<std::string>{sim == Sim::FS9 ? c.fs9Name : c.fsxName, "after"}));
      const AirportRow& r = table[0];
      EXPECT_EQ(static_cast<uint32_t>(r.icaoKey), c.record.ident);
      EXPECT_EQ(static_cast<uint32_t>(r.lat), c.record.lat);
      EXPECT_EQ(static_cast<uint32_t>(r.lon), c.record.lon);
      EXPECT_EQ(r.alt, c.record.alt);
    }
  }
}

// In an FSX or Prepar3D build a subrecord that does not fit its record stops the walk: the
// file is damaged, the record gives no row and the rows before it stay.
TEST_F(BglReaderTest, FsxAndPrepar3DBuildsDamagedSubrecordsStopTheFile) {
  using bglwriter::Filler;
  using bglwriter::kRunway;
  auto nameSize = [](bglwriter::Airport a, int32_t size) {
    a.nameSize = size;
    return a;
  };
  auto recordSize = [](bglwriter::Airport a, int32_t size) {
    a.recordSize = size;
    return a;
  };
  const auto name = FsxNamed("Damaged");
  const int32_t nameFits = 6 + 7;
  struct Case {
    const char* what;
    bglwriter::Airport bad;
    bool last;          // the bad record ends its list
    bool msfs = false;  // read for MSFS 2020 alone, whose records its id says
  };
  const Case cases[] = {
      {"name size 0", nameSize(name, 0), false},
      {"name size below its header", nameSize(name, 5), false},
      {"name one byte past the record", nameSize(name, nameFits + 1), false},
      {"name size huge", nameSize(name, 0x7FFFFFFF), false},
      {"name size of all ones", nameSize(name, -2), false},
      {"runway size 0 before the name", With(name, {{kRunway, "rwy", 0}}), false},
      {"runway past the record before the name", With(name, {{kRunway, "rwy", 10000}}), false},
      {"name size 3 after a runway", With(nameSize(name, 3), {Filler(kRunway, 30)}), false},
      {"name past the record after a runway", With(nameSize(name, 200), {Filler(kRunway, 30)}), false},
      {"a header cut by the record's end", recordSize(Unnamed(With(name, {Filler(kRunway, 30)})), 56 + 36 + 3), true},
      {"FS9 layout, name size below its header", nameSize(Named("Damaged"), 3), false},
      {"record size below the fixed part", recordSize(name, 51), true},
      {"record size 0 at the end of the list", recordSize(name, 0), true},
      {"negative record size", recordSize(name, -200), true},
      {"a name that fits its record but not the file", recordSize(nameSize(name, 0x7FFFFFF0), 0x7FFFFFFF), true},
      {"Prepar3D v5, a record smaller than its 60 fixed bytes", recordSize(Unnamed(P3d5Named("")), 59), true},
      {"Prepar3D v5, name one byte past the record", nameSize(P3d5Named("Damaged"), nameFits + 1), false},
      {"Prepar3D v5, a runway past the record before the name", With(P3d5Named("Damaged"), {{0x003E, "rwy", 10000}}),
       false},
      {"Prepar3D v5, a header cut by the record's end",
       recordSize(Unnamed(With(P3d5Named(""), {Filler(0x003E, 30)})), 60 + 36 + 3), true},
      {"MSFS 2020, a record smaller than its 68 fixed bytes", recordSize(Unnamed(MsfsNamed("")), 67), true, true},
      {"MSFS 2020, a record of Prepar3D v5's 60 fixed bytes", recordSize(Unnamed(MsfsNamed("")), 60), true, true},
      {"MSFS 2020, name one byte past the record", nameSize(MsfsNamed("Damaged"), nameFits + 1), false, true},
      {"MSFS 2020, a runway past the record before the name", With(MsfsNamed("Damaged"), {{0x00CE, "rwy", 10000}}),
       false, true},
      {"MSFS 2020, a header cut by the record's end",
       recordSize(Unnamed(With(MsfsNamed(""), {Filler(0x00CE, 30)})), 68 + 36 + 3), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<bglwriter::Airport> records = {FsxNamed("good"), c.bad};
    if (!c.last) records.push_back(FsxNamed("never"));
    for (const Sim sim : {Sim::FSX, Sim::P3D5}) {
      if (c.msfs) break;
      EXPECT_EQ(ReadFor(sim, bglwriter::AirportFile(records)), BglResult::Damaged) << SimulatorOf(sim).name;
      EXPECT_EQ(Names(), std::vector<std::string>{"good"}) << SimulatorOf(sim).name;
      EXPECT_EQ(counter, 1);
    }
    EXPECT_EQ(ReadMsfs(bglwriter::AirportFile(records)), BglResult::Damaged) << "MSFS 2020";
    EXPECT_EQ(Names(), std::vector<std::string>{"good"}) << "MSFS 2020";
    EXPECT_EQ(counter, 1);
  }
}

void Set32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}
uint32_t Get32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Where the writer puts the lists of a file with one section: its entry, then its
// subsection headers (count, offset of the records) right after.
constexpr size_t kSection0 = 56;
size_t SubHeader(size_t k) { return 76 + 16 * k; }
void PointSubsection(std::string& bytes, size_t k, uint32_t count, uint32_t offset) {
  Set32(bytes, SubHeader(k) + 4, count);
  Set32(bytes, SubHeader(k) + 8, offset);
}

// Prepar3D's subrecords of its own, which a walk to the name passes by their sizes.
constexpr uint16_t kP3dRunway = 0x003E;
constexpr uint16_t kP3dApron = 0x00AF;
constexpr uint16_t kP3dTaxiPath = 0x00AC;
constexpr uint16_t kP3dApproach = 0x00B6;

// Prepar3D v5's and v6's records have their own id and 60 fixed bytes; FSX and Prepar3D
// builds take the layout from that id and probe the layout of every other record, as FSX
// builds always have. An FS9 build reads a name only at 52, whatever the record's id. An
// MSFS 2020 build reads these older records of add-ons as Prepar3D builds do. Every case is
// followed by an FS9 record that all read, so each record's size must also lead to the
// next.
TEST_F(BglReaderTest, RecordLayoutsInFsxAndPrepar3DBuilds) {
  using bglwriter::Filler;
  struct Case {
    const char* what;
    bglwriter::Airport record;
    std::string fs9Name, name;
    uint16_t id = 0;  // written over the record's id; 0 keeps the layout's own
  };
  const Case cases[] = {
      {"56 bytes, the name first", FsxNamed("Kloten"), "", "Kloten"},
      {"56 bytes, a runway before the name", With(FsxNamed("Kloten"), {Filler(kP3dRunway, 64)}), "", "Kloten"},
      {"60 bytes, the name first", P3d5Named("Schwechat"), "", "Schwechat"},
      {"60 bytes, runway, apron and taxi path before the name, an approach after",
       With(P3d5Named("Schwechat"), {Filler(kP3dRunway, 120), Filler(kP3dApron, 30), Filler(kP3dTaxiPath, 18)},
            {Filler(kP3dApproach, 40)}),
       "", "Schwechat"},
      {"60 bytes, no name among the subrecords", Unnamed(With(P3d5Named("x"), {Filler(kP3dRunway, 64)})), "", ""},
      {"60 bytes and nothing after them", Unnamed(P3d5Named("x")), "", ""},
      {"60 bytes, damage after the name is never walked", With(P3d5Named("Wien"), {}, {{kP3dRunway, "", 0}}), "",
       "Wien"},
      {"an unknown id, 56 bytes", With(FsxNamed("Probed"), {Filler(kP3dRunway, 8)}), "", "Probed", 0x1234},
      {"an unknown id, 52 bytes", Named("Probed"), "Probed", "Probed", 0x1234},
      {"FS9's 52 bytes under FSX's id", Named("Belp"), "Belp", "Belp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = bglwriter::AirportFile({c.record, Named("after")});
    if (c.id != 0) {
      const uint32_t record = Get32(bytes, SubHeader(0) + 8);
      bytes[record] = static_cast<char>(c.id & 0xFF);
      bytes[record + 1] = static_cast<char>(c.id >> 8);
    }
    for (const Sim sim : {Sim::FS9, Sim::FSX, Sim::P3D4, Sim::P3D5, Sim::P3D6}) {
      ASSERT_EQ(ReadFor(sim, bytes), BglResult::Read) << SimulatorOf(sim).name;
      EXPECT_EQ(Names(), (std::vector<std::string>{sim == Sim::FS9 ? c.fs9Name : c.name, "after"}))
          << SimulatorOf(sim).name;
      EXPECT_EQ(static_cast<uint32_t>(table[0].icaoKey), c.record.ident);
      EXPECT_EQ(static_cast<uint32_t>(table[0].lat), c.record.lat);
    }
    ASSERT_EQ(ReadMsfs(bytes), BglResult::Read) << "MSFS 2020";
    EXPECT_EQ(Names(), (std::vector<std::string>{c.name, "after"})) << "MSFS 2020";
    EXPECT_EQ(static_cast<uint32_t>(table[0].icaoKey), c.record.ident);
  }
}

// A Prepar3D table holds its names in UTF-8, decided name by name: bytes that are UTF-8
// stay, any others are Windows-1252 and converted; a name longer than the table keeps is
// cut between two characters. An MSFS 2020 table keeps its records' names alike. An FSX
// table holds the scenery's bytes, cut at 255.
TEST_F(BglReaderTest, NamesInUtf8ForPrepar3DAndAsTheSceneryHasThemForFsx) {
  const std::string u = "\xC3\xBC";  // ü
  auto times = [](int n, const std::string& text) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
  };
  struct Case {
    const char* what;
    std::string name, p3d;
  };
  const Case cases[] = {
      {"ASCII", "Wien", "Wien"},
      {"UTF-8", "Z" + u + "rich", "Z" + u + "rich"},
      {"UTF-8 past the 16-bit plane", "Pista \xF0\x9F\x9B\xAB", "Pista \xF0\x9F\x9B\xAB"},
      {"Windows-1252", "Z\xFCrich", "Z" + u + "rich"},
      {"Windows-1252's own letters", "\x80 \x93Q\x94 \x8A", "\xE2\x82\xAC \xE2\x80\x9CQ\xE2\x80\x9D \xC5\xA0"},
      {"a UTF-8 letter beside a Windows-1252 one: the whole name is Windows-1252", "M" + u + "nchen \xFC",
       "M\xC3\x83\xC2\xBCnchen " + u},
      {"an overlong form is no UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"a surrogate is no UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"UTF-8 of 255 bytes", "A" + times(127, u), "A" + times(127, u)},
      {"UTF-8 cut before a letter that would end past 255", "AB" + times(127, u), "AB" + times(126, u)},
      {"a letter from 254 on is checked whole and left out", std::string(254, 'a') + "\xE2\x82\xAC" + "x",
       std::string(254, 'a')},
      {"one cut short at 253 makes the name Windows-1252", std::string(253, 'a') + "\xE2\x82" + "x",
       std::string(253, 'a') + "\xC3\xA2"},
      {"Windows-1252 that grows past 255", std::string(255, '\xFC'), times(127, u)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = bglwriter::AirportFile({P3d5Named(c.name), Named("after")});
    ASSERT_EQ(ReadFor(Sim::FSX, bytes), BglResult::Read);
    EXPECT_EQ(Names(), (std::vector<std::string>{c.name.substr(0, kMaxName), "after"}));
    for (const Sim sim : {Sim::P3D4, Sim::P3D5, Sim::P3D6}) {
      ASSERT_EQ(ReadFor(sim, bytes), BglResult::Read);
      EXPECT_EQ(Names(), (std::vector<std::string>{c.p3d, "after"})) << SimulatorOf(sim).name;
    }
    ASSERT_EQ(ReadMsfs(bglwriter::AirportFile({MsfsNamed(c.name), Named("after")})), BglResult::Read);
    EXPECT_EQ(Names(), (std::vector<std::string>{c.p3d, "after"})) << "MSFS 2020";
  }
}

// MSFS 2020's records have their own id and 68 fixed bytes; their subrecords are walked
// by their sizes, whatever their ids, to the first name. Every case is followed by an FS9
// record, so each record's size must also lead to the next.
TEST_F(BglReaderTest, MsfsRecordsInAnMsfsBuild) {
  using bglwriter::Filler;
  constexpr uint16_t kMsfsRunway = 0x00CE, kMsfsApron = 0x00D3, kApproach = 0x00FA, kSid = 0x0042;
  struct Case {
    const char* what;
    bglwriter::Airport record;
    std::string name;
  };
  const Case cases[] = {
      {"the name first", MsfsNamed("Franz Josef Strauss"), "Franz Josef Strauss"},
      {"runway, apron and approach before the name, a departure after",
       With(MsfsNamed("Muenchen"), {Filler(kMsfsRunway, 100), Filler(kMsfsApron, 30), Filler(kApproach, 40)},
            {Filler(kSid, 20)}),
       "Muenchen"},
      {"a first subrecord of an id no reader knows", With(MsfsNamed("Erding"), {Filler(0x7A7A, 10)}), "Erding"},
      {"no name among the subrecords", Unnamed(With(MsfsNamed("x"), {Filler(kMsfsRunway, 64)})), ""},
      {"68 bytes and nothing after them", Unnamed(MsfsNamed("x")), ""},
      {"damage after the name is never walked", With(MsfsNamed("Oberding"), {}, {{kMsfsRunway, "", 0}}), "Oberding"},
      {"a name padded with NULs", MsfsNamed(std::string("Freising\0\0\0\0", 12)), "Freising"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(ReadMsfs(bglwriter::AirportFile({c.record, Named("after")})), BglResult::Read);
    EXPECT_EQ(Names(), (std::vector<std::string>{c.name, "after"}));
    const AirportRow& r = table[0];
    EXPECT_EQ(static_cast<uint32_t>(r.icaoKey), c.record.ident);
    EXPECT_EQ(static_cast<uint32_t>(r.lat), c.record.lat);
    EXPECT_EQ(static_cast<uint32_t>(r.lon), c.record.lon);
    EXPECT_EQ(r.alt, c.record.alt);
  }
}

// An MSFS 2020 name may be a key into the localised texts ("TT:") or a literal ("$$:"); the
// text it stands for is kept as a name read from the file is. Without the texts a key
// names nothing. An FSX build keeps such a name as it stands.
TEST_F(BglReaderTest, MsfsNamesResolvedThroughTheLocalisedTexts) {
  const std::string u = "\xC3\xBC";  // ü
  std::string manyU;
  for (int i = 0; i < 200; ++i) manyU += u;
  const LocalizedStrings strings = {
      {"AIRPORTED.EDDM.name", "M" + u + "nchen"},
      {"AIRPORTED.EDDF.tts", "Frankfurt"},
      {"AIRPORTED.LONG.name", "L" + manyU},
      {"AIRPORTED.PADDED.name", std::string("  Erding\0 rest  ", 16)},
  };
  struct Case {
    const char* what;
    bglwriter::Airport record;
    std::string withTexts, withoutTexts;
  };
  const Case cases[] = {
      {"a key", MsfsNamed("TT:AIRPORTED.EDDM.name"), "M" + u + "nchen", ""},
      {"a key padded with NULs", MsfsNamed(std::string("TT:AIRPORTED.EDDM.name\0\0", 24)), "M" + u + "nchen", ""},
      {"a key found by its .tts", MsfsNamed("TT:AIRPORTED.EDDF.name"), "Frankfurt", ""},
      {"a key not found", MsfsNamed("TT:AIRPORTED.EDDB.name"), "", ""},
      {"a text longer than the table keeps", MsfsNamed("TT:AIRPORTED.LONG.name"), "L" + manyU.substr(0, 254), ""},
      {"a text with blanks and a NUL", MsfsNamed("TT:AIRPORTED.PADDED.name"), "Erding", ""},
      {"a literal", MsfsNamed("$$:Flugplatz Bienenfarm"), "Flugplatz Bienenfarm", "Flugplatz Bienenfarm"},
      {"a literal longer than the table keeps", MsfsNamed("$$:" + std::string(300, 'a')), std::string(255, 'a'),
       std::string(255, 'a')},
      {"a plain name", MsfsNamed("Muenchen"), "Muenchen", "Muenchen"},
      {"a key in an older record", FsxNamed("TT:AIRPORTED.EDDM.name"), "M" + u + "nchen", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = bglwriter::AirportFile({c.record, Named("after")});
    ASSERT_EQ(ReadMsfs(bytes, &strings), BglResult::Read);
    EXPECT_EQ(Names(), (std::vector<std::string>{c.withTexts, "after"}));
    ASSERT_EQ(ReadMsfs(bytes), BglResult::Read);
    EXPECT_EQ(Names(), (std::vector<std::string>{c.withoutTexts, "after"}));
  }
  ASSERT_EQ(ReadFor(Sim::FSX, bglwriter::AirportFile({FsxNamed("TT:AIRPORTED.EDDM.name")})), BglResult::Read);
  EXPECT_EQ(Names(), std::vector<std::string>{"TT:AIRPORTED.EDDM.name"});
}

// MSFS 2020 files may state another header size than 56; both magic numbers must match.
// FSX and the builds before have always taken a file by its first two bytes.
TEST_F(BglReaderTest, MsfsBuildsNeedBothMagicNumbersButNoHeaderSize) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
    BglResult msfs, fsx;
  };
  const Case cases[] = {
      {"as written", [](std::string&) {}, BglResult::Read, BglResult::Read},
      {"a header size of 64", [](std::string& b) { Set32(b, 4, 64); }, BglResult::Read, BglResult::Read},
      {"a header size of 0", [](std::string& b) { Set32(b, 4, 0); }, BglResult::Read, BglResult::Read},
      {"no second magic", [](std::string& b) { Set32(b, 16, 0); }, BglResult::Skipped, BglResult::Read},
      {"a second magic a bit off", [](std::string& b) { Set32(b, 16, 0x08051802); }, BglResult::Skipped,
       BglResult::Read},
      {"the first magic's high half off", [](std::string& b) { b[3] = 0x18; }, BglResult::Skipped, BglResult::Read},
      {"the first magic's low half off", [](std::string& b) { b[0] = 0x02; }, BglResult::Skipped, BglResult::Skipped},
      {"cut inside the header", [](std::string& b) { b.resize(20); }, BglResult::Damaged, BglResult::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = bglwriter::AirportFile({FsxNamed("Kloten")});
    c.change(bytes);
    EXPECT_EQ(ReadMsfs(bytes), c.msfs);
    EXPECT_EQ(Names(), c.msfs == BglResult::Read ? std::vector<std::string>{"Kloten"} : std::vector<std::string>{});
    EXPECT_EQ(ReadFor(Sim::FSX, bytes), c.fsx);
  }
}

// Lists that point at bytes already read would turn a few kilobytes into millions of
// rows. A file yields no more records than its bytes can hold and none twice; past that
// it is damaged and keeps the rows before.
TEST_F(BglReaderTest, ListsThatReuseTheFilesBytesAreDamage) {
  struct Case {
    const char* name;
    std::function<std::string()> bytes;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"a subsection repeats the records of the one before",
       [] {
         std::string b = bglwriter::Write({{Airports({{Named("A1"), Named("A2")}, {Named("B1")}})}});
         PointSubsection(b, 1, 2, Get32(b, SubHeader(0) + 8));
         return b;
       },
       {"A1", "A2"}},
      {"subsections take turns over two runs",
       [] {
         std::string b = bglwriter::Write({{Airports({{Named("A1")}, {Named("B1")}, {Named("C1")}})}});
         PointSubsection(b, 2, 1, Get32(b, SubHeader(0) + 8));
         return b;
       },
       {"A1", "B1"}},
      {"a subsection starts inside a run already read",
       [] {
         auto a1 = Named("A1");
         std::string b = bglwriter::Write({{Airports({{a1, Named("A2"), Named("A3")}, {Named("B1")}})}});
         const uint32_t a2 = Get32(b, SubHeader(0) + 8) + Get32(b, Get32(b, SubHeader(0) + 8) + 2);
         PointSubsection(b, 1, 2, a2);
         return b;
       },
       {"A1", "A2", "A3"}},
      {"two airport sections share one subsection list",
       [] {
         std::string b = bglwriter::Write({{Airports({{Named("A1")}}), Airports({{Named("B1")}})}});
         Set32(b, kSection0 + 20 + 12, Get32(b, kSection0 + 12));
         return b;
       },
       {"A1"}},
      {"hundreds of subsection headers over one run of records",
       [] {
         std::vector<std::vector<bglwriter::Airport>> lists(300);
         for (int i = 0; i < 20; ++i) lists[0].push_back(Named("R" + std::to_string(i)));
         std::string b = bglwriter::Write({{Airports(lists)}});
         for (size_t k = 1; k < lists.size(); ++k) PointSubsection(b, k, 20, Get32(b, SubHeader(0) + 8));
         return b;
       },
       {"R0",  "R1",  "R2",  "R3",  "R4",  "R5",  "R6",  "R7",  "R8",  "R9",
        "R10", "R11", "R12", "R13", "R14", "R15", "R16", "R17", "R18", "R19"}},
      {"airport sections claim more subsection headers than the file holds",
       [] {
         // Each list of empty headers fits the file; all of them together do not.
         std::string b = std::string("\x01\x02", 2) + std::string(54, '\0') + std::string(100 * 20 + 8000, '\0');
         Set32(b, 20, 100);
         for (size_t s = 0; s < 100; ++s) {
           Set32(b, kSection0 + 20 * s, 3);
           Set32(b, kSection0 + 20 * s + 8, 500);
           Set32(b, kSection0 + 20 * s + 12, 56 + 100 * 20);
         }
         return b;
       },
       {}},
  };
  for (const Case& c : cases) {
    table.clear();
    EXPECT_EQ(Read(c.bytes()), BglResult::Damaged) << c.name;
    EXPECT_EQ(Names(), c.rows) << c.name;
  }
}

// Records a byte apart each read bytes of their own start, but a record takes at least its
// 58 fixed bytes: no more of them fit the file than its size divided by that.
TEST_F(BglReaderTest, NoMoreRecordsThanTheFileCanHold) {
  const size_t subsections = 100;
  std::vector<std::vector<bglwriter::Airport>> lists(subsections);
  lists[0].push_back(Named("x"));
  lists[0][0].extraBytes = 2000;
  std::string b = bglwriter::Write({{Airports(lists)}});
  const uint32_t first = Get32(b, SubHeader(0) + 8);
  for (size_t k = 1; k < subsections; ++k) PointSubsection(b, k, 1, first + static_cast<uint32_t>(k));
  ASSERT_LT(b.size() / 58, subsections);
  EXPECT_EQ(Read(b), BglResult::Damaged);
  EXPECT_EQ(table.size(), b.size() / 58);
  EXPECT_EQ(Names()[0], "x");
}

// A file of 16 MiB that holds nothing but the bytes given, and remembers the largest read.
class SparseFile : public RandomAccessFile {
 public:
  SparseFile(std::string head, std::string tail, size_t& largestRead)
      : head_(std::move(head)), tail_(std::move(tail)), largestRead_(largestRead) {}
  static constexpr uint64_t kSize = 16u << 20;
  uint64_t Size() const override { return kSize; }
  size_t ReadAt(uint64_t offset, void* buffer, size_t count) override {
    largestRead_ = std::max(largestRead_, count);
    count = static_cast<size_t>(std::min<uint64_t>(count, offset < kSize ? kSize - offset : 0));
    auto* out = static_cast<char*>(buffer);
    std::memset(out, 0, count);
    Overlay(out, offset, count, head_, 0);
    Overlay(out, offset, count, tail_, kSize - tail_.size());
    return count;
  }

 private:
  static void Overlay(char* out, uint64_t offset, size_t count, const std::string& bytes, uint64_t at) {
    const uint64_t from = std::max(offset, at), to = std::min(offset + count, at + bytes.size());
    if (from < to) std::memcpy(out + (from - offset), bytes.data() + (from - at), static_cast<size_t>(to - from));
  }
  std::string head_, tail_;
  size_t& largestRead_;
};

class SparseFileSystem : public MemoryFileSystem {
 public:
  std::string head, tail;
  size_t largestRead = 0;
  std::unique_ptr<RandomAccessFile> OpenForRead(const std::string&) override {
    return std::make_unique<SparseFile>(head, tail, largestRead);
  }
};

// Counts that fill a large sparse file are read a bounded piece at a time: memory follows
// the airports found, never what a header claims.
TEST(BglReaderSparseTest, CountsThatFillTheFileAreReadInBoundedPieces) {
  constexpr uint64_t kSize = SparseFile::kSize;
  auto header = [](uint32_t sections) {
    std::string h = std::string("\x01\x02", 2) + std::string(54, '\0');
    Set32(h, 20, sections);
    return h;
  };
  // One airport section at 56 whose subsection list starts at 76.
  auto airportSection = [&](uint32_t subsections) {
    std::string h = header(1) + std::string(20, '\0');
    Set32(h, 56, 3);
    Set32(h, 64, subsections);
    Set32(h, 68, 76);
    return h;
  };
  struct Case {
    const char* name;
    std::string head, tail;
    std::vector<std::string> rows;
  };
  std::vector<Case> cases = {
      {"a section count that fills the file", header(static_cast<uint32_t>((kSize - 56) / 20)), "", {}},
      {"a subsection count that fills the file", airportSection(static_cast<uint32_t>((kSize - 76) / 16)), "", {}},
  };
  // A record at 92 whose name claims the rest of the file; its text is at the very end.
  std::string named = airportSection(1) + std::string(16, '\0') + std::string(58, '\0');
  Set32(named, 76 + 4, 1);
  Set32(named, 76 + 8, 92);
  named[92 + 52] = 0x19;
  Set32(named, 92 + 54, static_cast<uint32_t>(kSize - 92 - 58 + 6));
  cases.push_back({"a name that fills the file", named, "Far Away", {"Far Away"}});

  for (const Case& c : cases) {
    SparseFileSystem fs;
    fs.head = c.head;
    fs.tail = c.tail;
    AirportRows table;
    int32_t counter = 0;
    EXPECT_EQ(ReadBglFile(fs, table, kPath, counter), BglResult::Read) << c.name;
    std::vector<std::string> rows;
    for (const AirportRow& r : table) rows.emplace_back(r.name);
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_LE(fs.largestRead, 64u * 1024) << c.name;
  }
}

// The walk to an FSX name reads subrecord headers, and the name a piece at a time however
// far it runs.
TEST(BglReaderSparseTest, AnFsxNameThatFillsTheFileIsReadInBoundedPieces) {
  constexpr uint64_t kSize = SparseFile::kSize;
  auto airport = bglwriter::MakeFsxAirport("LSZH", 47.464722, 8.549167, 1416, "");
  airport.before = {bglwriter::Filler(bglwriter::kRunway, 20)};
  SparseFileSystem fs;
  fs.head = bglwriter::AirportFile({airport});
  const uint32_t record = Get32(fs.head, SubHeader(0) + 8);
  const uint32_t name = record + 56 + 26;
  ASSERT_EQ(fs.head.size(), name + 6u);
  Set32(fs.head, record + 2, static_cast<uint32_t>(kSize - record));
  Set32(fs.head, name + 2, static_cast<uint32_t>(kSize - name));
  fs.tail = "Far Away";
  AirportRows table;
  int32_t counter = 0;
  EXPECT_EQ(ReadBglFile(fs, table, kPath, counter, Sim::FSX), BglResult::Read);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].name, "Far Away");
  EXPECT_LE(fs.largestRead, 64u * 1024);
}

TEST_F(BglReaderTest, AFileThatCannotBeOpenedThrows) {
  EXPECT_THROW(ReadBglFile(fs, table, "C:\\missing.bgl", counter), Error);
  fs.AddFile("C:\\locked.bgl", bglwriter::AirportFile({Named("x")}));
  fs.Lock("C:\\locked.bgl");
  EXPECT_THROW(ReadBglFile(fs, table, "C:\\locked.bgl", counter), Error);
}

}  // namespace
}  // namespace korvalin
