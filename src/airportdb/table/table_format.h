#pragma once
// The parts of the airport table file (docs/airport-table-format.md) that its writer, its
// whole check and the lookup's reader share.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/airport_row.h"
#include "common/little_endian.h"

namespace korvalin {

constexpr uint32_t kTableVersion = 3;
constexpr size_t kHeaderSize = 109;  // the header up to its own checksum
constexpr size_t kChecksumSize = 8;
constexpr size_t kIndexStart = kHeaderSize + kChecksumSize;
constexpr size_t kLeafEntry = 20;        // key, row offset, row checksum
constexpr size_t kInnerEntry = 12;       // the child block's first key, the child block's checksum
constexpr size_t kRowFixed = 5 * 4 + 1;  // a row's five integers and its name's length
constexpr size_t kLongestRow = kRowFixed + 255;
// Bounds of the entries per block that a header may give: a block is read whole, so a
// damaged count must not make a reader allocate much.
constexpr uint32_t kMinEntries = 2;
constexpr uint32_t kMaxEntries = 4096;

struct TableHeader {
  uint32_t rowCount = 0;
  uint32_t keyCount = 0;  // distinct keys: the index's leaf entries
  uint32_t leafEntries = 0;
  uint32_t innerEntries = 0;
  uint64_t rowsSize = 0;
  uint64_t rootChecksum = 0;  // of the index's single top block; 0 without rows
};

// One level of the index: blocks of `perBlock` entries each, the last one shorter.
struct IndexLevel {
  uint64_t offset = 0;  // in the file
  uint64_t entries = 0;
  uint64_t perBlock = 0;
  size_t entrySize = 0;

  uint64_t Blocks() const { return (entries + perBlock - 1) / perBlock; }
  uint64_t BlockOffset(uint64_t block) const { return offset + block * perBlock * entrySize; }
  size_t BlockSize(uint64_t block) const {
    const uint64_t first = block * perBlock;
    return static_cast<size_t>((entries - first < perBlock ? entries - first : perBlock) * entrySize);
  }
};

// The index's levels, leaves first, the root last; none for a table without rows. The
// file holds them root first, from kIndexStart on.
std::vector<IndexLevel> IndexLevels(const TableHeader& header);
// Where the rows begin: right after the index.
uint64_t RowsStart(const std::vector<IndexLevel>& levels);

// A row as a leaf entry of the index names it.
struct RowEntry {
  int32_t key;
  uint64_t offset;  // from the start of the rows
  uint64_t checksum;
};
// The index of the rows, given in the table's order, as the file holds it: its levels, the
// top one first. Sets the header's key count and top checksum.
std::string EncodeIndex(std::vector<RowEntry> rows, TableHeader& header);

// The header and its checksum.
std::string EncodeHeader(const TableHeader& header);
// The header of a file of `fileSize` bytes from its first `got` bytes. Refuses a foreign
// file, another version, or a header that is damaged or does not fit the file's size,
// with the message that names `path`.
TableHeader ParseHeader(const unsigned char* p, size_t got, uint64_t fileSize, const std::string& path);

[[noreturn]] void ThrowDamagedTable(const std::string& path);

inline size_t RowSize(const unsigned char* row) { return kRowFixed + row[20]; }
inline AirportRow DecodeRow(const unsigned char* p) {
  return {ReadI32(p),      ReadI32(p + 4),  ReadI32(p + 8),
          ReadI32(p + 12), ReadI32(p + 16), std::string(reinterpret_cast<const char*>(p + kRowFixed), p[20])};
}

}  // namespace korvalin
