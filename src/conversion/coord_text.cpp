#include "conversion/coord_text.h"

#include <cmath>

#include "common/ascii.h"
#include "common/error.h"
#include "common/number_text.h"

namespace korvalin {
namespace {

// The latitude's and the longitude's text in a plan position, as far as the line goes.
std::string LatField(const std::string& position) { return std::string(TrimBlanksAndControls(position.substr(0, 10))); }
std::string LonField(const std::string& position) {
  return std::string(TrimBlanksAndControls(position.size() > 10 ? position.substr(10, 11) : std::string()));
}

double ParseCoordinate(const std::string& trimmed) {
  auto value = ParseDecimal(trimmed);
  if (!value) throw Error(ErrorKind::BadInput, "'" + trimmed + "' is not a valid floating point value");
  return *value;
}

// A latitude beyond the poles or a longitude beyond the date line is no place on earth,
// yet would be written as one ("N91*"), and the simulator would fly to it.
void RequireOnEarth(const std::string& name, const std::string& position, const PlanPosition& p) {
  if (std::fabs(p.lat) <= 90 && std::fabs(p.lon) <= 180) return;
  throw Error(ErrorKind::BadInput, "The position of the waypoint \"" + name + "\" (" + LatField(position) + ", " +
                                       LonField(position) + ") is out of range. Please, check the flight plan.");
}

// "N"/"S" or "E"/"W": minus zero counts as not below zero.
std::string Hemisphere(double degrees, const char* positive, const char* negative) {
  return (degrees >= 0 ? positive : negative) + DegToText(degrees);
}

}  // namespace

std::string DegToText(double degrees) {
  const double a = std::fabs(degrees);
  // Whole degrees must fit a 64-bit integer; anything larger is no position at all.
  if (!(a < 9.2e18))
    throw Error(ErrorKind::BadInput, "'" + FormatFixed2(degrees, 1) + "' is out of range for a position");
  const double whole = std::trunc(a);
  double minutes = (a - whole) * 60;
  // Clamped, never carried into the degrees: 50.99999 stays "50* 59.99'".
  if (!(59.99 > minutes)) minutes = 59.99;
  return std::to_string(static_cast<int64_t>(whole)) + "* " + FormatFixed2(minutes, 1) + "'";
}

double RawLatToDegrees(uint32_t raw) { return 90.0 - static_cast<double>(raw) * (45.0 / 134217728.0); }

double RawLonToDegrees(uint32_t raw) { return static_cast<double>(raw) * (15.0 / 33554432.0) - 180.0; }

double RawAltToFeet(int32_t raw) { return static_cast<double>(raw) / 1000.0 / 0.3048; }

std::string LatToText(uint32_t raw) { return Hemisphere(RawLatToDegrees(raw), "N", "S"); }

std::string LonToText(uint32_t raw) { return Hemisphere(RawLonToDegrees(raw), "E", "W"); }

std::string AltToText(int32_t raw) {
  const std::string text = FormatFixed2(RawAltToFeet(raw), 6);
  return text[0] == '-' ? text : "+" + text;
}

PlanPosition ParsePlanPosition(const std::string& position) {
  PlanPosition p;
  p.lat = ParseCoordinate(LatField(position));
  p.lon = ParseCoordinate(LonField(position));
  return p;
}

PlanPosition ParseWaypointPosition(const std::string& name, const std::string& position) {
  const PlanPosition p = ParsePlanPosition(position);
  RequireOnEarth(name, position, p);
  return p;
}

std::string MakeWaypointText(const std::string& name, const std::string& kind, const std::string& position,
                             int32_t rawAlt) {
  return MakeWaypointText(name, kind, ParseWaypointPosition(name, position), rawAlt);
}

std::string MakeWaypointText(const std::string& name, const std::string& kind, const PlanPosition& p, int32_t rawAlt) {
  std::string text = name + ", " + kind + ", ";
  text += Hemisphere(p.lat, "N", "S") + ", ";
  text += Hemisphere(p.lon, "E", "W") + ", ";
  text += AltToText(rawAlt);
  return text;
}

}  // namespace korvalin
