#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace korvalin {

// The kind of a fix as a simulator's plans name it: a VOR-section record (VOR, VOR-DME,
// DME, TACAN) is a "VOR", an NDB-section one an "NDB", every waypoint-section record
// (named, unnamed, terminal, RNAV) an "Intersection".
enum class FixKind : uint8_t { Vor, Ndb, Waypoint };

// One fix of a simulator's navigation data, as its fix table holds it.
struct FixRow {
  std::string ident;    // up to five characters, 0-9 and A-Z
  std::string region;   // the ICAO region, one or two characters
  std::string airport;  // the airport of a terminal fix; empty for an en-route one
  FixKind kind = FixKind::Waypoint;
  int32_t lat = 0;  // the BGL's position words, as AirportRow keeps them
  int32_t lon = 0;
  std::string source;  // the scenery area or package it came from, as the scenery list names it
};
using FixRows = std::vector<FixRow>;

}  // namespace korvalin
