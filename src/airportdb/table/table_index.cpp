/*
 * Finds the row of a key by walking the index from its root block down to a leaf and on to the
 * row. The constructor parses the header, works out where the levels lie and keeps the root in
 * memory. Each step down takes from the current block the checksum that the next block or the row
 * must match. Lookups share one block buffer, so two must not run on the same object at once.
 */
#include "airportdb/table/table_index.h"

#include <algorithm>

#include "common/checksum.h"
#include "common/little_endian.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// How many of the block's `count` entries, `size` bytes each, have keys not above `key`:
// they are in ascending order.
size_t EntriesUpTo(const unsigned char* block, size_t count, size_t size, int32_t key) {
  // Entries before lo have keys up to `key`, those from hi on greater ones. For keys 32, 64, 96
  // and `key` 70 the result is 2.
  size_t lo = 0, hi = count;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (ReadI32(block + mid * size) <= key)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace

TableIndex::TableIndex(RandomAccessFile& file, const std::string& path) : file_(file), path_(path) {
  const uint64_t size = file.Size();
  unsigned char head[kIndexStart];
  const size_t got = file.ReadAt(0, head, static_cast<size_t>(std::min<uint64_t>(size, sizeof head)));
  header_ = ParseHeader(head, got, size, path_);
  levels_ = IndexLevels(header_);
  rowsStart_ = RowsStart(levels_);
  if (!levels_.empty()) ReadChecked(levels_.back().offset, levels_.back().BlockSize(0), header_.rootChecksum, root_);
}

std::optional<AirportRow> TableIndex::FirstRow(int32_t icaoKey) {
  if (levels_.empty()) return std::nullopt;
  const std::string* block = &root_;
  uint64_t number = 0;  // of the block in its level
  for (size_t level = levels_.size() - 1; level > 0; --level) {
    // The child that holds the key is the last one whose first key is not above it.
    const size_t children = EntriesUpTo(Bytes(*block), block->size() / kInnerEntry, kInnerEntry, icaoKey);
    if (children == 0) return std::nullopt;
    const unsigned char* entry = Bytes(*block) + (children - 1) * kInnerEntry;
    const IndexLevel& below = levels_[level - 1];
    // Blocks before a level's last are full: with 2 entries per block, the second entry of block 1
    // leads to block 1 * 2 + 1 = 3.
    number = number * levels_[level].perBlock + (children - 1);
    // `entry` may point into block_, which this call overwrites; the checksum is passed by value,
    // so it is read first.
    ReadChecked(below.BlockOffset(number), below.BlockSize(number), ReadU64(entry + 4), block_);
    block = &block_;
  }
  const size_t upTo = EntriesUpTo(Bytes(*block), block->size() / kLeafEntry, kLeafEntry, icaoKey);
  if (upTo == 0) return std::nullopt;
  const unsigned char* entry = Bytes(*block) + (upTo - 1) * kLeafEntry;
  if (ReadI32(entry) != icaoKey) return std::nullopt;
  return ReadRow(ReadU64(entry + 4), ReadU64(entry + 12), icaoKey);
}

void TableIndex::ReadChecked(uint64_t offset, size_t size, uint64_t checksum, std::string& into) {
  into.resize(size);
  if (file_.ReadAt(offset, into.data(), size) != size || ChecksumOf(into.data(), size) != checksum) Damaged();
}

AirportRow TableIndex::ReadRow(uint64_t offset, uint64_t checksum, int32_t icaoKey) {
  if (offset >= header_.rowsSize || header_.rowsSize - offset < kRowFixed) Damaged();
  unsigned char row[kLongestRow];
  // The name's length is known only after reading, so this asks for the longest row or whatever is
  // left of the rows.
  const size_t want = static_cast<size_t>(std::min<uint64_t>(kLongestRow, header_.rowsSize - offset));
  if (file_.ReadAt(rowsStart_ + offset, row, want) != want || RowSize(row) > want ||
      ChecksumOf(row, RowSize(row)) != checksum || ReadI32(row + 4) != icaoKey)
    Damaged();
  return DecodeRow(row);
}

}  // namespace korvalin
