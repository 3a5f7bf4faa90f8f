/*
 * Prints fixes from a simulator's fix table as tab-separated lines, for given idents or for the
 * whole table. Both entry points resolve the table path first, which throws for a simulator
 * without its own table, and both write rows through one printer, so their layouts match.
 */
#include "cli/cli_fixes.h"

#include <cstdio>

#include "airportdb/table/fix_lookup.h"
#include "airportdb/table/fix_table.h"
#include "common/ascii.h"
#include "common/error.h"
#include "conversion/coord_text.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

const char* KindName(FixKind kind) {
  switch (kind) {
    case FixKind::Vor: return "VOR";
    case FixKind::Ndb: return "NDB";
    case FixKind::Waypoint: return "Intersection";
  }
  return "";
}

std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

void PrintFix(const FixRow& f, std::ostream& out) {
  out << f.ident << '\t' << KindName(f.kind) << '\t' << f.region << '\t'
      << Degrees(RawLatToDegrees(static_cast<uint32_t>(f.lat))) << '\t'
      << Degrees(RawLonToDegrees(static_cast<uint32_t>(f.lon))) << '\t' << f.airport << '\t' << f.source << '\n';
}

// The folder and file name are joined as they stand, with no separator added.
std::string FixTablePath(Sim sim, const std::string& dataFolder) {
  const Simulator& simulator = SimulatorOf(sim);
  if (simulator.fixSource != FixSource::OwnTable) throw Error(ErrorKind::NotConfigured, NoFixTable(sim));
  return dataFolder + simulator.fixTableFile;
}

}  // namespace

int LookUpFixes(FileSystem& fs, Sim sim, const std::string& dataFolder, const std::vector<std::string>& idents,
                std::ostream& out) {
  const std::string path = FixTablePath(sim, dataFolder);
  bool missing = false;
  for (const std::string& typed : idents) {
    const std::string ident = AsciiUpper(typed);
    // One query per ident keeps the output in typed order and ties a miss to its ident. No value
    // is treated as a table not built, an empty result as an ident without a fix.
    const std::optional<FixRows> fixes = LookupFixes(fs, path, {ident});
    if (!fixes) throw Error(ErrorKind::NotConfigured, NoFixTable(sim));
    if (fixes->empty()) {
      out << ident << '\t' << kNoFix << '\n';
      // A miss does not stop the loop: with the second of three idents absent, the third is still
      // looked up and 1 is returned.
      missing = true;
    }
    for (const FixRow& f : *fixes) PrintFix(f, out);
  }
  return missing ? 1 : 0;
}

int DumpFixes(FileSystem& fs, Sim sim, const std::string& dataFolder, std::ostream& out) {
  const std::string path = FixTablePath(sim, dataFolder);
  if (FixTableNeedsBuilding(fs, path)) throw Error(ErrorKind::NotConfigured, NoFixTable(sim));
  const FixTable table = LoadFixTable(fs, path);
  // A table row holds its source as an index into table.sources, resolved here for printing.
  for (const FixTableRow& row : table.rows) PrintFix(ToFixRow(row.fix, table.sources[row.source]), out);
  return 0;
}

}  // namespace korvalin
