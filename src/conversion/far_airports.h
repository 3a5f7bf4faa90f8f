#pragma once
#include <string>
#include <vector>

#include "conversion/plan.h"

namespace korvalin {

// An airport of the table lying this far from the plan's first or last fix is likely
// another airport under the same code (an add-on's, a closed field's), not the one the
// computer flew from or to: no departure or arrival leg is that long.
inline constexpr double kFarAirportNm = 100.0;

struct FarAirport {
  bool departure = true;  // else the destination
  std::string code;
  PlanPosition airport;
  std::string fix;  // the plan's first fix for the departure, its last for the destination
  PlanPosition fixPosition;
  double nm = 0;
};

// The plan's airports that lie over kFarAirportNm from the fix next to them; none for a
// plan without fixes, or with a fix the plan could not place.
std::vector<FarAirport> FarAirports(const Plan& plan, const PlanAirports& airports);

}  // namespace korvalin
