// Building the airport tables from the window, at start-up or on "Rebuild DB": FS9's, then
// FSX's, in one run under one splash.
#include <algorithm>
#include <exception>

#include "airportdb/build_db.h"
#include "airportdb/table_files.h"
#include "common/error.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "window/main_controller.h"
#include "window/messages.h"

namespace korvalin {
namespace {

// Ends the build's state whichever way the build ends.
class BuildScope {
 public:
  BuildScope(MainView& view, bool& building, const std::function<void()>& update)
      : view_(view), building_(building), update_(update) {
    building_ = true;
    update_();
    view_.ShowSplash();
  }
  ~BuildScope() {
    view_.HideSplash();
    building_ = false;
    update_();
  }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  MainView& view_;
  bool& building_;
  std::function<void()> update_;
};

// The builds share the bar equally: how large a scenery library is shows only once its
// build has read its scenery.cfg.
SplashProgress RunProgress(const BuildProgress& build, size_t part, size_t parts) {
  const double partDone = build.foldersTotal > 0
                              ? static_cast<double>(std::min(build.foldersDone, build.foldersTotal)) / build.foldersTotal
                              : 1.0;
  return {build, (static_cast<double>(part) + partDone) / static_cast<double>(parts)};
}

}  // namespace

void MainController::Rebuild() {
  Guard([&] {
    if (building_) return;
    std::vector<Sim> known;
    for (Sim sim : {Sim::FS9, Sim::FSX})
      if (!paths_.Folders().Root(sim).empty()) known.push_back(sim);
    BuildAirportTables(known);
  });
}

void MainController::BuildMissingTables() {
  // A table that every lookup would refuse (another format version, a foreign or damaged
  // file) is as good as missing.
  std::vector<Sim> missing;
  for (Sim sim : {Sim::FS9, Sim::FSX})
    if (!paths_.Folders().Root(sim).empty() && TableNeedsBuilding(ports_.fs, paths_.dataFolder + TableFileName(sim)))
      missing.push_back(sim);
  if (!missing.empty()) BuildAirportTables(missing);
}

void MainController::BuildAirportTables(const std::vector<Sim>& sims) {
  if (ports_.shell.WindowClassExists(kSimulatorWindowClass)) return ShowStatus(kSimRunning, true);
  // Without a simulator folder nothing can be built, and the status line says so.
  if (sims.empty()) return ShowStatus(kBuildFailed, true);
  cancelBuild_ = false;
  // The workers build from a copy: the window's folders may change meanwhile.
  const SimFolders folders = paths_.Folders();
  size_t built = 0;
  std::vector<std::exception_ptr> errors;
  {
    BuildScope scope(ports_.view, building_, [this] { UpdateCommands(); });
    for (size_t part = 0; part < sims.size() && !cancelBuild_; ++part) {
      // A library that fails to build must not keep the other simulator's table from
      // being built: each build goes on after the one before failed.
      try {
        // Each build runs on a thread of its own and reads and writes through a file
        // system that thread alone uses.
        const std::unique_ptr<FileSystem> workerFs = ports_.newFileSystem();
        FileSystem& fs = *workerFs;
        const bool done = ports_.builds.Run(
            [&](const BuildOptions& options) {
              BuildAirportsDB(fs, folders, sims[part], options);
              return true;
            },
            [&](const BuildProgress& progress) {
              ports_.view.SetSplashProgress(RunProgress(progress, part, sims.size()));
            },
            cancelBuild_);
        if (done) ++built;
      } catch (const Error& e) {
        if (e.Kind() == ErrorKind::Cancelled && cancelBuild_) break;
        if (e.Kind() != ErrorKind::NotConfigured) errors.push_back(std::current_exception());
      } catch (...) {
        errors.push_back(std::current_exception());
      }
    }
  }
  if (cancelBuild_) return;  // the window is closing; the old tables stay as they were
  ReportBuilds(built, sims.size(), errors);
}

void MainController::ReportBuilds(size_t built, size_t builds, const std::vector<std::exception_ptr>& errors) {
  if (built == builds) return ShowStatus(kBuilt, false);
  // With one table built, the status line keeps the run from being taken for a success;
  // with none, the errors say all, as a single build's always has.
  if (built > 0 || errors.empty()) ShowStatus(kBuildFailed, true);
  if (errors.empty()) return;
  // Each failure in a box of its own, in build order; the last ends the command as any
  // error does, so start-up goes no further.
  for (size_t i = 0; i + 1 < errors.size(); ++i) {
    try {
      std::rethrow_exception(errors[i]);
    } catch (const std::exception& e) {
      ports_.dialogs.Message(e.what());
    }
  }
  std::rethrow_exception(errors.back());
}

}  // namespace korvalin
