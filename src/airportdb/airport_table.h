#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "common/airport_row.h"

namespace korvalin {

class FileSystem;

// The airport table: rows in the order the build found them. A code may have several rows;
// a lookup takes the first (the table file's index points at it).
using AirportRows = std::vector<AirportRow>;

// A name's length is one byte in the table file.
constexpr size_t kMaxName = 255;

// The table file at `path`, whole and checked whole. A foreign or damaged file is refused
// with a message naming `path`.
AirportRows LoadTable(FileSystem& fs, const std::string& path);
// Replaces the file whole, or leaves the old one as it was.
void SaveTable(FileSystem& fs, const std::string& path, const AirportRows& rows);

}  // namespace korvalin
