/*
 * Builds a small popup over its owner window, with three labels, a progress bar and a cancel
 * button, and destroys it again on Hide. Show creates everything anew each time; SetProgress and
 * Redraw act on the live window and do nothing without one. Messages reach the object through a
 * pointer kept in the window's user data, and the Cancel button, Escape and WM_CLOSE all end in
 * onCancel, which leaves the window standing.
 */
#include "window/win32/splash_window.h"

#include "platform/win32/win32_text.h"
#include "window/win32/skin_painter.h"
#include "window/win32/window_class.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

constexpr int kWidth = 271;
constexpr int kHeight = 135;

}  // namespace

const wchar_t kSplashClass[] = L"KorvalinSplash";

void SplashWindow::Show(HWND owner) {
  RegisterWindowClass(kSplashClass, Proc, IDC_APPSTARTING);
  Hide();
  const int dpi = DpiOf(owner);
  RECT around;
  GetWindowRect(owner, &around);
  const int width = Scale(kWidth, dpi), height = Scale(kHeight, dpi);
  // Centring takes the midpoint of the owner's edges: an owner from 100 to 900 and a width of 271
  // give (100 + 900 - 271) / 2 = 364.
  hwnd_ = CreateWindowExW(WS_EX_TOPMOST, kSplashClass, Widen(kSplashTitle).c_str(), WS_POPUP,
                          (around.left + around.right - width) / 2, (around.top + around.bottom - height) / 2, width,
                          height, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Set before the children are made, so that Proc can already answer their messages with the
  // painter.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  titleLabel_.Create(hwnd_, 1, kSplashTitle, SS_CENTER);
  noticeLabel_.Create(hwnd_, 2, kSplashNotice, SS_CENTER);
  progressLabel_.Create(hwnd_, 3, "", SS_CENTER);
  for (Label* label : {&titleLabel_, &noticeLabel_, &progressLabel_}) label->surface = Surface::Panel;
  progressBar_.Create(hwnd_, 4);
  progressBar_.Paint(painter_);
  cancelButton_.Create(hwnd_, 5, kSplashCancelCaption);
  cancelButton_.SetOwnerDraw(painter_.Active());
  cancelButton_.onClick = [this] {
    // Looked up at the click, so onCancel may be set or replaced after Show.
    if (onCancel) onCancel();
  };
  Layout(dpi);
  // The keyboard stays with the main window; under Wine a window that is never active is
  // not handed to the window manager, so it shows without a frame of the manager's.
  ShowWindow(hwnd_, IsWindowVisible(owner) ? SW_SHOWNOACTIVATE : SW_SHOW);
  UpdateWindow(hwnd_);
}

void SplashWindow::Layout(int dpi) {
  // The fonts are kept in members because WM_SETFONT does not hand them over: they must outlive
  // the controls' use of them.
  large_.Reset(CreateTahoma(16, dpi));
  medium_.Reset(CreateTahoma(13, dpi));
  small_.Reset(CreateTahomaPoints(8, dpi));
  SendMessageW(titleLabel_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(large_.Get()), FALSE);
  SendMessageW(noticeLabel_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(medium_.Get()), FALSE);
  SendMessageW(progressLabel_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(small_.Get()), FALSE);
  titleLabel_.Place({6, 4, kWidth - 12, 20}, dpi);
  noticeLabel_.Place({6, 25, kWidth - 12, 34}, dpi);
  progressLabel_.Place({6, 61, kWidth - 12, 28}, dpi);
  progressBar_.Place({12, 91, kWidth - 24, 8}, dpi);
  SendMessageW(cancelButton_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(small_.Get()), FALSE);
  // (271 - 80) / 2 = 95 units from the left; the button ends at 128 of the 135 units of height.
  cancelButton_.Place({(kWidth - 80) / 2, 105, 80, 23}, dpi);
}

void SplashWindow::SetProgress(const SplashProgress& progress) {
  if (!hwnd_) return;
  progressLabel_.SetText(SplashProgressText(progress.sim, progress.build));
  progressBar_.SetDone(progress.done);
}

void SplashWindow::Hide() {
  if (hwnd_) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

void SplashWindow::Redraw() {
  if (!hwnd_) return;
  progressBar_.Paint(painter_);
  cancelButton_.SetOwnerDraw(painter_.Active());
  // RDW_ERASE brings WM_ERASEBKGND, which repaints the panel itself in the new colours.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

LRESULT CALLBACK SplashWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<SplashWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages sent during CreateWindowExW arrive before the pointer is stored.
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  if (HandleChildMessage(self->painter_, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_ERASEBKGND: {
      RECT rect;
      GetClientRect(hwnd, &rect);
      self->painter_.PaintLoweredPanel(reinterpret_cast<HDC>(wParam), rect);
      return 1;
    }
    case WM_KEYDOWN:
      // The splash has the keyboard while the window is not shown yet (start-up).
      if (wParam != VK_ESCAPE) break;
      [[fallthrough]];
    case WM_CLOSE:
      // Closing the splash stops the build and keeps the old tables, as Cancel does.
      if (self->onCancel) self->onCancel();
      // DefWindowProcW would destroy the window on WM_CLOSE.
      return 0;
    case WM_NCDESTROY:
      // Destroyed with its owner, the main window, as well as by Hide.
      if (self->hwnd_ == hwnd) self->hwnd_ = nullptr;
      break;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace korvalin
