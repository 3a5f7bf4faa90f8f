#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "common/ascii.h"
#include "common/drive_path.h"
#include "common/error.h"
#include "common/win_path.h"

namespace korvalin {
namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// Without O_NONBLOCK, opening a FIFO waits for a writer for ever; anything but a regular
// file is refused once open.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
const char kNotRegular[] = "It is not a regular file";

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& dir, const std::string& name) { return (dir == "/" ? dir : dir + "/") + name; }

bool SameState(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// A folder, or a link to one. The entry's type saves a stat except where the file system
// does not report it or the entry is a link.
bool IsFolderEntry(DIR* d, const dirent& e) {
  if (e.d_type != DT_UNKNOWN && e.d_type != DT_LNK) return e.d_type == DT_DIR;
  struct stat st;
  return fstatat(dirfd(d), e.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

// Only these say that a name along the path may exist in another case.
bool MayDifferInCase(int error) { return error == ENOENT || error == ENOTDIR; }

class PosixFile : public RandomAccessFile {
 public:
  PosixFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;
  ~PosixFile() override { close(fd_); }
  uint64_t Size() const override { return size_; }
  size_t ReadAt(uint64_t offset, void* buffer, size_t count) override {
    size_t done = 0;
    while (done < count) {
      ssize_t n = pread(fd_, static_cast<char*>(buffer) + done, count - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    return done;
  }

 private:
  int fd_;
  uint64_t size_;
};

// True when `path` still names the file open as `fd`.
bool StillNamedBy(int fd, const std::string& path) {
  struct stat open, named;
  return fstat(fd, &open) == 0 && stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// The folder a host file lies in, as a path stat() takes.
std::string HostFolderOf(const std::string& host) {
  const size_t slash = host.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
}

// The file a write of `host` replaces: the target of a link that `user` owns when the
// rule lets a link be followed (a link to a plan stays a link), else `host` itself. A link
// someone else planted is replaced, never written through.
std::string ReplacedFile(const std::string& host, LinkRule links, uid_t user) {
  struct stat st;
  if (lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return host;
  if (links == LinkRule::ReplaceLink || st.st_uid != user) return host;
  char resolved[PATH_MAX];
  return realpath(host.c_str(), resolved) ? std::string(resolved) : host;
}

// The permissions the written file gets: those of the file it replaces without setuid,
// setgid and sticky bits (a program must not become one by being rewritten), else the
// usual ones for a new file. Only a file itself counts: a link being replaced lends none.
mode_t ModeFor(const std::string& host) {
  struct stat st;
  if (lstat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 0777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Windows refuses to replace a file with the read-only attribute; a file nobody may write
// to is the same wish on POSIX, whoever runs the program (root included).
bool IsReadOnlyFile(const std::string& host) {
  struct stat st;
  return lstat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

// Holds an exclusive lock on its file from creation to rename, which is how another
// writer's clean-up tells it from one left by a killed run.
class PosixTemporary : public TemporaryFile {
 public:
  PosixTemporary(std::string target, std::string host, std::function<void()> committed)
      : target_(std::move(target)), host_(std::move(host)), committed_(std::move(committed)) {
    if (IsReadOnlyFile(host_)) Fail("The file is read-only");
    const size_t slash = host_.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : host_.substr(0, slash + 1);
    // A clean-up may take a new file between its creation and our lock; then the name no
    // longer leads to it and we make another.
    for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
      temp_ = dir + kTemporaryPrefix + "XXXXXX";
      fd_ = mkstemp(temp_.data());
      if (fd_ < 0) Fail(errno);
      fcntl(fd_, F_SETFD, FD_CLOEXEC);
      if (flock(fd_, LOCK_EX) == 0 && StillNamedBy(fd_, temp_)) break;
      close(fd_);
      fd_ = -1;
    }
    if (fd_ < 0) Fail(EEXIST);
    if (fchmod(fd_, ModeFor(host_)) != 0) Abandon(errno);
  }
  PosixTemporary(const PosixTemporary&) = delete;
  PosixTemporary& operator=(const PosixTemporary&) = delete;
  ~PosixTemporary() override {
    if (fd_ < 0) return;
    unlink(temp_.c_str());
    close(fd_);
  }

  void Write(const std::string& bytes) override {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno != EINTR) Abandon(errno);
      if (n > 0) done += static_cast<size_t>(n);
    }
  }
  void Flush() override {
    if (fsync(fd_) != 0) Abandon(errno);
  }
  void Commit() override {
    // Renamed while still open and locked, so no clean-up can take it on the way.
    if (rename(temp_.c_str(), host_.c_str()) != 0) Abandon(errno);
    close(fd_);
    fd_ = -1;
    if (committed_) committed_();
  }

 private:
  [[noreturn]] void Fail(int error) { Fail(ErrorText(error)); }
  [[noreturn]] void Fail(const std::string& reason) { ThrowCannotCreate(target_, reason); }
  [[noreturn]] void Abandon(int error) {
    unlink(temp_.c_str());
    close(fd_);
    fd_ = -1;
    Fail(error);
  }

  std::string target_;
  std::string host_;
  std::string temp_;
  std::function<void()> committed_;
  int fd_ = -1;
};

}  // namespace

const PosixFileSystem::Listing* PosixFileSystem::ListingOf(const std::string& dir) const {
  struct stat now;
  if (stat(dir.empty() ? "." : dir.c_str(), &now) != 0) return nullptr;
  const auto known = listings_.find(dir);
  if (known != listings_.end() && SameState(known->second.state, now)) return &known->second;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return nullptr;
  Listing& listing = listings_[dir];
  listing.state = now;
  listing.byUpperName.clear();
  while (dirent* e = readdir(d)) listing.byUpperName.emplace(AsciiUpper(e->d_name), e->d_name);
  closedir(d);
  return &listing;
}

std::string PosixFileSystem::JoinMatching(const std::string& dir, const std::string& name) const {
  std::string exact = Join(dir, name);
  if (name == "." || name == ".." || Exists(exact)) return exact;
  const Listing* listing = ListingOf(dir);
  if (!listing) return exact;
  const auto found = listing->byUpperName.find(AsciiUpper(name));
  return found == listing->byUpperName.end() ? exact : Join(dir, found->second);
}

void PosixFileSystem::NoteWritten(const std::string& host, const struct stat& folderBefore) {
  const size_t slash = host.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : slash == 0 ? "/" : host.substr(0, slash);
  const auto known = listings_.find(dir);
  if (known == listings_.end()) return;
  // Only a listing that was whole before this write may take it in: then the folder
  // changed by our file alone (or by another writer within these few milliseconds, whose
  // name in another case a later write would then not match).
  struct stat now;
  if (!SameState(known->second.state, folderBefore) || stat(dir.empty() ? "." : dir.c_str(), &now) != 0) {
    listings_.erase(known);
    return;
  }
  known->second.state = now;
  const std::string name = host.substr(slash + 1);
  known->second.byUpperName.emplace(AsciiUpper(name), name);
}

std::string PosixFileSystem::Translate(const std::string& path, bool matchCase) const {
  std::string rest = path;
  std::string host;
  const bool windowsRooted = rest.size() >= 2 && rest[0] == '\\' && (rest[1] == '\\' || rest[1] == '?');
  if (windowsRooted || (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':')) {
    // Resolved as Wine resolves it: ".." stops at the drive's root, and a share or a device
    // is on no drive of the prefix.
    const DrivePath drive = ResolveDrivePath(rest);
    // Without a prefix a drive path names nothing on this host.
    if (winePrefix_.empty() || drive.problem != DrivePathProblem::None) return "/nonexistent-drive/" + rest;
    host =
        winePrefix_ + "/dosdevices/" + static_cast<char>(std::tolower(static_cast<unsigned char>(drive.path[0]))) + ":";
    rest = drive.path.substr(2);
  } else if (!rest.empty() && (rest[0] == '/' || rest[0] == '\\')) {
    host = "/";
  }
  size_t start = 0;
  while (start < rest.size()) {
    size_t end = rest.find_first_of("\\/", start);
    if (end == std::string::npos) end = rest.size();
    if (end > start) {
      const std::string name = rest.substr(start, end - start);
      host = host.empty() ? name : matchCase ? JoinMatching(host, name) : Join(host, name);
    }
    start = end + 1;
  }
  return host.empty() ? "." : host;
}

std::string PosixFileSystem::HostPath(const std::string& path) const {
  // When the whole path exists as written, matching each name would find exactly it, so
  // one lstat replaces one per component; the matching only runs for names in another case.
  std::string direct = Translate(path, false);
  return Exists(direct) ? direct : Translate(path, true);
}

int PosixFileSystem::OpenExisting(const std::string& path, uint64_t& size) {
  // The path as written costs one open; matching it costs a walk per component, so it
  // only runs when a name may be there in another case.
  const std::string direct = Translate(path, false);
  int fd = open(direct.c_str(), kReadFlags);
  if (fd < 0 && MayDifferInCase(errno)) fd = OpenMatching(path, direct);
  if (fd < 0) ThrowCannotOpen(path, ErrorText(errno), MayDifferInCase(errno) ? ErrorKind::NotFound : ErrorKind::Io);
  struct stat st;
  const bool known = fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    const std::string reason = !known ? ErrorText(errno) : S_ISDIR(st.st_mode) ? ErrorText(EISDIR) : kNotRegular;
    close(fd);
    ThrowCannotOpen(path, reason, ErrorKind::Io);
  }
  // O_NONBLOCK stays: it changes nothing in the reads of a regular file, and clearing it
  // would cost two system calls for every file a build reads.
  size = static_cast<uint64_t>(st.st_size);
  return fd;
}

int PosixFileSystem::OpenMatching(const std::string& path, const std::string& direct) {
  // A build opens the files of one folder after another. When the folder's name differs
  // in case, matching it for every file would read each folder above it again, so the
  // last folder's match serves the next file; a file it does not lead to is matched anew.
  const size_t slash = direct.rfind('/');
  const bool inFolder = slash != std::string::npos && slash > 0;
  if (inFolder && !matchedFolder_.empty() && direct.compare(0, slash, matchedFolder_) == 0) {
    const int fd = open(JoinMatching(matchedHostFolder_, direct.substr(slash + 1)).c_str(), kReadFlags);
    if (fd >= 0 || !MayDifferInCase(errno)) return fd;
  }
  const std::string host = Translate(path, true);
  const int fd = open(host.c_str(), kReadFlags);
  const size_t hostSlash = host.rfind('/');
  if (fd >= 0 && inFolder && hostSlash != std::string::npos && hostSlash > 0) {
    matchedFolder_ = direct.substr(0, slash);
    matchedHostFolder_ = host.substr(0, hostSlash);
  }
  return fd;
}

std::string PosixFileSystem::ReadFile(const std::string& path) {
  uint64_t size = 0;
  PosixFile file(OpenExisting(path, size), size);
  std::string bytes;
  bytes.resize(size);
  bytes.resize(file.ReadAt(0, bytes.data(), size));
  return bytes;
}

std::unique_ptr<RandomAccessFile> PosixFileSystem::OpenForRead(const std::string& path) {
  uint64_t size = 0;
  const int fd = OpenExisting(path, size);
  return std::make_unique<PosixFile>(fd, size);
}

std::unique_ptr<TemporaryFile> PosixFileSystem::CreateTemporary(const std::string& target) {
  return CreateTemporaryFor(target, LinkRule::FollowOwnLink);
}

std::unique_ptr<TemporaryFile> PosixFileSystem::CreateTemporaryFor(const std::string& target, LinkRule links) {
  const std::string host = ReplacedFile(HostPath(target), links, user_);
  // A batch writes one new name after another into the PLN folder; each would list the
  // whole folder to match its name by case, so the folder's listing is kept and our own
  // file added to it, as long as nobody else changed the folder meanwhile.
  struct stat folderBefore {};
  stat(HostFolderOf(host).c_str(), &folderBefore);
  return std::make_unique<PosixTemporary>(target, host,
                                          [this, host, folderBefore] { NoteWritten(host, folderBefore); });
}

bool PosixFileSystem::RemoveIfAbandoned(const std::string& path) {
  const std::string host = HostPath(path);
  const int fd = open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // A writer holds its lock until its file is renamed or removed, and a killed one lets
  // go of it; checking the name still leads to the locked file keeps a file that was
  // renamed meanwhile.
  bool removed = false;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamedBy(fd, host)) removed = unlink(host.c_str()) == 0;
  close(fd);
  return removed;
}

namespace {

class PosixLock : public FileLock {
 public:
  explicit PosixLock(int fd) : fd_(fd) {}
  PosixLock(const PosixLock&) = delete;
  PosixLock& operator=(const PosixLock&) = delete;
  ~PosixLock() override { close(fd_); }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<FileLock> PosixFileSystem::TryLock(const std::string& path) {
  // A link in its place is refused, not followed: in a folder others can write to, it could
  // make us create a file wherever it points. The lock is flock's, which belongs to this
  // open file, so two holders in one process exclude each other as two processes do.
  const int fd = open(HostPath(path).c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) ThrowCannotCreate(path, ErrorText(errno));
  auto lock = std::make_unique<PosixLock>(fd);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) ThrowCannotCreate(path, kNotRegular);
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return nullptr;
    if (errno != EINTR) ThrowCannotCreate(path, ErrorText(errno));
  }
  return lock;
}

bool PosixFileSystem::ListFolder(const std::string& folder, const std::string& mask,
                                 std::vector<FolderEntry>& entries) {
  entries.clear();
  const std::string host = HostPath(folder);
  DIR* d = opendir(host.c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    if (!MatchesMask(e->d_name, mask)) continue;
    entries.push_back({e->d_name, IsFolderEntry(d, *e)});
  }
  closedir(d);
  return !entries.empty();
}

bool PosixFileSystem::IsFile(const std::string& path) {
  struct stat st;
  return stat(HostPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFileSystem::IsDirectory(const std::string& path) {
  struct stat st;
  return stat(HostPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFileSystem::CreateFolder(const std::string& path) {
  const std::string host = HostPath(path);
  return mkdir(host.c_str(), 0777) == 0 || IsDirectory(path);
}

std::optional<FileTime> PosixFileSystem::ModifiedTime(const std::string& path) {
  struct stat st;
  if (stat(HostPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<FileTime>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

void PosixFileSystem::CheckReplaceable(const std::string& target) {
  // The errors are those the write would meet, in its order: the path, the file itself,
  // then the temporary's creation in the folder and its rename.
  if (!target.empty() && IsPathSeparator(target.back())) ThrowCannotCreate(target, "It names a folder, not a file");
  const std::string host = ReplacedFile(HostPath(target), LinkRule::FollowOwnLink, user_);
  if (IsReadOnlyFile(host)) ThrowCannotCreate(target, "The file is read-only");
  const std::string folder = HostFolderOf(host);
  struct stat st;
  int error = 0;
  const bool found = stat(folder.c_str(), &st) == 0;
  if (!found || (S_ISDIR(st.st_mode) && faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0))
    error = errno;
  else if (!S_ISDIR(st.st_mode))
    error = ENOTDIR;
  else if (stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    error = EISDIR;
  if (error != 0) ThrowCannotCreate(target, ErrorText(error));
}

std::optional<uid_t> OwnerOf(const std::string& hostPath) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return std::nullopt;
  return st.st_uid;
}

std::string WinePathFor(const std::string& winePrefix, const std::string& hostPath) {
  char resolved[PATH_MAX];
  if (!realpath(hostPath.c_str(), resolved)) return "";
  const std::string target = resolved;
  std::string best, bestRoot;
  for (char drive = 'a'; drive <= 'z'; ++drive) {
    char root[PATH_MAX];
    const std::string link = winePrefix + "/dosdevices/" + drive + ":";
    if (!realpath(link.c_str(), root)) continue;
    std::string r = root;
    if (r != "/" && target != r && target.compare(0, r.size() + 1, r + "/") != 0) continue;
    if (r != "/" && target != r && target.size() <= r.size()) continue;
    if (!bestRoot.empty() && r.size() <= bestRoot.size()) continue;
    bestRoot = r;
    std::string rest = target.substr(r == "/" ? 1 : r.size());
    if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    for (char& c : rest)
      if (c == '/') c = '\\';
    best = std::string(1, AsciiUpper(drive)) + ":\\" + rest;
  }
  return best;
}

}  // namespace korvalin

namespace korvalin {
std::unique_ptr<FileSystem> MakeOsFileSystem() { return std::make_unique<PosixFileSystem>(); }
}  // namespace korvalin
