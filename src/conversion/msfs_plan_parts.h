#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "conversion/plan.h"
#include "conversion/xml_lines.h"

namespace korvalin {

// What the Flight Simulator 2020 and 2024 plans write alike.

// One of the plan's texts in plain ASCII (FoldToAscii), which is all 2020 loads.
std::string AsciiPlanText(const Plan& plan, const std::string& text);
// The fix's name in plain ASCII; a name with nothing left of it is "WP" and the fix's
// number from 1, since an empty ident is no waypoint to the simulator.
std::string AsciiFixName(const Plan& plan, const PlanFix& fix, size_t number);
// Feet with three decimals, as the simulator writes the cruise altitude: "28000.000".
std::string CruiseText(int32_t feet);
// RunwayNumberFP, then RunwayDesignatorFP when the runway has a letter.
void AddRunwayElements(XmlLines& xml, const RunwayName& runway);

}  // namespace korvalin
