// Building the FS9 airport table from the window, at start-up or on "Rebuild DB".
#include "airportdb/build_db.h"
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

}  // namespace

void MainController::Rebuild() {
  Guard([&] {
    if (!building_) BuildAirportTable();
  });
}

void MainController::BuildAirportTable() {
  if (ports_.shell.WindowClassExists(kSimulatorWindowClass)) return ShowStatus(kSimRunning, true);
  cancelBuild_ = false;
  // The worker builds from a copy: the window's folders may change meanwhile. It reads
  // and writes through a file system of its own, which it alone uses.
  const SimFolders folders = paths_.Folders();
  const std::unique_ptr<FileSystem> workerFs = ports_.newFileSystem();
  FileSystem& fs = *workerFs;
  bool built = false;
  try {
    BuildScope scope(ports_.view, building_, [this] { UpdateCommands(); });
    built = ports_.builds.Run(
        [&](const BuildOptions& options) {
          BuildAirportsDB(fs, folders, Sim::FS9, options);
          return true;
        },
        [this](const BuildProgress& progress) { ports_.view.SetSplashProgress(progress); }, cancelBuild_);
  } catch (const Error& e) {
    // Without a simulator folder the build never starts, and the status line says so.
    if (e.Kind() == ErrorKind::NotConfigured)
      built = false;
    else if (e.Kind() != ErrorKind::Cancelled || !cancelBuild_)
      throw;
  }
  if (cancelBuild_) return;  // the window is closing; the old table stays as it was
  if (built)
    ShowStatus(kBuilt, false);
  else
    ShowStatus(kBuildFailed, true);
}

}  // namespace korvalin
