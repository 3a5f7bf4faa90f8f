#include "window/main_controller.h"

#include <algorithm>

#include "installation/aircraft.h"
#include "installation/file_names.h"
#include "platform/registry.h"

namespace korvalin {

std::map<Sim, std::string> InitialRootTexts() {
  std::map<Sim, std::string> texts;
  for (const Simulator& simulator : Simulators()) texts[simulator.sim] = kNotFound;
  return texts;
}

MainController::MainController(ControllerPorts ports) : ports_(std::move(ports)) {
  // The list shows the skins sorted by name whoever made the catalog.
  SortSkinsByName(ports_.skins);
}

void MainController::Guard(const std::function<void()>& body) {
  // The view's message loop never sees an error: it ends the command here, its message
  // in a box, and the status line stays as it was.
  try {
    body();
  } catch (const std::exception& e) {
    ports_.dialogs.Message(e.what());
  }
  UpdateCommands();
}

void MainController::ShowStatus(const std::string& message, bool beep) {
  ports_.view.SetStatusText(message);
  if (beep && sound_) ports_.shell.Beep();
  // A running countdown is not restarted: the message may go sooner than 6 seconds.
  if (!timerRunning_) {
    ports_.timer.Start(kStatusMilliseconds);
    timerRunning_ = true;
  }
}

void MainController::SetDefaultStatus(const std::string& text) {
  defaultText_ = text;
  ports_.view.SetStatusText(text);
}

void MainController::EndStatusMessage() {
  ports_.timer.Stop();
  timerRunning_ = false;
  ports_.view.SetStatusText(defaultText_);
}

void MainController::SetSound(bool checked) { sound_ = checked; }

void MainController::PickAircraft(int index) {
  Guard([&] {
    if (index >= 0 && static_cast<size_t>(index) < AircraftTypes().size())
      ChooseAircraft(AircraftTypes()[static_cast<size_t>(index)].aircraft);
  });
}

void MainController::ChooseAircraft(Aircraft aircraft) {
  aircraft_ = aircraft;
  planPath_ = FoundPlanFolder(paths_, aircraft).value_or(std::string());
  plnPath_ = PlnFolder(paths_, aircraft);
  ports_.view.SetPlanPath(planPath_);
  ports_.view.SetPlnPath(plnPath_);
}

void MainController::SelectFirstAircraft() {
  if (aircraft_) return;
  const std::vector<AircraftType>& types = AircraftTypes();
  for (size_t i = 0; i < types.size(); ++i) {
    if (!FoundPlanFolder(paths_, types[i].aircraft)) continue;
    ports_.view.SelectAircraft(static_cast<int>(i));
    ChooseAircraft(types[i].aircraft);
    return;
  }
}

void MainController::UpdateCommands() {
  // The table is busy while a build runs: nothing may use it or change the root under it.
  const bool convert = aircraft_ && HasExtension(planPath_, ".FLTPLAN") && HasExtension(plnPath_, ".PLN");
  const bool rebuild = std::any_of(rootTexts_.begin(), rootTexts_.end(), [](const auto& root) { return !root.second.empty(); });
  ports_.view.SetConvertEnabled(convert && !building_);
  ports_.view.SetRebuildEnabled(rebuild && !building_);
  ports_.view.SetRootBrowseEnabled(!building_);
}

void MainController::SetRootBox(Sim sim, const std::string& text) {
  rootTexts_[sim] = text;
  ports_.view.SetRootText(sim, text);
}

}  // namespace korvalin
