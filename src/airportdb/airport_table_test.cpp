/*
 * Tests the airport table in memory and on disk, and the checksum that closes its file. The table
 * tests share one pattern: create, append, save to a memory file system, close, load again and
 * compare, so that what is compared came from the file. The damage tests start from a good file's
 * bytes, change them and expect the load to throw. The checksum tests compare fixed values and
 * then look for changes that go unnoticed.
 */
#include "airportdb/airport_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "airportdb/table_file.h"
#include "common/checksum.h"
#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kFile[] = "C:\\data\\airpd_fs9.dat";

// Gives the message of the Error that `f` throws, or "no error", so a missing failure shows up as
// a plain text mismatch. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

// GoogleTest builds a new fixture for each test, so each starts with a closed table and a file
// system that holds just the data folder.
class AirportTableTest : public testing::Test {
 protected:
  void SetUp() override { fs.AddFolder("C:\\data"); }
  MemoryFileSystem fs;
  AirportTable dset;
};

TEST_F(AirportTableTest, OpenAndClosedStatesGuardTheOperations) {
  EXPECT_EQ(ErrorOf([&] { dset.AppendRow(0, 0, 0, 0, 0, ""); }),
            "dset: Cannot perform this operation on a closed dataset");
  EXPECT_EQ(ErrorOf([&] { dset.FindFirstRow(Field::fldIcao, 0); }),
            "dset: Cannot perform this operation on a closed dataset");
  dset.CreateTable();
  dset.AppendRow(0, 64, 1, 2, 3, "A");
  EXPECT_EQ(ErrorOf([&] { dset.CreateTable(); }), "dset: Cannot perform this operation on an open dataset");
  EXPECT_EQ(dset.RowCount(), 1u);  // the failed create changed nothing
  dset.CloseTable();
  EXPECT_EQ(dset.RowCount(), 0u);
  // Creating again after a close must not bring the old row back.
  dset.CreateTable();
  EXPECT_EQ(dset.RowCount(), 0u);
}

TEST_F(AirportTableTest, WordsAndNamesSurviveSaveAndLoad) {
  dset.CreateTable();
  const std::string highBytes = "Aéroport \xD4\xE0 \x01\xFF";
  // 0x97210BE0 does not fit a positive int32_t, so this key is stored as a negative number; the
  // check below casts it back. The extreme coordinates test that all 32 bits and the sign survive.
  dset.AppendRow(0, static_cast<int32_t>(0x97210BE0u), INT32_MIN, -1, INT32_MAX, highBytes);
  // Names are cut to what the file can hold: 300 letters come back as 255. The next row's name
  // ends at its NUL, so of its seven characters "Abc" remains.
  dset.AppendRow(1, 64, 0, 0, -3353, std::string(300, 'n'));
  dset.AppendRow(2, 64, 5, 5, 5, std::string("Abc\0def", 7));
  dset.AppendRow(3, 96, 7, 7, 7, "");
  dset.SaveTable(fs, kFile);
  dset.CloseTable();

  dset.LoadTable(fs, kFile);
  ASSERT_EQ(dset.RowCount(), 4u);
  const auto& r = dset.Rows();
  EXPECT_EQ(static_cast<uint32_t>(r[0].fldIcao), 0x97210BE0u);
  EXPECT_EQ(r[0].fldLat, INT32_MIN);
  EXPECT_EQ(r[0].fldLon, -1);
  EXPECT_EQ(r[0].fldAlt, INT32_MAX);
  EXPECT_EQ(dset.NameOf(r[0]), highBytes);
  EXPECT_EQ(dset.NameOf(r[1]), std::string(255, 'n'));
  EXPECT_EQ(dset.NameOf(r[2]), "Abc");
  EXPECT_EQ(dset.NameOf(r[3]), "");
  EXPECT_EQ(r[3].fldId, 3);
}

TEST_F(AirportTableTest, FindFirstRowTakesTheFirstMatchInAppendOrder) {
  dset.CreateTable();
  dset.AppendRow(0, 64, 1, 1, 1, "first");
  dset.AppendRow(1, 96, 2, 2, 2, "other");
  dset.AppendRow(2, 96, 3, 3, 3, "second");
  // Key 96 is in rows 1 and 2, and row 1 must win. A successful search also selects the row that
  // ReadText and ReadInt then read.
  EXPECT_TRUE(dset.FindFirstRow(Field::fldIcao, 96));
  EXPECT_EQ(dset.ReadText(Field::fldName), "other");
  EXPECT_EQ(dset.ReadInt(Field::fldLat), 2);
  EXPECT_FALSE(dset.FindFirstRow(Field::fldIcao, 128));
  // A search works on other columns too: latitude 3 is found in the last row alone.
  EXPECT_TRUE(dset.FindFirstRow(Field::fldLat, 3));
  EXPECT_EQ(dset.ReadText(Field::fldName), "second");
}

TEST_F(AirportTableTest, EmptyTableSavesAndLoads) {
  dset.CreateTable();
  dset.SaveTable(fs, kFile);
  dset.CloseTable();
  dset.LoadTable(fs, kFile);
  // A loaded table without rows is open, which sets it apart from a closed one, whose row count is
  // also 0.
  EXPECT_TRUE(dset.IsOpen());
  EXPECT_EQ(dset.RowCount(), 0u);
  EXPECT_FALSE(dset.FindFirstRow(Field::fldIcao, 0));
}

TEST_F(AirportTableTest, ForeignOrDamagedFilesAreRefusedByName) {
  dset.CreateTable();
  dset.AppendRow(0, 64, 1, 1, 1, "Alpha");
  dset.AppendRow(1, 96, 2, 2, 2, "Bravo");
  const std::string good = EncodeTable(dset);
  dset.CloseTable();

  // Replaces the last eight bytes with the checksum of what precedes them, lowest byte first.
  // Without this, a changed body would fail on its checksum, and the check that the case is meant
  // for would not be reached.
  auto withChecksum = [](std::string body) {
    body.resize(body.size() - 8);
    const uint64_t sum = ChecksumOf(body.data(), body.size());
    for (int i = 0; i < 8; ++i) body += static_cast<char>(sum >> (8 * i));
    return body;
  };
  std::string flipped = good;
  // This byte lies just before the eight checksum bytes, which stay as they were, so the stored
  // sum no longer fits the body.
  flipped[flipped.size() - 10] ^= 0x40;
  std::string newer = good;
  // Byte 8 holds the format version, the number that the version messages below quote.
  newer[8] = 3;
  std::string older = good;  // version 1 ended in a CRC-32
  older[8] = 1;
  std::string badCount = good;  // a row count that the bytes cannot hold, with a valid checksum
  badCount[good.find("fldName") + 10] = '\x7F';
  // Leaves out the four bytes before the checksum: of a 200-byte file, bytes 0 to 187 and 192 to
  // 199 remain. The next case instead puts one zero byte before the checksum.
  std::string shortRows = good.substr(0, good.size() - 12) + good.substr(good.size() - 8);
  std::string longer = good.substr(0, good.size() - 8) + '\0' + good.substr(good.size() - 8);

  const std::string damaged = "The airports' database \"C:\\data\\airpd_fs9.dat\" is damaged. Please, rebuild it.";
  struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"empty", "", "The file \"C:\\data\\airpd_fs9.dat\" is not an airports' database of this program."},
      {"text", "[flightplan]\r\n", "The file \"C:\\data\\airpd_fs9.dat\" is not an airports' database of this program."},
      {"truncated", good.substr(0, good.size() / 2), damaged},
      {"flipped bit", flipped, damaged},
      {"row count", withChecksum(badCount), damaged},
      {"rows cut", withChecksum(shortRows), damaged},
      {"bytes after the rows", withChecksum(longer), damaged},
      {"checksum cut", good.substr(0, good.size() - 1), damaged},
      {"newer version", withChecksum(newer),
       "The airports' database \"C:\\data\\airpd_fs9.dat\" has format version 3, which this program cannot read. "
       "Please, rebuild it."},
      {"older version", withChecksum(older),
       "The airports' database \"C:\\data\\airpd_fs9.dat\" has format version 1, which this program cannot read. "
       "Please, rebuild it."},
  };
  for (const auto& c : cases) {
    fs.AddFile(kFile, c.bytes);
    EXPECT_EQ(ErrorOf([&] { dset.LoadTable(fs, kFile); }), c.message) << c.name;
    // A refused load must leave the table closed, which also lets the next case load into the same
    // object.
    EXPECT_FALSE(dset.IsOpen()) << c.name;
  }
}

TEST_F(AirportTableTest, FailedSaveKeepsTheOldFile) {
  fs.AddFile(kFile, "old");
  fs.Lock(kFile);
  dset.CreateTable();
  // rfind with position 0 tests for a prefix, so the reason that follows the fixed text may vary.
  EXPECT_EQ(ErrorOf([&] { dset.SaveTable(fs, kFile); }).rfind("Cannot create file \"C:\\data\\airpd_fs9.dat\". ", 0), 0u);
  EXPECT_EQ(fs.Contents(kFile), "old");
}

TEST(AppendAirportTest, ClearsTheLowFiveBitsOfTheIdent) {
  AirportTable dset;
  dset.CreateTable();
  TAirportData d;
  // The low byte 0x3F is 0011 1111 in binary; clearing its five low bits leaves 0010 0000, or
  // 0x20, hence the key 0x01B9D120 below.
  d.Icao = 0x01B9D13F;
  d.Lat = 1;
  d.Lon = 2;
  d.Alt = 3;
  d.NameItem.Name = "Heathrow";
  AppendAirport(dset, 41, d);
  const AirportRow& r = dset.Rows().at(0);
  EXPECT_EQ(r.fldId, 41);
  EXPECT_EQ(r.fldIcao, 0x01B9D120);
  EXPECT_EQ(dset.NameOf(r), "Heathrow");
}

// Every row, in order, from a table that spans several of the reader's chunks, so that
// rows and names lie across chunk ends.
TEST_F(AirportTableTest, LargeTablesLoadWhole) {
  dset.CreateTable();
  // Name lengths run from 0 to 59, so row ends drift across the chunk limits. The names alone come
  // to 265,500 bytes, more than three chunks of 65,536.
  for (int32_t i = 0; i < 9000; ++i) dset.AppendRow(i, i * 32, -i, i * 7, i % 500, std::string(i % 60, static_cast<char>('a' + i % 26)));
  dset.SaveTable(fs, kFile);
  // Rows and names are copied out before the close, which empties the table.
  const std::vector<AirportRow> saved = dset.Rows();
  std::vector<std::string> names;
  for (const AirportRow& r : saved) names.emplace_back(dset.NameOf(r));
  dset.CloseTable();
  ASSERT_GT(fs.Contents(kFile).size(), 3u * 65536);

  dset.LoadTable(fs, kFile);
  ASSERT_EQ(dset.RowCount(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    const AirportRow& r = dset.Rows()[i];
    ASSERT_EQ(std::tie(r.fldId, r.fldIcao, r.fldLat, r.fldLon, r.fldAlt),
              std::tie(saved[i].fldId, saved[i].fldIcao, saved[i].fldLat, saved[i].fldLon, saved[i].fldAlt)) << i;
    ASSERT_EQ(dset.NameOf(r), names[i]) << i;
  }
  dset.CloseTable();

  // Damage in any chunk is found, the last one and the checksum's own bytes included.
  const std::string good = fs.Contents(kFile);
  // The offsets hit the start of the file, the second chunk, the last byte of the third, the last
  // byte before the checksum and the checksum's own last byte.
  for (size_t at : {size_t{100}, size_t{65536 + 5}, size_t{3 * 65536 - 1}, good.size() - 9, good.size() - 1}) {
    std::string bad = good;
    bad[at] ^= 0x01;
    fs.AddFile(kFile, bad);
    EXPECT_THROW(dset.LoadTable(fs, kFile), Error) << at;
  }
}

// Worked out from the description in docs/airport-table-format.md, not from the code:
// tables on disk carry this checksum, so it must not drift.
TEST(ChecksumTest, MatchesTheDocumentedFunction) {
  std::string counting(64, '\0');
  for (size_t i = 0; i < counting.size(); ++i) counting[i] = static_cast<char>(i);
  const std::pair<std::string, uint64_t> cases[] = {
      {"", 0x2F39E33B80459EDDu},
      {"123456789", 0xCF6D9B68A80F340Du},
      {counting, 0xAF33EBFEB4858BB8u},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(ChecksumOf(bytes.data(), bytes.size()), expected) << bytes.size();
}

TEST(ChecksumTest, TakesPartsAndNoticesEveryFlippedBitAndLength) {
  std::string bytes(77, '\0');  // not a whole number of words, so the padded tail counts too
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 53 + 7);
  const uint64_t whole = ChecksumOf(bytes.data(), bytes.size());

  // Feeding 32, 32 and 13 bytes must give the same sum as all 77 at once.
  Checksum parts;
  parts.Update(bytes.data(), 32);
  parts.Update(bytes.data() + 32, 32);
  parts.Update(bytes.data() + 64, 13);
  EXPECT_EQ(parts.Final(), whole);

  for (size_t bit = 0; bit < bytes.size() * 8; ++bit) {
    std::string flipped = bytes;
    flipped[bit / 8] ^= static_cast<char>(1 << (bit % 8));
    ASSERT_NE(ChecksumOf(flipped.data(), flipped.size()), whole) << "bit " << bit;
  }
  // Zero padding of the tail must not hide an added zero byte, so the length has to count as well.
  const std::string longer = bytes + '\0';
  EXPECT_NE(ChecksumOf(longer.data(), longer.size()), whole);
  EXPECT_NE(ChecksumOf(bytes.data(), bytes.size() - 1), whole);
  std::string swapped = bytes;  // two words of different lanes trade places
  std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + 8);
  EXPECT_NE(ChecksumOf(swapped.data(), swapped.size()), whole);
  // The same rule at its smallest: no bytes and one zero byte must differ.
  EXPECT_NE(ChecksumOf("", 0), ChecksumOf("\0", 1));
}

}  // namespace
}  // namespace korvalin
