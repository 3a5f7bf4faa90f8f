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
  Damaged,  // a count, offset or size did not fit the file (or, read for FSX or Prepar3D, its record),
            // its lists claimed more than its bytes can hold, or a record was named
            // twice; the rows before it stay
};

// Appends one row per airport record of the file, numbering them from `counter` on; the
// ident keeps its low five bits cleared. Memory follows the airports found, never the
// counts the file claims. A file that cannot be opened throws.
//
// `sim` is the simulator the table is built for, and says where a record's name lies.
// FS9: in a name subrecord right after the record's 52 fixed bytes, or nowhere. FSX and
// Prepar3D: in the first name subrecord among those that run from the fixed part to the
// record's end. The fixed part of a record with Prepar3D v5's id (0x00AB) is its 60 bytes;
// any other record's is FSX's 56 bytes (Prepar3D v4's too), or FS9's 52 for the FS9
// add-on airports that users install, told apart by what lies at 56. A record without a
// name gets an empty one.
//
// The simulator's table text says how a name is kept. Windows-1252: the scenery's bytes.
// UTF-8: a name whose bytes are UTF-8 as it is, any other converted from Windows-1252, and
// cut to kMaxName bytes between two characters.
BglResult ReadBglFile(FileSystem& fs, AirportRows& rows, const std::string& path, int32_t& counter, Sim sim = Sim::FS9);

}  // namespace korvalin
