#include "airportdb/table_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/error.h"
#include "common/little_endian.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

constexpr char kMagic[8] = {'K', 'V', 'A', 'P', 'T', 'B', 'L', '\x1A'};
constexpr uint32_t kVersion = 2;
constexpr uint8_t kInteger = 1;
constexpr uint8_t kText = 2;
constexpr size_t kChecksumSize = 8;
// A lookup reads the table in chunks this large; a chunk is a whole number of checksum
// blocks, so each chunk goes to the checksum as it arrives.
constexpr size_t kChunk = 32 * 1024;
static_assert(kChunk % Checksum::kBlock == 0);
// Room before a chunk for the unread end of the one before: no row or header is longer.
constexpr size_t kSlack = 512;
static_assert(kSlack >= TableReader::kLongestRow);

// The file describes its six fields by name, type and size. The names are bytes of the
// format (docs/airport-table-format.md): every table written so far holds them.
struct FieldDef {
  const char* name;
  uint8_t type;
  uint16_t size;
};
constexpr std::array<FieldDef, 6> kFields{{{"fldId", kInteger, 4},
                                           {"fldIcao", kInteger, 4},
                                           {"fldLat", kInteger, 4},
                                           {"fldLon", kInteger, 4},
                                           {"fldAlt", kInteger, 4},
                                           {"fldName", kText, 255}}};

std::string Header() {
  std::string out(kMagic, sizeof kMagic);
  AppendU32(out, kVersion);
  AppendU32(out, kFields.size());
  for (const FieldDef& f : kFields) {
    out += static_cast<char>(std::strlen(f.name));
    out += f.name;
    out += static_cast<char>(f.type);
    out += static_cast<char>(f.size & 0xFF);
    out += static_cast<char>(f.size >> 8);
  }
  return out;
}

}  // namespace

std::string EncodeTable(const AirportRows& rows) {
  std::string out = Header();
  out.reserve(out.size() + 4 + rows.size() * (TableReader::kRowFixed + 32) + kChecksumSize);
  AppendU32(out, static_cast<uint32_t>(rows.size()));
  for (const AirportRow& r : rows) {
    for (int32_t v : {r.id, r.icaoKey, r.lat, r.lon, r.alt}) AppendU32(out, static_cast<uint32_t>(v));
    const std::string_view name = std::string_view(r.name).substr(0, kMaxName);
    out += static_cast<char>(name.size());
    out.append(name);
  }
  const uint64_t checksum = ChecksumOf(out.data(), out.size());
  AppendU32(out, static_cast<uint32_t>(checksum));
  AppendU32(out, static_cast<uint32_t>(checksum >> 32));
  return out;
}

TableReader::TableReader(RandomAccessFile& file, const std::string& path)
    : file_(file),
      path_(path),
      size_(file.Size()),
      dataEnd_(size_ < kChecksumSize ? 0 : size_ - kChecksumSize),
      buffer_(new unsigned char[kSlack + kChunk]),
      pos_(buffer_.get() + kSlack),
      end_(pos_),
      stop_(pos_) {
  Refill();
  const size_t got = static_cast<size_t>(end_ - pos_);
  if (got < sizeof kMagic || std::memcmp(pos_, kMagic, sizeof kMagic) != 0)
    throw Error(ErrorKind::Damaged, "The file \"" + path + "\" is not an airports' database of this program.");
  if (got < 12) Damaged();
  const uint32_t version = ReadU32(pos_ + 8);
  if (version != kVersion)
    throw Error(ErrorKind::Damaged, "The airports' database \"" + path + "\" has format version " + std::to_string(version) +
                ", which this program cannot read. Please, rebuild it.");
  const std::string header = Header();
  if (size_ < header.size() + 4 + kChecksumSize) Damaged();
  const unsigned char* p = Peek(header.size() + 4);
  if (std::memcmp(p, header.data(), header.size()) != 0) Damaged();
  count_ = rowsLeft_ = ReadU32(p + header.size());
  pos_ += header.size() + 4;
  if (count_ > (dataEnd_ - Offset()) / kRowFixed) Damaged();
}

TableReader::~TableReader() = default;

bool TableReader::NextSlowly() {
  if (rowsLeft_ == 0) {
    if (!checked_) CheckEnd();
    return false;
  }
  --rowsLeft_;
  const unsigned char* p = Peek(kRowFixed);
  Take(Peek(kRowFixed + p[20]));
  return true;
}

const unsigned char* TableReader::Peek(size_t count) {
  if (static_cast<size_t>(stop_ - pos_) < count) {
    if (dataEnd_ - Offset() < count) Damaged();
    // The file holds the bytes, so one more chunk brings them all.
    Refill();
  }
  return pos_;
}

void TableReader::CheckEnd() {
  if (Offset() != dataEnd_) Damaged();
  if (static_cast<size_t>(end_ - pos_) < kChecksumSize) Refill();
  if (ReadU64(pos_) != checksum_.Final()) Damaged();
  checked_ = true;
}

void TableReader::Refill() {
  // The unread bytes move in front of the chunk, so that a row can span two chunks.
  const size_t left = static_cast<size_t>(end_ - pos_);
  unsigned char* chunk = buffer_.get() + kSlack;
  std::memmove(chunk - left, pos_, left);
  const size_t want = static_cast<size_t>(std::min<uint64_t>(kChunk, size_ - readAt_));
  const size_t got = file_.ReadAt(readAt_, chunk, want);
  if (got != want) Damaged();
  if (readAt_ < dataEnd_) checksum_.Update(chunk, static_cast<size_t>(std::min<uint64_t>(got, dataEnd_ - readAt_)));
  readAt_ += got;
  pos_ = chunk - left;
  end_ = chunk + got;
  stop_ = end_ - (readAt_ > dataEnd_ ? readAt_ - dataEnd_ : 0);
}

void TableReader::Damaged() const {
  throw Error(ErrorKind::Damaged, "The airports' database \"" + path_ + "\" is damaged. Please, rebuild it.");
}

}  // namespace korvalin
