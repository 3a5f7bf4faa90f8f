#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/airport_row.h"

namespace korvalin {

class FileSystem;

// The first row of each code in the table file at `tablePath`, found through its index;
// nothing for a code the table does not hold.
std::vector<std::optional<AirportRow>> LookupAirports(FileSystem& fs, const std::string& tablePath,
                                                      const std::vector<std::string>& codes);

// The first rows of the departure's and the destination's codes.
Route LookupRoute(FileSystem& fs, const std::string& tablePath, const std::string& depCode,
                  const std::string& destCode);

}  // namespace korvalin
