#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace korvalin {

// The steps of an atomic write, each of which a test can make fail.
enum class WriteStep { CreateTemporary, Write, Flush, Commit };

// An in-memory file system with Windows rules: '\' or '/' separate, names match without
// regard to case. Folders list their entries in the order they were added, which is not
// the NTFS order, so code that needs an order must make it itself.
class MemoryFileSystem : public FileSystem {
 public:
  void AddFile(const std::string& path, const std::string& bytes);
  void AddFolder(const std::string& path);
  // Reads and writes of this path fail as a locked or unreadable file would.
  void Lock(const std::string& path) { locked_.insert(Key(path)); }
  bool Has(const std::string& path) const { return files_.count(Key(path)) != 0; }
  const std::string& Contents(const std::string& path) const;
  // Every file path, for checks that nothing else was written.
  std::vector<std::string> FilePaths() const;
  // The next write of `path` fails at `step` with `reason`, as a full disk or a vanished
  // folder would.
  void FailWrite(const std::string& path, WriteStep step, std::string reason = "There is not enough space on the disk");
  // Commits so far.
  int writes = 0;
  // The time of the last file added or written; each one is a tick later than the one
  // before, as on a disk.
  FileTime clock = 0;
  void SetModifiedTime(const std::string& path, FileTime time) { files_.at(Key(path)).modified = time; }

  std::string ReadFile(const std::string& path) override;
  std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) override;
  std::unique_ptr<TemporaryFile> CreateTemporary(const std::string& target) override;
  bool RemoveIfAbandoned(const std::string& path) override;
  bool ListFolder(const std::string& folder, const std::string& mask, std::vector<FolderEntry>& entries) override;
  bool IsFile(const std::string& path) override { return files_.count(Key(path)) != 0; }
  bool IsDirectory(const std::string& path) override { return folders_.count(Key(path)) != 0; }
  bool CreateFolder(const std::string& path) override;
  std::optional<FileTime> ModifiedTime(const std::string& path) override;
  void CheckReplaceable(const std::string& target) override;
  // The locks are kept beside the files: taking one makes no file. A locked path (Lock)
  // cannot be opened for one.
  std::unique_ptr<FileLock> TryLock(const std::string& path) override;
  // Reads through this one's own (virtual) reading calls, which only look the files up, so
  // several threads may read at once as long as nobody adds, locks or writes meanwhile.
  // It cannot write.
  std::unique_ptr<FileSystem> ReaderForAnotherThread() override;

 private:
  struct File {
    std::string path;
    std::string bytes;
    FileTime modified = 0;
  };
  static std::string Key(const std::string& path);
  static std::string Parent(const std::string& key);
  void AddEntry(const std::string& path, bool isDirectory);

  class Temporary;
  friend class Temporary;
  void RemoveFile(const std::string& path);
  // Throws when the failure set for `target` is at `step`; it happens once.
  void MaybeFail(const std::string& target, WriteStep step);

  std::map<std::string, File> files_;
  std::set<std::string> held_;  // temporaries a writer still has open
  std::map<std::string, std::pair<WriteStep, std::string>> failures_;
  int temporaries_ = 0;
  std::set<std::string> folders_;
  std::map<std::string, std::vector<FolderEntry>> children_;  // in insertion order
  std::set<std::string> locked_;
  // The locks held, shared with each holder, which may outlive this file system.
  std::shared_ptr<std::set<std::string>> lockHolders_ = std::make_shared<std::set<std::string>>();
};

}  // namespace korvalin
