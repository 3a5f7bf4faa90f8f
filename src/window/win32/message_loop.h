#pragma once
// The window thread's message loop. A table build runs its own round of it while it waits
// for the worker, so the main window paints and answers meanwhile.
#include <windows.h>

#include <functional>

namespace korvalin {

class MessageLoop {
 public:
  // Keyboard navigation of the main window: true when the message was used up.
  std::function<bool(MSG&)> preTranslate;
  // Runs whenever the queue has been emptied (command enabling).
  std::function<void()> onIdle;

  // Until WM_QUIT; returns its exit code.
  int Run();
  // Dispatches what is waiting now, then the idle work. False when WM_QUIT came; it is
  // taken from the queue.
  bool PumpWaiting();
  // Dispatches messages until `event` is signalled.
  void WaitFor(HANDLE event);

 private:
  void Dispatch(MSG& msg);
};

}  // namespace korvalin
