#pragma once
// Thin wrappers of the Win32 controls the windows are made of. Each control keeps a
// pointer to its wrapper in a window property of ours, so that a parent can hand a
// notification to the wrapper's callback without a table of IDs.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/win32/skin_painter.h"

namespace korvalin {

// A rectangle in layout pixels (kLayoutDpi), relative to the parent's client area.
struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

class Control {
 public:
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  HWND Handle() const { return hwnd_; }
  // The wrapper of one of our controls; null for any other window.
  static Control* From(HWND hwnd);

  void Place(const Box& box, int dpi);
  void SetText(const std::string& text);
  std::string Text() const;
  // Disabling the control that has the keyboard focus first moves the focus on, so the
  // keyboard never ends up nowhere.
  void Enable(bool enabled);
  bool Enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
  void Show(bool visible);
  // Destroys the window now rather than with its parent: for a control made anew.
  void Destroy();
  // The caption's width in layout pixels with the control's font; an access key's "&" is
  // not drawn.
  int CaptionWidth(int dpi) const;

  Surface surface = Surface::Window;

  // The parent hands these on; true when handled.
  virtual bool OnCommand(WORD /*code*/) { return false; }
  virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }

 protected:
  void Make(const wchar_t* windowClass, const std::string& text, DWORD style, DWORD exStyle, HWND parent, int id);
  HWND hwnd_ = nullptr;
};

// A push button, drawn by the skin painter while a skin is active.
class Button : public Control {
 public:
  void Create(HWND parent, int id, const std::string& caption);
  void SetOwnerDraw(bool ownerDraw);
  bool Hot() const { return hot_; }
  bool OnCommand(WORD code) override;

  std::function<void()> onClick;

 private:
  static LRESULT CALLBACK TrackHover(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  bool hot_ = false;
};

class CheckBox : public Control {
 public:
  // `toggles`: the box ticks itself on a click; otherwise only SetChecked changes it.
  void Create(HWND parent, int id, const std::string& caption, bool toggles);
  bool Checked() const;
  void SetChecked(bool checked);
  bool OnCommand(WORD code) override;

  std::function<void()> onClick;
};

class RadioButton : public Control {
 public:
  void Create(HWND parent, int id, const std::string& caption, bool firstOfGroup);
  bool Checked() const;
  void SetChecked(bool checked);
  bool OnCommand(WORD code) override;

  std::function<void()> onClick;
};

class Label : public Control {
 public:
  void Create(HWND parent, int id, const std::string& text, DWORD align = SS_LEFT);
};

// A progress bar that fills from 0 to 1; in the skin's colours while a skin is active.
class ProgressBar : public Control {
 public:
  static constexpr int kSteps = 1000;

  void Create(HWND parent, int id);
  void SetDone(double done);
  // Follows the painter: the skin's accent on its edit background, or the system's look.
  void Paint(const SkinPainter& painter);
};

// A read-only edit box: paths change only through the commands.
class Edit : public Control {
 public:
  // Its frame takes the skin's colours.
  void Create(HWND parent, int id, const std::string& text, const SkinPainter& painter);
  void ShowEnd();
  // Room between the frame and the text; a new font resets it.
  void SetMargins(int dpi);

 private:
  static LRESULT CALLBACK PaintFrame(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
};

// A group box; painted by the skin painter while a skin is active.
class GroupBox : public Control {
 public:
  void Create(HWND parent, int id, const std::string& caption, const SkinPainter& painter);
  // To the bottom of its siblings: the controls it frames paint over it. A box inside
  // another goes to the bottom first.
  void SendToBack();

 private:
  static LRESULT CALLBACK Paint(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
};

// A radio group: a frame without caption and its items in columns, line after line.
// `onPick` gets the picked index before the selection moves, and only when the pick
// changes it.
class RadioGroup : public GroupBox {
 public:
  static constexpr int kColumns = 4;
  static constexpr int kOneLineHeight = 38;  // a frame of one line of items
  static constexpr int kLinePitch = 20;

  void Create(HWND parent, int id, const SkinPainter& painter);
  // The items, made anew first in the parent's tab order, with the ids after the frame's;
  // none selected.
  void SetItems(const std::vector<std::string>& captions);
  // The lines the items take in a frame that wide: each item takes as many columns as its
  // caption needs, and goes to the next line when the columns left are too few.
  int Lines(int width, int dpi) const;
  // The frame holds Lines() lines.
  void PlaceColumns(const Box& frame, int dpi);
  int Count() const { return static_cast<int>(items_.size()); }
  int Selected() const;  // -1 for none
  void Select(int index);
  RadioButton& Item(int index) { return *items_[static_cast<size_t>(index)]; }
  const RadioButton& Item(int index) const { return *items_[static_cast<size_t>(index)]; }

  std::function<void(int)> onPick;

 private:
  static constexpr int kItemHeight = 17;
  static constexpr int kMarkRoom = 20;  // the radio mark and the gap before the caption
  struct Slot {
    int line = 0;
    int column = 0;
    int span = 1;
  };
  std::vector<Slot> Flow(int width, int dpi) const;

  HWND parent_ = nullptr;
  int id_ = 0;
  std::vector<std::unique_ptr<RadioButton>> items_;
  // The item last selected: an automatic radio button is checked already when its click
  // arrives, so its check mark cannot tell a new pick from the old one.
  int picked_ = -1;
};

// Puts `window` right after `after` in its parent's tab order, or first for null.
void StackAfter(HWND window, HWND after);

// A drop-down list without typing; its items are drawn by the skin painter, and the whole
// box while a skin is active.
class ComboBox : public Control {
 public:
  void Create(HWND parent, int id, const SkinPainter& painter);
  void SetItems(const std::vector<std::string>& items);
  void Select(int index);
  int Selected() const;
  // Item heights for the font it has now: owner-drawn items do not follow the font.
  void FitItems();
  std::string Item(int index) const;
  int Count() const;
  bool OnCommand(WORD code) override;

  std::function<void(int)> onSelect;

 private:
  static LRESULT CALLBACK Paint(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
};

class TabControl : public Control {
 public:
  void Create(HWND parent, int id, const SkinPainter& painter);
  void AddTab(const std::string& caption);
  void Select(int index);
  int Selected() const;
  // The client rectangle left for the pages, in the tab control's coordinates.
  RECT PageArea() const;
  bool OnNotify(const NMHDR& header, LRESULT& result) override;

  std::function<void(int)> onChange;

 private:
  static LRESULT CALLBACK Paint(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
};

// Tips that show while the mouse rests over an area of a window: over a disabled control
// too, whose parent receives the mouse in its place.
class ToolTip {
 public:
  ToolTip() = default;
  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;
  ~ToolTip();

  void Create(HWND owner);
  // Shows `text` over `area` of `window`'s client area; an empty text removes the tip.
  // `id` tells the tips of one window apart.
  void SetTip(HWND window, UINT_PTR id, const RECT& area, const std::string& text);

 private:
  HWND hwnd_ = nullptr;
};

// The status bar with one panel across its width.

class StatusBar : public Control {
 public:
  void Create(HWND parent, int id, const SkinPainter& painter);
  void SetPanelText(const std::string& text);
  std::string PanelText() const;
  // Follows the parent's width; the control picks its own height from its font.
  void Fit();
  int Height() const;

 private:
  static LRESULT CALLBACK Paint(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
};

// A plain child window that holds the controls of one tab, hands their notifications to
// their wrappers and lets the skin painter colour them. It lies over `backdrop`, the tab
// control, whose face it shows in the system look.
class Page : public Control {
 public:
  void Create(HWND parent, int id, const SkinPainter& painter, HWND backdrop);

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  const SkinPainter* painter_ = nullptr;
  HWND backdrop_ = nullptr;
};

// What every window holding controls does with its children's messages: notifications
// to the wrappers, colours and owner drawing to the painter. True when handled.
bool HandleChildMessage(const SkinPainter& painter, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace korvalin
