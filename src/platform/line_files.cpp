#include "platform/line_files.h"

#include "platform/file_system.h"

namespace korvalin {

Lines LoadLines(FileSystem& fs, const std::string& path) { return SplitLines(fs.ReadFile(path)); }

void SaveLines(FileSystem& fs, const std::string& path, const Lines& lines) {
  fs.WriteFileAtomic(path, JoinLines(lines));
}

}  // namespace korvalin
