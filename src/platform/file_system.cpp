/*
 * Holds the parts of file handling that need no operating system: mask matching, temporary names,
 * checks on folders and sizes, and the order of steps in an atomic write. WriteFileAtomic builds
 * on the virtual calls of FileSystem: it cleans the folder once per instance, then creates, fills,
 * flushes and commits a temporary. The helpers report a refusal by throwing, except the clean-up,
 * which swallows its errors.
 */
#include "platform/file_system.h"

#include <algorithm>
#include <cctype>

#include "common/ascii.h"
#include "common/error.h"

namespace korvalin {
namespace {

// The mask must cover the whole name. A '*' is first tried as empty, then takes one character at a
// time: for "a.pln" and "*.pln" it takes "a", and the rest matches. It is tested before the end of
// the name, so that "a*" matches "a".
bool Match(const char* n, const char* m) {
  if (!*m) return !*n;
  if (*m == '*') return Match(n, m + 1) || (*n && Match(n + 1, m));
  if (!*n) return false;
  if (*m != '?' && AsciiUpper(*m) != AsciiUpper(*n)) return false;
  return Match(n + 1, m + 1);
}

// A killed run cannot remove its temporary, so the next write into the folder does.
// Cleaning is a courtesy: nothing here may make the write itself fail.
void RemoveAbandonedTemporaries(FileSystem& fs, const std::string& folder) {
  std::vector<FolderEntry> entries;
  try {
    // The mask only narrows the listing; IsTemporaryName decides what may be removed, since
    // ".korvalin-notours.txt" matches the mask too.
    if (!fs.ListFolder(folder.empty() ? "." : folder, std::string(kTemporaryPrefix) + "*", entries)) return;
    for (const FolderEntry& entry : entries)
      if (!entry.isDirectory && IsTemporaryName(entry.name)) fs.RemoveIfAbandoned(folder + entry.name);
  } catch (const std::exception&) {
  }
}

std::string WithoutSeparator(std::string path) {
  if (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

}  // namespace

// Must stay above IsTemporaryName: its sizeof needs the array's length, which the header's
// declaration does not give.
const char kTemporaryPrefix[] = ".korvalin-";

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsTemporaryName(const std::string& name) {
  const size_t prefix = sizeof kTemporaryPrefix - 1;
  if (name.size() != prefix + 6 || name.compare(0, prefix, kTemporaryPrefix) != 0) return false;
  return std::all_of(name.begin() + prefix, name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

void FileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes, LinkRule links) {
  // "C:\x\newdir\" names a folder, and writing a file named "newdir" would surprise.
  if (!path.empty() && (path.back() == '\\' || path.back() == '/'))
    ThrowCannotCreate(path, "It names a folder, not a file");
  const std::string folder = FolderOf(path);
  // The folder counts as cleaned even if the cleaning fails, so it is not tried again. This runs
  // before our own temporary exists.
  if (cleanedFolders_.insert(folder).second) RemoveAbandonedTemporaries(*this, folder);
  std::unique_ptr<TemporaryFile> temp = CreateTemporaryFor(path, links);
  temp->Write(bytes);
  temp->Flush();
  temp->Commit();
}

// A separator at the end is kept: "c:/data//x/" gives "C:\DATA\X\", which differs from the key of
// "c:/data/x".
std::string FileSystem::NameKey(const std::string& path) {
  std::string key;
  for (char c : path) {
    const char u = c == '/' ? '\\' : AsciiUpper(c);
    if (u == '\\' && !key.empty() && key.back() == '\\') continue;
    key += u;
  }
  return key;
}

void RequireFolder(FileSystem& fs, const std::string& folder, bool mustExist) {
  if (fs.IsDirectory(folder)) return;
  if (fs.IsFile(folder) || fs.IsFile(WithoutSeparator(folder)))
    throw Error(ErrorKind::NotFound, "Cannot write into \"" + folder + "\". It is a file, not a folder.");
  if (mustExist) throw Error(ErrorKind::NotFound, "Cannot write into \"" + folder + "\". The folder cannot be made.");
}

std::string ReadFileWithin(FileSystem& fs, const std::string& path, const SizeLimit& limit) {
  const std::unique_ptr<RandomAccessFile> file = fs.OpenForRead(path);
  const uint64_t size = file->Size();
  // A file of exactly the limit is accepted.
  if (size > limit.bytes)
    ThrowCannotOpen(
        path,
        "It is larger than " + std::to_string(limit.bytes / kMebibyte) + " MiB, more than any " + limit.kind + " holds",
        ErrorKind::Damaged);
  std::string bytes(static_cast<size_t>(size), '\0');
  // Cut to what was really read, so a short read leaves no zero bytes at the end.
  bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
  return bytes;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  // "*.*" is the Windows way of saying "everything", names without a dot included.
  if (mask == "*.*" || mask == "*") return true;
  return Match(name.c_str(), mask.c_str());
}

}  // namespace korvalin
