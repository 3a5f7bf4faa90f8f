#include "window/win32/build_runner.h"

#include "common/error.h"
#include "platform/win32/win32_text.h"
#include "window/win32/message_loop.h"
#include "window/win32/window_class.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

const wchar_t kMailboxClass[] = L"KorvalinBuildMailbox";
constexpr UINT kProgressMessage = WM_APP + 1;

// Waits for the worker however the wait ends: a thread must not outlive its build's data.
class Joined {
 public:
  explicit Joined(std::thread& thread) : thread_(thread) {}
  ~Joined() {
    if (thread_.joinable()) thread_.join();
  }
  Joined(const Joined&) = delete;
  Joined& operator=(const Joined&) = delete;

 private:
  std::thread& thread_;
};

class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (handle_) CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The run's progress target for as long as the run lasts, however it ends: a run that
// failed to start must not keep every later build out.
class ProgressTarget {
 public:
  ProgressTarget(const std::function<void(const BuildProgress&)>*& target,
                 const std::function<void(const BuildProgress&)>& progress, std::exception_ptr& error)
      : target_(target), error_(error) {
    target_ = &progress;
    error_ = nullptr;
  }
  ~ProgressTarget() { target_ = nullptr; }
  ProgressTarget(const ProgressTarget&) = delete;
  ProgressTarget& operator=(const ProgressTarget&) = delete;

 private:
  const std::function<void(const BuildProgress&)>*& target_;
  std::exception_ptr& error_;
};

}  // namespace

WorkerStart SystemWorkerStart() {
  return {[] { return CreateEventW(nullptr, TRUE, FALSE, nullptr); },
          [](std::function<void()> body) { return std::thread(std::move(body)); }};
}

Win32BuildRunner::Win32BuildRunner(MessageLoop& loop, WorkerStart start) : loop_(loop), start_(std::move(start)) {
  RegisterWindowClass(kMailboxClass, MailboxProc);
  mailbox_ =
      CreateWindowExW(0, kMailboxClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(mailbox_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32BuildRunner::~Win32BuildRunner() { DestroyWindow(mailbox_); }

bool Win32BuildRunner::Run(const std::function<bool(const BuildOptions&)>& build,
                           const std::function<void(const BuildProgress&)>& progress, const std::atomic<bool>& cancel) {
  if (progress_) throw Error(ErrorKind::Io, "A build of the airports' database is running already.");
  ProgressTarget target(progress_, progress, progressError_);
  const bool result = RunWorker(build, cancel);
  if (progressError_) std::rethrow_exception(progressError_);
  return result;
}

bool Win32BuildRunner::RunWorker(const std::function<bool(const BuildOptions&)>& build,
                                 const std::atomic<bool>& cancel) {
  const OwnedHandle done(start_.createEvent());
  // Without it the wait would never end.
  if (!done.Get()) throw Error(ErrorKind::Io, kBuildNotStarted + ErrorText(GetLastError()));
  BuildOptions options;
  options.cancel = &cancel;
  options.progress = [this](const BuildProgress& p) { Post(p); };
  bool result = false;
  std::exception_ptr error;
  {
    std::thread worker = start_.startThread([&] {
      try {
        result = build(options);
      } catch (...) {
        error = std::current_exception();
      }
      SetEvent(done.Get());
    });
    Joined joined(worker);
    loop_.WaitFor(done.Get());
  }
  if (error) std::rethrow_exception(error);
  return result;
}

void Win32BuildRunner::Post(const BuildProgress& progress) {
  std::lock_guard<std::mutex> lock(mutex_);
  latest_ = progress;
  if (posted_) return;
  posted_ = true;
  PostMessageW(mailbox_, kProgressMessage, 0, 0);
}

void Win32BuildRunner::Deliver() {
  BuildProgress progress;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    progress = latest_;
    posted_ = false;
  }
  // Figures that arrive after their build has ended are of no use.
  if (!progress_ || progressError_) return;
  // An error must not unwind through the system's dispatch of this message; the run
  // throws it once its worker has ended.
  try {
    (*progress_)(progress);
  } catch (...) {
    progressError_ = std::current_exception();
  }
}

LRESULT CALLBACK Win32BuildRunner::MailboxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProgressMessage) {
    if (auto* self = reinterpret_cast<Win32BuildRunner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) self->Deliver();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace korvalin
