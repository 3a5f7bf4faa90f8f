#pragma once
#include <string>

#include "common/text_lines.h"

namespace korvalin {

class FileSystem;

// Text files of lines (plans, PLN files, scenery lists) read and written whole.
Lines LoadLines(FileSystem& fs, const std::string& path);
// Replaces the file whole, every line followed by CR LF.
void SaveLines(FileSystem& fs, const std::string& path, const Lines& lines);

}  // namespace korvalin
