// Building the airport tables from the window, at start-up or on "Rebuild DB": each
// simulator's in turn, in one run under one splash.
#include <algorithm>
#include <exception>

#include "airportdb/build_db.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "window/main_controller.h"
#include "workflow/convert_plan.h"
#include "workflow/table_builds.h"
#include "workflow/texts.h"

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
    view_.FocusRebuild();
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
SplashProgress RunProgress(const BuildProgress& build, size_t part, size_t parts, Sim sim) {
  const double partDone =
      build.foldersTotal > 0 ? static_cast<double>(std::min(build.foldersDone, build.foldersTotal)) / build.foldersTotal
                             : 1.0;
  return {build, (static_cast<double>(part) + partDone) / static_cast<double>(parts), sim};
}

}  // namespace

void MainController::Rebuild() {
  Act([&] {
    if (building_) return;
    const std::vector<Sim> sims = KnownSimsWithTables(paths_.folders);
    // A pilot with only a simulator that streams its scenery is told why there is nothing
    // to build, rather than that the build failed.
    if (sims.empty())
      for (const auto& [sim, root] : paths_.folders.roots)
        if (!HasAirportTable(sim)) return ShowStatus(NoAirportTableStatus(sim), false);
    BuildAirportTables(sims);
  });
}

void MainController::BuildMissingTables() {
  const std::vector<Sim> missing = SimsNeedingTables(ports_.fs, paths_.folders);
  if (!missing.empty()) BuildAirportTables(missing);
}

void MainController::BuildAirportTables(const std::vector<Sim>& sims) {
  if (SimulatorRunning(ports_.shell)) return ShowStatus(kSimRunning, true);
  // Without a simulator folder nothing can be built, and the status line says so.
  if (sims.empty()) return ShowStatus(kBuildFailed, true);
  // The last run's result is no news about this one.
  if (timerRunning_ || problemShown_) EndStatusMessage();
  cancelBuild_ = false;
  // The workers build from a copy: the window's folders may change meanwhile.
  const SimFolders folders = paths_.folders;
  TableBuilds builds;
  std::vector<std::string> warnings;   // each build's, filled on its thread before Run returns
  std::vector<std::string> encrypted;  // those of `warnings` that say a package is encrypted
  {
    BuildScope scope(ports_.view, building_, [this] { UpdateCommands(); });
    builds = BuildTables(
        sims,
        [&](Sim sim, size_t part) {
          // Each build runs on a thread of its own and reads and writes through a file
          // system that thread alone uses.
          const std::unique_ptr<FileSystem> workerFs = ports_.newFileSystem();
          FileSystem& fs = *workerFs;
          return ports_.builds.Run(
              [&](const BuildOptions& options) {
                const BuildReport report = BuildAirportsDB(fs, folders, sim, options);
                warnings.insert(warnings.end(), report.warnings.begin(), report.warnings.end());
                encrypted.insert(encrypted.end(), report.encryptedWarnings.begin(), report.encryptedWarnings.end());
                return true;
              },
              [&](const BuildProgress& progress) {
                ports_.view.SetSplashProgress(RunProgress(progress, part, sims.size(), sim));
              },
              cancelBuild_);
        },
        cancelBuild_);
  }
  // The old tables stay as they were; a window that is closing says nothing more.
  if (cancelBuild_) {
    const bool kept = std::any_of(sims.begin(), sims.end(),
                                  [&](Sim sim) { return HasTable(ports_.fs, sim, paths_.folders.dataFolder); });
    if (!closing_) ShowStatus(kept ? kBuildCancelled : kFirstBuildCancelled, false);
    return;
  }
  // What a build passed over (a scenery folder on a share, say) is the pilot's to know, in
  // one box that fits the screen: a Marketplace library has dozens of encrypted packages.
  if (!warnings.empty()) {
    std::vector<std::string> others;
    for (const std::string& warning : warnings)
      if (std::find(encrypted.begin(), encrypted.end(), warning) == encrypted.end()) others.push_back(warning);
    ports_.dialogs.Message(BuildWarningsSummary(others, encrypted.size()), MessageKind::Warning);
  }
  ReportBuilds(builds);
}

void MainController::ReportBuilds(const TableBuilds& builds) {
  if (const std::optional<BuildsStatus> status = StatusAfterBuilds(builds)) ShowStatus(status->text, status->beep);
  if (builds.errors.empty()) return;
  // Each failure in a box of its own, in build order; the last ends the command as any
  // error does, so start-up goes no further.
  for (size_t i = 0; i + 1 < builds.errors.size(); ++i) {
    try {
      std::rethrow_exception(builds.errors[i]);
    } catch (const std::exception& e) {
      ports_.dialogs.Message(e.what(), MessageKind::Error);
    }
  }
  std::rethrow_exception(builds.errors.back());
}

}  // namespace korvalin
