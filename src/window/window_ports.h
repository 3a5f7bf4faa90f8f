#pragma once
// What the main window's behaviour needs of the screen, the dialogs, the clock and the
// speaker. The Win32 view implements these; tests use fakes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "airportdb/build_db.h"
#include "installation/aircraft.h"

namespace korvalin {

enum class Tab { Converting, Settings };

// What the splash shows of a run of table builds, one simulator's after another: the
// simulator whose scenery is being read, the figures of its build, and how much of the
// whole run is done, from 0 to 1.
struct SplashProgress {
  BuildProgress build;
  double done = 0;
  Sim sim = Sim::FS9;
};

// How a message box looks: a failure, or something the pilot should know.
enum class MessageKind { Error, Warning };

struct SkinColors;  // window/skins.h

// The controls of the main window as the behaviour sees them.
class MainView {
 public:
  virtual ~MainView() = default;
  virtual void SetStatusText(const std::string& text) = 0;  // the status bar's one panel
  virtual void SetPlanPath(const std::string& text) = 0;
  virtual void SetPlnPath(const std::string& text) = 0;
  // The Settings tab's root rows, one per simulator in this order. A row kept keeps its
  // text; a new one says "not found"; the window grows to fit them.
  virtual void SetRootRows(const std::vector<Sim>& sims) = 0;
  virtual void SetRootText(Sim sim, const std::string& text) = 0;  // a simulator with a row
  // The row below the root rows of the folder the plans flown in MSFS come from, with its
  // text; made by the first call, which the controller makes once it offers MSFS.
  virtual void SetMsfsPlanFolderRow(const std::string& text) = 0;
  // The aircraft radio group's items, made anew: each can be picked, none is selected, and
  // the window grows to fit them. The indexes below and the picks count in this list.
  virtual void SetAircraftList(const std::vector<std::string>& captions) = 0;
  virtual void SelectAircraft(int index) = 0;  // -1 for none
  // An aircraft whose simulator was not found cannot be picked; `reason` says why where the
  // pilot points at it.
  virtual void SetAircraftAvailable(int index, bool available, const std::string& reason) = 0;
  virtual void SetConvertEnabled(bool enabled) = 0;
  virtual void SetRebuildEnabled(bool enabled) = 0;
  // Every Browse button of both tabs: the plan's, the PLN's, the root rows' and the MSFS plans row's.
  virtual void SetBrowseEnabled(bool enabled) = 0;
  // Rebuild DB takes the focus once a build has ended, when the window and its tab are shown,
  // so that the next Space rebuilds again rather than toggling whatever the focus fell to.
  virtual void FocusRebuild() = 0;
  virtual void SetCopyright(const std::string& text) = 0;
  virtual void ShowTab(Tab tab) = 0;
  virtual void SetSoundChecked(bool checked) = 0;
  virtual void SetUseSkinsChecked(bool checked) = 0;
  virtual void SetSkinList(const std::vector<std::string>& names) = 0;
  virtual void SelectSkin(int index) = 0;  // -1 for none
  virtual void SetSkinListEnabled(bool enabled) = 0;
  // Paints every control with the skin, or the plain themed system look when null.
  virtual void ApplySkin(const SkinColors* skin) = 0;
  // The splash window with the build's progress; shown centred on the main window.
  virtual void ShowSplash() = 0;
  virtual void SetSplashProgress(const SplashProgress& progress) = 0;
  virtual void HideSplash() = 0;
};

// Modal dialogs. Each returns nothing when the user cancels.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Opens an iFly plan of the kind given: the dialog lists its files ("iFly FMC flightplan
  // (*.fltplan)") or, by choice, all files, and adds its extension to a name typed without one.
  virtual std::optional<std::string> OpenPlan(const std::string& initialFolder, const std::string& fileName,
                                              const PlanKind& kind) = 0;
  // Names the PLN to write: the dialog lists the .pln files ("MS Flight Simulator flightplan
  // (*.pln)") or, by choice, all files, adds ".pln" to a name typed without one, and asks
  // nothing about replacing a file (the status bar warns instead).
  virtual std::optional<std::string> SavePln(const std::string& initialFolder, const std::string& fileName) = 0;
  // A folder, browsed from My Computer, with the given caption.
  virtual std::optional<std::string> BrowseFolder(const std::string& caption) = 0;
  // A message box with an OK button and the icon of its kind, titled with the program's name.
  virtual void Message(const std::string& text, MessageKind kind) = 0;
  // A question with Yes and No; true for Yes.
  virtual bool Ask(const std::string& question) = 0;
};

// The status bar's one-shot timer: how long a message stays.
class StatusTimer {
 public:
  virtual ~StatusTimer() = default;
  // When the time is up, the view calls MainController::EndStatusMessage once.
  virtual void Start(int milliseconds) = 0;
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
  virtual std::string ReadString(const std::string& key) = 0;                      // empty when missing
  virtual int ReadInteger(const std::string& key, int defaultValue) = 0;           // default when missing or empty
  virtual void WriteString(const std::string& key, const std::string& value) = 0;  // throws naming the file
};

}  // namespace korvalin
