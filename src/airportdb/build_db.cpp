#include "airportdb/build_db.h"

#include <exception>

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
// Files listed ahead of the scan at most, beyond the folder it is in.
constexpr size_t kFilesListed = 4 * kFilesAhead;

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
  // Copied, not moved: a name's bytes then live in this thread's heap, and the reader's
  // are freed with the file, instead of the table keeping pieces of every reader's heap.
  scan.rows.insert(scan.rows.end(), file.rows.begin(), file.rows.end());
  if (file.result == BglResult::Damaged) ++scan.report.damagedFiles;
  ++scan.progress.filesRead;
  scan.progress.airportsFound = scan.counter;
  scan.Report();
}

// Lists the scenery folders' files into the prefetch ahead of the files taken, so that the
// readers run on across a folder's end; only as far as kFilesListed files, so that the list
// of paths stays small whatever the library's size.
class FolderLookAhead {
 public:
  FolderLookAhead(FileSystem& fs, const Lines& sceneryList, const std::string& root, BglPrefetch& files, Scan& scan)
      : fs_(fs), sceneryList_(sceneryList), root_(root), files_(files), scan_(scan) {}

  // Every folder up to `folder` is listed, and more while few files wait.
  void ListThrough(size_t folder) {
    while (filesPerFolder_.size() < sceneryList_.size() &&
           (filesPerFolder_.size() <= folder || files_.Waiting() < kFilesListed)) {
      scan_.CheckCancel();
      std::vector<std::string> paths;
      FindFiles(fs_, MakeAbsolute(sceneryList_[filesPerFolder_.size()] + "\\scenery", root_), "*.bgl", paths);
      files_.Add(paths);
      filesPerFolder_.push_back(paths.size());
    }
  }
  size_t FilesIn(size_t folder) const { return filesPerFolder_[folder]; }

 private:
  FileSystem& fs_;
  const Lines& sceneryList_;
  const std::string& root_;
  BglPrefetch& files_;
  Scan& scan_;
  std::vector<size_t> filesPerFolder_;
};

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
  // Files are taken, numbered and reported in scan order, however far ahead they are
  // listed and read.
  BglPrefetch files(fs, sim, options.readerThreads, kFilesAhead);
  FolderLookAhead lookAhead(fs, sceneryList, root, files, scan);
  for (size_t folder = 0; folder < sceneryList.size(); ++folder) {
    lookAhead.ListThrough(folder);
    for (size_t i = 0; i < lookAhead.FilesIn(folder); ++i) {
      scan.CheckCancel();
      TakeFile(scan, files.TakeNext());
      lookAhead.ListThrough(folder);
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
