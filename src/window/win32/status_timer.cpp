/*
 * Runs a one-shot countdown on the window given to Attach, which must come before Start.
 */
#include "window/win32/status_timer.h"

namespace korvalin {

void Win32StatusTimer::Attach(HWND window, std::function<void()> onTimer) {
  window_ = window;
  onTimer_ = std::move(onTimer);
}

void Win32StatusTimer::Start(int milliseconds) {
  running_ = SetTimer(window_, kId, static_cast<UINT>(interval_ ? interval_ : milliseconds), nullptr) != 0;
}

void Win32StatusTimer::Stop() {
  KillTimer(window_, kId);
  running_ = false;
}

bool Win32StatusTimer::Fired(WPARAM id) {
  if (id != kId) return false;
  // A Win32 timer repeats until killed; stopping it first lets onTimer_ call Start again.
  KillTimer(window_, kId);
  running_ = false;
  if (onTimer_) onTimer_();
  return true;
}

}  // namespace korvalin
