/*
 * Checks airport lookups against small tables saved to an in-memory file system. The fixture saves
 * four rows as airpd_fs9.dat, and Lookup then asks for a departure and a destination through the
 * shared table object dset. Besides the rows found, the tests watch the state of dset: a lookup
 * must leave it closed, whether it succeeds or throws, unless a build already had it open. The
 * last test compares the lookup with a fully loaded table of thousands of rows and then damages
 * that file.
 */
#include "airportdb/lookup_route.h"

#include <gtest/gtest.h>

#include <new>

#include "airportdb/airport_table.h"
#include "airportdb/encode_icao.h"
#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kData[] = "C:\\data\\";

class LookupRouteTest : public testing::Test {
 protected:
  void SetUp() override {
    fs.AddFolder(kData);
    AirportTable t;
    t.CreateTable();
    // EGLL twice: the first appended row wins. The low bits of the ident were cleared on append.
    t.AppendRow(0, EncodeIcao("EGLL"), 10, 11, 12, "Heathrow");
    t.AppendRow(1, EncodeIcao("EHAM"), 20, 21, -3353, "Schiphol");
    t.AppendRow(2, EncodeIcao("EGLL"), 30, 31, 32, "Heathrow (old)");
    t.AppendRow(3, EncodeIcao("ZZZZZ"), 40, 41, 42, "Top bit");
    t.SaveTable(fs, std::string(kData) + "airpd_fs9.dat");
  }
  TRoute Lookup(const std::string& dep, const std::string& dest) { return LookupRoute(dset, fs, kData, dep, dest); }

  MemoryFileSystem fs;
  AirportTable dset;
};

// What a code without a row must give: Found is false and no field holds anything left over from
// another row.
void ExpectZero(const TEndPoint& p) {
  EXPECT_FALSE(p.Found);
  EXPECT_EQ(p.Icao, 0);
  EXPECT_EQ(p.Lat, 0);
  EXPECT_EQ(p.Lon, 0);
  EXPECT_EQ(p.Alt, 0);
  EXPECT_EQ(p.Name, "");
}

TEST_F(LookupRouteTest, FindsTheFirstRowOfEachCode) {
  const TRoute r = Lookup("EGLL", "EHAM");
  EXPECT_EQ(r.Departure.Name, "Heathrow");
  EXPECT_EQ(r.Departure.Lat, 10);
  EXPECT_EQ(r.Departure.Icao, EncodeIcao("EGLL"));
  EXPECT_EQ(r.Destination.Name, "Schiphol");
  EXPECT_EQ(r.Destination.Alt, -3353);
  EXPECT_FALSE(dset.IsOpen());
}

// A missing code at one end must not disturb the other, and the same code may stand at both. The
// last two lines also show that a blank before EGLL does not keep it from being found.
TEST_F(LookupRouteTest, EachEndIsLookedUpOnItsOwn) {
  TRoute r = Lookup("EGLL", "KJFK");
  EXPECT_EQ(r.Departure.Name, "Heathrow");
  ExpectZero(r.Destination);
  r = Lookup("kjfk", "EHAM");
  ExpectZero(r.Departure);
  EXPECT_EQ(r.Destination.Name, "Schiphol");
  r = Lookup("EHAM", "EHAM");
  EXPECT_EQ(r.Departure.Name, "Schiphol");
  EXPECT_EQ(r.Destination.Name, "Schiphol");
  EXPECT_EQ(Lookup("ZZZZZ", " EGLL").Departure.Name, "Top bit");
  EXPECT_EQ(Lookup("ZZZZZ", " EGLL").Destination.Name, "Heathrow");
}

// Five characters fill the key; from the sixth on it wraps round to another airport's.
TEST_F(LookupRouteTest, CodesTooLongForAnIdentFindNothing) {
  // The test means something only while these two keys are equal: BJCLUE would then match
  // Schiphol's row by key alone, and just its length can rule it out.
  ASSERT_EQ(EncodeIcao("BJCLUE"), EncodeIcao("EHAM"));
  const auto found = LookupAirports(dset, fs, kData, {"BJCLUE", "EHAM", "ZZZZZ", "EGLLXX"});
  ASSERT_EQ(found.size(), 4u);
  ExpectZero(found[0]);
  EXPECT_EQ(found[1].Name, "Schiphol");
  EXPECT_EQ(found[2].Name, "Top bit");
  ExpectZero(found[3]);
}

TEST_F(LookupRouteTest, RunningOutOfMemoryNamesTheTable) {
  // A file system whose open runs out of memory. The std::bad_alloc must reach the caller as an
  // Error that names the table.
  struct : MemoryFileSystem {
    std::unique_ptr<RandomAccessFile> OpenForRead(const std::string&) override { throw std::bad_alloc(); }
  } hungry;
  try {
    LookupRoute(dset, hungry, kData, "EGLL", "EHAM");
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Out of memory while reading \"C:\\data\\airpd_fs9.dat\".");
  }
  EXPECT_FALSE(dset.IsOpen());
}

TEST_F(LookupRouteTest, AFailedLookupClosesTheTableSoTheNextOneWorks) {
  // The good bytes are kept under another name, because the next line overwrites the table and the
  // last lookup needs it back. That lookup uses the same dset, so it would fail if the error had
  // left the table open.
  fs.AddFile(std::string(kData) + "airpd_fs9.dat.bak", fs.Contents(std::string(kData) + "airpd_fs9.dat"));
  fs.AddFile(std::string(kData) + "airpd_fs9.dat", "garbage");
  EXPECT_THROW(Lookup("EGLL", "EHAM"), Error);
  EXPECT_FALSE(dset.IsOpen());
  fs.AddFile(std::string(kData) + "airpd_fs9.dat", fs.Contents(std::string(kData) + "airpd_fs9.dat.bak"));
  EXPECT_EQ(Lookup("EGLL", "EHAM").Departure.Name, "Heathrow");
}

TEST_F(LookupRouteTest, MissingTableNamesTheFile) {
  MemoryFileSystem empty;
  try {
    LookupRoute(dset, empty, kData, "EGLL", "EHAM");
    FAIL();
  } catch (const Error& e) {
    // rfind from position 0 tests for a prefix, so the text that follows the file name is left
    // open.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"C:\\data\\airpd_fs9.dat\". ", 0), 0u) << e.what();
  }
  EXPECT_FALSE(dset.IsOpen());
}

TEST_F(LookupRouteTest, ALookupDuringABuildFailsAndLeavesTheBuildAlone) {
  // An open table with one row stands for a build in progress. The lookup must throw rather than
  // load over it, and the row must still be there afterwards.
  dset.CreateTable();
  dset.AppendRow(0, 1, 2, 3, 4, "building");
  EXPECT_THROW(Lookup("EGLL", "EHAM"), Error);
  EXPECT_TRUE(dset.IsOpen());
  EXPECT_EQ(dset.RowCount(), 1u);
}

// Answers keep the positions of the codes: XXXX has no row but still takes up its place, so EGLL
// stays at index 2.
TEST_F(LookupRouteTest, LookupAirportsAnswersEveryCode) {
  const auto found = LookupAirports(dset, fs, kData, {"EHAM", "XXXX", "EGLL"});
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].Name, "Schiphol");
  ExpectZero(found[1]);
  EXPECT_EQ(found[2].Name, "Heathrow");
}

// The lookup reads the file as it streams by; it must answer as the loaded table does,
// and refuse damage that lies after the rows it wanted.
TEST(LookupAirportsStreamTest, AnswersAsTheLoadedTableAndRefusesLateDamage) {
  MemoryFileSystem fs;
  fs.AddFolder(kData);
  const std::string path = std::string(kData) + "airpd_fs9.dat";
  std::vector<std::string> codes;
  // The first two letters alone tell the 400 codes apart, since 26 * 26 is 676. Code 27, for
  // example, is "BBX6".
  for (int i = 0; i < 400; ++i) codes.push_back({char('A' + i % 26), char('A' + i / 26 % 26), 'X', char('0' + i % 7)});
  AirportTable t;
  t.CreateTable();
  // 7919 shares no factor with 400, so each run of 400 rows holds every code once in shuffled
  // order, and 8000 rows hold each code 20 times. The row number is part of the name, so a later
  // row of the same code cannot pass for the first.
  for (int32_t i = 0; i < 8000; ++i)  // every code many times, with other rows between
    t.AppendRow(i, EncodeIcao(codes[(i * 7919) % codes.size()]), i, -i, i % 300, std::string(i % 40, 'n') + std::to_string(i));
  t.SaveTable(fs, path);
  t.CloseTable();
  // Added after the table was saved, so it has no row and takes the ExpectZero branch below.
  codes.push_back("NONE");

  AirportTable dset;
  const auto found = LookupAirports(dset, fs, kData, codes);
  ASSERT_EQ(found.size(), codes.size());
  // The reference answers come from t, loaded from the same file, while the lookup used dset.
  t.LoadTable(fs, path);
  for (size_t i = 0; i < codes.size(); ++i) {
    if (!t.FindFirstRow(Field::fldIcao, EncodeIcao(codes[i]))) {
      ExpectZero(found[i]);
      continue;
    }
    EXPECT_TRUE(found[i].Found) << codes[i];
    EXPECT_EQ(found[i].Icao, t.ReadInt(Field::fldIcao)) << codes[i];
    EXPECT_EQ(found[i].Lat, t.ReadInt(Field::fldLat)) << codes[i];
    EXPECT_EQ(found[i].Lon, t.ReadInt(Field::fldLon)) << codes[i];
    EXPECT_EQ(found[i].Alt, t.ReadInt(Field::fldAlt)) << codes[i];
    EXPECT_EQ(found[i].Name, t.ReadText(Field::fldName)) << codes[i];
  }
  t.CloseTable();
  EXPECT_FALSE(dset.IsOpen());

  std::string bad = fs.Contents(path);
  // The code asked for below is in the very first row, so the damage is noticed only if the lookup
  // reads on to the end after it has its answer.
  bad[bad.size() - 20] ^= 0x10;  // in the last row's name
  fs.AddFile(path, bad);
  try {
    LookupAirports(dset, fs, kData, {codes[0]});
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "The airports' database \"C:\\data\\airpd_fs9.dat\" is damaged. Please, rebuild it.");
  }
  EXPECT_FALSE(dset.IsOpen());
}

}  // namespace
}  // namespace korvalin
