#pragma once
#include <cstdint>
#include <string>

namespace korvalin {

struct PlanPosition {
  double lat = 0;
  double lon = 0;
};

// Degrees and minutes without the hemisphere letter: "50* 15.10'".
std::string DegToText(double degrees);
// Raw BGL words of an airport record, read as unsigned, in decimal degrees.
double RawLatToDegrees(uint32_t raw);
double RawLonToDegrees(uint32_t raw);
// The altitude word (signed millimetres) in feet.
double RawAltToFeet(int32_t raw);

// Raw BGL words of an airport record, read as unsigned.
std::string LatToText(uint32_t raw);
std::string LonToText(uint32_t raw);
// The altitude word is signed millimetres: "+000364.17", "-000011.00".
std::string AltToText(int32_t raw);
// Latitude in characters 1-10, longitude in 11-21, decimal degrees with '.'.
PlanPosition ParsePlanPosition(const std::string& position);
// The position of the waypoint `name` as ParsePlanPosition reads it; a latitude beyond 90
// degrees or a longitude beyond 180 is refused, naming the waypoint.
PlanPosition ParseWaypointPosition(const std::string& name, const std::string& position);

// "ALPHA, I, N50* 15.10', E9* 6.90', +000000.00"; a latitude beyond 90 degrees or a
// longitude beyond 180 is refused, naming the waypoint.
std::string MakeWaypointText(const std::string& name, const std::string& kind, const std::string& position,
                             int32_t rawAlt);
// The same for a position already read and found on earth.
std::string MakeWaypointText(const std::string& name, const std::string& kind, const PlanPosition& p, int32_t rawAlt);

}  // namespace korvalin
