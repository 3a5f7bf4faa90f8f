/*
 * Paints the window's controls, in a skin's colours or in the system's look. Set copies the
 * colours and makes three brushes, which the painter owns until the next Set or its destruction;
 * the drawing methods only read this state. FillSurface, ControlColors, DrawComboItem and
 * PaintLoweredPanel handle both looks. The other drawing methods use the skin's colours without
 * asking whether one is active, so they are for use while a skin is set. Pens, brushes and fonts
 * are selected through small scope objects that put the old object back, which has to happen
 * before a created object is deleted.
 */
#include "window/win32/skin_painter.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <cmath>
#include <string>

namespace korvalin {
namespace {

// Selects a GDI object for the lifetime of the scope.
class Selected {
 public:
  // A null object selects nothing, and the destructor then restores nothing. The selected object
  // is not owned.
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
  ~Selected() {
    if (old_) SelectObject(dc_, old_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Owns the pen. Declare it before the Selected that uses it: destruction runs in reverse, so the
// pen is out of the device context before it is deleted.
class Pen {
 public:
  explicit Pen(COLORREF color) : pen_(CreatePen(PS_SOLID, 1, color)) {}
  ~Pen() { DeleteObject(pen_); }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;
  operator HGDIOBJ() const { return pen_; }

 private:
  HPEN pen_;
};

// Drawing no text with ETO_OPAQUE fills the rectangle with the background colour, without making a
// brush. The device context keeps that background colour afterwards.
void Fill(HDC dc, const RECT& rect, COLORREF color) {
  SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// Null when the control uses the system font; Selected then leaves the device context's font as it
// is.
HFONT FontOf(HWND hwnd) { return reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)); }

std::wstring WindowText(HWND hwnd) {
  // One character more than the reported length, for the terminator. That length may exceed the
  // real one, so the text is cut to the count actually copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Measures the font selected in the device context, so the control's font must be selected first.
int TextHeight(HDC dc) {
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  return tm.tmHeight;
}

}  // namespace

// Takes red from the high byte, while a COLORREF keeps it in the low one: 0x336699 becomes
// 0x00996633.
COLORREF Rgb(uint32_t color) { return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF); }

// An amount of 0 gives a and 1 gives b; values outside that range could wrap in the cast to BYTE.
// A channel going from 200 to 100 by 0.35 becomes 200 - 35 = 165.
COLORREF Blend(COLORREF a, COLORREF b, double amount) {
  auto mix = [amount](int x, int y) { return static_cast<BYTE>(std::lround(x + (y - x) * amount)); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

// The weights add up to 1, so luma runs from 0 to 255. Yellow (255, 255, 0) gives about 226 and
// gets black text; pure green gives about 149.7, just under the limit, and gets white.
COLORREF Contrast(COLORREF background) {
  const double luma = 0.299 * GetRValue(background) + 0.587 * GetGValue(background) + 0.114 * GetBValue(background);
  return luma > 150 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

SkinPainter::~SkinPainter() { Release(); }

// The handles are set to null so that a second call, from Set or the destructor, deletes nothing
// twice.
void SkinPainter::Release() {
  for (HBRUSH* brush : {&window_, &panel_, &edit_}) {
    if (*brush) DeleteObject(*brush);
    *brush = nullptr;
  }
}

// The colours are copied, so the caller's structure need not stay alive. With null the old colours
// remain in place but are not valid for use, which is what active_ records. Brushes handed out
// earlier are dead after this call.
void SkinPainter::Set(const SkinColors* skin) {
  Release();
  active_ = skin != nullptr;
  if (!skin) return;
  colors_ = *skin;
  window_ = CreateSolidBrush(Rgb(colors_.window));
  panel_ = CreateSolidBrush(Rgb(colors_.panel));
  edit_ = CreateSolidBrush(Rgb(colors_.editBackground));
}

// Moving toward the text colour makes the line stand out on dark and light skins alike: a channel
// of 40 with text at 240 gives 40 + 200 * 0.35 = 110.
COLORREF SkinPainter::Border(COLORREF over) const { return Blend(over, Rgb(colors_.text), 0.35); }

void SkinPainter::FillSurface(HWND hwnd, HDC dc, const RECT& rect, Surface surface, HWND backdrop) const {
  if (active_) {
    FillRect(dc, &rect, Brush(surface));
    return;
  }
  // The plain face is laid down first and remains when there is no backdrop or no theme.
  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  if (!backdrop || !IsAppThemed()) return;
  // A tab's page shows the tab control's themed face, which differs from the window's.
  POINT origin{0, 0};
  // Finds the backdrop's origin in this window's coordinates. For a page at (4, 24) inside the tab
  // control it is (-4, -24), so the shifted drawing lines up with the tab control around it.
  MapWindowPoints(backdrop, hwnd, &origin, 1);
  POINT old;
  OffsetViewportOrgEx(dc, origin.x, origin.y, &old);
  SendMessageW(backdrop, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  // Puts the caller's viewport back; otherwise later drawing would be displaced.
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

// Answers the WM_CTLCOLOR messages. Null means no colours are offered, so the caller should use
// the default ones.
HBRUSH SkinPainter::ControlColors(UINT message, HDC dc, HWND child, const ChildLook& look) const {
  if (!active_) {
    // Labels and check boxes on a page let its themed face show through.
    if (message != WM_CTLCOLORSTATIC || !look.ours || look.edit || !IsAppThemed()) return nullptr;
    // A parent without WS_CHILD is a top-level window, not a page, and has no themed face to show
    // through.
    if (!(GetWindowLongPtrW(GetParent(child), GWL_STYLE) & WS_CHILD)) return nullptr;
    // The parent's background is drawn here and now; the transparent mode and the hollow brush
    // then keep the control from painting over it.
    DrawThemeParentBackground(child, dc, nullptr);
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  SetTextColor(dc, Rgb(colors_.text));
  // Disabled and read-only edit boxes send WM_CTLCOLORSTATIC, so look.edit is needed to keep them
  // in the edit colours.
  if (look.edit || message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
    SetBkColor(dc, Rgb(colors_.editBackground));
    // The painter keeps ownership: the system does not delete a brush returned for these messages.
    return edit_;
  }
  SetBkColor(dc, Rgb(look.surface == Surface::Panel ? colors_.panel : colors_.window));
  return Brush(look.surface);
}

void SkinPainter::DrawButton(const DRAWITEMSTRUCT& item, bool hot, Surface surface) const {
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  // The surface shows in the corners that the rounded face leaves uncovered.
  FillRect(dc, &rect, Brush(surface));
  const bool pressed = item.itemState & ODS_SELECTED;
  const bool disabled = item.itemState & ODS_DISABLED;
  // Focus shows once the keyboard is in use, as the system's buttons do.
  const bool focused = (item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT);
  // Pressed wins over hover, and a disabled button does not react to the mouse.
  const COLORREF face = Rgb(pressed              ? colors_.buttonPressed
                            : (hot && !disabled) ? colors_.buttonHover
                                                 : colors_.buttonFace);
  const COLORREF accent = Rgb(colors_.accent);
  {
    Pen pen(focused ? accent : Border(face));
    HBRUSH fill = CreateSolidBrush(face);
    // Both outlive the inner drawing, so the fill is replaced by a stock brush below before it is
    // deleted; a selected brush must not be deleted.
    Selected p(dc, pen), b(dc, fill);
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 5, 5);
    if (focused) {
      // A second ring: the focus must show on faces of any brightness.
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      RoundRect(dc, rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1, 4, 4);
    }
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(fill);
  }
  const COLORREF text = Rgb(colors_.buttonText);
  SetTextColor(dc, disabled ? Blend(face, text, 0.45) : text);
  SetBkMode(dc, TRANSPARENT);
  Selected font(dc, FontOf(item.hwndItem));
  // The caption moves one pixel right and down with the press.
  if (pressed) OffsetRect(&rect, 1, 1);
  const std::wstring caption = WindowText(item.hwndItem);
  DrawTextW(dc, caption.c_str(), -1, &rect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | ((item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0));
}

// Draws an item of the list as well as the closed field, for which PaintComboBox fills in the
// structure itself.
void SkinPainter::DrawComboItem(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  const bool selected = item.itemState & ODS_SELECTED;
  const bool disabled = item.itemState & ODS_DISABLED;
  COLORREF back = 0;
  COLORREF fore = 0;
  if (active_) {
    back = selected ? Rgb(colors_.accent) : Rgb(colors_.editBackground);
    fore = selected ? Contrast(back) : Rgb(colors_.text);
    // Disabled overrides selected, so a disabled box shows no highlight.
    if (disabled) {
      back = Rgb(colors_.panel);
      fore = Blend(back, Rgb(colors_.text), 0.5);
    }
  } else {
    back = GetSysColor(disabled ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    fore = GetSysColor(disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  }
  Fill(dc, item.rcItem, back);
  // An item number of -1 stands for an empty field: the background is enough.
  if (item.itemID == static_cast<UINT>(-1)) return;
  const auto length = SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0);
  if (length == CB_ERR) return;
  // CB_GETLBTEXT also writes a terminator, which the length does not count; the resize below
  // removes it again.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  RECT rect = item.rcItem;
  rect.left += 3;
  SetTextColor(dc, fore);
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
    SetTextColor(dc, RGB(0, 0, 0));
    DrawFocusRect(dc, &item.rcItem);
  }
}

// The order matters: background, page frame, unselected tabs, then the selected one. PaintTab
// relies on the pen, font and transparent mode selected here.
void SkinPainter::PaintTabs(HWND tab, HDC dc) const {
  RECT client;
  GetClientRect(tab, &client);
  FillRect(dc, &client, window_);
  const int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
  const int current = static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
  // Stays zero when there are no tabs, so the frame then takes the whole client area.
  RECT first{};
  SendMessageW(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  const COLORREF border = Border(Rgb(colors_.window));
  Pen pen(border);
  Selected usePen(dc, pen);
  Selected noFill(dc, GetStockObject(NULL_BRUSH));
  // The frame starts at the first tab's lower edge, which assumes a single row of tabs along the
  // top.
  Rectangle(dc, client.left, first.bottom, client.right, client.bottom);
  Selected font(dc, FontOf(tab));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Rgb(colors_.text));
  // The selected tab last: it overlaps its neighbours and opens onto the page.
  for (int i = 0; i < count; ++i)
    if (i != current) PaintTab(tab, dc, i, false);
  // With no tab selected the index is -1, and nothing is drawn on top.
  if (current >= 0 && current < count) PaintTab(tab, dc, current, true);
}

void SkinPainter::PaintTab(HWND tab, HDC dc, int index, bool selected) const {
  RECT rect;
  SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
  // A rectangle of (50, 2, 100, 22) grows to (48, 0, 102, 23). The extra row at the bottom covers
  // the page frame's line at y = 22, so tab and page run together.
  if (selected) {
    InflateRect(&rect, 2, 0);
    rect.top -= 2;
    rect.bottom += 1;
  }
  Fill(dc, rect, Rgb(selected ? colors_.window : colors_.panel));
  // Left, top and right sides only; a line along the bottom would close the tab off from its page.
  MoveToEx(dc, rect.left, rect.bottom, nullptr);
  LineTo(dc, rect.left, rect.top);
  LineTo(dc, rect.right - 1, rect.top);
  LineTo(dc, rect.right - 1, rect.bottom);
  if (selected) {
    RECT bar{rect.left + 1, rect.top + 1, rect.right - 1, rect.top + 3};
    Fill(dc, bar, Rgb(colors_.accent));
  }
  wchar_t caption[128] = {};
  TCITEMW tcItem{};
  tcItem.mask = TCIF_TEXT;
  tcItem.pszText = caption;
  // One less than the buffer, whose last character stays zero, so a long caption is cut but still
  // terminated.
  tcItem.cchTextMax = 127;
  SendMessageW(tab, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tcItem));
  RECT text = rect;
  text.top += selected ? 2 : 1;
  SetTextColor(dc, Rgb(colors_.text));
  DrawTextW(dc, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The focus mark needs the keyboard focus on the tab control itself and a UI state that does not
  // hide it.
  if (selected && GetFocus() == tab && !(SendMessageW(tab, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
    RECT focus = rect;
    InflateRect(&focus, -3, -3);
    focus.top += 1;
    SetTextColor(dc, RGB(0, 0, 0));
    DrawFocusRect(dc, &focus);
  }
}

void SkinPainter::PaintGroupBox(HWND box, HDC dc, Surface surface) const {
  RECT rect;
  GetClientRect(box, &rect);
  FillRect(dc, &rect, Brush(surface));
  // Selected before the height is measured, as the frame's position depends on this font.
  Selected font(dc, FontOf(box));
  // The frame line runs where the system's does: through the middle of the caption line.
  rect.top += TextHeight(dc) / 2;
  {
    Pen pen(Border(Rgb(colors_.panel)));
    Selected usePen(dc, pen), fill(dc, panel_);
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 6, 6);
  }
  const std::wstring caption = WindowText(box);
  if (caption.empty()) return;
  SIZE size;
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  // Centred on the frame line: with a height of 13, rect.top is 13 / 2 = 6 and the text runs from
  // 6 - 6 = 0 to 13. Six spare pixels of width leave three on each side.
  RECT text{rect.left + 6, rect.top - size.cy / 2, rect.left + 6 + size.cx + 6, rect.top - size.cy / 2 + size.cy};
  // Wipes out the frame line behind the caption.
  Fill(dc, text, Rgb(colors_.panel));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Rgb(colors_.text));
  DrawTextW(dc, caption.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

std::wstring StatusBarText(HWND bar) {
  // The low word holds the length; the high word describes how the part is drawn and must be
  // dropped. Only the first part is read.
  const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0));
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return text;
}

void SkinPainter::PaintStatusBar(HWND bar, HDC dc) const {
  RECT rect;
  GetClientRect(bar, &rect);
  Fill(dc, rect, Rgb(colors_.panel));
  RECT line{rect.left, rect.top, rect.right, rect.top + 1};
  Fill(dc, line, Border(Rgb(colors_.panel)));
  const std::wstring text = StatusBarText(bar);
  Selected font(dc, FontOf(bar));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Rgb(colors_.text));
  // Indents the text and keeps it below the line drawn along the top.
  rect.left += 6;
  rect.top += 1;
  DrawTextW(dc, text.c_str(), -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Works in window coordinates with the origin at the frame's corner, so dc must cover the whole
// window and not just its client area.
void SkinPainter::PaintEditFrame(HWND edit, HDC dc) const {
  RECT rect;
  GetWindowRect(edit, &rect);
  OffsetRect(&rect, -rect.left, -rect.top);
  const COLORREF back = Rgb(colors_.editBackground);
  Selected noFill(dc, GetStockObject(NULL_BRUSH));
  {
    Pen outer(Border(back));
    Selected use(dc, outer);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  }
  // A second ring in the edit colour makes the frame two pixels deep, with just the outer one
  // visible as a border.
  Pen inner(back);
  Selected use(dc, inner);
  Rectangle(dc, rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
}

void SkinPainter::PaintComboBox(HWND combo, HDC dc) const {
  RECT rect;
  GetClientRect(combo, &rect);
  const bool enabled = IsWindowEnabled(combo);
  const COLORREF back = Rgb(enabled ? colors_.editBackground : colors_.panel);
  Fill(dc, rect, back);
  {
    Pen pen(Border(back));
    Selected use(dc, pen), noFill(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  }
  // The arrow button where the combo box itself has it, so that its own drawing of the
  // item on a focus change lands in the field drawn here.
  const int edge = 2;
  const int button = GetSystemMetrics(SM_CXVSCROLL);
  // In a client area 200 wide with a 17 pixel scroll bar width, the button runs from 181 to 198,
  // and the item's field below from 3 to 180.
  RECT arrow{rect.right - edge - button, rect.top + edge, rect.right - edge, rect.bottom - edge};
  const bool dropped = SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
  Fill(dc, arrow, Rgb(dropped ? colors_.buttonPressed : colors_.buttonFace));
  const int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2 + 1;
  const POINT triangle[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
  {
    const COLORREF glyph = enabled ? Rgb(colors_.buttonText) : Blend(back, Rgb(colors_.buttonText), 0.45);
    Pen pen(glyph);
    HBRUSH fill = CreateSolidBrush(glyph);
    Selected use(dc, pen), brush(dc, fill);
    Polygon(dc, triangle, 3);
    // Takes the fill out of the device context before it is deleted; the scope object restores the
    // original brush afterwards.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(fill);
  }
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_COMBOBOX;
  item.hwndItem = combo;
  item.hDC = dc;
  // Without a selection CB_GETCURSEL returns -1, which DrawComboItem treats as an empty field.
  item.itemID = static_cast<UINT>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  // The field is highlighted only while the box has the focus and its list is closed; with the
  // list open, the highlight belongs there.
  item.itemState = ODS_COMBOBOXEDIT | (enabled ? 0 : ODS_DISABLED) |
                   (GetFocus() == combo && !dropped ? ODS_SELECTED | ODS_FOCUS : 0) |
                   ((SendMessageW(combo, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) ? ODS_NOFOCUSRECT : 0);
  item.rcItem = {rect.left + edge + 1, rect.top + edge + 1, arrow.left - 1, rect.bottom - edge - 1};
  Selected font(dc, FontOf(combo));
  DrawComboItem(item);
}

void SkinPainter::PaintLoweredPanel(HDC dc, const RECT& rect) const {
  if (!active_) {
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    // DrawEdge takes a rectangle it may change, and the caller's is const.
    RECT edge = rect;
    DrawEdge(dc, &edge, BDR_SUNKENINNER, BF_RECT);
    return;
  }
  const COLORREF panel = Rgb(colors_.panel);
  Fill(dc, rect, panel);
  RECT top{rect.left, rect.top, rect.right, rect.top + 1}, left{rect.left, rect.top, rect.left + 1, rect.bottom};
  RECT bottom{rect.left, rect.bottom - 1, rect.right, rect.bottom},
      right{rect.right - 1, rect.top, rect.right, rect.bottom};
  // Shadow at the top and left with light at the bottom and right makes the panel look sunken. The
  // light edges are filled last and so take the two corners they share with the dark ones.
  const COLORREF shadow = Blend(panel, RGB(0, 0, 0), 0.3), light = Blend(panel, RGB(255, 255, 255), 0.5);
  Fill(dc, top, shadow);
  Fill(dc, left, shadow);
  Fill(dc, bottom, light);
  Fill(dc, right, light);
}

}  // namespace korvalin
