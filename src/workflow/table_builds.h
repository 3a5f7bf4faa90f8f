#pragma once
// Building the simulators' airport tables, for the window (several under one splash) and
// the command line (one) alike.
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/simulator.h"

namespace korvalin {

class FileSystem;
class Shell;

// The simulators whose root is known, in the order of Simulators().
std::vector<Sim> KnownSims(const SimFolders& folders);
// The known simulators that have an airport table (see HasAirportTable), in the same order.
std::vector<Sim> KnownSimsWithTables(const SimFolders& folders);
// The known simulators whose table is missing, or one every lookup would refuse (another
// format version, a foreign or damaged file): a table as good as missing. A simulator with
// a fix table of its own needs its tables built also when that table is so.
std::vector<Sim> SimsNeedingTables(FileSystem& fs, const SimFolders& folders);

// A simulator runs and holds its scenery files: no table may be built meanwhile.
bool SimulatorRunning(Shell& shell);

// How a run of builds ended.
struct TableBuilds {
  size_t builds = 0;
  size_t built = 0;
  // The failures in build order; a simulator whose root is unknown is no failure: its
  // table is merely not built.
  std::vector<std::exception_ptr> errors;
  bool cancelled = false;
};

// Builds the table of each of `sims` in turn with `build`, which returns false when it was
// not done. A library that fails to build does not keep the next simulator's table from
// being built. `cancel`, once set, ends the run after the build under way. An error is
// kept in the pilot's words (PilotMessage).
TableBuilds BuildTables(const std::vector<Sim>& sims, const std::function<bool(Sim sim, size_t part)>& build,
                        const std::atomic<bool>& cancel);

// What the status line says after a run, and whether it beeps; none when the errors say
// it all (no table built).
struct BuildsStatus {
  std::string text;
  bool beep = false;
};
std::optional<BuildsStatus> StatusAfterBuilds(const TableBuilds& builds);

}  // namespace korvalin
