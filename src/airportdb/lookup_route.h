#pragma once
#include <string>
#include <vector>

#include "airportdb/airport_types.h"

namespace korvalin {

class AirportTable;
class FileSystem;

// The first row of each code in one load of the FS9 table; zeros and an empty name for a
// code the table does not hold.
std::vector<TEndPoint> LookupAirports(AirportTable& dset, FileSystem& fs, const std::string& dataFolder,
                                      const std::vector<std::string>& codes);

// Loads DataFolder + "airpd_fs9.dat" and finds the first row of each code. The table is
// closed afterwards, also when the lookup fails.
TRoute LookupRoute(AirportTable& dset, FileSystem& fs, const std::string& dataFolder, const std::string& depCode,
                   const std::string& destCode);

}  // namespace korvalin
