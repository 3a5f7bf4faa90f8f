#pragma once
// korvalin.exe put together: the main window, its dialogs, timer and build runner, and the
// controller with the machine's file system, registry and shell. The GUI test puts
// together the same with doubles where the machine would answer.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "window/skins.h"
#include "window/win32/build_runner.h"
#include "window/win32/main_window.h"
#include "window/win32/message_loop.h"
#include "window/win32/status_timer.h"
#include "window/win32/system_dialogs.h"

namespace korvalin {

class FileSystem;
class MainController;
class Registry;
class Shell;

struct AppPorts {
  FileSystem& fs;                                              // the window thread's
  std::function<std::unique_ptr<FileSystem>()> newFileSystem;  // one for each build's worker
  Registry& registry;
  Shell& shell;
  std::vector<SkinColors> skins;
  Dialogs* dialogs = nullptr;  // null: the system's dialogs
  int statusInterval = 0;      // 0: the controller's
};

class App {
 public:
  explicit App(AppPorts ports);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Creates the window hidden, runs the start-up sequence, then shows the window.
  void Start(int showCommand);
  // The message loop, until the window has closed.
  int Run() { return loop_.Run(); }

  MainWindow& Window() { return window_; }
  MessageLoop& Loop() { return loop_; }
  const Win32StatusTimer& Timer() const { return timer_; }

 private:
  AppPorts ports_;
  SystemDialogs systemDialogs_;
  MessageLoop loop_;
  Win32StatusTimer timer_;
  Win32BuildRunner runner_;
  MainWindow window_;
  std::unique_ptr<MainController> controller_;
};

}  // namespace korvalin
