#include "workflow/batch_conversion.h"

#include <algorithm>
#include <map>

#include "common/error.h"
#include "common/listed_name.h"
#include "installation/installation.h"
#include "platform/file_system.h"
#include "platform/line_files.h"
#include "workflow/convert_plan.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

// A PLN written after its plan was last changed holds that plan already, and may hold the
// pilot's own edits since: it is kept.
bool IsUpToDate(FileSystem& fs, const PlanJob& job) {
  const std::optional<FileTime> pln = fs.ModifiedTime(job.pln);
  if (!pln) return false;
  const std::optional<FileTime> plan = fs.ModifiedTime(job.plan);
  return plan && *pln >= *plan;
}

// What a dry run can know of the write it leaves out. A folder that is not there yet is
// one a real run makes: the folder --out-dir names, before it converts anything, or a
// simulator's planner folder that its first start has not made yet.
void CheckPlnPlace(FileSystem& fs, const std::string& pln) {
  if (fs.IsDirectory(FolderOf(pln))) fs.CheckReplaceable(pln);
}

}  // namespace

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
    fs.ListFolder(*folder, std::string("*") + type.plan.extension, entries);
    // In name order whatever the folder's own order, so that a run reads the same twice.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    for (const FolderEntry& e : entries)
      if (!e.isDirectory)
        jobs.push_back({*folder + e.name,
                        plnFolder.empty() ? std::string() : plnFolder + PlnFileName(e.name, type.aircraft), type.sim,
                        IsPlainName(e.name) ? std::string() : kNotAPlainName});
  }
  if (!anyFolder) throw Error(ErrorKind::NotFound, kNoPlanFolder);
  return jobs;
}

std::vector<PlanJob> PlansInto(const std::vector<std::string>& plans, Aircraft aircraft, const std::string& outDir) {
  std::vector<PlanJob> jobs;
  for (const std::string& plan : plans)
    jobs.push_back({plan, outDir + PlnFileName(plan, aircraft), AircraftSim(aircraft), {}});
  return jobs;
}

BatchResult ConvertPlans(FileSystem& fs, const std::vector<PlanJob>& jobs, const BatchOptions& options,
                         const std::string& dataFolder, const std::function<void(const std::string&)>& report) {
  BatchResult result;
  result.plans = jobs.size();
  // The plan of this run each PLN belongs to: the first one to name it, whatever became of
  // it, so that the report does not depend on which plan failed.
  std::map<std::string, const PlanJob*> owners;
  for (const PlanJob& job : jobs) {
    try {
      // A prefix whose user has no documents folder names no PLN folder: a PLN written into
      // whatever folder the command runs in would be lost to the simulator.
      if (job.pln.empty()) throw Error(ErrorKind::NotConfigured, kNoPlnFolder);
      // A listed name that is not one name below its folder would be read as another file.
      if (!job.refused.empty()) throw Error(ErrorKind::BadInput, job.refused);
      const auto [owner, first] = owners.emplace(fs.NameKey(job.pln), &job);
      if (!first) throw Error(ErrorKind::BadInput, PlnTakenMessage(job.pln, owner->second->plan));
      if (!options.force && IsUpToDate(fs, job)) {
        report(BatchUpToDateLine(job.plan, job.pln));
        ++result.upToDate;
        continue;
      }
      const ConvertedPlan converted = ConvertPlanToLines(fs, job.sim, dataFolder, job.plan);
      if (options.dryRun) {
        CheckPlnPlace(fs, job.pln);
      } else {
        MakePlnFolder(fs, job.pln);
        // The pilot's own link to a PLN stays a link.
        SaveLines(fs, job.pln, converted.lines, LinkRule::FollowOwnLink);
      }
      report(BatchConvertedLine(job.plan, job.pln));
      for (const std::string& line : ConversionReportLines(converted.report)) report(BatchReportLine(line));
      ++result.converted;
    } catch (const std::exception& e) {
      report(BatchFailedLine(job.plan, e.what()));
      ++result.failed;
    }
  }
  report(BatchTotals(result.plans, result.converted, result.upToDate, result.failed));
  if (options.dryRun) report(kNothingWritten);
  return result;
}

}  // namespace korvalin
