#include "airportdb/table/airport_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "airportdb/table/table_file.h"
#include "airportdb/table/table_index.h"
#include "common/checksum.h"
#include "common/error.h"
#include "common/error_of.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kFile[] = "C:\\data\\airpd_fs9.dat";

class AirportTableTest : public testing::Test {
 protected:
  void SetUp() override { fs.AddFolder("C:\\data"); }
  MemoryFileSystem fs;
};

AirportRow Row(int32_t id, int32_t icaoKey, int32_t lat, int32_t lon, int32_t alt, std::string name) {
  return {id, icaoKey, lat, lon, alt, std::move(name)};
}

TEST_F(AirportTableTest, WordsAndNamesSurviveSaveAndLoad) {
  const std::string highBytes = "Aéroport \xD4\xE0 \x01\xFF";
  SaveTable(fs, kFile,
            {Row(0, static_cast<int32_t>(0x97210BE0u), INT32_MIN, -1, INT32_MAX, highBytes),
             Row(1, 64, 0, 0, -3353, std::string(300, 'n')), Row(2, 96, 7, 7, 7, "")});

  const AirportRows r = LoadTable(fs, kFile);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(static_cast<uint32_t>(r[0].icaoKey), 0x97210BE0u);
  EXPECT_EQ(r[0].lat, INT32_MIN);
  EXPECT_EQ(r[0].lon, -1);
  EXPECT_EQ(r[0].alt, INT32_MAX);
  EXPECT_EQ(r[0].name, highBytes);
  EXPECT_EQ(r[1].name, std::string(255, 'n'));
  EXPECT_EQ(r[2].name, "");
  EXPECT_EQ(r[2].id, 2);
}

TEST_F(AirportTableTest, EmptyTableSavesAndLoads) {
  SaveTable(fs, kFile, {});
  EXPECT_EQ(LoadTable(fs, kFile).size(), 0u);
}

// Both ways of reading refuse these files, with the same message: the whole check of
// dump-db, and the lookups, which read the header, the index and the rows of their codes.
TEST_F(AirportTableTest, ForeignOrDamagedFilesAreRefusedByName) {
  const std::string good = EncodeTable({Row(0, 64, 1, 1, 1, "Alpha"), Row(1, 96, 2, 2, 2, "Bravo")});

  // Damage that the checksums do not show: the header's and the whole's made anew.
  auto resealed = [](std::string bytes) {
    auto put = [&](size_t at, uint64_t sum) {
      for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>(sum >> (8 * i));
    };
    if (bytes.size() >= 117) put(109, ChecksumOf(bytes.data(), 109));
    put(bytes.size() - 8, ChecksumOf(bytes.data(), bytes.size() - 8));
    return bytes;
  };
  std::string flipped = good;
  flipped[flipped.size() - 10] ^= 0x40;
  std::string newer = good;
  newer[8] = 4;
  std::string older = good;  // version 2 had no index, version 1 ended in a CRC-32
  older[8] = 2;
  std::string oldest = good;
  oldest[8] = 1;
  std::string badCount = good;  // a row count that the bytes cannot hold
  badCount[good.find("fldName") + 10] = '\x7F';
  std::string moreKeys = good;  // more keys than the index holds
  moreKeys[81] = 3;
  std::string leafBlocks = good;  // entries per block that a reader must not follow
  leafBlocks[85] = 1;
  const std::string shortRows = good.substr(0, good.size() - 12) + good.substr(good.size() - 8);
  const std::string longer = good.substr(0, good.size() - 8) + '\0' + good.substr(good.size() - 8);

  const std::string damaged = "The airports' database \"C:\\data\\airpd_fs9.dat\" is damaged. Please, rebuild it.";
  const std::string foreign = "The file \"C:\\data\\airpd_fs9.dat\" is not an airports' database of this program.";
  auto version = [](int n) {
    return "The airports' database \"C:\\data\\airpd_fs9.dat\" has format version " + std::to_string(n) +
           ", which this program cannot read. Please, rebuild it.";
  };
  struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"empty", "", foreign},
      {"text", "[flightplan]\r\n", foreign},
      {"magic only", "KVAPTBL\x1A", damaged},
      {"truncated", good.substr(0, good.size() / 2), damaged},
      {"header cut", good.substr(0, 100), damaged},
      {"flipped bit in a row", flipped, damaged},
      {"row count", resealed(badCount), damaged},
      {"key count", resealed(moreKeys), damaged},
      {"entries per block", resealed(leafBlocks), damaged},
      {"rows cut", resealed(shortRows), damaged},
      {"bytes after the rows", resealed(longer), damaged},
      {"checksum cut", good.substr(0, good.size() - 1), damaged},
      {"newer version", resealed(newer), version(4)},
      {"older version without an index", resealed(older), version(2)},
      {"oldest version", resealed(oldest), version(1)},
  };
  for (const auto& c : cases) {
    fs.AddFile(kFile, c.bytes);
    EXPECT_EQ(ErrorOf([&] { LoadTable(fs, kFile); }), c.message) << c.name;
    EXPECT_EQ(ErrorOf([&] {
                const auto file = fs.OpenForRead(kFile);
                TableIndex index(*file, kFile);
                index.FirstRow(64);
                index.FirstRow(96);
              }),
              c.message)
        << c.name;
  }
}

TEST_F(AirportTableTest, FailedSaveKeepsTheOldFile) {
  fs.AddFile(kFile, "old");
  fs.Lock(kFile);
  EXPECT_EQ(ErrorOf([&] { SaveTable(fs, kFile, {}); }).rfind("Cannot create file \"C:\\data\\airpd_fs9.dat\". ", 0),
            0u);
  EXPECT_EQ(fs.Contents(kFile), "old");
}

// Every row, in order, from a table whose index has several levels; damage anywhere is
// found by the whole check.
TEST_F(AirportTableTest, LargeTablesLoadWhole) {
  AirportRows saved;
  for (int32_t i = 0; i < 9000; ++i)
    saved.push_back(Row(i, i * 32, -i, i * 7, i % 500, std::string(i % 60, static_cast<char>('a' + i % 26))));
  SaveTable(fs, kFile, saved);
  ASSERT_GT(fs.Contents(kFile).size(), 3u * 65536);

  const AirportRows loaded = LoadTable(fs, kFile);
  ASSERT_EQ(loaded.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    const AirportRow& r = loaded[i];
    ASSERT_EQ(std::tie(r.id, r.icaoKey, r.lat, r.lon, r.alt, r.name),
              std::tie(saved[i].id, saved[i].icaoKey, saved[i].lat, saved[i].lon, saved[i].alt, saved[i].name))
        << i;
  }

  // Damage in any chunk is found, the last one and the checksum's own bytes included.
  const std::string good = fs.Contents(kFile);
  for (size_t at : {size_t{100}, size_t{65536 + 5}, size_t{3 * 65536 - 1}, good.size() - 9, good.size() - 1}) {
    std::string bad = good;
    bad[at] ^= 0x01;
    fs.AddFile(kFile, bad);
    EXPECT_THROW(LoadTable(fs, kFile), Error) << at;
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
  for (const auto& [bytes, expected] : cases)
    EXPECT_EQ(ChecksumOf(bytes.data(), bytes.size()), expected) << bytes.size();
}

TEST(ChecksumTest, TakesPartsAndNoticesEveryFlippedBitAndLength) {
  std::string bytes(77, '\0');  // not a whole number of words, so the padded tail counts too
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 53 + 7);
  const uint64_t whole = ChecksumOf(bytes.data(), bytes.size());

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
  const std::string longer = bytes + '\0';
  EXPECT_NE(ChecksumOf(longer.data(), longer.size()), whole);
  EXPECT_NE(ChecksumOf(bytes.data(), bytes.size() - 1), whole);
  std::string swapped = bytes;  // two words of different lanes trade places
  std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + 8);
  EXPECT_NE(ChecksumOf(swapped.data(), swapped.size()), whole);
  EXPECT_NE(ChecksumOf("", 0), ChecksumOf("\0", 1));
}

}  // namespace
}  // namespace korvalin
