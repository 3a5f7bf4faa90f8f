#include "airportdb/build_db.h"

#include <exception>
#include <future>
#include <memory>
#include <system_error>

#include "airportdb/bgl/bgl_prefetch.h"
#include "airportdb/bgl/bgl_reader.h"
#include "airportdb/find_files.h"
#include "airportdb/library/scenery_cfg.h"
#include "airportdb/library/scenery_library.h"
#include "airportdb/msfs/loc_pak.h"
#include "airportdb/msfs/msfs_packages.h"
#include "airportdb/table/airport_table.h"
#include "airportdb/table/fix_table.h"
#include "airportdb/table/table_files.h"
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
  std::vector<FixTableRow> fixes;
  uint32_t folder = 0;  // the index of the folder being read, the source of its fixes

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
  for (const NavFix& fix : file.nav.fixes) scan.fixes.push_back({fix, scan.folder});
  scan.report.unknownNavRecords += file.nav.unknownRecords;
  scan.report.damagedNavRecords += file.nav.damagedRecords;
  if (file.result == BglResult::Damaged) ++scan.report.damagedFiles;
  ++scan.progress.filesRead;
  scan.progress.airportsFound = scan.counter;
  scan.progress.fixesFound = static_cast<int>(scan.fixes.size());
  scan.Report();
}

// A folder whose .bgl files the build reads, and what the build says when the folder is on
// no drive of the simulator (a network share or a device): Wine would not find it there,
// and the host path it looks like belongs to someone else's machine.
struct ScanFolder {
  std::string folder;
  std::string networkWarning;
  // A package names its BGL files itself; a scenery folder's are the *.bgl it holds.
  bool filesListed = false;
  std::vector<std::string> files;
  // A package read for its fixes only: its airports are shells around navigation data.
  bool fixesOnly = false;
};

// The folders a build reads, highest priority first, and the scenery list it saves.
struct ScanPlan {
  std::vector<ScanFolder> folders;
  Lines list;
};

// FS9 and FSX: the active areas of scenery.cfg, each read from its scenery subfolder; the
// list holds their "Local" values.
ScanPlan SceneryCfgPlan(FileSystem& fs, const SimFolders& folders, Sim sim) {
  ScanPlan plan;
  plan.list = SceneryFolders(fs, folders, sim);
  const std::string cfg = SceneryCfgPath(folders, sim);
  for (const std::string& local : plan.list)
    plan.folders.push_back({MakeAbsolute(local + "\\scenery", folders.Root(sim)),
                            EscapeForReport("Warning: the value \"Local\" of an active area in " + cfg +
                                            " is a network or device path (" + local + "); its airports are not read."),
                            false,
                            {}});
  return plan;
}

// The localised names, read on a thread of their own where the file system gives one: the
// names file is tens of megabytes, and its scan then runs while the packages are found.
std::future<AirportNames> LoadNamesBeside(FileSystem& fs, const std::string& official, const std::string& language,
                                          const BuildOptions& options) {
  std::shared_ptr<FileSystem> own;
  if (options.readerThreads > 0) own = fs.ReaderForAnotherThread();
  if (own) {
    try {
      return std::async(std::launch::async,
                        [own, official, language] { return LoadAirportNames(*own, official, language); });
    } catch (const std::system_error&) {
      // no thread to spare: read on this one, when they are needed
    }
  }
  return std::async(std::launch::deferred,
                    [&fs, official, language] { return LoadAirportNames(fs, official, language); });
}

// A simulator whose scenery lies in packages: those of its Official and Community folders,
// each with the BGL files its layout.json lists, and the localised names its records may
// use. The report gives the warnings of both; the list says where each package came from.
ScanPlan PackagesPlan(FileSystem& fs, const SimFolders& folders, Sim sim, const BuildOptions& options,
                      BuildReport& report, AirportNames& names) {
  const MsfsFolders where = MsfsFoldersOf(fs, folders, sim);
  std::future<AirportNames> loading =
      LoadNamesBeside(fs, where.official, folders.language.empty() ? "en-US" : folders.language, options);
  const MsfsLibrary library = FindMsfsPackages(fs, where);
  names = loading.get();
  report.warnings = library.warnings;
  report.warnings.insert(report.warnings.end(), names.warnings.begin(), names.warnings.end());
  report.encryptedWarnings = library.encryptedWarnings;
  ScanPlan plan;
  plan.list = MsfsPackageLines(library);
  for (const MsfsPackage& package : library.packages)
    plan.folders.push_back({package.folder,
                            EscapeForReport("Warning: the package " + package.folder +
                                            " is on a network or device path; its airports are not read."),
                            true, package.bglFiles, package.fixesOnly});
  return plan;
}

// A simulator that reads add-on packages: its scenery library, whose warnings the report
// gives; the list says where each folder came from.
ScanPlan LibraryPlan(FileSystem& fs, const SimFolders& folders, Sim sim, BuildReport& report) {
  const SceneryLibrary library = ReadSceneryLibrary(fs, folders, sim);
  report.warnings = library.warnings;
  ScanPlan plan;
  plan.list = SceneryLibraryLines(library);
  for (const SceneryArea& area : library.areas)
    plan.folders.push_back({area.folder,
                            EscapeForReport("Warning: the scenery folder " + area.folder + " of " + area.origin +
                                            " is a network or device path; its airports are not read."),
                            false,
                            {}});
  return plan;
}

// Lists the scenery folders' files into the prefetch ahead of the files taken, so that the
// readers run on across a folder's end; only as far as kFilesListed files, so that the list
// of paths stays small whatever the library's size.
class FolderLookAhead {
 public:
  FolderLookAhead(FileSystem& fs, const std::vector<ScanFolder>& folders, BglPrefetch& files, Scan& scan,
                  std::vector<std::string>& warnings)
      : fs_(fs), folders_(folders), files_(files), scan_(scan), warnings_(warnings) {}

  // Every folder up to `folder` is listed, and more while few files wait.
  void ListThrough(size_t folder) {
    while (filesPerFolder_.size() < folders_.size() &&
           (filesPerFolder_.size() <= folder || files_.Waiting() < kFilesListed)) {
      scan_.CheckCancel();
      std::vector<std::string> paths;
      const ScanFolder& next = folders_[filesPerFolder_.size()];
      if (ResolveDrivePath(next.folder).problem == DrivePathProblem::Network)
        warnings_.push_back(next.networkWarning);
      else if (next.filesListed)
        paths = next.files;
      else
        FindFiles(fs_, next.folder, "*.bgl", paths);
      files_.Add(paths, !next.fixesOnly);
      filesPerFolder_.push_back(paths.size());
    }
  }
  size_t FilesIn(size_t folder) const { return filesPerFolder_[folder]; }

 private:
  FileSystem& fs_;
  const std::vector<ScanFolder>& folders_;
  BglPrefetch& files_;
  Scan& scan_;
  std::vector<std::string>& warnings_;
  std::vector<size_t> filesPerFolder_;
};

// The fixes that stay: the folders come winner first, so of the fixes of one ident, region
// word (its airport too) and kind, those of the first folder that has any stay. Within a
// folder every one stays: an ident may name two fixes of one region far apart. The rows
// come out in ident order, as the table file wants them.
void KeepWinningFixes(std::vector<FixTableRow>& fixes) {
  std::stable_sort(fixes.begin(), fixes.end(), [](const FixTableRow& a, const FixTableRow& b) {
    if (a.fix.ident != b.fix.ident) return a.fix.ident < b.fix.ident;
    if (a.fix.regionWord != b.fix.regionWord) return a.fix.regionWord < b.fix.regionWord;
    if (a.fix.kind != b.fix.kind) return a.fix.kind < b.fix.kind;
    return a.source < b.source;
  });
  size_t kept = 0;
  uint32_t winner = 0;
  for (size_t i = 0; i < fixes.size(); ++i) {
    const NavFix& fix = fixes[i].fix;
    const bool sameKey = kept > 0 && fixes[kept - 1].fix.ident == fix.ident &&
                         fixes[kept - 1].fix.regionWord == fix.regionWord && fixes[kept - 1].fix.kind == fix.kind;
    if (!sameKey) winner = fixes[i].source;
    if (!sameKey || fixes[i].source == winner) fixes[kept++] = fixes[i];
  }
  fixes.resize(kept);
  fixes.shrink_to_fit();
}

// The fix table of the scan: its fixes that stay, each naming the folder it came from.
void SaveFixes(FileSystem& fs, const std::string& path, const ScanPlan& plan, Scan& scan) {
  FixTable table;
  for (const ScanFolder& folder : plan.folders) table.sources.push_back(folder.folder);
  KeepWinningFixes(scan.fixes);
  table.rows = std::move(scan.fixes);
  scan.report.fixTable = true;
  scan.report.fixes = static_cast<int>(table.rows.size());
  SaveFixTable(fs, path, table);
}

// The scan of the planned folders into a table, and its save with the plan's list.
void FillAirportsTable(FileSystem& fs, const SimFolders& folders, Sim sim, const ScanPlan& plan,
                       const BglFormat& format, const BuildOptions& options, BuildReport& report) {
  AirportRows rows;
  Scan scan{options, rows, report, {}, 0, {}, 0};
  scan.progress.foldersTotal = static_cast<int>(plan.folders.size());
  scan.Report();
  // Files are taken, numbered and reported in scan order, however far ahead they are
  // listed and read.
  BglPrefetch files(fs, format, options.readerThreads, kFilesAhead);
  FolderLookAhead lookAhead(fs, plan.folders, files, scan, report.warnings);
  for (size_t folder = 0; folder < plan.folders.size(); ++folder) {
    scan.folder = static_cast<uint32_t>(folder);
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
  // The list first: a list newer than its table is what a scenery list made without a
  // build leaves too (the library as it is now), while a table beside an older list would
  // hold airports its list does not explain. A write that fails or is killed between the
  // two leaves the first state, never the second; the lock keeps other builds out.
  // The fix table comes last: one left from an earlier build, or none, is what a
  // simulator without navigation data of its own would have, and a missing one is built
  // again at the next start.
  SaveLines(fs, folders.dataFolder + SceneryListFileName(sim), plan.list);
  SaveTable(fs, folders.dataFolder + TableFileName(sim), rows);
  if (format.fixes) SaveFixes(fs, folders.dataFolder + SimulatorOf(sim).fixTableFile, plan, scan);
}

}  // namespace

BuildReport BuildAirportsDB(FileSystem& fs, const SimFolders& folders, Sim sim, const BuildOptions& options) {
  if (folders.Root(sim).empty())
    throw Error(ErrorKind::NotConfigured, std::string("The ") + SimulatorOf(sim).name + " folder is not known.");
  // The root is the base of every relative scenery folder (the process's current folder
  // stays as it is, so a build can run beside a window): a root that is gone is said as
  // such before any file below it is missed.
  const std::string& root = folders.Root(sim);
  if (!fs.IsDirectory(root))
    throw Error(ErrorKind::NotFound, "The folder \"" + root + "\" does not exist.", {Fault::RootGone, root, ""});
  const std::unique_ptr<FileLock> lock = LockTableFiles(fs, folders.dataFolder, sim);
  BuildReport report;
  BglFormat format = BglFormatOf(sim);
  AirportNames names;
  ScanPlan plan;
  switch (SimulatorOf(sim).library) {
    case SceneryLibraryKind::SceneryCfg: plan = SceneryCfgPlan(fs, folders, sim); break;
    case SceneryLibraryKind::SceneryCfgAndAddOns: plan = LibraryPlan(fs, folders, sim, report); break;
    case SceneryLibraryKind::MsfsPackages:
      plan = PackagesPlan(fs, folders, sim, options, report, names);
      format.names = &names.strings;
      break;
    case SceneryLibraryKind::Streamed:
      throw Error(ErrorKind::NotConfigured, std::string("The ") + SimulatorOf(sim).name + " has no airport table.");
  }
  FillAirportsTable(fs, folders, sim, plan, format, options, report);
  return report;
}

}  // namespace korvalin
