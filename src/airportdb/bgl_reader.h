#pragma once
#include <cstdint>
#include <string>

#include "airportdb/airport_table.h"
#include "common/simulator.h"

namespace korvalin {

class FileSystem;

enum class BglResult {
  Read,     // every airport record was read
  Skipped,  // not a BGL file (wrong magic)
  Damaged,  // a count, offset or size did not fit the file (or, read for FSX, its record),
            // its lists claimed more than its bytes can hold, or a record was named
            // twice; the rows before it stay
};

// Appends one row per airport record of the file, numbering them from `counter` on; the
// ident keeps its low five bits cleared. Memory follows the airports found, never the
// counts the file claims. A file that cannot be opened throws.
//
// `sim` is the simulator the table is built for, and says where a record's name lies.
// FS9: in a name subrecord right after the record's 52 fixed bytes, or nowhere. FSX: in
// the first name subrecord among those that run from the fixed part to the record's end;
// the fixed part is FSX's 56 bytes, or FS9's 52 for the FS9 add-on airports that FSX
// users install. A record without a name gets an empty one.
BglResult ReadBglFile(FileSystem& fs, AirportRows& rows, const std::string& path, int32_t& counter, Sim sim = Sim::FS9);

}  // namespace korvalin
