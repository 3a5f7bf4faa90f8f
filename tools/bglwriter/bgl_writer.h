#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace korvalin::bglwriter {

// A subrecord of an airport record: a runway, a start, a frequency and the like.
struct Subrecord {
  uint16_t id = 0;
  std::string body;
  int32_t size = -1;  // -1: the real size, its 6-byte header included; set it to write a damaged one
};

// Where an airport record's subrecords begin: after FS9's 52 fixed bytes, after FSX's 56,
// after the 60 of Prepar3D v5 and v6, or after the 68 of MSFS 2020; the last two have
// record ids of their own.
enum class Layout { FS9, FSX, P3D5, MSFS };

// One airport record. Positions are the raw words the scenery holds; the helpers below
// make them from degrees and feet. Its subrecords follow the fixed part in this order:
// `before`, the name, `after`, then `extraBytes` of filler that no reader should walk.
struct Airport {
  uint32_t ident = 0;
  uint32_t lat = 0;
  uint32_t lon = 0;
  int32_t alt = 0;  // millimetres
  std::string name;
  uint16_t nameId = 0x0019;
  uint32_t extraBytes = 24;  // what follows the name inside the record (runways and the like)
  int32_t recordSize = -1;   // -1: the real size; set it to write a damaged one
  int32_t nameSize = -1;     // -1: the real size
  Layout layout = Layout::FS9;
  bool named = true;  // false: no name subrecord at all
  std::vector<Subrecord> before;
  std::vector<Subrecord> after;
};

struct Subsection {
  std::vector<Airport> airports;
  int32_t recordCount = -1;                  // -1: the number of airports and navigation records
  uint32_t blobBytes = 0;                    // for sections that are not airports: that many bytes of data
  std::vector<std::string> navRecords = {};  // written after the airports, as they are
};

struct Section {
  uint32_t type = 3;  // 3: airports
  std::vector<Subsection> subsections;
  int32_t subsectionCount = -1;  // -1: the real count
};

struct File {
  std::vector<Section> sections;
  uint16_t magic = 0x0201;
  uint32_t headerSize = 56;           // the size the header states; its fields end at 56 whatever it says
  uint32_t secondMagic = 0x08051803;  // at 16
  int32_t sectionCount = -1;          // -1: the real count
};

std::string Write(const File& file);

// The ident word of a code as FS9's scenery compiler writes it: base 38, digits 2-11,
// letters 12-37, shifted left by 5 bits.
uint32_t Ident(const std::string& code);
uint32_t LatWord(double degrees);
uint32_t LonWord(double degrees);
int32_t AltWord(double feet);

// A file with one airport section holding these airports in one subsection.
std::string AirportFile(const std::vector<Airport>& airports);
Airport MakeAirport(const std::string& code, double lat, double lon, double feet, const std::string& name);
// The same airport as FSX's scenery compiler writes it: FSX's fixed part, and nothing after
// its subrecords.
Airport MakeFsxAirport(const std::string& code, double lat, double lon, double feet, const std::string& name);
// The same airport as Prepar3D v5's and v6's compiler writes it: their record id and
// fixed part, and nothing after its subrecords.
Airport MakeP3dAirport(const std::string& code, double lat, double lon, double feet, const std::string& name);
// The same airport as MSFS 2020's compiler writes it: its record id and fixed part, and
// nothing after its subrecords.
Airport MakeMsfsAirport(const std::string& code, double lat, double lon, double feet, const std::string& name);
// A subrecord of `bodyBytes` bytes of filler, for the runways, starts and frequencies an
// airport holds beside its name.
Subrecord Filler(uint16_t id, uint32_t bodyBytes);
// Navigation records as FSX's compiler writes them: a VOR-section record (type 1 terminal,
// 2 low, 3 high, 4 ILS), an NDB and a waypoint (type 1 named) with `airways` airway entries
// of filler. `bodyName` adds a name subrecord to a VOR or NDB.
std::string VorRecord(const std::string& ident, const std::string& region, double lat, double lon,
                      const std::string& bodyName, uint8_t type = 2);
std::string NdbRecord(const std::string& ident, const std::string& region, double lat, double lon,
                      const std::string& bodyName);
std::string WaypointRecord(const std::string& ident, const std::string& region, double lat, double lon,
                           const std::string& airport = "", uint8_t type = 1, uint8_t airways = 0);
// The region word: the region's base-38 value in bits 0-10, the airport's above.
uint32_t RegionWord(const std::string& region, const std::string& airport = "");
// An airport's terminal waypoint, the subrecord that holds a waypoint record's fields.
Subrecord TerminalWaypoint(const std::string& ident, const std::string& region, const std::string& airport, double lat,
                           double lon);
// A file with one section of `type` (0x13 VOR, 0x17 NDB, 0x22 waypoints) holding the records
// in one subsection.
std::string NavFile(uint32_t type, const std::vector<std::string>& records);
constexpr uint32_t kVorSection = 0x13;
constexpr uint32_t kNdbSection = 0x17;
constexpr uint32_t kWaypointSection = 0x22;
constexpr uint16_t kRunway = 0x0004;
constexpr uint16_t kStart = 0x0011;
constexpr uint16_t kFrequency = 0x0012;

}  // namespace korvalin::bglwriter
