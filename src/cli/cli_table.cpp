// korvalin lookup and dump-db: what an airport table holds.
#include <cstdio>
#include <ostream>

#include "airportdb/table/airport_table.h"
#include "airportdb/table/lookup_route.h"
#include "cli/cli_fixes.h"
#include "cli/cli_folders.h"
#include "cli/cli_host.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "common/listed_name.h"
#include "conversion/coord_text.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

// Keeps a fixed number of decimals, where a stream by default keeps six significant digits:
// 52.308056 with 6 digits stays whole instead of becoming 52.3081.
std::string Fixed(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

}  // namespace

int RunLookup(const Arguments& args, std::ostream& out, CliHost& host) {
  if (args.positional.empty()) ThrowUsage(kLookupNeedsCode);
  if (args.Has("--fix"))
    return LookUpFixes(host.Files(), TableSim(args), host.DataFolder(args.Get("--data-dir"), false), args.positional,
                       out);
  const std::string table = TablePath(args, host);
  // Results are matched to the typed codes by index, so found[i] must answer positional[i].
  const auto found = LookupAirports(host.Files(), table, args.positional);
  bool missing = false;
  for (size_t i = 0; i < found.size(); ++i) {
    out << EscapeForReport(args.positional[i]) << '\t';
    if (!found[i]) {
      out << kNotInTable << "\n";
      // A missing code does not stop the loop; the remaining ones are still printed, and the exit
      // code becomes 1.
      missing = true;
      continue;
    }
    // The raw words as the table holds them, then what they mean.
    const AirportRow& p = *found[i];
    // The degree conversions take the word as unsigned, so a stored -1 would enter as 4294967295,
    // while the raw columns show it as held.
    out << p.icaoKey << '\t' << p.lat << '\t' << p.lon << '\t' << p.alt << '\t'
        << Fixed(RawLatToDegrees(static_cast<uint32_t>(p.lat)), 6) << '\t'
        << Fixed(RawLonToDegrees(static_cast<uint32_t>(p.lon)), 6) << '\t' << Fixed(RawAltToFeet(p.alt), 2) << '\t'
        << EscapeForReport(p.name) << '\n';
  }
  return missing ? 1 : 0;
}

int RunDumpDb(const Arguments& args, std::ostream& out, CliHost& host) {
  ExpectPositional(args, 0, kDumpDbTakesNoFiles);
  if (args.Has("--fixes"))
    return DumpFixes(host.Files(), TableSim(args), host.DataFolder(args.Get("--data-dir"), false), out);
  // The whole table is loaded before the first row is written, so a load that throws prints no
  // partial dump.
  const AirportRows rows = LoadTable(host.Files(), TablePath(args, host));
  for (const AirportRow& r : rows)
    out << r.id << '\t' << r.icaoKey << '\t' << r.lat << '\t' << r.lon << '\t' << r.alt << '\t'
        << EscapeForReport(r.name) << '\n';
  return 0;
}

}  // namespace korvalin
