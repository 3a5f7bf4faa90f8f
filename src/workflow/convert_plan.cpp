#include "workflow/convert_plan.h"

#include <cstdlib>

#include "airportdb/table/fix_lookup.h"
#include "airportdb/table/lookup_route.h"
#include "airportdb/table/table_files.h"
#include "conversion/efb_flight_plan.h"
#include "conversion/flight_plan.h"
#include "conversion/fsx_flight_plan.h"
#include "conversion/msfs_flight_plan.h"
#include "platform/file_system.h"
#include "platform/line_files.h"

namespace korvalin {

namespace {

// The fix table a simulator's plans are resolved with, in the data folder; empty for one
// whose plans place fixes by position alone.
std::string FixTablePath(Sim sim, const std::string& dataFolder) {
  const Simulator& simulator = SimulatorOf(sim);
  switch (simulator.fixSource) {
    case FixSource::None: return "";
    case FixSource::OwnTable: return dataFolder + simulator.fixTableFile;
    case FixSource::Msfs2020Table: return dataFolder + SimulatorOf(Sim::MSFS2020).fixTableFile;
  }
  std::abort();
}

FixLookup FixTableLookup(FileSystem& fs, Sim sim, const std::string& dataFolder) {
  const std::string path = FixTablePath(sim, dataFolder);
  if (path.empty()) return {};
  return [&fs, path](const std::vector<std::string>& idents) { return LookupFixes(fs, path, idents); };
}

}  // namespace

ConvertedPlan ConvertPlanToLines(FileSystem& fs, Sim sim, const std::string& dataFolder, const std::string& planPath) {
  const Simulator& simulator = SimulatorOf(sim);
  // Each plan but the EFB's takes the airports of its own simulator's scenery.
  const RouteLookup lookup = [&](const std::string& dep, const std::string& dest) {
    return LookupRoute(fs, dataFolder + TableFileName(sim), dep, dest);
  };
  const FixLookup fixes = FixTableLookup(fs, sim, dataFolder);
  switch (simulator.planFormat) {
    case PlanFormat::KeyValuePln: return ConvertFlightPlanToLines(fs, lookup, planPath);
    case PlanFormat::XmlPln: return ConvertFsxFlightPlanToLines(fs, lookup, fixes, planPath, simulator.tableText);
    case PlanFormat::Msfs2020Pln: return ConvertMsfsFlightPlanToLines(fs, lookup, fixes, planPath);
    // The EFB's plan names its airports by code alone: it needs no airport table.
    case PlanFormat::EfbPln: return ConvertEfbFlightPlanToLines(fs, fixes, planPath);
  }
  std::abort();
}

ConversionReport ConvertPlanWithTable(FileSystem& fs, Sim sim, const std::string& dataFolder,
                                      const std::string& planPath, const std::string& plnPath) {
  ConvertedPlan converted = ConvertPlanToLines(fs, sim, dataFolder, planPath);
  // The pilot's own link to a PLN stays a link.
  SaveLines(fs, plnPath, converted.lines, LinkRule::FollowOwnLink);
  return std::move(converted.report);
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
