#include "workflow/batch_conversion.h"

#include <algorithm>

#include "common/error.h"
#include "installation/installation.h"
#include "platform/file_system.h"
#include "workflow/convert_plan.h"
#include "workflow/texts.h"

namespace korvalin {

std::vector<PlanJob> FoundPlans(FileSystem& fs, const InstallPaths& found, std::optional<Aircraft> wanted,
                                const std::optional<std::string>& outDir) {
  std::vector<PlanJob> jobs;
  bool anyFolder = false;
  for (const AircraftType& type : AircraftTypes()) {
    const std::optional<std::string> folder = FoundPlanFolder(found, type.aircraft);
    if (!folder || (wanted && *wanted != type.aircraft)) continue;
    anyFolder = true;
    const std::string plnFolder = outDir ? *outDir : PlnFolder(found, type.aircraft);
    std::vector<FolderEntry> entries;
    fs.ListFolder(*folder, "*.fltplan", entries);
    // In name order whatever the folder's own order, so that a run reads the same twice.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    for (const FolderEntry& e : entries)
      if (!e.isDirectory)
        jobs.push_back({*folder + e.name, plnFolder.empty() ? std::string() : plnFolder + PlnFileName(e.name, type.aircraft),
                        type.sim});
  }
  if (!anyFolder) throw Error(ErrorKind::NotFound, kNoPlanFolder);
  return jobs;
}

std::vector<PlanJob> PlansInto(const std::vector<std::string>& plans, Aircraft aircraft, const std::string& outDir) {
  std::vector<PlanJob> jobs;
  for (const std::string& plan : plans) jobs.push_back({plan, outDir + PlnFileName(plan, aircraft), AircraftSim(aircraft)});
  return jobs;
}

BatchResult ConvertPlans(FileSystem& fs, const std::vector<PlanJob>& jobs, bool dryRun, const std::string& dataFolder,
                         const std::function<void(const std::string&)>& report) {
  BatchResult result;
  result.plans = jobs.size();
  for (const PlanJob& job : jobs) {
    try {
      // A prefix whose user has no documents folder names no PLN folder: a PLN written into
      // whatever folder the command runs in would be lost to the simulator.
      if (job.pln.empty()) throw Error(ErrorKind::NotConfigured, kNoPlnFolder);
      if (!dryRun) ConvertPlanWithTable(fs, job.sim, dataFolder, job.plan, job.pln);
      report(BatchConvertedLine(job.plan, job.pln));
      ++result.converted;
    } catch (const std::exception& e) {
      report(BatchFailedLine(job.plan, e.what()));
      ++result.failed;
    }
  }
  report(dryRun ? DryRunTotals(result.plans) : BatchTotals(result.plans, result.converted, result.failed));
  return result;
}

}  // namespace korvalin
