#pragma once
#include <string>

#include "common/airport_row.h"

namespace korvalin {

class FileSystem;

// The table file at `path`, whole and checked whole. A foreign or damaged file is refused
// with a message naming `path`.
AirportRows LoadTable(FileSystem& fs, const std::string& path);
// Replaces the file whole, or leaves the old one as it was.
void SaveTable(FileSystem& fs, const std::string& path, const AirportRows& rows);

}  // namespace korvalin
