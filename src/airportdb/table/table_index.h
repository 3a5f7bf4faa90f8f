#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "airportdb/table/table_format.h"
#include "common/airport_row.h"

namespace korvalin {

class RandomAccessFile;

// The key index of a table file, for lookups that read only what they need: the header,
// one block per level of the index, and the row that wins. Each of these is checked
// against the checksum that the part above it holds, so damage on that path is refused;
// damage elsewhere in the file is not looked at (ReadTable checks the whole). The
// message names `path`, which it keeps a copy of: the damage may only show at a later
// lookup, long after the caller's text is gone.
class TableIndex {
 public:
  // Reads and checks the header and the index's top block.
  TableIndex(RandomAccessFile& file, const std::string& path);

  uint32_t RowCount() const { return header_.rowCount; }
  // The first row whose key is `icaoKey`, in the table's order.
  std::optional<AirportRow> FirstRow(int32_t icaoKey);

 private:
  // `size` bytes at `offset` into `into`, which must match `checksum`.
  void ReadChecked(uint64_t offset, size_t size, uint64_t checksum, std::string& into);
  AirportRow ReadRow(uint64_t offset, uint64_t checksum, int32_t icaoKey);
  [[noreturn]] void Damaged() const { ThrowDamagedTable(path_); }

  RandomAccessFile& file_;
  std::string path_;
  TableHeader header_;
  std::vector<IndexLevel> levels_;
  uint64_t rowsStart_ = 0;
  std::string root_;
  std::string block_;  // the block below the root that the lookup is in
};

}  // namespace korvalin
