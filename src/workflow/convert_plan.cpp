#include "workflow/convert_plan.h"

#include "airportdb/lookup_route.h"
#include "airportdb/table_files.h"
#include "conversion/flight_plan.h"
#include "conversion/fsx_flight_plan.h"
#include "platform/file_system.h"
#include "platform/line_files.h"

namespace korvalin {

Lines ConvertPlanToLines(FileSystem& fs, Sim sim, const std::string& dataFolder, const std::string& planPath) {
  // Each simulator's plan takes the airports of its own scenery, and its own format.
  const std::string table = dataFolder + TableFileName(sim);
  const RouteLookup lookup = [&](const std::string& dep, const std::string& dest) {
    return LookupRoute(fs, table, dep, dest);
  };
  const Simulator& simulator = SimulatorOf(sim);
  if (simulator.planFormat == PlanFormat::XmlPln)
    return ConvertFsxFlightPlanToLines(fs, lookup, planPath, simulator.tableText);
  return ConvertFlightPlanToLines(fs, lookup, planPath);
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
  return fs.IsFile(dataFolder + TableFileName(sim));
}

}  // namespace korvalin
