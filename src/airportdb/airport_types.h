#pragma once
#include <cstdint>
#include <string>

namespace korvalin {

enum class Sim { FS9 = 0, FSX = 1 };

// The name subrecord of a BGL airport record.
struct TNameItem {
  uint16_t Id = 0;  // 0x0019 for a name, else 0
  int32_t Size = 0;
  std::string Name;
};

// One BGL airport record; the words exactly as the file holds them.
struct TAirportData {
  int32_t Icao = 0;
  int32_t Lat = 0;
  int32_t Lon = 0;
  int32_t Alt = 0;
  TNameItem NameItem;
};

// One airport as looked up: the row's words, or zeros and an empty name.
struct TEndPoint {
  int32_t Icao = 0;
  int32_t Lat = 0;
  int32_t Lon = 0;
  int32_t Alt = 0;
  std::string Name;
  bool Found = false;
};

struct TRoute {
  TEndPoint Departure;
  TEndPoint Destination;
};

}  // namespace korvalin
