#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace korvalin {

// A simulator the program serves; each has one entry in Simulators(), in this order.
// `Count` is no simulator: it sizes the tables indexed by Sim.
enum class Sim { FS9, FSX, P3D4, P3D5, P3D6, MSFS2020, MSFS2024, Count };
inline constexpr size_t kSimCount = static_cast<size_t>(Sim::Count);

// How a simulator's root is found: a registry value its setup wrote (RootSource), or the
// packages folder a UserCfg.opt of the user's application data names (PackagesSource).
enum class RootDiscovery { RegistryValues, UserCfgOpt };

// What a simulator's scenery library is, which says how its airport table is built and its
// scenery list written.
enum class SceneryLibraryKind {
  SceneryCfg,           // the areas its scenery.cfg lists
  SceneryCfgAndAddOns,  // those and the add-on packages of add-ons.cfg and Documents
  MsfsPackages,         // the packages of its packages folder, no scenery.cfg
  Streamed,             // streamed, not installed as files: no library to read, no table
};

enum class RegistryHive { LocalMachine, CurrentUser };
// Which view of HKEY_LOCAL_MACHINE a 32-bit program reads: its own, where 32-bit setups
// write, or the 64-bit one, where the setups of 64-bit simulators write.
enum class RegistryView { Own, Wide64 };

// How a registry value names a simulator's root. The simulators' setups store the folder in
// different forms, and a root the pilot chooses is written back in the form its setup uses,
// so that the simulator's own tools still read it.
enum class RootForm {
  WithoutBackslash,  // stored without the trailing backslash, which reading adds
  AsStored,          // read exactly as stored; written with a trailing backslash
  AnyForm,           // read with a trailing backslash added when missing; never written
};

// Where a simulator keeps the scenery.cfg that lists its scenery areas.
struct SceneryConfigPlace {
  bool belowCommonData = false;  // else in the root
  const char* folder = "";       // below the common application data folder, ending with "\"
};

// One registry value that may name a simulator's root. The first of a simulator's sources
// that holds a root wins; the first source is where a root the pilot chooses is stored.
struct RootSource {
  RegistryHive hive;
  const char* key;
  const char* value;
  RootForm form;
  bool emptyIsRoot;  // an empty value still names a root ("\") rather than none
  SceneryConfigPlace sceneryConfig;
  RegistryView view = RegistryView::Own;
};

// The airport record layout of a simulator's BGL files. MSFS 2020 files hold records of
// their own id and fixed part, and the FSX and Prepar3D records of older add-ons.
enum class RecordLayout { FS9Airport, FSXAirport, MSFS2020Airport };
// How the table holds airport names: in Windows-1252, the code page of FS9's and FSX's
// scenery, or in UTF-8, which newer compilers write and which holds every name.
enum class TableText { Windows1252, Utf8 };
// The flight plan a simulator loads: FS9's key=value lines, FSX's XML (Prepar3D's too),
// the XML MSFS 2020 saves, and the MSFS 2024 EFB's, which names its airports only by code.
enum class PlanFormat { KeyValuePln, XmlPln, Msfs2020Pln, EfbPln };
// Where the fixes of a simulator's plans are resolved (their kind and region).
enum class FixSource {
  None,           // FS9: its plans place every fix by its position alone
  OwnTable,       // its own fix table, built from its scenery library with its airport table
  Msfs2020Table,  // MSFS 2024 keeps no readable navigation data; MSFS 2020's names the same facilities
};

// The folder below Documents where a simulator's planner lists its flight plans.
struct PlnFolderRule {
  const char* name;  // ending with "\"
  // The simulator's language value in its first source's key, or null. With one, the name
  // depends on the language; without the value, the folder of any language that exists
  // is taken.
  const char* languageValue;
  std::vector<std::pair<uint32_t, const char*>> localizedNames;  // language id, name
  // Whether the folder is proposed while it does not exist yet, for an installed simulator:
  // one that makes it on its first start lists a PLN written there.
  bool madeOnFirstStart = false;
};

// The user's application data folders, where a simulator without registry keys is found.
enum class AppDataFolder { Local, Roaming };

// One edition of a simulator that names the folder of its packages in a UserCfg.opt file
// of the user's application data rather than in the registry.
struct PackagesSource {
  const char* edition;  // "Steam", as the pilot reads it
  AppDataFolder base;
  const char* userCfgFolder;  // below `base`, ending with "\": the folder of UserCfg.opt
  const char* plnFolder;      // below `base`, ending with "\": where the simulator's Save dialog opens
};

struct Simulator {
  Sim sim;
  RootDiscovery rootDiscovery;
  SceneryLibraryKind library;
  const char* name;      // "FS9", as the pilot reads it
  const char* id;        // "fs9", as the pilot types it
  const char* fullName;  // "Flight Simulator 9", as the root folder's dialog names it
  std::vector<RootSource> rootSources;
  std::vector<const char*> markerFiles;  // the files a folder needs to be this simulator's root
  const char* tableFile;                 // in the data folder
  const char* sceneryListFile;           // in the data folder
  FixSource fixSource;
  const char* fixTableFile;  // in the data folder, for a FixSource of OwnTable; else null
  RecordLayout recordLayout;
  PlanFormat planFormat;
  PlnFolderRule plnFolder;
  TableText tableText = TableText::Windows1252;
  // The name of the add-on package folders in Documents ("Prepar3D v5" for "Prepar3D v5
  // Add-ons"), for a library of SceneryCfgAndAddOns; else null.
  const char* addOnName = nullptr;
  // Whether a root found in the registry counts only when it holds the marker files: a
  // per-user value left by an uninstalled version must not hide the machine's.
  bool rootNeedsMarkers = false;
  // The family whose versions share one root option on the command line ("p3d" for
  // "--p3d-root", which names the root of the version --sim names); else null.
  const char* family = nullptr;
  // Whether the window offers the simulator (its root row, its aircraft) while its root is
  // unknown. The Prepar3D versions are offered once found: a pilot without them would
  // otherwise face three root rows and six aircraft that can never be used.
  bool offeredWhenUnknown = true;
  // The editions of a simulator found through UserCfg.opt, in the order they are looked
  // for; empty for one the registry names. Such a simulator's root is its packages folder.
  std::vector<PackagesSource> packagesSources = {};
  // What the command line calls the root: "root" ("--fs9-root"), or "packages" for a
  // simulator whose root is its packages folder ("--msfs2020-packages", "--msfs-packages").
  const char* rootWord = "root";
};

// Every simulator, in the order the program offers them, which is Sim's: one entry per Sim.
const std::vector<Simulator>& Simulators();
// The entry of `sim`. Every Sim but Count has one; asking for Count stops the program.
const Simulator& SimulatorOf(Sim sim);
// The simulator whose id is `id`; null for another id.
const Simulator* SimulatorWithId(const std::string& id);
// Whether the simulator has an airport table: every one but those that stream their scenery.
bool HasAirportTable(Sim sim);
// Whether the simulator's root is the packages folder a UserCfg.opt names, rather than a
// folder the registry names.
bool RootIsPackagesFolder(const Simulator& simulator);

// A simulator's root as found or given, ending with a separator, and the source that named
// it (an index into the simulator's rootSources), which says where its scenery.cfg lies.
struct SimRoot {
  std::string folder;
  size_t source = 0;
};

// The folders a build and a lookup work with, each ending with a separator, or empty
// when unknown. Installation discovery or the command line fills them.
struct SimFolders {
  std::map<Sim, SimRoot> roots;  // the simulators whose root is known
  std::string commonDataPath;
  std::string dataFolder;
  // The user's folders: Documents, where PLN files are proposed and add-on packages kept,
  // and the application data folders where add-on packages are listed. Empty when unknown,
  // and then nothing is read there.
  std::string documentsPath;
  std::string localAppDataPath;
  std::string roamingAppDataPath;
  // The pilot's language as a tag ("de-DE"), which picks the localised airport names of a
  // simulator that has them; empty for US English.
  std::string language;

  // The root's folder, empty when unknown.
  const std::string& Root(Sim sim) const;
  void SetRoot(Sim sim, const std::string& folder, size_t source = 0);
  const RootSource& Source(Sim sim) const;
};

}  // namespace korvalin
