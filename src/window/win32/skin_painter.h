#pragma once
// Draws the controls in a skin's colours, or leaves them to the system when no skin is
// active. One painter serves the main window and the splash window.
#include <windows.h>

#include <string>

#include "window/skins.h"

namespace korvalin {

// What a control's background shows through to: the window or a group box's panel.
enum class Surface { Window, Panel };

// What the painter is told of a child window it colours. The control wrappers hand it
// over, since they take the painter and the painter does not know them.
struct ChildLook {
  bool ours = false;  // one of our controls, not a window of the system's own making
  bool edit = false;
  Surface surface = Surface::Window;
};

class SkinPainter {
 public:
  SkinPainter() = default;
  SkinPainter(const SkinPainter&) = delete;
  SkinPainter& operator=(const SkinPainter&) = delete;
  ~SkinPainter();

  // Null: the plain themed system look.
  void Set(const SkinColors* skin);
  bool Active() const { return active_; }
  const SkinColors& Colors() const { return colors_; }

  // The background of a window's client area that shows `surface`; in the system look,
  // a window lying over a `backdrop` shows the backdrop's face.
  void FillSurface(HWND hwnd, HDC dc, const RECT& rect, Surface surface, HWND backdrop = nullptr) const;
  // WM_CTLCOLOR* for a child; null when the system's default should stand.
  HBRUSH ControlColors(UINT message, HDC dc, HWND child, const ChildLook& look) const;
  void DrawButton(const DRAWITEMSTRUCT& item, bool hot, Surface surface) const;
  void DrawComboItem(const DRAWITEMSTRUCT& item) const;
  // Whole-control painting while a skin is active.
  void PaintTabs(HWND tab, HDC dc) const;
  void PaintGroupBox(HWND box, HDC dc, Surface surface) const;
  void PaintStatusBar(HWND bar, HDC dc) const;
  // A drop-down list: frame, arrow and the chosen item.
  void PaintComboBox(HWND combo, HDC dc) const;
  // The two-pixel frame of an edit box, in its window DC.
  void PaintEditFrame(HWND edit, HDC dc) const;
  // A panel with a lowered inner bevel, as the splash window shows.
  void PaintLoweredPanel(HDC dc, const RECT& rect) const;

 private:
  HBRUSH Brush(Surface surface) const { return surface == Surface::Panel ? panel_ : window_; }
  COLORREF Border(COLORREF over) const;
  // One tab of the strip, in the pen, font and background mode the strip's painting set.
  void PaintTab(HWND tab, HDC dc, int index, bool selected) const;
  void Release();

  bool active_ = false;
  SkinColors colors_;
  HBRUSH window_ = nullptr;
  HBRUSH panel_ = nullptr;
  HBRUSH edit_ = nullptr;
};

// The text of a status bar's one panel, as the bar holds it.
std::wstring StatusBarText(HWND bar);

// 0xRRGGBB as a COLORREF.
COLORREF Rgb(uint32_t color);
// `a` moved towards `b` by `amount` (0 to 1).
COLORREF Blend(COLORREF a, COLORREF b, double amount);
// Black or white, whichever reads better on `background`.
COLORREF Contrast(COLORREF background);

}  // namespace korvalin
