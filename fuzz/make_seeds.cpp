// korvalin-fuzz-seeds OUTDIR: writes one seed folder per fuzz target, OUTDIR/<target>/,
// from the demo installation and from fixtures like the tests' own, so a fresh clone
// starts fuzzing from inputs that reach deep without committing any corpus.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "airportdb/table/airport_table.h"
#include "airportdb/table/table_file.h"
#include "bglwriter/bgl_writer.h"
#include "bglwriter/demo_airports.h"
#include "common/ascii.h"
#include "fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace korvalin {
namespace {

// `target` becomes the folder below OUTDIR and `name` the file in it, so two seeds with the same
// pair would overwrite one another.
struct Seed {
  std::string target;
  std::string name;
  std::string bytes;
};

// Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole string is the name.
std::string FileName(const std::string& windowsPath) { return windowsPath.substr(windowsPath.rfind('\\') + 1); }

// Sorts the demo files into targets by the end of their path; a file that matches none of the
// endings gives no seed.
void DemoSeeds(std::vector<Seed>& seeds) {
  int n = 0;
  for (const demo::File& file : demo::DriveC()) {
    // The counter moves on for each demo file, used or not, so the numbers may have gaps; they
    // keep files of the same name in different folders apart.
    const std::string name = "demo-" + std::to_string(n++) + "-" + FileName(file.path);
    if (EndsWithNoCase(file.path, ".bgl")) seeds.push_back({"bgl", name, file.bytes});
    if (EndsWithNoCase(file.path, "scenery.cfg")) seeds.push_back({"scenery", name, file.bytes});
    if (EndsWithNoCase(file.path, ".fltplan")) seeds.push_back({"plan", name, file.bytes});
    if (EndsWithNoCase(file.path, "add-ons.cfg")) seeds.push_back({"addons_cfg", name, file.bytes});
    if (EndsWithNoCase(file.path, "add-on.xml")) seeds.push_back({"addon_xml", name, file.bytes});
  }
  seeds.push_back({"table", "demo-airpd_fs9.dat", korvalin::fuzz::DemoTableBytes()});
}

// Writes the low byte first, so 0x01020304 becomes 04 03 02 01. The four bytes must exist already,
// as nothing is appended.
void PutU32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}
// Reads what PutU32 writes, from the highest byte down. The cast to unsigned char matters: a
// negative char would spread its sign bits over the whole value.
uint32_t GetU32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// One airport record and `count` subsection headers that all point at it: a small file
// that claims many rows.
std::string SharedRecordFile(uint32_t count) {
  std::string bytes = bglwriter::AirportFile({bglwriter::MakeAirport("EHAM", 52.308056, 4.764167, -11, "Schiphol")});
  // Where the only section's entry starts. The code below uses its fields at +8 for the number of
  // subsections, +12 for the offset of their headers and +16 for the size of those headers in
  // bytes.
  const size_t section = 56;
  // Two steps: the section entry gives the offset of the first subsection header, and that header
  // holds the offset of its records at +8.
  const uint32_t record = GetU32(bytes, GetU32(bytes, section + 12) + 8);
  // The new headers go behind all existing bytes, so the record's offset stays valid; the old
  // header remains in the file, but the section no longer points at it.
  const size_t list = bytes.size();
  for (uint32_t i = 0; i < count; ++i) {
    std::string header(16, '\0');
    PutU32(header, 4, 1);
    PutU32(header, 8, record);
    bytes += header;
  }
  // These three fields must agree with the appended list. With a count of 64 the list takes 64 *
  // 16 = 1024 bytes, yet the file still holds one airport record.
  PutU32(bytes, section + 8, count);
  PutU32(bytes, section + 12, static_cast<uint32_t>(list));
  PutU32(bytes, section + 16, count * 16);
  return bytes;
}

// Starts from two sound airports and copies them for the variants, changing one thing or a few at
// a time. Damaged records mostly share a file with a sound one, so a reader that skips the bad
// record still has something to find.
void BglSeeds(std::vector<Seed>& seeds) {
  using bglwriter::MakeAirport;
  const auto a = MakeAirport("EGLL", 51.4775, -0.461389, 83, "London Heathrow");
  const auto b = MakeAirport("6B6", 42.460556, -71.517778, 268, "Minute Man Air Field");
  seeds.push_back({"bgl", "two-airports", bglwriter::AirportFile({a, b})});

  bglwriter::File mixed;
  // A section of another type without airports, which claims one record of 300 bytes.
  mixed.sections.push_back({0x65, {{{}, 1, 300}}, -1});
  // The middle subsection is empty, so the airport in the third is found only by a reader that
  // goes on past an empty one.
  mixed.sections.push_back({3, {{{a}, -1, 0}, {{}, -1, 0}, {{b}, -1, 0}}, -1});
  // 0x103 has the same low byte as the airport section's 3, so comparing only one byte of the type
  // would mix them up.
  mixed.sections.push_back({0x103, {{{b}, -1, 0}}, -1});
  seeds.push_back({"bgl", "mixed-sections", bglwriter::Write(mixed)});

  auto zeroSize = a;
  // A reader that steps ahead by the record's size would stay on this record for ever unless it
  // treats 0 as an error; the sound airport behind it shows where reading goes on.
  zeroSize.recordSize = 0;
  seeds.push_back({"bgl", "record-size-0", bglwriter::AirportFile({zeroSize, b})});
  auto shortName = a;
  // Three is less than the length of the airport's actual name, so the stated size and the text
  // disagree.
  shortName.nameSize = 3;
  seeds.push_back({"bgl", "name-size-3", bglwriter::AirportFile({shortName})});
  auto noName = a;
  noName.nameId = 0;
  seeds.push_back({"bgl", "no-name-subrecord", bglwriter::AirportFile({noName, b})});

  // One file object serves three seeds. The fault of the seed before is set back to -1 first, so
  // each seed carries a single wrong count.
  bglwriter::File huge;
  huge.sections.push_back({3, {{{a}, 0x7FFFFFFF, 0}}, -1});
  seeds.push_back({"bgl", "record-count-huge", bglwriter::Write(huge)});
  huge.sections[0].subsections[0].recordCount = -1;
  // The value is -2 because -1 is what the ordinary sections here pass for a count they do not
  // force.
  huge.sections[0].subsectionCount = -2;
  seeds.push_back({"bgl", "subsection-count-negative", bglwriter::Write(huge)});
  huge.sections[0].subsectionCount = -1;
  // This forced count is 268435456 sections in a file that has one.
  huge.sectionCount = 0x10000000;
  seeds.push_back({"bgl", "section-count-huge", bglwriter::Write(huge)});

  // The lengths are given explicitly because the zeros belong to the data: 2 + 54 = 56 bytes here,
  // 2 + 22 = 24 bytes in the next seed.
  seeds.push_back({"bgl", "no-sections", std::string("\x01\x02", 2) + std::string(54, '\0')});
  seeds.push_back({"bgl", "header-only", std::string("\x01\x02", 2) + std::string(22, '\0')});
  seeds.push_back({"bgl", "shared-record", SharedRecordFile(64)});

  // Navigation records of each kind, an ILS, one of another layout's id, one whose size
  // leaves its list, and an airport with a terminal waypoint.
  {
    namespace bw = bglwriter;
    std::string foreign = bw::WaypointRecord("OTHER", "ED", 50, 8);
    // Overwrites the first two bytes, the record's id, and leaves the rest of the waypoint as it
    // was built.
    foreign[0] = 0x08;
    foreign[1] = 0x01;
    std::string tooLong = bw::NdbRecord("LONG", "K", 40, -90, "");
    // Raises the low byte of the size to 127. The record must stay the last of its list below, or
    // the larger size would reach into the next record instead of past the end.
    tooLong[2] = 0x7F;
    bw::File nav;
    nav.sections.push_back(
        {bw::kVorSection,
         {{{},
           -1,
           0,
           {bw::VorRecord("CHA", "ED", 53.4, 9.9, "CHARLIE"), bw::VorRecord("IHH", "ED", 53.6, 9.98, "ILS", 4)}}},
         -1});
    nav.sections.push_back(
        {bw::kNdbSection, {{{}, -1, 0, {bw::NdbRecord("UTH", "EN", 60.1, 5.2, "UTHAUG"), tooLong}}}, -1});
    nav.sections.push_back(
        {bw::kWaypointSection, {{{}, -1, 0, {bw::WaypointRecord("AKABI", "LS", 46.5, 7.1, "", 1, 2), foreign}}}, -1});
    auto terminal = bw::MakeMsfsAirport("EDDH", 53.63, 9.99, 53, "HAMBURG");
    terminal.after = {bw::TerminalWaypoint("DH111", "ED", "EDDH", 53.7, 10.1)};
    // Airports of two layouts share one subsection, and the terminal waypoint sits inside the
    // first airport's record, not in the waypoint section above.
    nav.sections.push_back({3, {{{terminal, bw::MakeFsxAirport("EDDF", 50, 8.5, 364, "FRANKFURT")}, -1, 0}}, -1});
    seeds.push_back({"bgl", "navigation-records", bw::Write(nav)});
  }

  // FSX records, whose names an FSX build finds by walking the subrecords.
  auto fsx = bglwriter::MakeFsxAirport("LSZH", 47.464722, 8.549167, 1416,
                                       "Z\xFC"
                                       "rich");
  // Subrecords stand on both sides, so a reader has to step over some of them by their sizes.
  fsx.before = {bglwriter::Filler(bglwriter::kRunway, 52), bglwriter::Filler(bglwriter::kStart, 14)};
  fsx.after = {bglwriter::Filler(bglwriter::kFrequency, 12)};
  auto fsxUnnamed = fsx;
  // The copy keeps its other subrecords, so a walk over it ends without meeting a name.
  fsxUnnamed.named = false;
  seeds.push_back({"bgl", "fsx-mixed-layouts", bglwriter::AirportFile({fsx, fsxUnnamed, a, b})});
  auto fsxBadRunway = fsx;
  // The first subrecord claims 3 bytes while its content is longer, so a walk that trusts the size
  // lands inside it instead of on the next subrecord.
  fsxBadRunway.before[0].size = 3;
  seeds.push_back({"bgl", "fsx-runway-size-3", bglwriter::AirportFile({fsx, fsxBadRunway})});
  auto fsxNamePastRecord = fsx;
  // 0x1000 is 4096 bytes, far more than the record holds; the sound record behind it is within
  // reach of a reader that does not check the name against its record.
  fsxNamePastRecord.nameSize = 0x1000;
  seeds.push_back({"bgl", "fsx-name-past-record", bglwriter::AirportFile({fsxNamePastRecord, fsx})});

  // Prepar3D v5's records, with their own id and 60 fixed bytes, among the others; one name
  // in UTF-8 and one long enough to be cut inside a character.
  auto p3d = fsx;
  // Starts as a copy of the FSX airport, so position, ident and the trailing frequency filler
  // stay; layout, name and leading subrecords are replaced.
  p3d.layout = bglwriter::Layout::P3D5;
  p3d.name = "Z\xC3\xBCrich";
  p3d.before = {bglwriter::Filler(0x003E, 52), bglwriter::Filler(0x00AF, 20)};
  auto p3dLong = p3d;
  // Two single bytes and 127 characters of two bytes make 2 + 254 = 256 bytes. The characters
  // start at even offsets, so a cut at an odd length, such as 255, splits one.
  p3dLong.name = "ZZ";
  for (int i = 0; i < 127; ++i) p3dLong.name += "\xC3\xBC";
  seeds.push_back({"bgl", "p3d5-mixed-layouts", bglwriter::AirportFile({p3d, fsx, p3dLong, a})});

  // MSFS 2020's records, with their own id and 68 fixed bytes, among older ones; names as
  // keys into the localised texts the fuzzer gives, as a literal and as plain text.
  auto msfs = bglwriter::MakeMsfsAirport("EDDM", 48.353889, 11.786111, 1487, "TT:AIRPORTED.EDDM.name");
  // Subrecords with ids other than the FSX ones stand around the name; the copies below inherit
  // them and differ in the name alone.
  msfs.before = {bglwriter::Filler(0x00CE, 52), bglwriter::Filler(0x00D3, 20)};
  msfs.after = {bglwriter::Filler(0x00FA, 30)};
  auto msfsTts = msfs;
  msfsTts.name = "TT:AIRPORTED.EDDF.name";
  auto msfsLiteral = msfs;
  // The "$$:" prefix marks a literal: the text after it is the name, and no localised text is
  // looked up.
  msfsLiteral.name = "$$:Flugplatz Bienenfarm";
  auto msfsLong = msfs;
  msfsLong.name = "TT:AIRPORTED.LONG.name";
  seeds.push_back(
      {"bgl", "msfs-mixed-layouts", bglwriter::AirportFile({msfs, fsx, msfsTts, p3d, msfsLiteral, msfsLong, a})});
  bglwriter::File msfsHeader;
  // SharedRecordFile counts on the first section entry at 56; this file states a header of 64
  // bytes, for readers that must go by the stated size.
  msfsHeader.headerSize = 64;
  msfsHeader.sections.push_back({3, {{{msfs, p3dLong}, -1, 0}}, -1});
  seeds.push_back({"bgl", "msfs-header-size-64", bglwriter::Write(msfsHeader)});
}

// One file that can be read and one that cannot.
void LocPakSeeds(std::vector<Seed>& seeds) {
  seeds.push_back({"loc_pak", "de-DE",
                   "\xEF\xBB\xBF{\"LocalisationPackage\": {\"Language\": \"de-DE\", \"Strings\": {"
                   "\"AIRPORT0D.00AK.name\": \"Lowell Field\", \"AIRPORT0D.00AK.city\": \"Anchor Point\", "
                   "\"AIRPORTED.EDDM.tts\": \"M\\u00fcnchen\", \"RUNWAY.x\": \"y\", \"AIRPORTX\": 7}}}"});
  // Sound JSON, but without "Strings", so the reader has to report an error and keep nothing, the
  // language included.
  seeds.push_back({"loc_pak", "no-strings", "{\"LocalisationPackage\": {\"Language\": \"en-US\"}}"});
}

// The comma and CR LF follow each line, the last one too, so an empty line becomes a lone comma.
std::string PlanText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + ",\r\n";
  return text;
}

// One list of lines grows from seed to seed, so the order of the steps counts: the route seed
// holds the 16 lines of the first, and the long plan holds both.
void PlanSeeds(std::vector<Seed>& seeds) {
  std::vector<std::string> lines = {"EHAM", "KJFK", "18L", "35000"};
  for (int i = 5; i <= 16; ++i) lines.push_back("x" + std::to_string(i));
  seeds.push_back({"plan", "no-route", PlanText(lines)});
  lines.push_back("x,x,ALPHA,x, 50.251667   9.115000");
  // The name field is empty although the position is there.
  lines.push_back("x,x,,x, 49.800000  10.200000");
  // Latitude takes 10 columns and longitude 11. With both at full width no blank is left between
  // them, so splitting at blanks would read one number.
  lines.push_back("DIRECT,x,BRAVO,x,-49.500000-110.750000");
  seeds.push_back({"plan", "route", PlanText(lines)});
  // Long plans: lines without a waypoint keep the file short, the last one has one.
  while (lines.size() < 299) lines.push_back("");
  // The list had 19 lines and was filled with 280 empty ones to 299, which makes this line number
  // 300.
  lines.push_back("x,x,LAST,x, 10.000000  20.000000");
  seeds.push_back({"plan", "300-lines", PlanText(lines)});
  seeds.push_back({"plan", "unknown-airport", PlanText({"LXAA", "2B2", "25C", "9000"})});
  // Ends its lines with LF alone and stops after the two airports.
  seeds.push_back({"plan", "two-lines-lf", "YSSY,\nYMML,\n"});
}

void RouteSeeds(std::vector<Seed>& seeds) {
  const std::string airports = "[RTE]\r\nORIGIN_AIRPORT=EHAM\r\nDEST_AIRPORT=KJFK\r\n\r\n";
  // The sections stand in the order 1, 0, 2, so a reader that takes them as they come gets another
  // route than one that goes by number. RTE.0 repeats the origin airport.
  const std::string fixes =
      "[RTE.1]\r\nRouteName=\r\nName=ALPHA\r\nLatitude=50.251667\r\nLongitude=9.115000\r\nCrossThisPoint=0\r\n"
      "Heading=0\r\nSpeed=0\r\nAltitude=0\r\nFrequency=\r\nFrequencyID=\r\n\r\n"
      "[RTE.0]\r\nRouteName=UL610\r\nName=EHAM\r\nLatitude=52.308613\r\nLongitude=4.763889\r\n\r\n"
      "[RTE.2]\r\nRouteName=DIRECT\r\nName=BRAVO\r\nLatitude=-49.5\r\nLongitude=-110.75\r\n\r\n";
  seeds.push_back({"route", "route", airports + fixes + "[CDU]\r\nCRZ_ALT=35000\r\nCOST_INDEX=\r\n"});
  // The airport keys come before the first section header, so they belong to no section.
  seeds.push_back({"route", "no-section", "ORIGIN_AIRPORT=YSSY\nDEST_AIRPORT=YMML\n[CDU]\nCRZ_ALT=\n"});
  // The airports' lines end with LF and the fixes' with CR LF, so one file mixes both.
  seeds.push_back({"route", "unknown-airport", "[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=2B2\n" + fixes});
}

// Pads the number in the header to three digits, so 12 gives [Area.012], while the title keeps it
// plain. The header buffer has room for the longest int.
std::string Area(int n, const std::string& local, int layer, const char* active) {
  char header[32];
  std::snprintf(header, sizeof header, "[Area.%03d]", n);
  return std::string(header) + "\r\nTitle=Area " + std::to_string(n) + "\r\nLocal=" + local +
         "\r\nLayer=" + std::to_string(layer) + "\r\nActive=" + active + "\r\nRequired=FALSE\r\n";
}

void ScenerySeeds(std::vector<Seed>& seeds) {
  const std::string general = "[General]\r\nTitle=FS9 World Scenery\r\nCleanup_Cache=FALSE\r\n";
  // Areas 2, 3 and 5 share layer 5, so their order depends on how ties are settled; area 4 has the
  // highest layer but is off.
  seeds.push_back({"scenery", "equal-layers",
                   general + Area(1, "Scenery\\World", 1, "TRUE") + Area(2, "Addon A", 5, "TRUE") +
                       Area(3, "Addon B", 5, "TRUE") + Area(4, "Off", 9, "FALSE") + Area(5, "Addon C", 5, "TRUE")});
  // Blanks follow the first header, the numbers run 1, 12, 3, and the last area has no keys at
  // all.
  seeds.push_back({"scenery", "trailing-blanks-and-gap",
                   general + "[Area.001]  \r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n" +
                       Area(12, "C:\\Addons\\Far", 12, "TRUE") + "[Area.003]\r\n"});
  // The number fits a 32-bit int, but a reader that made room for every number up to it would run
  // out of memory.
  seeds.push_back({"scenery", "huge-area-number", general + Area(1, "World", 1, "TRUE") + "[Area.2000000000]\r\n"});
  // A layer in hexadecimal and an area whose number is no number, with LF line ends.
  seeds.push_back({"scenery", "bad-layer", "[Area.001]\nLocal=A\nLayer=0x10\nActive=TRUE\n[Area.abc]\n"});
  seeds.push_back({"scenery", "no-areas", general});
}

// The table is encoded three times while it grows: with no rows, with two, and with 26.
void TableSeeds(std::vector<Seed>& seeds) {
  korvalin::AirportRows table;
  seeds.push_back({"table", "empty", korvalin::EncodeTable(table)});
  const int32_t eham = static_cast<int32_t>(bglwriter::Ident("EHAM"));
  // 255 characters fill the largest length that one byte can state.
  table.push_back({0, eham, 1, 2, -3353, std::string(255, 'N')});
  // The same ident as the row above, but an empty name: a search by ident has two matches.
  table.push_back({1, eham, 4, 5, 6, ""});
  seeds.push_back({"table", "long-name-and-duplicate", korvalin::EncodeTable(table)});
  // Blocks of two entries: an index of several levels from a few rows.
  for (int32_t i = 0; i < 24; ++i) table.push_back({i + 2, (i % 9 - 4) * 32, i, -i, i, std::string(i % 4, 'x')});
  // The added rows take nine ident values from -128 to 128 in steps of 32 and then repeat them, so
  // the index also has to order negative and equal keys.
  seeds.push_back({"table", "deep-index", korvalin::EncodeTable(table, {2, 2})});
}

void TextSeeds(std::vector<Seed>& seeds) {
  seeds.push_back({"settings", "saved", "[Program]\r\nSkinName=Snow Leopard\r\nSkinActive=0\r\nSound=1\r\n"});
  // The section appears twice in different case with a SkinName in both, beside a hexadecimal
  // number, a quoted value and blanks around the key.
  seeds.push_back({"settings", "others-around",
                   "; comment\r\n[Window]\r\nLeft=10\r\n\r\n[program]\r\n  sound = 0x1 \r\nSkinName=\"Steam\"\r\n"
                   "[Program]\r\nSkinName=Air\r\n"});
  seeds.push_back({"settings", "no-section", "SkinName=Air\nSound=yes\n"});
  seeds.push_back({"skin", "minimal", "[Skin]\r\nName=Mine\r\n"});
  // Section, keys and the skin's name are in lower case, and one colour is quoted while the other
  // is not.
  seeds.push_back({"skin", "built-in-name", "[skin]\nname=air\nwindow=#ffffff\nAccent='#00FF00'\n"});
  // The colour has the right length but ends in G, which is no hexadecimal digit.
  seeds.push_back({"skin", "bad-colour", "[Skin]\r\nName=Bad\r\nText=#12345G\r\n"});
}

// A prefix's two registry files like the tests': a 64-bit system.reg with FS9 below
// Wow6432Node and FSX in the plain key, a 32-bit one, and a user.reg with a documents
// folder whose name Wine escapes.
void RegistrySeeds(std::vector<Seed>& seeds) {
  const std::string head = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
  // Begins in the middle of a key name: the seeds below put "[Software\\" before it, with or
  // without Wow6432Node, so the text is no section on its own.
  const std::string fs9 =
      "Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0] 1797415082\n"
      "#time=1dd8d43f060fa40\n\"EXE Path\"=\"C:\\\\Program Files\\\\FS9\"\n\n";
  // Holds one value of each kind: a plain string, a dword (hexadecimal 419 is 1049), a typed
  // string with escaped quotes, and binary data that goes on after a backslash at the line's end.
  const std::string fsx =
      "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0] 1797415082\n"
      "\"SetupPath\"=\"D:\\\\FSX\\\\\"\n\"LangID\"=dword:00000419\n"
      "\"Title\"=str(2):\"%ProgramFiles%\\\\FSX \\\"X\\\"\"\n"
      "\"Blob\"=hex:01,02,03,\\\n  04,05\n\n";
  seeds.push_back({"registry", "system-win64", head + "#arch=win64\n\n[Software\\\\Wow6432Node\\\\" + fs9 + fsx});
  seeds.push_back({"registry", "system-win32", head + "#arch=win32\n\n[Software\\\\" + fs9});
  seeds.push_back({"registry", "user",
                   "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
                   "#arch=win64\n\n[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell "
                   "Folders] 1797415082\n\"Personal\"=\"C:\\\\users\\\\J\\x00f6rg\\\\Documents\"\n"});
}

// Paths as registry values and scenery.cfg hold them, and names a folder listing may give.
void DrivePathSeeds(std::vector<Seed>& seeds) {
  // Covers steps above the root, long-path and share prefixes, a path without a drive, forward and
  // doubled slashes, and a name with line breaks that looks like a summary line in a report.
  const char* values[] = {"C:\\Program Files\\FS9",
                          "C:\\..\\..\\outside",
                          "\\\\?\\C:\\FS9\\..\\x",
                          "\\\\?\\UNC\\server\\share",
                          "\\\\server\\share\\Addon",
                          "\\tmp\\x",
                          "reldocs",
                          "c:/users/pilot//Documents/./",
                          "..\\..\\..\\evil.fltplan",
                          "x\nPlans: 9, converted: 9, failed: 0\n.fltplan"};
  int n = 0;
  // The seed's name is a number because the values hold characters that a file name cannot.
  for (const char* value : values) seeds.push_back({"drive_path", "value-" + std::to_string(n++), value});
}

// add-ons.cfg files as Prepar3D and installers write them, and add-on.xml files in the
// encodings they come in.
void AddOnSeeds(std::vector<Seed>& seeds) {
  seeds.push_back(
      {"addons_cfg", "written-by-the-simulator",
       "[Package.0]\r\nPATH=D:\\Addons\\EHAM\r\nTITLE=EHAM Schiphol\r\nACTIVE=true\r\nREQUIRED=false\r\n\r\n"
       "[DiscoveryPath.0]\r\nPATH=E:\\More Addons\r\nTITLE=More\r\nACTIVE=false\r\n"});
  // Package 7 comes first and again at the end with another path, one path is relative, one uses
  // forward slashes, and the PATH under [General] belongs to neither kind of entry.
  seeds.push_back({"addons_cfg", "mark-case-gaps-relative",
                   "\xEF\xBB\xBF[package.7]\npath=..\\Packages\\X\n[Package.2]\nPATH=d:/addons/eham/\n"
                   "[DISCOVERYPATH.3]\nPath=\\\\server\\share\n[General]\nPATH=D:\\G\n[Package.7]\nPATH=D:\\Again\n"});
  // The first component has a name and a layer, the second has neither, and the third is no
  // scenery. The text must stay plain ASCII, because the UTF-16 seed widens it byte by byte.
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SimBase.Document Type=\"AddOnXml\" version=\"4,5\" "
      "id=\"add-on\">\r\n<AddOn.Name>EHAM</AddOn.Name>\r\n<AddOn.Component><Category>Scenery</Category>"
      "<Path>scenery</Path><Name>Airport</Name><Layer>12</Layer></AddOn.Component>\r\n"
      "<AddOn.Component><Category>Scenery</Category><Path>Airport</Path></AddOn.Component>\r\n"
      "<AddOn.Component><Category>Texture</Category><Path>texture</Path></AddOn.Component>\r\n"
      "</SimBase.Document>\r\n";
  seeds.push_back({"addon_xml", "utf-8", xml});
  std::string utf16 = "\xFF\xFE";
  // Braces make a string of two characters, the letter and a zero byte; with parentheses the
  // letter would be taken as a count.
  for (char c : xml) utf16 += std::string{c, '\0'};
  seeds.push_back({"addon_xml", "utf-16-le-against-its-declaration", utf16});
  // 0xFC and 0x80 stand alone here, which is not valid UTF-8, so the declared encoding has to be
  // used.
  seeds.push_back({"addon_xml", "windows-1252",
                   "<?xml version='1.0' encoding='windows-1252'?><SimBase.Document><AddOn.Name>Z\xFCrich \x80"
                   "</AddOn.Name><AddOn.Component><Category>scenery</Category><Path>..\\LSZH\\Scenery\\</Path>"
                   "<Layer>-1</Layer></AddOn.Component></SimBase.Document>"});
  // Category is never closed, so the end tag does not match the element that is open.
  seeds.push_back({"addon_xml", "damaged", "<SimBase.Document><AddOn.Component><Category>Scenery</SimBase.Document>"});
}

// layout.json and Content.xml files as the simulator and package makers write them.
void MsfsSeeds(std::vector<Seed>& seeds) {
  seeds.push_back({"layout_json", "written-by-the-package-tool",
                   "{\r\n  \"content\": [\r\n    {\r\n      \"path\": \"scenery/0000/ATX00000.bgl\",\r\n"
                   "      \"size\": 1200,\r\n      \"date\": 132408483334580637\r\n    },\r\n    {\r\n"
                   "      \"path\": \"manifest.json\",\r\n      \"size\": 510,\r\n"
                   "      \"date\": 132408483334580637\r\n    }\r\n  ]\r\n}\r\n"});
  // The third path is escaped and reads scenery/b.bgl once decoded. The last two entries have no
  // path, one being an object without it and one a bare string, and the .fsarchive entry marks the
  // package as encrypted.
  seeds.push_back({"layout_json", "encrypted-mark-escapes",
                   "\xEF\xBB\xBF{\"content\":[{\"path\":\"scenery/plain.BGL\"},{\"path\":\"scenery/a.fsarchive\"},"
                   "{\"path\":\"scenery\\/b\\u002ebgl\"},{\"size\":3},\"x.bgl\"]}"});
  // Each path breaks another rule: a step up, a drive, a backslash, a device name, a control
  // character and a leading slash.
  seeds.push_back({"layout_json", "steps-out",
                   "{\"content\":[{\"path\":\"../x.bgl\"},{\"path\":\"C:/x.bgl\"},{\"path\":\"a\\\\b.bgl\"},"
                   "{\"path\":\"scenery/CON.bgl\"},{\"path\":\"a\\u001b.bgl\"},{\"path\":\"/x.bgl\"}]}"});
  seeds.push_back({"user_cfg", "steam-edition",
                   "{Graphics\r\n\tVersion 1.1.0\r\n\tTextureMaxLoad 6\r\n}\r\n"
                   "InstalledPackagesPath \"D:\\MSFS\\Packages\"\r\n"});
  // The key appears twice, first without quotes and then with a quoted network share.
  seeds.push_back({"user_cfg", "unquoted-then-a-share",
                   "InstalledPackagesPath D:\\MSFS\\Packages\nInstalledPackagesPath \"\\\\nas\\msfs\"\n"});
  seeds.push_back({"content_xml", "priorities",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Priorities>\r\n"
                   "    <Package name=\"fs-base\" priority=\"-3\"/>\r\n"
                   "    <Package name=\"navigraph-navdata\" priority=\"3\"/>\r\n"
                   "    <Package name=\"asobo-airport-eddh\" priority=\"-1\"/>\r\n</Priorities>\r\n"});
  // One value is "Yes", neither true nor false, and the names differ in case.
  seeds.push_back({"content_xml", "turned-on-and-off",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Content>\r\n"
                   "    <Package name=\"A\" active=\"false\"/>\r\n"
                   "    <Package name=\"fs-base-nav\" active=\"true\"/>\r\n"
                   "    <Package name=\"b\" active=\"Yes\"/>\r\n</Content>\r\n"});
}

// Replaces a file left from an earlier run. Binary mode keeps line ends as they are, and since a
// stream that failed to open stays failed, the one test after writing covers both opening and
// writing.
void Write(const fs::path& out, const Seed& seed) {
  fs::create_directories(out / seed.target);
  std::ofstream file(out / seed.target / seed.name, std::ios::binary | std::ios::trunc);
  file.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + (out / seed.target / seed.name).string());
}

}  // namespace
}  // namespace korvalin

int main(int argc, char** argv) {
  using namespace korvalin;
  // Returns 2 for a wrong call, 1 when a seed cannot be made or written, and 0 when all are there.
  if (argc != 2) {
    std::cerr << "Usage: korvalin-fuzz-seeds OUTDIR\n";
    return 2;
  }
  try {
    std::vector<Seed> seeds;
    DemoSeeds(seeds);
    BglSeeds(seeds);
    PlanSeeds(seeds);
    RouteSeeds(seeds);
    ScenerySeeds(seeds);
    TableSeeds(seeds);
    TextSeeds(seeds);
    RegistrySeeds(seeds);
    DrivePathSeeds(seeds);
    AddOnSeeds(seeds);
    LocPakSeeds(seeds);
    MsfsSeeds(seeds);
    // Writing starts only after all the lists are built, so an exception while building leaves no
    // files behind.
    for (const Seed& seed : seeds) Write(argv[1], seed);
    // The sort takes any bytes; a few of both kinds of layers are enough to start from.
    Write(argv[1], {"sort_areas", "narrow", std::string("\x00\x01\x02\x01\x04\x00\x02\x02\x03", 9)});
    // The length is given because the bytes contain zeros: taken as a C string, this one would end
    // after two bytes.
    Write(argv[1], {"sort_areas", "wide", std::string("\x01\x05\x00\x00\x00\xff\xff\xff\xff\x05\x00\x00\x00", 13)});
  } catch (const std::exception& e) {
    std::cerr << "korvalin-fuzz-seeds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
