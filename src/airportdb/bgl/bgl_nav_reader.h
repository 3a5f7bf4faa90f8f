#pragma once
#include <cstdint>
#include <unordered_set>

#include "airportdb/table/nav_fix.h"

namespace korvalin {

class ByteReader;

// The navigation records of one BGL file being read. Damage in them is counted and costs
// only the rest of its list: the file's airports are read whatever its navigation data holds,
// and a simulator's own files hold lists whose record sizes are wrong.
class NavReader {
 public:
  NavReader(ByteReader& in, NavRecords& out);

  // Whether a section of this type holds the VOR, NDB or waypoint records that are read.
  static bool IsNavSection(uint32_t type);
  // The records of a navigation section: `subsectionCount` entries of 16 bytes at
  // `subsectionsAt`, each with its record count at +4, the records' offset at +8 and their
  // bytes at +12.
  void ReadSection(uint32_t type, int32_t subsectionCount, uint64_t subsectionsAt);
  // The terminal waypoint held as a subrecord of an airport record: `size` bytes at `at`,
  // laid out as a waypoint record.
  void ReadTerminalWaypoint(uint64_t at, uint64_t size);

 private:
  bool Within(uint64_t offset, uint64_t count) const;
  void ReadSubsection(uint32_t type, int32_t count, uint64_t offset, uint64_t bytes);
  // The record at `at`, of `size` bytes, as its section's kind; false when it is damaged.
  bool ReadRecord(uint32_t type, uint64_t at, uint64_t size);
  bool ReadVor(uint64_t at, uint64_t size);
  bool ReadNdb(uint64_t at, uint64_t size);
  bool ReadWaypoint(uint64_t at, uint64_t size);
  bool Take(uint32_t identWord, uint32_t regionWord, int32_t lat, int32_t lon, FixKind kind);

  ByteReader& in_;
  NavRecords& out_;
  uint64_t subsectionsLeft_;
  uint64_t recordsLeft_;
  std::unordered_set<uint64_t> recordsRead_;
};

}  // namespace korvalin
