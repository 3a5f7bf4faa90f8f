#pragma once
#include <cstdint>
#include <string>

#include "common/airport_row.h"

namespace korvalin {

// How the key index is cut into blocks. The file records it, so a reader follows whatever
// the writer chose; tests choose small blocks to get deep indexes from few rows.
struct IndexLayout {
  uint32_t leafEntries = 204;   // 4,080 bytes a block: one read of one page
  uint32_t innerEntries = 341;  // 4,092 bytes
};

// The airport table file: see docs/airport-table-format.md. Names longer than kMaxName
// bytes are cut there. Entries per block outside 2–4096 are brought into that range.
std::string EncodeTable(const AirportRows& rows, IndexLayout layout = {});

class RandomAccessFile;

// Every row of the table file, after checking all of it: the header, the index, every
// row and the checksum of the whole, in one pass through a small buffer. Refuses a
// foreign or damaged file with a message that names `path`.
AirportRows ReadTable(RandomAccessFile& file, const std::string& path);

}  // namespace korvalin
