#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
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

struct FolderEntry {
  std::string name;
  bool isDirectory = false;
};

// The OS behind the engine. Paths are Windows-style text (backslashes, drive letters);
// an implementation maps them onto its own file system.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole file. Fails with "Cannot open file "%s". %s".
  virtual std::string ReadFile(const std::string& path) = 0;
  // For random-access reads, not shared for writing. Fails like ReadFile.
  virtual std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) = 0;
  // Replaces the file whole, or leaves the old one as it was. Fails with
  // "Cannot create file "%s". %s".
  virtual void WriteFileAtomic(const std::string& path, const std::string& bytes) = 0;
  // Entries of `folder` whose names match `mask` (case-insensitive '*' and '?'),
  // directories included. False when the search finds nothing, also for a missing folder.
  virtual bool ListFolder(const std::string& folder, const std::string& mask,
                          std::vector<FolderEntry>& entries) = 0;
  virtual bool IsFile(const std::string& path) = 0;
  virtual bool IsDirectory(const std::string& path) = 0;
  // Creates one folder level; true when it exists afterwards.
  virtual bool CreateFolder(const std::string& path) = 0;
};

// Windows mask matching: '*' any run, '?' one character, letters without regard to case.
bool MatchesMask(const std::string& name, const std::string& mask);

// The order NTFS keeps a folder's names in: ordinal, without regard to case.
bool NtfsNameLess(const std::string& a, const std::string& b);

// The file system of the machine the program runs on.
std::unique_ptr<FileSystem> MakeOsFileSystem();

}  // namespace korvalin
