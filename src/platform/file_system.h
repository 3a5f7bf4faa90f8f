#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvalin {

// An open file read at explicit offsets, so a reader never depends on a shared position.
class RandomAccessFile {
 public:
  virtual ~RandomAccessFile() = default;
  virtual uint64_t Size() const = 0;
  // Reads up to `count` bytes at `offset`; returns how many were read (fewer at the end).
  virtual size_t ReadAt(uint64_t offset, void* buffer, size_t count) = 0;
};

// A file being written beside its target. Until Commit the target is untouched; one
// destroyed before Commit removes itself, so a failed write leaves nothing behind. Every
// step fails with "Cannot create file "%s". %s", naming the target.
class TemporaryFile {
 public:
  virtual ~TemporaryFile() = default;
  virtual void Write(const std::string& bytes) = 0;
  // Puts the bytes on the disk, so that a crash after Commit cannot leave an empty target.
  virtual void Flush() = 0;
  // Puts the file in the target's place in one step.
  virtual void Commit() = 0;
};

// A lock that one holder has at a time, in this process or any other: released when it is
// destroyed, and by the system when its process ends however it ends, so a killed build
// never leaves one behind.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// When a file was last written: ticks of the machine's clock, compared only with one another.
using FileTime = int64_t;

struct FolderEntry {
  std::string name;
  bool isDirectory = false;
};

// What a write does with a target that is a symbolic link. Nothing is ever written through
// a link that another user owns: in a folder others can write to, such a link would make
// us overwrite whatever file of ours it points at.
enum class LinkRule {
  ReplaceLink,    // the link itself is replaced by the new file (our data files)
  FollowOwnLink,  // a link of our own is written through, so it stays a link (a PLN)
};

// The OS behind the engine. Paths are Windows-style text (backslashes, drive letters);
// an implementation maps them onto its own file system. An instance belongs to one
// thread: implementations keep caches without locks, so a worker thread gets its own.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole file. Fails with "Cannot open file "%s". %s".
  virtual std::string ReadFile(const std::string& path) = 0;
  // For random-access reads, not shared for writing. Fails like ReadFile.
  virtual std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) = 0;
  // Replaces the file whole, or leaves the old one as it was; the first write into a folder
  // also removes what earlier interrupted writes left there. Fails with "Cannot create
  // file "%s". %s", also for a read-only target (Windows refuses to replace one) and for a
  // path that ends with a separator.
  void WriteFileAtomic(const std::string& path, const std::string& bytes, LinkRule links = LinkRule::ReplaceLink);
  // A new temporary file (named by IsTemporaryName) in the folder of `target`; a target that
  // is a link of our own is replaced through it, keeping the target's permissions.
  virtual std::unique_ptr<TemporaryFile> CreateTemporary(const std::string& target) = 0;
  // The same with the rule for a link; a file system without links has only one way.
  virtual std::unique_ptr<TemporaryFile> CreateTemporaryFor(const std::string& target, LinkRule) {
    return CreateTemporary(target);
  }
  // Removes the temporary `path` unless a writer still holds it; true when removed.
  virtual bool RemoveIfAbandoned(const std::string& path) = 0;
  // Entries of `folder` whose names match `mask` (case-insensitive '*' and '?'),
  // directories included. False when the search finds nothing, also for a missing folder.
  virtual bool ListFolder(const std::string& folder, const std::string& mask, std::vector<FolderEntry>& entries) = 0;
  virtual bool IsFile(const std::string& path) = 0;
  virtual bool IsDirectory(const std::string& path) = 0;
  // Creates one folder level; true when it exists afterwards.
  virtual bool CreateFolder(const std::string& path) = 0;
  // When the file `path` was last written; nothing when it names no file (or a folder).
  virtual std::optional<FileTime> ModifiedTime(const std::string& /*path*/) { return std::nullopt; }
  // Text that is equal for two paths exactly when this file system takes them for the
  // same file, so that a run can tell two of its targets would be one. By default the
  // separators are one and ASCII letters match without regard to case.
  virtual std::string NameKey(const std::string& path);
  // Fails as replacing `target` by CreateTemporary and Commit would, as far as that can be
  // told without writing: no folder to write into, or a target that cannot be replaced.
  // A write may still fail for what only writing shows (a full disk).
  virtual void CheckReplaceable(const std::string& /*target*/) {}
  // The lock of the file `path`, created empty when missing and never written, or null when
  // another holder has it. Fails with "Cannot create file "%s". %s" when the file can be
  // neither created nor opened, or is no plain file.
  virtual std::unique_ptr<FileLock> TryLock(const std::string& path) = 0;
  // A file system of its own for another thread that reads the same files meanwhile, or
  // null when this one has none to give: then only this thread reads.
  virtual std::unique_ptr<FileSystem> ReaderForAnotherThread() { return nullptr; }

 private:
  // Folders already cleaned of abandoned temporaries: once a run is enough, and listing a
  // folder of thousands of files for every plan of a batch made the batch quadratic.
  std::set<std::string> cleanedFolders_;
};

// The most a reader takes of a file: more than any real one of its kind, so that a huge
// or sparse file is refused with a message before its bytes are read into memory.
struct SizeLimit {
  uint64_t bytes;
  const char* kind;  // completes "more than any %s holds"
};
inline constexpr uint64_t kMebibyte = uint64_t{1} << 20;
inline constexpr SizeLimit kRegistryFileLimit{256 * kMebibyte, "registry file"};
inline constexpr SizeLimit kPlanFileLimit{16 * kMebibyte, "flight plan"};
inline constexpr SizeLimit kConfigFileLimit{16 * kMebibyte, "configuration file"};
inline constexpr SizeLimit kSkinFileLimit{16 * kMebibyte, "skin"};

// Refuses a folder that files are to be written into when something else has its name,
// or, with `mustExist`, when it is missing: one error for the folder rather than one for
// each file.
void RequireFolder(FileSystem& fs, const std::string& folder, bool mustExist);

// The whole file, refused with "Cannot open file "%s". %s" when it is larger than `limit`.
std::string ReadFileWithin(FileSystem& fs, const std::string& path, const SizeLimit& limit);

// Windows mask matching: '*' any run, '?' one character, letters without regard to case.
bool MatchesMask(const std::string& name, const std::string& mask);

// Our temporary files: ".korvalin-" and six letters or digits. Nothing else is ever
// removed as one of ours.
bool IsTemporaryName(const std::string& name);
extern const char kTemporaryPrefix[];
// The folder part of `path`, with its separator; empty for a bare name.
std::string FolderOf(const std::string& path);

// The file system of the machine the program runs on.
std::unique_ptr<FileSystem> MakeOsFileSystem();

}  // namespace korvalin
