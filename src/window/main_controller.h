#pragma once
// All behaviour of the main window, apart from drawing: the aircraft choice, the path
// boxes, the status line and its timer, command enabling, the commands, the start-up
// sequence, the skins and the settings. The Win32 view forwards its events here.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "installation/aircraft.h"
#include "installation/installation.h"
#include "installation/msfs_install.h"
#include "window/skins.h"
#include "window/window_ports.h"
#include "workflow/table_builds.h"
#include "workflow/texts.h"

namespace korvalin {

class FileSystem;
class Registry;
class Shell;

struct ControllerPorts {
  MainView& view;
  Dialogs& dialogs;
  StatusTimer& timer;
  BuildRunner& builds;
  FileSystem& fs;  // the window thread's
  // A file system for each table build's worker: an instance belongs to one thread.
  std::function<std::unique_ptr<FileSystem>()> newFileSystem;
  Registry& registry;
  Shell& shell;
  std::vector<SkinColors> skins;  // the catalog; the list shows it sorted by name
};

class MainController {
 public:
  explicit MainController(ControllerPorts ports);

  // The start-up sequence, run once the window exists and before it is shown. An error in
  // finding the folders is shown (Dialogs::Message) and stops the later steps; a simulator
  // whose folder is gone or whose table fails to build is reported and the window opens
  // with every other simulator usable.
  void Startup();
  // The window is shown: fills the skin list the first time.
  void FirstShow();
  // The pilot closes the window: cancels a running build and writes the settings. The
  // window closes whatever happens here: settings that cannot be written are reported.
  void Close();
  // The pilot cancels the build under way (the splash's Cancel, Escape): the tables not yet
  // rebuilt stay as they were.
  void CancelBuild();

  // What the pilot does with the controls. Each ends by recomputing the enabling of the
  // commands, and an error inside one reaches Dialogs::Message, never the caller.
  void PickAircraft(int index);  // an index of the aircraft list the view was given
  void BrowsePlan();
  void BrowsePln();
  void Convert();
  void Rebuild();
  void BrowseRoot(Sim sim);
  // The folder the plans flown in MSFS come from, which no source names.
  void BrowseMsfsPlanFolder();
  void PickSkin(int index);  // an index of the skin list
  void ToggleSkins();        // "Use skins:"
  void SetSound(bool checked);
  // The status timer has run out: the status bar shows its default text again.
  void EndStatusMessage();
  // Recomputes the enabling of Convert and Rebuild, which the view asks for whenever it is
  // idle, and disables both and every Browse button while a table build runs.
  void UpdateCommands();

  // A message in the status bar. A `problem` (an error or a warning) beeps when sound is on
  // and stays until the pilot's next action; any other message stays for a while.
  void ShowStatus(const std::string& message, bool problem);
  // The text the status bar shows when no message is up; shown at once unless one is.
  void SetDefaultStatus(const std::string& text);
  void SelectFirstAircraft();
  // The root questions of start-up: a message, then a folder dialog for each missing root.
  // They throw when a root cannot be stored.
  void AskSimRoots();
  void AskSimRoot(Sim sim);

  const InstallPaths& Paths() const { return paths_; }

 private:
  // Runs a step; an error ends it and goes to a message box and the status line, so the
  // view's message loop never sees one.
  void Guard(const std::function<void()>& body);
  // Runs what the pilot asked for: a problem still shown from before is cleared first.
  void Act(const std::function<void()>& body);
  void ShowError(const std::string& message);
  void PutStatus(const std::string& message, bool problem);
  // Gives the view the root rows and aircraft of the simulators offered: those offered while
  // unknown and those whose root is or was known, a gone one's included, whose row is where
  // the pilot names its new folder. An offer only grows, so a row never vanishes.
  void OfferSimulators();
  // An aircraft can be picked only while its simulator's root is known.
  void ShowAircraftAvailability();
  // Start-up's report of each simulator whose registered folder is gone; such a simulator
  // counts as not found.
  void DropGoneRoots();
  // An MSFS whose UserCfg.opt names a packages folder that is gone is taken with that folder
  // as its root, so DropGoneRoots reports it and its row stays for the pilot to browse anew.
  // What the UserCfg.opt files passed over otherwise goes to `warnings`.
  void TakeGonePackagesFolders(std::vector<std::string>& warnings);
  // The folder the PLN of `aircraft` is proposed in: its simulator's, else Documents. Never
  // empty: a PLN without a folder would be written into the program's working folder.
  std::string PlnFolderFor(std::optional<Aircraft> aircraft) const;
  // The status line's default text: what to choose first while the chosen MSFS aircraft has
  // no plan folder, else "Ready".
  void ShowPlanFolderNeed();
  std::string DefaultStatusText() const;
  void BuildMissingTablesAtStart();
  void ChooseAircraft(Aircraft aircraft);
  void SetRootBox(Sim sim, const std::string& text);
  void RunStartupSteps();
  void CreateDataFolder();
  void RestoreSettings();
  // The folders the pilot chose in earlier runs that no registry value holds: the MSFS
  // packages folders and the MSFS plan folder.
  void RestoreChosenFolders();
  // Takes an MSFS installation as the simulator's root and PLN folder.
  void UseMsfsInstall(Sim sim, const MsfsInstall& install);
  // The plan folders and the PLN folders once a root or the MSFS plan folder changed.
  void RefreshPlanFolders();
  // The MSFS plan folder's row text: the folder, or that none was chosen.
  std::string MsfsPlanFolderText() const;
  // Builds the tables of `sims` in one run under one splash, in that order.
  void BuildAirportTables(const std::vector<Sim>& sims);
  // The tables of the known roots that the data folder lacks or holds unusable.
  void BuildMissingTables();
  void ReportBuilds(const TableBuilds& builds);
  void FlipSkins();
  void ShowCurrentSkin(bool always = false);
  void FillSkinList();
  void WriteSettings();

  ControllerPorts ports_;
  InstallPaths paths_;
  std::unique_ptr<SettingsStore> settings_;
  std::string settingsFile_;
  // The window's state as its controls hold it, starting from the values they are created with.
  std::string defaultText_ = kReady;
  bool timerRunning_ = false;
  bool problemShown_ = false;  // the status line holds an error or a warning
  bool sound_ = true;
  std::optional<Aircraft> aircraft_;
  std::string planPath_;
  std::string plnPath_;
  std::string planDialogFile_;             // the file name the plan's open dialog proposes
  std::string plnDialogFile_;              // the file name the PLN's save dialog proposes
  std::vector<Sim> offeredSims_;           // in Simulators() order
  std::vector<Aircraft> offeredAircraft_;  // the radio group's items, in AircraftTypes() order
  // The UserCfg.opt that named each gone packages folder taken by TakeGonePackagesFolders.
  std::map<Sim, std::string> goneUserCfgs_;
  bool msfsPlanFolderGone_ = false;  // the chosen one was not there at start-up
  // The chosen skin's name, whether skins are on, and what the view shows now.
  std::string skinName_ = "Air";
  bool skinsActive_ = true;
  bool useSkinsChecked_ = true;
  bool skinShown_ = false;
  const SkinColors* shownSkin_ = nullptr;
  std::vector<std::string> skinList_;
  bool firstShowDone_ = false;
  bool fillingSkins_ = false;
  bool building_ = false;
  bool closing_ = false;
  std::atomic<bool> cancelBuild_{false};
};

}  // namespace korvalin
