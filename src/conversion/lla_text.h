#pragma once
#include <cstdint>
#include <string>

namespace korvalin {

// One angle as FSX's flight plan writes it: the hemisphere letter, whole degrees, the
// degree sign (UTF-8) and a blank, whole minutes, "' ", seconds with two decimals, '"':
// "N52° 18' 31.00\"". `positive` stands for zero too.
std::string LlaAngleText(double degrees, char positive, char negative);

// A position as FSX's flight plan writes it, latitude, longitude and altitude separated by
// commas: "N52° 18' 31.00\",E4° 45' 50.00\",-000011.00". The altitude word is signed
// millimetres, written in feet.
std::string LlaText(double lat, double lon, int32_t rawAlt);

}  // namespace korvalin
