#pragma once
// The splash window: shown while the airport tables are built, with the figures of the
// build under way and a bar for the whole run. It has no behaviour of its own.
#include <windows.h>

#include <string>

#include "window/window_ports.h"
#include "window/win32/controls.h"
#include "window/win32/dpi.h"

namespace korvalin {

class SkinPainter;

extern const wchar_t kSplashClass[];

class SplashWindow {
 public:
  explicit SplashWindow(const SkinPainter& painter) : painter_(painter) {}
  ~SplashWindow() { Hide(); }
  SplashWindow(const SplashWindow&) = delete;
  SplashWindow& operator=(const SplashWindow&) = delete;

  // Borderless, always on top, centred on `owner`, which keeps the keyboard.
  void Show(HWND owner);
  void SetProgress(const SplashProgress& progress);
  void Hide();
  void Redraw();
  HWND Handle() const { return hwnd_; }

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  void Layout(int dpi);

  const SkinPainter& painter_;
  HWND hwnd_ = nullptr;
  Label titleLabel_, noticeLabel_, progressLabel_;
  ProgressBar progressBar_;
  Font large_, medium_, small_;
};

}  // namespace korvalin
