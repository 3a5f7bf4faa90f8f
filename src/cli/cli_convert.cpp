// korvalin convert: one plan into its PLN, several into a folder, or every plan found.
#include <optional>
#include <ostream>

#include "cli/cli_folders.h"
#include "cli/cli_host.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "common/listed_name.h"
#include "platform/file_system.h"
#include "workflow/batch_conversion.h"
#include "workflow/convert_plan.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

// Both batch forms end here, so --force and --dry-run are read in one place. The inner call has
// the same name but picks the workflow's overload by its argument types.
int ConvertPlans(const std::vector<PlanJob>& jobs, const Arguments& args, const std::string& dataFolder,
                 std::ostream& out, CliHost& host) {
  const BatchOptions options{.force = args.Has("--force"), .dryRun = args.Has("--dry-run")};
  const BatchResult result = ConvertPlans(host.Files(), jobs, options, dataFolder,
                                          [&out](const std::string& line) { out << EscapeForReport(line) << "\n"; });
  // Any number of failures gives 1: one failed plan out of ten and ten out of ten exit alike.
  return result.failed ? 1 : 0;
}

int ConvertAll(const Arguments& args, std::ostream& out, CliHost& host) {
  ExpectPositional(args, 0, kAllTakesNoPlan);
  if (args.Has("--sim")) ThrowUsage(kAllTakesNoSim);
  const bool dryRun = args.Has("--dry-run");
  // Stays empty without --out-dir, so FoundPlans can tell no folder given from a named one.
  std::optional<std::string> outDir;
  if (args.Has("--out-dir")) {
    // A dry run passes false here and to RequireFolder, a real run true; keep the two in step.
    outDir = host.DataFolder(args.Get("--out-dir"), !dryRun);
    RequireFolder(host.Files(), *outDir, !dryRun);
  }
  const std::optional<Aircraft> wanted = ParseAircraftOption(args);
  const std::vector<PlanJob> jobs = FoundPlans(host.Files(), DiscoverPlans(args, host), wanted, outDir);
  return ConvertPlans(jobs, args, host.DataFolder(args.Get("--data-dir"), false), out, host);
}

// Every positional is a plan here: `a b --out-dir d` converts both a and b, while without
// --out-dir b would be the PLN to write. One aircraft applies to them all.
int ConvertInto(const Arguments& args, std::ostream& out, CliHost& host) {
  if (args.positional.empty()) ThrowUsage(kOutDirNeedsPlan);
  const Aircraft aircraft = AircraftFor(args);
  const bool dryRun = args.Has("--dry-run");
  const std::string outDir = host.DataFolder(args.Get("--out-dir"), !dryRun);
  RequireFolder(host.Files(), outDir, !dryRun);
  std::vector<std::string> plans;
  for (const std::string& typed : args.positional) plans.push_back(host.ExpandPath(typed));
  return ConvertPlans(PlansInto(plans, aircraft, outDir), args, host.DataFolder(args.Get("--data-dir"), false), out,
                      host);
}

}  // namespace

// The order of the tests picks the form. --all comes first and reads --out-dir itself, so the two
// can be combined; once both are ruled out, options that only suit a batch are usage errors.
int RunConvert(const Arguments& args, std::ostream& out, CliHost& host) {
  if (args.Has("--all")) return ConvertAll(args, out, host);
  if (args.Has("--route-folder")) ThrowUsage(kRouteFolderWithAll);
  if (args.Has("--out-dir")) return ConvertInto(args, out, host);
  if (args.Has("--dry-run")) ThrowUsage(kDryRunWithBatch);
  // A single conversion names its PLN and replaces it whatever its age.
  if (args.Has("--force")) ThrowUsage(kForceWithBatch);
  ExpectPositional(args, 2, kConvertTakesPlanAndPln);
  // A named aircraft settles the simulator; ParseSim is asked only without one.
  const Sim sim = args.Has("--aircraft") ? AircraftSim(AircraftFor(args)) : ParseSim(args);
  const ConversionReport report =
      ConvertPlanWithTable(host.Files(), sim, host.DataFolder(args.Get("--data-dir"), false),
                           host.ExpandPath(args.positional[0]), host.ExpandPath(args.positional[1]));
  out << kConverted << "\n";
  for (const std::string& line : ConversionReportLines(report)) out << EscapeForReport(line) << "\n";
  return 0;
}

}  // namespace korvalin
