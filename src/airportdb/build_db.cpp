#include "airportdb/build_db.h"

#include "airportdb/airport_table.h"
#include "airportdb/bgl_reader.h"
#include "airportdb/find_files.h"
#include "airportdb/scenery_list.h"
#include "airportdb/table_files.h"
#include "common/error.h"
#include "common/win_path.h"
#include "platform/file_system.h"
#include "platform/line_files.h"

namespace korvalin {
namespace {

struct Scan {
  FileSystem& fs;
  AirportRows& rows;
  const BuildOptions& options;
  BuildReport& report;
  BuildProgress progress;
  int32_t counter = 0;

  void Report() {
    if (options.progress) options.progress(progress);
  }
  void CheckCancel() const {
    if (options.cancel && options.cancel->load()) ThrowCancelled();
  }
};

void ScanSceneryFolder(Scan& scan, const std::string& folder, Sim sim) {
  std::vector<std::string> files;
  if (!FindFiles(scan.fs, folder, "*.bgl", files)) return;
  for (const std::string& path : files) {
    scan.CheckCancel();
    const BglResult result = WhileReading(path, [&] { return ReadBglFile(scan.fs, scan.rows, path, scan.counter, sim); });
    if (result == BglResult::Damaged) ++scan.report.damagedFiles;
    ++scan.progress.filesRead;
    scan.progress.airportsFound = scan.counter;
    scan.Report();
  }
}

// The scan of the listed scenery folders into a table, and its save.
void FillAirportsTable(FileSystem& fs, const SimFolders& folders, Sim sim, const Lines& sceneryList,
                       const BuildOptions& options, BuildReport& report) {
  const std::string& root = folders.Root(sim);
  // The root is the base of every relative scenery folder; the process's current folder
  // stays as it is, so a build can run beside a window.
  if (!fs.IsDirectory(root)) throw Error(ErrorKind::NotFound, "I/O error 3");
  AirportRows rows;
  Scan scan{fs, rows, options, report, {}, 0};
  scan.progress.foldersTotal = static_cast<int>(sceneryList.size());
  scan.Report();
  for (const std::string& line : sceneryList) {
    ScanSceneryFolder(scan, MakeAbsolute(line + "\\scenery", root), sim);
    ++scan.progress.foldersDone;
    scan.Report();
  }
  scan.CheckCancel();
  report.folders = scan.progress.foldersDone;
  report.files = scan.progress.filesRead;
  report.airports = static_cast<int>(rows.size());
  // The list describes the table, so it is replaced only once the table is: an
  // interrupted or failed table write leaves the old pair together.
  SaveTable(fs, folders.dataFolder + TableFileName(sim), rows);
  SaveLines(fs, folders.dataFolder + SceneryListFileName(sim), sceneryList);
}

}  // namespace

BuildReport BuildAirportsDB(FileSystem& fs, const SimFolders& folders, Sim sim, const BuildOptions& options) {
  if (folders.Root(sim).empty())
    throw Error(ErrorKind::NotConfigured, "Airports' database is failed. Please, check all necessary paths.");
  const Lines sceneryList = SceneryFolders(fs, folders, sim);
  BuildReport report;
  FillAirportsTable(fs, folders, sim, sceneryList, options, report);
  return report;
}

}  // namespace korvalin
