/*
 * Runs one command line from its words to an exit status. RunCli answers --version and --help
 * itself and passes other lines to Dispatch, which has ParseCommand check the words against the
 * command's options and then calls one handler. A handler turns the options into a simulator,
 * plans and folders, asking the host for what was not named, and writes its results to `out`.
 * Errors thrown on the way end in RunCli, which prints them and picks the status. ParseCommand
 * sets the Wine prefix before a handler runs, because the folders a handler finds may depend on
 * it.
 */
#include "cli/cli_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "airportdb/build_db.h"
#include "airportdb/library/scenery_list.h"
#include "airportdb/table/airport_table.h"
#include "airportdb/table/lookup_route.h"
#include "airportdb/table/table_files.h"
#include "cli/arguments.h"
#include "cli/cli_fixes.h"
#include "common/ascii.h"
#include "common/error.h"
#include "common/listed_name.h"
#include "conversion/coord_text.h"
#include "installation/aircraft.h"
#include "installation/msfs_install.h"
#include "platform/file_system.h"
#include "platform/line_files.h"
#include "workflow/batch_conversion.h"
#include "workflow/convert_plan.h"
#include "workflow/table_builds.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

// "SIMS" stands for the simulators' ids, which the table holds.
const char kUsage[] =
    "Usage:\n"
    "  korvalin convert PLAN PLN [--sim SIMS] [--data-dir DIR]\n"
    "  korvalin convert PLAN... --out-dir DIR [--aircraft NAME] [--force] [--dry-run] [--data-dir DIR]\n"
    "  korvalin convert --all [--aircraft NAME] [--out-dir DIR] [--force] [--dry-run] [--data-dir DIR]\n"
    "                    [--route-folder DIR]\n"
    "  korvalin build-db --fs9-root DIR [--data-dir DIR]\n"
    "  korvalin build-db --sim fsx --fsx-root DIR --common-data DIR [--data-dir DIR]\n"
    "  korvalin scenery-list --fs9-root DIR [--data-dir DIR]\n"
    "  korvalin scenery-list --sim fsx --common-data DIR [--data-dir DIR]\n"
    "  korvalin build-db --sim p3d5 --p3d-root DIR --common-data DIR [--documents DIR]\n"
    "                    [--local-app-data DIR] [--app-data DIR] [--data-dir DIR]\n"
    "  korvalin scenery-list --sim p3d5 --common-data DIR [--documents DIR] [--local-app-data DIR]\n"
    "                    [--app-data DIR] [--data-dir DIR]\n"
    "  korvalin build-db|scenery-list --sim msfs2020 (--msfs-packages DIR | --app-data DIR\n"
    "                    | --local-app-data DIR) [--data-dir DIR]\n"
    "  korvalin lookup CODE... [--sim SIMS] [--data-dir DIR]\n"
    "  korvalin lookup --fix IDENT... [--sim SIMS] [--data-dir DIR]\n"
    "  korvalin dump-db [--fixes] [--sim SIMS] [--data-dir DIR]\n"
    "  korvalin paths [--route-folder DIR]\n"
    "  korvalin --version | --help\n"
    "On Linux every command but --version and --help also takes [--wine-prefix DIR].\n";

// WithNames replaces SIMS and AIRCRAFT wherever they stand in this text, so neither word in
// capitals can be used here for anything else. Lower case is left alone: "--aircraft" stays as it
// is.
const char kHelp[] =
    "Korvalin converts iFly 737NG and 747-400 flight plans (.fltplan) into FS9 flight plans\n"
    "(.PLN), those of the iFly 737NGX and 747-400X into FSX flight plans (--sim fsx; they\n"
    "load in Prepar3D and Flight Simulator 2020 too), and those of the 737NG and 747-400 in\n"
    "Prepar3D v4, v5 and v6 into the same XML plans (--sim p3d5 and so on), with the airports\n"
    "taken from a table built from the simulator's scenery, its add-on packages included.\n"
    "Plans (.fltplan, or the iFly 737 MAX's .route) also become Microsoft Flight Simulator\n"
    "2020 plans (--sim msfs2020), from a table of its Official and Community packages, and\n"
    "2024 EFB plans (--sim msfs2024), which need no table: 2024 streams its scenery.\n\n"
    "Commands:\n"
    "  convert       convert PLAN into the flight plan PLN\n"
    "  build-db      build the airport table from the simulator's scenery library\n"
    "  scenery-list  write and print the active scenery folders, highest layer first\n"
    "  lookup        show the table's airport for each code (--fix: the fixes of each ident)\n"
    "  dump-db       print every row of the airport table (--fixes: of the fix table)\n"
    "  paths         show the folders found on this machine\n\n"
    "Without --fs9-root, --fsx-root, --p3d-root or --common-data the folders found on this\n"
    "machine are used.\n"
    "--data-dir DIR  the folder of the airport table and the scenery list\n"
    "--sim SIMS      the simulator whose table, scenery and flight plan are meant (fs9 by default)\n"
    "--p3d-root DIR  the root of the Prepar3D version --sim names (or --p3d4-root and so on)\n"
    "--documents DIR, --local-app-data DIR, --app-data DIR\n"
    "                the user's folders where Prepar3D keeps and lists its add-on packages, and\n"
    "                where Flight Simulator 2020 keeps the UserCfg.opt that names its packages\n"
    "--msfs-packages DIR  the packages folder of Flight Simulator 2020 (its Official and Community)\n"
    "--aircraft NAME AIRCRAFT: the plans' aircraft, which names the PLN files and chooses the\n"
    "                simulator\n"
    "--all           every plan of the iFly plan folders found, each into its simulator's PLN folder\n"
    "--route-folder DIR  the folder of the plans flown in Flight Simulator 2020 and 2024: the 737\n"
    "                MAX's .route files and older .fltplan plans\n"
    "--out-dir DIR   the folder the PLN files are written to, named as the window names them\n"
    "--force         replace every PLN file, also one at least as new as its plan\n"
    "--dry-run       read and check every plan and report what a run would do, writing nothing\n"
    "--wine-prefix DIR  the Wine prefix whose simulators and data folder are meant\n"
    "                (else $WINEPREFIX, else ~/.wine, when there is one)\n";

// The exit status of a failure: 2 for a command line that was not understood, 1 for
// every other failure.
int ExitCodeFor(ErrorKind kind) { return kind == ErrorKind::BadUsage ? 2 : 1; }

// The option that names a simulator's root: "--fs9-root".
std::string RootOption(const Simulator& simulator) {
  return std::string("--") + simulator.id + "-" + simulator.rootWord;
}
// The option that names the root of any version of the simulator's family, "--p3d-root";
// empty for a simulator of no family.
std::string FamilyRootOption(const Simulator& simulator) {
  // ParseArguments stores no option with an empty name, so a caller may pass the empty result to
  // Has and get false.
  return simulator.family ? std::string("--") + simulator.family + "-" + simulator.rootWord : std::string();
}

// The user's folders a build reads add-on packages from, each with its option.
struct UserFolderOption {
  const char* option;
  // A pointer to member lets one loop in FoldersFor fill a different field of SimFolders for each
  // option.
  std::string SimFolders::*folder;
};
// OptionsOf, PathOptions and FoldersFor all loop over this table, so a row added here is accepted,
// expanded as a path and read without a change to them. The help and usage texts are separate and
// need their own edit.
const UserFolderOption kUserFolderOptions[] = {
    {"--documents", &SimFolders::documentsPath},
    {"--local-app-data", &SimFolders::localAppDataPath},
    {"--app-data", &SimFolders::roamingAppDataPath},
};

// Whether listing the simulator's scenery needs its root: one whose scenery.cfg lies there,
// or whose root is its packages folder.
bool ListingNeedsRoot(const Simulator& simulator) {
  switch (simulator.rootDiscovery) {
    // The first source speaks for the simulator: when its scenery.cfg lies below the common data
    // folder, the list can be made without a root. front() needs `rootSources` to hold at least
    // one entry.
    case RootDiscovery::RegistryValues: return !simulator.rootSources.front().sceneryConfig.belowCommonData;
    case RootDiscovery::UserCfgOpt: return true;
  }
  // Reached only with a value that has no case above, so a new kind of root discovery needs its
  // own case or the program ends here.
  std::abort();
}

// The separator goes in front of each id but the first, which is known by the list still being
// empty. Ids "fs9" and "fsx" give "fs9 or fsx" for a message, or "fs9|fsx" with the "|" that
// WithNames passes.
std::string SimIdList(const char* separator = " or ") {
  std::string list;
  for (const Simulator& simulator : Simulators()) list += (list.empty() ? "" : separator) + std::string(simulator.id);
  return list;
}

// A text with "SIMS" replaced by the simulators' ids and "AIRCRAFT" by the aircraft names.
std::string WithNames(std::string text) {
  const auto replaceAll = [&text](const std::string& name, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contained the name itself
    // would not be replaced again without end.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
      text.replace(at, name.size(), value);
  };
  replaceAll("SIMS", SimIdList("|"));
  replaceAll("AIRCRAFT", AircraftNameList());
  return text;
}

// A missing --sim and one with an empty value look the same to Get, and both mean the first entry
// of Simulators(). Reordering that list would therefore change the default simulator of the
// commands.
Sim ParseSim(const Arguments& args) {
  const std::string id = args.Get("--sim");
  if (id.empty()) return Simulators().front().sim;
  if (const Simulator* simulator = SimulatorWithId(id)) return simulator->sim;
  ThrowUsage("--sim takes " + SimIdList());
}

// The aircraft --aircraft names, which says the simulator too; none without the option.
std::optional<Aircraft> ParseAircraftOption(const Arguments& args) {
  // Has, not Get, decides whether the option is there, so an empty name goes on to ParseAircraft
  // instead of passing for an absent option.
  if (!args.Has("--aircraft")) return std::nullopt;
  const std::optional<Aircraft> aircraft = ParseAircraft(args.Get("--aircraft"));
  if (!aircraft) ThrowUsage("--aircraft takes " + AircraftNameList());
  // --sim may repeat the aircraft's simulator but not contradict it. Without this check the
  // contradiction would pass unnoticed, as AircraftFor returns the named aircraft without looking
  // at --sim.
  if (args.Has("--sim") && ParseSim(args) != AircraftSim(*aircraft))
    ThrowUsage("--aircraft " + args.Get("--aircraft") + " flies in the other simulator than --sim names");
  return aircraft;
}

// The plans' aircraft: the one named, else the first of the simulator named.
Aircraft AircraftFor(const Arguments& args) {
  if (const std::optional<Aircraft> named = ParseAircraftOption(args)) return *named;
  const Sim sim = ParseSim(args);
  // The order of AircraftTypes() matters here: the first aircraft listed for a simulator is its
  // default.
  for (const AircraftType& type : AircraftTypes())
    if (type.sim == sim) return type.aircraft;
  return AircraftTypes().front().aircraft;
}

// The simulator --sim names, for a command that works with its airport table.
Sim TableSim(const Arguments& args) {
  // An id that is not known fails in ParseSim as bad usage, with status 2. A known simulator that
  // has no table fails on the next line as NotConfigured, with status 1 and no usage text.
  const Sim sim = ParseSim(args);
  if (!HasAirportTable(sim)) throw Error(ErrorKind::NotConfigured, NoAirportTable(sim));
  return sim;
}

// `what` is the whole message, and it is used for too few words as well as too many, so it should
// say what the command takes.
void ExpectPositional(const Arguments& args, size_t count, const char* what) {
  if (args.positional.size() != count) ThrowUsage(what);
}

// MSFS names its packages folder in a UserCfg.opt of the user's application data folders:
// those the command line names lead to it as the machine's do. A packages folder named
// still needs its edition, whose Content.xml beside its UserCfg.opt turns packages off.
void FindPackagesRoots(const Arguments& args, CliHost& host, const std::set<Sim>& rootNamed, SimFolders& folders,
                       std::vector<std::string>& warnings) {
  // With neither a root nor one of these folders on the command line, `install` stays empty below
  // and the root FoldersFor copied from the machine is kept. --documents does not count, since
  // UserCfg.opt is not looked for there.
  const bool userFoldersNamed = args.Has("--local-app-data") || args.Has("--app-data");
  for (const Simulator& simulator : Simulators()) {
    if (!RootIsPackagesFolder(simulator)) continue;
    std::optional<MsfsInstall> install;
    if (rootNamed.count(simulator.sim))
      install = MsfsInstallAt(host.Files(), folders, simulator.sim, folders.Root(simulator.sim));
    else if (userFoldersNamed)
      install = FindMsfsInstall(host.Files(), folders, simulator.sim, warnings);
    // When no installation is found, a root that FoldersFor has already set stays in place.
    if (install) folders.SetRoot(simulator.sim, install->packagesFolder, install->source);
  }
}

// The folders a build or a scenery list needs: the options, else what the machine says.
// What finding them passed over goes to `warnings`, a line each.
SimFolders FoldersFor(const Arguments& args, CliHost& host, std::vector<std::string>& warnings) {
  std::optional<InstallPaths> found;
  // The machine is searched at the first call and the result kept, so the options share one
  // search. `found` is not assigned again, which keeps the references and iterators taken from it
  // below valid.
  auto discovered = [&]() -> const InstallPaths& {
    if (!found) found = host.Discover();
    return *found;
  };
  SimFolders folders;
  const Sim named = ParseSim(args);
  // Only roots from the command line go in here. FindPackagesRoots looks up the installation at
  // such a root, but may replace a discovered one.
  std::set<Sim> rootNamed;
  for (const Simulator& simulator : Simulators()) {
    std::string option = RootOption(simulator);
    // The family's versions share this option, so it counts only for the one --sim names. With
    // "--sim p3d5 --p3d-root DIR", p3d5 gets DIR and the other versions still look for their own
    // option. If both forms are given for the named version, the family's wins.
    if (simulator.sim == named && args.Has(FamilyRootOption(simulator))) option = FamilyRootOption(simulator);
    if (args.Has(option)) {
      // A root named on the command line is read as its first source names one; only a
      // discovered root says which of its sources it came from.
      folders.SetRoot(simulator.sim, host.SimFolder(args.Get(option)));
      rootNamed.insert(simulator.sim);
    } else if (const auto it = discovered().folders.roots.find(simulator.sim); it != discovered().folders.roots.end()) {
      // The entry is copied whole, so the source it was discovered through goes with it.
      folders.roots[simulator.sim] = it->second;
    }
  }
  folders.commonDataPath =
      args.Has("--common-data") ? host.SimFolder(args.Get("--common-data")) : discovered().folders.commonDataPath;
  for (const UserFolderOption& user : kUserFolderOptions)
    folders.*user.folder =
        args.Has(user.option) ? host.SimFolder(args.Get(user.option)) : discovered().folders.*user.folder;
  folders.language = discovered().folders.language;
  // Reads the roots and the user's folders out of `folders`, so it has to follow the loops that
  // fill them.
  FindPackagesRoots(args, host, rootNamed, folders, warnings);
  folders.dataFolder = host.DataFolder(args.Get("--data-dir"), true);
  return folders;
}

// The airport table of the simulator that --sim names, in the data folder.
std::string TablePath(const Arguments& args, CliHost& host) {
  // The file name is joined on without a separator, so DataFolder's result has to end in one.
  return host.DataFolder(args.Get("--data-dir"), false) + TableFileName(TableSim(args));
}

// Hands the jobs to the overload that takes a file system and prints its report lines escaped, so
// that a control character in a file name cannot disturb the output. Any failure noted in the
// result makes the status 1, even if other plans were converted.
int ConvertPlans(const std::vector<PlanJob>& jobs, const Arguments& args, const std::string& dataFolder,
                 std::ostream& out, CliHost& host) {
  const BatchOptions options{.force = args.Has("--force"), .dryRun = args.Has("--dry-run")};
  const BatchResult result = ConvertPlans(host.Files(), jobs, options, dataFolder,
                                          [&out](const std::string& line) { out << EscapeForReport(line) << "\n"; });
  return result.failed ? 1 : 0;
}

// What the machine has, with the folder of the plans flown in MSFS that --route-folder
// names: no source says where a pilot keeps them.
InstallPaths DiscoverPlans(const Arguments& args, CliHost& host) {
  InstallPaths paths = host.Discover();
  if (args.Has("--route-folder")) {
    // Set before FindPlanFolders goes over the same `paths`, so that its search can take the named
    // folder into account.
    paths.msfsPlanFolder = host.SimFolder(args.Get("--route-folder"));
    FindPlanFolders(paths, host.Files());
  }
  return paths;
}

int ConvertAll(const Arguments& args, std::ostream& out, CliHost& host) {
  ExpectPositional(args, 0, "convert --all takes no PLAN: it converts those of the iFly plan folders");
  // OptionsOf allows --sim for convert in all its forms, so the parser lets it through and this
  // form has to refuse it itself.
  if (args.Has("--sim"))
    ThrowUsage("convert --all takes each plan's simulator from its folder; name one with --aircraft");
  const bool dryRun = args.Has("--dry-run");
  // Left empty without --out-dir, in which case each plan goes to its own simulator's PLN folder.
  std::optional<std::string> outDir;
  if (args.Has("--out-dir")) {
    // A dry run promises to write nothing, so both this call and RequireFolder are told of it
    // through !dryRun.
    outDir = host.DataFolder(args.Get("--out-dir"), !dryRun);
    RequireFolder(host.Files(), *outDir, !dryRun);
  }
  // ParseAircraftOption is used rather than AircraftFor because no --aircraft has to stay "none"
  // here. AircraftFor would settle on one default aircraft for a run that is meant to cover them
  // all.
  const std::optional<Aircraft> wanted = ParseAircraftOption(args);
  const std::vector<PlanJob> jobs = FoundPlans(host.Files(), DiscoverPlans(args, host), wanted, outDir);
  return ConvertPlans(jobs, args, host.DataFolder(args.Get("--data-dir"), false), out, host);
}

int ConvertInto(const Arguments& args, std::ostream& out, CliHost& host) {
  if (args.positional.empty()) ThrowUsage("convert --out-dir takes at least one PLAN");
  // One aircraft holds for all the plans typed: the one named, else the default of the simulator
  // --sim names.
  const Aircraft aircraft = AircraftFor(args);
  const bool dryRun = args.Has("--dry-run");
  const std::string outDir = host.DataFolder(args.Get("--out-dir"), !dryRun);
  RequireFolder(host.Files(), outDir, !dryRun);
  std::vector<std::string> plans;
  // ParseArguments expands only the values of path options, so positional paths are still as typed
  // and are expanded here.
  for (const std::string& typed : args.positional) plans.push_back(host.ExpandPath(typed));
  return ConvertPlans(PlansInto(plans, aircraft, outDir), args, host.DataFolder(args.Get("--data-dir"), false), out,
                      host);
}

int Convert(const Arguments& args, std::ostream& out, CliHost& host) {
  // The order of these tests picks the form. --all comes before --out-dir because ConvertAll takes
  // --out-dir as an option of its own, so "--all --out-dir DIR" has to land there. What follows
  // refuses the options that belong to the other forms, which the parser accepts for convert as a
  // whole.
  if (args.Has("--all")) return ConvertAll(args, out, host);
  if (args.Has("--route-folder")) ThrowUsage("--route-folder goes with --all");
  if (args.Has("--out-dir")) return ConvertInto(args, out, host);
  if (args.Has("--dry-run")) ThrowUsage("--dry-run goes with --all or --out-dir");
  // A single conversion names its PLN and replaces it whatever its age.
  if (args.Has("--force")) ThrowUsage("--force goes with --all or --out-dir");
  ExpectPositional(args, 2, "convert takes PLAN and PLN");
  // An aircraft settles the simulator, and a --sim beside it has been checked to agree. ParseSim
  // is used instead of TableSim so that a simulator without an airport table, such as Flight
  // Simulator 2024, is not turned away.
  const Sim sim = args.Has("--aircraft") ? AircraftSim(AircraftFor(args)) : ParseSim(args);
  ConvertPlanWithTable(host.Files(), sim, host.DataFolder(args.Get("--data-dir"), false),
                       host.ExpandPath(args.positional[0]), host.ExpandPath(args.positional[1]));
  out << kConverted << "\n";
  return 0;
}

// The build's figures on one line of stderr, rewritten as the build goes on.
std::function<void(const BuildProgress&)> ProgressLine(std::ostream& err, bool& shown) {
  // Redraws when the number of finished folders changes, and within a folder only when the file
  // count is a multiple of 64: files 65 to 127 draw nothing, file 128 does. `last` starts at -1 so
  // that a first report with 0 folders done is drawn too, and `mutable` lets it change between
  // calls. `err` and `shown` are held by reference and must outlive the returned function.
  return [&err, &shown, last = -1](const BuildProgress& p) mutable {
    if (p.foldersDone == last && p.filesRead % 64 != 0) return;
    last = p.foldersDone;
    shown = true;
    // The carriage return goes back to the start of the line and no newline follows, so each
    // report is written over the one before. The flush is needed to make it appear without waiting
    // for more output.
    err << "\rScenery folders " << p.foldersDone << "/" << p.foldersTotal << ", files " << p.filesRead << ", airports "
        << p.airportsFound << std::flush;
  };
}

int BuildDb(const Arguments& args, std::ostream& out, std::ostream& err, CliHost& host) {
  ExpectPositional(args, 0, "build-db takes no file names");
  const Sim sim = TableSim(args);
  // Asked before any folder is looked for, so a running simulator ends the command with the table
  // untouched.
  if (host.SimulatorRunning()) {
    err << kSimRunning << "\n";
    return 1;
  }
  std::vector<std::string> found;
  const SimFolders folders = FoldersFor(args, host, found);
  for (const std::string& warning : found) err << warning << "\n";
  BuildOptions options;
  bool progressShown = false;
  if (host.ShowProgress()) options.progress = ProgressLine(err, progressShown);
  BuildReport report;
  // Nothing here sets this flag; it is there because BuildTables takes one.
  const std::atomic<bool> never{false};
  // The callback can only return a bool, so it leaves the report in the variable outside. A
  // build's exception comes back in `builds.errors`, which is why the newline after the progress
  // line is written for a failed build too.
  const TableBuilds builds = BuildTables(
      {sim},
      [&](Sim built, size_t) {
        report = BuildAirportsDB(host.Files(), folders, built, options);
        return true;
      },
      never);
  // The progress line ends however the build does, so that no message is written onto it.
  if (progressShown) err << "\n";
  // Thrown again rather than printed, so that RunCli gives it the message and status of its own
  // kind. One simulator was asked for, so the first error is enough.
  if (!builds.errors.empty()) std::rethrow_exception(builds.errors.front());
  // Without this check, a run that built nothing and noted no error would go on to print success
  // with an empty report.
  if (builds.built == 0) throw Error(ErrorKind::NotConfigured, kBuildFailed);
  for (const std::string& warning : report.warnings) err << warning << "\n";
  out << kBuilt << "\n" << BuildSummary(report) << "\n";
  return 0;
}

int SceneryList(const Arguments& args, std::ostream& out, std::ostream& err, CliHost& host) {
  ExpectPositional(args, 0, "scenery-list takes no file names");
  const Sim sim = TableSim(args);
  std::vector<std::string> found;
  const SimFolders folders = FoldersFor(args, host, found);
  for (const std::string& warning : found) err << warning << "\n";
  const Simulator& simulator = SimulatorOf(sim);
  // Tested before the list is written, so a missing root leaves an earlier list file as it was. It
  // counts as bad usage because an option can supply the folder. Simulators whose list comes from
  // the common data folder pass without a root.
  if (folders.Root(sim).empty() && ListingNeedsRoot(simulator))
    ThrowUsage(std::string("no ") + simulator.name + " folder given or found");
  WriteSceneryList(host.Files(), folders, sim);
  // The lines are read back from the file just written, so what is printed is what was stored.
  for (const std::string& line : LoadLines(host.Files(), folders.dataFolder + SceneryListFileName(sim)))
    out << line << "\n";
  return 0;
}

std::string Fixed(double value, int digits) {
  // Holds 63 characters and the final null; snprintf cuts a longer text instead of writing past
  // the end. A longitude such as "-179.123456" takes 11.
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

int Lookup(const Arguments& args, std::ostream& out, CliHost& host) {
  if (args.positional.empty()) ThrowUsage("lookup takes at least one CODE");
  // --fix is a flag and takes no value, so the idents after it are positional words, just as codes
  // are.
  if (args.Has("--fix"))
    return LookUpFixes(host.Files(), TableSim(args), host.DataFolder(args.Get("--data-dir"), false), args.positional,
                       out);
  const std::string table = TablePath(args, host);
  // The results stand in the order of the codes, so index i is used for both.
  const auto found = LookupAirports(host.Files(), table, args.positional);
  bool missing = false;
  for (size_t i = 0; i < found.size(); ++i) {
    out << args.positional[i] << '\t';
    if (!found[i]) {
      out << kNotInTable << "\n";
      // A missing code does not stop the loop: it gets its own line, the remaining codes are still
      // shown, and the status becomes 1 at the end.
      missing = true;
      continue;
    }
    // The raw words as the table holds them, then what they mean.
    const AirportRow& p = *found[i];
    // lat and lon are signed in the row but go to the conversions as unsigned words. The cast
    // keeps the 32 bits as they are, so -1 is passed as 4294967295.
    out << p.icaoKey << '\t' << p.lat << '\t' << p.lon << '\t' << p.alt << '\t'
        << Fixed(RawLatToDegrees(static_cast<uint32_t>(p.lat)), 6) << '\t'
        << Fixed(RawLonToDegrees(static_cast<uint32_t>(p.lon)), 6) << '\t' << Fixed(RawAltToFeet(p.alt), 2) << '\t'
        << p.name << '\n';
  }
  return missing ? 1 : 0;
}

int DumpDb(const Arguments& args, std::ostream& out, CliHost& host) {
  ExpectPositional(args, 0, "dump-db takes no file names");
  if (args.Has("--fixes"))
    return DumpFixes(host.Files(), TableSim(args), host.DataFolder(args.Get("--data-dir"), false), out);
  // The whole table is loaded before the first row is printed, so a damaged file gives an error
  // and no rows.
  const AirportRows rows = LoadTable(host.Files(), TablePath(args, host));
  for (const AirportRow& r : rows)
    out << r.id << '\t' << r.icaoKey << '\t' << r.lat << '\t' << r.lon << '\t' << r.alt << '\t' << r.name << '\n';
  return 0;
}

int Paths(const Arguments& args, std::ostream& out, CliHost& host) {
  ExpectPositional(args, 0, "paths takes no arguments");
  // Goes through DiscoverPlans, so a folder given with --route-folder appears among the plan
  // folders below.
  const InstallPaths p = DiscoverPlans(args, host);
  // A registry value may hold any character; one line a folder whatever it holds.
  out << "MyDocsPath\t" << EscapeForReport(p.folders.documentsPath) << '\n';
  out << "CommonDataPath\t" << EscapeForReport(p.folders.commonDataPath) << '\n';
  // Keyed by the id in capitals, one word whatever the simulator's name: "FS9Path", "P3D5Path".
  for (const Simulator& simulator : Simulators())
    out << AsciiUpper(simulator.id) << "Path\t" << EscapeForReport(p.folders.Root(simulator.sim)) << '\n';
  // A second loop rather than a second line in the first, which keeps the scenery roots together
  // ahead of the PLN folders.
  for (const Simulator& simulator : Simulators())
    out << AsciiUpper(simulator.id) << "PlnPath\t" << EscapeForReport(p.PlnFolder(simulator.sim)) << '\n';
  out << "DataFolder\t" << EscapeForReport(p.folders.dataFolder) << '\n';
  // Each aircraft's plan folder, or that it was not found.
  for (const AircraftType& type : AircraftTypes())
    out << "PlanFolder " << type.name << '\t' << EscapeForReport(FoundPlanFolder(p, type.aircraft).value_or(kNotFound))
        << '\n';
  // The line is left out entirely when the host has no prefix to report.
  if (const std::optional<std::string> prefix = host.WinePrefix()) out << "WinePrefix\t" << *prefix << '\n';
  return 0;
}

// The options of each command; each command also takes the Wine prefix.
std::set<std::string> OptionsOf(const std::string& command) {
  std::set<std::string> options{"--wine-prefix"};
  // Returns before --data-dir and --sim are added, so the parser refuses them for this command as
  // unknown options.
  if (command == "paths") return {"--wine-prefix", "--route-folder"};
  options.insert({"--data-dir", "--sim"});
  if (command == "convert")
    options.insert({"--aircraft", "--all", "--out-dir", "--dry-run", "--force", "--route-folder"});
  if (command == "lookup") options.insert("--fix");
  if (command == "dump-db") options.insert("--fixes");
  if (command != "build-db" && command != "scenery-list") return options;
  options.insert("--common-data");
  for (const UserFolderOption& user : kUserFolderOptions) options.insert(user.option);
  // The options of all simulators are gathered, not only those of the one --sim names, because the
  // words have not been parsed yet.
  for (const Simulator& simulator : Simulators()) {
    // build-db takes the root of any simulator, but scenery-list only where listing needs it. For
    // the others the parser reports the option as unknown instead of ignoring it.
    if (command == "build-db" || ListingNeedsRoot(simulator)) options.insert(RootOption(simulator));
    if (simulator.family && (command == "build-db" || RootIsPackagesFolder(simulator)))
      options.insert(FamilyRootOption(simulator));
  }
  return options;
}

// A command added here also needs a line in Dispatch, which runs Paths for a name it does not test
// for.
const std::set<std::string> kCommands = {"convert", "build-db", "scenery-list", "lookup", "dump-db", "paths"};
// Says only which options take no value. ParseArguments checks the command's own set first, so
// "lookup --fixes" is still refused.
const std::set<std::string> kFlags = {"--all", "--dry-run", "--force", "--fix", "--fixes"};

// Covers the commands together, since it decides only how a value is read and OptionsOf decides
// what is accepted. A path option left out of this set would reach its handler as typed,
// unexpanded.
std::set<std::string> PathOptions() {
  std::set<std::string> options = {"--data-dir", "--common-data", "--out-dir", "--wine-prefix", "--route-folder"};
  for (const UserFolderOption& user : kUserFolderOptions) options.insert(user.option);
  for (const Simulator& simulator : Simulators()) {
    options.insert(RootOption(simulator));
    if (simulator.family) options.insert(FamilyRootOption(simulator));
  }
  return options;
}

// The command's options; the Wine prefix is set before anything is looked for.
Arguments ParseCommand(const std::vector<std::string>& args, CliHost& host) {
  // RunCli has refused an empty line, so args[0] exists. The name is checked first because
  // OptionsOf does not reject an unknown one but gives it the common options.
  if (!kCommands.count(args[0])) ThrowUsage("unknown command " + args[0]);
  Arguments parsed = ParseArguments(args, OptionsOf(args[0]), kFlags, PathOptions(),
                                    [&host](const std::string& typed) { return host.ExpandPath(typed); });
  // Done once the whole line is parsed, so the option may stand anywhere after the command's name.
  if (parsed.Has("--wine-prefix")) host.SetWinePrefix(parsed.Get("--wine-prefix"));
  return parsed;
}

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CliHost& host) {
  const std::string& command = args[0];
  const Arguments parsed = ParseCommand(args, host);
  if (command == "convert") return Convert(parsed, out, host);
  if (command == "build-db") return BuildDb(parsed, out, err, host);
  if (command == "scenery-list") return SceneryList(parsed, out, err, host);
  if (command == "lookup") return Lookup(parsed, out, host);
  if (command == "dump-db") return DumpDb(parsed, out, host);
  return Paths(parsed, out, host);
}

}  // namespace

// OptionsOf lists --wine-prefix for each command whatever the platform, so the parser accepts it
// and the refusal has to come from here.
void CliHost::SetWinePrefix(const std::string&) {
  ThrowUsage("--wine-prefix is for the Linux program; this one reads the registry it runs in");
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CliHost& host) {
  // --version and --help count only as the sole word. "convert --help" goes on to the parser,
  // which refuses it as an unknown option with status 2.
  if (args.size() == 1 && args[0] == "--version") {
    out << "korvalin " << host.Version() << "\n";
    return 0;
  }
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << WithNames(kHelp) << "\n" << WithNames(kUsage);
    return 0;
  }
  // What the host passed over says why before the command's own failure does.
  auto warn = [&] {
    // Taken only when Dispatch has ended, one way or the other, so the warnings gathered during
    // the command are included. After a success they follow its results.
    for (const std::string& warning : host.TakeWarnings()) err << warning << "\n";
  };
  try {
    // Thrown inside the try, so an empty line gets the usage text and status 2 like other bad
    // usage.
    if (args.empty()) ThrowUsage("no command given");
    const int code = Dispatch(args, out, err, host);
    warn();
    return code;
  } catch (const Error& e) {
    warn();
    // A message may name a file whose name holds control characters.
    if (e.Kind() == ErrorKind::BadUsage)
      err << "korvalin: " << EscapeForReport(e.what()) << "\n" << WithNames(kUsage);
    else
      err << EscapeForReport(e.what()) << "\n";
    return ExitCodeFor(e.Kind());
  } catch (const std::exception& e) {
    // Standard library failures such as std::bad_alloc carry no ErrorKind, so they get status 1
    // and no usage text.
    warn();
    err << EscapeForReport(e.what()) << "\n";
    return 1;
  }
}

}  // namespace korvalin
