/*
 * Encodes navigation fixes into one checksummed file and reads them back, either whole or only the
 * blocks that may hold wanted idents. The file runs header, sources, block index, rows, then a
 * checksum of everything before it. Both ways of reading start with Open, which checks header,
 * sources and index. ReadFixTable then checks the whole file, while LookupFixes searches the index
 * and checks just the blocks it reads. That search relies on rows sorted by ident: EncodeFixTable
 * keeps the order it is given, and ReadFixTable refuses a table that breaks it.
 */
#include "airportdb/table/fix_table.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "airportdb/table/fix_lookup.h"
#include "common/checksum.h"
#include "common/error.h"
#include "common/little_endian.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

constexpr char kMagic[8] = {'K', 'V', 'F', 'I', 'X', 'T', 'B', '\x1A'};
// Any change to the layout needs a new number here: a file with another number counts as no table
// and is reported as needing a build.
constexpr uint32_t kVersion = 1;
// magic, version, rows, rows a block, sources, the sources' bytes, their checksum, the
// index's checksum; then the checksum of those.
constexpr size_t kHeaderFields = 8 + 4 * 5 + 8 + 8;
// 44 bytes of fields and their 8-byte checksum make 52.
constexpr size_t kHeaderSize = kHeaderFields + 8;
constexpr size_t kIndexEntry = 4 + 8;       // the block's first ident, its checksum
constexpr size_t kRowSize = 4 * 4 + 1 + 4;  // ident, region word, lat, lon, kind, source
constexpr size_t kChecksumSize = 8;
// ParseHeader refuses block sizes outside these limits, so one block read takes at most 4096 * 21
// = 86016 bytes.
constexpr uint32_t kMinBlockRows = 2;
constexpr uint32_t kMaxBlockRows = 4096;
constexpr size_t kMaxSource = 0xFFFF;  // a source's length is two bytes

struct Header {
  uint32_t rowCount = 0;
  uint32_t blockRows = 0;
  uint32_t sourceCount = 0;
  uint32_t sourcesSize = 0;
  uint64_t sourcesChecksum = 0;
  uint64_t indexChecksum = 0;

  // Rounds up so that a short last block counts: 5 rows at 2 a block give (5 + 1) / 2 = 3.
  // blockRows must not be zero, and the 64-bit sum cannot wrap.
  uint64_t Blocks() const { return (uint64_t{rowCount} + blockRows - 1) / blockRows; }
  uint64_t SourcesAt() const { return kHeaderSize; }
  uint64_t IndexAt() const { return SourcesAt() + sourcesSize; }
  uint64_t RowsAt() const { return IndexAt() + Blocks() * kIndexEntry; }
  uint64_t FileSize() const { return RowsAt() + uint64_t{rowCount} * kRowSize + kChecksumSize; }
};

void AppendU64(std::string& out, uint64_t v) {
  AppendU32(out, static_cast<uint32_t>(v));
  AppendU32(out, static_cast<uint32_t>(v >> 32));
}
uint64_t SumOf(const std::string& bytes) { return ChecksumOf(bytes.data(), bytes.size()); }

std::string EncodeHeader(const Header& h) {
  std::string out(kMagic, sizeof kMagic);
  for (uint32_t v : {kVersion, h.rowCount, h.blockRows, h.sourceCount, h.sourcesSize}) AppendU32(out, v);
  AppendU64(out, h.sourcesChecksum);
  AppendU64(out, h.indexChecksum);
  // Sums all that `out` holds so far, so it must stay the last append; ParseHeader checks the same
  // 44 bytes.
  AppendU64(out, SumOf(out));
  return out;
}

// `source` is the number within the written file, which can differ from the one the row has in
// memory.
void AppendRow(std::string& out, const NavFix& fix, uint32_t source) {
  for (uint32_t v : {fix.ident, fix.regionWord, static_cast<uint32_t>(fix.lat), static_cast<uint32_t>(fix.lon)})
    AppendU32(out, v);
  out += static_cast<char>(fix.kind);
  AppendU32(out, source);
}

[[noreturn]] void ThrowDamaged(const std::string& path) {
  throw Error(ErrorKind::Damaged, "The fix table \"" + path + "\" is damaged. Please, rebuild the databases.");
}

// Why a file is not a fix table this program reads.
enum class Foreign { No, NotATable, OtherVersion };

Foreign ForeignOf(const unsigned char* p, size_t got) {
  // Twelve bytes reach to the end of the version. The length is tested first because the buffer is
  // filled only up to `got`.
  if (got < 12 || std::memcmp(p, kMagic, sizeof kMagic) != 0) return Foreign::NotATable;
  return ReadU32(p + 8) == kVersion ? Foreign::No : Foreign::OtherVersion;
}

// The header of a file of this version, checked against its own checksum and the file's size.
Header ParseHeader(const unsigned char* p, size_t got, uint64_t fileSize, const std::string& path) {
  if (got < kHeaderSize || ChecksumOf(p, kHeaderFields) != ReadU64(p + kHeaderFields)) ThrowDamaged(path);
  Header h{ReadU32(p + 12), ReadU32(p + 16), ReadU32(p + 20), ReadU32(p + 24), ReadU64(p + 28), ReadU64(p + 36)};
  // The range test must come before FileSize, which divides by blockRows. The exact size match
  // also keeps the sections that are read later within the file, so their sizes can be allocated.
  if (h.blockRows < kMinBlockRows || h.blockRows > kMaxBlockRows || h.FileSize() != fileSize) ThrowDamaged(path);
  return h;
}

// `size` bytes at `offset`, which must match `checksum`.
std::string ReadChecked(RandomAccessFile& file, uint64_t offset, uint64_t size, uint64_t checksum,
                        const std::string& path) {
  std::string bytes(static_cast<size_t>(size), '\0');
  // A short read counts as damage, just like a wrong checksum.
  if (file.ReadAt(offset, bytes.data(), bytes.size()) != bytes.size() || SumOf(bytes) != checksum) ThrowDamaged(path);
  return bytes;
}

std::vector<std::string> ParseSources(const std::string& bytes, uint32_t count, const std::string& path) {
  std::vector<std::string> sources;
  size_t at = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // `at` never passes the end, so these subtractions cannot wrap; adding `length` to `at` is
    // left until it is known to fit.
    if (bytes.size() - at < 2) ThrowDamaged(path);
    const size_t length = ReadU16(reinterpret_cast<const unsigned char*>(bytes.data() + at));
    if (bytes.size() - at - 2 < length) ThrowDamaged(path);
    sources.push_back(bytes.substr(at + 2, length));
    at += 2 + length;
  }
  // Bytes left over after the last source mean that the count and the section disagree.
  if (at != bytes.size()) ThrowDamaged(path);
  return sources;
}

FixTableRow ParseRow(const unsigned char* p, size_t sourceCount, const std::string& path) {
  FixTableRow row;
  row.fix = {ReadU32(p), ReadU32(p + 4), ReadI32(p + 8), ReadI32(p + 12), static_cast<FixKind>(p[16])};
  row.source = ReadU32(p + 17);
  // Tested on the raw byte, so a kind numbered above Waypoint is refused. The source test lets
  // callers index the sources without checking again.
  if (p[16] > static_cast<uint8_t>(FixKind::Waypoint) || row.source >= sourceCount) ThrowDamaged(path);
  return row;
}

// An open table of this version: its header, sources and index, checked.
struct OpenTable {
  Header header;
  std::vector<std::string> sources;
  std::string index;

  uint32_t FirstIdentOf(uint64_t block) const {
    return ReadU32(reinterpret_cast<const unsigned char*>(index.data() + block * kIndexEntry));
  }
  uint64_t ChecksumOfBlock(uint64_t block) const {
    return ReadU64(reinterpret_cast<const unsigned char*>(index.data() + block * kIndexEntry + 4));
  }
  // The last block may be short: with 5 rows at 2 a block, block 2 holds min(2, 5 - 4) = 1.
  // `block` must be below Blocks(), or the subtraction wraps.
  uint64_t RowsIn(uint64_t block) const {
    return std::min<uint64_t>(header.blockRows, header.rowCount - block * header.blockRows);
  }
};

// The table at `path`; none when the file is not there, not a fix table or of another
// version, which all mean that no fixes are known until the next build.
std::optional<OpenTable> Open(RandomAccessFile& file, const std::string& path) {
  unsigned char head[kHeaderSize];
  const uint64_t size = file.Size();
  const size_t got = file.ReadAt(0, head, static_cast<size_t>(std::min<uint64_t>(size, sizeof head)));
  // Only a foreign file gives none. Once the magic and the version match, any mismatch further on
  // throws as damage.
  if (ForeignOf(head, got) != Foreign::No) return std::nullopt;
  OpenTable table;
  // The header comes first, since it holds the offsets, sizes and checksums that the other two
  // reads need.
  table.header = ParseHeader(head, got, size, path);
  table.sources = ParseSources(
      ReadChecked(file, table.header.SourcesAt(), table.header.sourcesSize, table.header.sourcesChecksum, path),
      table.header.sourceCount, path);
  table.index =
      ReadChecked(file, table.header.IndexAt(), table.header.Blocks() * kIndexEntry, table.header.indexChecksum, path);
  return table;
}

// The rows of `ident`: from the last block that begins below it (its rows may run on into
// the next blocks) through the blocks that begin with it.
void AppendRowsOf(RandomAccessFile& file, const OpenTable& table, uint32_t ident, const std::string& path,
                  FixRows& out) {
  const uint64_t blocks = table.header.Blocks();
  uint64_t lo = 0, hi = blocks;  // the first block whose first ident is not below `ident`
  while (lo < hi) {
    const uint64_t mid = lo + (hi - lo) / 2;
    if (table.FirstIdentOf(mid) < ident)
      lo = mid + 1;
    else
      hi = mid;
  }
  // With blocks that begin at 10, 20, 20 and 30, ident 20 gives lo = 1: blocks 0 to 2 are read and
  // the 30 ends the loop. Ident 5 gives lo = 0 and reads nothing.
  for (uint64_t block = lo == 0 ? 0 : lo - 1; block < blocks && table.FirstIdentOf(block) <= ident; ++block) {
    // Every block before this one is full, so its offset is a plain multiple of the block size.
    const std::string rows = ReadChecked(file, table.header.RowsAt() + block * table.header.blockRows * kRowSize,
                                         table.RowsIn(block) * kRowSize, table.ChecksumOfBlock(block), path);
    for (size_t at = 0; at < rows.size(); at += kRowSize) {
      const FixTableRow row =
          ParseRow(reinterpret_cast<const unsigned char*>(rows.data() + at), table.sources.size(), path);
      // A block can also hold rows of neighbouring idents, which are passed over.
      if (row.fix.ident == ident) out.push_back(ToFixRow(row.fix, table.sources[row.source]));
    }
  }
}

}  // namespace

std::string EncodeFixTable(const FixTable& table, uint32_t blockRows) {
  Header h;
  // Clamped to the limits that ParseHeader accepts, and set before Blocks() divides by it.
  h.blockRows = std::clamp(blockRows, kMinBlockRows, kMaxBlockRows);
  h.rowCount = static_cast<uint32_t>(table.rows.size());
  // Only the sources that rows name, renumbered in their first row's order.
  std::unordered_map<uint32_t, uint32_t> renumbered;
  std::string sources;
  std::string rows;
  rows.reserve(table.rows.size() * kRowSize);
  for (const FixTableRow& row : table.rows) {
    // The next free number is used up only when the source is new: rows that name sources 7, 2, 7
    // get 0, 1, 0.
    const auto [at, added] = renumbered.try_emplace(row.source, h.sourceCount);
    if (added) {
      // Throws when a row names a source that the table lacks. A longer name is cut to 65535
      // bytes, the most its two-byte length can state.
      const std::string name = table.sources.at(row.source).substr(0, kMaxSource);
      sources += static_cast<char>(name.size() & 0xFF);
      sources += static_cast<char>(name.size() >> 8);
      sources += name;
      ++h.sourceCount;
    }
    AppendRow(rows, row.fix, at->second);
  }
  std::string index;
  // An empty table has no blocks, so the index stays empty and rows[first] is never touched.
  for (uint64_t block = 0; block < h.Blocks(); ++block) {
    const size_t first = static_cast<size_t>(block * h.blockRows);
    AppendU32(index, table.rows[first].fix.ident);
    const size_t count = std::min<size_t>(h.blockRows, table.rows.size() - first);
    // Taken over the encoded bytes, as AppendRowsOf checks them after reading the block.
    AppendU64(index, ChecksumOf(rows.data() + first * kRowSize, count * kRowSize));
  }
  h.sourcesSize = static_cast<uint32_t>(sources.size());
  h.sourcesChecksum = SumOf(sources);
  h.indexChecksum = SumOf(index);
  std::string out = EncodeHeader(h) + sources + index + rows;
  AppendU64(out, SumOf(out));
  return out;
}

// Unlike a lookup, this throws for a foreign file instead of reporting that there is none.
FixTable ReadFixTable(RandomAccessFile& file, const std::string& path) {
  const std::optional<OpenTable> open = Open(file, path);
  if (!open)
    throw Error(ErrorKind::Damaged, "The file \"" + path + "\" is not a fix table of this version of the program.");
  const Header& h = open->header;
  std::string whole(static_cast<size_t>(h.FileSize()), '\0');
  if (file.ReadAt(0, whole.data(), whole.size()) != whole.size() ||
      ChecksumOf(whole.data(), whole.size() - kChecksumSize) !=
          ReadU64(reinterpret_cast<const unsigned char*>(whole.data() + whole.size() - kChecksumSize)))
    ThrowDamaged(path);
  FixTable table{open->sources, {}};
  table.rows.reserve(h.rowCount);
  for (uint32_t i = 0; i < h.rowCount; ++i) {
    table.rows.push_back(ParseRow(reinterpret_cast<const unsigned char*>(whole.data() + h.RowsAt() + i * kRowSize),
                                  table.sources.size(), path));
    // Equal neighbours are allowed, as an ident may have several fixes; a falling ident would
    // mislead the binary search of the index.
    if (i > 0 && table.rows[i - 1].fix.ident > table.rows[i].fix.ident) ThrowDamaged(path);
  }
  return table;
}

void SaveFixTable(FileSystem& fs, const std::string& path, const FixTable& table) {
  fs.WriteFileAtomic(path, EncodeFixTable(table));
}

FixTable LoadFixTable(FileSystem& fs, const std::string& path) {
  return WhileReading(path, [&] {
    const auto file = fs.OpenForRead(path);
    return ReadFixTable(*file, path);
  });
}

// True for a table that is missing, foreign or damaged; other kinds of error give false. Only the
// header, sources and index are read, not the row blocks.
bool FixTableNeedsBuilding(FileSystem& fs, const std::string& path) {
  try {
    const auto file = fs.OpenForRead(path);
    return !Open(*file, path);
  } catch (const Error& e) {
    return e.Kind() == ErrorKind::NotFound || e.Kind() == ErrorKind::Damaged;
  }
}

std::optional<FixRows> LookupFixes(FileSystem& fs, const std::string& path, const std::vector<std::string>& idents) {
  std::unique_ptr<RandomAccessFile> file;
  try {
    file = fs.OpenForRead(path);
  } catch (const Error& e) {
    if (e.Kind() == ErrorKind::NotFound) return std::nullopt;
    throw;
  }
  const std::optional<OpenTable> table = Open(*file, path);
  if (!table) return std::nullopt;
  // Each ident once, whatever the plan repeats; one that no scenery can hold has no fix.
  std::vector<uint32_t> values;
  for (const std::string& ident : idents)
    if (const uint32_t value = Base38Value(ident);
        value != 0 && std::find(values.begin(), values.end(), value) == values.end())
      values.push_back(value);
  FixRows rows;
  // Rows come grouped by ident in the order of first mention, and in table order within each. An
  // empty result means that the table is there but holds none of the idents.
  for (const uint32_t value : values) AppendRowsOf(*file, *table, value, path, rows);
  return rows;
}

}  // namespace korvalin
