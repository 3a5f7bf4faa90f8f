#include "airportdb/build_db.h"

#include <exception>
#include <iterator>

#include "airportdb/airport_table.h"
#include "airportdb/bgl_prefetch.h"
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

// Files read ahead of the scan at most: the rows of a few hundred files in memory at
// once, however large the library.
constexpr size_t kFilesAhead = 128;

struct Scan {
  const BuildOptions& options;
  AirportRows& rows;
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

// Appends a file's rows, numbered on from the rows before them, as a read into the table
// itself would have numbered them.
void TakeFile(Scan& scan, BglFileRows file) {
  if (file.error) std::rethrow_exception(file.error);
  for (AirportRow& row : file.rows) row.id += scan.counter;
  scan.counter += static_cast<int32_t>(file.rows.size());
  scan.rows.insert(scan.rows.end(), std::make_move_iterator(file.rows.begin()), std::make_move_iterator(file.rows.end()));
  if (file.result == BglResult::Damaged) ++scan.report.damagedFiles;
  ++scan.progress.filesRead;
  scan.progress.airportsFound = scan.counter;
  scan.Report();
}

// The scan of the listed scenery folders into a table, and its save.
void FillAirportsTable(FileSystem& fs, const SimFolders& folders, Sim sim, const Lines& sceneryList,
                       const BuildOptions& options, BuildReport& report) {
  const std::string& root = folders.Root(sim);
  // The root is the base of every relative scenery folder; the process's current folder
  // stays as it is, so a build can run beside a window.
  if (!fs.IsDirectory(root)) throw Error(ErrorKind::NotFound, "I/O error 3");
  AirportRows rows;
  Scan scan{options, rows, report, {}, 0};
  scan.progress.foldersTotal = static_cast<int>(sceneryList.size());
  scan.Report();
  // Every folder is listed before the first file is taken, so that the readers can run
  // ahead across folders; the files are still taken, numbered and reported in scan order.
  BglPrefetch files(fs, sim, options.readerThreads, kFilesAhead);
  std::vector<size_t> filesPerFolder;
  for (const std::string& line : sceneryList) {
    scan.CheckCancel();
    std::vector<std::string> paths;
    FindFiles(fs, MakeAbsolute(line + "\\scenery", root), "*.bgl", paths);
    files.Add(paths);
    filesPerFolder.push_back(paths.size());
  }
  for (size_t count : filesPerFolder) {
    for (size_t i = 0; i < count; ++i) {
      scan.CheckCancel();
      TakeFile(scan, files.TakeNext());
    }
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
