#include "conversion/plan.h"

#include "common/ascii.h"
#include "common/error.h"
#include "common/number_text.h"
#include "common/windows_1252_text.h"

namespace korvalin {
namespace {

const AirportRow& RequireFound(const std::optional<AirportRow>& p, const char* end, const std::string& code) {
  // Writing zeros would send the pilot to the North Pole; better to say what is missing.
  if (!p)
    throw Error(ErrorKind::NotFound,
                "The " + std::string(end) + " airport \"" + code +
                    "\" is not in the airports' database. Please, rebuild the database or check the code.");
  return *p;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* DesignatorWord(char letter) {
  switch (AsciiUpper(letter)) {
    case 'L': return "LEFT";
    case 'R': return "RIGHT";
    case 'C': return "CENTER";
    default: return nullptr;
  }
}

}  // namespace

std::string PlanTextUtf8(const Plan& plan, const std::string& text) {
  return plan.text == PlanText::Utf8 ? text : Windows1252ToUtf8(text);
}

PlanAirports LookupPlanAirports(const Plan& plan, const RouteLookup& lookupRoute) {
  const Route route = lookupRoute(plan.departureCode, plan.destinationCode);
  // Both codes at once: named one at a time, the pilot would fix one and convert again
  // only to learn of the other.
  if (!route.departure && !route.destination)
    throw Error(ErrorKind::NotFound, "Neither the departure airport \"" + plan.departureCode +
                                         "\" nor the destination airport \"" + plan.destinationCode +
                                         "\" is in the airports' database. Please, rebuild the database or check "
                                         "the codes.");
  PlanAirports airports;
  airports.departure = RequireFound(route.departure, "departure", plan.departureCode);
  airports.destination = RequireFound(route.destination, "destination", plan.destinationCode);
  return airports;
}

const PlanPosition& FixPosition(const PlanFix& fix) {
  if (!fix.positionError.empty()) throw Error(ErrorKind::BadInput, fix.positionError);
  return fix.position;
}

std::optional<int32_t> CruiseFeet(const Plan& plan) {
  if (plan.cruise.empty()) return std::nullopt;
  // The plan readers refuse a cruise altitude that is not a number; a plan made otherwise
  // is refused here rather than flown at a guessed altitude.
  const std::optional<int32_t> feet = ParseInt32(plan.cruise);
  if (!feet)
    throw Error(ErrorKind::BadInput, "The plan's cruise altitude \"" + plan.cruise + "\" is not a number of feet.");
  return feet;
}

bool IsHighAltitude(const Plan& plan) { return CruiseFeet(plan).value_or(0) >= 18000; }

std::optional<RunwayName> ReadRunwayName(const std::string& text) {
  std::string_view rest = TrimBlanksAndControls(text);
  if (StartsWithNoCase(rest, "RW")) rest.remove_prefix(2);
  size_t digits = 0;
  while (digits < rest.size() && IsDigit(rest[digits])) ++digits;
  if (digits == 0 || digits > 2) return std::nullopt;
  const int number = digits == 1 ? rest[0] - '0' : (rest[0] - '0') * 10 + (rest[1] - '0');
  if (number < 1 || number > 36) return std::nullopt;
  RunwayName runway{std::to_string(number), ""};
  if (rest.size() == digits) return runway;
  const char* word = rest.size() == digits + 1 ? DesignatorWord(rest[digits]) : nullptr;
  if (!word) return std::nullopt;
  runway.designator = word;
  return runway;
}

}  // namespace korvalin
