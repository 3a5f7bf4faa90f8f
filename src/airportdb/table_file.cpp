/*
 * Turns airport rows into the bytes of a table file and back. Encoding works from the bottom up:
 * the rows first, then the leaf entries with the rows' checksums, then each level from the one
 * below, until the root's checksum goes into the header. The file holds these parts the other way
 * round, header first and rows last, before a checksum of everything. Decoding checks the header,
 * walks the rows, encodes them again and compares the bytes, so a change to the encoder's output
 * makes existing files of the same version count as damaged.
 */
#include "airportdb/table_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "airportdb/table_format.h"
#include "common/checksum.h"
#include "common/error.h"
#include "common/little_endian.h"

namespace korvalin {
namespace {

constexpr char kMagic[8] = {'K', 'V', 'A', 'P', 'T', 'B', 'L', '\x1A'};
constexpr uint8_t kInteger = 1;
constexpr uint8_t kText = 2;

// The file describes its six fields by name, type and size. The names are bytes of the
// format (docs/airport-table-format.md): every table written so far holds them.
struct FieldDef {
  const char* name;
  uint8_t type;
  uint16_t size;
};
constexpr std::array<FieldDef, 6> kFields{{{"fldId", kInteger, 4},
                                           {"fldIcao", kInteger, 4},
                                           {"fldLat", kInteger, 4},
                                           {"fldLon", kInteger, 4},
                                           {"fldAlt", kInteger, 4},
                                           {"fldName", kText, 255}}};

// The header's first part: the same in every file of this version.
std::string Preamble() {
  // Comes to 77 bytes: 16 for the magic, version and field count, and 61 for the fields. The four
  // counts, the rows' size and the root checksum add 32, which gives kHeaderSize, 109.
  std::string out(kMagic, sizeof kMagic);
  AppendU32(out, kTableVersion);
  AppendU32(out, kFields.size());
  for (const FieldDef& f : kFields) {
    out += static_cast<char>(std::strlen(f.name));
    out += f.name;
    out += static_cast<char>(f.type);
    out += static_cast<char>(f.size & 0xFF);
    out += static_cast<char>(f.size >> 8);
  }
  return out;
}

void AppendU64(std::string& out, uint64_t v) {
  AppendU32(out, static_cast<uint32_t>(v));
  AppendU32(out, static_cast<uint32_t>(v >> 32));
}

// The order of the integers must match DecodeRow, and the key must stay second, at byte 4, where
// ReadRow compares it.
void AppendRow(std::string& out, const AirportRow& r) {
  for (int32_t v : {r.id, r.icaoKey, r.lat, r.lon, r.alt}) AppendU32(out, static_cast<uint32_t>(v));
  const std::string_view name = std::string_view(r.name).substr(0, kMaxName);
  out += static_cast<char>(name.size());
  out.append(name);
}

// Hides the outer ChecksumOf inside this unnamed namespace, so calls here that pass a pointer and
// a size need the korvalin:: prefix.
uint64_t ChecksumOf(std::string_view bytes) { return korvalin::ChecksumOf(bytes.data(), bytes.size()); }

// The leaf level: for each key, in ascending order, the first row that has it.
std::string Leaves(const AirportRows& rows, const std::string& rowBytes, const std::vector<uint64_t>& offsets) {
  // Sorts row numbers, not rows. For the keys 96, 64, 96 the order becomes 1, 0, 2; row 2 is then
  // skipped because row 0 has the same key, which leaves two entries.
  std::vector<uint32_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0u);
  // Stable: of the rows of one key, the first in the table comes first.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return rows[a].icaoKey < rows[b].icaoKey; });
  std::string out;
  for (size_t i = 0; i < order.size(); ++i) {
    const AirportRow& row = rows[order[i]];
    if (i > 0 && rows[order[i - 1]].icaoKey == row.icaoKey) continue;
    const uint64_t offset = offsets[order[i]];
    const auto* p = reinterpret_cast<const unsigned char*>(rowBytes.data() + offset);
    AppendU32(out, static_cast<uint32_t>(row.icaoKey));
    AppendU64(out, offset);
    // The size comes from the encoded row, so the checksum covers the name as stored, after any
    // cut.
    AppendU64(out, korvalin::ChecksumOf(p, RowSize(p)));
  }
  return out;
}

// The level above `below`: each block's first key and checksum.
std::string Parents(const IndexLevel& below, const std::string& bytes) {
  std::string out;
  for (uint64_t b = 0; b < below.Blocks(); ++b) {
    // The position within this level's own bytes, not in the file, so BlockOffset does not fit
    // here. Five leaf entries, two to a block, give blocks at 0, 40 and 80, the last one 20 bytes
    // long.
    const size_t at = static_cast<size_t>(b * below.perBlock * below.entrySize);
    const std::string_view block(bytes.data() + at, below.BlockSize(b));
    out.append(block.substr(0, 4));  // every entry starts with its key
    AppendU64(out, ChecksumOf(block));
  }
  return out;
}

}  // namespace

// Sizes are worked out from the leaves up, offsets from the root down. Six keys with two entries
// per block give levels of 6, 3 and 2 entries; the root starts at 117, the middle level at 141,
// the leaves at 177 and the rows at 297. Both entry counts must be at least 2: with 1 the levels
// would never shrink to a single block.
std::vector<IndexLevel> IndexLevels(const TableHeader& header) {
  std::vector<IndexLevel> levels;
  if (header.keyCount == 0) return levels;
  levels.push_back({0, header.keyCount, header.leafEntries, kLeafEntry});
  while (levels.back().Blocks() > 1) levels.push_back({0, levels.back().Blocks(), header.innerEntries, kInnerEntry});
  uint64_t offset = kIndexStart;
  for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
    level->offset = offset;
    offset += level->entries * level->entrySize;
  }
  return levels;
}

uint64_t RowsStart(const std::vector<IndexLevel>& levels) {
  if (levels.empty()) return kIndexStart;
  const IndexLevel& leaves = levels.front();
  return leaves.offset + leaves.entries * leaves.entrySize;
}

std::string EncodeHeader(const TableHeader& h) {
  std::string out = Preamble();
  for (uint32_t v : {h.rowCount, h.keyCount, h.leafEntries, h.innerEntries}) AppendU32(out, v);
  AppendU64(out, h.rowsSize);
  AppendU64(out, h.rootChecksum);
  // The sum is taken before anything is appended, so it covers the bytes before it and not itself.
  AppendU64(out, ChecksumOf(out));
  return out;
}

TableHeader ParseHeader(const unsigned char* p, size_t got, uint64_t fileSize, const std::string& path) {
  if (got < sizeof kMagic || std::memcmp(p, kMagic, sizeof kMagic) != 0)
    throw Error(ErrorKind::Damaged, "The file \"" + path + "\" is not an airports' database of this program.");
  if (got < 12) ThrowDamagedTable(path);
  // The version is looked at before the checksum, so that a file of another version is reported as
  // such and not as damaged.
  const uint32_t version = ReadU32(p + 8);
  if (version != kTableVersion)
    throw Error(ErrorKind::Damaged, "The airports' database \"" + path + "\" has format version " +
                                        std::to_string(version) + ", which this program cannot read. Please, rebuild it.");
  const std::string preamble = Preamble();
  if (got < kIndexStart || ChecksumOf(p, kHeaderSize) != ReadU64(p + kHeaderSize) ||
      std::memcmp(p, preamble.data(), preamble.size()) != 0)
    ThrowDamagedTable(path);
  const unsigned char* q = p + preamble.size();
  TableHeader h{ReadU32(q), ReadU32(q + 4), ReadU32(q + 8), ReadU32(q + 12), ReadU64(q + 16), ReadU64(q + 24)};
  auto inRange = [](uint32_t n) { return n >= kMinEntries && n <= kMaxEntries; };
  // The order matters: the entry counts must be in range before IndexLevels divides by them. The
  // last test ties the header to the real file size, so a file cut short or with bytes added is
  // refused.
  const bool fits = inRange(h.leafEntries) && inRange(h.innerEntries) && h.keyCount <= h.rowCount &&
                    (h.keyCount == 0) == (h.rowCount == 0) && h.rowsSize >= uint64_t{h.rowCount} * kRowFixed &&
                    h.rowsSize <= uint64_t{h.rowCount} * kLongestRow &&
                    RowsStart(IndexLevels(h)) + h.rowsSize + kChecksumSize == fileSize;
  if (!fits) ThrowDamagedTable(path);
  return h;
}

void ThrowDamagedTable(const std::string& path) {
  throw Error(ErrorKind::Damaged, "The airports' database \"" + path + "\" is damaged. Please, rebuild it.");
}

std::string EncodeTable(const AirportRows& rows, IndexLayout layout) {
  std::string rowBytes;
  rowBytes.reserve(rows.size() * (kRowFixed + 32));
  std::vector<uint64_t> offsets;
  offsets.reserve(rows.size());
  for (const AirportRow& r : rows) {
    offsets.push_back(rowBytes.size());
    AppendRow(rowBytes, r);
  }
  // The leaves come first because only they tell how many distinct keys there are, and the shape
  // of the index depends on that number.
  std::vector<std::string> levelBytes{Leaves(rows, rowBytes, offsets)};

  TableHeader header;
  header.rowCount = static_cast<uint32_t>(rows.size());
  header.keyCount = static_cast<uint32_t>(levelBytes[0].size() / kLeafEntry);
  header.leafEntries = std::clamp(layout.leafEntries, kMinEntries, kMaxEntries);
  header.innerEntries = std::clamp(layout.innerEntries, kMinEntries, kMaxEntries);
  header.rowsSize = rowBytes.size();
  const std::vector<IndexLevel> levels = IndexLevels(header);
  for (size_t i = 1; i < levels.size(); ++i) levelBytes.push_back(Parents(levels[i - 1], levelBytes[i - 1]));
  // The top level is a single block, so the checksum of all its bytes is the root block's.
  if (!levels.empty()) header.rootChecksum = ChecksumOf(levelBytes.back());

  // The header can be encoded only now, as it holds the root checksum.
  std::string out = EncodeHeader(header);
  out.reserve(RowsStart(levels) + rowBytes.size() + kChecksumSize);
  for (auto level = levelBytes.rbegin(); level != levelBytes.rend(); ++level) out += *level;
  out += rowBytes;
  AppendU64(out, ChecksumOf(out));
  return out;
}

// Needs the whole file in memory. The header's entry counts are passed back to EncodeTable, so
// that a file written with other block sizes still compares equal.
AirportRows DecodeTable(const std::string& bytes, const std::string& path) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const TableHeader header = ParseHeader(p, bytes.size(), bytes.size(), path);
  uint64_t at = RowsStart(IndexLevels(header));
  const uint64_t end = at + header.rowsSize;
  AirportRows rows;
  rows.reserve(header.rowCount);
  for (uint32_t i = 0; i < header.rowCount; ++i) {
    // `at` never passes `end`, so the subtraction cannot wrap. The first test makes sure the
    // length byte that RowSize reads lies within the rows.
    if (end - at < kRowFixed || end - at < RowSize(p + at)) ThrowDamagedTable(path);
    rows.push_back(DecodeRow(p + at));
    at += RowSize(p + at);
  }
  if (at != end) ThrowDamagedTable(path);
  // The index, the rows' checksums and the checksum of the whole are all what these rows
  // give, or the file is not as it was written.
  if (EncodeTable(rows, {header.leafEntries, header.innerEntries}) != bytes) ThrowDamagedTable(path);
  return rows;
}

}  // namespace korvalin
