#include "airportdb/table/table_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "airportdb/table/airport_table.h"
#include "airportdb/table/table_index.h"
#include "common/checksum.h"
#include "common/error.h"
#include "common/error_of.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

// Long enough that the text lives on the heap, where a freed copy gets overwritten.
const char kFile[] = "C:\\ProgramData\\Vornholt Soft\\Tasmerin\\airpd_fs9.dat";
const std::string kDamaged = std::string("The airports' database \"") + kFile + "\" is damaged. Please, rebuild it.";

// A file of `bytes` opened for reading, as a lookup opens the table.
class OpenTable {
 public:
  explicit OpenTable(const std::string& bytes) {
    fs_.AddFile(kFile, bytes);
    file_ = fs_.OpenForRead(kFile);
  }
  RandomAccessFile& File() { return *file_; }

 private:
  MemoryFileSystem fs_;
  std::unique_ptr<RandomAccessFile> file_;
};

auto Fields(const AirportRow& r) { return std::tie(r.id, r.icaoKey, r.lat, r.lon, r.alt, r.name); }

// The first row of each key, as the index must give it.
std::map<int32_t, AirportRow> FirstRows(const AirportRows& rows) {
  std::map<int32_t, AirportRow> first;
  for (const AirportRow& r : rows) first.emplace(r.icaoKey, r);
  return first;
}

// Keys from nearly the lowest to the highest int32, so the order of signed keys matters;
// every key many times, and some keys only in the last rows.
AirportRows ManyRows() {
  std::vector<int32_t> keys;
  for (int64_t j = 0; j < 700; ++j) keys.push_back(static_cast<int32_t>(j * 6'000'000 - 2'100'000'000));
  keys.push_back(INT32_MAX);
  AirportRows rows;
  for (int32_t i = 0; i < 3000; ++i)
    rows.push_back({i, keys[static_cast<size_t>(i) * 7919 % keys.size()], i, -i, i % 300,
                    std::string(i % 50, 'n') + std::to_string(i)});
  for (int32_t i = 0; i < 10; ++i) rows.push_back({3000 + i, 1'000'003 + 64 * i, i, i, i, "late " + std::to_string(i)});
  return rows;
}

TEST(TableIndexTest, FindsTheFirstRowOfEveryKeyWhateverTheBlockSizes) {
  const AirportRows rows = ManyRows();
  const std::map<int32_t, AirportRow> first = FirstRows(rows);
  const IndexLayout layouts[] = {{2, 2}, {3, 2}, {2, 5}, {7, 3}, {}, {4096, 4096}};
  for (const IndexLayout& layout : layouts) {
    const std::string trace = std::to_string(layout.leafEntries) + "/" + std::to_string(layout.innerEntries);
    OpenTable table(EncodeTable(rows, layout));
    TableIndex index(table.File(), kFile);
    EXPECT_EQ(index.RowCount(), rows.size()) << trace;
    for (const auto& [key, row] : first) {
      const std::optional<AirportRow> found = index.FirstRow(key);
      ASSERT_TRUE(found.has_value()) << trace << " key " << key;
      ASSERT_EQ(Fields(*found), Fields(row)) << trace << " key " << key;
    }
    for (int32_t absent : {INT32_MIN, -2'100'000'000 + 1, 5, 1'000'002, 1'000'004, INT32_MAX - 1})
      EXPECT_FALSE(index.FirstRow(absent).has_value()) << trace << " key " << absent;
  }
}

TEST(TableIndexTest, SmallTablesHaveEveryRowAndNothingElse) {
  const AirportRow one{0, -64, 1, 2, 3, "Only"};
  const AirportRow twice{1, -64, 4, 5, 6, "Second of its code"};
  struct {
    const char* name;
    AirportRows rows;
    std::vector<int32_t> present;
  } cases[] = {
      {"no rows", {}, {}},
      {"one row", {one}, {-64}},
      {"one code twice", {one, twice}, {-64}},
  };
  for (const auto& c : cases) {
    OpenTable table(EncodeTable(c.rows));
    TableIndex index(table.File(), kFile);
    const auto first = FirstRows(c.rows);
    for (int32_t key : {INT32_MIN, -64, 0, INT32_MAX}) {
      const auto found = index.FirstRow(key);
      ASSERT_EQ(found.has_value(), first.count(key) == 1) << c.name << " key " << key;
      if (found) {
        EXPECT_EQ(Fields(*found), Fields(first.at(key))) << c.name;
      }
    }
  }
}

// The file's parts at the offsets docs/airport-table-format.md gives, read by hand: tables
// on disk have this layout, so it must not drift.
TEST(TableFileTest, LaysOutTheDocumentedParts) {
  const AirportRows rows = {{0, 96, 1, 2, 3, "B"}, {1, 64, 4, 5, 6, "AA"}, {2, 96, 7, 8, 9, ""}};
  const std::string file = EncodeTable(rows, {2, 3});
  const auto* p = reinterpret_cast<const unsigned char*>(file.data());
  auto u32 = [&](size_t at) { return ReadU32(p + at); };
  auto u64 = [&](size_t at) { return ReadU64(p + at); };

  EXPECT_EQ(file.substr(0, 8), "KVAPTBL\x1A");
  EXPECT_EQ(u32(8), 3u);
  EXPECT_EQ(u32(12), 6u);
  EXPECT_EQ(file.substr(16, 9), std::string("\x05"
                                            "fldId\x01\x04\x00",
                                            9));
  EXPECT_EQ(u32(77), 3u);           // rows
  EXPECT_EQ(u32(81), 2u);           // keys
  EXPECT_EQ(u32(85), 2u);           // entries per leaf block
  EXPECT_EQ(u32(89), 3u);           // entries per inner block
  EXPECT_EQ(u64(93), 21u * 3 + 3);  // the rows' bytes
  EXPECT_EQ(u64(109), ChecksumOf(p, 109));
  // Two keys fit one leaf block, which is the root: 64 first, at the second row.
  EXPECT_EQ(u64(101), ChecksumOf(p + 117, 40));
  EXPECT_EQ(u32(117), 64u);
  EXPECT_EQ(u64(121), 22u);
  EXPECT_EQ(u64(129), ChecksumOf(p + 157 + 22, 23));
  EXPECT_EQ(u32(137), 96u);
  EXPECT_EQ(u64(141), 0u);
  EXPECT_EQ(u64(149), ChecksumOf(p + 157, 22));
  EXPECT_EQ(file.substr(157 + 20, 2), std::string("\x01"
                                                  "B",
                                                  2));
  EXPECT_EQ(file.size(), 157u + 66 + 8);
  EXPECT_EQ(u64(157 + 66), ChecksumOf(p, 157 + 66));
}

// Every byte of a small file flipped in turn. Whatever the byte, the whole check refuses
// the file; a lookup either refuses it or answers as before. It must refuse where the
// byte lies on its path: the header, the index blocks it reads, the row it returns. Bytes
// no lookup reads (a row that a code's earlier row hides, the checksum of the whole) leave
// every lookup's answer as it was.
TEST(TableIndexTest, RefusesDamageOnItsPathAndAnswersRightOtherwise) {
  // Six keys in blocks of two: three levels. Row 3 is the second of its code.
  const AirportRows rows = {{0, 160, 1, 1, 1, "Alpha"},
                            {1, -32, 2, 2, 2, "Bravo"},
                            {2, 96, 3, 3, 3, "Charlie"},
                            {3, 160, 4, 4, 4, "Hidden"},
                            {4, 0, 5, 5, 5, "Delta"},
                            {5, 32, 6, 6, 6, "Echo"},
                            {6, INT32_MAX - 31, 7, 7, 7, "Foxtrot"}};
  const std::string good = EncodeTable(rows, {2, 2});
  const std::map<int32_t, AirportRow> first = FirstRows(rows);
  size_t rowsSize = 0;
  for (const AirportRow& r : rows) rowsSize += 21 + r.name.size();
  const size_t rowsStart = good.size() - 8 - rowsSize;
  std::map<size_t, int32_t> rowAt;  // file offset of each row's first byte → its id
  for (size_t at = rowsStart; const AirportRow& r : rows) {
    rowAt[at] = r.id;
    at += 21 + r.name.size();
  }
  const size_t rootEnd = 117 + 2 * 12;  // the root holds the first keys of two blocks

  const std::string foreign = std::string("The file \"") + kFile + "\" is not an airports' database of this program.";
  for (size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    bad[at] ^= 0x01;
    MemoryFileSystem fs;
    fs.AddFile(kFile, bad);
    const std::string whole = ErrorOf([&] { LoadTable(fs, kFile); });
    EXPECT_TRUE(whole == kDamaged || (at < 8 && whole == foreign) ||
                (at >= 8 && at < 12 && whole.find("has format version") != std::string::npos))
        << at << ": " << whole;

    const bool opensRefused = at < rootEnd;  // the header and the root are read on opening
    const bool inIndex = at >= rootEnd && at < rowsStart;
    const bool inRows = at >= rowsStart && at < rowsStart + rowsSize;
    const int32_t rowId = inRows ? std::prev(rowAt.upper_bound(at))->second : -1;
    const bool inHiddenRow = rowId == 3;

    OpenTable table(bad);
    const std::string opened = ErrorOf([&] { TableIndex index(table.File(), kFile); });
    EXPECT_EQ(opened != "no error", opensRefused) << at << ": " << opened;
    if (opensRefused) continue;
    TableIndex index(table.File(), kFile);
    int refused = 0;
    for (const auto& [key, want] : first) {
      std::optional<AirportRow> found;
      const int32_t looked = key;  // clang, which the lint runs, captures no structured binding
      const std::string error = ErrorOf([&] { found = index.FirstRow(looked); });
      if (error == "no error") {
        ASSERT_TRUE(found.has_value()) << at << " key " << key;
        EXPECT_EQ(Fields(*found), Fields(want)) << at << " key " << key;
        EXPECT_NE(found->id, rowId) << at << ": the damaged row itself was returned";
      } else {
        EXPECT_EQ(error, kDamaged) << at;
        ++refused;
      }
    }
    // Every index block lies on some key's path; a row, on its own code's only.
    const int expected = inIndex ? -1 : inRows && !inHiddenRow ? 1 : 0;
    if (expected < 0) {
      EXPECT_GT(refused, 0) << at;
    } else {
      EXPECT_EQ(refused, expected) << at;
    }
  }
}

// A file whose checksums all hold but whose index is not the one its rows give, as a
// writer that let the last row of a code win would make it: the lookups follow it, the
// whole check must refuse it.
TEST(ReadTableTest, RefusesAnIndexThatItsRowsDoNotGive) {
  const AirportRows rows = {{0, 64, 1, 1, 1, "First"}, {1, 96, 2, 2, 2, "Other"}, {2, 64, 3, 3, 3, "Second"}};
  const std::string good = EncodeTable(rows);
  const size_t rowsSize = 3 * 21 + 5 + 5 + 6;
  const std::string rowBytes = good.substr(good.size() - 8 - rowsSize, rowsSize);
  auto entry = [&](size_t row, uint64_t offset, size_t size) {
    return RowEntry{rows[row].icaoKey, offset, ChecksumOf(rowBytes.data() + offset, size)};
  };
  TableHeader header{3, 0, 204, 341, rowsSize, 0};
  const std::string index = EncodeIndex({entry(2, 52, 27), entry(1, 26, 26), entry(0, 0, 26)}, header);
  std::string forged = EncodeHeader(header) + index + rowBytes;
  const uint64_t sum = ChecksumOf(forged.data(), forged.size());
  for (int i = 0; i < 8; ++i) forged += static_cast<char>(sum >> (8 * i));

  OpenTable table(forged);
  EXPECT_EQ(TableIndex(table.File(), kFile).FirstRow(64)->name, "Second");
  EXPECT_EQ(ErrorOf([&] { ReadTable(table.File(), kFile); }), kDamaged);
  OpenTable original(good);
  EXPECT_EQ(ReadTable(original.File(), kFile).size(), 3u);
}

// Damage that shows at a lookup after the index was opened: the caller's path text may be
// gone by then, as a temporary is at the end of the statement that opened the index.
TEST(TableIndexTest, DamageFoundLaterNamesTheFileItWasOpenedWith) {
  const AirportRows rows = {{0, 64, 1, 1, 1, "Alpha"}, {1, 96, 2, 2, 2, "Bravo"}};
  std::string bad = EncodeTable(rows);
  bad[bad.size() - 10] ^= 0x40;  // in the last row's name
  OpenTable table(bad);

  std::string path = kFile;
  TableIndex changed(table.File(), path);
  path.assign(path.size(), '?');
  EXPECT_EQ(ErrorOf([&] { changed.FirstRow(96); }), kDamaged);

  TableIndex temporary(table.File(), std::string(kFile));
  const std::string reuse(sizeof kFile - 1, '!');  // likely takes the freed text's place
  EXPECT_EQ(ErrorOf([&] { temporary.FirstRow(96); }), kDamaged);
  EXPECT_EQ(temporary.FirstRow(64)->name, "Alpha");
}

}  // namespace
}  // namespace korvalin
