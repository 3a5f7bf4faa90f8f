/*
 * Creates the application's top-level window, routes its messages, and passes user events to the
 * controller while showing what the controller sets. Create must come first, since it makes the
 * window and the controls the other methods work on; Connect then supplies the controller, and
 * events that may arrive before it test the pointer. Clicks and picks run inside Command, which
 * reports errors and counts nesting, because an event may pump messages and let another event
 * start inside it. That count decides whether a close happens at once or waits. Font, DPI or
 * control changes all end in Fit, which sizes the frame, lays out the controls and places the
 * tips.
 */
#include "window/win32/main_window.h"
#include "window/win32/window_class.h"

#include <uxtheme.h>

#include "common/error.h"
#include "platform/win32/win32_text.h"
#include "window/main_controller.h"
#include "window/win32/status_timer.h"
#include "window/win32/system_dialogs.h"

namespace korvalin {
namespace {

// There is no sizing border, so the size changes only through code. FitFrame computes the outer
// size from these same two style constants; a style changed at creation alone would give a wrong
// client area.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

// EnumChildWindows also visits children of children, so controls on the pages are reached too.
// Returning TRUE keeps the enumeration going.
BOOL CALLBACK SetFont(HWND child, LPARAM font) {
  SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
  return TRUE;
}

}  // namespace

const wchar_t kMainClass[] = L"KorvalinMain";

MainWindow::MainWindow(Dialogs& dialogs, Win32StatusTimer& timer) : dialogs_(dialogs), timer_(timer) {}

// Clearing the user data first makes Proc send the remaining messages to DefWindowProcW, so no
// handler runs on a half-destroyed object and no quit message is posted from here. hwnd_ is
// already null if the window was destroyed earlier.
MainWindow::~MainWindow() {
  splash_.Hide();
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

// The window starts with zero size and gets its real one from ApplyDpi at the end, which needs the
// controls to exist. The tab handler covers later changes; the explicit ShowPage call sets the
// page shown at first.
void MainWindow::Create() {
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
  RegisterWindowClass(kMainClass, Proc, IDC_ARROW, icon);
  // The system's DPI serves until there is a window to ask; the last line of this method replaces
  // it with the window's own.
  dpi_ = SystemDpi();
  // The result is not needed: `this` travels as the creation parameter, and Proc stores the handle
  // in hwnd_ during WM_NCCREATE, before this call returns.
  CreateWindowExW(kExStyle, kMainClass, Widen(kAppTitle).c_str(), kStyle, 0, 0, 0, 0, nullptr, nullptr,
                  GetModuleHandleW(nullptr), this);
  controls_.Create(hwnd_, painter_);
  aircraftTips_.Create(hwnd_);
  splash_.onCancel = [this] {
    if (controller_) controller_->CancelBuild();
  };
  controls_.tabs.onChange = [this](int index) { ShowPage(index); };
  ShowPage(controls_.tabs.Selected());
  ApplyDpi(DpiOf(hwnd_));
}

void MainWindow::Show(int showCommand) {
  ShowWindow(hwnd_, showCommand);
  // Focus rectangles appear once the keyboard is used, not for the mouse.
  SendMessageW(hwnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
  UpdateWindow(hwnd_);
}

void MainWindow::ApplyDpi(int dpi) {
  // On a screen of another setting than the system's the client area grows with it.
  dpi_ = dpi;
  // The controls take the new font before the old one goes: a control draws with the
  // font it was given for as long as it has it.
  Font font;
  font.Reset(CreateTahomaPoints(8, dpi_));
  GiveFont(font.Get());
  // The swap leaves the old font in the local variable, which lives until the method returns,
  // after the new layout.
  font_.Swap(font);
  Fit();
}

void MainWindow::GiveFont(HFONT font) {
  EnumChildWindows(hwnd_, SetFont, reinterpret_cast<LPARAM>(font));
  // A new font resets the height of the skin list's owner-drawn field.
  controls_.skinList.FitItems();
}

// This also serves controls that existed before: font and look are applied to the whole set again,
// which does no harm when repeated.
void MainWindow::ControlsChanged() {
  GiveFont(font_.Get());
  ApplySkinLook();
  Fit();
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// The tips come last because they are placed from the buttons' actual window rectangles, which the
// layout has to settle first.
void MainWindow::Fit() {
  std::vector<Edit*> boxes{&controls_.planPathBox, &controls_.plnPathBox};
  for (PathRow* row : controls_.PathRows()) boxes.push_back(&row->box);
  for (Edit* edit : boxes) edit->SetMargins(dpi_);
  FitFrame();
  controls_.Layout(hwnd_, dpi_);
  PlaceAircraftTips();
}

void MainWindow::FitFrame() {
  const RECT frame =
      WindowRectForClient(kClientWidth, kClientHeight + controls_.ExtraHeight(dpi_), kStyle, kExStyle, dpi_);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // A visible window keeps its top left corner, so it does not jump away from where the user put
  // it.
  if (IsWindowVisible(hwnd_)) {
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  RECT desktop;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  // With a work area from 0 to 1920 across and a frame 600 wide, the left edge is 0 + (1920 - 600)
  // / 2 = 660. Adding desktop.left and desktop.top matters when a taskbar sits at the left or top.
  SetWindowPos(hwnd_, nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
               desktop.top + (desktop.bottom - desktop.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each tip's id is the aircraft's index plus one, the same id SetAircraftList uses to blank it.
// The list of reasons may be shorter than the list of aircraft, but must not be longer, since each
// entry looks up its item.
void MainWindow::PlaceAircraftTips() {
  for (size_t i = 0; i < aircraftReasons_.size(); ++i) {
    const HWND item = controls_.aircraftChoice.Item(static_cast<int>(i)).Handle();
    RECT area;
    GetWindowRect(item, &area);
    // Passing two points converts the whole rectangle from screen coordinates to those of the
    // buttons' parent.
    MapWindowPoints(nullptr, GetParent(item), reinterpret_cast<POINT*>(&area), 2);
    aircraftTips_.SetTip(GetParent(item), i + 1, area, aircraftReasons_[i]);
  }
}

void MainWindow::SetAircraftList(const std::vector<std::string>& captions) {
  // The tips of the items that go would stay over the page where they were.
  for (size_t i = 0; i < aircraftReasons_.size(); ++i)
    aircraftTips_.SetTip(controls_.convertingPage.Handle(), i + 1, RECT{}, std::string());
  // Cleared only after the loop above, which needs the old count. ControlsChanged then places no
  // tips until SetAircraftAvailable supplies new reasons.
  aircraftReasons_.clear();
  controls_.aircraftChoice.SetItems(captions);
  ControlsChanged();
}

// New rows come without click handlers, so they are connected here as well. Before Connect that
// step does nothing, and Connect catches up on it, so either order works.
void MainWindow::SetRootRows(const std::vector<Sim>& sims) {
  controls_.SetRootRows(sims, painter_);
  ConnectRootRows();
  ControlsChanged();
}

// The handler and the new layout are needed only when the call reports a change; the text is set
// each time. The handler uses controller_ without a test, so Connect must have run before the
// button can be clicked.
void MainWindow::SetMsfsPlanFolderRow(const std::string& text) {
  if (controls_.ShowMsfsPlanRow(painter_)) {
    controls_.msfsPlanRow->browse.onClick = [this] { Command([&] { controller_->BrowseMsfsPlanFolder(); }); };
    ControlsChanged();
  }
  controls_.msfsPlanRow->box.SetText(text);
  controls_.msfsPlanRow->box.ShowEnd();
}

void MainWindow::SetAircraftAvailable(int index, bool available, const std::string& reason) {
  const auto i = static_cast<size_t>(index);
  // Reasons may arrive in any order: index 3 on an empty list makes four entries, the first three
  // empty. A negative index is not allowed, as the cast would turn it into a huge size.
  if (aircraftReasons_.size() <= i) aircraftReasons_.resize(i + 1);
  aircraftReasons_[i] = available ? std::string() : reason;
  controls_.aircraftChoice.Item(index).Enable(available);
  PlaceAircraftTips();
}

// The controller is kept as a plain pointer and is not owned, so it must outlive the events that
// use it.
void MainWindow::Connect(MainController& controller) {
  controller_ = &controller;
  MainControls& c = controls_;
  // Turns a controller method without arguments into a click handler. The outer closure copies the
  // method pointer because it outlives this call; the inner one may capture by reference, as
  // Command runs it before returning.
  auto command = [this](void (MainController::*event)()) {
    return [this, event] { Command([&] { (controller_->*event)(); }); };
  };
  c.aircraftChoice.onPick = [this](int index) { Command([&] { controller_->PickAircraft(index); }); };
  c.browsePlanButton.onClick = command(&MainController::BrowsePlan);
  c.browsePlnButton.onClick = command(&MainController::BrowsePln);
  c.convertButton.onClick = command(&MainController::Convert);
  ConnectRootRows();
  c.rebuildButton.onClick = command(&MainController::Rebuild);
  c.soundCheck.onClick = [this] { Command([&] { controller_->SetSound(controls_.soundCheck.Checked()); }); };
  c.useSkinsCheck.onClick = command(&MainController::ToggleSkins);
  c.skinList.onSelect = [this](int index) { Command([&] { controller_->PickSkin(index); }); };
}

void MainWindow::ConnectRootRows() {
  if (!controller_) return;
  // The Sim value is copied into the handler, which therefore does not refer back to the row.
  for (const std::unique_ptr<RootRow>& row : controls_.rootRows)
    row->browse.onClick = [this, sim = row->sim] { Command([&] { controller_->BrowseRoot(sim); }); };
}

// Events nest: with a build at depth 1, a click on the close box runs OnClose's own Command from 1
// to 2 and back to 1. OnClose sees that 1 and sets closePending_, and the build's Command destroys
// the window when it reaches 0.
void MainWindow::Command(const std::function<void()>& body) {
  ++commandDepth_;
  try {
    body();
  } catch (const Error& e) {
    // A cancellation caused by closing the window is expected and stays silent; other errors are
    // shown even then.
    if (e.Kind() != ErrorKind::Cancelled || !closePending_) dialogs_.Message(e.what(), MessageKind::Error);
  } catch (const std::exception& e) {
    dialogs_.Message(e.what(), MessageKind::Error);
  }
  // Lowered only after an error has been shown, so a close that arrives during the message is
  // deferred too.
  --commandDepth_;
  if (commandDepth_ == 0 && closePending_) {
    // Reset before the window is destroyed, so that a Command run by a message sent during
    // destruction does not destroy it again.
    closePending_ = false;
    DestroyWindow(hwnd_);
  }
}

// Returns true when the key is used up. While the splash is up only Escape counts. A focused combo
// box keeps Enter for itself, and a focused button that is disabled swallows it, so the default
// button does not fire in its place.
bool MainWindow::HandleKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  if (msg.wParam == VK_ESCAPE && splash_.Handle()) {
    splash_.onCancel();
    return true;
  }
  if (msg.wParam != VK_RETURN || splash_.Handle()) return false;
  // A skinned button is drawn by us and no longer tells the dialog manager that it is a
  // push button, so Enter is handed to it here, skinned or not.
  Control* focused = Control::From(GetFocus());
  for (Button* button : controls_.Buttons()) {
    if (button != focused) continue;
    if (button->Enabled() && button->onClick) button->onClick();
    return true;
  }
  // Elsewhere on the Converting page Enter converts, as its default button.
  if (controls_.tabs.Selected() == 0 && controls_.convertButton.Enabled() && controls_.convertButton.onClick &&
      !(focused && dynamic_cast<ComboBox*>(focused))) {
    controls_.convertButton.onClick();
    return true;
  }
  return false;
}

bool MainWindow::PreTranslate(MSG& msg) {
  // The handle is tested first because a thread message has a null window, which would otherwise
  // match a splash that does not exist.
  const bool inSplash = splash_.Handle() && (msg.hwnd == splash_.Handle() || IsChild(splash_.Handle(), msg.hwnd));
  if (!hwnd_ || (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd) && !inSplash)) return false;
  if (HandleKey(msg)) return true;
  // Keys in the splash get no dialog navigation, which would act on the main window's controls.
  if (inSplash) return false;
  // Must come before IsDialogMessageW, which takes Tab for moving between controls.
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
    // Ctrl+Tab turns the pages as in any tabbed window; there are two.
    controls_.tabs.Select(1 - controls_.tabs.Selected());
    return true;
  }
  // When this returns TRUE the message has already been translated and dispatched, so the caller
  // must not dispatch it again.
  return IsDialogMessageW(hwnd_, &msg) != FALSE;
}

void MainWindow::OnIdle() {
  if (controller_ && hwnd_ && !closePending_) controller_->UpdateCommands();
}

void MainWindow::ShowPage(int index) {
  for (int i = 0; i < 2; ++i) controls_.PageAt(i).Show(i == index);
  // Focus left on a hidden page would take the keyboard with it.
  const HWND focus = GetFocus();
  // Tested after the switch above. IsWindowVisible is also false for a control whose parent is
  // hidden, so this finds a focus anywhere inside the page that went.
  if (focus && !IsWindowVisible(focus) && IsChild(hwnd_, focus)) SetFocus(controls_.tabs.Handle());
}

void MainWindow::OnClose() {
  Command([&] {
    if (controller_) controller_->Close();
  });
  // The inner Command has already lowered its own count, so anything above zero belongs to an
  // outer event still on the stack.
  if (commandDepth_ > 0) {
    // A build runs below this message: the window goes once the build has stopped.
    closePending_ = true;
    splash_.Hide();
    ShowWindow(hwnd_, SW_HIDE);
    return;
  }
  DestroyWindow(hwnd_);
}

// Links the window handle to its object. Messages that arrive before WM_NCCREATE find no object
// and get the default handling.
LRESULT CALLBACK MainWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    // This is the window's last message. The null handle tells the destructor, PreTranslate and
    // OnIdle that there is no window left.
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

// Child control messages are offered first and may supply the result. After that, a case that
// breaks still gets the default handling, while one that returns does not.
LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleChildMessage(painter_, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_ERASEBKGND: {
      RECT rect;
      GetClientRect(hwnd_, &rect);
      painter_.FillSurface(hwnd_, reinterpret_cast<HDC>(wParam), rect, Surface::Window);
      return 1;
    }
    case WM_TIMER:
      if (timer_.Fired(wParam)) return 0;
      break;
    case WM_SHOWWINDOW:
      // wParam is nonzero when the window is being shown. The call is made at each such message;
      // no earlier showing is remembered here.
      if (wParam && controller_) Command([&] { controller_->FirstShow(); });
      break;
    case WM_ACTIVATE:
      // The keyboard comes back to the control that had it, as in a dialog.
      if (LOWORD(wParam) == WA_INACTIVE) {
        lastFocus_ = GetFocus();
      } else if (!HIWORD(wParam) && lastFocus_ && IsChild(hwnd_, lastFocus_) && IsWindowVisible(lastFocus_)) {
        // At first the window itself takes it: Tab leads on to the controls, and no
        // unticked radio button is focused, which would pick its aircraft.
        SetFocus(lastFocus_);
        // The default handling would give the focus to the window itself and undo the line above.
        return 0;
      }
      break;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY:
      splash_.Hide();
      PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      // The suggested position is kept, but the size is settled by ApplyDpi, which fits the frame
      // to the controls at the new DPI.
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      ApplyDpi(HIWORD(wParam));
      return 0;
    }
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void MainWindow::SetStatusText(const std::string& text) { controls_.statusBar.SetPanelText(text); }

void MainWindow::SetPlanPath(const std::string& text) {
  controls_.planPathBox.SetText(text);
  controls_.planPathBox.ShowEnd();
}

void MainWindow::SetPlnPath(const std::string& text) {
  controls_.plnPathBox.SetText(text);
  controls_.plnPathBox.ShowEnd();
}

void MainWindow::SetRootText(Sim sim, const std::string& text) {
  RootRow* row = controls_.RootRowOf(sim);
  // Text for a sim without a row is dropped.
  if (!row) return;
  row->box.SetText(text);
  row->box.ShowEnd();
}

void MainWindow::SelectAircraft(int index) { controls_.aircraftChoice.Select(index); }

void MainWindow::SetConvertEnabled(bool enabled) { controls_.convertButton.Enable(enabled); }

void MainWindow::SetRebuildEnabled(bool enabled) { controls_.rebuildButton.Enable(enabled); }

void MainWindow::SetBrowseEnabled(bool enabled) {
  controls_.browsePlanButton.Enable(enabled);
  controls_.browsePlnButton.Enable(enabled);
  for (PathRow* row : controls_.PathRows()) row->browse.Enable(enabled);
}

void MainWindow::FocusRebuild() {
  // Only where the pilot sees it: the start-up build ends before the window is shown, and a
  // focus taken to a hidden page would leave the keyboard nowhere.
  const HWND rebuild = controls_.rebuildButton.Handle();
  if (IsWindowVisible(rebuild) && IsWindowEnabled(rebuild)) SetFocus(rebuild);
}

void MainWindow::SetCopyright(const std::string& text) { controls_.copyrightLabel.SetText(text); }

// Index 0 is the Converting page, which HandleKey relies on too; any other tab value selects page
// 1.
void MainWindow::ShowTab(Tab tab) { controls_.tabs.Select(tab == Tab::Converting ? 0 : 1); }

void MainWindow::SetSoundChecked(bool checked) { controls_.soundCheck.SetChecked(checked); }

void MainWindow::SetUseSkinsChecked(bool checked) { controls_.useSkinsCheck.SetChecked(checked); }

void MainWindow::SetSkinList(const std::vector<std::string>& names) { controls_.skinList.SetItems(names); }

void MainWindow::SelectSkin(int index) { controls_.skinList.Select(index); }

void MainWindow::SetSkinListEnabled(bool enabled) { controls_.skinList.Enable(enabled); }

void MainWindow::ApplySkin(const SkinColors* skin) {
  // The painter changes first, since both the control look and the redraw below read its state. A
  // null skin returns to the system look.
  painter_.Set(skin);
  ApplySkinLook();
  // RDW_FRAME makes non-client areas repaint as well, where frames such as those of edit boxes are
  // drawn.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  splash_.Redraw();
}

void MainWindow::ApplySkinLook() {
  const bool skinned = painter_.Active();
  for (Button* button : controls_.Buttons()) button->SetOwnerDraw(skinned);
  // Without the theme these controls take their colours from the painter.
  for (HWND hwnd : controls_.Themed()) SetWindowTheme(hwnd, skinned ? L"" : nullptr, skinned ? L"" : nullptr);
}

void MainWindow::ShowSplash() { splash_.Show(hwnd_); }

void MainWindow::SetSplashProgress(const SplashProgress& progress) { splash_.SetProgress(progress); }

void MainWindow::HideSplash() { splash_.Hide(); }

}  // namespace korvalin
