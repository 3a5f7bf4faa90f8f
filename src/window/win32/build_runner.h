#pragma once
// Runs a table build on a worker thread while the window thread goes on with its message
// loop; progress comes back to the window thread through a message-only window.
#include <windows.h>

#include <mutex>

#include "window/window_ports.h"

namespace korvalin {

class MessageLoop;

class Win32BuildRunner : public BuildRunner {
 public:
  explicit Win32BuildRunner(MessageLoop& loop);
  ~Win32BuildRunner() override;
  Win32BuildRunner(const Win32BuildRunner&) = delete;
  Win32BuildRunner& operator=(const Win32BuildRunner&) = delete;

  // Returns when the worker has ended; its error is thrown again here.
  bool Run(const std::function<bool(const BuildOptions&)>& build,
           const std::function<void(const BuildProgress&)>& progress, const std::atomic<bool>& cancel) override;

 private:
  static LRESULT CALLBACK MailboxProc(HWND, UINT, WPARAM, LPARAM);
  // Worker side: keeps the newest figures; one message is on its way at most.
  void Post(const BuildProgress& progress);
  // Window side.
  void Deliver();

  MessageLoop& loop_;
  HWND mailbox_ = nullptr;
  std::mutex mutex_;
  BuildProgress latest_;
  bool posted_ = false;
  const std::function<void(const BuildProgress&)>* progress_ = nullptr;
};

}  // namespace korvalin
