/*
 * Runs ReadBglFile over BGL files that bglwriter builds in memory, from well-formed ones to ones
 * with a single value put out of line. Helpers describe sections and airports, the fixture stores
 * the written bytes in a MemoryFileSystem and calls the reader, and the tests compare the result
 * code, the rows in the table and the counter. The table and the counter belong to the fixture, so
 * they start afresh for a test but run on through several reads inside it.
 */
#include "airportdb/bgl_reader.h"

#include <gtest/gtest.h>

#include "airportdb/airport_table.h"
#include "bgl_writer.h"
#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

using bglwriter::MakeAirport;

const char kPath[] = "C:\\FS9\\Scenery\\World\\scenery\\AP.bgl";

class BglReaderTest : public testing::Test {
 protected:
  void SetUp() override { dset.CreateTable(); }

  // Neither the table nor the counter is reset here, so a second call in one test appends after
  // the rows of the first.
  BglResult Read(const std::string& bytes, const char* path = kPath) {
    fs.AddFile(path, bytes);
    return ReadBglFile(fs, dset, path, counter);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const AirportRow& r : dset.Rows()) names.emplace_back(dset.NameOf(r));
    return names;
  }

  MemoryFileSystem fs;
  AirportTable dset;
  int32_t counter = 0;
};

bglwriter::Airport Named(const std::string& name) { return MakeAirport("EGLL", 51.4775, -0.461389, 83, name); }

// One inner list makes one subsection. The default type 3 is the one the reader takes airports
// from; other values let a test check which sections it passes over.
bglwriter::Section Airports(std::vector<std::vector<bglwriter::Airport>> subsections, uint32_t type = 3) {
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
  ASSERT_EQ(dset.RowCount(), 2u);
  const AirportRow& r = dset.Rows()[0];
  EXPECT_EQ(r.fldId, 0);
  EXPECT_EQ(static_cast<uint32_t>(r.fldIcao), bglwriter::Ident("EHAM"));
  EXPECT_EQ(static_cast<uint32_t>(r.fldLat), a.lat);
  EXPECT_EQ(static_cast<uint32_t>(r.fldLon), a.lon);
  // -11 feet times 304.8 is -3352.8, rounded to -3353: the record holds millimetres.
  EXPECT_EQ(r.fldAlt, -3353);
  EXPECT_EQ(dset.NameOf(r), "Amsterdam Schiphol");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Amsterdam Schiphol", "Heathrow"}));
  EXPECT_EQ(counter, 2);
}

TEST_F(BglReaderTest, SectionsSubsectionsAndRecordsInFileOrder) {
  bglwriter::File file;
  file.sections.push_back(Other(0x65, 3000));
  file.sections.push_back(Airports({{Named("A1"), Named("A2")}, {}, {Named("A3")}}));
  file.sections.push_back(Other(0x22, 10));
  file.sections.push_back(Airports({{Named("B1")}}, 0x00000103));  // only the low byte counts
  // Stored little-endian as 00 03 00 00, so the byte the reader looks at is 0 and the section is
  // passed over, although a 3 stands in the next byte.
  file.sections.push_back(Airports({{Named("not airports")}}, 0x00000300));
  ASSERT_EQ(Read(bglwriter::Write(file)), BglResult::Read);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A1", "A2", "A3", "B1"}));
}

// The reader serves nearby reads from one read of the file; records and names of every
// size must still come out whole wherever they fall against that window.
TEST_F(BglReaderTest, RecordsOfAnySizeAnywhereInALargeFile) {
  bglwriter::File file;
  // With the airport section the list has 61 entries of 20 bytes, 1220 in all. That exceeds the
  // 1024-byte window, so the list is read straight into the caller's buffer.
  for (int i = 0; i < 60; ++i) file.sections.push_back(Other(0x22, 7 * i));  // a section list over 1 KB
  std::vector<bglwriter::Airport> airports;
  std::vector<std::string> expected;
  for (uint32_t i = 0; i < 40; ++i) {
    // Lengths run from 1 to 200 letters, and the number at the end keeps names apart when the
    // letter comes round again after 26.
    auto a = Named(std::string(1 + (i * 37) % 200, static_cast<char>('a' + i % 26)) + std::to_string(i));
    // Gaps fall on both sides of the window size: i = 1 gives 331, which can leave the next record
    // partly inside the window, while i = 4 gives 1324, which puts it wholly outside.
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
  // The magic the reader accepts is 0x0201, bytes 01 02; this one has the two bytes the other way
  // round.
  swapped.magic = 0x0102;
  swapped.sections.push_back(Airports({{Named("never")}}));
  EXPECT_EQ(Read(bglwriter::Write(swapped), "C:\\s\\2.bgl"), BglResult::Skipped);
  // Too short for a header, these two files are still skipped, not damaged: the bytes they lack
  // count as zeros, so the magic comes out as 0x0000 and 0x0001.
  EXPECT_EQ(Read("", "C:\\s\\empty.bgl"), BglResult::Skipped);
  EXPECT_EQ(Read("\x01", "C:\\s\\one byte.bgl"), BglResult::Skipped);
  Read(bglwriter::AirportFile({Named("d")}), "C:\\s\\3.bgl");
  ASSERT_EQ(dset.RowCount(), 4u);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(dset.Rows()[i].fldId, i);
  EXPECT_EQ(counter, 4);
}

TEST_F(BglReaderTest, EmptyCountsAppendNothing) {
  // Even with no sections the file must reach offset 56, where the list would start, or the reader
  // calls it damaged.
  bglwriter::File none;
  EXPECT_EQ(Read(bglwriter::Write(none)), BglResult::Read);
  bglwriter::File file;
  auto noSubsections = Airports({{Named("x")}});
  noSubsections.subsectionCount = 0;
  auto zeroRecords = Airports({{Named("y")}});
  zeroRecords.subsections[0].recordCount = 0;
  // A record count below zero only ends the loop before its first pass, unlike a negative section
  // or subsection count, which marks the file as damaged.
  auto negativeRecords = Airports({{Named("z")}});
  negativeRecords.subsections[0].recordCount = -5;
  file.sections = {noSubsections, zeroRecords, negativeRecords, Airports({{Named("kept")}})};
  EXPECT_EQ(Read(bglwriter::Write(file)), BglResult::Read);
  EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
}

TEST_F(BglReaderTest, NameSubrecords) {
  // The length is passed because the text holds zero bytes; without it the string would end after
  // "Abc" and the trailing padding would go untested.
  auto padded = Named(std::string("  Abc\0\0\0  ", 10));
  auto inner = Named("St. \x01Mary's\tField");
  auto notAName = Named("hidden");
  // Another id in the name's place leaves the name empty, but the airport still gets its row.
  notAName.nameId = 0x001A;
  auto blank = Named("");
  auto longer = Named("Regional");
  longer.extraBytes = 500;  // the next record starts after what the reader skipped
  ASSERT_EQ(Read(bglwriter::AirportFile({padded, inner, notAName, blank, longer, Named("after")})), BglResult::Read);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Abc", "St. \x01Mary's\tField", "", "", "Regional", "after"}));
}

TEST_F(BglReaderTest, DamagedFilesStopAtTheFirstValueThatDoesNotFitAndKeepEarlierRows) {
  auto good = [] { return Named("good"); };
  struct Case {
    const char* name;
    // A function, so that a case's bytes are built only when the loop reaches it.
    std::function<std::string()> bytes;
    size_t rowsKept;
  };
  const std::vector<Case> cases = {
      {"short header",
       [] { return std::string("\x01\x02\x00\x00", 4); }, 0},
      {"magic alone", [] { return std::string("\x01\x02", 2); }, 0},
      {"section count beyond the file",
       [] {
         bglwriter::File f;
         // 100000000 entries of 20 bytes would need 2000000000 bytes; the reader compares that
         // with the file size before it allocates the list.
         f.sectionCount = 100000000;
         return bglwriter::Write(f);
       }, 0},
      {"negative section count",
       [] {
         bglwriter::File f;
         f.sectionCount = -2;
         return bglwriter::Write(f);
       }, 0},
      {"negative subsection count",
       [&] {
         bglwriter::File f;
         auto bad = Airports({{good()}});
         bad.subsectionCount = -3;
         // The good section comes first, so its row is already in the table when the second
         // section fails.
         f.sections = {Airports({{good()}}), bad};
         return bglwriter::Write(f);
       }, 1},
      {"subsection headers beyond the file",
       [&] {
         bglwriter::File f;
         auto bad = Airports({{good()}});
         bad.subsectionCount = 70000000;
         f.sections = {Airports({{good()}}), bad};
         return bglwriter::Write(f);
       }, 1},
      {"more records than the file holds",
       [&] {
         bglwriter::File f;
         auto s = Airports({{good(), good()}});
         // The record count is not checked up front: both real records are appended, and the read
         // of a third fails.
         s.subsections[0].recordCount = 2000000000;
         f.sections = {s};
         return bglwriter::Write(f);
       }, 2},
      {"record size zero",
       [&] {
         auto a = good();
         // The size is checked after the row is appended, so this record is kept and only the one
         // behind it is lost.
         a.recordSize = 0;
         return bglwriter::AirportFile({a, good()});
       }, 1},
      {"negative record size",
       [&] {
         auto a = good();
         a.recordSize = -200;
         return bglwriter::AirportFile({good(), a, good()});
       }, 2},
      {"name size below its header",
       [&] {
         auto a = good();
         // A name's size includes its own 6-byte header, so 2 is refused before the row is
         // appended.
         a.nameSize = 2;
         return bglwriter::AirportFile({good(), a});
       }, 1},
      {"name beyond the file",
       [&] {
         auto a = good();
         a.nameSize = 0x7FFFFFF0;
         return bglwriter::AirportFile({good(), a});
       }, 1},
      {"file cut inside a record",
       [&] {
         std::string bytes = bglwriter::AirportFile({good(), good()});
         // Fixed part and name of "good" take 58 + 4 = 62 bytes, so losing 60 leaves the second
         // record incomplete and without a row.
         return bytes.substr(0, bytes.size() - 60);
       }, 1},
  };
  for (const Case& c : cases) {
    // Rows and counter would otherwise add up from case to case, and rowsKept counts one file
    // alone.
    dset.CloseTable();
    dset.CreateTable();
    counter = 0;
    EXPECT_EQ(Read(c.bytes()), BglResult::Damaged) << c.name;
    EXPECT_EQ(dset.RowCount(), c.rowsKept) << c.name;
    // The counter must match the rows kept even after damage, since the next file numbers its rows
    // from it.
    EXPECT_EQ(counter, static_cast<int32_t>(c.rowsKept)) << c.name;
  }
}

TEST_F(BglReaderTest, AFileThatCannotBeOpenedThrows) {
  // Failing to open is an exception, not a BglResult: the three results describe only files whose
  // bytes could be looked at.
  EXPECT_THROW(ReadBglFile(fs, dset, "C:\\missing.bgl", counter), Error);
  fs.AddFile("C:\\locked.bgl", bglwriter::AirportFile({Named("x")}));
  fs.Lock("C:\\locked.bgl");
  EXPECT_THROW(ReadBglFile(fs, dset, "C:\\locked.bgl", counter), Error);
}

}  // namespace
}  // namespace korvalin
