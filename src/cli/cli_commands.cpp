#include "cli/cli_commands.h"

#include <algorithm>
#include <cstdio>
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
#include "common/listed_name.h"
#include "conversion/coord_text.h"
#include "conversion/convert_plan.h"
#include "installation/aircraft.h"
#include "platform/file_system.h"
#include "platform/line_files.h"

namespace korvalin {
namespace {

const char kUsage[] =
    "Usage:\n"
    "  korvalin convert PLAN PLN [--sim fs9|fsx] [--data-dir DIR]\n"
    "  korvalin convert PLAN... --out-dir DIR [--aircraft NAME] [--dry-run] [--data-dir DIR]\n"
    "  korvalin convert --all [--aircraft NAME] [--out-dir DIR] [--dry-run] [--data-dir DIR]\n"
    "  korvalin build-db --fs9-root DIR [--data-dir DIR]\n"
    "  korvalin build-db --sim fsx --fsx-root DIR --common-data DIR [--data-dir DIR]\n"
    "  korvalin scenery-list --fs9-root DIR [--data-dir DIR]\n"
    "  korvalin scenery-list --sim fsx --common-data DIR [--data-dir DIR]\n"
    "  korvalin lookup CODE... [--sim fs9|fsx] [--data-dir DIR]\n"
    "  korvalin dump-db [--sim fs9|fsx] [--data-dir DIR]\n"
    "  korvalin paths\n"
    "  korvalin --version | --help\n"
    "On Linux every command but --version and --help also takes [--wine-prefix DIR].\n";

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
    "--sim fs9|fsx   the simulator whose table, scenery and flight plan are meant (fs9 by default)\n"
    "--aircraft NAME 737NG or 747-400 (FS9), 737NGX or 747-400X (FSX): the plans' aircraft,\n"
    "                which names the PLN files and chooses the simulator\n"
    "--all           every plan of the iFly plan folders found, each into its simulator's PLN folder\n"
    "--out-dir DIR   the folder the PLN files are written to, named as the window names them\n"
    "--dry-run       list the PLN files that would be written, and write none\n"
    "--wine-prefix DIR  the Wine prefix whose simulators and data folder are meant\n"
    "                (else $WINEPREFIX, else ~/.wine, when there is one)\n";

[[noreturn]] void ThrowUsage(const std::string& message) { throw Error(ErrorKind::BadUsage, message); }

// The exit status of a failure: 2 for a command line that was not understood, 1 for
// every other failure.
int ExitCodeFor(ErrorKind kind) { return kind == ErrorKind::BadUsage ? 2 : 1; }

// Positional arguments, --name value options and --name flags (stored with no value).
struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;

  std::string Get(const std::string& name) const {
    auto it = options.find(name);
    return it == options.end() ? std::string() : it->second;
  }
  bool Has(const std::string& name) const { return options.count(name) != 0; }
};

const std::set<std::string> kFlags = {"--all", "--dry-run"};
const std::set<std::string> kPathOptions = {"--data-dir", "--fs9-root", "--fsx-root", "--common-data", "--out-dir",
                                            "--wine-prefix"};

Args Parse(const std::vector<std::string>& args, const std::set<std::string>& allowed, CliHost& host) {
  Args parsed;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      if (!allowed.count(a)) ThrowUsage("unknown option " + a);
      if (kFlags.count(a)) {
        parsed.options[a];
        continue;
      }
      if (i + 1 >= args.size()) ThrowUsage(a + " needs a value");
      const std::string& value = args[++i];
      parsed.options[a] = kPathOptions.count(a) ? host.ExpandPath(value) : value;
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

// The aircraft --aircraft names, which says the simulator too; none without the option.
std::optional<Aircraft> ParseAircraftOption(const Args& args) {
  if (!args.Has("--aircraft")) return std::nullopt;
  const std::optional<Aircraft> aircraft = ParseAircraft(args.Get("--aircraft"));
  if (!aircraft) ThrowUsage("--aircraft takes 737NG, 747-400, 737NGX or 747-400X");
  if (args.Has("--sim") && ParseSim(args) != AircraftSim(*aircraft))
    ThrowUsage("--aircraft " + args.Get("--aircraft") + " flies in the other simulator than --sim names");
  return aircraft;
}

// The plans' aircraft: the one named, else the 737 of the simulator named.
Aircraft AircraftFor(const Args& args) {
  if (const std::optional<Aircraft> named = ParseAircraftOption(args)) return *named;
  return ParseSim(args) == Sim::FSX ? Aircraft::Ifly737NGX : Aircraft::Ifly737NG;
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

void ConvertPlan(CliHost& host, const std::string& dataFolder, Sim sim, const std::string& plan,
                 const std::string& pln) {
  ConvertPlanWithTable(host.Files(), sim, dataFolder, plan, pln);
}

// A plan of a batch and the PLN it becomes.
struct PlanJob {
  std::string plan;
  std::string pln;
  Sim sim;
  std::string refused;  // why the plan is passed over unread, or empty
};

// Each plan in turn, a line for each; one that fails leaves the others to be converted.
int ConvertPlans(const std::vector<PlanJob>& jobs, bool dryRun, const std::string& dataFolder, std::ostream& out,
                 CliHost& host) {
  size_t failed = 0;
  for (const PlanJob& job : jobs) {
    try {
      // A prefix whose user has no documents folder names no PLN folder: a PLN written into
      // whatever folder the command runs in would be lost to the simulator.
      if (job.pln.empty())
        throw Error(ErrorKind::NotConfigured, "No folder for the PLN files was found; name one with --out-dir.");
      if (!job.refused.empty()) throw Error(ErrorKind::BadInput, job.refused);
      if (!dryRun) ConvertPlan(host, dataFolder, job.sim, job.plan, job.pln);
      out << EscapeForReport(job.plan + " -> " + job.pln) << "\n";
    } catch (const std::exception& e) {
      out << EscapeForReport(job.plan + ": " + e.what()) << "\n";
      ++failed;
    }
  }
  if (dryRun)
    out << "Plans: " << jobs.size() << ", nothing written (dry run)\n";
  else
    out << "Plans: " << jobs.size() << ", converted: " << jobs.size() - failed << ", failed: " << failed << "\n";
  return failed ? 1 : 0;
}

// A listed name that is not one name below its folder would be read as another file.
const char kNotAPlainName[] = "Skipped: the name holds a backslash or a control character.";

// The plans of every iFly plan folder found (or of the aircraft named), each with the PLN
// the window would propose for it, or one in --out-dir.
std::vector<PlanJob> FoundPlans(const Args& args, const std::optional<std::string>& outDir, CliHost& host) {
  const std::optional<Aircraft> wanted = ParseAircraftOption(args);
  const InstallPaths found = host.Discover();
  std::vector<PlanJob> jobs;
  bool anyFolder = false;
  for (int i = 0; i < kAircraftCount; ++i) {
    const Aircraft place = *AircraftAt(i);
    const std::optional<Aircraft> aircraft = FoundPlanFolder(found, place);
    if (!aircraft || (wanted && *wanted != *aircraft)) continue;
    anyFolder = true;
    const std::string folder = PlanFolder(found, *aircraft);
    const std::string plnFolder = outDir ? *outDir : PlnFolder(found, *aircraft);
    std::vector<FolderEntry> entries;
    host.Files().ListFolder(folder, "*.fltplan", entries);
    // In name order whatever the folder's own order, so that a run reads the same twice.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    for (const FolderEntry& e : entries)
      if (!e.isDirectory)
        jobs.push_back({folder + e.name, plnFolder.empty() ? std::string() : plnFolder + PlnFileName(e.name, *aircraft),
                        AircraftSim(*aircraft), IsPlainName(e.name) ? std::string() : kNotAPlainName});
  }
  if (!anyFolder)
    throw Error(ErrorKind::NotFound,
                "No iFly plan folder was found. Please, check the simulators' paths (korvalin paths).");
  return jobs;
}

int ConvertAll(const Args& args, std::ostream& out, CliHost& host) {
  ExpectPositional(args, 0, "convert --all takes no PLAN: it converts those of the iFly plan folders");
  if (args.Has("--sim"))
    ThrowUsage("convert --all takes each plan's simulator from its folder; name one with --aircraft");
  const bool dryRun = args.Has("--dry-run");
  std::optional<std::string> outDir;
  if (args.Has("--out-dir")) {
    outDir = host.DataFolder(args.Get("--out-dir"), !dryRun);
    RequireFolder(host.Files(), *outDir, !dryRun);
  }
  const std::vector<PlanJob> jobs = FoundPlans(args, outDir, host);
  return ConvertPlans(jobs, dryRun, host.DataFolder(args.Get("--data-dir"), false), out, host);
}

int ConvertInto(const Args& args, std::ostream& out, CliHost& host) {
  if (args.positional.empty()) ThrowUsage("convert --out-dir takes at least one PLAN");
  const Aircraft aircraft = AircraftFor(args);
  const bool dryRun = args.Has("--dry-run");
  const std::string outDir = host.DataFolder(args.Get("--out-dir"), !dryRun);
  RequireFolder(host.Files(), outDir, !dryRun);
  std::vector<PlanJob> jobs;
  for (const std::string& typed : args.positional) {
    const std::string plan = host.ExpandPath(typed);
    jobs.push_back({plan, outDir + PlnFileName(plan, aircraft), AircraftSim(aircraft)});
  }
  return ConvertPlans(jobs, dryRun, host.DataFolder(args.Get("--data-dir"), false), out, host);
}

int Convert(const Args& args, std::ostream& out, CliHost& host) {
  if (args.Has("--all")) return ConvertAll(args, out, host);
  if (args.Has("--out-dir")) return ConvertInto(args, out, host);
  if (args.Has("--dry-run")) ThrowUsage("--dry-run goes with --all or --out-dir");
  ExpectPositional(args, 2, "convert takes PLAN and PLN");
  const Sim sim = args.Has("--aircraft") ? AircraftSim(AircraftFor(args)) : ParseSim(args);
  ConvertPlan(host, host.DataFolder(args.Get("--data-dir"), false), sim, host.ExpandPath(args.positional[0]),
              host.ExpandPath(args.positional[1]));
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
  for (const std::string& warning : report.warnings) err << warning << "\n";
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

std::string Fixed(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

int Lookup(const Args& args, std::ostream& out, CliHost& host) {
  if (args.positional.empty()) ThrowUsage("lookup takes at least one CODE");
  const std::string table = TablePath(args, host);
  const auto found = LookupAirports(host.Files(), table, args.positional);
  bool missing = false;
  for (size_t i = 0; i < found.size(); ++i) {
    out << args.positional[i] << '\t';
    if (!found[i]) {
      out << "not in the table\n";
      missing = true;
      continue;
    }
    // The raw words as the table holds them, then what they mean.
    const AirportRow& p = *found[i];
    out << p.icaoKey << '\t' << p.lat << '\t' << p.lon << '\t' << p.alt << '\t'
        << Fixed(RawLatToDegrees(static_cast<uint32_t>(p.lat)), 6) << '\t'
        << Fixed(RawLonToDegrees(static_cast<uint32_t>(p.lon)), 6) << '\t' << Fixed(RawAltToFeet(p.alt), 2) << '\t'
        << p.name << '\n';
  }
  return missing ? 1 : 0;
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
  // A registry value may hold any character; one line a folder whatever it holds.
  for (const auto& [name, value] : rows) out << name << '\t' << EscapeForReport(value) << '\n';
  out << "AircraftState\t";
  for (uint8_t state : p.aircraftState) out << static_cast<int>(state);
  out << '\n';
  if (const std::optional<std::string> prefix = host.WinePrefix()) out << "WinePrefix\t" << *prefix << '\n';
  return 0;
}

struct Command {
  const char* name;
  std::set<std::string> options;
};
const Command kCommands[] = {
    {"convert", {"--data-dir", "--sim", "--aircraft", "--all", "--out-dir", "--dry-run"}},
    {"build-db", {"--data-dir", "--sim", "--fs9-root", "--fsx-root", "--common-data"}},
    {"scenery-list", {"--data-dir", "--sim", "--fs9-root", "--common-data"}},
    {"lookup", {"--data-dir", "--sim"}},
    {"dump-db", {"--data-dir", "--sim"}},
    {"paths", {}},
};

// The command's options, each command also taking the Wine prefix, which is set before
// anything is looked for.
Args ParseCommand(const std::vector<std::string>& args, CliHost& host) {
  for (const Command& c : kCommands) {
    if (args[0] != c.name) continue;
    std::set<std::string> allowed = c.options;
    allowed.insert("--wine-prefix");
    Args parsed = Parse(args, allowed, host);
    if (parsed.Has("--wine-prefix")) host.SetWinePrefix(parsed.Get("--wine-prefix"));
    return parsed;
  }
  ThrowUsage("unknown command " + args[0]);
}

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CliHost& host) {
  const std::string& command = args[0];
  const Args parsed = ParseCommand(args, host);
  if (command == "convert") return Convert(parsed, out, host);
  if (command == "build-db") return BuildDb(parsed, out, err, host);
  if (command == "scenery-list") return SceneryList(parsed, out, host);
  if (command == "lookup") return Lookup(parsed, out, host);
  if (command == "dump-db") return DumpDb(parsed, out, host);
  return Paths(parsed, out, host);
}

}  // namespace

void CliHost::SetWinePrefix(const std::string&) {
  ThrowUsage("--wine-prefix is for the Linux program; this one reads the registry it runs in");
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CliHost& host) {
  if (args.size() == 1 && args[0] == "--version") {
    out << "korvalin " << host.Version() << "\n";
    return 0;
  }
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kHelp << "\n" << kUsage;
    return 0;
  }
  // What the host passed over says why before the command's own failure does.
  auto warn = [&] {
    for (const std::string& warning : host.TakeWarnings()) err << warning << "\n";
  };
  try {
    if (args.empty()) ThrowUsage("no command given");
    const int code = Dispatch(args, out, err, host);
    warn();
    return code;
  } catch (const Error& e) {
    warn();
    // A message may name a file whose name holds control characters.
    if (e.Kind() == ErrorKind::BadUsage)
      err << "korvalin: " << EscapeForReport(e.what()) << "\n" << kUsage;
    else
      err << EscapeForReport(e.what()) << "\n";
    return ExitCodeFor(e.Kind());
  } catch (const std::exception& e) {
    warn();
    err << EscapeForReport(e.what()) << "\n";
    return 1;
  }
}

}  // namespace korvalin
