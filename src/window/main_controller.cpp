#include "window/main_controller.h"

#include <algorithm>

#include "platform/registry.h"
#include "installation/aircraft.h"
#include "installation/file_names.h"
#include "window/messages.h"

namespace korvalin {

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
    if (const std::optional<Aircraft> aircraft = AircraftAt(index)) ChooseAircraft(*aircraft);
  });
}

void MainController::ChooseAircraft(Aircraft aircraft) {
  aircraft_ = aircraft;
  const std::optional<Aircraft> found = FoundPlanFolder(paths_, aircraft);
  planPath_ = found ? PlanFolder(paths_, *found) : std::string();
  plnPath_ = PlnFolder(paths_, found.value_or(aircraft));
  ports_.view.SetPlanPath(planPath_);
  ports_.view.SetPlnPath(plnPath_);
}

void MainController::SelectFirstAircraft() {
  if (aircraft_) return;
  for (int i = 0; i < kAircraftCount; ++i) {
    const Aircraft aircraft = *AircraftAt(i);
    if (!FoundPlanFolder(paths_, aircraft)) continue;
    ports_.view.SelectAircraft(i);
    ChooseAircraft(aircraft);
    return;
  }
}

void MainController::UpdateCommands() {
  // The table is busy while a build runs: nothing may use it or change the root under it.
  const bool convert = aircraft_ && HasExtension(planPath_, ".FLTPLAN") && HasExtension(plnPath_, ".PLN");
  const bool rebuild = !fs9RootText_.empty() || !fsxRootText_.empty();
  ports_.view.SetConvertEnabled(convert && !building_);
  ports_.view.SetRebuildEnabled(rebuild && !building_);
  ports_.view.SetRootBrowseEnabled(!building_);
}

void MainController::SetRootBox(Sim sim, const std::string& text) {
  (sim == Sim::FS9 ? fs9RootText_ : fsxRootText_) = text;
  ports_.view.SetRootText(sim, text);
}

}  // namespace korvalin
