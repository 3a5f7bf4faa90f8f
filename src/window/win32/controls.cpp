/*
 * Wraps the common Win32 controls in C++ objects and lets a skin painter draw them. Control::Make
 * creates a child window and ties it to its object through a window property, which Control::From
 * reads back. A control's notifications go to its parent, which passes them to HandleChildMessage;
 * this finds the object, whose OnCommand or OnNotify runs the callback. Skinned painting goes two
 * ways: through window subclasses that hold the painter's address, and through the owner-draw and
 * colour messages that HandleChildMessage answers. The painter therefore has to outlive the
 * windows.
 */
#include "window/win32/controls.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/win32/win32_text.h"
#include "window/win32/dpi.h"
#include "window/win32/skin_painter.h"
#include "window/win32/window_class.h"

namespace korvalin {
namespace {

const wchar_t kPageClass[] = L"KorvalinPage";

// The subclass stores the painter's address, not a copy, so a later change of skin in the same
// painter is seen by every control attached to it.
void AttachPainter(HWND hwnd, SUBCLASSPROC proc, const SkinPainter& painter) {
  SetWindowSubclass(hwnd, proc, 1, reinterpret_cast<DWORD_PTR>(&painter));
}

// The surface a control lies on decides the background painted behind it. A window without a
// wrapper counts as lying on the plain window background.
Surface SurfaceOf(HWND hwnd) {
  const Control* control = Control::From(hwnd);
  return control ? control->surface : Surface::Window;
}

void PaintGroupBoxOn(const SkinPainter& painter, HWND box, HDC dc) { painter.PaintGroupBox(box, dc, SurfaceOf(box)); }

// WM_PAINT by the painter while a skin is active; the control's own painting otherwise.
// `paint` is a painter's method or a function given the painter, the control and the DC.
template <auto paint>
LRESULT SkinnedPaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR data) {
  const auto* painter = reinterpret_cast<const SkinPainter*>(data);
  // Asked anew for each message, so switching a skin on or off needs a repaint but no change to
  // the subclass.
  if (painter->Active()) {
    // Says the background is done without painting it, which avoids flicker. The painter's method
    // then has to cover the whole control itself.
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      std::invoke(paint, *painter, hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    // Here the caller supplies the DC in wParam, so there is no BeginPaint and no update region to
    // validate.
    if (message == WM_PRINTCLIENT) {
      std::invoke(paint, *painter, hwnd, reinterpret_cast<HDC>(wParam));
      return 0;
    }
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The wrapper of a control lies in a window property under a name of our own, never in
// GWLP_USERDATA: the main window, the splash and the build's mailbox keep other things
// there, and a window that is no control of ours must never pass for one.
LPCWSTR WrapperProperty() {
  // Registered once, on first use. The atom stands for the name in every later property call.
  static const ATOM kAtom = GlobalAddAtomW(L"Korvalin.Control.Wrapper");
  return MAKEINTATOM(kAtom);
}

// The property goes with the window, before the window is gone.
LRESULT CALLBACK ForgetWrapper(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  if (message == WM_NCDESTROY) {
    RemovePropW(hwnd, WrapperProperty());
    // WM_NCDESTROY is the last message a window gets, so the subclass takes itself off here.
    // DefSubclassProc still passes the message on to the rest of the chain.
    RemoveWindowSubclass(hwnd, ForgetWrapper, id);
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

// Does not destroy the window; that is left to Destroy or to the parent. If the parent has already
// destroyed it, hwnd_ is still set, and the comparison with `this` keeps the property of another
// control that got the same handle value.
Control::~Control() {
  // A window that outlives its wrapper must not lead to it.
  if (hwnd_ && From(hwnd_) == this) RemovePropW(hwnd_, WrapperProperty());
}

Control* Control::From(HWND hwnd) { return hwnd ? static_cast<Control*>(GetPropW(hwnd, WrapperProperty())) : nullptr; }

// Creates the window with no size; Place gives it one later. Messages sent during creation find no
// wrapper yet, because the property is set only once CreateWindowExW has returned. On failure
// hwnd_ stays null and nothing is attached.
void Control::Make(const wchar_t* windowClass, const std::string& text, DWORD style, DWORD exStyle, HWND parent,
                   int id) {
  hwnd_ = CreateWindowExW(exStyle, windowClass, Widen(text).c_str(), style | WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) return;
  SetPropW(hwnd_, WrapperProperty(), this);
  SetWindowSubclass(hwnd_, ForgetWrapper, 0, 0);
}

// The box is in layout units, which are scaled to pixels for the given DPI here, so callers keep
// one layout for all resolutions.
void Control::Place(const Box& box, int dpi) {
  MoveWindow(hwnd_, Scale(box.x, dpi), Scale(box.y, dpi), Scale(box.w, dpi), Scale(box.h, dpi), TRUE);
}

void Control::SetText(const std::string& text) {
  // Setting the same text again would repaint the control for nothing.
  if (Text() != text) SetWindowTextW(hwnd_, Widen(text).c_str());
}

std::string Control::Text() const {
  // One character more than the length, for the terminator that GetWindowTextW writes. The length
  // reported beforehand may be larger than the text, so the string is cut to the count really
  // copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

void Control::Enable(bool enabled) {
  if (Enabled() == enabled) return;
  // A disabled window that keeps the focus would swallow the keyboard. The focus moves on before
  // disabling, to the next tab stop, or to the top-level window when the search finds none or
  // comes back to this control.
  if (!enabled && GetFocus() == hwnd_) {
    const HWND root = GetAncestor(hwnd_, GA_ROOT);
    const HWND next = GetNextDlgTabItem(root, hwnd_, FALSE);
    SetFocus(next && next != hwnd_ ? next : root);
  }
  EnableWindow(hwnd_, enabled);
}

void Control::Show(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }

// DestroyWindow sends WM_NCDESTROY, which removes the wrapper property. Clearing the handle makes
// a second call harmless and leaves the destructor nothing to do.
void Control::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

// Gives the width in layout units, so that it can be compared with a Box. It is measured with the
// font the control has at the moment; set the font first and measure again after changing it.
// Ampersands mark the access key and are not drawn as characters, so they are taken out.
int Control::CaptionWidth(int dpi) const {
  std::wstring text = Widen(Text());
  text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
  HDC dc = GetDC(hwnd_);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  // Rounded up: a caption a fraction of a pixel too wide for its room is cut.
  return (extent.cx * kLayoutDpi + dpi - 1) / dpi;
}

// Puts `window` directly beneath `after` in the z-order, or on top when `after` is null. Among
// siblings this order is also the one that the Tab and arrow keys follow.
void StackAfter(HWND window, HWND after) {
  SetWindowPos(window, after ? after : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Button::Create(HWND parent, int id, const std::string& caption) {
  Make(WC_BUTTONW, caption, BS_PUSHBUTTON | WS_TABSTOP, 0, parent, id);
  // Hover tracking is handed this object by address, so the Button has to stay where it is while
  // its window lives.
  SetWindowSubclass(hwnd_, TrackHover, 1, reinterpret_cast<DWORD_PTR>(this));
}

// As an owner-drawn button it asks its parent to paint it by WM_DRAWITEM, which HandleChildMessage
// passes to the painter; otherwise the system draws it.
void Button::SetOwnerDraw(bool ownerDraw) {
  SendMessageW(hwnd_, BM_SETSTYLE, ownerDraw ? BS_OWNERDRAW : BS_PUSHBUTTON, TRUE);
}

bool Button::OnCommand(WORD code) {
  // An owner-drawn button reports the second click of a double click as a double click.
  if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return false;
  if (onClick) onClick();
  return true;
}

// Windows reports the mouse leaving only on request, and each request is good for one report. hot_
// keeps it to one request per visit: the first move sets it and asks, the leave message clears it,
// so the next move asks again. Both changes repaint the button, as its face depends on Hot().
LRESULT CALLBACK Button::TrackHover(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<Button*>(data);
  if (message == WM_MOUSEMOVE && !self->hot_) {
    self->hot_ = true;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
    TrackMouseEvent(&track);
    InvalidateRect(hwnd, nullptr, FALSE);
  } else if (message == WM_MOUSELEAVE) {
    self->hot_ = false;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// With `toggles` the box flips its own mark before it reports the click. Without it a click
// changes nothing on screen, and the mark moves only when SetChecked is called.
void CheckBox::Create(HWND parent, int id, const std::string& caption, bool toggles) {
  Make(WC_BUTTONW, caption, (toggles ? BS_AUTOCHECKBOX : BS_CHECKBOX) | WS_TABSTOP, 0, parent, id);
}

bool CheckBox::Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool checked) { SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0); }

bool CheckBox::OnCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  if (onClick) onClick();
  return true;
}

// WS_GROUP on the first button starts the group. The buttons that follow it in z-order without
// that style belong to it, both for the arrow keys and for clearing the other marks when one is
// chosen.
void RadioButton::Create(HWND parent, int id, const std::string& caption, bool firstOfGroup) {
  // Automatic: the dialog manager's arrow keys then choose the next aircraft, not merely
  // move the focus rectangle to it.
  Make(WC_BUTTONW, caption, BS_AUTORADIOBUTTON | (firstOfGroup ? WS_GROUP | WS_TABSTOP : 0), 0, parent, id);
}

bool RadioButton::Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void RadioButton::SetChecked(bool checked) {
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool RadioButton::OnCommand(WORD code) {
  if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return false;
  if (onClick) onClick();
  return true;
}

// SS_NOPREFIX shows an ampersand in the text as it is, instead of underlining the next letter.
void Label::Create(HWND parent, int id, const std::string& text, DWORD align) {
  Make(WC_STATICW, text, align | SS_NOPREFIX, 0, parent, id);
}

void ProgressBar::Create(HWND parent, int id) {
  // Smooth: the skin's colour as one bar, not the classic look's blocks.
  Make(PROGRESS_CLASSW, "", PBS_SMOOTH, 0, parent, id);
  SendMessageW(hwnd_, PBM_SETRANGE32, 0, kSteps);
}

// `done` is a fraction of the whole. Values outside 0 to 1 are clamped: 0.5 sets half of kSteps,
// 1.2 sets kSteps.
void ProgressBar::SetDone(double done) {
  const double clamped = done < 0 ? 0 : done > 1 ? 1 : done;
  SendMessageW(hwnd_, PBM_SETPOS, static_cast<WPARAM>(std::lround(clamped * kSteps)), 0);
}

// The bar keeps the colours it was sent and does not ask the painter again, so this has to be
// called after each change of skin. Without a skin, CLR_DEFAULT and a null theme name bring back
// the system's look.
void ProgressBar::Paint(const SkinPainter& painter) {
  const bool skinned = painter.Active();
  // A visual style draws the bar in its own colours and would hide the skin's. A blank
  // names no style on Windows and Wine alike; Wine keeps the style for an empty name.
  SetWindowTheme(hwnd_, skinned ? L" " : nullptr, skinned ? L" " : nullptr);
  SendMessageW(hwnd_, PBM_SETBARCOLOR, 0, skinned ? Rgb(painter.Colors().accent) : CLR_DEFAULT);
  SendMessageW(hwnd_, PBM_SETBKCOLOR, 0, skinned ? Rgb(painter.Colors().editBackground) : CLR_DEFAULT);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Edit::Create(HWND parent, int id, const std::string& text, const SkinPainter& painter) {
  Make(WC_EDITW, text, ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, parent, id);
  AttachPainter(hwnd_, PaintFrame, painter);
}

// Only the frame is painted here, which needs the DC of the whole window rather than of the client
// area. The inside stays with the edit control, which gets its colours through the WM_CTLCOLOR
// messages.
LRESULT CALLBACK Edit::PaintFrame(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  const auto* painter = reinterpret_cast<const SkinPainter*>(data);
  if (message == WM_NCPAINT && painter->Active()) {
    HDC dc = GetWindowDC(hwnd);
    painter->PaintEditFrame(hwnd, dc);
    ReleaseDC(hwnd, dc);
    return 0;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

void Edit::ShowEnd() {
  // A long path shows its end, where the file name is; the caret is not seen in a
  // read-only box.
  const auto length = static_cast<WPARAM>(GetWindowTextLengthW(hwnd_));
  // Start and end are equal, so nothing is selected; the call only puts the caret behind the last
  // character for EM_SCROLLCARET to scroll to.
  SendMessageW(hwnd_, EM_SETSEL, length, static_cast<LPARAM>(length));
  SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
}

void Edit::SetMargins(int dpi) {
  SendMessageW(hwnd_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(Scale(3, dpi), Scale(3, dpi)));
}

void GroupBox::Create(HWND parent, int id, const std::string& caption, const SkinPainter& painter) {
  // Painted beneath the controls it frames (see SendToBack), never over them.
  Make(WC_BUTTONW, caption, BS_GROUPBOX | WS_CLIPSIBLINGS, 0, parent, id);
  AttachPainter(hwnd_, Paint, painter);
}

void GroupBox::SendToBack() { SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

LRESULT CALLBACK GroupBox::Paint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  return SkinnedPaint<&PaintGroupBoxOn>(hwnd, message, wParam, lParam, data);
}

// Parent and id are kept because SetItems makes the buttons later. The buttons are siblings of the
// frame, not its children, and take the ids after `id`, which the caller has to leave free.
void RadioGroup::Create(HWND parent, int id, const SkinPainter& painter) {
  GroupBox::Create(parent, id, "", painter);
  parent_ = parent;
  id_ = id;
}

void RadioGroup::SetItems(const std::vector<std::string>& captions) {
  // Clearing the list alone would leave the old buttons on screen, since a wrapper's destructor
  // does not destroy its window.
  for (const std::unique_ptr<RadioButton>& item : items_) item->Destroy();
  items_.clear();
  picked_ = -1;
  HWND previous = nullptr;
  for (size_t i = 0; i < captions.size(); ++i) {
    auto item = std::make_unique<RadioButton>();
    item->Create(parent_, id_ + 1 + static_cast<int>(i), captions[i], i == 0);
    // Each button goes beneath the one before it, so the arrow keys run through the items in the
    // order of the captions.
    StackAfter(item->Handle(), previous);
    previous = item->Handle();
    item->surface = Surface::Panel;
    // The button has already marked itself when the click arrives, so the test is against picked_
    // and not Selected(). A click on the item already picked reports nothing. onPick runs while
    // picked_ still holds the old index.
    item->onClick = [this, i] {
      const int index = static_cast<int>(i);
      if (index == picked_) return;
      if (onPick) onPick(index);
      Select(index);
    };
    items_.push_back(std::move(item));
  }
  // Starts with no item marked and the first one as the tab stop.
  Select(-1);
}

// Lays the items out in rows of kColumns equal columns, 8 units being left free at either side. A
// wide caption takes several columns, rounded up: with columns of 90 units, a need of 100 gives
// (100 + 89) / 90 = 2. One wider than the whole row is held to kColumns.
std::vector<RadioGroup::Slot> RadioGroup::Flow(int width, int dpi) const {
  const int column = (width - 16) / kColumns;
  std::vector<Slot> slots;
  Slot next;
  for (const std::unique_ptr<RadioButton>& item : items_) {
    const int need = item->CaptionWidth(dpi) + kMarkRoom;
    const int span = std::min(kColumns, (need + column - 1) / column);
    // An item that does not fit into the rest of the row starts the next one. The wrap waits for
    // that item, so a row filled exactly by the last item is not followed by an empty line.
    if (next.column + span > kColumns) next = {next.line + 1, 0, 1};
    slots.push_back({next.line, next.column, span});
    next.column += span;
  }
  return slots;
}

// The number of rows for a frame of this width, at least one even without items. Pass the width
// that PlaceColumns will get, or the height reserved may not match the rows placed.
int RadioGroup::Lines(int width, int dpi) const {
  const std::vector<Slot> slots = Flow(width, dpi);
  return slots.empty() ? 1 : slots.back().line + 1;
}

void RadioGroup::PlaceColumns(const Box& frame, int dpi) {
  Place(frame, dpi);
  const std::vector<Slot> slots = Flow(frame.w, dpi);
  const int lines = slots.empty() ? 1 : slots.back().line + 1;
  const int inner = frame.w - 16;
  // Centred below the frame line, which runs half a text line below the frame's top.
  const int line = frame.y + 6;
  // Half of the free height goes above the first row. What is taken up is one item's height plus
  // one line pitch for each further row.
  const int y = line + (frame.h - 6 - kItemHeight - (lines - 1) * kLinePitch) / 2;
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& slot = slots[i];
    // Multiplying before dividing keeps the rounding from adding up over the columns. With an
    // inner width of 200 and three columns, the last would start at 400 / 3 = 133 rather than 2 *
    // 66 = 132.
    items_[i]->Place({frame.x + 8 + inner * slot.column / kColumns, y + slot.line * kLinePitch,
                      inner * slot.span / kColumns, kItemHeight},
                     dpi);
  }
}

// Reads the marks of the buttons themselves, not picked_, so right after a click it can be ahead
// of picked_.
int RadioGroup::Selected() const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->Checked()) return static_cast<int>(i);
  return -1;
}

// Sets the mark without calling onPick. A negative index clears the whole group.
void RadioGroup::Select(int index) {
  picked_ = index;
  for (size_t i = 0; i < items_.size(); ++i) {
    const bool on = static_cast<int>(i) == index;
    items_[i]->SetChecked(on);
    // The keyboard enters the group at its selected item.
    LONG_PTR style = GetWindowLongPtrW(items_[i]->Handle(), GWL_STYLE);
    // One item holds the tab stop, so Tab visits the group once. Select(2) gives it to the third
    // item and takes it from the others; Select(-1) gives it to the first, or the keyboard could
    // not get in.
    style = (on || (index < 0 && i == 0)) ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    SetWindowLongPtrW(items_[i]->Handle(), GWL_STYLE, style);
  }
}

void ComboBox::Create(HWND parent, int id, const SkinPainter& painter) {
  // The items are drawn by the parent's WM_DRAWITEM handling, but CBS_HASSTRINGS lets the list
  // keep their texts, which Item reads back.
  Make(WC_COMBOBOXW, "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP, 0, parent,
       id);
  AttachPainter(hwnd_, Paint, painter);
}

LRESULT CALLBACK ComboBox::Paint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  return SkinnedPaint<&SkinPainter::PaintComboBox>(hwnd, message, wParam, lParam, data);
}

void ComboBox::SetItems(const std::vector<std::string>& items) {
  // One repaint for the whole list.
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  // This also drops the selection, so the caller has to select again after filling the list.
  SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items)
    SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so onSelect runs for the user's choices and not for this
// call. An index of -1 clears the selection.
void ComboBox::Select(int index) { SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

// Sets the row height from the control's current font, so it belongs after the font is set. A
// third is added as room: a text height of 15 gives 15 + 5 = 20 pixels.
void ComboBox::FitItems() {
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  const auto height = static_cast<LPARAM>(tm.tmHeight + tm.tmHeight / 3);
  // Index -1 means the closed box. The list's rows are a separate setting, made through index 0
  // for all of them because the style is of fixed height.
  SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
  SendMessageW(hwnd_, CB_SETITEMHEIGHT, 0, height);
}

int ComboBox::Selected() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }

int ComboBox::Count() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }

std::string ComboBox::Item(int index) const {
  const LRESULT length = SendMessageW(hwnd_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // An index outside the list gives an empty string.
  if (length == CB_ERR) return "";
  // CB_GETLBTEXTLEN leaves out the terminator that CB_GETLBTEXT writes, hence one character more
  // here and the cut afterwards.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(hwnd_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return Narrow(text);
}

bool ComboBox::OnCommand(WORD code) {
  if (code != CBN_SELCHANGE) return false;
  if (onSelect) onSelect(Selected());
  return true;
}

void TabControl::Create(HWND parent, int id, const SkinPainter& painter) {
  // The pages lie over it as its siblings; it must not paint over them.
  Make(WC_TABCONTROLW, "", WS_TABSTOP | WS_CLIPSIBLINGS, 0, parent, id);
  AttachPainter(hwnd_, Paint, painter);
}

void TabControl::AddTab(const std::string& caption) {
  std::wstring text = Widen(caption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  // The count of tabs is the index just past the last one, so the new tab is appended.
  const auto count = SendMessageW(hwnd_, TCM_GETITEMCOUNT, 0, 0);
  SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&item));
}

// TCM_SETCURSEL sends no TCN_SELCHANGE, so onChange is called here by hand. A change made by the
// user comes through OnNotify instead, and both ways end in the same callback.
void TabControl::Select(int index) {
  SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  if (onChange) onChange(index);
}

int TabControl::Selected() const { return static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)); }

RECT TabControl::PageArea() const {
  RECT rect;
  GetClientRect(hwnd_, &rect);
  // FALSE asks for the way from the control's full rectangle to the area left beneath its tabs.
  // The result is in pixels, relative to the tab control's own client area.
  SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

bool TabControl::OnNotify(const NMHDR& header, LRESULT& result) {
  if (header.code != TCN_SELCHANGE) return false;
  if (onChange) onChange(Selected());
  result = 0;
  return true;
}

LRESULT CALLBACK TabControl::Paint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  return SkinnedPaint<&SkinPainter::PaintTabs>(hwnd, message, wParam, lParam, data);
}

ToolTip::~ToolTip() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void ToolTip::Create(HWND owner) {
  hwnd_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0,
                          owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Long reasons wrap instead of running off the screen.
  if (hwnd_) SendMessageW(hwnd_, TTM_SETMAXTIPWIDTH, 0, 320);
}

// The tip belongs to a rectangle in the client area of `window`, known by window and id together.
// An earlier tip of the same pair is removed first, so calling again replaces it, and an empty
// text just takes it away.
void ToolTip::SetTip(HWND window, UINT_PTR id, const RECT& area, const std::string& text) {
  if (!hwnd_) return;
  std::wstring wide = Widen(text);
  TOOLINFOW info{};
  info.cbSize = sizeof(info);
  // Lets the tooltip watch the window's mouse messages itself, so nothing has to be relayed to it.
  info.uFlags = TTF_SUBCLASS;
  info.hwnd = window;
  info.uId = id;
  info.rect = area;
  info.lpszText = wide.data();
  SendMessageW(hwnd_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  if (!text.empty()) SendMessageW(hwnd_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void StatusBar::Create(HWND parent, int id, const SkinPainter& painter) {
  Make(STATUSCLASSNAMEW, "", SBARS_TOOLTIPS, 0, parent, id);
  // The one panel is the last: like the status bars pilots know, it runs to the right edge,
  // so long messages are not cut at its nominal 200 pixels.
  int edges[] = {-1};
  SendMessageW(hwnd_, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(edges));
  AttachPainter(hwnd_, Paint, painter);
}

void StatusBar::SetPanelText(const std::string& text) {
  SendMessageW(hwnd_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  // The tip shows the whole message when the panel is too narrow for it.
  SendMessageW(hwnd_, SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

std::string StatusBar::PanelText() const { return Narrow(StatusBarText(hwnd_)); }

// A status bar works out its own place along the parent's bottom edge when it gets WM_SIZE,
// whatever the parameters. Call it after the parent has changed size.
void StatusBar::Fit() { SendMessageW(hwnd_, WM_SIZE, 0, 0); }

int StatusBar::Height() const {
  RECT rect;
  GetWindowRect(hwnd_, &rect);
  return rect.bottom - rect.top;
}

LRESULT CALLBACK StatusBar::Paint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  return SkinnedPaint<&SkinPainter::PaintStatusBar>(hwnd, message, wParam, lParam, data);
}

void Page::Create(HWND parent, int id, const SkinPainter& painter, HWND backdrop) {
  RegisterWindowClass(kPageClass, Proc, IDC_ARROW);
  painter_ = &painter;
  backdrop_ = backdrop;
  // Tab and arrow keys go into the page's controls as into a dialog's.
  Make(kPageClass, "", WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, parent, id);
  // Above the backdrop, so that the keyboard and the mouse reach the page's controls.
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The controls on a page send their notifications to the page, not to the main window, so they are
// handled here. Until Make has set the wrapper property, messages fall through to the default
// procedure.
LRESULT CALLBACK Page::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only Page::Create makes windows of the page's class, each with its Page.
  auto* self = static_cast<Page*>(From(hwnd));  // NOLINT(cppcoreguidelines-pro-type-static-cast-downcast)
  if (self && self->painter_) {
    LRESULT result = 0;
    if (HandleChildMessage(*self->painter_, message, wParam, lParam, result)) return result;
    if (message == WM_ERASEBKGND || message == WM_PRINTCLIENT) {
      RECT rect;
      GetClientRect(hwnd, &rect);
      // Both messages carry the DC in wParam. The backdrop is handed on so that the painter can
      // take it into account when filling the page.
      self->painter_->FillSurface(hwnd, reinterpret_cast<HDC>(wParam), rect, Surface::Window, self->backdrop_);
      return 1;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Returns true when the message is dealt with, and `result` is then what the window procedure has
// to return. On false the caller goes on to its default handling.
bool HandleChildMessage(const SkinPainter& painter, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      // lParam is the control's handle. It is null for menus and accelerators, for which From
      // gives null, so those are left to the caller.
      if (Control* control = Control::From(reinterpret_cast<HWND>(lParam)))
        if (control->OnCommand(HIWORD(wParam))) return result = 0, true;
      return false;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (Control* control = Control::From(header->hwndFrom)) return control->OnNotify(*header, result);
      return false;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType == ODT_BUTTON) {
        // A button without a Button wrapper is still drawn, just without the hover look.
        const auto* button = dynamic_cast<Button*>(Control::From(item->hwndItem));
        painter.DrawButton(*item, button && button->Hot(), SurfaceOf(item->hwndItem));
      } else if (item->CtlType == ODT_COMBOBOX) {
        painter.DrawComboItem(*item);
      } else {
        return false;
      }
      return result = TRUE, true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: {
      const auto child = reinterpret_cast<HWND>(lParam);
      const Control* control = Control::From(child);
      // A read-only edit asks for its colours with WM_CTLCOLORSTATIC, as a label does. The message
      // cannot tell the two apart, so the wrapper's type does.
      const ChildLook look{.ours = control != nullptr,
                           .edit = dynamic_cast<const Edit*>(control) != nullptr,
                           .surface = SurfaceOf(child)};
      // A null brush means the painter leaves this child alone, and the default colours apply.
      if (HBRUSH brush = painter.ControlColors(message, reinterpret_cast<HDC>(wParam), child, look)) {
        result = reinterpret_cast<LRESULT>(brush);
        return true;
      }
      return false;
    }
    default: return false;
  }
}

}  // namespace korvalin
