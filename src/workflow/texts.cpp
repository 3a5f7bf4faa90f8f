/*
 * Puts simulator names, paths and figures into the sentences the pilot reads, and picks the
 * sentence that fits the case. Most functions look the simulator up with SimulatorOf and join its
 * strings with their arguments; none keeps state between calls. PilotMessage leads from an engine
 * error to the text for its fault. A conversion's report is told in two forms, a list of full
 * lines and one short status text, both built from the same waypoints and far airports.
 */
#include "workflow/texts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "airportdb/build_db.h"
#include "common/error.h"
#include "conversion/converted_plan.h"

namespace korvalin {
std::string RootRowCaption(Sim sim) { return std::string(SimulatorOf(sim).name) + ":"; }

std::string SplashProgressText(Sim sim, const BuildProgress& progress) {
  std::string text = std::string(SimulatorOf(sim).name) + " scenery folders: " + std::to_string(progress.foldersDone) +
                     " of " + std::to_string(progress.foldersTotal) +
                     "\nAirports found: " + std::to_string(progress.airportsFound);
  // The fixes join the airports' line without a break, so the text has two lines for either kind
  // of simulator: "Airports found: 40; fixes: 1200".
  if (SimulatorOf(sim).fixSource == FixSource::OwnTable) text += "; fixes: " + std::to_string(progress.fixesFound);
  return text;
}

std::string AircraftUnavailable(Sim sim) {
  const std::string name = SimulatorOf(sim).name;
  return name + " was not found. Please, specify its folder in tab 'Settings'.";
}

std::string RootGone(Sim sim, const std::string& folder) {
  const std::string name = SimulatorOf(sim).name;
  return name + " is no longer in \"" + folder + "\", the folder the Registry names for it.\r\n" +
         "Until you specify its folder in tab 'Settings', its aircraft cannot be chosen.";
}

// Has the same consequence as RootGone; only the source of the path differs, and userCfg names it
// without quotes.
std::string PackagesGone(Sim sim, const std::string& folder, const std::string& userCfg) {
  const std::string name = SimulatorOf(sim).name;
  return name + " is no longer in \"" + folder + "\", the folder " + userCfg + " names for it.\r\n" +
         "Until you specify its folder in tab 'Settings', its aircraft cannot be chosen.";
}

std::string MsfsPlanFolderGone(const std::string& folder) {
  return "Your MSFS plans are no longer in \"" + folder + "\", the folder chosen for them in tab 'Settings'.\r\n" +
         "Until you specify their folder there, the MSFS aircraft have no plans to open.";
}

// With 2 encrypted packages and 11 warnings the text has ten lines: one for the packages, eight
// warnings, and "... and 3 more warnings". That is the most it can have while no warning holds a
// line break itself. With no warnings and no encrypted packages it is empty.
std::string BuildWarningsSummary(const std::vector<std::string>& warnings, size_t encryptedPackages) {
  // Enough lines to say what went wrong, few enough that the box fits any screen.
  constexpr size_t kShownWarnings = 8;
  std::string text;
  // The break goes in front of a line, and only once there is text, so a single line stays without
  // one.
  auto add = [&](const std::string& line) { text += (text.empty() ? "" : "\r\n") + line; };
  if (encryptedPackages == 1)
    add("1 package is encrypted: its airports inside archives cannot be read; the scenery list names it");
  if (encryptedPackages > 1)
    add(std::to_string(encryptedPackages) +
        " packages are encrypted: their airports inside archives cannot be read; the scenery list names them");
  // Keeps the loop inside the vector. With exactly eight warnings shown equals the size, and the
  // closing count is left out.
  const size_t shown = std::min(warnings.size(), kShownWarnings);
  for (size_t i = 0; i < shown; ++i) add(warnings[i]);
  if (warnings.size() > shown)
    add("... and " + std::to_string(warnings.size() - shown) +
        " more warnings, which \"korvalin build-db\" lists in full.");
  return text;
}

std::string ChosenPackagesGone(Sim sim, const std::string& folder) {
  const std::string name = SimulatorOf(sim).name;
  return name + " is no longer in \"" + folder + "\", the folder chosen for it in tab 'Settings'.\r\n" +
         "Its packages are looked for where the simulator itself names them.";
}

std::string RebuildForNewRoot(Sim sim) {
  const std::string name = SimulatorOf(sim).name;
  return "The airports' database of " + name + " comes from the scenery of its folder.\r\nCreate it from the new " +
         "folder now?";
}

std::string BuildSummary(const BuildReport& report) {
  std::string text = "Scenery folders: " + std::to_string(report.folders) +
                     ", BGL files: " + std::to_string(report.files) + ", airports: " + std::to_string(report.airports);
  // The flag decides, not the count: a fix table that got no fixes still reads "fixes: 0". The
  // navigation records below go by their counts instead, and once either is above zero both are
  // shown, as in "0 of unknown kinds, 3 damaged".
  if (report.fixTable) text += ", fixes: " + std::to_string(report.fixes);
  text += ", damaged files: " + std::to_string(report.damagedFiles);
  // Navigation records that gave no fix: of a layout the reader does not know, or damaged.
  if (report.unknownNavRecords > 0 || report.damagedNavRecords > 0)
    text += ", navigation records not read: " + std::to_string(report.unknownNavRecords) + " of unknown kinds, " +
            std::to_string(report.damagedNavRecords) + " damaged";
  return text;
}

std::string NoAirportTable(Sim sim) {
  return std::string(SimulatorOf(sim).fullName) +
         " streams its scenery from the internet, so no airport table can be built from its files. "
         "Its flight plans need none: they are converted without a table.";
}

std::string NoFixTable(Sim sim) {
  return std::string("No fix table of ") + SimulatorOf(sim).name + " has been built; \"korvalin build-db\" builds it.";
}

std::string NoAirportTableStatus(Sim sim) {
  return std::string(SimulatorOf(sim).name) + " needs no airports' database: its plans convert without one.";
}

std::string RootDialogCaption(Sim sim) {
  const Simulator& simulator = SimulatorOf(sim);
  return std::string("Specify the path to the ") + simulator.fullName + "'s " + simulator.rootWord + " folder";
}

std::string NotARoot(Sim sim) {
  const Simulator& simulator = SimulatorOf(sim);
  // An MSFS folder is its packages folder, which holds no simulator at all: it is known by the
  // folder of the stock packages, or, where the stock scenery is streamed, the Community folder.
  const auto notPackages = [&](const char* marker) {
    return std::string("The specified folder is not the packages folder of ") + simulator.name + ": it holds no " +
           marker + " folder";
  };
  // There is no default, so a compiler that checks enum switches can point out a new library kind.
  // The kinds that break get the general answer after the switch.
  switch (simulator.library) {
    case SceneryLibraryKind::SceneryCfg:
    case SceneryLibraryKind::SceneryCfgAndAddOns: break;
    case SceneryLibraryKind::MsfsPackages: return notPackages("Official");
    case SceneryLibraryKind::Streamed: return notPackages("Community");
  }
  return std::string("The right version of Simulator (") + simulator.name + ") does not exist in the specified folder";
}

// The test of BuildTables compares this text and the next two word for word, so a change of
// wording here needs the same change there.
std::string SceneryCfgWithoutAreas(Sim sim, const std::string& cfg) {
  return std::string("The scenery.cfg of ") + SimulatorOf(sim).name + " (" + cfg +
         ") lists no scenery area. Please, check the file, or restore it from a backup.";
}

// lastHeader is shown as it stands, brackets included: "[Area.]" gives "its last one reads
// [Area.]."
std::string SceneryCfgWithoutAreaNumber(Sim sim, const std::string& cfg, const std::string& lastHeader) {
  return std::string("The scenery.cfg of ") + SimulatorOf(sim).name + " (" + cfg +
         ") has no area header with a number, such as [Area.001]; its last one reads " + lastHeader +
         ". Please, correct the file.";
}

std::string RootFolderGone(Sim sim, const std::string& folder) {
  const Simulator& simulator = SimulatorOf(sim);
  const char* what = RootIsPackagesFolder(simulator) ? " packages folder \"" : " folder \"";
  return std::string("The ") + simulator.name + what + folder +
         "\" does not exist. Please, specify its folder in tab " + "'Settings' (on the command line, with " +
         RootOption(sim) + ").";
}

// BuildTables calls this with the simulator whose build threw, since the facts hold a file or
// folder but no simulator. Which facts are read depends on the fault: detail is used for
// NoAreaNumber alone. A new Fault needs a case here, or its error keeps the engine's message.
std::string PilotMessage(Sim sim, const Error& error) {
  const ErrorFacts& facts = error.Facts();
  switch (facts.fault) {
    case Fault::None: break;
    case Fault::NoSceneryArea: return SceneryCfgWithoutAreas(sim, facts.file);
    case Fault::NoAreaNumber: return SceneryCfgWithoutAreaNumber(sim, facts.file, facts.detail);
    case Fault::RootGone: return RootFolderGone(sim, facts.file);
  }
  return error.what();
}

std::string BatchConvertedLine(const std::string& plan, const std::string& pln) { return plan + " -> " + pln; }

std::string BatchUpToDateLine(const std::string& plan, const std::string& pln) {
  return plan + " -> " + pln + ": up to date";
}

// The two spaces set a report line off from the plan's line above it.
std::string BatchReportLine(const std::string& line) { return "  " + line; }

std::string BatchFailedLine(const std::string& plan, const std::string& message) { return plan + ": " + message; }

// Both arguments are strings, so a swapped pair would still compile: the PLN comes first, then the
// plan that already writes it.
std::string PlnTakenMessage(const std::string& pln, const std::string& otherPlan) {
  return "The PLN \"" + pln + "\" would replace the one of \"" + otherPlan + "\". Please, rename one of the two plans.";
}

// The counts are printed as given and not checked against each other. Their order matters, as all
// four have the same type.
std::string BatchTotals(size_t plans, size_t converted, size_t upToDate, size_t failed) {
  return "Plans: " + std::to_string(plans) + ", converted: " + std::to_string(converted) +
         ", up to date: " + std::to_string(upToDate) + ", failed: " + std::to_string(failed);
}

}  // namespace korvalin

namespace korvalin {
namespace {

std::string Number(double value, int decimals) {
  std::ostringstream text;
  // With std::fixed the precision counts digits after the point; without it, it would count
  // significant digits. So 50.03333 with 4 decimals gives "50.0333", and 411.6 with 0 gives "412".
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

// "N50.0333 E8.5706": enough to find the place on any map.
std::string PositionText(const PlanPosition& p) {
  // 0.0001 degree of latitude is about 11 metres.
  constexpr int kDecimals = 4;
  // The sign becomes the letter and fabs drops it from the figure: -33.9461, 151.1772 reads
  // "S33.9461 E151.1772". Zero counts as N and E.
  return std::string(p.lat < 0 ? "S" : "N") + Number(std::fabs(p.lat), kDecimals) + " " + (p.lon < 0 ? "W" : "E") +
         Number(std::fabs(p.lon), kDecimals);
}

// Each word starts with its own space, so the caller can append it directly and None adds nothing.
const char* KindWord(FixHint hint) {
  switch (hint) {
    case FixHint::None: return "";
    case FixHint::Vor: return " as a VOR";
    case FixHint::Ndb: return " as an NDB";
    case FixHint::Navaid: return " as a VOR or NDB";
    case FixHint::Waypoint: return " as a waypoint";
  }
  // Reached only by a value outside the enum. As abort does not return, the function needs no
  // return value here.
  std::abort();
}

// Reads hint for NotInData only and nearestKm for TooFar only. The text has no full stop, as the
// caller ends the sentence.
std::string WhyUser(const UserWaypoint& w) {
  switch (w.why) {
    case FixMiss::NoTable: return "no navigation data";
    case FixMiss::NotInData: return std::string("not in the simulator's navigation data") + KindWord(w.hint);
    case FixMiss::TooFar:
      return "the nearest " + w.ident + " of the simulator's data is " + Number(w.nearestKm, 0) + " km away";
  }
  std::abort();
}

// The departure is set against the plan's first fix, the destination against its last. The
// distance is taken from far.nm, not worked out from the two positions.
std::string FarAirportLine(const FarAirport& far) {
  return std::string(far.departure ? "The departure" : "The destination") + " airport " + far.code +
         " of the table lies at " + PositionText(far.airport) + ", " + Number(far.nm, 0) + " NM from the plan's " +
         (far.departure ? "first" : "last") + " fix " + far.fix + " at " + PositionText(far.fixPosition) +
         ": another airport may have that code.";
}

}  // namespace

std::vector<std::string> ConversionReportLines(const ConversionReport& report) {
  std::vector<std::string> lines;
  const FixReport& fixes = report.fixes;
  // A plan without fixes gets no line about them, rather than "0 of 0".
  if (fixes.resolved && fixes.fixes > 0) {
    if (!fixes.table)
      lines.push_back("No navigation data of the simulator (its fix table is not built): the " +
                      std::to_string(fixes.fixes) +
                      " fixes are written as user waypoints. Rebuild the database to build it.");
    else
      lines.push_back("Fixes found in the simulator's navigation data: " + std::to_string(fixes.found) + " of " +
                      std::to_string(fixes.fixes) + ".");
    // Without a table the line above already gives one reason for all the fixes, so they are not
    // listed one by one.
    if (fixes.table)
      for (const UserWaypoint& w : fixes.userWaypoints)
        lines.push_back("User waypoint " + w.ident + ": " + WhyUser(w) + ".");
  }
  // Stands outside the check on fixes: a far airport is told even when no fixes were resolved.
  for (const FarAirport& far : report.farAirports) lines.push_back(FarAirportLine(far));
  return lines;
}

// Looks only at the two lists, not at resolved or the counts. They are the same lists
// ConvertedWithWarnings reads, which for a report with both empty would return just "Flightplan is
// converted".
bool ConversionWarns(const ConversionReport& report) {
  return !report.fixes.userWaypoints.empty() || !report.farAirports.empty();
}

std::string ConvertedWithWarnings(const ConversionReport& report) {
  std::string text = "Flightplan is converted";
  const FixReport& fixes = report.fixes;
  if (!fixes.userWaypoints.empty() && !fixes.table) text += "; no navigation data: its fixes are user waypoints";
  // Waypoints follow one another with a space only: "; user waypoints: ABC (nearest 412 km) DEF
  // (not in data)". This and the check above exclude each other through fixes.table, so at most
  // one of the two texts is added.
  if (!fixes.userWaypoints.empty() && fixes.table) {
    text += "; user waypoints:";
    for (const UserWaypoint& w : fixes.userWaypoints)
      text += " " + w.ident +
              (w.why == FixMiss::TooFar ? " (nearest " + Number(w.nearestKm, 0) + " km)" : " (not in data)");
  }
  // Each far airport adds its own part after a semicolon, with the same rounded distance as in
  // FarAirportLine but without positions, to stay short.
  for (const FarAirport& far : report.farAirports)
    text += "; " + far.code + " lies " + Number(far.nm, 0) + " NM from the route";
  return text;
}

}  // namespace korvalin
