#include "airportdb/table_file.h"

#include <array>
#include <cstring>

#include "common/crc32.h"
#include "common/error.h"

namespace korvalin {
namespace {

constexpr char kMagic[8] = {'K', 'V', 'A', 'P', 'T', 'B', 'L', '\x1A'};
constexpr uint32_t kVersion = 1;
constexpr uint8_t kInteger = 1;
constexpr uint8_t kText = 2;
constexpr size_t kRowFixed = 5 * 4 + 1;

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

void Put32(std::string& out, uint32_t v) {
  const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  out.append(b, 4);
}

uint32_t Get32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

std::string Header() {
  std::string out(kMagic, sizeof kMagic);
  Put32(out, kVersion);
  Put32(out, kFields.size());
  for (const FieldDef& f : kFields) {
    out += static_cast<char>(std::strlen(f.name));
    out += f.name;
    out += static_cast<char>(f.type);
    out += static_cast<char>(f.size & 0xFF);
    out += static_cast<char>(f.size >> 8);
  }
  return out;
}

[[noreturn]] void Damaged(const std::string& path) {
  throw Error("The airports' database \"" + path + "\" is damaged. Please, rebuild it.");
}

}  // namespace

std::string EncodeTable(const AirportTable& table) {
  std::string out = Header();
  out.reserve(out.size() + table.rows_.size() * kRowFixed + table.names_.size() + 8);
  Put32(out, static_cast<uint32_t>(table.rows_.size()));
  for (const AirportRow& r : table.rows_) {
    for (int32_t v : {r.fldId, r.fldIcao, r.fldLat, r.fldLon, r.fldAlt}) Put32(out, static_cast<uint32_t>(v));
    out += static_cast<char>(r.nameLength);
    out.append(table.NameOf(r));
  }
  Put32(out, Crc32(out.data(), out.size()));
  return out;
}

void DecodeTable(std::string_view bytes, const std::string& path, AirportTable& table) {
  const std::string header = Header();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < sizeof kMagic || std::memcmp(p, kMagic, sizeof kMagic) != 0)
    throw Error("The file \"" + path + "\" is not an airports' database of this program.");
  if (bytes.size() < 12) Damaged(path);
  const uint32_t version = Get32(p + 8);
  if (version != kVersion)
    throw Error("The airports' database \"" + path + "\" has format version " + std::to_string(version) +
                ", which this program cannot read. Please, rebuild it.");
  if (bytes.size() < header.size() + 8 || bytes.compare(0, header.size(), header) != 0) Damaged(path);
  const size_t end = bytes.size() - 4;
  if (Crc32(p, end) != Get32(p + end)) Damaged(path);

  size_t pos = header.size();
  const uint32_t count = Get32(p + pos);
  pos += 4;
  if (count > (end - pos) / kRowFixed) Damaged(path);
  table.rows_.clear();
  table.names_.clear();
  table.rows_.reserve(count);
  table.names_.reserve(end - pos - size_t(count) * kRowFixed);
  for (uint32_t i = 0; i < count; ++i) {
    if (end - pos < kRowFixed) Damaged(path);
    AirportRow r;
    r.fldId = static_cast<int32_t>(Get32(p + pos));
    r.fldIcao = static_cast<int32_t>(Get32(p + pos + 4));
    r.fldLat = static_cast<int32_t>(Get32(p + pos + 8));
    r.fldLon = static_cast<int32_t>(Get32(p + pos + 12));
    r.fldAlt = static_cast<int32_t>(Get32(p + pos + 16));
    r.nameLength = p[pos + 20];
    pos += kRowFixed;
    if (end - pos < r.nameLength) Damaged(path);
    r.nameOffset = static_cast<uint32_t>(table.names_.size());
    table.names_.append(bytes.substr(pos, r.nameLength));
    pos += r.nameLength;
    table.rows_.push_back(r);
  }
  if (pos != end) Damaged(path);
}

}  // namespace korvalin
