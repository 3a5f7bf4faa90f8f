#pragma once
// Pixels for the screen a window is on: the layout is made for 96 dots per inch and grows
// with the screen's setting.
#include <windows.h>

#include <utility>

namespace korvalin {

// The screen the layout is written for: every size and position of the windows is in its
// pixels, and Scale turns them into the pixels of the screen at hand.
constexpr int kLayoutDpi = 96;
int Scale(int value, int dpi);

// The window's DPI, or the system's where the system knows no per-window DPI.
int DpiOf(HWND hwnd);
int SystemDpi();
// The window rectangle for a client area of that size.
RECT WindowRectForClient(int width, int height, DWORD style, DWORD exStyle, int dpi);
// Tahoma with a character height in layout pixels, or in points.
HFONT CreateTahoma(int pixels, int dpi);
HFONT CreateTahomaPoints(int points, int dpi);

// Owns a font.
class Font {
 public:
  Font() = default;
  ~Font() { Reset(nullptr); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  void Reset(HFONT font) {
    if (font_) DeleteObject(font_);
    font_ = font;
  }
  HFONT Get() const { return font_; }
  void Swap(Font& other) noexcept { std::swap(font_, other.font_); }

 private:
  HFONT font_ = nullptr;
};

}  // namespace korvalin
