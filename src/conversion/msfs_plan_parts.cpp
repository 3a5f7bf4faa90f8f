/*
 * Turns plan names, cruise altitude and runway into the strings and XML elements the MSFS plans
 * share; a name goes through UTF-8 first, whatever the plan's own encoding, and is then folded.
 */
#include "conversion/msfs_plan_parts.h"

#include "common/ascii_fold.h"

namespace korvalin {

std::string AsciiPlanText(const Plan& plan, const std::string& text) { return FoldToAscii(PlanTextUtf8(plan, text)); }

std::string AsciiFixName(const Plan& plan, const PlanFix& fix, size_t number) {
  std::string name = AsciiPlanText(plan, fix.name);
  // A third fix whose name folds to nothing becomes "WP3".
  return name.empty() ? "WP" + std::to_string(number) : name;
}

std::string CruiseText(int32_t feet) { return std::to_string(feet) + ".000"; }

void AddRunwayElements(XmlLines& xml, const RunwayName& runway) {
  xml.Leaf("RunwayNumberFP", runway.number);
  if (!runway.designator.empty()) xml.Leaf("RunwayDesignatorFP", runway.designator);
}

}  // namespace korvalin
