/*
 * Builds a small sorted fix table, encodes it to kPath in a memory file system, and checks what
 * LookupFixes, LoadFixTable and FixTableNeedsBuilding make of it. Describe turns looked-up rows
 * into strings, so one comparison covers both content and order. Tests of bad files overwrite
 * kPath; each test gets a new fixture, so the change stays its own. An answer without a value
 * means there is no usable table, an empty one means the table lacks the idents, and an Error
 * means damage.
 */
#include "airportdb/table/fix_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "airportdb/table/fix_lookup.h"
#include "bglwriter/bgl_writer.h"
#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kPath[] = "C:\\data\\fixes_fsx.dat";

FixTableRow Row(const std::string& ident, const std::string& region, FixKind kind, uint32_t source,
                const std::string& airport = "", int32_t lat = 1000) {
  return {{Base38Value(ident), bglwriter::RegionWord(region, airport), lat, -lat, kind}, source};
}

// Rows in ident order, as a build hands them over.
FixTable Sorted(FixTable table) {
  // Stable, so rows of one ident keep the order they were added in; the expected order of the CIV
  // rows rests on it.
  std::stable_sort(table.rows.begin(), table.rows.end(),
                   [](const FixTableRow& a, const FixTableRow& b) { return a.fix.ident < b.fix.ident; });
  return table;
}

std::vector<std::string> Describe(const FixRows& rows) {
  std::vector<std::string> out;
  for (const FixRow& r : rows)
    out.push_back(r.ident + " " + r.region + " " + r.airport + " " + std::to_string(static_cast<int>(r.kind)) + " " +
                  std::to_string(r.lat) + " " + r.source);
  return out;
}

class FixTableTest : public testing::Test {
 protected:
  // A table whose idents run over many small blocks: rows of one ident cross block ends.
  void SetUp() override {
    table.sources = {"C:\\FSX\\Addon Scenery\\scenery", "C:\\FSX\\Scenery\\0501\\scenery", "unused"};
    for (int i = 0; i < 7; ++i) table.rows.push_back(Row("CIV", "EB", FixKind::Vor, 1, "", 100 + i));
    table.rows.push_back(Row("CIV", "LF", FixKind::Ndb, 0));
    table.rows.push_back(Row("DH111", "ED", FixKind::Waypoint, 0, "EDDH"));
    for (const char* ident : {"A", "BUB", "CMB", "Z9999", "0"})
      table.rows.push_back(Row(ident, "K", FixKind::Waypoint, 1));
    table = Sorted(table);
    // Three rows a block spread the 14 rows over five blocks: 0, A and BUB fill the first, and the
    // eight CIV rows take the second, the third and two places of the fourth.
    fs.AddFile(kPath, EncodeFixTable(table, 3));
  }

  MemoryFileSystem fs;
  FixTable table;
};

TEST_F(FixTableTest, LookupReadsEveryFixOfEachIdent) {
  // The lower-case civ has the base-38 value 0 and matches no row, and the second CIV adds
  // nothing. The answer follows the request, not the file: A comes last although its value, 12, is
  // the lowest found.
  const std::optional<FixRows> found = LookupFixes(fs, kPath, {"CIV", "DH111", "NONE", "civ", "CIV", "A"});
  ASSERT_TRUE(found);
  std::vector<std::string> expected;
  for (int i = 0; i < 7; ++i)
    expected.push_back("CIV EB  0 " + std::to_string(100 + i) + " C:\\FSX\\Scenery\\0501\\scenery");
  expected.push_back("CIV LF  1 1000 C:\\FSX\\Addon Scenery\\scenery");
  expected.push_back("DH111 ED EDDH 2 1000 C:\\FSX\\Addon Scenery\\scenery");
  expected.push_back("A K  2 1000 C:\\FSX\\Scenery\\0501\\scenery");
  EXPECT_EQ(Describe(*found), expected);
  // Every ident at either end of the order is found too.
  for (const char* ident : {"0", "Z9999", "BUB", "CMB"})
    EXPECT_EQ(LookupFixes(fs, kPath, {ident})->size(), 1u) << ident;
}

TEST_F(FixTableTest, TheWholeFileReadsBackAsWritten) {
  const FixTable back = LoadFixTable(fs, kPath);
  ASSERT_EQ(back.rows.size(), table.rows.size());
  for (size_t i = 0; i < back.rows.size(); ++i) {
    EXPECT_EQ(back.rows[i].fix.ident, table.rows[i].fix.ident);
    EXPECT_EQ(back.rows[i].fix.regionWord, table.rows[i].fix.regionWord);
    EXPECT_EQ(back.rows[i].fix.lat, table.rows[i].fix.lat);
    // Compared by name, since an index may change when an unused source is dropped.
    EXPECT_EQ(back.sources[back.rows[i].source], table.sources[table.rows[i].source]);
  }
  // The source no row names is not kept.
  EXPECT_EQ(back.sources.size(), 2u);
  EXPECT_FALSE(FixTableNeedsBuilding(fs, kPath));
}

// No table, another program's file or another version: no fixes are known, which a
// conversion takes as no navigation data, and a build makes the table. Damage throws.
TEST_F(FixTableTest, MissingOldAndDamagedTables) {
  EXPECT_FALSE(LookupFixes(fs, "C:\\data\\none.dat", {"CIV"}).has_value());
  EXPECT_TRUE(FixTableNeedsBuilding(fs, "C:\\data\\none.dat"));
  std::string bytes = fs.Contents(kPath);
  std::string old = bytes;
  old[8] = 0;  // the format version
  fs.AddFile(kPath, old);
  EXPECT_FALSE(LookupFixes(fs, kPath, {"CIV"}).has_value());
  EXPECT_TRUE(FixTableNeedsBuilding(fs, kPath));
  // The magic of the airports' table: a foreign file here.
  fs.AddFile(kPath, "KVAPTBL\x1A and more");
  EXPECT_FALSE(LookupFixes(fs, kPath, {"CIV"}).has_value());

  // The last two offsets count back from the end: 8 bytes of checksum, then 14 rows of 21 bytes,
  // then the index. So 3 bytes before the rows lies in the index, and 2 bytes past their start in
  // the first row.
  struct Case {
    const char* what;
    size_t at;
  } cases[] = {{"the header", 13},
               {"the sources", 60},
               {"the index", bytes.size() - 8 - 14 * 21 - 3},
               {"a row", bytes.size() - 8 - 14 * 21 + 2}};
  for (const Case& c : cases) {
    std::string damaged = bytes;
    damaged[c.at] = static_cast<char>(damaged[c.at] ^ 0x40);
    fs.AddFile(kPath, damaged);
    // Names every ident of the table, so that the block with the damaged row is among those read.
    EXPECT_THROW(LookupFixes(fs, kPath, {"CIV", "A", "BUB", "CMB", "Z9999", "0", "DH111"}), Error) << c.what;
    EXPECT_THROW(LoadFixTable(fs, kPath), Error) << c.what;
  }
  // Cuts only the closing checksum; the header's bytes are intact, yet the table must count as one
  // to build.
  fs.AddFile(kPath, bytes.substr(0, bytes.size() - 1));
  EXPECT_THROW(LookupFixes(fs, kPath, {"CIV"}), Error);
  EXPECT_TRUE(FixTableNeedsBuilding(fs, kPath));
}

TEST(FixTableEmptyTest, AnEmptyTableIsATable) {
  MemoryFileSystem fs;
  fs.AddFile(kPath, EncodeFixTable({}));
  EXPECT_TRUE(LookupFixes(fs, kPath, {"CIV"})->empty());
  EXPECT_FALSE(FixTableNeedsBuilding(fs, kPath));
  EXPECT_TRUE(LoadFixTable(fs, kPath).rows.empty());
}

}  // namespace
}  // namespace korvalin
