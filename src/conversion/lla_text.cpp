#include "conversion/lla_text.h"

#include <cmath>

#include "common/error.h"
#include "common/number_text.h"
#include "conversion/coord_text.h"

namespace korvalin {
namespace {

std::string TwoDigits(int64_t n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// |degrees| in hundredths of a second, half away from zero. The degrees carry binary
// noise: 59.995" is no exact double and arrives a hair below the half, so the product is
// first settled at a millionth of a hundredth. No position lies that close to a half by
// chance, and an exact half (as the raw words of an airport can give) stays one.
int64_t HundredthsOfSecond(double degrees) {
  const double a = std::fabs(degrees);
  // Far beyond any position, yet the millionths must fit a 64-bit integer.
  if (!(a < 1e6)) throw Error(ErrorKind::BadInput, "'" + FormatFixed2(degrees, 1) + "' is out of range for a position");
  const int64_t millionths = std::llround(a * 3.6e11);
  return (millionths + 500000) / 1000000;
}

}  // namespace

std::string LlaAngleText(double degrees, char positive, char negative) {
  // Rounded first and split afterwards, so a carry reaches the minutes and degrees and no
  // "60.00" appears; the hemisphere of what rounds to zero is `positive`.
  const int64_t hundredths = HundredthsOfSecond(degrees);
  const char hemisphere = degrees < 0 && hundredths != 0 ? negative : positive;
  const int64_t whole = hundredths / 360000;
  const int64_t minutes = hundredths / 6000 % 60;
  const int64_t seconds = hundredths % 6000;
  return std::string(1, hemisphere) + std::to_string(whole) + "\xC2\xB0 " + std::to_string(minutes) + "' " +
         std::to_string(seconds / 100) + "." + TwoDigits(seconds % 100) + "\"";
}

std::string LlaText(double lat, double lon, int32_t rawAlt) {
  return LlaAngleText(lat, 'N', 'S') + "," + LlaAngleText(lon, 'E', 'W') + "," + AltToText(rawAlt);
}

}  // namespace korvalin
