#include "airportdb/build_db.h"

#include <exception>

#include "airportdb/airport_table.h"
#include "airportdb/bgl_prefetch.h"
#include "airportdb/bgl_reader.h"
#include "airportdb/find_files.h"
#include "airportdb/scenery_list.h"
#include "airportdb/table_files.h"
#include "common/drive_path.h"
#include "common/error.h"
#include "common/listed_name.h"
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
  // A folder that cannot be read is said in `warnings`, naming `sceneryCfg`.
  FolderLookAhead(FileSystem& fs, const Lines& sceneryList, const std::string& root, BglPrefetch& files, Scan& scan,
                  std::string sceneryCfg, std::vector<std::string>& warnings)
      : fs_(fs),
        sceneryList_(sceneryList),
        root_(root),
        files_(files),
        scan_(scan),
        sceneryCfg_(std::move(sceneryCfg)),
        warnings_(warnings) {}

  // Every folder up to `folder` is listed, and more while few files wait.
  void ListThrough(size_t folder) {
    while (filesPerFolder_.size() < sceneryList_.size() &&
           (filesPerFolder_.size() <= folder || files_.Waiting() < kFilesListed)) {
      scan_.CheckCancel();
      std::vector<std::string> paths;
      const std::string& local = sceneryList_[filesPerFolder_.size()];
      const std::string sceneryFolder = MakeAbsolute(local + "\\scenery", root_);
      // A share or a device is on no drive of the simulator: Wine would not find it there,
      // and the host path it looks like belongs to someone else's machine.
      if (ResolveDrivePath(sceneryFolder).problem == DrivePathProblem::Network)
        warnings_.push_back(EscapeForReport("Warning: the value \"Local\" of an active area in " + sceneryCfg_ +
                                            " is a network or device path (" + local +
                                            "); its airports are not read."));
      else
        FindFiles(fs_, sceneryFolder, "*.bgl", paths);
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
  std::string sceneryCfg_;
  std::vector<std::string>& warnings_;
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
  FolderLookAhead lookAhead(fs, sceneryList, root, files, scan, SceneryCfgPath(folders, sim), report.warnings);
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
    throw Error(ErrorKind::NotConfigured, std::string("The ") + SimulatorOf(sim).name + " folder is not known.");
  const Lines sceneryList = SceneryFolders(fs, folders, sim);
  BuildReport report;
  FillAirportsTable(fs, folders, sim, sceneryList, options, report);
  return report;
}

}  // namespace korvalin
