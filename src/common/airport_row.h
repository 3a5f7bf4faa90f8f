#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvalin {

// One airport as the table holds it: the words of its scenery record, as the file holds
// them, and its name.
struct AirportRow {
  int32_t id = 0;       // the build's running number, in scan order
  int32_t icaoKey = 0;  // EncodeIcao of the code: the ident with its low five bits cleared
  int32_t lat = 0;
  int32_t lon = 0;
  int32_t alt = 0;  // millimetres
  std::string name;
};

// The airport table: rows in the order the build found them. A code may have several rows;
// a lookup takes the first (the table file's index points at it).
using AirportRows = std::vector<AirportRow>;

// A name's length is one byte in the table file.
constexpr size_t kMaxName = 255;

// The two ends of a flight plan; empty where the table holds no row for the code.
struct Route {
  std::optional<AirportRow> departure;
  std::optional<AirportRow> destination;
};

}  // namespace korvalin
