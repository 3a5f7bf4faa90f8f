// The commands of the Converting and Settings tabs: choosing the files, converting and
// changing a simulator root.
#include "common/file_names.h"
#include "common/win_path.h"
#include "installation/aircraft.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "window/main_controller.h"
#include "window/settings_store.h"
#include "workflow/convert_plan.h"

namespace korvalin {

void MainController::BrowsePlan() {
  Act([&] {
    if (building_) return;  // its dialog would hold the build's progress
    if (planPath_ != DialogFolderOf(planDialogFile_)) planDialogFile_.clear();
    const PlanKind& kind = aircraft_ ? PlanKindOf(*aircraft_) : kFltplan;
    const std::optional<std::string> chosen = ports_.dialogs.OpenPlan(planPath_, planDialogFile_, kind);
    if (!chosen) return;
    planDialogFile_ = *chosen;
    planPath_ = *chosen;
    // Without an aircraft the PLN keeps the plan's bare name, in Documents.
    plnPath_ =
        PlnFolderFor(aircraft_) + (aircraft_ ? PlnFileName(planPath_, *aircraft_) : FileBaseName(planPath_) + ".PLN");
    ports_.view.SetPlanPath(planPath_);
    ports_.view.SetPlnPath(plnPath_);
    plnDialogFile_ = plnPath_;
    if (ports_.fs.IsFile(plnPath_)) ShowStatus(kWillOverwrite, true);
  });
}

void MainController::BrowsePln() {
  Act([&] {
    if (building_) return;  // its dialog would hold the build's progress
    const std::optional<std::string> chosen = ports_.dialogs.SavePln(PlnFolderFor(aircraft_), plnDialogFile_);
    if (!chosen) return;
    plnDialogFile_ = *chosen;
    plnPath_ = *chosen;
    ports_.view.SetPlnPath(plnPath_);
    if (ports_.fs.IsFile(plnPath_)) ShowStatus(kWillOverwrite, true);
  });
}

void MainController::Convert() {
  Act([&] {
    if (building_) return;  // the table is the build's until it ends
    if (!aircraft_) return ShowStatus(kNoAircraft, true);
    // Each simulator's plan takes the airports of its own scenery, and its own format.
    const Sim sim = AircraftSim(*aircraft_);
    if (!HasTable(ports_.fs, sim, paths_.folders.dataFolder)) return ShowStatus(kNeedTable, true);
    MakePlnFolder(ports_.fs, plnPath_);
    const ConversionReport report =
        ConvertPlanWithTable(ports_.fs, sim, paths_.folders.dataFolder, planPath_, plnPath_);
    // Fixes the simulator may not resolve and an airport far from the route are the
    // pilot's to check before the flight.
    if (ConversionWarns(report)) return ShowStatus(ConvertedWithWarnings(report), true);
    ShowStatus(kConverted, false);
  });
}

void MainController::BrowseRoot(Sim sim) {
  Act([&] {
    if (building_) return;  // the build reads the root it started with
    const std::optional<std::string> folder = ports_.dialogs.BrowseFolder(RootDialogCaption(sim));
    if (!folder) return;
    switch (SimulatorOf(sim).rootDiscovery) {
      case RootDiscovery::RegistryValues:
        if (!IsSimRoot(ports_.fs, sim, *folder)) return ShowStatus(NotARoot(sim), true);
        WriteSimRoot(paths_, ports_.registry, sim, *folder);
        break;
      case RootDiscovery::UserCfgOpt: {
        const std::optional<MsfsInstall> install = MsfsInstallAt(ports_.fs, paths_.folders, sim, *folder);
        if (!install) return ShowStatus(NotARoot(sim), true);
        // No registry value holds an MSFS root: the window's settings do.
        if (settings_) settings_->WriteString(PackagesSettingKey(sim), *folder);
        UseMsfsInstall(sim, *install);
        break;
      }
    }
    OfferSimulators();
    SetRootBox(sim, paths_.folders.Root(sim));
    RefreshPlanFolders();
    // The chosen aircraft's plan folder moves with its simulator's root.
    if (aircraft_ && AircraftSim(*aircraft_) == sim) ChooseAircraft(*aircraft_);
    SelectFirstAircraft();
    // The table still holds the old folder's airports.
    if (HasAirportTable(sim) && ports_.dialogs.Ask(RebuildForNewRoot(sim))) BuildAirportTables({sim});
  });
}

void MainController::BrowseMsfsPlanFolder() {
  Act([&] {
    if (building_) return;  // its dialog would hold the build's progress
    const std::optional<std::string> folder = ports_.dialogs.BrowseFolder(kMsfsPlanFolderDialogCaption);
    if (!folder) return;
    if (settings_) settings_->WriteString(kMsfsPlanFolderKey, *folder);
    paths_.msfsPlanFolder = WithTrailingBackslash(*folder);
    msfsPlanFolderGone_ = false;
    ports_.view.SetMsfsPlanFolderRow(MsfsPlanFolderText());
    RefreshPlanFolders();
    if (aircraft_ && AircraftTypeOf(*aircraft_).planBase == PlanFolderBase::MsfsPlanFolder) ChooseAircraft(*aircraft_);
    SelectFirstAircraft();
  });
}

std::string MainController::MsfsPlanFolderText() const {
  if (paths_.msfsPlanFolder.empty()) return msfsPlanFolderGone_ ? kNotFound : kNotChosen;
  return paths_.msfsPlanFolder;
}

void MainController::UseMsfsInstall(Sim sim, const MsfsInstall& install) {
  goneUserCfgs_.erase(sim);
  paths_.folders.SetRoot(sim, install.packagesFolder, install.source);
  paths_.plnFolders[sim] = install.plnFolder;
}

void MainController::RefreshPlanFolders() {
  FindPlanFolders(paths_, ports_.fs);
  // A simulator found only now gets the planner folder it makes on its first start.
  for (const auto& [sim, folder] : FindPlnFolders(paths_, ports_.registry, ports_.fs)) paths_.plnFolders[sim] = folder;
  ShowAircraftAvailability();
}

void MainController::AskSimRoots() {
  ports_.dialogs.Message(kRootsMissing, MessageKind::Warning);
  // Only for the simulators offered while unknown, as the message names them: a pilot who
  // has none of them is not asked for every Prepar3D version as well.
  for (Sim sim : offeredSims_)
    if (paths_.folders.Root(sim).empty()) AskSimRoot(sim);
  if (!paths_.folders.roots.empty()) FindPlanFolders(paths_, ports_.fs);
}

void MainController::AskSimRoot(Sim sim) {
  // At start-up any confirmed folder is taken: the pilot may know better than our markers.
  if (const std::optional<std::string> folder = ports_.dialogs.BrowseFolder(RootDialogCaption(sim))) {
    WriteSimRoot(paths_, ports_.registry, sim, *folder);
    return;
  }
  ports_.shell.Beep();  // whatever "Use sound" says
  ports_.dialogs.Message(kRootNotGiven, MessageKind::Warning);
}

}  // namespace korvalin
