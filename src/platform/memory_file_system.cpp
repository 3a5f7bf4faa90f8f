/*
 * Keeps a whole file system in memory, with failures and locks that can be planted. Paths are
 * looked up by Key, while files_ and the folder lists keep the spelling they were given. A file
 * lives both in files_ and in its parent's list in children_, so AddFile and RemoveFile change the
 * two together. A write goes through a Temporary, which is an ordinary file marked in held_ until
 * it is destroyed; Commit moves its bytes to the target.
 */
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/ascii.h"
#include "common/error.h"

namespace korvalin {
namespace {

class MemoryFile : public RandomAccessFile {
 public:
  // Owns its bytes, so a file once opened keeps its contents when the stored one is replaced or
  // removed.
  explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t Size() const override { return bytes_.size(); }
  size_t ReadAt(uint64_t offset, void* buffer, size_t count) override {
    // Must come before the subtraction, which would wrap around for an offset past the end. With
    // 10 bytes, offset 8 and count 5, two bytes are read.
    if (offset >= bytes_.size()) return 0;
    const size_t n = static_cast<size_t>(std::min<uint64_t>(count, bytes_.size() - offset));
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
  }

 private:
  std::string bytes_;
};

// The reading calls of a MemoryFileSystem for another thread.
class MemoryReader : public FileSystem {
 public:
  // Forwards to the same object and copies nothing, so that object must outlive the reader and
  // must not be changed while another thread reads.
  explicit MemoryReader(FileSystem& files) : files_(files) {}
  std::string ReadFile(const std::string& path) override { return files_.ReadFile(path); }
  std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) override { return files_.OpenForRead(path); }
  bool ListFolder(const std::string& folder, const std::string& mask, std::vector<FolderEntry>& entries) override {
    return files_.ListFolder(folder, mask, entries);
  }
  bool IsFile(const std::string& path) override { return files_.IsFile(path); }
  bool IsDirectory(const std::string& path) override { return files_.IsDirectory(path); }
  std::optional<FileTime> ModifiedTime(const std::string& path) override { return files_.ModifiedTime(path); }
  std::unique_ptr<TemporaryFile> CreateTemporary(const std::string& target) override {
    ThrowCannotCreate(target, kReadOnly);
  }
  bool RemoveIfAbandoned(const std::string&) override { return false; }
  bool CreateFolder(const std::string&) override { return false; }
  std::unique_ptr<FileLock> TryLock(const std::string& path) override { ThrowCannotCreate(path, kReadOnly); }

 private:
  static constexpr char kReadOnly[] = "This file system only reads";
  FileSystem& files_;
};

class MemoryLock : public FileLock {
 public:
  MemoryLock(std::shared_ptr<std::set<std::string>> holders, std::string key)
      : holders_(std::move(holders)), key_(std::move(key)) {}
  // A copy would release the key a second time, perhaps when another holder already has it.
  MemoryLock(const MemoryLock&) = delete;
  MemoryLock& operator=(const MemoryLock&) = delete;
  ~MemoryLock() override { holders_->erase(key_); }

 private:
  // Shared with the file system, so that a lock outliving it can still release its key.
  std::shared_ptr<std::set<std::string>> holders_;
  std::string key_;
};

const char kNotFound[] = "The system cannot find the file specified";
const char kLocked[] = "The process cannot access the file because it is being used by another process";
const char kNoFolder[] = "The system cannot find the path specified";
const char kDenied[] = "Access is denied";

}  // namespace

// Unlike NameKey, drops a separator at the end, so that a folder has one key with or without it:
// "c:/data//sub/" gives "C:\DATA\SUB", and "C:\" gives "C:". A lone "\" stays.
std::string MemoryFileSystem::Key(const std::string& path) {
  std::string key;
  for (char c : path) {
    const char u = c == '/' ? '\\' : AsciiUpper(c);
    if (u == '\\' && !key.empty() && key.back() == '\\') continue;
    key += u;
  }
  if (key.size() > 1 && key.back() == '\\') key.pop_back();
  return key;
}

// Expects a result of Key. "C:\DATA\X.TXT" gives "C:\DATA"; a drive or a bare name gives an empty
// text, which callers take as no parent to check.
std::string MemoryFileSystem::Parent(const std::string& key) {
  size_t pos = key.rfind('\\');
  return pos == std::string::npos ? std::string() : key.substr(0, pos);
}

void MemoryFileSystem::AddEntry(const std::string& path, bool isDirectory) {
  const std::string key = Key(path);
  const std::string parent = Parent(key);
  // Missing parents are made on the way. They are made from the key, so their listed names are in
  // capitals.
  if (!parent.empty() && !folders_.count(parent)) AddFolder(parent);
  auto& list = children_[parent];
  std::string name = path;
  while (!name.empty() && (name.back() == '\\' || name.back() == '/')) name.pop_back();
  name = name.substr(name.find_last_of("\\/") + 1);
  // One entry for a name whatever its case: replacing a file keeps the entry and its first
  // spelling.
  for (auto& e : list)
    if (Key(e.name) == Key(name)) return;
  list.push_back({name, isDirectory});
}

void MemoryFileSystem::AddFolder(const std::string& path) {
  const std::string key = Key(path);
  if (folders_.count(key)) return;
  folders_.insert(key);
  // AddEntry calls back here for a missing parent, one level higher each time; a drive such as
  // "C:" has no separator and ends the climb without an entry.
  if (key.find('\\') != std::string::npos) AddEntry(path, true);
}

void MemoryFileSystem::AddFile(const std::string& path, const std::string& bytes) {
  AddEntry(path, false);
  // The clock moves with each file added, so a later one gets a later time. A complete atomic
  // write moves it by two: once for the temporary, once for the target.
  files_[Key(path)] = {path, bytes, ++clock};
}

const std::string& MemoryFileSystem::Contents(const std::string& path) const { return files_.at(Key(path)).bytes; }

std::vector<std::string> MemoryFileSystem::FilePaths() const {
  std::vector<std::string> out;
  for (const auto& [key, file] : files_) out.push_back(file.path);
  return out;
}

std::string MemoryFileSystem::ReadFile(const std::string& path) {
  auto it = files_.find(Key(path));
  if (it == files_.end()) ThrowCannotOpen(path, kNotFound, ErrorKind::NotFound);
  // A path in locked_ acts as a file in use elsewhere and makes calls throw. That is apart from
  // lockHolders_, where a taken lock makes TryLock return null.
  if (locked_.count(Key(path))) ThrowCannotOpen(path, kLocked, ErrorKind::Io);
  return it->second.bytes;
}

std::unique_ptr<RandomAccessFile> MemoryFileSystem::OpenForRead(const std::string& path) {
  return std::make_unique<MemoryFile>(ReadFile(path));
}

// Holds a reference to the file system, which must outlive it. While it exists its path is in
// held_, which keeps RemoveIfAbandoned away from it.
class MemoryFileSystem::Temporary : public TemporaryFile {
 public:
  Temporary(MemoryFileSystem& fs, std::string target, std::string path)
      : fs_(fs), target_(std::move(target)), path_(std::move(path)) {
    fs_.held_.insert(Key(path_));
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() override {
    fs_.held_.erase(Key(path_));
    // Covers each way of ending without a commit, also an exception from Write, Flush or Commit
    // itself.
    if (!committed_) fs_.RemoveFile(path_);
  }
  void Write(const std::string& bytes) override {
    // Fails before the bytes are added. Otherwise they are appended, so a file may be written in
    // several pieces.
    fs_.MaybeFail(target_, WriteStep::Write);
    fs_.files_[Key(path_)].bytes += bytes;
  }
  void Flush() override { fs_.MaybeFail(target_, WriteStep::Flush); }
  void Commit() override {
    // Comes first, so that a failed commit leaves the target as it was and the temporary for the
    // destructor.
    fs_.MaybeFail(target_, WriteStep::Commit);
    // Copied before RemoveFile, which drops the stored bytes.
    const std::string bytes = fs_.files_[Key(path_)].bytes;
    fs_.RemoveFile(path_);
    fs_.AddFile(target_, bytes);
    ++fs_.writes;
    committed_ = true;
  }

 private:
  MemoryFileSystem& fs_;
  std::string target_;
  std::string path_;
  bool committed_ = false;
};

// One failure is kept for each target: a second call replaces the first.
void MemoryFileSystem::FailWrite(const std::string& path, WriteStep step, std::string reason) {
  failures_[Key(path)] = {step, std::move(reason)};
}

// A failure waits for its own step: one planned for Commit lets Write and Flush pass. It strikes
// once, and the reason is copied because erasing the entry destroys it.
void MemoryFileSystem::MaybeFail(const std::string& target, WriteStep step) {
  auto it = failures_.find(Key(target));
  if (it == failures_.end() || it->second.first != step) return;
  const std::string reason = it->second.second;
  failures_.erase(it);
  ThrowCannotCreate(target, reason);
}

void MemoryFileSystem::RemoveFile(const std::string& path) {
  const std::string key = Key(path);
  files_.erase(key);
  const std::string name = key.substr(key.rfind('\\') + 1);
  auto& list = children_[Parent(key)];
  // Without this ListFolder would still report the file. Entries are compared by key since they
  // keep their spelling, and a folder of the same name stays.
  std::erase_if(list, [&](const FolderEntry& e) { return !e.isDirectory && Key(e.name) == name; });
}

std::unique_ptr<TemporaryFile> MemoryFileSystem::CreateTemporary(const std::string& target) {
  const std::string key = Key(target);
  // These checks and their order match CheckReplaceable, so that asking beforehand gives the same
  // error as writing; change both together.
  if (locked_.count(key)) ThrowCannotCreate(target, kLocked);
  const std::string parent = Parent(key);
  if (!parent.empty() && !folders_.count(parent)) ThrowCannotCreate(target, kNoFolder);
  if (folders_.count(key)) ThrowCannotCreate(target, kDenied);
  MaybeFail(target, WriteStep::CreateTemporary);
  char name[32];
  // Six digits make the name one that IsTemporaryName accepts: the first is ".korvalin-000001".
  std::snprintf(name, sizeof name, "%s%06d", kTemporaryPrefix, ++temporaries_);
  const std::string path = FolderOf(target) + name;
  AddFile(path, "");
  return std::make_unique<Temporary>(*this, target, path);
}

bool MemoryFileSystem::RemoveIfAbandoned(const std::string& path) {
  if (held_.count(Key(path)) || !files_.count(Key(path))) return false;
  RemoveFile(path);
  return true;
}

bool MemoryFileSystem::ListFolder(const std::string& folder, const std::string& mask,
                                  std::vector<FolderEntry>& entries) {
  // Emptied first, so no entries of an earlier listing remain, even when the result is false.
  entries.clear();
  auto it = children_.find(Key(folder));
  if (it == children_.end()) return false;
  for (const auto& e : it->second)
    if (MatchesMask(e.name, mask)) entries.push_back(e);
  return !entries.empty();
}

std::unique_ptr<FileSystem> MemoryFileSystem::ReaderForAnotherThread() { return std::make_unique<MemoryReader>(*this); }

std::optional<FileTime> MemoryFileSystem::ModifiedTime(const std::string& path) {
  auto it = files_.find(Key(path));
  if (it == files_.end()) return std::nullopt;
  return it->second.modified;
}

// Leaves out the planned failures, so one meant for a write is not used up by asking.
void MemoryFileSystem::CheckReplaceable(const std::string& target) {
  const std::string key = Key(target);
  if (locked_.count(key)) ThrowCannotCreate(target, kLocked);
  const std::string parent = Parent(key);
  if (!parent.empty() && !folders_.count(parent)) ThrowCannotCreate(target, kNoFolder);
  if (folders_.count(key)) ThrowCannotCreate(target, kDenied);
}

bool MemoryFileSystem::CreateFolder(const std::string& path) {
  const std::string parent = Parent(Key(path));
  // Makes one level only: AddFolder would make the missing parents as well. A folder that exists
  // already gives true.
  if (!parent.empty() && !folders_.count(parent)) return false;
  AddFolder(path);
  return true;
}

std::unique_ptr<FileLock> MemoryFileSystem::TryLock(const std::string& path) {
  const std::string key = Key(path);
  if (locked_.count(key)) ThrowCannotCreate(path, kLocked);
  const std::string parent = Parent(key);
  if (!parent.empty() && !folders_.count(parent)) ThrowCannotCreate(path, kNoFolder);
  if (folders_.count(key)) ThrowCannotCreate(path, kDenied);
  // The set tells by the insertion whether the key was free, so testing and taking the lock are
  // one step.
  if (!lockHolders_->insert(key).second) return nullptr;
  return std::make_unique<MemoryLock>(lockHolders_, key);
}

}  // namespace korvalin
