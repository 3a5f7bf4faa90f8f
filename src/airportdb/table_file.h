#pragma once
#include <string>
#include <string_view>

#include "airportdb/airport_table.h"

namespace korvalin {

// The airport table file: see docs/airport-table-format.md.
std::string EncodeTable(const AirportTable& table);
// Replaces the table's rows with the file's; refuses a foreign or damaged file with a
// message that names `path`.
void DecodeTable(std::string_view bytes, const std::string& path, AirportTable& table);

}  // namespace korvalin
