#pragma once
#include <cstdint>
#include <string>

#include "airportdb/airport_table.h"

namespace korvalin {

class FileSystem;

enum class BglResult {
  Read,     // every airport record was read
  Skipped,  // not a BGL file (wrong magic)
  Damaged,  // a count, offset or size did not fit the file, its lists claimed more than its
            // bytes can hold, or a record was named twice; the rows before it stay
};

// Appends one row per airport record of the file, numbering them from `counter` on; the
// ident keeps its low five bits cleared. Memory follows the airports found, never the
// counts the file claims. A file that cannot be opened throws.
BglResult ReadBglFile(FileSystem& fs, AirportRows& rows, const std::string& path, int32_t& counter);

}  // namespace korvalin
