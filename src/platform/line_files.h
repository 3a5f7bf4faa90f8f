#pragma once
#include <string>

#include "common/text_lines.h"
#include "platform/file_system.h"

namespace korvalin {

// Text files of lines (plans, PLN files, scenery lists) read and written whole; one larger
// than `limit` is refused unread.
Lines LoadLines(FileSystem& fs, const std::string& path, const SizeLimit& limit = kPlanFileLimit);
// Replaces the file whole, every line followed by CR LF.
void SaveLines(FileSystem& fs, const std::string& path, const Lines& lines, LinkRule links = LinkRule::ReplaceLink);

}  // namespace korvalin
