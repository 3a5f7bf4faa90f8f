#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "airportdb/table/nav_fix.h"

namespace korvalin {

class FileSystem;
class RandomAccessFile;

// A fix as the fix table holds it, with the index of the area or package it came from.
struct FixTableRow {
  NavFix fix;
  uint32_t source = 0;
};

// A simulator's fixes. `sources` names the areas and packages; the rows come in the order
// of their idents' values (Base38Value), which the index of the file relies on.
struct FixTable {
  std::vector<std::string> sources;
  std::vector<FixTableRow> rows;
};

// The fix table file: a header (magic, format version, counts, the checksums of the parts
// below), the sources, an index of blocks of `blockRows` rows (each block's first ident and
// checksum), the rows of fixed size, and the checksum of the whole. A lookup reads the
// header, the sources, the index and the blocks of the idents it wants. Rows must be in
// ident order; a source used by no row is left out.
std::string EncodeFixTable(const FixTable& table, uint32_t blockRows = 256);
// Every row of the file, after checking all of it. A foreign, old or damaged file is
// refused with an error that names `path`.
FixTable ReadFixTable(RandomAccessFile& file, const std::string& path);

// Replaces the file whole, or leaves the old one as it was.
void SaveFixTable(FileSystem& fs, const std::string& path, const FixTable& table);
FixTable LoadFixTable(FileSystem& fs, const std::string& path);
// True when the fix table at `path` is missing, foreign, of another format version or
// damaged in its header: a build makes it. One that cannot be read for another reason
// (locked, no permission) is not one a rebuild could replace.
bool FixTableNeedsBuilding(FileSystem& fs, const std::string& path);

}  // namespace korvalin
