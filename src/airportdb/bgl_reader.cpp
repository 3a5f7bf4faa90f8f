#include "airportdb/bgl_reader.h"

#include <algorithm>
#include <cstring>

#include "airportdb/airport_table.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

// Reads little-endian values at explicit offsets. The first read that does not fit the
// file sets the sticky `failed` flag; every later read then yields zeros.
class ByteReader {
 public:
  explicit ByteReader(RandomAccessFile& file) : file_(file), size_(file.Size()) {}

  bool failed = false;
  uint64_t size() const { return size_; }

  bool Fits(uint64_t offset, uint64_t count) {
    if (!failed && (offset > size_ || count > size_ - offset)) failed = true;
    return !failed;
  }
  bool Read(uint64_t offset, void* buffer, size_t count) {
    if (!Fits(offset, count) || !Copy(offset, buffer, count)) {
      failed = true;
      std::memset(buffer, 0, count);
    }
    return !failed;
  }
  std::string ReadBytes(uint64_t offset, size_t count) {
    std::string bytes;
    if (Fits(offset, count)) {
      bytes.resize(count);
      Read(offset, bytes.data(), count);
    }
    return failed ? std::string() : bytes;
  }

 private:
  // The reads of a file come in small pieces close together: the header and the section
  // list, a record and its name, the next short record. One read of the window serves
  // them all, which saves a system call per piece.
  bool Copy(uint64_t offset, void* buffer, size_t count) {
    if (count > sizeof window_) return file_.ReadAt(offset, buffer, count) == count;
    if (offset < windowAt_ || offset - windowAt_ + count > windowSize_) {
      windowAt_ = offset;
      windowSize_ = file_.ReadAt(offset, window_, static_cast<size_t>(std::min<uint64_t>(sizeof window_, size_ - offset)));
      if (windowSize_ < count) return false;
    }
    std::memcpy(buffer, window_ + (offset - windowAt_), count);
    return true;
  }

  RandomAccessFile& file_;
  uint64_t size_;
  unsigned char window_[1024];
  uint64_t windowAt_ = 0;
  size_t windowSize_ = 0;
};

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
int32_t I32(const unsigned char* p) { return static_cast<int32_t>(U32(p)); }

std::string TrimLowBytes(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && static_cast<unsigned char>(s[first]) <= 0x20) ++first;
  while (last > first && static_cast<unsigned char>(s[last - 1]) <= 0x20) --last;
  return s.substr(first, last - first);
}

constexpr uint64_t kSectionsAt = 56;
constexpr uint64_t kSectionRec = 20;
constexpr uint64_t kSubsectionRec = 16;
constexpr uint64_t kRecordFixed = 58;  // up to the end of the name subrecord's header
constexpr uint64_t kNameHeader = 6;

// A count of `size`-byte items from `offset` that the file can hold, or false.
bool ListFits(ByteReader& in, uint64_t offset, int32_t count, uint64_t size) {
  if (count < 0) in.failed = true;
  return in.Fits(offset, static_cast<uint64_t>(count < 0 ? 0 : count) * size);
}

bool ReadSections(ByteReader& in, int32_t count, TSectionsList& list) {
  if (!ListFits(in, kSectionsAt, count, kSectionRec)) return false;
  list.resize(static_cast<size_t>(count));
  std::vector<unsigned char> raw(list.size() * kSectionRec);
  if (!in.Read(kSectionsAt, raw.data(), raw.size())) return false;
  for (size_t i = 0; i < list.size(); ++i) {
    const unsigned char* p = raw.data() + i * kSectionRec;
    list[i] = {p[0], U32(p + 4), I32(p + 8), U32(p + 12), U32(p + 16)};
  }
  return true;
}

bool ReadSubsections(ByteReader& in, const TSectionRec& section, TSectionHdrListS& list) {
  if (!ListFits(in, section.SubsectionOffset, section.SubsectionCount, kSubsectionRec)) return false;
  list.resize(static_cast<size_t>(section.SubsectionCount));
  std::vector<unsigned char> raw(list.size() * kSubsectionRec);
  if (!in.Read(section.SubsectionOffset, raw.data(), raw.size())) return false;
  for (size_t i = 0; i < list.size(); ++i) {
    const unsigned char* p = raw.data() + i * kSubsectionRec;
    list[i] = {U32(p), I32(p + 4), U32(p + 8), U32(p + 12)};
  }
  return true;
}

// The record at `at`; `recordSize` receives its size field, which says where the next begins.
bool ReadAirportData(ByteReader& in, uint64_t at, TAirportData& data, int32_t& recordSize) {
  unsigned char fixed[kRecordFixed];
  if (!in.Read(at, fixed, sizeof fixed)) return false;
  recordSize = I32(fixed + 2);
  data.Lon = I32(fixed + 12);
  data.Lat = I32(fixed + 16);
  data.Alt = I32(fixed + 20);
  data.Icao = I32(fixed + 40);
  TNameItem& name = data.NameItem;
  name.Id = U16(fixed + 52) == kNameSubrecord ? kNameSubrecord : 0;
  name.Size = I32(fixed + 54);
  name.Name.clear();
  if (name.Id == kNameSubrecord) {
    if (name.Size < static_cast<int32_t>(kNameHeader)) return in.failed = true, false;
    name.Name = TrimLowBytes(in.ReadBytes(at + kRecordFixed, static_cast<size_t>(static_cast<uint64_t>(name.Size) - kNameHeader)));
  }
  return !in.failed;
}

bool AppendAirports(ByteReader& in, AirportTable& dset, const TSectionHdrListS& list, int32_t& counter) {
  TAirportData data;
  for (const TSectionHdrRec& sub : list) {
    uint64_t at = sub.Offset;
    for (int32_t i = 0; i < sub.RecordCount; ++i) {
      int32_t recordSize = 0;
      if (!ReadAirportData(in, at, data, recordSize)) return false;
      AppendAirport(dset, counter, data);
      ++counter;
      // A size of zero or below would read the same record again or step backwards.
      if (i + 1 < sub.RecordCount && recordSize <= 0) return in.failed = true, false;
      at += static_cast<uint64_t>(recordSize);
    }
  }
  return true;
}

}  // namespace

BglResult ReadBglFile(FileSystem& fs, AirportTable& dset, const std::string& path, int32_t& counter) {
  auto file = fs.OpenForRead(path);
  ByteReader in(*file);
  // One read for the magic and the header: a file too short for the header is only
  // damaged when its magic says it is a BGL file.
  unsigned char raw[24] = {};
  const size_t got = static_cast<size_t>(std::min<uint64_t>(in.size(), sizeof raw));
  const bool whole = in.Read(0, raw, got) && got == sizeof raw;
  TBglHeader header;
  header.Magic = U16(raw);
  if (header.Magic != kBglMagic) return BglResult::Skipped;
  if (!whole) return BglResult::Damaged;
  header.Stamp = U16(raw + 2);
  header.HeaderSize = U32(raw + 4);
  header.SectionCount = I32(raw + 20);

  TSectionsList sections;
  if (!ReadSections(in, header.SectionCount, sections)) return BglResult::Damaged;
  TSectionHdrListS subsections;
  for (const TSectionRec& section : sections) {
    if (section.SectionType != kAirportSection) continue;
    if (!ReadSubsections(in, section, subsections) || !AppendAirports(in, dset, subsections, counter))
      return BglResult::Damaged;
  }
  return BglResult::Read;
}

}  // namespace korvalin
