#include "airportdb/bgl/bgl_nav_reader.h"

#include "airportdb/bgl/bgl_bytes.h"
#include "common/little_endian.h"

namespace korvalin {
namespace {

// Section types of the navigation records, and the ids their records carry in FSX,
// Prepar3D and (taken to be the same, as no other is known) MSFS 2020 files.
constexpr uint32_t kVorSection = 0x13;
constexpr uint32_t kNdbSection = 0x17;
constexpr uint32_t kWaypointSection = 0x22;
constexpr uint16_t kVorRecord = 0x0013;
constexpr uint16_t kNdbRecord = 0x0017;
constexpr uint16_t kWaypointRecord = 0x0022;
constexpr uint64_t kRecordHeader = 6;  // u16 id, u32 size, its own bytes included
constexpr uint64_t kSubsectionEntry = 16;
// The fixed parts, where each record's subrecords begin: names, DME, airway entries.
constexpr uint64_t kVorFixed = 0x28;
constexpr uint64_t kNdbFixed = 0x28;
constexpr uint64_t kWaypointFixed = 0x1C;
constexpr uint64_t kAirwayEntry = 33;
// A VOR-section record of type 4 is an ILS localizer: no fix of a route.
constexpr uint8_t kIlsType = 4;
// The smallest record any navigation list holds, which bounds how many a file can hold.
constexpr uint64_t kSmallestRecord = kWaypointFixed;

}  // namespace

NavReader::NavReader(ByteReader& in, NavRecords& out)
    : in_(in), out_(out), subsectionsLeft_(in.Size() / kSubsectionEntry), recordsLeft_(in.Size() / kSmallestRecord) {}

bool NavReader::IsNavSection(uint32_t type) {
  return type == kVorSection || type == kNdbSection || type == kWaypointSection;
}

bool NavReader::Within(uint64_t offset, uint64_t count) const {
  return offset <= in_.Size() && count <= in_.Size() - offset;
}

void NavReader::ReadSection(uint32_t type, int32_t subsectionCount, uint64_t subsectionsAt) {
  if (subsectionCount <= 0) return;
  const auto count = static_cast<uint64_t>(subsectionCount);
  // Entries that do not fit the file, or more than its bytes could hold, are damage; the
  // count is the file's claim, and no memory follows it.
  if (count > subsectionsLeft_ || !Within(subsectionsAt, count * kSubsectionEntry)) {
    ++out_.damagedRecords;
    return;
  }
  subsectionsLeft_ -= count;
  for (uint64_t i = 0; i < count; ++i) {
    unsigned char entry[kSubsectionEntry];
    if (!in_.Read(subsectionsAt + i * kSubsectionEntry, entry, sizeof entry)) return;
    ReadSubsection(type, ReadI32(entry + 4), ReadU32(entry + 8), ReadU32(entry + 12));
  }
}

// The records of one subsection lie within its bytes, each saying where the next begins.
// A record whose size leaves those bytes, or that was read before (lists that point at the
// same bytes would multiply fixes), is damage and ends the list.
void NavReader::ReadSubsection(uint32_t type, int32_t count, uint64_t offset, uint64_t bytes) {
  if (count < 0 || !Within(offset, bytes)) {
    ++out_.damagedRecords;
    return;
  }
  uint64_t at = offset;
  const uint64_t end = offset + bytes;
  for (int32_t i = 0; i < count; ++i) {
    if (end - at < kRecordHeader || recordsLeft_ == 0 || !recordsRead_.insert(at).second) {
      ++out_.damagedRecords;
      return;
    }
    --recordsLeft_;
    unsigned char header[kRecordHeader];
    if (!in_.Read(at, header, sizeof header)) return;
    const uint64_t size = ReadU32(header + 2);
    if (size < kRecordHeader || size > end - at) {
      ++out_.damagedRecords;
      return;
    }
    if (!ReadRecord(type, at, size)) ++out_.damagedRecords;
    at += size;
  }
}

bool NavReader::ReadRecord(uint32_t type, uint64_t at, uint64_t size) {
  unsigned char id[2];
  if (!in_.Read(at, id, sizeof id)) return false;
  const uint16_t recordId = ReadU16(id);
  const uint16_t expected = type == kVorSection ? kVorRecord : type == kNdbSection ? kNdbRecord : kWaypointRecord;
  if (recordId != expected) {
    // Another layout (MSFS 2024's ids among them): its fields' places are not known.
    ++out_.unknownRecords;
    return true;
  }
  if (type == kVorSection) return ReadVor(at, size);
  if (type == kNdbSection) return ReadNdb(at, size);
  return ReadWaypoint(at, size);
}

bool NavReader::ReadVor(uint64_t at, uint64_t size) {
  unsigned char r[kVorFixed];
  if (size < kVorFixed || !in_.Read(at, r, sizeof r)) return false;
  if (r[0x06] == kIlsType) return true;
  return Take(ReadU32(r + 0x20), ReadU32(r + 0x24), ReadI32(r + 0x0C), ReadI32(r + 0x08), FixKind::Vor);
}

bool NavReader::ReadNdb(uint64_t at, uint64_t size) {
  unsigned char r[kNdbFixed];
  if (size < kNdbFixed || !in_.Read(at, r, sizeof r)) return false;
  return Take(ReadU32(r + 0x20), ReadU32(r + 0x24), ReadI32(r + 0x10), ReadI32(r + 0x0C), FixKind::Ndb);
}

// A waypoint's size covers its fixed part and its airway entries, whose count is at +7.
bool NavReader::ReadWaypoint(uint64_t at, uint64_t size) {
  unsigned char r[kWaypointFixed];
  if (size < kWaypointFixed || !in_.Read(at, r, sizeof r)) return false;
  if (size < kWaypointFixed + r[0x07] * kAirwayEntry) return false;
  return Take(ReadU32(r + 0x14), ReadU32(r + 0x18), ReadI32(r + 0x0C), ReadI32(r + 0x08), FixKind::Waypoint);
}

// Airport records that overlap would hand the same subrecord over twice.
void NavReader::ReadTerminalWaypoint(uint64_t at, uint64_t size) {
  if (!Within(at, size) || !recordsRead_.insert(at).second || !ReadWaypoint(at, size)) ++out_.damagedRecords;
}

// The ident word's low five bits carry no character. A fix whose ident or region is not a
// text of base-38 digits is damage: no plan could name it.
bool NavReader::Take(uint32_t identWord, uint32_t regionWord, int32_t lat, int32_t lon, FixKind kind) {
  // Trailing blanks end an ident early; the table keys it by the value of its text, which
  // is what a lookup of that text computes.
  const uint32_t ident = Base38Value(Base38Text(identWord >> 5, 5));
  if (ident == 0 || (RegionOf(regionWord).empty() && (regionWord & kRegionMask) != 0) ||
      (AirportOf(regionWord).empty() && (regionWord >> kRegionBits) != 0))
    return false;
  out_.fixes.push_back({ident, regionWord, lat, lon, kind});
  return true;
}

}  // namespace korvalin
