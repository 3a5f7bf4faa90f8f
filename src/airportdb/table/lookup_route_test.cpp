#include "airportdb/table/lookup_route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>

#include "airportdb/table/airport_table.h"
#include "airportdb/table/encode_icao.h"
#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kData[] = "C:\\data\\";
const std::string kTable = std::string(kData) + "airpd_fs9.dat";

class LookupRouteTest : public testing::Test {
 protected:
  void SetUp() override {
    fs.AddFolder(kData);
    // EGLL twice: the first row wins.
    SaveTable(fs, kTable,
              {{0, EncodeIcao("EGLL"), 10, 11, 12, "Heathrow"},
               {1, EncodeIcao("EHAM"), 20, 21, -3353, "Schiphol"},
               {2, EncodeIcao("EGLL"), 30, 31, 32, "Heathrow (old)"},
               {3, EncodeIcao("ZZZZZ"), 40, 41, 42, "Top bit"}});
  }
  Route Lookup(const std::string& dep, const std::string& dest) { return LookupRoute(fs, kTable, dep, dest); }

  MemoryFileSystem fs;
};

void ExpectNone(const std::optional<AirportRow>& p) { EXPECT_FALSE(p.has_value()); }

TEST_F(LookupRouteTest, FindsTheFirstRowOfEachCode) {
  const Route r = Lookup("EGLL", "EHAM");
  EXPECT_EQ(r.departure->name, "Heathrow");
  EXPECT_EQ(r.departure->lat, 10);
  EXPECT_EQ(r.departure->icaoKey, EncodeIcao("EGLL"));
  EXPECT_EQ(r.destination->name, "Schiphol");
  EXPECT_EQ(r.destination->alt, -3353);
}

TEST_F(LookupRouteTest, EachEndIsLookedUpOnItsOwn) {
  Route r = Lookup("EGLL", "KJFK");
  EXPECT_EQ(r.departure->name, "Heathrow");
  ExpectNone(r.destination);
  r = Lookup("kjfk", "EHAM");
  ExpectNone(r.departure);
  EXPECT_EQ(r.destination->name, "Schiphol");
  r = Lookup("EHAM", "EHAM");
  EXPECT_EQ(r.departure->name, "Schiphol");
  EXPECT_EQ(r.destination->name, "Schiphol");
  EXPECT_EQ(Lookup("ZZZZZ", " EGLL").departure->name, "Top bit");
  EXPECT_EQ(Lookup("ZZZZZ", " EGLL").destination->name, "Heathrow");
}

// Five characters fill the key; from the sixth on it wraps round to another airport's.
TEST_F(LookupRouteTest, CodesTooLongForAnIdentFindNothing) {
  ASSERT_EQ(EncodeIcao("BJCLUE"), EncodeIcao("EHAM"));
  const auto found = LookupAirports(fs, kTable, {"BJCLUE", "EHAM", "ZZZZZ", "EGLLXX"});
  ASSERT_EQ(found.size(), 4u);
  ExpectNone(found[0]);
  EXPECT_EQ(found[1]->name, "Schiphol");
  EXPECT_EQ(found[2]->name, "Top bit");
  ExpectNone(found[3]);
}

TEST_F(LookupRouteTest, RunningOutOfMemoryNamesTheTable) {
  struct : MemoryFileSystem {
    std::unique_ptr<RandomAccessFile> OpenForRead(const std::string&) override { throw std::bad_alloc(); }
  } hungry;
  try {
    LookupRoute(hungry, kTable, "EGLL", "EHAM");
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Out of memory while reading \"C:\\data\\airpd_fs9.dat\".");
  }
}

TEST_F(LookupRouteTest, AFailedLookupLeavesNothingBehindForTheNextOne) {
  fs.AddFile(kTable + ".bak", fs.Contents(kTable));
  fs.AddFile(kTable, "garbage");
  EXPECT_THROW(Lookup("EGLL", "EHAM"), Error);
  fs.AddFile(kTable, fs.Contents(kTable + ".bak"));
  EXPECT_EQ(Lookup("EGLL", "EHAM").departure->name, "Heathrow");
}

TEST_F(LookupRouteTest, MissingTableNamesTheFile) {
  MemoryFileSystem empty;
  try {
    LookupRoute(empty, kTable, "EGLL", "EHAM");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"C:\\data\\airpd_fs9.dat\". ", 0), 0u) << e.what();
    EXPECT_EQ(e.Kind(), ErrorKind::NotFound);
  }
}

TEST_F(LookupRouteTest, LookupAirportsAnswersEveryCode) {
  const auto found = LookupAirports(fs, kTable, {"EHAM", "XXXX", "EGLL"});
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->name, "Schiphol");
  ExpectNone(found[1]);
  EXPECT_EQ(found[2]->name, "Heathrow");
}

// The lookup goes through the file's index; it must answer as the loaded table does. It
// refuses damage in a row it returns, and answers as before when the damaged row is one
// that an earlier row of its code hides, which only the whole check of dump-db finds.
TEST(LookupAirportsIndexTest, AnswersAsTheLoadedTableAndRefusesDamageInTheRowsItReturns) {
  MemoryFileSystem fs;
  fs.AddFolder(kData);
  const std::string path = std::string(kData) + "airpd_fs9.dat";
  std::vector<std::string> codes;
  for (int i = 0; i < 400; ++i) codes.push_back({char('A' + i % 26), char('A' + i / 26 % 26), 'X', char('0' + i % 7)});
  AirportRows table;
  for (int32_t i = 0; i < 8000; ++i)  // every code many times, with other rows between
    table.push_back({i, EncodeIcao(codes[(i * 7919) % codes.size()]), i, -i, i % 300,
                     std::string(i % 40, 'n') + std::to_string(i)});
  SaveTable(fs, path, table);
  codes.push_back("NONE");

  const auto found = LookupAirports(fs, path, codes);
  ASSERT_EQ(found.size(), codes.size());
  const AirportRows loaded = LoadTable(fs, path);
  for (size_t i = 0; i < codes.size(); ++i) {
    const auto first = std::find_if(loaded.begin(), loaded.end(),
                                    [&](const AirportRow& r) { return r.icaoKey == EncodeIcao(codes[i]); });
    if (first == loaded.end()) {
      ExpectNone(found[i]);
      continue;
    }
    ASSERT_TRUE(found[i].has_value()) << codes[i];
    EXPECT_EQ(found[i]->id, first->id) << codes[i];
    EXPECT_EQ(found[i]->icaoKey, first->icaoKey) << codes[i];
    EXPECT_EQ(found[i]->lat, first->lat) << codes[i];
    EXPECT_EQ(found[i]->lon, first->lon) << codes[i];
    EXPECT_EQ(found[i]->alt, first->alt) << codes[i];
    EXPECT_EQ(found[i]->name, first->name) << codes[i];
  }

  // The last row's code came many times before it; the first row of codes[0] is row 0.
  const std::string good = fs.Contents(path);
  const size_t lastName = good.size() - 8 - table.back().name.size();
  const size_t firstName = good.size() - 8 -
                           (8000 * 21 +
                            [&] {
                              size_t names = 0;
                              for (const AirportRow& r : table) names += r.name.size();
                              return names;
                            }()) +
                           21;
  const std::string damaged = "The airports' database \"C:\\data\\airpd_fs9.dat\" is damaged. Please, rebuild it.";
  const std::string lastCode = codes[(7999 * 7919) % 400];
  struct {
    const char* name;
    size_t at;
    std::string code;
    std::string lookup;  // the lookup's answer: the row's name, or its error
  } cases[] = {
      {"a hidden row, looked up by its code", lastName, lastCode, found[(7999 * 7919) % 400]->name},
      {"a returned row", firstName, codes[0], damaged},
      {"a returned row, another code looked up", firstName, codes[1], found[1]->name},
  };
  for (const auto& c : cases) {
    std::string bad = good;
    bad[c.at] ^= 0x10;
    fs.AddFile(path, bad);
    std::string answer;
    try {
      answer = LookupAirports(fs, path, {c.code})[0]->name;
    } catch (const Error& e) {
      answer = e.what();
      EXPECT_EQ(e.Kind(), ErrorKind::Damaged);
    }
    EXPECT_EQ(answer, c.lookup) << c.name;
    EXPECT_THROW(LoadTable(fs, path), Error) << c.name;
  }
}

// A file system that counts what is read through its open files.
struct CountingFileSystem : MemoryFileSystem {
  struct Counted : RandomAccessFile {
    Counted(std::unique_ptr<RandomAccessFile> f, CountingFileSystem& fs) : file(std::move(f)), owner(fs) {}
    uint64_t Size() const override { return file->Size(); }
    size_t ReadAt(uint64_t offset, void* buffer, size_t count) override {
      ++owner.reads;
      owner.bytes += count;
      return file->ReadAt(offset, buffer, count);
    }
    std::unique_ptr<RandomAccessFile> file;
    CountingFileSystem& owner;
  };
  std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) override {
    return std::make_unique<Counted>(MemoryFileSystem::OpenForRead(path), *this);
  }
  int reads = 0;
  size_t bytes = 0;
};

// What a conversion reads does not grow with the table: the header, one block of each
// level of the index, and the two rows, whether the table holds a thousand airports or a
// few hundred thousand.
TEST(LookupAirportsIndexTest, ReadsOnlyTheBlocksOnTheWayToItsRows) {
  for (int32_t airports : {1000, 75'000}) {
    CountingFileSystem fs;
    fs.AddFolder(kData);
    AirportRows table;
    // Keys with a low bit set, which no code has, around the two ends' rows.
    for (int32_t i = 0; i < airports; ++i) table.push_back({i, i * 32 + 1, i, i, i, "Airport " + std::to_string(i)});
    table[7].icaoKey = EncodeIcao("EGLL");
    table.back().icaoKey = EncodeIcao("EHAM");
    SaveTable(fs, kTable, table);

    const Route r = LookupRoute(fs, kTable, "EGLL", "EHAM");
    ASSERT_EQ(r.departure->name, "Airport 7");
    ASSERT_EQ(r.destination->name, "Airport " + std::to_string(airports - 1));
    // Header, root; then a block of each lower level and a row for each end.
    const int levels = airports <= 204 ? 1 : airports <= 204 * 341 ? 2 : 3;
    EXPECT_EQ(fs.reads, 2 + 2 * levels) << airports;
    EXPECT_LE(fs.bytes, 117 + 4096 + 2 * (levels - 1) * 4096 + 2 * 276) << airports;
  }
}

}  // namespace
}  // namespace korvalin
