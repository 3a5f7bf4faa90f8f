/*
 * Reads, locks, lists and atomically replaces files through the wide Windows API, turning UTF-16
 * names and error codes into the program's strings and errors. Reading goes through OpenExisting,
 * which admits disk files only, and a Win32File that owns the handle. Writing goes to a temporary
 * beside the target: create it, write, flush, then commit, which renames it over the target. Until
 * that rename the target is untouched, and a temporary that is dropped or fails is deleted.
 * RemoveIfAbandoned clears leftovers, and CheckReplaceable predicts a commit's failure without
 * writing.
 */
#include "platform/win32/win32_file_system.h"

#include <atomic>

#include "common/error.h"
#include "platform/win32/win32_text.h"

namespace korvalin {
namespace {

// Owns an open handle and closes it on destruction, so copying is disabled: two owners would close
// the same handle. The size is the one measured at opening.
class Win32File : public RandomAccessFile {
 public:
  Win32File(HANDLE handle, uint64_t size) : handle_(handle), size_(size) {}
  Win32File(const Win32File&) = delete;
  Win32File& operator=(const Win32File&) = delete;
  ~Win32File() override { CloseHandle(handle_); }
  uint64_t Size() const override { return size_; }
  // Returns fewer bytes than asked at the end of the file and also on a read error; the two look
  // the same to the caller, who must compare the count. A count of zero reads nothing.
  size_t ReadAt(uint64_t offset, void* buffer, size_t count) override {
    size_t done = 0;
    while (done < count) {
      OVERLAPPED at{};
      const uint64_t pos = offset + done;
      // Each read names its own position, split into two 32-bit halves: position 0x100000005 gives
      // OffsetHigh 1 and Offset 5.
      at.Offset = static_cast<DWORD>(pos & 0xFFFFFFFFu);
      at.OffsetHigh = static_cast<DWORD>(pos >> 32);
      DWORD n = 0;
      // ReadFile takes a 32-bit length, so large reads go in pieces of at most 1 GiB: 2.5 GiB
      // takes 1, 1 and 0.5.
      const DWORD want = static_cast<DWORD>(std::min<size_t>(count - done, 1u << 30));
      if (!::ReadFile(handle_, static_cast<char*>(buffer) + done, want, &n, &at) || n == 0) break;
      done += n;
    }
    return done;
  }

 private:
  HANDLE handle_;
  uint64_t size_;
};

// Others may read the file meanwhile, but nobody may change it under us.
HANDLE OpenExisting(const std::string& path, uint64_t& size) {
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // Saved at once, since later calls may overwrite the thread's last error.
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    ThrowCannotOpen(path, ErrorText(error), missing ? ErrorKind::NotFound : ErrorKind::Io);
  }
  LARGE_INTEGER li;
  if (!GetFileSizeEx(h, &li)) {
    const DWORD error = GetLastError();
    CloseHandle(h);
    ThrowCannotOpen(path, ErrorText(error), ErrorKind::Io);
  }
  // A pipe, console or device would block or never end; only files on a disk are read.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    ThrowCannotOpen(path, "It is not a regular file", ErrorKind::Io);
  }
  size = static_cast<uint64_t>(li.QuadPart);
  return h;
}

// Joins the two halves of a FILETIME into one count of 100 ns steps, so times can be subtracted
// and compared.
uint64_t Ticks(const FILETIME& t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }
constexpr uint64_t kAbandonedAfter = 5ull * 10000000;  // 5 s in FILETIME ticks

// Six letters or digits that no other writer is likely to pick at the same moment.
std::wstring TemporarySuffix() {
  // The serial number sets apart two calls in one process that read the same counter value; being
  // atomic, it also serves several threads.
  static std::atomic<unsigned> serial{0};
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  uint64_t x = (static_cast<uint64_t>(GetCurrentProcessId()) << 40) ^ static_cast<uint64_t>(counter.QuadPart) ^
               (static_cast<uint64_t>(serial++) * 0x9E3779B97F4A7C15ull);
  static const wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
  std::wstring suffix;
  // Writes base-36 digits, lowest first: x = 37 gives "110000".
  for (int i = 0; i < 6; ++i, x /= 36) suffix += kDigits[x % 36];
  return suffix;
}

// The temporary lives in the target's own folder, so the final rename stays on one volume. A valid
// handle_ means that the file exists and is still ours to delete; Commit and Abandon reset it.
class Win32Temporary : public TemporaryFile {
 public:
  explicit Win32Temporary(std::string target) : target_(std::move(target)) {
    const std::wstring wide = Widen(target_);
    const size_t slash = wide.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"" : wide.substr(0, slash + 1);
    const std::wstring prefix = Widen(kTemporaryPrefix);
    for (int attempt = 0; attempt < 16 && handle_ == INVALID_HANDLE_VALUE; ++attempt) {
      temp_ = folder + prefix + TemporarySuffix();
      // CREATE_NEW refuses a name already taken, so another writer's file is never opened. Only
      // that refusal leads to a new suffix, up to 16 tries; other errors, such as a missing
      // folder, end the loop at once.
      handle_ = CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle_ == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (handle_ == INVALID_HANDLE_VALUE) Fail(GetLastError());
  }
  Win32Temporary(const Win32Temporary&) = delete;
  Win32Temporary& operator=(const Win32Temporary&) = delete;
  ~Win32Temporary() override {
    // After Commit or Abandon there is nothing left to close or delete.
    if (handle_ == INVALID_HANDLE_VALUE) return;
    CloseHandle(handle_);
    DeleteFileW(temp_.c_str());
  }

  void Write(const std::string& bytes) override {
    size_t done = 0;
    while (done < bytes.size()) {
      DWORD n = 0;
      const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
      if (!WriteFile(handle_, bytes.data() + done, want, &n, nullptr)) Abandon(GetLastError());
      done += n;
    }
  }
  void Flush() override {
    if (!FlushFileBuffers(handle_)) Abandon(GetLastError());
  }
  void Commit() override {
    // The handle was opened without sharing, so the rename would fail while it is open. Commit
    // does not flush; a caller that needs the bytes on disk first calls Flush before it.
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    if (!MoveFileExW(temp_.c_str(), Widen(target_).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      const DWORD error = GetLastError();
      DeleteFileW(temp_.c_str());
      Fail(error);
    }
  }

 private:
  [[noreturn]] void Fail(DWORD error) { ThrowCannotCreate(target_, ErrorText(error)); }
  // The error code arrives by value, so closing and deleting here cannot change the one reported.
  [[noreturn]] void Abandon(DWORD error) {
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    DeleteFileW(temp_.c_str());
    Fail(error);
  }

  std::string target_;
  std::wstring temp_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

DWORD Attributes(const std::string& path) { return GetFileAttributesW(Widen(path).c_str()); }

class Win32Lock : public FileLock {
 public:
  explicit Win32Lock(HANDLE handle) : handle_(handle) {}
  Win32Lock(const Win32Lock&) = delete;
  Win32Lock& operator=(const Win32Lock&) = delete;
  ~Win32Lock() override { CloseHandle(handle_); }

 private:
  HANDLE handle_;
};

}  // namespace

std::unique_ptr<FileLock> Win32FileSystem::TryLock(const std::string& path) {
  // Everyone may open the file: the lock is the byte range's, which LockFileEx holds for
  // this handle until it is closed, by us or by the system when the process ends. A link in
  // its place is opened itself, never followed.
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) ThrowCannotCreate(path, ErrorText(GetLastError()));
  // Owning the handle from here on closes it on each later exit, whether by exception or by
  // returning null.
  auto lock = std::make_unique<Win32Lock>(h);
  if (GetFileType(h) != FILE_TYPE_DISK) ThrowCannotCreate(path, "It is not a regular file");
  OVERLAPPED at{};
  // Locks the single byte at offset 0, which works in an empty file too. A byte already locked
  // through another handle, even one of this process, gives null instead of waiting.
  if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return lock;
  const DWORD error = GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return nullptr;
  ThrowCannotCreate(path, ErrorText(error));
}

std::string Win32FileSystem::ReadFile(const std::string& path) {
  uint64_t size = 0;
  Win32File file(OpenExisting(path, size), size);
  std::string bytes(static_cast<size_t>(size), '\0');
  // Cuts off the zero bytes that a short read left unfilled.
  bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
  return bytes;
}

std::unique_ptr<RandomAccessFile> Win32FileSystem::OpenForRead(const std::string& path) {
  uint64_t size = 0;
  // Opened in its own statement so that size is set before it is passed on.
  HANDLE h = OpenExisting(path, size);
  return std::make_unique<Win32File>(h, size);
}

std::unique_ptr<TemporaryFile> Win32FileSystem::CreateTemporary(const std::string& target) {
  return std::make_unique<Win32Temporary>(target);
}

bool Win32FileSystem::RemoveIfAbandoned(const std::string& path) {
  // A writer's open file cannot be deleted (it shares nothing). Between closing and
  // renaming it is closed, though, so only files untouched for a while count as left over.
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) return false;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  if (Ticks(now) - Ticks(data.ftLastWriteTime) < kAbandonedAfter) return false;
  return DeleteFileW(Widen(path).c_str()) != 0;
}

bool Win32FileSystem::ListFolder(const std::string& folder, const std::string& mask,
                                 std::vector<FolderEntry>& entries) {
  entries.clear();
  std::string pattern = folder;
  // "C:\a" with "*.txt" searches "C:\a\*.txt"; an empty folder adds no backslash and so searches
  // the current directory.
  if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileExW(Widen(pattern + mask).c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
  // Also the result when no name fits the mask, not just when the folder is missing.
  if (h == INVALID_HANDLE_VALUE) return false;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    entries.push_back({Narrow(name), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(h, &data));
  FindClose(h);
  return true;
}

bool Win32FileSystem::IsFile(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::IsDirectory(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::CreateFolder(const std::string& path) {
  // A folder that already exists counts as success; missing parents are not created.
  return CreateDirectoryW(Widen(path).c_str(), nullptr) || IsDirectory(path);
}

std::optional<FileTime> Win32FileSystem::ModifiedTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  return static_cast<FileTime>(Ticks(data.ftLastWriteTime));
}

std::string Win32FileSystem::NameKey(const std::string& path) {
  std::wstring wide = Widen(path);
  // Upper-casing makes names that differ only in case share a key: "Maps" and "MAPS" both become
  // "MAPS".
  if (!wide.empty()) CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return FileSystem::NameKey(Narrow(wide));
}

void Win32FileSystem::CheckReplaceable(const std::string& target) {
  // The errors are those the temporary's creation in the folder and MoveFileEx would meet:
  // a folder is not replaced. A read-only file is left out: Windows refuses to replace it,
  // Wine replaces it, and the check cannot tell which of the two it runs on.
  const std::string folder = FolderOf(target);
  DWORD error = ERROR_SUCCESS;
  // An empty folder part means the current directory, so there is nothing to look for.
  if (!folder.empty() && !IsDirectory(folder)) error = ERROR_PATH_NOT_FOUND;
  const DWORD a = Attributes(target);
  if (error == ERROR_SUCCESS && a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY))
    error = ERROR_ACCESS_DENIED;
  // Uses the same call and error text as Win32Temporary::Fail, which keeps the two messages equal.
  if (error != ERROR_SUCCESS) ThrowCannotCreate(target, ErrorText(error));
}

std::unique_ptr<FileSystem> MakeOsFileSystem() { return std::make_unique<Win32FileSystem>(); }

}  // namespace korvalin
