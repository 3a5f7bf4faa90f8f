/*
 * Builds flight simulator scenery files as byte strings in memory, for airports in four record
 * layouts and for navigation aids. The small helpers append little-endian words, record builders
 * wrap them with an id and a size, and Write lays the records out under section and subsection
 * headers. Sizes and counts in the structures use -1 for "work it out from the content"; another
 * value is written as given, so a file can claim something its content does not bear out. The Make
 * functions and the record functions fill in plausible content, and AirportFile and NavFile wrap
 * it in a one-section file.
 */
#include "bglwriter/bgl_writer.h"

#include <cmath>

namespace korvalin::bglwriter {
namespace {

void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Overwrites four bytes in place and does not grow the string, so the caller must already have
// reserved at + 4 bytes. Write uses it for headers whose values are known only once the data
// behind them is appended.
void Set32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The size counts the 6 bytes of id and size as well as the body, so a 4-byte name gives 10. An
// explicit size changes only that field; the body is still written whole.
std::string Bytes(const Subrecord& s) {
  std::string r;
  Put16(r, s.id);
  Put32(r, s.size == -1 ? static_cast<uint32_t>(6 + s.body.size()) : static_cast<uint32_t>(s.size));
  return r + s.body;
}

std::string Subrecords(const Airport& a) {
  std::string r;
  for (const Subrecord& s : a.before) r += Bytes(s);
  if (a.named) r += Bytes({a.nameId, a.name, a.nameSize});
  for (const Subrecord& s : a.after) r += Bytes(s);
  // Padding after the last subrecord has no id or size of its own, but Record counts it in the
  // size of the airport record.
  r.append(a.extraBytes, '\x5A');
  return r;
}

// MSFS 2020's fixed part after the ident, from 44 to 68: a region the simulator leaves
// unfilled (here not zero, as no reader may take it), fuel, then traffic, flags and
// procedure and apron counts that are not zero, so that a reader that starts the
// subrecords at 52 or 56 meets sizes that do not fit.
std::string MsfsTail() {
  std::string r;
  Put32(r, 0xFFFFFFFF);                                     // region
  Put32(r, 0x00000C00);                                     // fuel
  // The explicit length is needed: the literal starts with a zero byte, and without the 8 the
  // string would come out empty.
  r += std::string("\x00\xFF\x01\x02\x00\x03\x00\x01", 8);  // traffic, flags, SID and STAR counts, flatten
  for (const uint16_t count : {uint16_t{4}, uint16_t{5}, uint16_t{2}, uint16_t{1}})
    Put16(r, count);  // aprons, painted lines, polygons, hatched areas
  return r;
}

std::string Record(const Airport& a) {
  std::string r;
  const std::string subrecords = Subrecords(a);
  // Bytes before the first subrecord, including the 6 of id and size. The appends below must add
  // up to this: 44 up to and including the ident, then 8 more for FS9, 12 for FSX, 16 for P3D5 or
  // the 24 of MsfsTail.
  const uint32_t fixed = a.layout == Layout::FS9    ? 52
                         : a.layout == Layout::FSX  ? 56
                         : a.layout == Layout::P3D5 ? 60
                                                    : 68;
  const uint32_t size = static_cast<uint32_t>(fixed + subrecords.size());
  Put16(r, a.layout == Layout::P3D5 ? 0x00AB : a.layout == Layout::MSFS ? 0x0056 : 0x003C);
  Put32(r, a.recordSize == -1 ? size : static_cast<uint32_t>(a.recordSize));
  Put16(r, 0);  // runway count and the like: never read
  Put32(r, 0);
  Put32(r, a.lon);
  Put32(r, a.lat);
  Put32(r, static_cast<uint32_t>(a.alt));
  r.append(16, '\0');
  Put32(r, a.ident);
  // MsfsTail brings its own region and fuel, so this layout must leave before the common ones are
  // appended.
  if (a.layout == Layout::MSFS) return r + MsfsTail() + subrecords;
  r.append(8, '\0');  // region and fuel
  // FSX's four more bytes, of no use to us: a float of 1.0 (a traffic scalar), so that
  // they are not all zero where an FS9 record starts its name subrecord.
  if (a.layout != Layout::FS9) Put32(r, 0x3F800000);
  if (a.layout == Layout::P3D5) Put32(r, 0);  // the approach count and a word unknown
  return r + subrecords;
}

}  // namespace

// Headers are reserved as zeros first and patched once the data behind them has been placed.
// Positions are kept as indexes because appending can move the string's storage.
std::string Write(const File& file) {
  std::string out;
  Put16(out, file.magic);
  Put16(out, 0x1992);
  Put32(out, file.headerSize);
  out.append(8, '\0');
  Put32(out, file.secondMagic);
  Put32(out, static_cast<uint32_t>(file.sectionCount == -1 ? static_cast<int32_t>(file.sections.size())
                                                           : file.sectionCount));
  // Section headers start at byte 56 whatever headerSize claims. With one section they end at 76,
  // where its first subsection header begins.
  out.resize(56, '\0');
  const size_t sectionHeaders = out.size();
  out.resize(sectionHeaders + 20 * file.sections.size(), '\0');
  for (size_t s = 0; s < file.sections.size(); ++s) {
    const Section& sec = file.sections[s];
    const size_t subHeaders = out.size();
    out.resize(subHeaders + 16 * sec.subsections.size(), '\0');
    for (size_t k = 0; k < sec.subsections.size(); ++k) {
      const Subsection& sub = sec.subsections[k];
      const size_t start = out.size();
      for (const Airport& a : sub.airports) out += Record(a);
      for (const std::string& record : sub.navRecords) out += record;
      // These bytes belong to the subsection's data size but not to its derived record count.
      out.append(sub.blobBytes, '\x33');
      const size_t h = subHeaders + 16 * k;
      Set32(out, h, static_cast<uint32_t>(k));
      Set32(out, h + 4,
            static_cast<uint32_t>(sub.recordCount == -1
                                      ? static_cast<int32_t>(sub.airports.size() + sub.navRecords.size())
                                      : sub.recordCount));
      Set32(out, h + 8, static_cast<uint32_t>(start));
      Set32(out, h + 12, static_cast<uint32_t>(out.size() - start));
    }
    const size_t h = sectionHeaders + 20 * s;
    Set32(out, h, sec.type);
    Set32(out, h + 4, 1);
    Set32(out, h + 8,
          static_cast<uint32_t>(sec.subsectionCount == -1 ? static_cast<int32_t>(sec.subsections.size())
                                                          : sec.subsectionCount));
    Set32(out, h + 12, static_cast<uint32_t>(subHeaders));
    Set32(out, h + 16, static_cast<uint32_t>(out.size() - subHeaders));
  }
  return out;
}

// Packs the code as base 38 digits, 0-9 as 2 to 11 and A-Z as 12 to 37, then leaves the low 5 bits
// clear. "A1" gives 12 * 38 + 3 = 459, shifted to 14688. Other characters, lower case included,
// count as 0. Five characters fit in the 32 bits; longer codes can overflow.
uint32_t Ident(const std::string& code) {
  uint32_t value = 0;
  for (unsigned char c : code) {
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') digit = c - '0' + 2;
    if (c >= 'A' && c <= 'Z') digit = c - 'A' + 12;
    value = value * 38 + digit;
  }
  return value << 5;
}

// Counts southwards from the north pole: 90 gives 0, the equator 268435456 and -90 gives
// 536870912.
uint32_t LatWord(double degrees) { return static_cast<uint32_t>(std::llround((90.0 - degrees) * 536870912.0 / 180.0)); }
// Counts eastwards from -180, which gives 0; the zero meridian gives 402653184.
uint32_t LonWord(double degrees) {
  return static_cast<uint32_t>(std::llround((degrees + 180.0) * 805306368.0 / 360.0));
}
// Feet to whole millimetres: 1000 feet gives 304800.
int32_t AltWord(double feet) { return static_cast<int32_t>(std::llround(feet * 0.3048 * 1000.0)); }

std::string AirportFile(const std::vector<Airport>& airports) {
  File file;
  Section section;
  // One subsection holds all the airports, with a derived count and no trailing blob.
  section.subsections.push_back({airports, -1, 0});
  file.sections.push_back(section);
  return Write(file);
}

Airport MakeAirport(const std::string& code, double lat, double lon, double feet, const std::string& name) {
  Airport a;
  a.ident = Ident(code);
  a.lat = LatWord(lat);
  a.lon = LonWord(lon);
  a.alt = AltWord(feet);
  a.name = name;
  return a;
}

Airport MakeFsxAirport(const std::string& code, double lat, double lon, double feet, const std::string& name) {
  Airport a = MakeAirport(code, lat, lon, feet, name);
  a.layout = Layout::FSX;
  // The P3D and MSFS variants start from this function, so they carry no padding either.
  a.extraBytes = 0;
  return a;
}

Airport MakeP3dAirport(const std::string& code, double lat, double lon, double feet, const std::string& name) {
  Airport a = MakeFsxAirport(code, lat, lon, feet, name);
  a.layout = Layout::P3D5;
  return a;
}

Airport MakeMsfsAirport(const std::string& code, double lat, double lon, double feet, const std::string& name) {
  Airport a = MakeFsxAirport(code, lat, lon, feet, name);
  a.layout = Layout::MSFS;
  return a;
}

// The fill byte takes its low half from the id, so 0x0033 is filled with 0xA3 and a stray read can
// be traced to its subrecord.
Subrecord Filler(uint16_t id, uint32_t bodyBytes) {
  return {id, std::string(bodyBytes, static_cast<char>(0xA0 | (id & 0x0F))), -1};
}

namespace {

uint32_t Base38(const std::string& text) { return Ident(text) >> 5; }

// A record of `id` from its fixed part after the id and size, and its subrecords.
std::string NavRecord(uint16_t id, const std::string& fixed, const std::string& subrecords) {
  std::string r;
  Put16(r, id);
  Put32(r, static_cast<uint32_t>(6 + fixed.size() + subrecords.size()));
  return r + fixed + subrecords;
}

// An empty name yields no subrecord at all, rather than one with an empty body.
std::string NameSubrecord(const std::string& name) { return name.empty() ? "" : Bytes({0x0019, name, -1}); }

}  // namespace

// The region takes the low 11 bits and the airport the 21 above. Two characters stay below 38 * 38
// = 1444, within 2048, and four airport characters still fit; longer ones would spill over or be
// cut off.
uint32_t RegionWord(const std::string& region, const std::string& airport) {
  return Base38(region) | Base38(airport) << 11;
}

std::string VorRecord(const std::string& ident, const std::string& region, double lat, double lon,
                      const std::string& bodyName, uint8_t type) {
  std::string f;
  f += static_cast<char>(type);
  f += static_cast<char>(0x31);  // flags: VOR with DME
  Put32(f, LonWord(lon));
  Put32(f, LatWord(lat));
  Put32(f, 0);           // altitude
  Put32(f, 115800);      // frequency
  // The bits of 100000.0.
  Put32(f, 0x47C35000);  // range, a float
  Put32(f, 0);           // magnetic variation
  Put32(f, Ident(ident));
  Put32(f, RegionWord(region));
  return NavRecord(0x0013, f, NameSubrecord(bodyName));
}

std::string NdbRecord(const std::string& ident, const std::string& region, double lat, double lon,
                      const std::string& bodyName) {
  std::string f;
  Put16(f, 1);      // type: MH
  Put32(f, 35000);  // frequency
  Put32(f, LonWord(lon));
  Put32(f, LatWord(lat));
  Put32(f, 0);           // altitude
  // The bits of 30000.0.
  Put32(f, 0x46EA6000);  // range, a float
  Put32(f, 0);           // magnetic variation
  Put32(f, Ident(ident));
  Put32(f, RegionWord(region));
  return NavRecord(0x0017, f, NameSubrecord(bodyName));
}

std::string WaypointRecord(const std::string& ident, const std::string& region, double lat, double lon,
                           const std::string& airport, uint8_t type, uint8_t airways) {
  std::string f;
  f += static_cast<char>(type);
  f += static_cast<char>(airways);
  Put32(f, LonWord(lon));
  Put32(f, LatWord(lat));
  Put32(f, 0);  // magnetic variation
  Put32(f, Ident(ident));
  Put32(f, RegionWord(region, airport));
  // Each airway adds 33 filler bytes, so the record's size agrees with the count written above:
  // two airways make 28 + 66 = 94 bytes.
  return NavRecord(0x0022, f, std::string(airways * 33u, '\x21'));
}

Subrecord TerminalWaypoint(const std::string& ident, const std::string& region, const std::string& airport, double lat,
                           double lon) {
  // Drops the 6 bytes of id and size, since Bytes puts them back when the airport is written.
  return {0x0022, WaypointRecord(ident, region, lat, lon, airport).substr(6), -1};
}

std::string NavFile(uint32_t type, const std::vector<std::string>& records) {
  File file;
  Section section;
  section.type = type;
  // The records come complete with their own headers, and each string counts as one record.
  section.subsections.push_back({{}, -1, 0, records});
  file.sections.push_back(section);
  return Write(file);
}

}  // namespace korvalin::bglwriter
