#include "airportdb/bgl/bgl_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "airportdb/bgl/bgl_bytes.h"
#include "airportdb/bgl/bgl_nav_reader.h"
#include "common/little_endian.h"
#include "common/utf8.h"
#include "common/windows_1252_text.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

constexpr uint16_t kBglMagic = 0x0201;
// The whole of the first magic number, and the second at 16. FSX and the FS9 readings
// have always taken a file by its first two bytes; an MSFS 2020 reading wants both, as
// the simulator does. None of them looks at the header's size: MSFS files may state
// another than 56, and the section list is taken at 56 all the same (the header's fields
// up to there keep FSX's places).
constexpr uint32_t kBglMagicWord = 0x19920201;
constexpr uint32_t kBglSecondMagic = 0x08051803;
constexpr uint8_t kAirportSection = 3;
constexpr uint16_t kNameSubrecord = 0x0019;
// An airport's terminal waypoint: a subrecord laid out as a waypoint record.
constexpr uint16_t kTerminalWaypoint = 0x0022;
constexpr uint64_t kSectionsAt = 56;
constexpr uint64_t kSectionRec = 20;
constexpr uint64_t kSubsectionRec = 16;
constexpr uint64_t kRecordFixed = 58;  // up to the end of the name subrecord's header
constexpr uint64_t kNameHeader = 6;
// Where a record's subrecords begin: after FS9's fixed part, after FSX's, which holds four
// bytes more, or after Prepar3D v5's, which holds four more again (an approach count and a
// word unknown) and has a record id of its own. Every field the table takes lies within
// the first 44 bytes of all three.
constexpr uint64_t kFs9Fixed = 52;
constexpr uint64_t kFsxFixed = 56;
constexpr uint64_t kP3d5Fixed = 60;
constexpr uint16_t kP3d5Airport = 0x00AB;
// MSFS 2020's record id, with a fixed part of 68 bytes: FSX's fields where FSX has them,
// then traffic, flags, procedure and apron counts. Its region word is not filled in.
constexpr uint64_t kMsfsFixed = 68;
constexpr uint16_t kMsfsAirport = 0x0056;
constexpr uint64_t kSubrecordHeader = 6;
constexpr uint64_t kPieceItems = 1024;
constexpr size_t kNamePiece = 4096;
// What the reader keeps of a name: what the table can keep, and the rest of a UTF-8
// character that starts within it (four bytes at most), so that a name cut in the middle of
// a character can still be told to be UTF-8.
constexpr size_t kNameKept = kMaxName + 3;

// One file being read. Every section entry, subsection header and airport record takes
// bytes of its own, so a file can hold no more of them than its size allows; lists that
// claim more, or point at records already read, reuse bytes to multiply rows, and a few
// kilobytes would otherwise fill the table with millions. A record takes at least the 58
// bytes that an FS9 read needs up to the name's header; a read for FSX, Prepar3D or MSFS
// 2020 refuses records below FS9's 52-byte fixed part, and those of Prepar3D v5 and MSFS
// 2020 below their 60 and 68, so 52 bounds them all.
struct FileScan {
  FileScan(ByteReader& reader, AirportRows& table, int32_t& next, const BglFormat& bglFormat, NavReader* navReader,
           bool takeAirports)
      : in(reader), rows(table), counter(next), format(bglFormat), nav(navReader), airportRows(takeAirports) {}

  ByteReader& in;
  AirportRows& rows;
  int32_t& counter;
  const BglFormat& format;
  NavReader* nav;  // null when the fixes are not read
  bool airportRows;
  uint64_t subsectionsLeft = in.Size() / kSubsectionRec;
  uint64_t recordsLeft = in.Size() / (format.layout == RecordLayout::FS9Airport ? kRecordFixed : kFs9Fixed);
  std::unordered_set<uint64_t> recordsRead;

  bool Damaged() { return in.failed = true, false; }
};

// A count of `size`-byte items from `offset` that the file can hold, or false.
bool ListFits(ByteReader& in, uint64_t offset, int32_t count, uint64_t size) {
  if (count < 0) in.failed = true;
  return in.Fits(offset, static_cast<uint64_t>(count < 0 ? 0 : count) * size);
}

// Calls `visit` with each of `count` items of `size` bytes from `offset`, read a bounded
// piece at a time: the count is what the file claims, and memory must not follow it.
template <typename Visit>
bool ForEachItem(ByteReader& in, uint64_t offset, int32_t count, uint64_t size, Visit visit) {
  if (!ListFits(in, offset, count, size)) return false;
  const uint64_t total = static_cast<uint64_t>(count);
  std::vector<unsigned char> piece(static_cast<size_t>(std::min(total, kPieceItems) * size));
  for (uint64_t done = 0; done < total;) {
    const uint64_t n = std::min(total - done, kPieceItems);
    if (!in.Read(offset + done * size, piece.data(), static_cast<size_t>(n * size))) return false;
    for (uint64_t k = 0; k < n; ++k)
      if (!visit(piece.data() + k * size)) return false;
    done += n;
  }
  return true;
}

// Takes a name's bytes in order and keeps what the table holds of it: the bytes up to
// blank trimmed off both ends, then cut at a NUL and at kNameKept bytes.
class NameKeeper {
 public:
  // False once no later byte can change the name.
  bool Take(unsigned char c) {
    if (cut_) {
      // Text after the NUL moves the end of the trim past it: the blanks before it stay.
      if (c > 0x20) textEnd_ = length_;
      return c <= 0x20;
    }
    if (length_ == 0 && c <= 0x20) return true;
    if (c == 0) return cut_ = true;
    ++length_;
    if (kept_.size() < kNameKept) kept_ += static_cast<char>(c);
    if (c > 0x20) textEnd_ = length_;
    return textEnd_ < kNameKept;
  }
  std::string Name() const { return kept_.substr(0, static_cast<size_t>(textEnd_)); }

 private:
  std::string kept_;
  uint64_t length_ = 0;   // bytes from the first one above blank, up to the cut
  uint64_t textEnd_ = 0;  // `length_` after the last byte above blank that counts
  bool cut_ = false;
};

// A name read a piece at a time: its size is the file's claim, which may be gigabytes.
bool ReadName(ByteReader& in, uint64_t at, uint64_t size, std::string& name) {
  if (!in.Fits(at, size)) return false;
  NameKeeper keeper;
  unsigned char piece[kNamePiece];
  bool more = true;
  for (uint64_t done = 0; more && done < size;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(sizeof piece, size - done));
    if (!in.Read(at + done, piece, n)) return false;
    done += n;
    for (size_t k = 0; more && k < n; ++k) more = keeper.Take(piece[k]);
  }
  name = keeper.Name();
  return true;
}

struct Subrecord {
  uint16_t id = 0;
  uint64_t size = 0;  // its header included
};

// The subrecord header at `offset` into the record at `at`, when the header lies within the
// record's `recordSize` bytes and its size covers the header and ends within the record.
bool SubrecordAt(ByteReader& in, uint64_t at, uint64_t offset, uint64_t recordSize, Subrecord& sub) {
  if (offset > recordSize || recordSize - offset < kSubrecordHeader) return false;
  unsigned char header[kSubrecordHeader];
  if (!in.Read(at + offset, header, sizeof header)) return false;
  sub.id = ReadU16(header);
  sub.size = ReadU32(header + 2);
  return sub.size >= kSubrecordHeader && sub.size <= recordSize - offset;
}

// Where the subrecords of a record read for FSX or Prepar3D begin, when its id does not say
// it. FSX's layout is taken when the record ends right after its 56 fixed bytes, or when a
// subrecord fits at 56: its header and all of its size lie within the record, its size
// covers its header, and its id is not zero. Otherwise the record has FS9's layout and its
// subrecords begin at 52. The id rule keeps FS9 records out: their bytes 56-57 are the high
// half of the name's size, zero for any name below 64 KiB, and a short name's text after
// them can pass for a size that fits.
uint64_t ProbeFirstSubrecord(ByteReader& in, uint64_t at, uint64_t recordSize) {
  Subrecord sub;
  if (recordSize == kFsxFixed || (SubrecordAt(in, at, kFsxFixed, recordSize, sub) && sub.id != 0)) return kFsxFixed;
  return kFs9Fixed;
}

// The name of a record read for FSX or Prepar3D: the text of its first name subrecord,
// whichever subrecords (runways, starts, frequencies, aprons) come between `first` and it.
// A subrecord that does not fit the record (a header cut by the record's end, a size below
// the header, a size past the end) stops the walk and damages the file: the sizes are all
// that lead to the next one.
bool ReadFsxName(ByteReader& in, uint64_t at, uint64_t first, uint64_t recordSize, std::string& name) {
  for (uint64_t offset = first; offset < recordSize;) {
    Subrecord sub;
    if (!SubrecordAt(in, at, offset, recordSize, sub)) return in.failed = true, false;
    if (sub.id == kNameSubrecord)
      return ReadName(in, at + offset + kSubrecordHeader, sub.size - kSubrecordHeader, name);
    offset += sub.size;
  }
  return !in.failed;
}

// The terminal waypoints among an airport record's subrecords, wherever they lie. The walk
// ends where a subrecord does not fit the record or the file: the airport stays as it was
// read, whatever lies past its name.
void ReadTerminalWaypoints(ByteReader& in, NavReader& nav, uint64_t at, uint64_t first, uint64_t recordSize) {
  for (uint64_t offset = first; offset < recordSize;) {
    Subrecord sub;
    if (at + offset > in.Size() || in.Size() - (at + offset) < kSubrecordHeader ||
        !SubrecordAt(in, at, offset, recordSize, sub))
      return;
    if (sub.id == kTerminalWaypoint) nav.ReadTerminalWaypoint(at + offset, sub.size);
    offset += sub.size;
  }
}

// The fields that every layout holds at the same offsets.
void ReadFixedFields(const unsigned char* fixed, AirportRow& row, int32_t& recordSize) {
  recordSize = ReadI32(fixed + 2);
  row.lon = ReadI32(fixed + 12);
  row.lat = ReadI32(fixed + 16);
  row.alt = ReadI32(fixed + 20);
  // The low five bits of the ident carry no letter: the key of the code leaves them clear.
  row.icaoKey = static_cast<int32_t>(ReadU32(fixed + 40) & 0xFFFFFFE0u);
  row.name.clear();
}

// The fixed part of a record whose id says it: Prepar3D v5's, and MSFS 2020's when the file
// is read for it; 0 for any other, whose layout is probed.
uint64_t FixedPartOf(uint16_t id, RecordLayout layout) {
  if (id == kP3d5Airport) return kP3d5Fixed;
  if (id == kMsfsAirport && layout == RecordLayout::MSFS2020Airport) return kMsfsFixed;
  return 0;
}

// The record at `at` read for FSX, Prepar3D or MSFS 2020. Its size bounds the walk over its
// subrecords, so a record smaller than its layout's fixed part, or than any layout's when
// its id does not say which, is damage, last in its list or not.
bool ReadFsxAirportRecord(ByteReader& in, uint64_t at, RecordLayout layout, AirportRow& row, int32_t& recordSize,
                          NavReader* nav) {
  unsigned char fixed[kFs9Fixed];
  if (!in.Read(at, fixed, sizeof fixed)) return false;
  ReadFixedFields(fixed, row, recordSize);
  const uint64_t known = FixedPartOf(ReadU16(fixed), layout);
  if (recordSize < static_cast<int32_t>(known != 0 ? known : kFs9Fixed)) return in.failed = true, false;
  const auto size = static_cast<uint64_t>(recordSize);
  const uint64_t first = known != 0 ? known : ProbeFirstSubrecord(in, at, size);
  if (!ReadFsxName(in, at, first, size, row.name)) return false;
  if (nav != nullptr) ReadTerminalWaypoints(in, *nav, at, first, size);
  return true;
}

// The record at `at` as a row, named when it has a name subrecord; `recordSize` receives
// its size field, which says where the next record begins.
bool ReadAirportRecord(ByteReader& in, uint64_t at, RecordLayout layout, AirportRow& row, int32_t& recordSize,
                       NavReader* nav) {
  if (layout != RecordLayout::FS9Airport) return ReadFsxAirportRecord(in, at, layout, row, recordSize, nav);
  unsigned char fixed[kRecordFixed];
  if (!in.Read(at, fixed, sizeof fixed)) return false;
  ReadFixedFields(fixed, row, recordSize);
  if (ReadU16(fixed + 52) != kNameSubrecord) return !in.failed;
  const int32_t nameSize = ReadI32(fixed + 54);
  if (nameSize < static_cast<int32_t>(kNameHeader)) return in.failed = true, false;
  return ReadName(in, at + kRecordFixed, static_cast<uint64_t>(nameSize) - kNameHeader, row.name);
}

// A name for a table kept in UTF-8: kept as it is where its characters are UTF-8, else read
// as Windows-1252, the text of older scenery; cut to kMaxName bytes between two characters,
// so that no reader of the table meets a character cut short.
std::string Utf8Name(std::string_view kept) {
  if (const std::optional<size_t> cut = Utf8CutWithin(kept, kMaxName)) return std::string(kept.substr(0, *cut));
  const std::string utf8 = Windows1252ToUtf8(kept.substr(0, kMaxName));
  return utf8.substr(0, Utf8CutWithin(utf8, kMaxName).value_or(0));
}

// What NameKeeper keeps of a text.
std::string Kept(std::string_view text) {
  NameKeeper keeper;
  for (const char c : text)
    if (!keeper.Take(static_cast<unsigned char>(c))) break;
  return keeper.Name();
}

// The name an MSFS 2020 record stands for. A text from the names is kept as a name read
// from the file is: trimmed and cut at a NUL, which JSON can hold too.
void ResolveMsfsName(std::string& name, const LocalizedStrings* names) {
  static const LocalizedStrings kNone;
  name = Kept(AirportNameOf(name, names != nullptr ? *names : kNone));
}

// The name as the table holds it, from what NameKeeper kept. A Windows-1252 table holds the
// scenery's bytes as they are.
void KeepNameForTable(std::string& name, TableText text) {
  if (text == TableText::Utf8)
    name = Utf8Name(name);
  else if (name.size() > kMaxName)
    name.resize(kMaxName);
}

// The records of one subsection: `count` records from `offset`, each saying where the next begins.
bool AppendAirports(FileScan& scan, int32_t count, uint64_t offset) {
  uint64_t at = offset;
  for (int32_t i = 0; i < count; ++i) {
    if (scan.recordsLeft == 0 || !scan.recordsRead.insert(at).second) return scan.Damaged();
    --scan.recordsLeft;
    AirportRow row;
    int32_t recordSize = 0;
    if (!ReadAirportRecord(scan.in, at, scan.format.layout, row, recordSize, scan.nav)) return false;
    if (scan.airportRows) {
      if (scan.format.layout == RecordLayout::MSFS2020Airport) ResolveMsfsName(row.name, scan.format.names);
      KeepNameForTable(row.name, scan.format.text);
      row.id = scan.counter++;
      scan.rows.push_back(std::move(row));
    }
    // A size of zero or below would read the same record again or step backwards.
    if (i + 1 < count && recordSize <= 0) return scan.Damaged();
    at += static_cast<uint64_t>(recordSize);
  }
  return true;
}

// The subsection list of an airport section: each entry holds its record count at +4 and
// its records' offset at +8.
bool ReadAirportSection(FileScan& scan, int32_t subsectionCount, uint64_t subsectionsAt) {
  if (subsectionCount > 0 && static_cast<uint64_t>(subsectionCount) > scan.subsectionsLeft) return scan.Damaged();
  if (subsectionCount > 0) scan.subsectionsLeft -= static_cast<uint64_t>(subsectionCount);
  return ForEachItem(scan.in, subsectionsAt, subsectionCount, kSubsectionRec,
                     [&](const unsigned char* p) { return AppendAirports(scan, ReadI32(p + 4), ReadU32(p + 8)); });
}

}  // namespace

BglFormat BglFormatOf(Sim sim) {
  const Simulator& simulator = SimulatorOf(sim);
  return {simulator.recordLayout, simulator.tableText, nullptr, simulator.fixSource == FixSource::OwnTable};
}

BglResult ReadBglFile(FileSystem& fs, AirportRows& rows, const std::string& path, int32_t& counter, Sim sim) {
  return ReadBglFile(fs, rows, path, counter, BglFormatOf(sim));
}

BglResult ReadBglFile(FileSystem& fs, AirportRows& rows, const std::string& path, int32_t& counter,
                      const BglFormat& format) {
  return ReadBglFile(fs, rows, path, counter, format, nullptr, true);
}

BglResult ReadBglFile(FileSystem& fs, AirportRows& rows, const std::string& path, int32_t& counter,
                      const BglFormat& format, NavRecords* nav, bool airportRows) {
  auto file = fs.OpenForRead(path);
  ByteReader in(*file);
  // One read for the magic and the header: a file too short for the header is only
  // damaged when its magic says it is a BGL file.
  unsigned char raw[24] = {};
  const size_t got = static_cast<size_t>(std::min<uint64_t>(in.Size(), sizeof raw));
  const bool whole = in.Read(0, raw, got) && got == sizeof raw;
  if (ReadU16(raw) != kBglMagic) return BglResult::Skipped;
  if (!whole) return BglResult::Damaged;
  if (format.layout == RecordLayout::MSFS2020Airport &&
      (ReadU32(raw) != kBglMagicWord || ReadU32(raw + 16) != kBglSecondMagic))
    return BglResult::Skipped;
  const int32_t sectionCount = ReadI32(raw + 20);

  // FS9's navigation data is not read: its plans place every fix by its position alone.
  std::optional<NavReader> navReader;
  if (nav != nullptr && format.layout != RecordLayout::FS9Airport) navReader.emplace(in, *nav);
  FileScan scan(in, rows, counter, format, navReader ? &*navReader : nullptr, airportRows);
  // A section entry: its type at +0 (an airport section's in its low byte), its subsection
  // count at +8 and the subsection list's offset at +12.
  const bool read = ForEachItem(in, kSectionsAt, sectionCount, kSectionRec, [&](const unsigned char* p) {
    if (navReader && NavReader::IsNavSection(ReadU32(p)))
      navReader->ReadSection(ReadU32(p), ReadI32(p + 8), ReadU32(p + 12));
    return p[0] != kAirportSection || ReadAirportSection(scan, ReadI32(p + 8), ReadU32(p + 12));
  });
  if (!read) return BglResult::Damaged;
  return BglResult::Read;
}

}  // namespace korvalin
