// The command line's own texts: its help, usage and usage errors, and the Linux program's
// words about its Wine prefix and data folder.
#include "airportdb/build_db.h"
#include "installation/aircraft.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

// "SIMS" stands for the simulators' ids, which the table holds, and "AIRCRAFT" for the
// aircraft names.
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

// WithNames fills in the capital words SIMS and AIRCRAFT wherever they stand, matching case, so
// neither may be used here in capitals for anything else. The lower-case "aircraft" is left alone.
// The text ends with a line end of its own, which CliHelp counts on for the blank line before the
// usage.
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

// Joins the ids in the order of the simulator table, with the separator put before each id but the
// first. Ids fs9 and fsx with "|" give "fs9|fsx", and with " or " they give "fs9 or fsx". An empty
// table would give an empty string.
std::string SimIdList(const char* separator) {
  std::string list;
  for (const Simulator& simulator : Simulators()) list += (list.empty() ? "" : separator) + std::string(simulator.id);
  return list;
}

// A text with "SIMS" replaced by the simulators' ids and "AIRCRAFT" by the aircraft names.
std::string WithNames(std::string text) {
  // Changes the copy of the text that WithNames was handed, through the reference it captures; the
  // constants stay as they are.
  const auto replaceAll = [&text](const std::string& name, const std::string& value) {
    // The search goes on behind the value just put in. A value that held the name itself would
    // otherwise be found again and the loop would not end.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
      text.replace(at, name.size(), value);
  };
  // The ids go in first, so the second pass reads over them too: an id with AIRCRAFT in it would
  // be changed. The aircraft names go in last and are not searched for SIMS.
  replaceAll("SIMS", SimIdList("|"));
  replaceAll("AIRCRAFT", AircraftNameList());
  return text;
}

}  // namespace

// The option that names one version's root: the id p3d4 with the root word "root" gives
// "--p3d4-root".
std::string RootOption(Sim sim) {
  const Simulator& simulator = SimulatorOf(sim);
  return std::string("--") + simulator.id + "-" + simulator.rootWord;
}

// The option that a whole family shares, such as "--p3d-root" for the family p3d. A simulator
// without a family has a null there and gets an empty string, so a caller must test for empty
// before it takes the result for an option.
std::string FamilyRootOption(Sim sim) {
  const Simulator& simulator = SimulatorOf(sim);
  return simulator.family ? std::string("--") + simulator.family + "-" + simulator.rootWord : std::string();
}

// The added line end makes a blank line, since the help text already ends its last line.
std::string CliHelp() { return WithNames(kHelp) + "\n" + WithNames(kUsage); }

// Ends with a line end already, unlike the one-line messages below.
std::string CliUsage() { return WithNames(kUsage); }

std::string CliVersionLine(const std::string& version) { return "korvalin " + version; }

// The carriage return in front and the missing line end let each line be written over the one
// before on a terminal. After 3 of 120 folders it starts "Scenery folders 3/120". The line end
// after the last one is left to the caller.
std::string BuildProgressLine(const BuildProgress& progress) {
  return "\rScenery folders " + std::to_string(progress.foldersDone) + "/" + std::to_string(progress.foldersTotal) +
         ", files " + std::to_string(progress.filesRead) + ", airports " + std::to_string(progress.airportsFound);
}

// Repeats the word as it was typed, without quotes and without a line end.
std::string UnknownCommand(const std::string& command) { return "unknown command " + command; }

std::string UnknownOption(const std::string& option) { return "unknown option " + option; }

// The option comes with its dashes, as none are added here: "--sim" gives "--sim needs a value".
std::string OptionNeedsValue(const std::string& option) { return option + " needs a value"; }

// Takes its ids from the same table as the usage text, so a simulator added there shows up in
// both.
std::string SimChoices() { return "--sim takes " + SimIdList(" or "); }

// The same list that WithNames puts in the place of AIRCRAFT.
std::string AircraftChoices() { return "--aircraft takes " + AircraftNameList(); }

// Takes the bare aircraft name, as the option's own word is written here.
std::string AircraftOfOtherSim(const std::string& aircraft) {
  return "--aircraft " + aircraft + " flies in the other simulator than --sim names";
}

// Uses the simulator's name, not the id that is typed after --sim, because the sentence is about
// its folder.
std::string NoRootGivenOrFound(Sim sim) {
  return std::string("no ") + SimulatorOf(sim).name + " folder given or found";
}

// Only words the refusal: the look for the dosdevices folder is the caller's. The quotes let an
// empty path or a blank at its end be seen.
std::string NotAWinePrefix(const std::string& folder) {
  return "\"" + folder + "\" is not a Wine prefix: it has no dosdevices folder.";
}

// `what` is set into the middle of the sentence, before "of another user", so it has to be a noun
// phrase with its article. It must not be null, since it is joined to a std::string.
std::string NotYourFolder(const std::string& folder, const char* what) {
  return "\"" + folder + "\" is not owned by you: " + what + " of another user is not used, as Wine refuses it.";
}

}  // namespace korvalin
