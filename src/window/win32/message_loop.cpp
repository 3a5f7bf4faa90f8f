#include "window/win32/message_loop.h"

namespace korvalin {
namespace {

constexpr DWORD kEventPoll = 50;  // milliseconds

}  // namespace

void MessageLoop::Dispatch(MSG& msg) {
  if (preTranslate && preTranslate(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

int MessageLoop::Run() {
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      Dispatch(msg);
    }
    if (onIdle) onIdle();
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

bool MessageLoop::PumpWaiting() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return false;
    Dispatch(msg);
  }
  if (onIdle) onIdle();
  return true;
}

void MessageLoop::WaitFor(HANDLE event) {
  bool quit = false;
  int exitCode = 0;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The outer loop ends the program once the wait is over.
        quit = true;
        exitCode = static_cast<int>(msg.wParam);
        continue;
      }
      Dispatch(msg);
    }
    if (WaitForSingleObject(event, 0) == WAIT_OBJECT_0) break;
    if (onIdle) onIdle();
    // Waits for messages alone and looks at the event between: under Wine, a wait that
    // includes the event leaves mouse and keyboard input unread until the event comes.
    MsgWaitForMultipleObjectsEx(0, nullptr, kEventPoll, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  if (quit) PostQuitMessage(exitCode);
}

}  // namespace korvalin
