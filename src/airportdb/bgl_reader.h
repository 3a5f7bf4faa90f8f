#pragma once
#include <cstdint>
#include <string>

#include "airportdb/airport_types.h"

namespace korvalin {

class AirportTable;
class FileSystem;
class RandomAccessFile;

struct TBglHeader {
  uint16_t Magic = 0;
  uint16_t Stamp = 0;
  uint32_t HeaderSize = 0;
  int32_t SectionCount = 0;
};

struct TSectionRec {
  uint8_t SectionType = 0;  // low byte of the file's 32-bit field
  uint32_t Flags = 0;
  int32_t SubsectionCount = 0;
  uint32_t SubsectionOffset = 0;
  uint32_t SubsectionsSize = 0;
};

struct TSectionHdrRec {
  uint32_t Id = 0;
  int32_t RecordCount = 0;
  uint32_t Offset = 0;
  uint32_t Size = 0;
};

constexpr uint16_t kBglMagic = 0x0201;
constexpr uint8_t kAirportSection = 3;
constexpr uint16_t kNameSubrecord = 0x0019;

enum class BglResult {
  Read,     // every airport record was read
  Skipped,  // not a BGL file (wrong magic)
  Damaged,  // a count, offset or size did not fit the file, its lists claimed more than its
            // bytes can hold, or a record was named twice; the rows before it stay
};

// Appends one row per airport record of the file, numbering them from `counter` on.
// Memory follows the airports found, never the counts the file claims. A file that cannot
// be opened throws.
BglResult ReadBglFile(FileSystem& fs, AirportTable& dset, const std::string& path, int32_t& counter);

}  // namespace korvalin
