#pragma once
// Every text the pilot reads, in the window and on the command line, word for word as
// pilots know them. The front ends show these; none retypes one.
#include <cstddef>
#include <string>
#include <vector>

#include "common/simulator.h"

namespace korvalin {

class Error;
struct BuildProgress;
struct BuildReport;
struct ConversionReport;

// How long a message stays in the window's status line.
constexpr int kStatusMilliseconds = 6000;

// The status line and the window's labels.
inline constexpr char kReady[] = "Ready";
inline constexpr char kNotFound[] = "not found";
inline constexpr char kNoSkins[] = "No skins available";
inline constexpr char kCopyrightPrefix[] = "Korvalin v";
inline constexpr char kByline[] = ", by the Korvalin developers";
inline constexpr char kAppTitle[] = "Converting iFly FMC Flightplan to MSFS PLN Flightplan";
// The title of the message boxes: short, so the box says its message, not its window.
inline constexpr char kMessageTitle[] = "Korvalin";

// The window's captions.
inline constexpr char kConvertingTab[] = "Converting";
inline constexpr char kSettingsTab[] = "Settings";
inline constexpr char kPlanPathCaption[] = "Path to iFly FMC Flightplan:";
inline constexpr char kPlnPathCaption[] = "PLN will be saved into:";
inline constexpr char kBrowseCaption[] = "Browse...";
// "&" marks a caption's access key, as Windows underlines it.
inline constexpr char kConvertCaption[] = "&Convert it!";
inline constexpr char kSimulatorPathsCaption[] = "Paths to Flight Simulators:";
// The Settings tab's row of the folder the plans flown in MSFS come from.
inline constexpr char kMsfsPlanFolderCaption[] = "MSFS plans:";
inline constexpr char kNotChosen[] = "not chosen";
inline constexpr char kMsfsPlanFolderDialogCaption[] =
    "Specify the folder of your iFly plans for Microsoft Flight Simulator (.route and .fltplan files)";
inline constexpr char kRebuildCaption[] = "&Rebuild DB";
inline constexpr char kSoundCaption[] = "Use &sound";
inline constexpr char kUseSkinsCaption[] = "Use s&kins:";
inline constexpr char kSplashTitle[] = "Please, wait...";
inline constexpr char kSplashNotice[] = "Before converting flightplans\nairports' database will be created.";
// The caption of a simulator's root row on the Settings tab: "FS9:".
std::string RootRowCaption(Sim sim);
// The splash's lines for the build of a simulator's table under way; the fixes found too,
// for a simulator with a fix table ("Airports found: 40; fixes: 1200").
std::string SplashProgressText(Sim sim, const BuildProgress& progress);
inline constexpr char kSplashCancelCaption[] = "&Cancel";
// Why an aircraft cannot be picked: its simulator was not found.
std::string AircraftUnavailable(Sim sim);

// Converting.
inline constexpr char kNoAircraft[] = "You have not selected the aircraft";
inline constexpr char kNeedTable[] =
    "Before Flightplan converting it is necessary to create an airports' database in tab 'Settings'.";
inline constexpr char kConverted[] = "Flightplan is converted successfully!";
inline constexpr char kWillOverwrite[] =
    "The file with the chosen name already exists and will be overwritten when converting";

// Building the airport tables.
inline constexpr char kSimRunning[] =
    "The running Simulator is detected. Please, close it first prior to create airports' database.";
inline constexpr char kBuilt[] = "Airports' database is created successfully.";
inline constexpr char kBuildFailed[] = "Airports' database is failed. Please, check all necessary paths.";
inline constexpr char kBuildNotStarted[] = "Cannot start the build of the airports' database. ";
inline constexpr char kBuildCancelled[] = "The build of the airports' database was cancelled; the old one is kept.";
// The same when there was no database to keep.
inline constexpr char kFirstBuildCancelled[] = "The build of the airports' database was cancelled; none was made yet.";
// What a build passed over, summed up in a box of bounded size: the encrypted packages as
// one line (the scenery list marks each), then the first warnings, then how many more.
std::string BuildWarningsSummary(const std::vector<std::string>& warnings, size_t encryptedPackages);
// The line that sums a build up: "Scenery folders: 3, BGL files: 12, airports: 40, damaged files: 0";
// for a simulator with a fix table, the fixes after the airports ("airports: 40, fixes: 1200"),
// and the navigation records not read when there are any.
std::string BuildSummary(const BuildReport& report);

// What a build cannot use, said with the simulator it concerns.
std::string SceneryCfgWithoutAreas(Sim sim, const std::string& cfg);
std::string SceneryCfgWithoutAreaNumber(Sim sim, const std::string& cfg, const std::string& lastHeader);
std::string RootFolderGone(Sim sim, const std::string& folder);
// An engine error in the pilot's words: one the engine could name only by its facts (a
// Fault) is said with the simulator `sim` and where the pilot names its folder; any other
// keeps its message.
std::string PilotMessage(Sim sim, const Error& error);

// The simulators' roots.
inline constexpr char kRootsMissing[] =
    "The program could not find in the Registry a path to the root folder of FS9 or FSX (or both).\r\n"
    "Please, in the following window[s] specify a path to your version (see the caption in that window) of "
    "the Simulator.";
inline constexpr char kRootNotGiven[] =
    "You have not specified the necessary path.\r\nYou can do it later in tab 'Settings'";
// A simulator whose registered folder is gone: said once at start-up.
std::string RootGone(Sim sim, const std::string& folder);
// A simulator whose packages folder, as its UserCfg.opt names it, is gone: said once at start-up.
std::string PackagesGone(Sim sim, const std::string& folder, const std::string& userCfg);
// The folder chosen for the plans flown in MSFS is gone: said once at start-up.
std::string MsfsPlanFolderGone(const std::string& folder);
// The status line while an MSFS aircraft is chosen and no folder of its plans is.
inline constexpr char kChooseMsfsPlanFolder[] =
    "Choose the folder of your MSFS plans first: tab 'Settings', row 'MSFS plans:'.";
// A packages folder chosen in the window that no longer holds the simulator's packages.
std::string ChosenPackagesGone(Sim sim, const std::string& folder);
// The question after the pilot chose a new root.
std::string RebuildForNewRoot(Sim sim);
// Why a simulator that streams its scenery has no airport table.
std::string NoAirportTable(Sim sim);
// The same, short enough for the window's status line.
std::string NoAirportTableStatus(Sim sim);
// The folder dialog's caption for a simulator's root.
std::string RootDialogCaption(Sim sim);
// The status line's answer to a folder that is not the simulator's root.
std::string NotARoot(Sim sim);

// Batch conversion on the command line.
inline constexpr char kNoPlanFolder[] =
    "No iFly plan folder was found. Please, check the simulators' paths (korvalin paths).";
inline constexpr char kNoPlnFolder[] = "No folder for the PLN files was found; name one with --out-dir.";
inline constexpr char kNotAPlainName[] = "Skipped: the name holds a backslash or a control character.";
std::string BatchConvertedLine(const std::string& plan, const std::string& pln);
std::string BatchUpToDateLine(const std::string& plan, const std::string& pln);
// A line of a converted plan's report (ConversionReportLines), under the plan's line.
std::string BatchReportLine(const std::string& line);
std::string BatchFailedLine(const std::string& plan, const std::string& message);
// Why a plan's PLN is not written: an earlier plan of the run writes it.
std::string PlnTakenMessage(const std::string& pln, const std::string& otherPlan);
std::string BatchTotals(size_t plans, size_t converted, size_t upToDate, size_t failed);
inline constexpr char kNothingWritten[] = "Nothing written (dry run)";

// What a conversion tells beside its PLN, a line each: how many fixes the simulator's
// navigation data resolved, each fix written as a user waypoint and why, each airport of
// the table far from the plan's route. None when there is nothing to tell.
std::vector<std::string> ConversionReportLines(const ConversionReport& report);
// Whether the report warns: a fix written as a user waypoint, or an airport far away.
bool ConversionWarns(const ConversionReport& report);
// The window's status line after a conversion that warns, short enough for it.
std::string ConvertedWithWarnings(const ConversionReport& report);

// Looking airports up on the command line.
inline constexpr char kNotInTable[] = "not in the table";
// Looking fixes up: an ident without a fix, and a simulator whose fix table is not built.
inline constexpr char kNoFix[] = "no fix of this ident in the simulator's navigation data";
std::string NoFixTable(Sim sim);

// The command line's own texts (in cli_texts.cpp).
// The option that names a simulator's root: "--fs9-root", "--msfs2020-packages".
std::string RootOption(Sim sim);
// The option that names the root of any version of the simulator's family, "--p3d-root";
// empty for a simulator of no family.
std::string FamilyRootOption(Sim sim);
// What --help prints: what the program does, its commands and options, then the usage.
std::string CliHelp();
// The usage lines, printed after a usage error too.
std::string CliUsage();
// The answer to --version: "korvalin 1.2.3".
std::string CliVersionLine(const std::string& version);
// What comes before a usage error on stderr.
inline constexpr char kUsageErrorPrefix[] = "korvalin: ";
// The build's figures, on the line of stderr a terminal shows rewritten as the build goes on.
std::string BuildProgressLine(const BuildProgress& progress);

// The command line's usage errors.
inline constexpr char kNoCommand[] = "no command given";
std::string UnknownCommand(const std::string& command);
std::string UnknownOption(const std::string& option);
std::string OptionNeedsValue(const std::string& option);
// --sim or --aircraft naming none of the simulators or aircraft.
std::string SimChoices();
std::string AircraftChoices();
// --aircraft naming an aircraft of another simulator than --sim.
std::string AircraftOfOtherSim(const std::string& aircraft);
inline constexpr char kAllTakesNoPlan[] = "convert --all takes no PLAN: it converts those of the iFly plan folders";
inline constexpr char kAllTakesNoSim[] =
    "convert --all takes each plan's simulator from its folder; name one with --aircraft";
inline constexpr char kOutDirNeedsPlan[] = "convert --out-dir takes at least one PLAN";
inline constexpr char kRouteFolderWithAll[] = "--route-folder goes with --all";
inline constexpr char kDryRunWithBatch[] = "--dry-run goes with --all or --out-dir";
inline constexpr char kForceWithBatch[] = "--force goes with --all or --out-dir";
inline constexpr char kConvertTakesPlanAndPln[] = "convert takes PLAN and PLN";
inline constexpr char kBuildDbTakesNoFiles[] = "build-db takes no file names";
inline constexpr char kSceneryListTakesNoFiles[] = "scenery-list takes no file names";
inline constexpr char kLookupNeedsCode[] = "lookup takes at least one CODE";
inline constexpr char kDumpDbTakesNoFiles[] = "dump-db takes no file names";
inline constexpr char kPathsTakesNoArguments[] = "paths takes no arguments";
// scenery-list for a simulator whose scenery.cfg lies in its root, with no root known.
std::string NoRootGivenOrFound(Sim sim);
inline constexpr char kWinePrefixNotHere[] =
    "--wine-prefix is for the Linux program; this one reads the registry it runs in";

// The Linux program's Wine prefix and data folder.
std::string NotAWinePrefix(const std::string& folder);
// A folder another user owns; `what` names it: kWinePrefixWord or kDataFolderWord.
std::string NotYourFolder(const std::string& folder, const char* what);
inline constexpr char kWinePrefixWord[] = "a Wine prefix";
inline constexpr char kDataFolderWord[] = "a data folder";
inline constexpr char kNoHomeForData[] =
    "No data folder was found: neither XDG_DATA_HOME nor HOME is set; name one with --data-dir.";

}  // namespace korvalin
