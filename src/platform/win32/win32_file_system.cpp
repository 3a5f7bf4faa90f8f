#include "platform/win32/win32_file_system.h"

#include <atomic>

#include "common/error.h"
#include "platform/win32/win32_text.h"

namespace korvalin {
namespace {

class Win32File : public RandomAccessFile {
 public:
  Win32File(HANDLE handle, uint64_t size) : handle_(handle), size_(size) {}
  ~Win32File() override { CloseHandle(handle_); }
  uint64_t Size() const override { return size_; }
  size_t ReadAt(uint64_t offset, void* buffer, size_t count) override {
    size_t done = 0;
    while (done < count) {
      OVERLAPPED at{};
      const uint64_t pos = offset + done;
      at.Offset = static_cast<DWORD>(pos & 0xFFFFFFFFu);
      at.OffsetHigh = static_cast<DWORD>(pos >> 32);
      DWORD n = 0;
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
  if (h == INVALID_HANDLE_VALUE) ThrowCannotOpen(path, ErrorText(GetLastError()));
  LARGE_INTEGER li;
  if (!GetFileSizeEx(h, &li)) {
    const DWORD error = GetLastError();
    CloseHandle(h);
    ThrowCannotOpen(path, ErrorText(error));
  }
  size = static_cast<uint64_t>(li.QuadPart);
  return h;
}

DWORD Attributes(const std::string& path) { return GetFileAttributesW(Widen(path).c_str()); }

}  // namespace

std::string Win32FileSystem::ReadFile(const std::string& path) {
  uint64_t size = 0;
  Win32File file(OpenExisting(path, size), size);
  std::string bytes(static_cast<size_t>(size), '\0');
  bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
  return bytes;
}

std::unique_ptr<RandomAccessFile> Win32FileSystem::OpenForRead(const std::string& path) {
  uint64_t size = 0;
  HANDLE h = OpenExisting(path, size);
  return std::make_unique<Win32File>(h, size);
}

void Win32FileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
  static std::atomic<unsigned> serial{0};
  const std::wstring target = Widen(path);
  const std::wstring temp = target + L".korvalin-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(serial++) + L".tmp";
  HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) ThrowCannotCreate(path, ErrorText(GetLastError()));
  DWORD error = 0;
  size_t done = 0;
  while (!error && done < bytes.size()) {
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    if (!WriteFile(h, bytes.data() + done, want, &n, nullptr)) error = GetLastError();
    done += n;
  }
  if (!error && !FlushFileBuffers(h)) error = GetLastError();
  CloseHandle(h);
  if (!error && !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = GetLastError();
  if (error) {
    DeleteFileW(temp.c_str());
    ThrowCannotCreate(path, ErrorText(error));
  }
}

bool Win32FileSystem::ListFolder(const std::string& folder, const std::string& mask, std::vector<FolderEntry>& entries) {
  entries.clear();
  std::string pattern = folder;
  if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileExW(Widen(pattern + mask).c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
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
  return CreateDirectoryW(Widen(path).c_str(), nullptr) || IsDirectory(path);
}

std::unique_ptr<FileSystem> MakeOsFileSystem() { return std::make_unique<Win32FileSystem>(); }

}  // namespace korvalin
