#pragma once
// All behaviour of the main window, apart from drawing: the aircraft choice, the path
// boxes, the status line and its timer, command enabling, the commands, the start-up
// sequence, the skins and the settings. The Win32 view forwards its events here.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "airportdb/airport_table.h"
#include "installation/installation.h"
#include "window/skins.h"
#include "window/window_ports.h"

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

  // FormCreate: the start-up sequence. Errors of a step are shown (Dialogs::Message) and
  // stop the later steps; the window still opens.
  void Startup();
  // FormShow: fills the skin list the first time.
  void FirstShow();
  // FormClose: cancels a running build and writes the settings; true when the window may
  // close now (always, also when the settings cannot be written).
  bool Close();

  // Events of the controls. Each ends by recomputing the enabling of the commands, and an
  // error inside one reaches Dialogs::Message, never the caller.
  void AircraftPicked(int index);   // srdgrp1Changing
  void BrowsePlan();                // btnBrowseFMCClick
  void BrowsePln();                 // btnBrowsePLNClick
  void Convert();                   // actConvertExecute
  void Rebuild();                   // actRebuildExecute
  void BrowseRoot(Sim sim);         // btnBrFS9Click
  void SkinPicked(int index);       // cbbSkinsClick
  void UseSkinsClicked();           // actSkinnedExecute
  void SoundClicked(bool checked);  // chkSound
  void TimerFired();                // Timer1Timer
  // Recomputes Convert and Rebuild enabling (the actions' OnUpdate) and disables both and
  // the root Browse buttons while a table build runs.
  void UpdateActions();

  // Methods other parts of the window use.
  void Text2SBar(const std::string& message, bool beep);
  void DefaultText2SBar(const std::string& text);
  void SelectFirstAircraft();
  void AirportsDBRequest();
  // The root questions of start-up: a message, then a folder dialog for each missing root.
  // They throw when a root cannot be stored.
  void AskSimRoots();
  void AskSimRoot(Sim sim);

  const InstallPaths& Paths() const { return paths_; }

 private:
  // Runs an event's body; an error is shown as the application's default handler would.
  void Guard(const std::function<void()>& body);
  void ChooseAircraft(int index);
  void SetRootBox(Sim sim, const std::string& text);
  void RunStartupSteps();
  void CreateDataFolder();
  void RestoreSettings();
  void RequestAirportsDB();
  void ExecuteSkinned();
  void ShowCurrentSkin(bool always = false);
  void FillSkinList();
  void WriteSettings();

  ControllerPorts ports_;
  InstallPaths paths_;
  std::unique_ptr<SettingsStore> settings_;
  std::string settingsFile_;
  // The window's state as its controls hold it, starting from their design-time values.
  std::string defaultText_ = "Ready";
  bool timerRunning_ = false;
  bool sound_ = true;
  int aircraft_ = -1;
  std::string planPath_;
  std::string plnPath_;
  std::string openFileName_;  // sodFMCFP's file name
  std::string savedPlnName_;  // ssdPLNFP's file name
  std::string fs9RootText_ = "not found";
  std::string fsxRootText_ = "not found";
  // The skin manager: its skin name, its Active state and what the view shows now.
  std::string skinName_ = "Air";
  bool skinsActive_ = true;
  bool useSkinsChecked_ = true;  // actSkinned
  bool skinShown_ = false;
  const SkinColors* shownSkin_ = nullptr;
  std::vector<std::string> skinList_;
  bool firstShowDone_ = false;
  bool fillingSkins_ = false;
  bool building_ = false;
  std::atomic<bool> cancelBuild_{false};
};

}  // namespace korvalin
