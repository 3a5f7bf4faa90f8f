#include "workflow/convert_plan.h"

#include <cstdlib>

#include "airportdb/table/lookup_route.h"
#include "airportdb/table/table_files.h"
#include "conversion/efb_flight_plan.h"
#include "conversion/flight_plan.h"
#include "conversion/fsx_flight_plan.h"
#include "conversion/msfs_flight_plan.h"
#include "platform/file_system.h"
#include "platform/line_files.h"

namespace korvalin {

Lines ConvertPlanToLines(FileSystem& fs, Sim sim, const std::string& dataFolder, const std::string& planPath) {
  const Simulator& simulator = SimulatorOf(sim);
  // Each plan but the EFB's takes the airports of its own simulator's scenery.
  const RouteLookup lookup = [&](const std::string& dep, const std::string& dest) {
    return LookupRoute(fs, dataFolder + TableFileName(sim), dep, dest);
  };
  switch (simulator.planFormat) {
    case PlanFormat::KeyValuePln: return ConvertFlightPlanToLines(fs, lookup, planPath);
    case PlanFormat::XmlPln: return ConvertFsxFlightPlanToLines(fs, lookup, planPath, simulator.tableText);
    case PlanFormat::Msfs2020Pln: return ConvertMsfsFlightPlanToLines(fs, lookup, planPath);
    // The EFB's plan names its airports by code alone: it needs no table.
    case PlanFormat::EfbPln: return ConvertEfbFlightPlanToLines(fs, planPath);
  }
  std::abort();
}

void ConvertPlanWithTable(FileSystem& fs, Sim sim, const std::string& dataFolder, const std::string& planPath,
                          const std::string& plnPath) {
  // The pilot's own link to a PLN stays a link.
  SaveLines(fs, plnPath, ConvertPlanToLines(fs, sim, dataFolder, planPath), LinkRule::FollowOwnLink);
}

void MakePlnFolder(FileSystem& fs, const std::string& plnPath) {
  const std::string folder = FolderOf(plnPath);
  if (folder.size() < 2 || fs.IsDirectory(folder)) return;
  const std::string parent = FolderOf(folder.substr(0, folder.size() - 1));
  if (!parent.empty() && fs.IsDirectory(parent)) fs.CreateFolder(folder);
}

bool HasTable(FileSystem& fs, Sim sim, const std::string& dataFolder) {
  return !HasAirportTable(sim) || fs.IsFile(dataFolder + TableFileName(sim));
}

}  // namespace korvalin
