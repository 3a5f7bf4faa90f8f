#pragma once
// The splash window: shown while the airport tables are built, with the simulator and the
// figures of the build under way, a bar for the whole run and a Cancel button. It has no
// behaviour of its own.
#include <windows.h>

#include <functional>
#include <string>

#include "window/win32/controls.h"
#include "window/win32/dpi.h"
#include "window/window_ports.h"

namespace korvalin {

class SkinPainter;

extern const wchar_t kSplashClass[];

class SplashWindow {
 public:
  explicit SplashWindow(const SkinPainter& painter) : painter_(painter) {}
  ~SplashWindow() { Hide(); }
  SplashWindow(const SplashWindow&) = delete;
  SplashWindow& operator=(const SplashWindow&) = delete;

  // Borderless, always on top, centred on `owner`, which keeps the keyboard while it is
  // shown; before it is (the build at start-up) the splash takes it, for Escape.
  void Show(HWND owner);
  void SetProgress(const SplashProgress& progress);
  void Hide();
  void Redraw();
  HWND Handle() const { return hwnd_; }

  // The pilot asks to stop the build: Cancel, Escape or the splash's closing.
  std::function<void()> onCancel;

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  void Layout(int dpi);

  const SkinPainter& painter_;
  HWND hwnd_ = nullptr;
  Label titleLabel_, noticeLabel_, progressLabel_;
  ProgressBar progressBar_;
  Button cancelButton_;
  Font large_, medium_, small_;
};

}  // namespace korvalin
