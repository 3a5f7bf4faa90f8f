#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/simulator.h"
#include "common/text_lines.h"

namespace korvalin {

class FileSystem;

struct BuildProgress {
  int foldersDone = 0;
  int foldersTotal = 0;
  int filesRead = 0;
  int airportsFound = 0;
  int fixesFound = 0;  // as read, before a higher area's fix replaces a lower one's
};

struct BuildReport {
  int folders = 0;
  int files = 0;
  int airports = 0;
  int damagedFiles = 0;
  // The fix table, for a simulator that has one of its own: its fixes, and the navigation
  // records that were not taken, of ids the reader does not know or damaged.
  bool fixTable = false;
  int fixes = 0;
  int unknownNavRecords = 0;
  int damagedNavRecords = 0;
  // Scenery folders passed over because scenery.cfg names them where no drive of the
  // simulator leads (a network share or a device), a line each naming the value; for a
  // simulator that reads add-on packages, also each add-on file that could not be read or
  // names a folder that is not there.
  std::vector<std::string> warnings;
  // Those of `warnings` that say a package is encrypted, one per package.
  std::vector<std::string> encryptedWarnings;
};

struct BuildOptions {
  // Called after every scenery folder and every file, from the thread that builds.
  std::function<void(const BuildProgress&)> progress;
  // Checked between files; when set, the build stops and writes nothing.
  const std::atomic<bool>* cancel = nullptr;
  // Threads that read BGL files ahead of the scan, each through the file system's
  // ReaderForAnotherThread; 0 reads every file on the building thread. The table is the
  // same either way. A cold disk answers many requests at once about three times faster
  // than one at a time, and 16 keeps enough of them in flight.
  int readerThreads = 16;
};

// Builds the airport table of `sim` from its scenery library (scenery.cfg, and for a
// simulator with add-on packages ReadSceneryLibrary) and saves it, with the scenery list,
// to the data folder. A simulator with a fix table of its own (FixSource::OwnTable) gets
// it from the same reads of the same files: of the fixes of one ident, region, airport and
// kind, those of the area or package that wins for airports replace every other's. Throws
// on failure: ErrorKind::NotConfigured, touching nothing, when the simulator's root is
// unknown, ErrorKind::Cancelled when cancelled, and ErrorKind::Io when another build of
// `sim` holds its table files (LockTableFiles). No file is changed unless the scan
// succeeded; then the list is replaced before the table, so a failed table write leaves
// the new list beside the old table, never the other way round, and the fix table last.
BuildReport BuildAirportsDB(FileSystem& fs, const SimFolders& folders, Sim sim, const BuildOptions& options = {});

}  // namespace korvalin
