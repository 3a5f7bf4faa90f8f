#include "conversion/plan_file.h"

#include "common/file_names.h"
#include "conversion/fltplan_file.h"
#include "conversion/route_file.h"

namespace korvalin {

Plan ReadPlanFile(FileSystem& fs, const std::string& planPath) {
  return HasExtension(planPath, ".route") ? ReadRouteFile(fs, planPath) : ReadFltplan(fs, planPath);
}

}  // namespace korvalin
