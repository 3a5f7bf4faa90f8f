/*
 * Wires the window, dialogs, timer, build runner and controller together. The constructor hooks
 * the window into the message loop; Start creates the window first, because the dialogs' owner and
 * the timer need its handle, and then the controller that drives it.
 */
#include "window/win32/app.h"

#include <commctrl.h>

#include "window/main_controller.h"

namespace korvalin {

App::App(AppPorts ports)
    : ports_(std::move(ports)),
      timer_(ports_.statusInterval),
      runner_(loop_),
      window_(ports_.dialogs ? *ports_.dialogs : systemDialogs_, timer_) {
  INITCOMMONCONTROLSEX controls{sizeof(controls),
                                ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  loop_.preTranslate = [this](MSG& msg) { return window_.PreTranslate(msg); };
  loop_.onIdle = [this] { window_.OnIdle(); };
}

// Defined here, where MainController is a complete type, because the unique_ptr has to delete it.
App::~App() = default;

void App::Start(int showCommand) {
  window_.Create();
  systemDialogs_.SetOwner(window_.Handle());
  Dialogs& dialogs = ports_.dialogs ? *ports_.dialogs : systemDialogs_;
  controller_ = std::make_unique<MainController>(ControllerPorts{
      window_, dialogs, timer_, runner_, ports_.fs, ports_.newFileSystem, ports_.registry, ports_.shell, ports_.skins});
  timer_.Attach(window_.Handle(), [this] { window_.Command([&] { controller_->EndStatusMessage(); }); });
  window_.Connect(*controller_);
  // The start-up build and the root questions come before the window is seen.
  window_.Command([&] { controller_->Startup(); });
  window_.Show(showCommand);
}

}  // namespace korvalin
