#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/simulator.h"

namespace korvalin {

// An iFly aircraft the program converts plans of; each has one entry in AircraftTypes().
enum class Aircraft {
  Ifly737NG,
  Ifly747,
  Ifly737NGX,
  Ifly747X,
  Ifly737NGP3D4,
  Ifly747P3D4,
  Ifly737NGP3D5,
  Ifly747P3D5,
  Ifly737NGP3D6,
  Ifly747P3D6,
  Ifly737Max8P3D5,
  Ifly737Max8Msfs2020,
  Ifly737NGMsfs2020,
  Ifly737Max8Msfs2024,
  Ifly737NGMsfs2024,
  Count,  // no aircraft: it sizes the table indexed by Aircraft
};
inline constexpr size_t kAircraftCount = static_cast<size_t>(Aircraft::Count);

// Where an aircraft's iFly plan folder lies.
enum class PlanFolderBase {
  SimRoot,    // below its simulator's root
  Documents,  // below the user's Documents
  // The folder the pilot chose for the plans flown in MSFS, for which no source names one.
  MsfsPlanFolder,
};

// The kind of plan an aircraft's FMC saves.
struct PlanKind {
  const char* extension;  // ".fltplan"
  const char* filter;     // how the open dialog names the kind: "iFly FMC flightplan (*.fltplan)"
};
inline constexpr PlanKind kFltplan{".fltplan", "iFly FMC flightplan (*.fltplan)"};
inline constexpr PlanKind kRoute{".route", "iFly 737 MAX route (*.route)"};

struct AircraftType {
  Aircraft aircraft;
  const char* name;  // as the pilot types it, after iFly's name: "737NG", "737NG-P3D5"
  Sim sim;
  PlanFolderBase planBase;
  const char* planFolder;  // the iFly plan folder below `planBase`, ending with "\" (or empty)
  const char* plnSuffix;   // added to the plan's name to make the PLN's: "_737NG"
  const char* caption;     // as the window offers it: "iFly 737NG"
  PlanKind plan = kFltplan;
};

// Every aircraft, in the order the program offers them, which is Aircraft's: one entry per
// Aircraft.
const std::vector<AircraftType>& AircraftTypes();
// The entry of `aircraft`. Every Aircraft but Count has one; asking for Count stops the
// program.
const AircraftType& AircraftTypeOf(Aircraft aircraft);

Sim AircraftSim(Aircraft aircraft);
// The kind of plan the aircraft's FMC saves.
const PlanKind& PlanKindOf(Aircraft aircraft);
// "_737NG" or "_744", added to the plan's name to make the PLN's.
std::string PlnSuffix(Aircraft aircraft);
// The PLN's file name proposed for the plan `planPath`: its base name and the aircraft's
// suffix, with ".PLN".
std::string PlnFileName(const std::string& planPath, Aircraft aircraft);
// The aircraft a pilot names as the table does ("737NG", "747-400-P3D5", "737MAX8-MSFS2020",
// in any case); none for another name.
std::optional<Aircraft> ParseAircraft(const std::string& name);
// The aircraft's names joined as a usage text lists them: "737NG, 747-400, 737NGX or 747-400X".
std::string AircraftNameList();

}  // namespace korvalin
