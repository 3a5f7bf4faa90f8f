#include "cli/cli_commands.h"

#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "airportdb/airport_table.h"
#include "airportdb/build_db.h"
#include "airportdb/lookup_route.h"
#include "airportdb/scenery_list.h"
#include "airportdb/table_files.h"
#include "common/error.h"
#include "conversion/flight_plan.h"
#include "conversion/fsx_flight_plan.h"
#include "platform/line_files.h"

namespace korvalin {
namespace {

const char kUsage[] =
    "Usage:\n"
    "  korvalin convert PLAN PLN [--sim fs9|fsx] [--data-dir DIR]\n"
    "  korvalin build-db --fs9-root DIR [--data-dir DIR]\n"
    "  korvalin build-db --sim fsx --fsx-root DIR --common-data DIR [--data-dir DIR]\n"
    "  korvalin scenery-list --fs9-root DIR [--data-dir DIR]\n"
    "  korvalin scenery-list --sim fsx --common-data DIR [--data-dir DIR]\n"
    "  korvalin lookup CODE... [--sim fs9|fsx] [--data-dir DIR]\n"
    "  korvalin dump-db [--sim fs9|fsx] [--data-dir DIR]\n"
    "  korvalin paths\n"
    "  korvalin --version | --help\n";

const char kHelp[] =
    "Korvalin converts iFly 737NG and 747-400 flight plans (.fltplan) into FS9 flight plans\n"
    "(.PLN), and those of the iFly 737NGX and 747-400X into FSX flight plans (--sim fsx; they\n"
    "load in Prepar3D and Flight Simulator 2020 too), with the airports taken from a table\n"
    "built from the simulator's scenery.\n\n"
    "Commands:\n"
    "  convert       convert PLAN into the flight plan PLN\n"
    "  build-db      build the airport table from the simulator's scenery library\n"
    "  scenery-list  write and print the active scenery folders, highest layer first\n"
    "  lookup        show the table's airport for each code\n"
    "  dump-db       print every row of the airport table\n"
    "  paths         show the folders found on this machine\n\n"
    "Without --fs9-root, --fsx-root or --common-data the folders found on this machine are used.\n"
    "--data-dir DIR  the folder of the airport table and the scenery list\n"
    "--sim fs9|fsx   the simulator whose table, scenery and flight plan are meant (fs9 by default)\n";

[[noreturn]] void ThrowUsage(const std::string& message) { throw Error(ErrorKind::BadUsage, message); }

// The exit status of a failure: 2 for a command line that was not understood, 1 for
// every other failure.
int ExitCodeFor(ErrorKind kind) { return kind == ErrorKind::BadUsage ? 2 : 1; }

// Positional arguments and --name value options; every option takes a value.
struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;

  std::string Get(const std::string& name) const {
    auto it = options.find(name);
    return it == options.end() ? std::string() : it->second;
  }
  bool Has(const std::string& name) const { return options.count(name) != 0; }
};

Args Parse(const std::vector<std::string>& args, const std::set<std::string>& allowed) {
  Args parsed;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      if (!allowed.count(a)) ThrowUsage("unknown option " + a);
      if (i + 1 >= args.size()) ThrowUsage(a + " needs a value");
      parsed.options[a] = args[++i];
    } else {
      parsed.positional.push_back(a);
    }
  }
  return parsed;
}

Sim ParseSim(const Args& args) {
  const std::string sim = args.Get("--sim");
  if (sim.empty() || sim == "fs9") return Sim::FS9;
  if (sim == "fsx") return Sim::FSX;
  ThrowUsage("--sim takes fs9 or fsx");
}

void ExpectPositional(const Args& args, size_t count, const char* what) {
  if (args.positional.size() != count) ThrowUsage(what);
}

// The folders a build or a scenery list needs: the options, else what the machine says.
SimFolders FoldersFor(const Args& args, CliHost& host) {
  std::optional<InstallPaths> found;
  auto option = [&](const char* name, std::string InstallPaths::*discovered) {
    if (args.Has(name)) return host.SimFolder(args.Get(name));
    if (!found) found = host.Discover();
    return (*found).*discovered;
  };
  SimFolders folders;
  folders.fs9Path = option("--fs9-root", &InstallPaths::fs9Path);
  folders.fsxPath = option("--fsx-root", &InstallPaths::fsxPath);
  folders.commonDataPath = option("--common-data", &InstallPaths::commonDataPath);
  // The Steam Edition keeps its scenery.cfg in a folder of its own; only a discovered FSX
  // says which edition it is.
  folders.fsxSteamEdition = !args.Has("--fsx-root") && found && found->fsxSteamEdition;
  folders.dataFolder = host.DataFolder(args.Get("--data-dir"), true);
  return folders;
}

// The airport table of the simulator that --sim names, in the data folder.
std::string TablePath(const Args& args, CliHost& host) {
  return host.DataFolder(args.Get("--data-dir"), false) + TableFileName(ParseSim(args));
}

int Convert(const Args& args, std::ostream& out, CliHost& host) {
  ExpectPositional(args, 2, "convert takes PLAN and PLN");
  const std::string table = TablePath(args, host);
  FileSystem& fs = host.Files();
  const RouteLookup lookup = [&](const std::string& dep, const std::string& dest) {
    return LookupRoute(fs, table, dep, dest);
  };
  // FSX's aircraft fly from its own table and read its XML plan.
  const auto convert = ParseSim(args) == Sim::FSX ? ConvertFsxFlightPlan : ConvertFlightPlan;
  convert(fs, lookup, args.positional[0], args.positional[1]);
  out << "Flightplan is converted successfully!\n";
  return 0;
}

int BuildDb(const Args& args, std::ostream& out, std::ostream& err, CliHost& host) {
  ExpectPositional(args, 0, "build-db takes no file names");
  const Sim sim = ParseSim(args);
  if (host.SimulatorRunning()) {
    err << "The running Simulator is detected. Please, close it first prior to create airports' database.\n";
    return 1;
  }
  const SimFolders folders = FoldersFor(args, host);
  BuildOptions options;
  bool progressShown = false;
  if (host.ShowProgress()) {
    options.progress = [&err, &progressShown, last = -1](const BuildProgress& p) mutable {
      if (p.foldersDone == last && p.filesRead % 64 != 0) return;
      last = p.foldersDone;
      progressShown = true;
      err << "\rScenery folders " << p.foldersDone << "/" << p.foldersTotal << ", files " << p.filesRead
          << ", airports " << p.airportsFound << std::flush;
    };
  }
  // The progress line ends however the build does, so that no message is written onto it.
  BuildReport report;
  try {
    report = BuildAirportsDB(host.Files(), folders, sim, options);
  } catch (...) {
    if (progressShown) err << "\n";
    throw;
  }
  if (progressShown) err << "\n";
  out << "Airports' database is created successfully.\n";
  out << "Scenery folders: " << report.folders << ", BGL files: " << report.files << ", airports: " << report.airports
      << ", damaged files: " << report.damagedFiles << "\n";
  return 0;
}

int SceneryList(const Args& args, std::ostream& out, CliHost& host) {
  ExpectPositional(args, 0, "scenery-list takes no file names");
  const Sim sim = ParseSim(args);
  const SimFolders folders = FoldersFor(args, host);
  if (folders.Root(sim).empty() && sim == Sim::FS9) ThrowUsage("no FS9 folder given or found");
  WriteSceneryList(host.Files(), folders, sim);
  for (const std::string& line : LoadLines(host.Files(), folders.dataFolder + SceneryListFileName(sim))) out << line << "\n";
  return 0;
}

int Lookup(const Args& args, std::ostream& out, CliHost& host) {
  if (args.positional.empty()) ThrowUsage("lookup takes at least one CODE");
  const std::string table = TablePath(args, host);
  const auto found = LookupAirports(host.Files(), table, args.positional);
  for (size_t i = 0; i < found.size(); ++i) {
    // A code the table does not hold shows as zeros and an empty name.
    const AirportRow p = found[i].value_or(AirportRow{});
    out << args.positional[i] << '\t' << p.icaoKey << '\t' << p.lat << '\t' << p.lon << '\t' << p.alt << '\t' << p.name
        << '\n';
  }
  return 0;
}

int DumpDb(const Args& args, std::ostream& out, CliHost& host) {
  ExpectPositional(args, 0, "dump-db takes no file names");
  const AirportRows rows = LoadTable(host.Files(), TablePath(args, host));
  for (const AirportRow& r : rows)
    out << r.id << '\t' << r.icaoKey << '\t' << r.lat << '\t' << r.lon << '\t' << r.alt << '\t' << r.name << '\n';
  return 0;
}

int Paths(const Args& args, std::ostream& out, CliHost& host) {
  ExpectPositional(args, 0, "paths takes no arguments");
  const InstallPaths p = host.Discover();
  const std::pair<const char*, std::string> rows[] = {
      {"MyDocsPath", p.myDocsPath},   {"CommonDataPath", p.commonDataPath}, {"FS9Path", p.fs9Path},
      {"FSXPath", p.fsxPath},         {"FS9PlnPath", p.fs9PlnPath},         {"FSXPlnPath", p.fsxPlnPath},
      {"DataFolder", p.dataFolder},
  };
  for (const auto& [name, value] : rows) out << name << '\t' << value << '\n';
  out << "AircraftState\t";
  for (uint8_t state : p.aircraftState) out << static_cast<int>(state);
  out << '\n';
  return 0;
}

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CliHost& host) {
  const std::string& command = args[0];
  if (command == "convert") return Convert(Parse(args, {"--data-dir", "--sim"}), out, host);
  if (command == "build-db")
    return BuildDb(Parse(args, {"--data-dir", "--sim", "--fs9-root", "--fsx-root", "--common-data"}), out, err, host);
  if (command == "scenery-list")
    return SceneryList(Parse(args, {"--data-dir", "--sim", "--fs9-root", "--common-data"}), out, host);
  if (command == "lookup") return Lookup(Parse(args, {"--data-dir", "--sim"}), out, host);
  if (command == "dump-db") return DumpDb(Parse(args, {"--data-dir", "--sim"}), out, host);
  if (command == "paths") return Paths(Parse(args, {}), out, host);
  ThrowUsage("unknown command " + command);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CliHost& host) {
  if (args.size() == 1 && args[0] == "--version") {
    out << "korvalin " << host.Version() << "\n";
    return 0;
  }
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kHelp << "\n" << kUsage;
    return 0;
  }
  try {
    if (args.empty()) ThrowUsage("no command given");
    return Dispatch(args, out, err, host);
  } catch (const Error& e) {
    if (e.Kind() == ErrorKind::BadUsage)
      err << "korvalin: " << e.what() << "\n" << kUsage;
    else
      err << e.what() << "\n";
    return ExitCodeFor(e.Kind());
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
}

}  // namespace korvalin
