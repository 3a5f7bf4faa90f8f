// The commands of the Converting and Settings tabs: choosing the files, converting and
// changing a simulator root.
#include "airportdb/table_files.h"
#include "conversion/convert_plan.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "installation/aircraft.h"
#include "installation/file_names.h"
#include "window/main_controller.h"
#include "window/messages.h"

namespace korvalin {
namespace {

std::string RootCaption(Sim sim) {
  return std::string("Specify the path to the Flight Simulator ") + (sim == Sim::FS9 ? "9" : "X") + "'s root folder";
}

std::string NotARoot(Sim sim) {
  return std::string("The right version of Simulator (") + (sim == Sim::FS9 ? "FS9" : "FSX") +
         ") doesn't exists in the specified folder";
}

}  // namespace

void MainController::BrowsePlan() {
  Guard([&] {
    if (planPath_ != DialogFolderOf(planDialogFile_)) planDialogFile_.clear();
    const std::optional<std::string> chosen = ports_.dialogs.OpenPlan(planPath_, planDialogFile_);
    if (!chosen) return;
    planDialogFile_ = *chosen;
    const std::string folder = aircraft_ ? PlnFolder(paths_, *aircraft_) : std::string();
    const std::string suffix = aircraft_ ? PlnSuffix(*aircraft_) : std::string();
    planPath_ = *chosen;
    plnPath_ = folder + FileBaseName(planPath_) + suffix + ".PLN";
    ports_.view.SetPlanPath(planPath_);
    ports_.view.SetPlnPath(plnPath_);
    plnDialogFile_ = plnPath_;
    if (ports_.fs.IsFile(plnPath_)) ShowStatus(kWillOverwrite, true);
  });
}

void MainController::BrowsePln() {
  Guard([&] {
    const std::string folder = aircraft_ ? PlnFolder(paths_, *aircraft_) : paths_.myDocsPath;
    const std::optional<std::string> chosen = ports_.dialogs.SavePln(folder, plnDialogFile_);
    if (!chosen) return;
    plnDialogFile_ = *chosen;
    plnPath_ = *chosen;
    ports_.view.SetPlnPath(plnPath_);
    if (ports_.fs.IsFile(plnPath_)) ShowStatus(kWillOverwrite, true);
  });
}

void MainController::Convert() {
  Guard([&] {
    if (building_) return;  // the table is the build's until it ends
    if (!aircraft_) return ShowStatus(kNoAircraft, true);
    // Each simulator's plan takes the airports of its own scenery, and its own format.
    const Sim sim = AircraftSim(*aircraft_);
    const std::string table = paths_.dataFolder + TableFileName(sim);
    if (!ports_.fs.IsFile(table)) return ShowStatus(kNeedTable, true);
    ConvertPlanWithTable(ports_.fs, sim, paths_.dataFolder, planPath_, plnPath_);
    ShowStatus(kConverted, false);
  });
}

void MainController::BrowseRoot(Sim sim) {
  Guard([&] {
    if (building_) return;  // the build reads the root it started with
    const std::optional<std::string> folder = ports_.dialogs.BrowseFolder(RootCaption(sim));
    if (!folder) return;
    if (!IsSimRoot(ports_.fs, sim, *folder)) return ShowStatus(NotARoot(sim), true);
    WriteSimRoot(paths_, ports_.registry, sim, *folder);
    SetRootBox(sim, sim == Sim::FS9 ? paths_.fs9Path : paths_.fsxPath);
    CheckAircraftFolders(paths_, ports_.fs);
    SelectFirstAircraft();
  });
}

void MainController::AskSimRoots() {
  ports_.dialogs.Message(kRootsMissing);
  if (paths_.fs9Path.empty()) AskSimRoot(Sim::FS9);
  if (paths_.fsxPath.empty()) AskSimRoot(Sim::FSX);
  if (!paths_.fs9Path.empty() || !paths_.fsxPath.empty()) CheckAircraftFolders(paths_, ports_.fs);
}

void MainController::AskSimRoot(Sim sim) {
  // At start-up any confirmed folder is taken: the pilot may know better than our markers.
  if (const std::optional<std::string> folder = ports_.dialogs.BrowseFolder(RootCaption(sim))) {
    WriteSimRoot(paths_, ports_.registry, sim, *folder);
    return;
  }
  ports_.shell.Beep();  // whatever "Use sound" says
  ports_.dialogs.Message(kRootNotGiven);
}

}  // namespace korvalin
