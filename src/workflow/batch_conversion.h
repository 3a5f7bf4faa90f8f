#pragma once
// Converting many plans in one run: those of the iFly plan folders found, or those named.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/simulator.h"
#include "installation/aircraft.h"

namespace korvalin {

class FileSystem;
struct InstallPaths;

// A plan of a batch and the PLN it becomes; an empty PLN when no folder for it is known.
struct PlanJob {
  std::string plan;
  std::string pln;
  Sim sim;
  std::string refused;  // why the plan is passed over unread, or empty
};

// The plans of every iFly plan folder found (or of the aircraft `wanted` only), in name
// order, each with the PLN proposed for it in its simulator's PLN folder, or in `outDir`.
// Throws when no plan folder is there to read.
std::vector<PlanJob> FoundPlans(FileSystem& fs, const InstallPaths& found, std::optional<Aircraft> wanted,
                                const std::optional<std::string>& outDir);
// The plans named, each into `outDir` under the name the window proposes for `aircraft`.
std::vector<PlanJob> PlansInto(const std::vector<std::string>& plans, Aircraft aircraft, const std::string& outDir);

struct BatchOptions {
  // Replaces every PLN, also one at least as new as its plan.
  bool force = false;
  // Does all but writing: each plan is read and its airports looked up, and the place of
  // its PLN checked, so that the report is the one a real run would give.
  bool dryRun = false;
};

struct BatchResult {
  size_t plans = 0;
  size_t converted = 0;
  size_t upToDate = 0;
  size_t failed = 0;
};

// Converts each plan in turn with its simulator's table in `dataFolder`, as make would: a
// PLN at least as new as its plan is kept (unless forced), and one that another plan of
// the run writes, as the target file system compares names, is not written over. A plan
// that fails leaves the others to be converted. `report` gets a line for each plan, then
// the totals.
BatchResult ConvertPlans(FileSystem& fs, const std::vector<PlanJob>& jobs, const BatchOptions& options,
                         const std::string& dataFolder, const std::function<void(const std::string&)>& report);

}  // namespace korvalin
