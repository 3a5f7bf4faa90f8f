#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "bglwriter/bgl_writer.h"
#include "bglwriter/demo_airports.h"

// The pieces every demo simulator's files are made of, for the files that write them.
namespace korvalin::demo {

inline constexpr char kCrLf[] = "\r\n";

const Airport* FindIn(const std::vector<Airport>& airports, const std::string& code);

// A section of `bytes` bytes of data of a kind that is not airports.
bglwriter::Section Blob(uint32_t type, uint32_t bytes);
// An airport section, a subsection for each group.
bglwriter::Section AirportSection(std::vector<std::vector<bglwriter::Airport>> groups);
// Scenery that only carries other kinds of data (terrain, navaids, objects): a reader
// has to walk past every section of it.
std::string OtherDataFile(std::initializer_list<uint32_t> types);
// A file of navigation data: a VOR, an NDB and a waypoint section holding these records.
bglwriter::File NavDataFile(std::vector<std::string> vors, std::vector<std::string> ndbs,
                            std::vector<std::string> waypoints);
// An [Area.NNN] section of scenery.cfg.
std::string SceneryArea(int number, const std::string& title, const std::string& local, int layer, bool active);

// Adds the demo Prepar3D v5: its folder, its scenery library below the common application
// data folder, its add-on packages and its iFly plans.
void AddP3d5(std::vector<File>& files);
// Adds the demo MSFS 2020, Steam's edition: its UserCfg.opt and Content.xml below the
// user's roaming application data folder, the packages folder they name with its Official
// and Community packages, and the iFly 737 MAX 8's plans.
void AddMsfs2020(std::vector<File>& files);

}  // namespace korvalin::demo
