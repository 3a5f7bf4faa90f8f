#pragma once
// Runs a table build on a worker thread while the window thread goes on with its message
// loop; progress comes back to the window thread through a message-only window.
#include <windows.h>

#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "window/window_ports.h"

namespace korvalin {

class MessageLoop;

// What a run needs of the system to start its worker: the event the worker sets when it
// ends (null, with the last error set, when there is none to be had) and the thread.
// Tests put in ones that fail as a machine out of resources would.
struct WorkerStart {
  std::function<HANDLE()> createEvent;
  std::function<std::thread(std::function<void()>)> startThread;
};
WorkerStart SystemWorkerStart();

class Win32BuildRunner : public BuildRunner {
 public:
  explicit Win32BuildRunner(MessageLoop& loop, WorkerStart start = SystemWorkerStart());
  ~Win32BuildRunner() override;
  Win32BuildRunner(const Win32BuildRunner&) = delete;
  Win32BuildRunner& operator=(const Win32BuildRunner&) = delete;

  // Returns when the worker has ended; its error is thrown again here, and so is an error
  // of `progress`, which stops the progress of that run.
  bool Run(const std::function<bool(const BuildOptions&)>& build,
           const std::function<void(const BuildProgress&)>& progress, const std::atomic<bool>& cancel) override;

 private:
  static LRESULT CALLBACK MailboxProc(HWND, UINT, WPARAM, LPARAM);
  bool RunWorker(const std::function<bool(const BuildOptions&)>& build, const std::atomic<bool>& cancel);
  // Worker side: keeps the newest figures; one message is on its way at most.
  void Post(const BuildProgress& progress);
  // Window side.
  void Deliver();

  MessageLoop& loop_;
  WorkerStart start_;
  HWND mailbox_ = nullptr;
  std::mutex mutex_;
  BuildProgress latest_;
  bool posted_ = false;
  const std::function<void(const BuildProgress&)>* progress_ = nullptr;
  std::exception_ptr progressError_;
};

}  // namespace korvalin
