#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "airportdb/sim_folders.h"
#include "common/text_lines.h"

namespace korvalin {

class AirportTable;
class FileSystem;

struct BuildProgress {
  int foldersDone = 0;
  int foldersTotal = 0;
  int filesRead = 0;
  int airportsFound = 0;
};

struct BuildReport {
  int folders = 0;
  int files = 0;
  int airports = 0;
  int damagedFiles = 0;
};

struct BuildOptions {
  // Called after every scenery folder and every file, from the thread that builds.
  std::function<void(const BuildProgress&)> progress;
  // Checked between files; when set, the build stops and writes nothing.
  const std::atomic<bool>* cancel = nullptr;
};

// Builds the airport table of `sim` from its scenery library and saves it, with the
// scenery list, to the data folder. False, touching nothing, when the simulator's root is
// unknown. Throws on failure (Cancelled when cancelled); the table is closed either way
// and no file is changed unless the whole build succeeded.
bool BuildAirportsDB(FileSystem& fs, AirportTable& dset, const SimFolders& folders, Sim sim,
                     const BuildOptions& options = {}, BuildReport* report = nullptr);

// The scan of the listed scenery folders into the open table, and its save.
void FillAirportsTable(FileSystem& fs, AirportTable& dset, const SimFolders& folders, Sim sim, const Lines& sceneryList,
                       const BuildOptions& options, BuildReport& report);

}  // namespace korvalin
