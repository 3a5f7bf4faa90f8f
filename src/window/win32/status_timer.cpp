#include "window/win32/status_timer.h"

namespace korvalin {

void Win32StatusTimer::Attach(HWND window, std::function<void()> onTimer) {
  window_ = window;
  onTimer_ = std::move(onTimer);
}

void Win32StatusTimer::Start(int milliseconds) {
  SetTimer(window_, kId, static_cast<UINT>(interval_ ? interval_ : milliseconds), nullptr);
}

void Win32StatusTimer::Stop() { KillTimer(window_, kId); }

bool Win32StatusTimer::Fired(WPARAM id) {
  if (id != kId) return false;
  KillTimer(window_, kId);
  if (onTimer_) onTimer_();
  return true;
}

}  // namespace korvalin
