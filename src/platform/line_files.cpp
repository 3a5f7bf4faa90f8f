/*
 * Joins line splitting to file access: loading checks the size before splitting, and saving
 * replaces the file through WriteFileAtomic.
 */
#include "platform/line_files.h"

#include "platform/file_system.h"

namespace korvalin {

Lines LoadLines(FileSystem& fs, const std::string& path, const SizeLimit& limit) {
  return SplitLines(ReadFileWithin(fs, path, limit));
}

void SaveLines(FileSystem& fs, const std::string& path, const Lines& lines, LinkRule links) {
  fs.WriteFileAtomic(path, JoinLines(lines), links);
}

}  // namespace korvalin
