// The real main window under Wine: clicks through its controls, with the demo FS9 in
// memory, a fake registry and shell, and dialogs answered by the test.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "bglwriter/bgl_writer.h"
#include "bglwriter/demo_airports.h"
#include "installation/installation_fixture.h"
#include "platform/fake_registry.h"
#include "platform/memory_file_system.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_text.h"
#include "window/fake_dialogs.h"
#include "window/skins.h"
#include "window/win32/app.h"
#include "window/win32/system_dialogs.h"
#include "window/win32/window_class.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

const char kDocs[] = "C:\\Users\\Pilot\\Documents";
const std::string kFs9 = std::string("C:\\") + demo::kFs9Folder + "\\";
const std::string kFsx = std::string("C:\\") + demo::kFsxFolder + "\\";
const std::string kP3d5 = "C:\\P3D5\\";
const std::string kFs9Pln = std::string(kDocs) + "\\Flight Simulator Files\\";
const std::string kFsxPln = std::string(kDocs) + "\\Flight Simulator X Files\\";
const std::string kDataFolder = DataFolderIn("C:\\ProgramData\\", '\\');
constexpr int kStatusInterval = 150;
const wchar_t kGateClass[] = L"KorvalinTestGate";
const wchar_t kForeignClass[] = L"KorvalinTestForeign";

// Stops a build at one of its scenery files: the test then looks at the window on the
// window's thread, and the build goes on after.
class Gate {
 public:
  Gate() {
    RegisterWindowClass(kGateClass, DefWindowProcW);
    mailbox_ =
        CreateWindowExW(0, kGateClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(mailbox_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(mailbox_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
  }
  ~Gate() { DestroyWindow(mailbox_); }
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

  // The build stops before reading its `file`-th scenery file, and `during` runs on the
  // window's thread while it waits.
  void StopAt(int file, std::function<void()> during) {
    std::lock_guard<std::mutex> lock(mutex_);
    stopAt_ = file;
    seen_ = 0;
    during_ = std::move(during);
  }
  bool Stopped() const { return stopped_; }

  // On the build's thread, before it opens a scenery file.
  void Pass() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!during_ || ++seen_ != stopAt_) return;
    PostMessageW(mailbox_, kStopped, 0, 0);
    // A window thread that does not pump would never let the build go on: fail, not hang.
    if (!released_.wait_for(lock, std::chrono::seconds(10), [this] { return !during_; })) during_ = nullptr;
  }

 private:
  static constexpr UINT kStopped = WM_APP + 7;

  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kStopped) return DefWindowProcW(hwnd, message, wParam, lParam);
    auto* self = reinterpret_cast<Gate*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    std::function<void()> during;
    {
      std::lock_guard<std::mutex> lock(self->mutex_);
      during = self->during_;
    }
    if (!during) return 0;
    self->stopped_ = true;
    during();
    {
      std::lock_guard<std::mutex> lock(self->mutex_);
      self->during_ = nullptr;
    }
    self->released_.notify_all();
    return 0;
  }

  HWND mailbox_;
  std::mutex mutex_;
  std::condition_variable released_;
  std::function<void()> during_;
  int stopAt_ = 0;
  int seen_ = 0;
  bool stopped_ = false;
};

// A build's own file system: the demo in memory, through the gate. Only builds get one,
// so a build that read through the window's file system would never stop at the gate.
// The window's thread and the build's share the memory, but never at the same time in
// these tests: the window waits at the gate or in its message loop meanwhile. It counts
// the scenery files each build opened, by the simulator folder they lie in.
class GatedFileSystem : public FileSystem {
 public:
  GatedFileSystem(MemoryFileSystem& files, Gate& gate, std::map<std::string, int>& opened)
      : files_(files), gate_(gate), opened_(opened) {}

  std::string ReadFile(const std::string& path) override { return files_.ReadFile(path); }
  std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) override {
    if (path.size() > 4 && _stricmp(path.c_str() + path.size() - 4, ".bgl") == 0) {
      ++opened_[path.rfind(kFsx, 0) == 0 ? "FSX" : path.rfind(kP3d5, 0) == 0 ? "P3D v5" : "FS9"];
      gate_.Pass();
    }
    return files_.OpenForRead(path);
  }
  std::unique_ptr<TemporaryFile> CreateTemporary(const std::string& target) override {
    return files_.CreateTemporary(target);
  }
  bool RemoveIfAbandoned(const std::string& path) override { return files_.RemoveIfAbandoned(path); }
  bool ListFolder(const std::string& folder, const std::string& mask, std::vector<FolderEntry>& entries) override {
    return files_.ListFolder(folder, mask, entries);
  }
  bool IsFile(const std::string& path) override { return files_.IsFile(path); }
  bool IsDirectory(const std::string& path) override { return files_.IsDirectory(path); }
  bool CreateFolder(const std::string& path) override { return files_.CreateFolder(path); }
  std::unique_ptr<FileLock> TryLock(const std::string& path) override { return files_.TryLock(path); }

 private:
  MemoryFileSystem& files_;
  Gate& gate_;
  std::map<std::string, int>& opened_;
};

std::string Text(HWND hwnd) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

// The splash window's progress line, read back.
struct Figures {
  std::string sim;
  int done = -1, total = -1, airports = -1;
};
Figures ReadFigures(HWND splash) {
  Figures f;
  const std::string text = Text(GetDlgItem(splash, 3));
  // The simulator's name may hold a space ("P3D v5").
  const size_t name = text.find(" scenery folders: ");
  if (name == std::string::npos) return f;
  f.sim = text.substr(0, name);
  sscanf(text.c_str() + name, " scenery folders: %d of %d Airports found: %d", &f.done, &f.total, &f.airports);
  return f;
}

bool Checked(const Control& control) { return SendMessageW(control.Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

SIZE ClientSize(HWND hwnd) {
  RECT rect;
  GetClientRect(hwnd, &rect);
  return {rect.right, rect.bottom};
}

// Wine as a pilot's Windows would be: no window manager runs under Xvfb, and Wine waits
// two seconds for one whenever a window that it leaves to the manager goes away (Wine
// reads this setting when a program starts, so it speeds up the runs after the first);
// and the window's font is Wine's own Tahoma, also where the prefix does not list it.
class WineEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) return;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\gui_tests.exe\\X11 Driver", 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
      RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"N"), 2 * sizeof(wchar_t));
      RegCloseKey(key);
    }
    if (FaceOf(L"Tahoma") != L"Tahoma")
      AddFontResourceExW(L"Z:\\usr\\share\\wine\\fonts\\tahoma.ttf", FR_PRIVATE, nullptr);
  }

 private:
  static std::wstring FaceOf(const wchar_t* name) {
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, name);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return face;
  }
};
const testing::Environment* const kWine = testing::AddGlobalTestEnvironment(new WineEnvironment);

class GuiTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const demo::File& file : demo::DriveC()) memory.AddFile("C:\\" + file.path, file.bytes);
    memory.AddFolder(kFs9Pln);
    memory.AddFolder(kFsxPln);
    memory.AddFolder("C:\\ProgramData");
    registry.Set(Fs9Key(), "EXE Path", kFs9.substr(0, kFs9.size() - 1));
    registry.Set(FsxKey(), "SetupPath", kFsx);
    registry.Set(FsxKey(), "LangID", uint32_t{1033});
    shell.folders[ShellFolder::Documents] = kDocs;
    shell.folders[ShellFolder::CommonAppData] = "C:\\ProgramData";
  }

  void TearDown() override {
    app.reset();
    Pump();
  }

  App& Start() {
    auto buildFs = [this] { return std::make_unique<GatedFileSystem>(memory, gate, opened); };
    app = std::make_unique<App>(AppPorts{memory, buildFs, registry, shell, BuiltInSkins(), &dialogs, kStatusInterval});
    app->Start(SW_SHOWNORMAL);
    // The start-up build's message started a countdown: a test's own message must not be
    // taken away by it, however long a loaded machine takes to deliver the timer.
    EXPECT_TRUE(PumpUntil([this] { return !app->Timer().Running(); }));
    return *app;
  }

  void PumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      Pump();
    }
  }

  // What the message loop does, until nothing waits; a quit from a closed window is dropped.
  void Pump() {
    if (app) {
      app->Loop().PumpWaiting();
      return;
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  // The time limit only bounds how long a failing test waits: a loaded machine must never
  // turn a passing one red.
  bool PumpUntil(const std::function<bool()>& done, DWORD timeout = 120000) {
    const DWORD start = GetTickCount();
    while (!done()) {
      if (GetTickCount() - start > timeout) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      Pump();
    }
    return true;
  }

  const MainControls& Controls() { return app->Window().Controls(); }
  HWND MainHandle() { return app->Window().Handle(); }
  std::string Status() { return Controls().statusBar.PanelText(); }

  // A click, and the enabling the loop does when it goes idle afterwards; nothing else
  // waiting is dispatched, so a status message is seen before any countdown can end.
  void Click(const Control& control) {
    ASSERT_TRUE(IsWindowEnabled(control.Handle())) << Text(control.Handle()) << " is disabled";
    SendMessageW(control.Handle(), BM_CLICK, 0, 0);
    app->Loop().onIdle();
  }

  COLORREF PixelAt(HWND hwnd, int x, int y) {
    RedrawWindow(MainHandle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = GetDC(hwnd);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return color;
  }

  std::string TableBytes(const char* sim = "fs9") { return memory.Contents(kDataFolder + "airpd_" + sim + ".dat"); }
  // The number of scenery folders the build went through, from its list file.
  int ListedFolders(const char* sim = "fs9") {
    const std::string list = memory.Contents(kDataFolder + "scens_" + sim + ".txt");
    return static_cast<int>(std::count(list.begin(), list.end(), '\n'));
  }
  // The splash's progress bar: its position out of its range.
  static double BarShare(HWND splash) {
    const HWND bar = GetDlgItem(splash, 4);
    const auto high = SendMessageW(bar, PBM_GETRANGE, FALSE, 0);
    return high > 0 ? static_cast<double>(SendMessageW(bar, PBM_GETPOS, 0, 0)) / static_cast<double>(high) : -1;
  }

  MemoryFileSystem memory;
  Gate gate;
  std::map<std::string, int> opened;  // scenery files the builds opened, by simulator
  FakeRegistry registry;
  FakeShell shell;
  FakeDialogs dialogs;
  std::unique_ptr<App> app;
};

TEST_F(GuiTest, StartupBuildsTheMissingTableWithTheSplashAloneOnScreen) {
  HWND splash = nullptr;
  bool mainVisible = true;
  Figures figures;
  gate.StopAt(2, [&] {
    splash = FindWindowW(kSplashClass, nullptr);
    mainVisible = IsWindowVisible(FindWindowW(kMainClass, nullptr));
    figures = ReadFigures(splash);
  });
  Start();
  ASSERT_TRUE(gate.Stopped());
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(mainVisible);
  EXPECT_FALSE(IsWindow(splash));
  // Stopped before its second scenery file: part of the way through FS9's.
  EXPECT_EQ(figures.sim, "FS9");
  EXPECT_EQ(figures.total, ListedFolders());
  EXPECT_GE(figures.done, 1);
  EXPECT_LT(figures.done, figures.total);
  EXPECT_GE(figures.airports, 0);

  // Both simulators' tables, in the one run.
  EXPECT_TRUE(memory.Has(kDataFolder + "airpd_fs9.dat"));
  EXPECT_TRUE(memory.Has(kDataFolder + "airpd_fsx.dat"));
  EXPECT_GT(opened["FSX"], 0);
  EXPECT_TRUE(IsWindowVisible(MainHandle()));
  // The build's own message gives way to "Ready" before the window is seen.
  EXPECT_EQ(Status(), "Ready");
  EXPECT_EQ(Controls().tabs.Selected(), 0);
  EXPECT_TRUE(IsWindowVisible(Controls().convertingPage.Handle()));
  EXPECT_FALSE(IsWindowVisible(Controls().settingsPage.Handle()));
  EXPECT_EQ(Text(Controls().RootRowOf(Sim::FS9)->box.Handle()), kFs9);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
}

RECT WindowRectOf(HWND hwnd) {
  RECT rect;
  GetWindowRect(hwnd, &rect);
  return rect;
}

bool Inside(HWND inner, HWND outer) {
  const RECT in = WindowRectOf(inner), out = WindowRectOf(outer);
  RECT both;
  IntersectRect(&both, &in, &out);
  return EqualRect(&both, &in) != FALSE;
}

bool IsFrame(HWND hwnd) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  return _wcsicmp(name, WC_BUTTONW) == 0 && (GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// Each pair of a page's controls that overlap, group boxes aside, which frame others.
std::vector<std::string> Overlaps(HWND page) {
  std::vector<HWND> controls;
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (!IsFrame(child)) controls.push_back(child);
  std::vector<std::string> overlaps;
  for (size_t i = 0; i < controls.size(); ++i) {
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const RECT a = WindowRectOf(controls[i]), b = WindowRectOf(controls[j]);
      RECT both;
      if (IntersectRect(&both, &a, &b)) overlaps.push_back(Text(controls[i]) + " / " + Text(controls[j]));
    }
  }
  return overlaps;
}

// The window as a machine with FS9 and FSX and these Prepar3D versions shows it.
struct LayoutCase {
  const char* name;
  std::vector<Sim> p3ds;
  int clientHeight;
  bool msfs = false;  // the demo's MSFS 2020, found through its UserCfg.opt
};

class GuiLayoutTest : public GuiTest, public testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    for (Sim sim : GetParam().p3ds) {
      const std::string root = std::string("C:\\") + SimulatorOf(sim).id + "\\";
      registry.SetUser(SimKey(sim), "AppPath", root);
      memory.AddFile(root + "Prepar3D.exe", "");
    }
    if (GetParam().msfs) shell.folders[ShellFolder::RoamingAppData] = std::string("C:\\") + demo::kAppDataFolder;
  }
  // The simulators offered: FS9, FSX and those the case adds.
  bool Offered(Sim sim) const {
    const std::vector<Sim>& p3ds = GetParam().p3ds;
    return sim == Sim::FS9 || sim == Sim::FSX || (GetParam().msfs && sim == Sim::MSFS2020) ||
           std::find(p3ds.begin(), p3ds.end(), sim) != p3ds.end();
  }
};

// With FS9 and FSX alone the window keeps its size; each Prepar3D version found adds a
// root row and a line of aircraft, and the window grows so that nothing overlaps or is cut.
TEST_P(GuiLayoutTest, WindowFitsItsRowsAndAircraftAndNoCaptionIsCut) {
  Start();
  EXPECT_EQ(Text(MainHandle()), "Converting iFly FMC Flightplan to MSFS PLN Flightplan");
  const SIZE client = ClientSize(MainHandle());
  EXPECT_EQ(client.cx, 470);
  EXPECT_EQ(client.cy, GetParam().clientHeight);
  const LONG_PTR style = GetWindowLongPtrW(MainHandle(), GWL_STYLE);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  RECT window, desktop;
  GetWindowRect(MainHandle(), &window);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  EXPECT_LE(std::abs((window.left + window.right) - (desktop.left + desktop.right)), 1);
  EXPECT_LE(std::abs((window.top + window.bottom) - (desktop.top + desktop.bottom)), 1);

  // Every caption fits its control, on both pages, with the check mark's room.
  const MainControls& c = Controls();
  ASSERT_EQ(c.rootRows.size(), 2 + GetParam().p3ds.size() + (GetParam().msfs ? 1 : 0));
  ASSERT_EQ(c.msfsPlanRow != nullptr, GetParam().msfs);
  const auto offered = std::count_if(AircraftTypes().begin(), AircraftTypes().end(),
                                     [this](const AircraftType& type) { return Offered(type.sim); });
  ASSERT_EQ(c.aircraftChoice.Count(), static_cast<int>(offered));
  std::vector<const Control*> all = {&c.planPathLabel,   &c.browsePlanButton, &c.plnPathLabel,
                                     &c.browsePlnButton, &c.convertButton,    &c.rebuildButton,
                                     &c.soundCheck,      &c.useSkinsCheck,    &c.copyrightLabel};
  for (PathRow* row : c.PathRows()) {
    all.push_back(&row->label);
    all.push_back(&row->browse);
  }
  for (int i = 0; i < c.aircraftChoice.Count(); ++i) all.push_back(&c.aircraftChoice.Item(i));
  HDC dc = GetDC(MainHandle());
  for (const Control* control : all) {
    // An access key's "&" is not drawn.
    std::wstring text = Widen(Text(control->Handle()));
    text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control->Handle(), WM_GETFONT, 0, 0)));
    SIZE extent;
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    const bool mark = (GetWindowLongPtrW(control->Handle(), GWL_STYLE) & BS_TYPEMASK) != BS_PUSHBUTTON &&
                      dynamic_cast<const Label*>(control) == nullptr && dynamic_cast<const Button*>(control) == nullptr;
    const SIZE size = ClientSize(control->Handle());
    EXPECT_LE(extent.cx + (mark ? 20 : 0), size.cx) << Narrow(text);
    EXPECT_LE(extent.cy, size.cy) << Narrow(text);
    // Inside its page or the window, whichever holds it.
    EXPECT_TRUE(Inside(control->Handle(), GetParent(control->Handle()))) << Narrow(text);
  }
  ReleaseDC(MainHandle(), dc);
  // Nothing overlaps: on the pages, and the tabs, the copyright line and the status bar.
  EXPECT_EQ(Overlaps(c.convertingPage.Handle()), std::vector<std::string>());
  EXPECT_EQ(Overlaps(c.settingsPage.Handle()), std::vector<std::string>());
  for (HWND below : {c.copyrightLabel.Handle(), c.statusBar.Handle()}) {
    const RECT tabs = WindowRectOf(c.tabs.Handle()), other = WindowRectOf(below);
    RECT both;
    EXPECT_FALSE(IntersectRect(&both, &tabs, &other)) << Text(below);
  }
  // Each frame holds what it frames.
  for (int i = 0; i < c.aircraftChoice.Count(); ++i)
    EXPECT_TRUE(Inside(c.aircraftChoice.Item(i).Handle(), c.aircraftChoice.Handle())) << i;
  EXPECT_TRUE(Inside(c.aircraftChoice.Handle(), c.convertingFrame.Handle()));
  EXPECT_TRUE(Inside(c.browsePlnButton.Handle(), c.convertingFrame.Handle()));
  for (PathRow* row : c.PathRows())
    EXPECT_TRUE(Inside(row->browse.Handle(), c.simulatorPathsGroup.Handle())) << Text(row->label.Handle());
  EXPECT_TRUE(Inside(c.simulatorPathsGroup.Handle(), c.settingsFrame.Handle()));
  EXPECT_TRUE(Inside(c.useSkinsCheck.Handle(), c.settingsFrame.Handle()));
  // The status bar's one panel runs across the window: long messages are not cut at 200.
  EXPECT_EQ(SendMessageW(c.statusBar.Handle(), SB_GETPARTS, 0, 0), 1);
}

// The rows and aircraft made at start-up take their places in the tab order.
TEST_P(GuiLayoutTest, TabKeyGoesThroughThePageInItsOrder) {
  Start();
  const MainControls& c = Controls();
  auto order = [&](HWND first, size_t count) {
    SetFocus(first);
    std::vector<HWND> seen{GetFocus()};
    while (seen.size() < count) {
      PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
      Pump();
      seen.push_back(GetFocus());
    }
    return seen;
  };
  // Convert is disabled and passed over; the radio group is entered at its selected item.
  EXPECT_EQ(order(c.aircraftChoice.Item(0).Handle(), 7),
            (std::vector<HWND>{c.aircraftChoice.Item(0).Handle(), c.planPathBox.Handle(), c.browsePlanButton.Handle(),
                               c.plnPathBox.Handle(), c.browsePlnButton.Handle(), c.tabs.Handle(),
                               c.aircraftChoice.Item(0).Handle()}));
  app->Window().ShowTab(Tab::Settings);
  std::vector<HWND> settings;
  for (PathRow* row : c.PathRows()) {
    settings.push_back(row->box.Handle());
    settings.push_back(row->browse.Handle());
  }
  for (HWND after : {c.rebuildButton.Handle(), c.soundCheck.Handle(), c.useSkinsCheck.Handle(), c.skinList.Handle(),
                     c.tabs.Handle(), settings.front()})
    settings.push_back(after);
  EXPECT_EQ(order(settings.front(), settings.size()), settings);
}

INSTANTIATE_TEST_SUITE_P(Machines, GuiLayoutTest,
                         testing::Values(LayoutCase{"Fs9AndFsx", {}, 291},
                                         // Its three aircraft take two more lines (2 x 20), more
                                         // than its root row (28).
                                         LayoutCase{"WithP3d5", {Sim::P3D5}, 331},
                                         LayoutCase{"WithEveryP3d", {Sim::P3D4, Sim::P3D5, Sim::P3D6}, 375},
                                         // Its root row and the MSFS plans row (2 x 28).
                                         LayoutCase{"WithMsfs2020", {}, 347, true}),
                         [](const testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.name); });

TEST_F(GuiTest, PickingAnAircraftFillsBothPathBoxes) {
  Start();
  const MainControls& c = Controls();
  EXPECT_TRUE(Checked(c.aircraftChoice.Item(0)));  // the first with a plan folder
  struct Case {
    int index;
    std::string plan, pln;
  } cases[] = {
      {1, kFs9 + "iFly\\747-400\\navdata\\FLTPLAN\\", kFs9Pln},
      {2, kFsx + "iFly\\737NG\\navdata\\FLTPLAN\\", kFsxPln},
      {3, "", kFsxPln},  // no 747-400X in the demo FSX: no plan folder
      {0, kFs9 + "iFly\\737NG\\navdata\\FLTPLAN\\", kFs9Pln},
  };
  for (const Case& k : cases) {
    Click(c.aircraftChoice.Item(k.index));
    EXPECT_EQ(Text(c.planPathBox.Handle()), k.plan) << k.index;
    EXPECT_EQ(Text(c.plnPathBox.Handle()), k.pln) << k.index;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Checked(c.aircraftChoice.Item(i)), i == k.index);
  }

  // A click on the aircraft already picked is no new pick: a chosen plan stays.
  const std::string plan = "C:\\" + demo::PlanPath(demo::Plans().front());
  dialogs.plans.push_back(plan);
  Click(c.browsePlanButton);
  Click(c.aircraftChoice.Item(0));
  EXPECT_EQ(Text(c.planPathBox.Handle()), plan);
}

// A problem stays in the status line, however long the pilot takes to read it, until the
// next action.
TEST_F(GuiTest, StatusProblemStaysUntilTheNextAction) {
  Start();
  const MainControls& c = Controls();
  dialogs.folders.push_back("C:\\Nowhere");
  Click(c.RootRowOf(Sim::FSX)->browse);
  EXPECT_EQ(dialogs.captions, std::vector<std::string>{"Specify the path to the Flight Simulator X's root folder"});
  const std::string problem = "The right version of Simulator (FSX) does not exist in the specified folder";
  EXPECT_EQ(Status(), problem);
  EXPECT_EQ(shell.beeps, 1);
  // No countdown runs for a problem; and none that a slow delivery hid takes it away.
  EXPECT_FALSE(app->Timer().Running());
  PumpFor(2 * kStatusInterval);
  EXPECT_EQ(Status(), problem);
  Click(c.soundCheck);
  EXPECT_EQ(Status(), "Ready");
  EXPECT_EQ(Text(c.RootRowOf(Sim::FSX)->box.Handle()), kFsx);
}

TEST_F(GuiTest, ConvertsADemoPlanOnceBothFilesAreChosen) {
  Start();
  const MainControls& c = Controls();
  EXPECT_FALSE(IsWindowEnabled(c.convertButton.Handle()));  // the plan box holds a folder

  const demo::Plan& plan = demo::Plans().front();
  dialogs.plans.push_back("C:\\" + demo::PlanPath(plan));
  Click(c.browsePlanButton);
  const std::string pln = kFs9Pln + plan.fileName.substr(0, plan.fileName.rfind('.')) + "_737NG.PLN";
  EXPECT_EQ(Text(c.plnPathBox.Handle()), pln);
  EXPECT_TRUE(IsWindowEnabled(c.convertButton.Handle()));

  Click(c.convertButton);
  EXPECT_EQ(Status(), "Flightplan is converted successfully!");
  ASSERT_TRUE(memory.Has(pln));
  const std::string written = memory.Contents(pln);
  EXPECT_NE(written.find(plan.departure), std::string::npos);
  EXPECT_NE(written.find(plan.destination), std::string::npos);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  EXPECT_TRUE(PumpUntil([&] { return Status() == "Ready"; }));
}

TEST_F(GuiTest, ConvertsAn737NgxPlanToFsxsXmlPlan) {
  Start();
  const MainControls& c = Controls();
  Click(c.aircraftChoice.Item(2));
  const demo::Plan& plan = demo::FsxPlans().front();
  dialogs.plans.push_back("C:\\" + demo::FsxPlanPath(plan));
  Click(c.browsePlanButton);
  const std::string pln = kFsxPln + plan.fileName.substr(0, plan.fileName.rfind('.')) + "_737NG.PLN";
  EXPECT_EQ(Text(c.plnPathBox.Handle()), pln);

  Click(c.convertButton);
  // The demo FSX library holds every fix of the plan but DOSUN, which the status line names.
  EXPECT_EQ(Status(), "Flightplan is converted; user waypoints: DOSUN (not in data)");
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  ASSERT_TRUE(memory.Has(pln));
  const std::string written = memory.Contents(pln);
  EXPECT_EQ(written.rfind("\xEF\xBB\xBF<?xml", 0), 0u) << written.substr(0, 80);
  EXPECT_NE(written.find("<ATCWaypoint"), std::string::npos);
  EXPECT_NE(written.find(plan.destination), std::string::npos);
}

TEST_F(GuiTest, RebuildShowsProgressWhileTheWindowGoesOn) {
  Start();
  const MainControls& c = Controls();
  app->Window().ShowTab(Tab::Settings);
  HWND splash = nullptr;
  Figures figures;
  double share = -1;
  gate.StopAt(3, [&] {
    splash = FindWindowW(kSplashClass, nullptr);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(IsWindowVisible(splash));
    EXPECT_EQ(GetWindow(splash, GW_OWNER), MainHandle());
    EXPECT_TRUE(GetWindowLongPtrW(splash, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongPtrW(splash, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
    const SIZE size = ClientSize(splash);
    EXPECT_EQ(size.cx, 271);
    EXPECT_EQ(size.cy, 135);
    RECT inner, outer;
    GetWindowRect(splash, &inner);
    GetWindowRect(MainHandle(), &outer);
    EXPECT_LE(std::abs((inner.left + inner.right) - (outer.left + outer.right)), 1);
    EXPECT_LE(std::abs((inner.top + inner.bottom) - (outer.top + outer.bottom)), 1);
    EXPECT_EQ(Text(GetDlgItem(splash, 1)), "Please, wait...");
    EXPECT_EQ(Text(GetDlgItem(splash, 2)), "Before converting flightplans\nairports' database will be created.");
    figures = ReadFigures(splash);
    // FS9's build, the first of two: the bar within its first half.
    share = BarShare(splash);

    // The table and the roots belong to the build until it ends.
    Pump();
    EXPECT_FALSE(IsWindowEnabled(c.rebuildButton.Handle()));
    EXPECT_FALSE(IsWindowEnabled(c.RootRowOf(Sim::FS9)->browse.Handle()));
    EXPECT_FALSE(IsWindowEnabled(c.RootRowOf(Sim::FSX)->browse.Handle()));
    // The Converting tab's too: a file dialog open would hold the build's progress.
    EXPECT_FALSE(IsWindowEnabled(c.browsePlanButton.Handle()));
    EXPECT_FALSE(IsWindowEnabled(c.browsePlnButton.Handle()));
    // The window answers meanwhile: an aircraft can be picked.
    Click(c.aircraftChoice.Item(1));
    EXPECT_EQ(Text(c.planPathBox.Handle()), kFs9 + "iFly\\747-400\\navdata\\FLTPLAN\\");
    EXPECT_EQ(MainHandle(), GetForegroundWindow());
  });
  Click(c.rebuildButton);
  ASSERT_TRUE(gate.Stopped());
  EXPECT_FALSE(IsWindow(splash));
  EXPECT_EQ(figures.total, ListedFolders());
  EXPECT_GT(figures.airports, 0);  // two files read
  EXPECT_GE(share, 0);
  EXPECT_LE(share, 0.5);
  EXPECT_EQ(Status(), "Airports' database is created successfully.");
  EXPECT_TRUE(IsWindowEnabled(c.rebuildButton.Handle()));
  EXPECT_TRUE(IsWindowEnabled(c.RootRowOf(Sim::FS9)->browse.Handle()));
}

// FSX's build follows FS9's under the same splash, and fills the bar's second half in the
// skin's colours.
TEST_F(GuiTest, RebuildGoesOnToFsxUnderTheSameSplash) {
  Start();
  const int fs9Files = opened["FS9"];
  ASSERT_GT(fs9Files, 0);
  const std::string fs9Table = TableBytes("fs9"), fsxTable = TableBytes("fsx");
  memory.AddFile(kDataFolder + "airpd_fs9.dat", "old");
  memory.AddFile(kDataFolder + "airpd_fsx.dat", "old");
  HWND splash = nullptr;
  Figures figures;
  double share = -1;
  COLORREF filled = 0, empty = 0;
  const SkinColors air = BuiltInSkins().front();
  // Before FSX's first scenery file: FS9's build has ended.
  gate.StopAt(fs9Files + 1, [&] {
    splash = FindWindowW(kSplashClass, nullptr);
    figures = ReadFigures(splash);
    share = BarShare(splash);
    const HWND bar = GetDlgItem(splash, 4);
    const SIZE size = ClientSize(bar);
    RedrawWindow(bar, nullptr, nullptr, RDW_UPDATENOW);
    HDC dc = GetDC(bar);
    filled = GetPixel(dc, size.cx / 4, size.cy / 2);
    empty = GetPixel(dc, size.cx - 3, size.cy / 2);
    ReleaseDC(bar, dc);
  });
  Click(Controls().rebuildButton);
  ASSERT_TRUE(gate.Stopped());
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(figures.sim, "FSX");
  EXPECT_EQ(figures.total, ListedFolders("fsx"));
  EXPECT_GE(share, 0.5);
  EXPECT_LT(share, 0.9);
  auto rgb = [](uint32_t color) { return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF); };
  EXPECT_EQ(filled, rgb(air.accent));
  EXPECT_EQ(empty, rgb(air.editBackground));
  EXPECT_EQ(TableBytes("fs9"), fs9Table);
  EXPECT_EQ(TableBytes("fsx"), fsxTable);
  EXPECT_EQ(Status(), "Airports' database is created successfully.");
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
}

// Prepar3D v5's build follows FSX's under the same splash, which names it in a line that
// fits, and fills the bar's last third.
TEST_F(GuiTest, RebuildGoesOnToPrepar3dUnderTheSameSplash) {
  registry.SetUser(SimKey(Sim::P3D5), "AppPath", kP3d5);
  memory.AddFile(kP3d5 + "Prepar3D.exe", "");
  memory.AddFile("C:\\ProgramData\\Lockheed Martin\\Prepar3D v5\\scenery.cfg",
                 "[Area.001]\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n");
  std::vector<bglwriter::Airport> airports;
  for (const demo::Airport& a : demo::FsxAirports())
    airports.push_back(bglwriter::MakeAirport(a.code, a.lat, a.lon, a.feet, a.name));
  memory.AddFile(kP3d5 + "Scenery\\World\\scenery\\airports.bgl", bglwriter::AirportFile(airports));
  Start();
  ASSERT_EQ(opened["P3D v5"], 1);  // its table built at start-up with the others
  HWND splash = nullptr;
  Figures figures;
  double share = -1;
  int lineWidth = 0, labelWidth = 0;
  gate.StopAt(opened["FS9"] + opened["FSX"] + 1, [&] {
    splash = FindWindowW(kSplashClass, nullptr);
    figures = ReadFigures(splash);
    share = BarShare(splash);
    const HWND label = GetDlgItem(splash, 3);
    const std::wstring text = Widen(Text(label));
    HDC dc = GetDC(label);
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent;
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.find(L'\n')), &extent);
    ReleaseDC(label, dc);
    lineWidth = extent.cx;
    labelWidth = ClientSize(label).cx;
  });
  Click(Controls().rebuildButton);
  ASSERT_TRUE(gate.Stopped());
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(figures.sim, "P3D v5");
  EXPECT_GE(figures.total, 1);
  EXPECT_LE(lineWidth, labelWidth);
  EXPECT_GE(share, 2.0 / 3);
  EXPECT_LT(share, 1);
  EXPECT_EQ(opened["P3D v5"], 2);
  EXPECT_EQ(Status(), "Airports' database is created successfully.");
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
}

// FS9 registered at a folder that is gone: one warning naming it, and FSX works as if it
// were alone; FS9's aircraft cannot be picked.
TEST_F(GuiTest, GoneRootLeavesTheOtherSimulatorUsable) {
  registry.Set(Fs9Key(), "EXE Path", std::string("C:\\Gone\\FS9"));
  Start();
  const MainControls& c = Controls();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], RootGone(Sim::FS9, "C:\\Gone\\FS9\\"));
  EXPECT_TRUE(IsWindowVisible(MainHandle()));
  EXPECT_FALSE(IsWindowEnabled(c.aircraftChoice.Item(0).Handle()));
  EXPECT_FALSE(IsWindowEnabled(c.aircraftChoice.Item(1).Handle()));
  EXPECT_TRUE(IsWindowEnabled(c.aircraftChoice.Item(2).Handle()));
  EXPECT_EQ(c.aircraftChoice.Selected(), 2);
  EXPECT_EQ(Text(c.planPathBox.Handle()), kFsx + "iFly\\737NG\\navdata\\FLTPLAN\\");
  EXPECT_EQ(Text(c.plnPathBox.Handle()), kFsxPln);
  EXPECT_NE(Text(c.copyrightLabel.Handle()), "");
  EXPECT_FALSE(TableBytes("fsx").empty());
}

// FSX's key without a language, as the Steam Edition leaves it: the PLN folder is the
// planner's, which exists, not Documents.
TEST_F(GuiTest, FsxPlnFolderWithoutLanguage) {
  registry = FakeRegistry();
  registry.Set(Fs9Key(), "EXE Path", kFs9.substr(0, kFs9.size() - 1));
  registry.Set(FsxKey(), "SetupPath", kFsx);
  Start();
  Click(Controls().aircraftChoice.Item(2));
  EXPECT_EQ(Text(Controls().plnPathBox.Handle()), kFsxPln);
}

// A new root moves the chosen aircraft's plan folder with it and offers to rebuild.
TEST_F(GuiTest, NewRootMovesThePlanFolderAndOffersARebuild) {
  for (const demo::File& file : demo::DriveC())
    if (file.path.rfind(demo::kFs9Folder, 0) == 0)
      memory.AddFile("C:\\FS9Copy" + file.path.substr(std::string(demo::kFs9Folder).size()), file.bytes);
  Start();
  const MainControls& c = Controls();
  Click(c.aircraftChoice.Item(0));
  dialogs.folders.push_back("C:\\FS9Copy");
  Click(c.RootRowOf(Sim::FS9)->browse);
  EXPECT_EQ(Text(c.RootRowOf(Sim::FS9)->box.Handle()), "C:\\FS9Copy\\");
  EXPECT_EQ(Text(c.planPathBox.Handle()), "C:\\FS9Copy\\iFly\\737NG\\navdata\\FLTPLAN\\");
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{RebuildForNewRoot(Sim::FS9)});
}

// Enter presses the focused button while skins are on (the buttons are drawn by us), and
// converts from anywhere else on the Converting page.
TEST_F(GuiTest, EnterPressesTheFocusedButtonAndConverts) {
  Start();
  const MainControls& c = Controls();
  ASSERT_TRUE(c.convertButton.Handle());
  Click(c.aircraftChoice.Item(0));
  const std::string plan = "C:\\" + demo::PlanPath(demo::Plans().front());
  dialogs.plans.push_back(plan);
  Click(c.browsePlanButton);
  auto enter = [&](const Control& focus) {
    SetFocus(focus.Handle());
    PostMessageW(focus.Handle(), WM_KEYDOWN, VK_RETURN, 0);
    Pump();
  };
  EXPECT_TRUE(GetWindowLongPtrW(c.convertButton.Handle(), GWL_STYLE) & BS_OWNERDRAW);  // skins on
  enter(c.convertButton);
  EXPECT_EQ(Status(), "Flightplan is converted successfully!");
  Click(c.soundCheck);  // the next action
  enter(c.planPathBox);
  EXPECT_EQ(Status(), "Flightplan is converted successfully!");
  // Enter on another button presses that one.
  dialogs.plans.push_back(plan);
  enter(c.browsePlanButton);
  EXPECT_TRUE(dialogs.plans.empty());
}

// The start-up build can be cancelled from its splash, with its button or Escape: the old
// tables stay, and the window opens.
class StartupCancelTest : public GuiTest {
 protected:
  void CancelWith(bool escape) {
    gate.StopAt(2, [&] {
      const HWND splash = FindWindowW(kSplashClass, nullptr);
      ASSERT_NE(splash, nullptr);
      if (escape)
        SendMessageW(splash, WM_KEYDOWN, VK_ESCAPE, 0);
      else
        SendMessageW(GetDlgItem(splash, 5), BM_CLICK, 0, 0);
    });
    Start();
    ASSERT_TRUE(gate.Stopped());
    EXPECT_FALSE(memory.Has(kDataFolder + "airpd_fs9.dat"));
    EXPECT_FALSE(memory.Has(kDataFolder + "airpd_fsx.dat"));
    EXPECT_TRUE(IsWindowVisible(MainHandle()));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  }
};

TEST_F(StartupCancelTest, WithTheSplashsButton) { CancelWith(false); }
TEST_F(StartupCancelTest, WithEscape) { CancelWith(true); }

TEST_F(GuiTest, ClosingDuringABuildCancelsItAndKeepsTheOldTable) {
  Start();
  const std::string table = TableBytes();
  const std::string list = memory.Contents(kDataFolder + "scens_fs9.txt");
  gate.StopAt(2, [&] { SendMessageW(MainHandle(), WM_CLOSE, 0, 0); });
  Click(Controls().rebuildButton);
  ASSERT_TRUE(gate.Stopped());
  EXPECT_EQ(app->Window().Handle(), nullptr);  // closed once the build had stopped
  EXPECT_EQ(TableBytes(), table);
  EXPECT_EQ(memory.Contents(kDataFolder + "scens_fs9.txt"), list);
  EXPECT_TRUE(memory.Has(kDataFolder + "settings.ini"));  // written on closing
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
}

// The main window, the splash and other programs' windows keep their own things in
// GWLP_USERDATA; none of them may be taken for one of our controls.
TEST_F(GuiTest, OnlyOurControlsHaveAWrapper) {
  Start();
  const MainControls& c = Controls();
  RegisterWindowClass(kForeignClass, DefWindowProcW);
  HWND foreign = CreateWindowExW(0, kForeignClass, L"", WS_CHILD, 0, 0, 1, 1, MainHandle(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  int someone = 0;
  SetWindowLongPtrW(foreign, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&someone));

  HWND splash = nullptr;
  const Control* splashWrapper = &c.rebuildButton;
  gate.StopAt(1, [&] {
    splash = FindWindowW(kSplashClass, nullptr);
    splashWrapper = Control::From(splash);
  });
  Click(c.rebuildButton);
  ASSERT_TRUE(gate.Stopped());
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splashWrapper, nullptr);

  struct {
    const char* name;
    HWND hwnd;
    const Control* wrapper;
  } cases[] = {
      {"main window", MainHandle(), nullptr},
      {"window of another class", foreign, nullptr},
      {"no window", nullptr, nullptr},
      {"button", c.rebuildButton.Handle(), &c.rebuildButton},
      {"radio item", c.aircraftChoice.Item(2).Handle(), &c.aircraftChoice.Item(2)},
      {"page", c.settingsPage.Handle(), &c.settingsPage},
      {"status bar", c.statusBar.Handle(), &c.statusBar},
  };
  for (const auto& k : cases) EXPECT_EQ(Control::From(k.hwnd), k.wrapper) << k.name;
  // Notifications that name such a window reach nothing.
  SendMessageW(MainHandle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(foreign));
  SendMessageW(MainHandle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(MainHandle()));
  EXPECT_EQ(someone, 0);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  DestroyWindow(foreign);
}

// The prefix's registry where Prepar3D v5 is kept, and nothing else of it: what other
// tests left of FS9 and FSX in the same prefix is no part of this machine.
class Prepar3d5KeysOnly : public Registry {
 public:
  std::optional<std::string> ReadString(const std::string& key, const std::string& name) override {
    return Ours(key) ? real_.ReadString(key, name) : std::nullopt;
  }
  std::optional<std::string> ReadWideString(const std::string& key, const std::string& name) override {
    return Ours(key) ? real_.ReadWideString(key, name) : std::nullopt;
  }
  std::optional<uint32_t> ReadDword(const std::string& key, const std::string& name) override {
    return Ours(key) ? real_.ReadDword(key, name) : std::nullopt;
  }
  std::optional<std::string> ReadUserString(const std::string& key, const std::string& name) override {
    return Ours(key) ? real_.ReadUserString(key, name) : std::nullopt;
  }
  void WriteString(const std::string& key, const std::string& name, const std::string& value) override {
    real_.WriteString(key, name, value);
  }
  void WriteUserString(const std::string& key, const std::string& name, const std::string& value) override {
    real_.WriteUserString(key, name, value);
  }

 private:
  static bool Ours(const std::string& key) { return key.find(SimKey(Sim::P3D5, 0)) != std::string::npos; }
  Win32Registry real_;
};

// The machine's shell with the pilot's and the machine's folders in `root`, a temporary
// folder, so the tables and PLN files the test makes go nowhere else.
class FoldersIn : public Shell {
 public:
  explicit FoldersIn(const std::string& root) : root_(root) {}
  std::string SpecialFolder(ShellFolder folder) override {
    switch (folder) {
      case ShellFolder::Documents: return root_ + "Documents";
      case ShellFolder::CommonAppData: return root_ + "ProgramData";
      case ShellFolder::LocalAppData: return root_ + "Local";
      case ShellFolder::RoamingAppData: return root_ + "Roaming";
    }
    return std::string();
  }
  bool WindowClassExists(const std::string& className) override { return real_.WindowClassExists(className); }
  void Beep() override {}
  std::string FileVersion(const std::string& path) override { return real_.FileVersion(path); }
  std::string ExePath() override { return real_.ExePath(); }

 private:
  const std::string& root_;  // known only once the test has made it
  Win32Shell real_;
};

void WriteBytes(const std::string& path, const std::string& bytes) {
  const std::filesystem::path file(Widen(path));
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A simulator installed in a temporary folder of the prefix, `folder_`, which also holds the
// pilot's and the machine's folders (FoldersIn); the window is put together as korvalin.exe
// is, with the machine's file system and the registry given.
class InThePrefixTest : public GuiTest {
 protected:
  // Makes `folder_`, named after `what`, with the pilot's Documents in it.
  void MakeFolder(const std::string& what) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ = Narrow(temp) + "korvalin-gui-" + what + "-" + std::to_string(GetCurrentProcessId()) + "\\";
    std::filesystem::create_directories(std::filesystem::path(Widen(folder_ + "Documents")));
  }
  void TearDown() override {
    GuiTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(Widen(folder_)), ignored);
  }
  App& StartOnTheMachine(Registry& machineRegistry) {
    app = std::make_unique<App>(AppPorts{machineFs_, [] { return std::make_unique<Win32FileSystem>(); },
                                         machineRegistry, shell_, BuiltInSkins(), &dialogs, kStatusInterval});
    app->Start(SW_SHOWNORMAL);
    return *app;
  }
  static std::string ReadBack(const std::string& path) {
    std::ifstream file(std::filesystem::path(Widen(path)), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }

  std::string folder_;
  Win32FileSystem machineFs_;
  FoldersIn shell_{folder_};
};

// Prepar3D v5 installed in a temporary folder and registered in the prefix's registry as
// its setup registers it for the pilot, with a library of the demo FSX's airports under
// names of its own and an iFly 737 plan; the window is put together as korvalin.exe is,
// with the machine's file system and registry.
class Prepar3dInThePrefixTest : public InThePrefixTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    MakeFolder("p3d5");
    root_ = folder_ + "P3D5\\";
    WriteBytes(root_ + "Prepar3D.exe", "");
    std::vector<bglwriter::Airport> airports;
    for (const demo::Airport& a : demo::FsxAirports())
      airports.push_back(bglwriter::MakeAirport(a.code, a.lat, a.lon, a.feet, a.code + " in Prepar3D"));
    WriteBytes(root_ + "Scenery\\World\\scenery\\airports.bgl", bglwriter::AirportFile(airports));
    WriteBytes(folder_ + "ProgramData\\Lockheed Martin\\Prepar3D v5\\scenery.cfg",
               "[Area.001]\r\nTitle=World\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n");
    plan_ = root_ + "iFly\\737NG\\navdata\\FLTPLAN\\" + demo::FsxPlans().front().fileName;
    WriteBytes(plan_, demo::PlanText(demo::FsxPlans().front()));
    before_ = keys_.ReadUserString(SimKey(Sim::P3D5), "AppPath");
    keys_.WriteUserString(SimKey(Sim::P3D5), "AppPath", root_);
  }
  void TearDown() override {
    InThePrefixTest::TearDown();
    if (before_) {
      keys_.WriteUserString(SimKey(Sim::P3D5), "AppPath", *before_);
    } else {
      RegDeleteKeyValueW(HKEY_CURRENT_USER, Widen(SimKey(Sim::P3D5)).c_str(), L"AppPath");
    }
  }

  std::string root_, plan_;
  std::optional<std::string> before_;
  Prepar3d5KeysOnly keys_;
};

TEST_F(Prepar3dInThePrefixTest, FoundBuiltAtStartAndItsPlanConverted) {
  StartOnTheMachine(keys_);
  const MainControls& c = Controls();
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  ASSERT_NE(c.RootRowOf(Sim::P3D5), nullptr);
  EXPECT_EQ(Text(c.RootRowOf(Sim::P3D5)->box.Handle()), root_);
  EXPECT_EQ(Text(c.RootRowOf(Sim::P3D5)->label.Handle()), "P3D v5:");
  const std::string data = DataFolderIn(folder_ + "ProgramData\\", '\\');
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Widen(data + "airpd_p3d5.dat"))));
  // The window opens on the P3D v5 737, whose plan folder is the one there is.
  ASSERT_EQ(c.aircraftChoice.Count(), 7);
  EXPECT_EQ(c.aircraftChoice.Selected(), 4);
  EXPECT_EQ(Text(c.aircraftChoice.Item(4).Handle()), "iFly 737NG (P3D v5)");
  EXPECT_FALSE(IsWindowEnabled(c.aircraftChoice.Item(0).Handle()));

  dialogs.plans.push_back(plan_);
  Click(c.browsePlanButton);
  const demo::Plan& plan = demo::FsxPlans().front();
  const std::string pln =
      folder_ + "Documents\\Prepar3D v5 Files\\" + plan.fileName.substr(0, plan.fileName.rfind('.')) + "_737NG.PLN";
  EXPECT_EQ(Text(c.plnPathBox.Handle()), pln);
  Click(c.convertButton);
  // This library holds no navigation records: every fix is a user waypoint, and said to be.
  EXPECT_EQ(Status(),
            "Flightplan is converted; user waypoints: KPT (not in data) SBG (not in data) ROKIL (not in data) "
            "DOSUN (not in data) LIN (not in data) LNZ (not in data) WW552 (not in data)");
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  const std::string written = ReadBack(pln);
  EXPECT_EQ(written.rfind("\xEF\xBB\xBF<?xml", 0), 0u) << written.substr(0, 80);
  EXPECT_NE(written.find(plan.destination + " in Prepar3D"), std::string::npos) << written;
}

// MSFS 2020's Steam edition in a temporary folder of the prefix, found as korvalin.exe
// finds it: through the UserCfg.opt in the pilot's roaming folder, which names its packages
// folder. Its stock package holds the demo's MSFS airports, a Community package an add-on
// Bergen; the 737 MAX route lies in a folder the pilot chooses. No registry names anything.
class MsfsInThePrefixTest : public InThePrefixTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    MakeFolder("msfs");
    packages_ = folder_ + "Packages\\";
    WriteBytes(folder_ + "Roaming\\Microsoft Flight Simulator\\UserCfg.opt",
               "InstalledPackagesPath \"" + packages_.substr(0, packages_.size() - 1) + "\"\r\n");
    std::vector<bglwriter::Airport> stock;
    for (const demo::Airport& a : demo::MsfsAirports())
      stock.push_back(bglwriter::MakeMsfsAirport(a.code, a.lat, a.lon, a.feet, a.code + " stock"));
    Package(packages_ + "Official\\Steam\\fs-base\\", stock);
    Package(packages_ + "Official\\Steam\\fs-base-genericairports\\", {});
    for (const char* names : {"fs-base", "fs-base-genericairports"})
      WriteBytes(packages_ + "Official\\Steam\\" + names + "\\en-US.locPak",
                 R"({"LocalisationPackage": {"Language": "en-US", "Strings": {}}})");
    Package(packages_ + "Community\\bergen\\", {bglwriter::MakeMsfsAirport("ENBR", 60.29, 5.22, 170, "Bergen add-on")});
    std::filesystem::create_directories(std::filesystem::path(Widen(folder_ + "ProgramData")));
    route_ = folder_ + "Routes\\" + demo::MsfsPlans().front().fileName;
    WriteBytes(route_, demo::RouteText(demo::MsfsPlans().front()));
  }
  static void Package(const std::string& folder, const std::vector<bglwriter::Airport>& airports) {
    WriteBytes(folder + "manifest.json", R"({"content_type": "SCENERY", "title": "T", "creator": "C"})");
    WriteBytes(folder + "layout.json", R"({"content": [{"path": "scenery/ap.bgl", "size": 1, "date": 1}]})");
    WriteBytes(folder + "scenery\\ap.bgl", bglwriter::AirportFile(airports));
  }
  int AircraftIndex(const std::string& caption) {
    const RadioGroup& choice = Controls().aircraftChoice;
    for (int i = 0; i < choice.Count(); ++i)
      if (Text(choice.Item(i).Handle()) == caption) return i;
    return -1;
  }

  std::string packages_, route_;
  FakeRegistry noKeys_;
};

TEST_F(MsfsInThePrefixTest, FoundThroughUserCfgBuiltAtStartAndARouteConverted) {
  StartOnTheMachine(noKeys_);
  const MainControls& c = Controls();
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  ASSERT_NE(c.RootRowOf(Sim::MSFS2020), nullptr);
  EXPECT_EQ(Text(c.RootRowOf(Sim::MSFS2020)->box.Handle()), packages_);
  EXPECT_EQ(Text(c.RootRowOf(Sim::MSFS2020)->label.Handle()), "MSFS 2020:");
  const std::string data = DataFolderIn(folder_ + "ProgramData\\", '\\');
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Widen(data + "airpd_msfs2020.dat"))));
  ASSERT_NE(c.msfsPlanRow, nullptr);
  EXPECT_EQ(Text(c.msfsPlanRow->box.Handle()), kNotChosen);

  dialogs.folders.push_back(folder_ + "Routes");
  Click(c.msfsPlanRow->browse);
  EXPECT_EQ(Text(c.msfsPlanRow->box.Handle()), folder_ + "Routes\\");
  const int max = AircraftIndex("iFly 737 MAX 8 (MSFS 2020)");
  ASSERT_GE(max, 0);
  Click(c.aircraftChoice.Item(max));
  EXPECT_EQ(Text(c.planPathBox.Handle()), folder_ + "Routes\\");
  dialogs.plans.push_back(route_);
  Click(c.browsePlanButton);
  const demo::Plan& plan = demo::MsfsPlans().front();
  const std::string pln = folder_ + "Roaming\\Microsoft Flight Simulator\\" +
                          plan.fileName.substr(0, plan.fileName.rfind('.')) + "_737MAX8.PLN";
  EXPECT_EQ(Text(c.plnPathBox.Handle()), pln);
  Click(c.convertButton);
  // This library holds no navigation records: every fix is a user waypoint, and said to be.
  EXPECT_EQ(Status(),
            "Flightplan is converted; user waypoints: GRM (not in data) OSPAD (not in data) TUDLA (not in data) "
            "VKS (not in data) ROVEN (not in data) BEMLA (not in data)");
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  const std::string written = ReadBack(pln);
  EXPECT_NE(written.find("<AppVersionBuild>282174</AppVersionBuild>"), std::string::npos) << written.substr(0, 400);
  EXPECT_NE(written.find("<DestinationName>Bergen add-on</DestinationName>"), std::string::npos) << written;
}

// Records, for each font a control is given, whether the font it had until then was still
// alive: a control may draw with that one until the new one has arrived.
struct FontChanges {
  int given = 0;
  int deletedBeforehand = 0;
};

LRESULT CALLBACK WatchFont(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  if (message == WM_SETFONT) {
    auto* changes = reinterpret_cast<FontChanges*>(data);
    const auto old = reinterpret_cast<HGDIOBJ>(DefSubclassProc(hwnd, WM_GETFONT, 0, 0));
    ++changes->given;
    if (old && GetObjectType(old) == 0) ++changes->deletedBeforehand;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

BOOL CALLBACK Watch(HWND child, LPARAM changes) {
  SetWindowSubclass(child, WatchFont, 7, static_cast<DWORD_PTR>(changes));
  return TRUE;
}

BOOL CALLBACK Unwatch(HWND child, LPARAM) {
  RemoveWindowSubclass(child, WatchFont, 7);
  return TRUE;
}

TEST_F(GuiTest, NewScreenSettingGivesTheControlsTheirNewFontBeforeTheOldGoes) {
  Start();
  FontChanges changes;
  EnumChildWindows(MainHandle(), Watch, reinterpret_cast<LPARAM>(&changes));
  RECT suggested;
  GetWindowRect(MainHandle(), &suggested);
  suggested.right = suggested.left + (suggested.right - suggested.left) * 3 / 2;
  suggested.bottom = suggested.top + (suggested.bottom - suggested.top) * 3 / 2;
  SendMessageW(MainHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EnumChildWindows(MainHandle(), Unwatch, 0);

  EXPECT_GT(changes.given, 0);
  EXPECT_EQ(changes.deletedBeforehand, 0);
  const MainControls& c = Controls();
  for (const Control* control :
       {static_cast<const Control*>(&c.planPathLabel), static_cast<const Control*>(&c.rebuildButton),
        static_cast<const Control*>(&c.statusBar)}) {
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(control->Handle(), WM_GETFONT, 0, 0));
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT)) << Text(control->Handle());
  }
}

TEST_F(GuiTest, SkinsPaintTheWindowAndUseSkinsOffGivesTheSystemLook) {
  Start();
  const MainControls& c = Controls();
  const SkinColors air = BuiltInSkins().front();
  auto rgb = [](uint32_t color) { return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF); };
  // The margin around the tabs shows the window; the status bar its panel.
  EXPECT_EQ(PixelAt(MainHandle(), 1, 1), rgb(air.window));
  EXPECT_EQ(PixelAt(c.statusBar.Handle(), ClientSize(c.statusBar.Handle()).cx - 3, 5), rgb(air.panel));

  app->Window().ShowTab(Tab::Settings);
  const int steam = static_cast<int>(SendMessageW(c.skinList.Handle(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(L"Steam")));
  ASSERT_GE(steam, 0);
  SendMessageW(c.skinList.Handle(), CB_SETCURSEL, static_cast<WPARAM>(steam), 0);
  SendMessageW(c.settingsPage.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c.skinList.Handle()), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(c.skinList.Handle()));
  Pump();
  const std::vector<SkinColors> all = BuiltInSkins();
  const SkinColors& steamColors = *FindSkin(all, "Steam");
  EXPECT_EQ(PixelAt(MainHandle(), 1, 1), rgb(steamColors.window));
  EXPECT_EQ(PixelAt(c.rebuildButton.Handle(), 4, ClientSize(c.rebuildButton.Handle()).cy / 2),
            rgb(steamColors.buttonFace));

  Click(c.useSkinsCheck);
  EXPECT_FALSE(Checked(c.useSkinsCheck));
  EXPECT_FALSE(IsWindowEnabled(c.skinList.Handle()));
  EXPECT_EQ(PixelAt(MainHandle(), 1, 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(GetWindowLongPtrW(c.rebuildButton.Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
}

// Not the demo's, whose MSFS 2020 would be found.
const char kRoaming[] = "C:\\Users\\Other\\AppData\\Roaming";

// MSFS 2024 alone, chosen at an earlier start, whose edition's folder has been renamed
// since: no PLN folder is known, and the PLN goes to Documents, shown in its box, never to
// the program's working folder.
TEST_F(GuiTest, WithNoPlnFolderKnownThePlnIsWrittenIntoDocuments) {
  registry = FakeRegistry();
  shell.folders[ShellFolder::RoamingAppData] = kRoaming;
  memory.AddFolder("E:\\MSFS2024\\Community");
  const demo::Plan& plan = demo::MsfsPlans().front();
  memory.AddFile("C:\\Routes\\" + plan.fileName, demo::RouteText(plan));
  memory.AddFile(kDataFolder + "settings.ini",
                 "[Program]\r\nMSFS2024Packages=E:\\MSFS2024\r\nMsfsPlanFolder=C:\\Routes\r\n");
  Start();
  const MainControls& c = Controls();
  ASSERT_NE(c.RootRowOf(Sim::MSFS2024), nullptr);
  int max = -1;
  for (int i = 0; i < c.aircraftChoice.Count(); ++i)
    if (Text(c.aircraftChoice.Item(i).Handle()) == "iFly 737 MAX 8 (MSFS 2024)") max = i;
  ASSERT_GE(max, 0);
  Click(c.aircraftChoice.Item(max));
  EXPECT_EQ(Text(c.plnPathBox.Handle()), std::string(kDocs) + "\\");
  dialogs.plans.push_back("C:\\Routes\\" + plan.fileName);
  Click(c.browsePlanButton);
  const std::string pln =
      std::string(kDocs) + "\\" + plan.fileName.substr(0, plan.fileName.rfind('.')) + "_737MAX8.PLN";
  EXPECT_EQ(Text(c.plnPathBox.Handle()), pln);
  Click(c.convertButton);
  // MSFS 2024 alone has no MSFS 2020 fix table to name its fixes by.
  EXPECT_EQ(Status(), "Flightplan is converted; no navigation data: its fixes are user waypoints");
  EXPECT_TRUE(memory.Has(pln));
  // The simulators not found say so rather than showing an empty box.
  EXPECT_EQ(Text(c.RootRowOf(Sim::FS9)->box.Handle()), kNotFound);
}

// MSFS 2020's UserCfg.opt names a packages folder that was moved: it is said as a
// registered simulator whose folder is gone, and its row stays for Browse to point it anew;
// a gone MSFS plans folder is said the same way.
TEST_F(GuiTest, MsfsWhosePackagesFolderIsGoneKeepsItsRow) {
  shell.folders[ShellFolder::RoamingAppData] = kRoaming;
  const std::string userCfg = std::string(kRoaming) + "\\Microsoft Flight Simulator\\UserCfg.opt";
  memory.AddFile(userCfg, "InstalledPackagesPath \"D:\\Moved\"\r\n");
  memory.AddFile(kDataFolder + "settings.ini", "[Program]\r\nMsfsPlanFolder=C:\\Gone plans\r\n");
  Start();
  const MainControls& c = Controls();
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{MsfsPlanFolderGone("C:\\Gone plans"),
                                                        PackagesGone(Sim::MSFS2020, "D:\\Moved\\", userCfg)}));
  const RootRow* row = c.RootRowOf(Sim::MSFS2020);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Text(row->box.Handle()), kNotFound);
  EXPECT_TRUE(IsWindowEnabled(row->browse.Handle()));
  ASSERT_NE(c.msfsPlanRow, nullptr);
  EXPECT_EQ(Text(c.msfsPlanRow->box.Handle()), kNotFound);
  for (int i = 0; i < c.aircraftChoice.Count(); ++i) {
    if (Text(c.aircraftChoice.Item(i).Handle()).find("MSFS 2020") != std::string::npos) {
      EXPECT_FALSE(IsWindowEnabled(c.aircraftChoice.Item(i).Handle())) << i;
    }
  }
  // FS9 and FSX are as they were.
  EXPECT_EQ(Text(c.RootRowOf(Sim::FS9)->box.Handle()), kFs9);
}

// The message box on the screen, as the timer below found it.
RECT shownBox;
bool shownBoxScrolls = false;

BOOL CALLBACK MeasureAndCloseBox(HWND hwnd, LPARAM) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  if (wcscmp(name, L"#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
  GetWindowRect(hwnd, &shownBox);
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongPtrW(child, GWL_STYLE) & WS_VSCROLL) shownBoxScrolls = true;
  PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
  return FALSE;
}

void CALLBACK FindBox(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), MeasureAndCloseBox, 0); }

// The message box on the screen while `show` runs, measured and closed with its OK.
RECT ShownBoxRect(const std::function<void()>& show, bool* scrolls) {
  shownBox = RECT{};
  shownBoxScrolls = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, FindBox);
  show();
  KillTimer(nullptr, timer);
  *scrolls = shownBoxScrolls;
  return shownBox;
}

// A build's warnings summed up fit a message box; a text longer than any screen scrolls
// in a box no taller than the work area, its title bar and OK button on the screen.
TEST_F(GuiTest, NoMessageBoxIsTallerThanTheWorkArea) {
  std::vector<std::string> warnings;
  for (int i = 0; i < 41; ++i)
    warnings.push_back("Warning: the package D:\\MSFS\\Community\\marketplace-airport-" + std::to_string(i) +
                       " (Community) is encrypted: its airports inside encrypted archives cannot be read; its plain "
                       "BGL files are read.");
  std::string joined;
  for (const std::string& warning : warnings) joined += warning + "\r\n";
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  SystemDialogs boxes;
  const struct {
    const char* name;
    std::string text;
    bool scrolls;
  } cases[] = {
      {"41 encrypted packages summed up", BuildWarningsSummary({warnings[0]}, 41), false},
      {"41 warnings in full", joined, true},
      {"thousands of lines", std::string(3000, 'x') + "\r\n" + joined + joined + joined + joined, true},
  };
  for (const auto& c : cases) {
    bool scrolls = false;
    const RECT box = ShownBoxRect([&] { boxes.Message(c.text, MessageKind::Warning); }, &scrolls);
    EXPECT_GT(box.bottom - box.top, 0) << c.name;
    EXPECT_GE(box.top, work.top) << c.name;
    EXPECT_LE(box.bottom, work.bottom) << c.name;
    EXPECT_EQ(scrolls, c.scrolls) << c.name;
  }
}

// The arrow keys choose the next aircraft, as in any radio group, and once a build has
// ended Rebuild DB has the focus, not the check box its disabling passed it to.
TEST_F(GuiTest, ArrowKeysChooseAnAircraftAndRebuildKeepsTheFocus) {
  Start();
  const MainControls& c = Controls();
  Click(c.aircraftChoice.Item(0));
  SetFocus(c.aircraftChoice.Item(0).Handle());
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_DOWN, 0);
  Pump();
  EXPECT_EQ(GetFocus(), c.aircraftChoice.Item(1).Handle());
  EXPECT_EQ(c.aircraftChoice.Selected(), 1);
  EXPECT_EQ(Text(c.planPathBox.Handle()), kFs9 + "iFly\\747-400\\navdata\\FLTPLAN\\");

  app->Window().ShowTab(Tab::Settings);
  SetFocus(c.rebuildButton.Handle());
  Click(c.rebuildButton);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(c.rebuildButton.Handle()) != FALSE; }));
  EXPECT_EQ(GetFocus(), c.rebuildButton.Handle());
}

}  // namespace
}  // namespace korvalin
