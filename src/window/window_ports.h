#pragma once
// What the main window's behaviour needs of the screen, the dialogs, the clock and the
// speaker. The Win32 view implements these; tests use fakes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "airportdb/build_db.h"

namespace korvalin {

enum class Tab { Converting, Settings };

struct SkinColors;  // window/skins.h

// The controls of the main window as the behaviour sees them.
class MainView {
 public:
  virtual ~MainView() = default;
  virtual void SetStatusText(const std::string& text) = 0;           // ssbar's one panel
  virtual void SetPlanPath(const std::string& text) = 0;             // sedPathFMC
  virtual void SetPlnPath(const std::string& text) = 0;              // sedPathPLN
  virtual void SetRootText(Sim sim, const std::string& text) = 0;    // sedFS9Path / sedFSXPath
  virtual void SelectAircraft(int index) = 0;                        // srdgrp1, -1 for none
  virtual void SetConvertEnabled(bool enabled) = 0;                  // actConvert
  virtual void SetRebuildEnabled(bool enabled) = 0;                  // actRebuild
  virtual void SetRootBrowseEnabled(bool enabled) = 0;               // btnBrFS9, btnBrFSX
  virtual void SetCopyright(const std::string& text) = 0;            // lblCopyright
  virtual void ShowTab(Tab tab) = 0;                                 // spgcntrl1
  virtual void SetSoundChecked(bool checked) = 0;                    // chkSound
  virtual void SetUseSkinsChecked(bool checked) = 0;                 // chkUseSkins / actSkinned
  virtual void SetSkinList(const std::vector<std::string>& names) = 0;  // cbbSkins entries
  virtual void SelectSkin(int index) = 0;                            // cbbSkins, -1 for none
  virtual void SetSkinListEnabled(bool enabled) = 0;
  // Paints every control with the skin, or the plain themed system look when null.
  virtual void ApplySkin(const SkinColors* skin) = 0;
  // The splash window with the build's progress; shown centred on the main window.
  virtual void ShowSplash() = 0;
  virtual void SetSplashProgress(const BuildProgress& progress) = 0;
  virtual void HideSplash() = 0;
};

// Modal dialogs. Each returns nothing when the user cancels.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // sodFMCFP: "iFly FMC flightplan (*.fltplan)|*.fltplan|All files (*.*)|*.*", default extension "fltplan".
  virtual std::optional<std::string> OpenPlan(const std::string& initialFolder, const std::string& fileName) = 0;
  // ssdPLNFP: "MS Flight Simulator flightplan (*.pln)|*.pln|All files (*.*)|*.*", default extension "pln",
  // no overwrite question.
  virtual std::optional<std::string> SavePln(const std::string& initialFolder, const std::string& fileName) = 0;
  // spth: a folder, rooted at My Computer, with the given caption.
  virtual std::optional<std::string> BrowseFolder(const std::string& caption) = 0;
  // A message box with an OK button, titled with the application title.
  virtual void Message(const std::string& text) = 0;
};

// The status bar's one-shot timer (Timer1).
class StatusTimer {
 public:
  virtual ~StatusTimer() = default;
  virtual void Start(int milliseconds) = 0;  // the owner then calls OnTimer once
  virtual void Stop() = 0;
};

// Runs a table build away from the window's thread and lets the window go on meanwhile:
// returns when the build has ended, with its result or its error, while the window keeps
// painting and answering. Progress reaches `progress` on the window's thread.
class BuildRunner {
 public:
  virtual ~BuildRunner() = default;
  virtual bool Run(const std::function<bool(const BuildOptions&)>& build,
                   const std::function<void(const BuildProgress&)>& progress, const std::atomic<bool>& cancel) = 0;
};

// The settings file as the window uses it: section "Program" of settings.ini.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::string ReadString(const std::string& key) = 0;               // empty when missing
  virtual int ReadInteger(const std::string& key, int defaultValue) = 0;    // default when missing or empty
  virtual void WriteString(const std::string& key, const std::string& value) = 0;  // throws naming the file
};

}  // namespace korvalin
