#include "workflow/table_builds.h"

#include "airportdb/table/fix_table.h"
#include "airportdb/table/table_files.h"
#include "common/error.h"
#include "installation/installation.h"
#include "platform/registry.h"
#include "workflow/texts.h"

namespace korvalin {

std::vector<Sim> KnownSims(const SimFolders& folders) {
  std::vector<Sim> known;
  for (const Simulator& simulator : Simulators())
    if (!folders.Root(simulator.sim).empty()) known.push_back(simulator.sim);
  return known;
}

std::vector<Sim> KnownSimsWithTables(const SimFolders& folders) {
  std::vector<Sim> known;
  for (Sim sim : KnownSims(folders))
    if (HasAirportTable(sim)) known.push_back(sim);
  return known;
}

namespace {

// A simulator with a fix table of its own builds it with its airport table: a table built
// before fixes were read, or of an older format, is built again.
bool FixTableMissing(FileSystem& fs, const SimFolders& folders, Sim sim) {
  const Simulator& simulator = SimulatorOf(sim);
  return simulator.fixSource == FixSource::OwnTable &&
         FixTableNeedsBuilding(fs, folders.dataFolder + simulator.fixTableFile);
}

}  // namespace

std::vector<Sim> SimsNeedingTables(FileSystem& fs, const SimFolders& folders) {
  std::vector<Sim> missing;
  for (Sim sim : KnownSimsWithTables(folders))
    if (TableNeedsBuilding(fs, folders.dataFolder + TableFileName(sim)) || FixTableMissing(fs, folders, sim))
      missing.push_back(sim);
  return missing;
}

bool SimulatorRunning(Shell& shell) { return shell.WindowClassExists(kSimulatorWindowClass); }

TableBuilds BuildTables(const std::vector<Sim>& sims, const std::function<bool(Sim sim, size_t part)>& build,
                        const std::atomic<bool>& cancel) {
  TableBuilds run;
  run.builds = sims.size();
  for (size_t part = 0; part < sims.size() && !cancel; ++part) {
    try {
      if (build(sims[part], part)) ++run.built;
    } catch (const Error& e) {
      if (e.Kind() == ErrorKind::Cancelled && cancel) break;
      // The engine names a file or folder; the pilot also learns which simulator's it is.
      if (e.Kind() != ErrorKind::NotConfigured)
        run.errors.push_back(std::make_exception_ptr(Error(e.Kind(), PilotMessage(sims[part], e), e.Facts())));
    } catch (...) {
      run.errors.push_back(std::current_exception());
    }
  }
  run.cancelled = cancel;
  return run;
}

std::optional<BuildsStatus> StatusAfterBuilds(const TableBuilds& builds) {
  if (builds.built == builds.builds) return BuildsStatus{kBuilt, false};
  // With one table built, the status line keeps the run from being taken for a success;
  // with none, the errors say all, as a single build's always has.
  if (builds.built > 0 || builds.errors.empty()) return BuildsStatus{kBuildFailed, true};
  return std::nullopt;
}

}  // namespace korvalin
