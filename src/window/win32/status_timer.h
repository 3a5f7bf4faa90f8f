#pragma once
// The status line's one-shot timer, a Win32 timer of the main window.
#include <windows.h>

#include <functional>

#include "window/window_ports.h"

namespace korvalin {

class Win32StatusTimer : public StatusTimer {
 public:
  // `interval` other than 0 replaces the interval the controller asks for, so a test need
  // not wait six seconds.
  explicit Win32StatusTimer(int interval = 0) : interval_(interval) {}

  // The window receives WM_TIMER and hands it to Fired.
  void Attach(HWND window, std::function<void()> onTimer);
  void Start(int milliseconds) override;
  void Stop() override;
  // True when the WM_TIMER was this timer's; it fires once per Start.
  bool Fired(WPARAM id);
  // Whether a countdown is under way: started, and neither fired nor stopped.
  bool Running() const { return running_; }

 private:
  static constexpr UINT_PTR kId = 1;
  int interval_;
  HWND window_ = nullptr;
  bool running_ = false;
  std::function<void()> onTimer_;
};

}  // namespace korvalin
