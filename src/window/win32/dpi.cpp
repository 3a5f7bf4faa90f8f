/*
 * Turns layout pixels and points into screen pixels for a DPI, and builds window rectangles and
 * fonts from them, using system-wide calls where user32 lacks the per-DPI ones.
 */
#include "window/win32/dpi.h"

namespace korvalin {
namespace {

// Newer than the oldest Windows the program runs on, so looked up at run time.
template <typename F>
F UserFunction(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

// MulDiv rounds to the nearest pixel: 17 at 120 DPI gives 21.25, so 21.
int Scale(int value, int dpi) { return MulDiv(value, dpi, kLayoutDpi); }

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kLayoutDpi;
}

int DpiOf(HWND hwnd) {
  static const auto kGetDpiForWindow = UserFunction<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  if (hwnd && kGetDpiForWindow) {
    const UINT dpi = kGetDpiForWindow(hwnd);
    if (dpi) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

RECT WindowRectForClient(int width, int height, DWORD style, DWORD exStyle, int dpi) {
  static const auto kAdjustForDpi =
      UserFunction<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  RECT rect{0, 0, Scale(width, dpi), Scale(height, dpi)};
  // The client size is scaled already; the fallback adds a frame sized for the system's DPI,
  // whatever `dpi` is.
  if (!kAdjustForDpi || !kAdjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  return rect;
}

namespace {

HFONT Tahoma(int height) {
  // The minus sign selects character height; a positive value would set the cell height, internal
  // leading included.
  return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

}  // namespace

HFONT CreateTahoma(int pixels, int dpi) { return Tahoma(Scale(pixels, dpi)); }

// A point is 1/72 inch: 8 points at 96 DPI give 10.67, so 11 pixels.
HFONT CreateTahomaPoints(int points, int dpi) { return Tahoma(MulDiv(points, dpi, 72)); }

}  // namespace korvalin
