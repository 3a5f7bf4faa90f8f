#include "airportdb/table/table_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "airportdb/table/table_format.h"
#include "common/checksum.h"
#include "common/error.h"
#include "common/little_endian.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

constexpr char kMagic[8] = {'K', 'V', 'A', 'P', 'T', 'B', 'L', '\x1A'};
constexpr uint8_t kInteger = 1;
constexpr uint8_t kText = 2;

// The file describes its six fields, AirportRow's id, icaoKey, lat, lon, alt and name in
// that order, by a stored name, a type and a size. The stored names are bytes of the format
// (docs/airport-table-format.md), which every table holds, not names of ours.
struct FieldDef {
  const char* storedName;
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
  std::string out(kMagic, sizeof kMagic);
  AppendU32(out, kTableVersion);
  AppendU32(out, kFields.size());
  for (const FieldDef& f : kFields) {
    out += static_cast<char>(std::strlen(f.storedName));
    out += f.storedName;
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

void AppendRow(std::string& out, const AirportRow& r) {
  for (int32_t v : {r.id, r.icaoKey, r.lat, r.lon, r.alt}) AppendU32(out, static_cast<uint32_t>(v));
  const std::string_view name = std::string_view(r.name).substr(0, kMaxName);
  out += static_cast<char>(name.size());
  out.append(name);
}

uint64_t ChecksumOf(std::string_view bytes) { return korvalin::ChecksumOf(bytes.data(), bytes.size()); }

// The level above `below`: each block's first key and checksum.
std::string Parents(const IndexLevel& below, const std::string& bytes) {
  std::string out;
  for (uint64_t b = 0; b < below.Blocks(); ++b) {
    const size_t at = static_cast<size_t>(b * below.perBlock * below.entrySize);
    const std::string_view block(bytes.data() + at, below.BlockSize(b));
    out.append(block.substr(0, 4));  // every entry starts with its key
    AppendU64(out, ChecksumOf(block));
  }
  return out;
}

// Reads the bytes [0, end) of a file front to back through a buffer, and passes each to
// the checksum as it arrives. Asking for bytes past `end` is damage.
class SequentialReader {
 public:
  SequentialReader(RandomAccessFile& file, uint64_t end, const std::string& path)
      : file_(file), end_(end), path_(path), buffer_(kSlack + kChunk), pos_(buffer_.data() + kSlack), stop_(pos_) {}

  uint64_t Offset() const { return readAt_ - static_cast<uint64_t>(stop_ - pos_); }
  uint64_t Sum() const { return checksum_.Final(); }
  // The next `count` bytes, at most kSlack, without moving past them.
  const unsigned char* Peek(size_t count) {
    if (static_cast<size_t>(stop_ - pos_) < count) Refill(count);
    return pos_;
  }
  // Past the next `count` bytes, at most kSlack.
  void Advance(size_t count) {
    Peek(count);
    pos_ += count;
  }
  std::string Copy(size_t count) {
    std::string out;
    out.reserve(count);
    while (out.size() < count) {
      const size_t n = std::min(count - out.size(), kSlack);
      out.append(reinterpret_cast<const char*>(Peek(n)), n);
      pos_ += n;
    }
    return out;
  }

 private:
  // A chunk is a whole number of checksum blocks, so each goes to the checksum as it comes.
  static constexpr size_t kChunk = 32 * 1024;
  static_assert(kChunk % Checksum::kBlock == 0);
  // Room before a chunk for the unread end of the one before: no row is longer.
  static constexpr size_t kSlack = 512;
  static_assert(kSlack >= kLongestRow && kSlack >= kIndexStart);

  void Refill(size_t count) {
    const size_t left = static_cast<size_t>(stop_ - pos_);
    if (end_ - readAt_ < count - left) ThrowDamagedTable(path_);
    unsigned char* chunk = buffer_.data() + kSlack;
    std::memmove(chunk - left, pos_, left);
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kChunk, end_ - readAt_));
    if (file_.ReadAt(readAt_, chunk, want) != want) ThrowDamagedTable(path_);
    checksum_.Update(chunk, want);
    readAt_ += want;
    pos_ = chunk - left;
    stop_ = chunk + want;
  }

  RandomAccessFile& file_;
  uint64_t end_;
  const std::string& path_;
  std::vector<unsigned char> buffer_;
  unsigned char* pos_;
  unsigned char* stop_;
  uint64_t readAt_ = 0;
  korvalin::Checksum checksum_;
};

}  // namespace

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

std::string EncodeIndex(std::vector<RowEntry> rows, TableHeader& header) {
  // Stable: of the rows of one key, the first in the table comes first.
  std::stable_sort(rows.begin(), rows.end(), [](const RowEntry& a, const RowEntry& b) { return a.key < b.key; });
  std::vector<std::string> levelBytes(1);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0 && rows[i - 1].key == rows[i].key) continue;
    AppendU32(levelBytes[0], static_cast<uint32_t>(rows[i].key));
    AppendU64(levelBytes[0], rows[i].offset);
    AppendU64(levelBytes[0], rows[i].checksum);
  }
  header.keyCount = static_cast<uint32_t>(levelBytes[0].size() / kLeafEntry);
  const std::vector<IndexLevel> levels = IndexLevels(header);
  for (size_t i = 1; i < levels.size(); ++i) levelBytes.push_back(Parents(levels[i - 1], levelBytes[i - 1]));
  header.rootChecksum = levels.empty() ? 0 : ChecksumOf(levelBytes.back());
  std::string out;
  for (auto level = levelBytes.rbegin(); level != levelBytes.rend(); ++level) out += *level;
  return out;
}

std::string EncodeHeader(const TableHeader& h) {
  std::string out = Preamble();
  for (uint32_t v : {h.rowCount, h.keyCount, h.leafEntries, h.innerEntries}) AppendU32(out, v);
  AppendU64(out, h.rowsSize);
  AppendU64(out, h.rootChecksum);
  AppendU64(out, ChecksumOf(out));
  return out;
}

TableHeader ParseHeader(const unsigned char* p, size_t got, uint64_t fileSize, const std::string& path) {
  if (got < sizeof kMagic || std::memcmp(p, kMagic, sizeof kMagic) != 0)
    throw Error(ErrorKind::Damaged, "The file \"" + path + "\" is not an airports' database of this program.");
  if (got < 12) ThrowDamagedTable(path);
  const uint32_t version = ReadU32(p + 8);
  if (version != kTableVersion)
    throw Error(ErrorKind::Damaged, "The airports' database \"" + path + "\" has format version " +
                                        std::to_string(version) +
                                        ", which this program cannot read. Please, rebuild it.");
  const std::string preamble = Preamble();
  if (got < kIndexStart || ChecksumOf(p, kHeaderSize) != ReadU64(p + kHeaderSize) ||
      std::memcmp(p, preamble.data(), preamble.size()) != 0)
    ThrowDamagedTable(path);
  const unsigned char* q = p + preamble.size();
  TableHeader h{ReadU32(q), ReadU32(q + 4), ReadU32(q + 8), ReadU32(q + 12), ReadU64(q + 16), ReadU64(q + 24)};
  auto inRange = [](uint32_t n) { return n >= kMinEntries && n <= kMaxEntries; };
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
  std::vector<RowEntry> entries;
  entries.reserve(rows.size());
  for (const AirportRow& r : rows) {
    const size_t offset = rowBytes.size();
    AppendRow(rowBytes, r);
    entries.push_back({r.icaoKey, offset, ChecksumOf(std::string_view(rowBytes).substr(offset))});
  }
  TableHeader header;
  header.rowCount = static_cast<uint32_t>(rows.size());
  header.leafEntries = std::clamp(layout.leafEntries, kMinEntries, kMaxEntries);
  header.innerEntries = std::clamp(layout.innerEntries, kMinEntries, kMaxEntries);
  header.rowsSize = rowBytes.size();
  const std::string index = EncodeIndex(std::move(entries), header);

  std::string out = EncodeHeader(header);
  out.reserve(out.size() + index.size() + rowBytes.size() + kChecksumSize);
  out += index;
  out += rowBytes;
  AppendU64(out, ChecksumOf(out));
  return out;
}

AirportRows ReadTable(RandomAccessFile& file, const std::string& path) {
  const uint64_t size = file.Size();
  unsigned char head[kIndexStart];
  const TableHeader header =
      ParseHeader(head, file.ReadAt(0, head, static_cast<size_t>(std::min<uint64_t>(size, sizeof head))), size, path);
  const uint64_t rowsStart = RowsStart(IndexLevels(header));

  // One pass, front to back: the checksum of the whole takes every byte; the index is
  // kept to be compared with the one the rows give; the rows are decoded.
  SequentialReader in(file, size - kChecksumSize, path);
  in.Advance(kIndexStart);
  const std::string index = in.Copy(static_cast<size_t>(rowsStart - kIndexStart));
  AirportRows rows;
  rows.reserve(header.rowCount);
  std::vector<RowEntry> entries;
  entries.reserve(header.rowCount);
  for (uint32_t i = 0; i < header.rowCount; ++i) {
    const size_t rowSize = RowSize(in.Peek(kRowFixed));
    const unsigned char* p = in.Peek(rowSize);
    rows.push_back(DecodeRow(p));
    entries.push_back({rows.back().icaoKey, in.Offset() - rowsStart, korvalin::ChecksumOf(p, rowSize)});
    in.Advance(rowSize);
  }
  unsigned char stored[kChecksumSize];
  if (in.Offset() != size - kChecksumSize ||
      file.ReadAt(size - kChecksumSize, stored, kChecksumSize) != kChecksumSize || ReadU64(stored) != in.Sum())
    ThrowDamagedTable(path);

  // The index and the header must be what these rows give, or the file is not as it was
  // written: the checksums above cover damage, this covers a writer that erred.
  TableHeader expected = header;
  if (EncodeIndex(std::move(entries), expected) != index ||
      EncodeHeader(expected) != std::string_view(reinterpret_cast<const char*>(head), kIndexStart))
    ThrowDamagedTable(path);
  return rows;
}

}  // namespace korvalin
