// Start-up, the settings file and closing.
#include "common/win_path.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "window/main_controller.h"
#include "window/settings_store.h"

namespace korvalin {
void MainController::Startup() {
  // A failing step ends the sequence; the window opens with what was done so far.
  Guard([&] { RunStartupSteps(); });
}

void MainController::RunStartupSteps() {
  ShowCurrentSkin();  // the skin the window starts with, until the settings say otherwise
  OfferSimulators();  // the window's rows and aircraft also when no folder can be found
  InitPaths(paths_, ports_.registry, ports_.shell, ports_.fs);
  settingsFile_ = paths_.folders.dataFolder + "settings.ini";
  settings_ = std::make_unique<IniSettingsStore>(ports_.fs, settingsFile_);
  RestoreChosenFolders();
  std::vector<std::string> warnings;
  TakeGonePackagesFolders(warnings);
  if (!warnings.empty()) ports_.dialogs.Message(BuildWarningsSummary(warnings, 0), MessageKind::Warning);
  if (paths_.folders.roots.empty()) AskSimRoots();
  OfferSimulators();
  DropGoneRoots();
  // A gone simulator's aircraft have no plan folder, whatever the MSFS plans row says.
  FindPlanFolders(paths_, ports_.fs);
  for (Sim sim : offeredSims_) SetRootBox(sim, paths_.folders.Root(sim));
  ShowAircraftAvailability();
  CreateDataFolder();
  BuildMissingTablesAtStart();
  SelectFirstAircraft();
  ports_.view.SetCopyright(kCopyrightPrefix + ports_.shell.FileVersion(ports_.shell.ExePath()) + kByline);
  ports_.view.ShowTab(Tab::Converting);
  SetDefaultStatus(DefaultStatusText());
  RestoreSettings();
}

void MainController::RestoreChosenFolders() {
  // A packages folder the pilot chose wins over the one UserCfg.opt names, as a root chosen
  // for a registry simulator does over the registry's.
  for (const Simulator& simulator : Simulators()) {
    switch (simulator.rootDiscovery) {
      case RootDiscovery::RegistryValues: continue;  // a chosen root is in the registry
      case RootDiscovery::UserCfgOpt: break;
    }
    const std::string chosen = settings_->ReadString(PackagesSettingKey(simulator.sim));
    if (chosen.empty()) continue;
    if (const std::optional<MsfsInstall> install = MsfsInstallAt(ports_.fs, paths_.folders, simulator.sim, chosen))
      UseMsfsInstall(simulator.sim, *install);
    else
      ports_.dialogs.Message(ChosenPackagesGone(simulator.sim, chosen), MessageKind::Warning);
  }
  const std::string plans = settings_->ReadString(kMsfsPlanFolderKey);
  msfsPlanFolderGone_ = !plans.empty() && !ports_.fs.IsDirectory(plans);
  if (msfsPlanFolderGone_) ports_.dialogs.Message(MsfsPlanFolderGone(plans), MessageKind::Warning);
  if (!plans.empty() && !msfsPlanFolderGone_) paths_.msfsPlanFolder = WithTrailingBackslash(plans);
  FindPlanFolders(paths_, ports_.fs);
}

void MainController::TakeGonePackagesFolders(std::vector<std::string>& warnings) {
  for (const Simulator& simulator : Simulators()) {
    if (!RootIsPackagesFolder(simulator) || !paths_.folders.Root(simulator.sim).empty()) continue;
    std::optional<MsfsInstall> gone;
    if (FindMsfsInstall(ports_.fs, paths_.folders, simulator.sim, warnings, &gone) || !gone) continue;
    UseMsfsInstall(simulator.sim, *gone);
    goneUserCfgs_[simulator.sim] = gone->userCfg;
  }
}

void MainController::DropGoneRoots() {
  for (const Simulator& simulator : Simulators()) {
    const std::string root = paths_.folders.Root(simulator.sim);
    if (root.empty() || ports_.fs.IsDirectory(root)) continue;
    const auto userCfg = goneUserCfgs_.find(simulator.sim);
    ports_.dialogs.Message(userCfg == goneUserCfgs_.end() ? RootGone(simulator.sim, root)
                                                          : PackagesGone(simulator.sim, root, userCfg->second),
                           MessageKind::Warning);
    paths_.folders.roots.erase(simulator.sim);
  }
}

void MainController::BuildMissingTablesAtStart() {
  // A table that fails to build is reported; the window still opens for the simulators
  // whose tables are there.
  try {
    BuildMissingTables();
  } catch (const std::exception& e) {
    ports_.dialogs.Message(e.what(), MessageKind::Error);
    if (!problemShown_) ShowError(kBuildFailed);
  }
}

void MainController::CreateDataFolder() { korvalin::CreateDataFolder(ports_.fs, paths_.folders.commonDataPath); }

void MainController::RestoreSettings() {
  const std::string skinName = settings_->ReadString("SkinName");
  if (!skinName.empty()) {
    skinName_ = skinName;
    ShowCurrentSkin();
  }
  // Skins switched off are shown by the last step, as a click on "Use skins:" would.
  skinsActive_ = settings_->ReadInteger("SkinActive", 1) == 1;
  sound_ = settings_->ReadInteger("Sound", 1) == 1;
  ports_.view.SetSoundChecked(sound_);
  if (!skinsActive_) FlipSkins();
}

void MainController::Close() {
  closing_ = true;
  cancelBuild_ = building_;
  // Settings that cannot be written must not keep the pilot from closing the window.
  Guard([&] { WriteSettings(); });
}

void MainController::CancelBuild() { cancelBuild_ = building_; }

void MainController::WriteSettings() {
  if (!settings_) return;  // start-up never got as far as knowing where they live
  settings_->WriteString("SkinName", skinName_);
  settings_->WriteString("SkinActive", skinsActive_ ? "1" : "0");
  settings_->WriteString("Sound", sound_ ? "1" : "0");
}

}  // namespace korvalin
