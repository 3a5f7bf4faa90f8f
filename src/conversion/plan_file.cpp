#include "conversion/plan_file.h"

#include "common/ascii.h"
#include "conversion/fltplan_file.h"
#include "conversion/route_file.h"

namespace korvalin {

Plan ReadPlanFile(FileSystem& fs, const std::string& planPath) {
  constexpr std::string_view kRoute = ".route";
  const bool isRoute = planPath.size() >= kRoute.size() &&
                       EqualNoCase(std::string_view(planPath).substr(planPath.size() - kRoute.size()), kRoute);
  return isRoute ? ReadRouteFile(fs, planPath) : ReadFltplan(fs, planPath);
}

}  // namespace korvalin
