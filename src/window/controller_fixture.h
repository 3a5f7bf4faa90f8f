#pragma once
// Fakes of the window's ports and a small FS9/FSX machine for the controller's tests.
// The fakes write one shared log, so a test can see the order of what the pilot sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "airportdb/table/airport_table.h"
#include "airportdb/table/encode_icao.h"
#include "airportdb/table/fix_table.h"
#include "airportdb/table/table_files.h"
#include "bglwriter/bgl_writer.h"
#include "installation/installation_fixture.h"
#include "platform/fake_registry.h"
#include "platform/memory_file_system.h"
#include "window/fake_dialogs.h"
#include "window/main_controller.h"
#include "workflow/texts.h"

namespace korvalin {

using Log = std::vector<std::string>;

class FakeView : public MainView {
 public:
  explicit FakeView(Log& log) : log_(log) {}

  void SetStatusText(const std::string& text) override { status = Add("status: " + text, text); }
  void SetPlanPath(const std::string& text) override { planPath = Add("plan: " + text, text); }
  void SetPlnPath(const std::string& text) override { plnPath = Add("pln: " + text, text); }
  void SetRootRows(const std::vector<Sim>& sims) override {
    std::map<Sim, std::string> kept;
    for (Sim sim : sims) kept[sim] = root.count(sim) ? root[sim] : kNotFound;
    root = kept;
    rows = sims;
  }
  void SetRootText(Sim sim, const std::string& text) override {
    const std::string name = SimulatorOf(sim).name;
    if (!root.count(sim)) ADD_FAILURE() << "no root row for " << name;
    root[sim] = Add("root " + name + ": " + text, text);
  }
  void SetMsfsPlanFolderRow(const std::string& text) override { msfsPlanFolder = Add("msfs plans: " + text, text); }
  void SetAircraftList(const std::vector<std::string>& captions) override {
    aircraftList = captions;
    unavailable.assign(captions.size(), std::string());
    aircraft = -1;
  }
  void SelectAircraft(int index) override {
    if (index >= static_cast<int>(aircraftList.size())) ADD_FAILURE() << "no aircraft " << index;
    aircraft = Add("select aircraft " + std::to_string(index), index);
  }
  void SetAircraftAvailable(int index, bool available, const std::string& reason) override {
    if (index < 0 || index >= static_cast<int>(aircraftList.size()))
      return void(ADD_FAILURE() << "no aircraft " << index);
    unavailable[static_cast<size_t>(index)] = available ? std::string() : reason;
  }
  void SetConvertEnabled(bool enabled) override { convertEnabled = enabled; }
  void SetRebuildEnabled(bool enabled) override { rebuildEnabled = enabled; }
  void SetBrowseEnabled(bool enabled) override { browseEnabled = enabled; }
  void FocusRebuild() override { log_.push_back("focus rebuild"); }
  void SetCopyright(const std::string& text) override { copyright = Add("copyright: " + text, text); }
  void ShowTab(Tab t) override { tab = Add(t == Tab::Converting ? "tab Converting" : "tab Settings", t); }
  void SetSoundChecked(bool checked) override { soundChecked = Add("sound " + std::to_string(checked), checked); }
  void SetUseSkinsChecked(bool checked) override {
    useSkinsChecked = Add("use skins " + std::to_string(checked), checked);
  }
  void SetSkinList(const std::vector<std::string>& names) override { skinList = Add("skin list", names); }
  void SelectSkin(int index) override {
    selectedSkin = Add("select skin " + std::to_string(index), index);
    if (onSelectSkin) onSelectSkin(index);
  }
  void SetSkinListEnabled(bool enabled) override { skinListEnabled = enabled; }
  void ApplySkin(const SkinColors* skin) override { log_.push_back("apply " + (skin ? skin->name : "(plain)")); }
  void ShowSplash() override {
    splash = Add("splash", true);
    if (onShowSplash) onShowSplash();
  }
  void SetSplashProgress(const SplashProgress& p) override { progress.push_back(p); }
  void HideSplash() override { splash = Add("hide splash", false); }

  std::vector<std::string> Applied() const {
    std::vector<std::string> out;
    for (const std::string& line : log_)
      if (line.rfind("apply ", 0) == 0) out.push_back(line.substr(6));
    return out;
  }

  // The controls' state as the window creates them.
  std::string status = "Ready";
  std::string planPath, plnPath;
  // The window makes no rows and no aircraft buttons: the controller names them.
  std::vector<Sim> rows;
  std::map<Sim, std::string> root;            // per row
  std::optional<std::string> msfsPlanFolder;  // the row's text, once it is made
  std::vector<std::string> aircraftList;
  int aircraft = -1;
  std::vector<std::string> unavailable;  // per aircraft: why it cannot be picked, or empty
  bool convertEnabled = true, rebuildEnabled = true, browseEnabled = true;
  std::string copyright;
  std::optional<Tab> tab;
  bool soundChecked = true, useSkinsChecked = true, skinListEnabled = true;
  std::vector<std::string> skinList;
  int selectedSkin = -1;
  bool splash = false;
  std::vector<SplashProgress> progress;
  // Like the combo box, which reports a selection made by code as a click.
  std::function<void(int)> onSelectSkin;
  std::function<void()> onShowSplash;

 private:
  template <class T>
  T Add(const std::string& line, T value) {
    log_.push_back(line);
    return value;
  }
  Log& log_;
};

class FakeTimer : public StatusTimer {
 public:
  explicit FakeTimer(Log& log) : log_(log) {}
  void Start(int milliseconds) override {
    running = true;
    log_.push_back("timer start " + std::to_string(milliseconds));
  }
  void Stop() override {
    running = false;
    log_.push_back("timer stop");
  }
  bool running = false;

 private:
  Log& log_;
};

// Builds on the caller's thread; `during` runs while the build is under way, as the
// window's events would.
class SyncBuildRunner : public BuildRunner {
 public:
  bool Run(const std::function<bool(const BuildOptions&)>& build,
           const std::function<void(const BuildProgress&)>& progress, const std::atomic<bool>& cancel) override {
    ++runs;
    if (during) during();
    BuildOptions options;
    options.progress = [&](const BuildProgress& p) {
      progressRuns.push_back(runs);
      progress(p);
    };
    options.cancel = &cancel;
    return build(options);
  }
  int runs = 0;
  std::vector<int> progressRuns;  // the run (from 1) of each progress report
  std::function<void()> during;
};

// Another instance over the same files, as each build's worker gets one. It counts the
// calls that come from another thread than the one that used it first: an instance
// belongs to one thread.
class ThreadBoundFileSystem : public FileSystem {
 public:
  ThreadBoundFileSystem(MemoryFileSystem& files, std::atomic<int>& strays) : files_(files), strays_(strays) {}

  std::string ReadFile(const std::string& path) override { return Bound().ReadFile(path); }
  std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) override { return Bound().OpenForRead(path); }
  std::unique_ptr<TemporaryFile> CreateTemporary(const std::string& target) override {
    return Bound().CreateTemporary(target);
  }
  bool RemoveIfAbandoned(const std::string& path) override { return Bound().RemoveIfAbandoned(path); }
  bool ListFolder(const std::string& folder, const std::string& mask, std::vector<FolderEntry>& entries) override {
    return Bound().ListFolder(folder, mask, entries);
  }
  bool IsFile(const std::string& path) override { return Bound().IsFile(path); }
  bool IsDirectory(const std::string& path) override { return Bound().IsDirectory(path); }
  bool CreateFolder(const std::string& path) override { return Bound().CreateFolder(path); }
  std::unique_ptr<FileLock> TryLock(const std::string& path) override { return Bound().TryLock(path); }

 private:
  MemoryFileSystem& Bound() {
    const std::thread::id caller = std::this_thread::get_id();
    if (owner_ == std::thread::id()) owner_ = caller;
    if (owner_ != caller) ++strays_;
    return files_;
  }

  MemoryFileSystem& files_;
  std::atomic<int>& strays_;
  std::thread::id owner_;
};

class LoggingShell : public FakeShell {
 public:
  explicit LoggingShell(Log& log) : log_(log) {}
  void Beep() override {
    FakeShell::Beep();
    log_.push_back("beep");
  }

 private:
  Log& log_;
};

inline constexpr char kDocs[] = "C:\\Users\\pilot\\Documents\\";
inline constexpr char kFs9Pln[] = "C:\\Users\\pilot\\Documents\\Flight Simulator Files\\";
inline constexpr char kFsxPln[] = "C:\\Users\\pilot\\Documents\\Flight Simulator X Files\\";
// The data folder as start-up finds it below the common data folder the fake shell names.
inline const std::string kData = DataFolderIn("C:\\ProgramData\\", '\\');
inline const std::string kSettings = kData + "settings.ini";
inline const std::string kFs9Table = kData + TableFileName(Sim::FS9);
inline const std::string kFsxTable = kData + TableFileName(Sim::FSX);
inline constexpr char kFs9[] = "C:\\FS9\\";
inline constexpr char kFsx[] = "D:\\FSX\\";
inline constexpr char kFsxCfg[] = "C:\\ProgramData\\Microsoft\\FSX\\scenery.cfg";
inline constexpr char kP3d5[] = "C:\\P3D5\\";
// The errors of FS9's registry value, as the registry gives them.
inline constexpr char kFs9PathNotText[] =
    "The registry value \"EXE Path\" of HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight "
    "Simulator\\9.0 is not text (REG_SZ). Please, correct or delete it with the Registry Editor.";
inline constexpr char kFs9PathNotWritable[] =
    "The registry value \"EXE Path\" of HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight "
    "Simulator\\9.0 cannot be written: Windows does not allow this program to. Please, start the program as an "
    "administrator to change it.";
inline const std::string kP3d5Table = kData + TableFileName(Sim::P3D5);

// A machine with FS9 in C:\FS9 and FSX in D:\FSX, each with a small scenery library of
// EDDF and EGLL under names of its own, the pilot's documents and both PLN folders; the
// aircraft plan folders, the table files and Prepar3D are added by each test.
class ControllerTest : public testing::Test {
 protected:
  void SetUp() override { MakeMachine(); }

  // The machine as SetUp leaves it, for a test that starts afresh.
  void MakeMachine() {
    shell.folders[ShellFolder::Documents] = "C:\\Users\\pilot\\Documents";
    shell.folders[ShellFolder::CommonAppData] = "C:\\ProgramData";
    fs.AddFolder("C:\\ProgramData");
    fs.AddFolder(kFs9Pln);
    if (fsxFirstStarted) fs.AddFolder(kFsxPln);
    registry.Set(Fs9Key(), "EXE Path", std::string("C:\\FS9"));
    registry.Set(FsxKey(), "SetupPath", std::string(kFsx));
    if (fsxFirstStarted) registry.Set(FsxKey(), "LangID", uint32_t{1033});
    fs.AddFile("C:\\FS9\\fs9.exe", "");
    fs.AddFile("C:\\FS9\\fs2000.cfg", "");
    fs.AddFile("C:\\FS9\\scenery.cfg", "[Area.001]\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n");
    fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\airports.bgl",
               bglwriter::AirportFile({bglwriter::MakeAirport("EDDF", 50.033, 8.570, 364, "Frankfurt Main"),
                                       bglwriter::MakeAirport("EGLL", 51.477, -0.461, 83, "London Heathrow")}));
    fs.AddFile("D:\\FSX\\fsx.exe", "");
    fs.AddFile(kFsxCfg, "[Area.001]\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n");
    fs.AddFile("D:\\FSX\\Scenery\\World\\scenery\\airports.bgl",
               bglwriter::AirportFile({bglwriter::MakeAirport("EDDF", 50.033, 8.570, 364, AirportName(Sim::FSX, 0)),
                                       bglwriter::MakeAirport("EGLL", 51.477, -0.461, 83, AirportName(Sim::FSX, 1))}));
  }

  // Prepar3D `sim` in `root`, named in the user's key as its setup names it, with the
  // library of the others under names of its own and its planner folder.
  void P3dMachine(Sim sim, const std::string& root) {
    registry.SetUser(SimKey(sim), "AppPath", root);
    fs.AddFile(root + "Prepar3D.exe", "");
    fs.AddFile(P3dCfg(sim), "[Area.001]\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n");
    fs.AddFile(root + "Scenery\\World\\scenery\\airports.bgl",
               bglwriter::AirportFile({bglwriter::MakeAirport("EDDF", 50.033, 8.570, 364, AirportName(sim, 0)),
                                       bglwriter::MakeAirport("EGLL", 51.477, -0.461, 83, AirportName(sim, 1))}));
    fs.AddFolder(P3dPln(sim));
  }
  static std::string P3dCfg(Sim sim) {
    return std::string("C:\\ProgramData\\Lockheed Martin\\") + SimulatorOf(sim).fullName + "\\scenery.cfg";
  }
  static std::string P3dPln(Sim sim) { return std::string(kDocs) + SimulatorOf(sim).fullName + " Files\\"; }

  // The names of EDDF (0) and EGLL (1) in each simulator's scenery and table; every
  // Prepar3D version has the same.
  static std::string AirportName(Sim sim, int airport) {
    static const char* const kFs9Names[2] = {"Frankfurt Main", "London Heathrow"};
    static const char* const kFsxNames[2] = {"Frankfurt/Main Intl", "Heathrow"};
    static const char* const kP3dNames[2] = {"Frankfurt am Main", "London Heathrow Airport"};
    return (sim == Sim::FS9 ? kFs9Names : sim == Sim::FSX ? kFsxNames : kP3dNames)[airport];
  }

  // The iFly plan folders of these aircraft (by radio index) exist.
  void PlanFolders(const std::vector<int>& indexes) {
    static const char* const kFolders[] = {
        "C:\\FS9\\iFly\\737NG\\navdata\\FLTPLAN", "C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN",
        "D:\\FSX\\iFly\\737NG\\navdata\\FLTPLAN", "D:\\FSX\\iFly\\747-400\\navdata\\FLTPLAN"};
    for (int i : indexes) fs.AddFolder(kFolders[i]);
  }

  // A table file as a build would leave it: the data folder and "airpd_fs9.dat".
  void Fs9Table(const std::string& path = kFs9Table) { Table(Sim::FS9, path); }
  void FsxTable() { Table(Sim::FSX, kFsxTable); }
  void Table(Sim sim, const std::string& path) {
    fs.AddFolder(kData);
    AirportRow eddf;
    eddf.icaoKey = EncodeIcao("EDDF");
    eddf.lat = static_cast<int32_t>(bglwriter::LatWord(50.033));
    eddf.lon = static_cast<int32_t>(bglwriter::LonWord(8.570));
    eddf.name = AirportName(sim, 0);
    AirportRow egll = eddf;
    egll.id = 1;
    egll.icaoKey = EncodeIcao("EGLL");
    egll.name = AirportName(sim, 1);
    SaveTable(fs, path, {eddf, egll});
    // A build leaves the simulator's fix table beside its airport table.
    const Simulator& simulator = SimulatorOf(sim);
    if (simulator.fixSource == FixSource::OwnTable)
      SaveFixTable(fs, path.substr(0, path.find_last_of('\\') + 1) + simulator.fixTableFile, FixTable{});
  }

  static std::string Plan(const std::string& dep = "EDDF", const std::string& dest = "EGLL") {
    std::string text = dep + ",\r\n" + dest + ",\r\n25C,\r\n33000,\r\n";
    for (int i = 5; i <= 16; ++i) text += "x" + std::to_string(i) + ",\r\n";
    return text;
  }

  MainController& Make() {
    controller = std::make_unique<MainController>(
        ControllerPorts{view, dialogs, timer, builds, fs, newFileSystem, registry, shell, skins});
    return *controller;
  }
  // Start-up and the first show, as the window runs them; the log starts afresh after.
  MainController& Start() {
    Make();
    controller->Startup();
    controller->FirstShow();
    log.clear();
    return *controller;
  }

  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
  int Beeps() const { return static_cast<int>(std::count(log.begin(), log.end(), "beep")); }

  // FSX has run once: its key names its language and its planner folder exists.
  bool fsxFirstStarted = true;
  Log log;
  FakeView view{log};
  FakeDialogs dialogs{log};
  FakeTimer timer{log};
  SyncBuildRunner builds;
  MemoryFileSystem fs;
  std::atomic<int> strays{0};  // calls to a file system from a thread it does not belong to
  std::function<std::unique_ptr<FileSystem>()> newFileSystem = [this] {
    return std::make_unique<ThreadBoundFileSystem>(fs, strays);
  };
  FakeRegistry registry;
  LoggingShell shell{log};
  std::vector<SkinColors> skins = SkinCatalog(BuiltInSkins(), {});
  std::unique_ptr<MainController> controller;
};

}  // namespace korvalin
