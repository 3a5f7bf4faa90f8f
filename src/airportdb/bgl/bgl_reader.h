#pragma once
#include <cstdint>
#include <string>

#include "airportdb/msfs/loc_pak.h"
#include "airportdb/table/airport_table.h"
#include "airportdb/table/nav_fix.h"
#include "common/simulator.h"

namespace korvalin {

class FileSystem;

enum class BglResult {
  Read,     // every airport record was read
  Skipped,  // not a BGL file (wrong magic; read for MSFS 2020, either of the two)
  Damaged,  // a count, offset or size did not fit the file (or, read for any layout but FS9's, its record),
            // its lists claimed more than its bytes can hold, or a record was named
            // twice; the rows before it stay
};

// How a simulator's BGL files are read: its record layout and its table's text.
struct BglFormat {
  RecordLayout layout = RecordLayout::FS9Airport;
  TableText text = TableText::Windows1252;
  // MSFS 2020: the texts a record's "TT:" name is looked up in (LoadAirportNames); without
  // them such a name is empty. Read by no other layout; must outlive the read.
  const LocalizedStrings* names = nullptr;
  // Whether a build also reads the files' fixes, for a simulator with a fix table of its own.
  bool fixes = false;
};

// The format of `sim`'s files, without localised names.
BglFormat BglFormatOf(Sim sim);

// Appends one row per airport record of the file, numbering them from `counter` on; the
// ident keeps its low five bits cleared. Memory follows the airports found, never the
// counts the file claims. A file that cannot be opened throws.
//
// The record layout says where a record's name lies. FS9: in a name subrecord right after
// the record's 52 fixed bytes, or nowhere. FSX and MSFS 2020: in the first name subrecord
// among those that run from the fixed part to the record's end. The fixed part of a record
// with Prepar3D v5's id (0x00AB) is its 60 bytes; read for MSFS 2020, one with its id
// (0x0056) has 68; any other record's is FSX's 56 bytes (Prepar3D v4's too), or FS9's 52
// for the FS9 add-on airports that users install, told apart by what lies at 56. A record
// without a name gets an empty one. Read for MSFS 2020, a name is then resolved through
// `format.names` (AirportNameOf), and the file needs both of the header's magic numbers.
//
// The table text says how a name is kept. Windows-1252: the scenery's bytes. UTF-8: a name
// whose bytes are UTF-8 as it is, any other converted from Windows-1252, and cut to
// kMaxName bytes between two characters.
BglResult ReadBglFile(FileSystem& fs, AirportRows& rows, const std::string& path, int32_t& counter,
                      const BglFormat& format);
// The same, and with `nav` the file's fixes too, for any layout but FS9's: the VOR, NDB and
// waypoint sections' records and the terminal waypoints of its airport records, in file
// order (see NavReader). With `airportRows` false, the airport records are read for their
// terminal waypoints only, and give no row: a package whose airports are only shells
// around its navigation data.
BglResult ReadBglFile(FileSystem& fs, AirportRows& rows, const std::string& path, int32_t& counter,
                      const BglFormat& format, NavRecords* nav, bool airportRows);
// The file read in the format of `sim`, the simulator the table is built for.
BglResult ReadBglFile(FileSystem& fs, AirportRows& rows, const std::string& path, int32_t& counter, Sim sim = Sim::FS9);

}  // namespace korvalin
