#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bglwriter {

// One airport record. Positions are the raw words the scenery holds; the helpers below
// make them from degrees and feet.
struct Airport {
  uint32_t ident = 0;
  uint32_t lat = 0;
  uint32_t lon = 0;
  int32_t alt = 0;  // millimetres
  std::string name;
  uint16_t nameId = 0x0019;
  uint32_t extraBytes = 24;     // what follows the name inside the record (runways and the like)
  int32_t recordSize = -1;      // -1: the real size; set it to write a damaged one
  int32_t nameSize = -1;        // -1: the real size
};

struct Subsection {
  std::vector<Airport> airports;
  int32_t recordCount = -1;  // -1: the number of airports
  uint32_t blobBytes = 0;    // for sections that are not airports: that many bytes of data
};

struct Section {
  uint32_t type = 3;  // 3: airports
  std::vector<Subsection> subsections;
  int32_t subsectionCount = -1;  // -1: the real count
};

struct File {
  std::vector<Section> sections;
  uint16_t magic = 0x0201;
  int32_t sectionCount = -1;  // -1: the real count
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

}  // namespace bglwriter
