#pragma once
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/file_system.h"

namespace korvalin {

// The POSIX file system behind Windows-style paths: '\' separates like '/', a name that
// does not exist with its exact case is matched without regard to case, and drive letters
// ("C:\...") map through the Wine prefix's dosdevices when one is given. The matching holds
// in a plain Linux folder too: a write of "a.PLN" replaces an existing "A.PLN", so the
// default NameKey, which ignores the case of ASCII letters, is this file system's.
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(std::string winePrefix = "") : winePrefix_(std::move(winePrefix)) {}

  void SetWinePrefix(std::string winePrefix) { winePrefix_ = std::move(winePrefix); }
  // The user whose own links a write may follow; the effective user unless a test plays
  // another one.
  void SetUser(uid_t user) { user_ = user; }

  std::string ReadFile(const std::string& path) override;
  std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) override;
  std::unique_ptr<TemporaryFile> CreateTemporary(const std::string& target) override;
  std::unique_ptr<TemporaryFile> CreateTemporaryFor(const std::string& target, LinkRule links) override;
  bool RemoveIfAbandoned(const std::string& path) override;
  bool ListFolder(const std::string& folder, const std::string& mask, std::vector<FolderEntry>& entries) override;
  bool IsFile(const std::string& path) override;
  bool IsDirectory(const std::string& path) override;
  bool CreateFolder(const std::string& path) override;
  std::optional<FileTime> ModifiedTime(const std::string& path) override;
  void CheckReplaceable(const std::string& target) override;
  std::unique_ptr<FileLock> TryLock(const std::string& path) override;
  // Its folder-matching cache is its own, so each thread gets an instance.
  std::unique_ptr<FileSystem> ReaderForAnotherThread() override {
    auto reader = std::make_unique<PosixFileSystem>(winePrefix_);
    reader->SetUser(user_);
    return reader;
  }

  // The host path that `path` names (the case-matched existing name where there is one).
  std::string HostPath(const std::string& path) const;

 private:
  // The host path, each name matched without regard to case when `matchCase`, else as written.
  std::string Translate(const std::string& path, bool matchCase) const;
  // A folder's names by their upper-case form, and the folder's state when they were read.
  struct Listing {
    struct stat state {};
    std::unordered_map<std::string, std::string> byUpperName;
  };
  // The listing of host folder `dir`, read again when the folder changed; null when it
  // cannot be read.
  const Listing* ListingOf(const std::string& dir) const;
  // Joins `name` to `dir`, taking an existing entry of another case when the exact one is missing.
  std::string JoinMatching(const std::string& dir, const std::string& name) const;
  // Adds a file we just wrote to its folder's listing; `folderBefore` is the folder's state
  // before the write.
  void NoteWritten(const std::string& host, const struct stat& folderBefore);
  // An open descriptor of the regular file `path`; throws "Cannot open file".
  int OpenExisting(const std::string& path, uint64_t& size);
  // Opens `path` (`direct` as written) with its names matched by case; -1 and errno on failure.
  int OpenMatching(const std::string& path, const std::string& direct);

  std::string winePrefix_;
  uid_t user_ = geteuid();
  // The last folder whose files needed matching, as written and as found on the host.
  std::string matchedFolder_;
  std::string matchedHostFolder_;
  mutable std::unordered_map<std::string, Listing> listings_;
};

// The owner of the file or folder `hostPath` leads to, or none when it is not there.
std::optional<uid_t> OwnerOf(const std::string& hostPath);
// The drive path ("C:\FS9") by which Windows programs in `winePrefix` see `hostPath`, or
// empty when no drive of the prefix leads there. The drive nearest to the path wins, so
// C: (drive_c) is preferred over Z: (the whole host).
std::string WinePathFor(const std::string& winePrefix, const std::string& hostPath);

}  // namespace korvalin
