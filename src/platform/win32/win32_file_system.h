#pragma once
#include "platform/file_system.h"

namespace korvalin {

class Win32FileSystem : public FileSystem {
 public:
  std::string ReadFile(const std::string& path) override;
  std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) override;
  std::unique_ptr<TemporaryFile> CreateTemporary(const std::string& target) override;
  bool RemoveIfAbandoned(const std::string& path) override;
  bool ListFolder(const std::string& folder, const std::string& mask, std::vector<FolderEntry>& entries) override;
  bool IsFile(const std::string& path) override;
  bool IsDirectory(const std::string& path) override;
  bool CreateFolder(const std::string& path) override;
  std::optional<FileTime> ModifiedTime(const std::string& path) override;
  // Windows, and Wine in its drives, take names for the same without regard to case,
  // letters beyond ASCII included.
  std::string NameKey(const std::string& path) override;
  void CheckReplaceable(const std::string& target) override;
  std::unique_ptr<FileLock> TryLock(const std::string& path) override;
  // It reads without state kept between calls, and each open file has its own handle.
  std::unique_ptr<FileSystem> ReaderForAnotherThread() override { return std::make_unique<Win32FileSystem>(); }
};

}  // namespace korvalin
