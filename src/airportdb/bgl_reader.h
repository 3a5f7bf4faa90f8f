#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
using TSectionsList = std::vector<TSectionRec>;

struct TSectionHdrRec {
  uint32_t Id = 0;
  int32_t RecordCount = 0;
  uint32_t Offset = 0;
  uint32_t Size = 0;
};
using TSectionHdrListS = std::vector<TSectionHdrRec>;

constexpr uint16_t kBglMagic = 0x0201;
constexpr uint8_t kAirportSection = 3;
constexpr uint16_t kNameSubrecord = 0x0019;

enum class BglResult {
  Read,     // every airport record was read
  Skipped,  // not a BGL file (wrong magic)
  Damaged,  // a count, offset or size did not fit the file; the rows before it stay
};

// Appends one row per airport record of the file, numbering them from `counter` on.
// A file that cannot be opened throws.
BglResult ReadBglFile(FileSystem& fs, AirportTable& dset, const std::string& path, int32_t& counter);

}  // namespace korvalin
