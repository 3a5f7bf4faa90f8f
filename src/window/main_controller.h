#pragma once
// All behaviour of the main window, apart from drawing: the aircraft choice, the path
// boxes, the status line and its timer, command enabling, the commands, the start-up
// sequence, the skins and the settings. The Win32 view forwards its events here.
#include <atomic>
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
  FileSystem& fs;
  Registry& registry;
  Shell& shell;
  std::vector<SkinColors> skins;  // the catalog, sorted by name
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

  // Events of the controls.
  void AircraftPicked(int index);  // srdgrp1Changing
  void BrowsePlan();               // btnBrowseFMCClick
  void BrowsePln();                // btnBrowsePLNClick
  void Convert();                  // actConvertExecute
  void Rebuild();                  // actRebuildExecute
  void BrowseRoot(Sim sim);        // btnBrFS9Click
  void SkinPicked(int index);      // cbbSkinsClick
  void UseSkinsClicked();          // actSkinnedExecute
  void SoundClicked(bool checked); // chkSound
  void TimerFired();               // Timer1Timer
  // Recomputes Convert and Rebuild enabling (the actions' OnUpdate).
  void UpdateActions();

  // Methods other parts of the window use.
  void Text2SBar(const std::string& message, bool beep);
  void DefaultText2SBar(const std::string& text);
  void SelectFirstAircraft();
  void AirportsDBRequest();

  const InstallPaths& Paths() const { return paths_; }

 private:
  // Implementation state is private to main_controller.cpp's needs.
  ControllerPorts ports_;
  InstallPaths paths_;
  AirportTable dset_;
  std::string defaultText_ = "Ready";
  bool timerRunning_ = false;
  bool sound_ = true;
  bool skinsActive_ = true;
  std::string skinName_ = "Air";
  int aircraft_ = -1;
  std::string planPath_;
  std::string plnPath_;
  std::string savedPlnName_;
  std::string settingsFile_;
  bool firstShowDone_ = false;
  bool fillingSkins_ = false;
  bool building_ = false;
  std::atomic<bool> cancelBuild_{false};
};

}  // namespace korvalin
