#include "window/main_controller.h"

#include <algorithm>

#include "common/file_names.h"
#include "installation/aircraft.h"
#include "platform/registry.h"

namespace korvalin {

namespace {

bool Contains(const std::vector<Sim>& sims, Sim sim) { return std::find(sims.begin(), sims.end(), sim) != sims.end(); }

}  // namespace

MainController::MainController(ControllerPorts ports) : ports_(std::move(ports)) {
  // The list shows the skins sorted by name whoever made the catalog.
  SortSkinsByName(ports_.skins);
}

void MainController::Guard(const std::function<void()>& body) {
  // The view's message loop never sees an error: it ends the command here, its message
  // in a box and, once the box is gone, in the status line.
  try {
    body();
  } catch (const std::exception& e) {
    ports_.dialogs.Message(e.what(), MessageKind::Error);
    if (!problemShown_) ShowError(e.what());
  }
  UpdateCommands();
}

void MainController::Act(const std::function<void()>& body) {
  if (problemShown_) EndStatusMessage();
  Guard(body);
}

void MainController::ShowError(const std::string& message) {
  // The box has sounded already: no second beep.
  PutStatus(message, true);
}

void MainController::ShowStatus(const std::string& message, bool problem) {
  PutStatus(message, problem);
  if (problem && sound_) ports_.shell.Beep();
}

void MainController::PutStatus(const std::string& message, bool problem) {
  ports_.view.SetStatusText(message);
  if (timerRunning_) ports_.timer.Stop();
  timerRunning_ = false;
  problemShown_ = problem;
  if (problem) return;  // stays until the pilot's next action
  // Each message gets its whole time, however recent the one before.
  ports_.timer.Start(kStatusMilliseconds);
  timerRunning_ = true;
}

void MainController::SetDefaultStatus(const std::string& text) {
  defaultText_ = text;
  if (!timerRunning_ && !problemShown_) ports_.view.SetStatusText(text);
}

void MainController::EndStatusMessage() {
  if (timerRunning_) ports_.timer.Stop();
  timerRunning_ = false;
  problemShown_ = false;
  ports_.view.SetStatusText(defaultText_);
}

void MainController::SetSound(bool checked) {
  Act([&] { sound_ = checked; });
}

void MainController::PickAircraft(int index) {
  Act([&] {
    if (index >= 0 && static_cast<size_t>(index) < offeredAircraft_.size())
      ChooseAircraft(offeredAircraft_[static_cast<size_t>(index)]);
  });
}

void MainController::ChooseAircraft(Aircraft aircraft) {
  aircraft_ = aircraft;
  planPath_ = FoundPlanFolder(paths_, aircraft).value_or(std::string());
  plnPath_ = PlnFolderFor(aircraft);
  ports_.view.SetPlanPath(planPath_);
  ports_.view.SetPlnPath(plnPath_);
  ShowPlanFolderNeed();
}

std::string MainController::PlnFolderFor(std::optional<Aircraft> aircraft) const {
  const std::string folder = aircraft ? PlnFolder(paths_, *aircraft) : std::string();
  return folder.empty() ? paths_.folders.documentsPath : folder;
}

std::string MainController::DefaultStatusText() const {
  const bool needed = aircraft_ && AircraftTypeOf(*aircraft_).planBase == PlanFolderBase::MsfsPlanFolder &&
                      paths_.msfsPlanFolder.empty();
  return needed ? kChooseMsfsPlanFolder : kReady;
}

void MainController::ShowPlanFolderNeed() {
  const std::string text = DefaultStatusText();
  if (text != defaultText_) SetDefaultStatus(text);
}

void MainController::SelectFirstAircraft() {
  if (aircraft_) return;
  // The first aircraft with a plan folder, else the first whose simulator was found: the
  // window opens with the boxes filled wherever a simulator is there to fill them.
  auto pick = [&](const std::function<bool(Aircraft)>& wanted) {
    for (size_t i = 0; i < offeredAircraft_.size(); ++i) {
      if (!wanted(offeredAircraft_[i])) continue;
      ports_.view.SelectAircraft(static_cast<int>(i));
      ChooseAircraft(offeredAircraft_[i]);
      return true;
    }
    return false;
  };
  if (pick([&](Aircraft aircraft) { return FoundPlanFolder(paths_, aircraft).has_value(); })) return;
  pick([&](Aircraft aircraft) { return !paths_.folders.Root(AircraftSim(aircraft)).empty(); });
}

void MainController::OfferSimulators() {
  std::vector<Sim> sims;
  for (const Simulator& simulator : Simulators())
    if (simulator.offeredWhenUnknown || Contains(offeredSims_, simulator.sim) ||
        !paths_.folders.Root(simulator.sim).empty())
      sims.push_back(simulator.sim);
  if (sims == offeredSims_) return;
  offeredSims_ = sims;
  ports_.view.SetRootRows(sims);
  offeredAircraft_.clear();
  std::vector<std::string> captions;
  bool msfsPlans = false;
  for (const AircraftType& type : AircraftTypes()) {
    if (!Contains(sims, type.sim)) continue;
    offeredAircraft_.push_back(type.aircraft);
    captions.emplace_back(type.caption);
    msfsPlans = msfsPlans || type.planBase == PlanFolderBase::MsfsPlanFolder;
  }
  if (msfsPlans) ports_.view.SetMsfsPlanFolderRow(MsfsPlanFolderText());
  ports_.view.SetAircraftList(captions);
  // The new list has lost the pilot's choice, which stays.
  const auto chosen = std::find(offeredAircraft_.begin(), offeredAircraft_.end(), aircraft_);
  if (chosen != offeredAircraft_.end()) ports_.view.SelectAircraft(static_cast<int>(chosen - offeredAircraft_.begin()));
}

void MainController::ShowAircraftAvailability() {
  for (size_t i = 0; i < offeredAircraft_.size(); ++i) {
    const Sim sim = AircraftSim(offeredAircraft_[i]);
    const bool available = !paths_.folders.Root(sim).empty();
    ports_.view.SetAircraftAvailable(static_cast<int>(i), available,
                                     available ? std::string() : AircraftUnavailable(sim));
  }
}

void MainController::UpdateCommands() {
  // The table is busy while a build runs: nothing may use it or change the root under it.
  const bool convert =
      aircraft_ && HasExtension(planPath_, PlanKindOf(*aircraft_).extension) && HasExtension(plnPath_, ".PLN");
  // Every Browse too: a root or plan folder changed under the build would not be the one it
  // reads, and a file dialog left open would hold the build's progress until it closed.
  ports_.view.SetConvertEnabled(convert && !building_);
  ports_.view.SetRebuildEnabled(!paths_.folders.roots.empty() && !building_);
  ports_.view.SetBrowseEnabled(!building_);
}

void MainController::SetRootBox(Sim sim, const std::string& text) {
  // An empty box would not say whether the simulator is missing or merely not looked for.
  ports_.view.SetRootText(sim, text.empty() ? kNotFound : text);
}

}  // namespace korvalin
