/*
 * Turns the words of a command line into checked arguments, and those into simulators and
 * aircraft. ParseCommand selects the options the command accepts, lets the host expand path values
 * and hands it the Wine prefix; the other functions read the parsed result later and throw when a
 * name is unknown or does not fit. The simulator and user folder tables supply many option names,
 * so a new entry there brings its options along.
 */
#include "cli/cli_options.h"

#include <cstdlib>
#include <set>

#include "cli/cli_host.h"
#include "common/error.h"
#include "workflow/texts.h"

namespace korvalin {

const std::vector<UserFolderOption>& UserFolderOptions() {
  static const std::vector<UserFolderOption> kOptions = {
      {"--documents", &SimFolders::documentsPath},
      {"--local-app-data", &SimFolders::localAppDataPath},
      {"--app-data", &SimFolders::roamingAppDataPath},
  };
  return kOptions;
}

// Only the first root source is consulted, so a RegistryValues simulator must have at least one.
bool ListingNeedsRoot(const Simulator& simulator) {
  switch (simulator.rootDiscovery) {
    case RootDiscovery::RegistryValues: return !simulator.rootSources.front().sceneryConfig.belowCommonData;
    case RootDiscovery::UserCfgOpt: return true;
  }
  std::abort();
}

Sim ParseSim(const Arguments& args) {
  const std::string id = args.Get("--sim");
  if (id.empty()) return Simulators().front().sim;
  if (const Simulator* simulator = SimulatorWithId(id)) return simulator->sim;
  ThrowUsage(SimChoices());
}

std::optional<Aircraft> ParseAircraftOption(const Arguments& args) {
  if (!args.Has("--aircraft")) return std::nullopt;
  const std::optional<Aircraft> aircraft = ParseAircraft(args.Get("--aircraft"));
  if (!aircraft) ThrowUsage(AircraftChoices());
  // Compared only when --sim was typed: ParseSim would otherwise yield the default simulator and
  // refuse an aircraft of any other.
  if (args.Has("--sim") && ParseSim(args) != AircraftSim(*aircraft))
    ThrowUsage(AircraftOfOtherSim(args.Get("--aircraft")));
  return aircraft;
}

Aircraft AircraftFor(const Arguments& args) {
  if (const std::optional<Aircraft> named = ParseAircraftOption(args)) return *named;
  const Sim sim = ParseSim(args);
  // Table order decides: the first aircraft listed for the simulator is its default.
  for (const AircraftType& type : AircraftTypes())
    if (type.sim == sim) return type.aircraft;
  return AircraftTypes().front().aircraft;
}

Sim TableSim(const Arguments& args) {
  const Sim sim = ParseSim(args);
  if (!HasAirportTable(sim)) throw Error(ErrorKind::NotConfigured, NoAirportTable(sim));
  return sim;
}

void ExpectPositional(const Arguments& args, size_t count, const char* usage) {
  if (args.positional.size() != count) ThrowUsage(usage);
}

namespace {

// The options of each command; each command also takes the Wine prefix.
std::set<std::string> OptionsOf(const std::string& command) {
  std::set<std::string> options{"--wine-prefix"};
  if (command == "paths") return {"--wine-prefix", "--route-folder"};
  options.insert({"--data-dir", "--sim"});
  if (command == "convert")
    options.insert({"--aircraft", "--all", "--out-dir", "--dry-run", "--force", "--route-folder"});
  if (command == "lookup") options.insert("--fix");
  if (command == "dump-db") options.insert("--fixes");
  // Only these two commands read scenery, so the others stop before the folder options.
  if (command != "build-db" && command != "scenery-list") return options;
  options.insert("--common-data");
  for (const UserFolderOption& user : UserFolderOptions()) options.insert(user.option);
  for (const Simulator& simulator : Simulators()) {
    // build-db takes every simulator's root, scenery-list only those its listing depends on.
    if (command == "build-db" || ListingNeedsRoot(simulator)) options.insert(RootOption(simulator.sim));
    if (simulator.family && (command == "build-db" || RootIsPackagesFolder(simulator)))
      options.insert(FamilyRootOption(simulator.sim));
  }
  return options;
}

const std::set<std::string> kCommands = {"convert", "build-db", "scenery-list", "lookup", "dump-db", "paths"};
const std::set<std::string> kFlags = {"--all", "--dry-run", "--force", "--fix", "--fixes"};

// The options whose value is a path, which the host reads as the user's shell would.
std::set<std::string> PathOptions() {
  // Spans all commands, since OptionsOf already limits what each accepts. A new path option
  // belongs in both sets, or its "~" stays unexpanded.
  std::set<std::string> options = {"--data-dir", "--common-data", "--out-dir", "--wine-prefix", "--route-folder"};
  for (const UserFolderOption& user : UserFolderOptions()) options.insert(user.option);
  for (const Simulator& simulator : Simulators()) {
    options.insert(RootOption(simulator.sim));
    if (simulator.family) options.insert(FamilyRootOption(simulator.sim));
  }
  return options;
}

}  // namespace

Arguments ParseCommand(const std::vector<std::string>& args, CliHost& host) {
  // Reads args[0] unchecked, so the caller passes at least one word. OptionsOf would give an
  // unknown command a default set, hence the test first.
  if (!kCommands.count(args[0])) ThrowUsage(UnknownCommand(args[0]));
  Arguments parsed = ParseArguments(args, OptionsOf(args[0]), kFlags, PathOptions(),
                                    [&host](const std::string& typed) { return host.ExpandPath(typed); });
  if (parsed.Has("--wine-prefix")) host.SetWinePrefix(parsed.Get("--wine-prefix"));
  return parsed;
}

}  // namespace korvalin
