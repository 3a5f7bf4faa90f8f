#include "window/win32/build_runner.h"

#include <exception>
#include <thread>

#include "common/error.h"
#include "window/win32/message_loop.h"
#include "window/win32/window_class.h"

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

}  // namespace

Win32BuildRunner::Win32BuildRunner(MessageLoop& loop) : loop_(loop) {
  RegisterWindowClass(kMailboxClass, MailboxProc);
  mailbox_ = CreateWindowExW(0, kMailboxClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
  SetWindowLongPtrW(mailbox_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32BuildRunner::~Win32BuildRunner() { DestroyWindow(mailbox_); }

bool Win32BuildRunner::Run(const std::function<bool(const BuildOptions&)>& build,
                           const std::function<void(const BuildProgress&)>& progress, const std::atomic<bool>& cancel) {
  if (progress_) throw Error("A build of the airports' database is running already.");
  progress_ = &progress;
  BuildOptions options;
  options.cancel = &cancel;
  options.progress = [this](const BuildProgress& p) { Post(p); };
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool result = false;
  std::exception_ptr error;
  {
    std::thread worker([&] {
      try {
        result = build(options);
      } catch (...) {
        error = std::current_exception();
      }
      SetEvent(done);
    });
    Joined joined(worker);
    loop_.WaitFor(done);
  }
  CloseHandle(done);
  progress_ = nullptr;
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
  if (progress_) (*progress_)(progress);
}

LRESULT CALLBACK Win32BuildRunner::MailboxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProgressMessage) {
    if (auto* self = reinterpret_cast<Win32BuildRunner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) self->Deliver();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace korvalin
