#pragma once
// The main window: creates the controls, hands their events to the controller and shows
// what the controller says. No behaviour lives here.
#include <windows.h>

#include <functional>

#include "window/win32/dpi.h"
#include "window/win32/main_controls.h"
#include "window/win32/skin_painter.h"
#include "window/win32/splash_window.h"
#include "window/window_ports.h"

namespace korvalin {

class MainController;
class Win32StatusTimer;

extern const wchar_t kMainClass[];

class MainWindow : public MainView {
 public:
  MainWindow(Dialogs& dialogs, Win32StatusTimer& timer);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Hidden and centred on the desktop: the start-up sequence runs before it is shown.
  void Create();
  void Connect(MainController& controller);
  void Show(int showCommand);
  HWND Handle() const { return hwnd_; }
  const MainControls& Controls() const { return controls_; }

  // For the message loop: keyboard navigation, and the enabling of commands when idle.
  bool PreTranslate(MSG& msg);
  void OnIdle();
  // The top-level handler: runs an event, shows an error that escapes it, and closes a
  // window whose closing had to wait for it.
  void Command(const std::function<void()>& body);

  void SetStatusText(const std::string& text) override;
  void SetPlanPath(const std::string& text) override;
  void SetPlnPath(const std::string& text) override;
  void SetRootRows(const std::vector<Sim>& sims) override;
  void SetRootText(Sim sim, const std::string& text) override;
  void SetMsfsPlanFolderRow(const std::string& text) override;
  void SetAircraftList(const std::vector<std::string>& captions) override;
  void SelectAircraft(int index) override;
  void SetAircraftAvailable(int index, bool available, const std::string& reason) override;
  void SetConvertEnabled(bool enabled) override;
  void SetRebuildEnabled(bool enabled) override;
  void SetBrowseEnabled(bool enabled) override;
  void FocusRebuild() override;
  void SetCopyright(const std::string& text) override;
  void ShowTab(Tab tab) override;
  void SetSoundChecked(bool checked) override;
  void SetUseSkinsChecked(bool checked) override;
  void SetSkinList(const std::vector<std::string>& names) override;
  void SelectSkin(int index) override;
  void SetSkinListEnabled(bool enabled) override;
  void ApplySkin(const SkinColors* skin) override;
  void ShowSplash() override;
  void SetSplashProgress(const SplashProgress& progress) override;
  void HideSplash() override;

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void ApplyDpi(int dpi);
  // Every control takes the font.
  void GiveFont(HFONT font);
  // Controls made anew take the window's font and the skin's look, and the window fits them.
  void ControlsChanged();
  // The window's size for its controls, and their places.
  void Fit();
  // Centred on the desktop while hidden: start-up may make it grow before it is shown.
  void FitFrame();
  // Owner-drawn buttons and unthemed controls while a skin is active.
  void ApplySkinLook();
  void ConnectRootRows();
  void ShowPage(int index);
  void OnClose();
  // Enter presses the focused button, else the page's default one; Escape cancels a build.
  bool HandleKey(const MSG& msg);
  // The tips over aircraft that cannot be picked follow the buttons' places.
  void PlaceAircraftTips();

  Dialogs& dialogs_;
  Win32StatusTimer& timer_;
  MainController* controller_ = nullptr;
  HWND hwnd_ = nullptr;
  int dpi_ = kLayoutDpi;
  Font font_;
  SkinPainter painter_;
  MainControls controls_;
  SplashWindow splash_{painter_};
  ToolTip aircraftTips_;
  std::vector<std::string> aircraftReasons_;  // per aircraft: why it cannot be picked, or empty
  HWND lastFocus_ = nullptr;
  int commandDepth_ = 0;
  bool closePending_ = false;
};

}  // namespace korvalin
