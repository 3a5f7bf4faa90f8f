#include "airportdb/table/encode_icao.h"

namespace korvalin {

int32_t EncodeIcao(const std::string& code) {
  uint32_t value = 0;
  uint32_t digit = 0;
  for (unsigned char c : code) {
    value *= 38;
    // Scenery files number the digits 2-11 and the letters 12-37. Any other character
    // takes the previous character's digit again.
    if (c >= '0' && c <= '9')
      digit = c - '0' + 2;
    else if (c >= 'A' && c <= 'Z')
      digit = c - 'A' + 12;
    value += digit;
  }
  return static_cast<int32_t>(value << 5);
}

}  // namespace korvalin
