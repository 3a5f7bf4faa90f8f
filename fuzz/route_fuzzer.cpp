// The iFly .route is the fuzzer's input; the airport table is a small valid one of the
// demo airports, so that routes naming them go past the lookup and through the whole
// conversion. Each route is converted into every flight plan we write: the ones that look
// the airports up accept and refuse alike, and the MSFS 2024 plan, which looks nothing
// up, accepts at least what they accept.
#include <string_view>

#include "airportdb/lookup_route.h"
#include "airportdb/table_files.h"
#include "conversion/efb_flight_plan.h"
#include "conversion/flight_plan.h"
#include "conversion/fsx_flight_plan.h"
#include "conversion/msfs_flight_plan.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kData[] = "C:\\Data\\";
const char kRoute[] = "C:\\Plans\\FUZZ.route";
const char kPln[] = "C:\\Out\\FUZZ.PLN";
const char kFsxPln[] = "C:\\Out\\FUZZ_FSX.PLN";
const char kMsfsPln[] = "C:\\Out\\FUZZ_MSFS.PLN";
const char kEfbPln[] = "C:\\Out\\FUZZ_EFB.PLN";

const std::string& TableBytes() {
  static const std::string kBytes = fuzz::DemoTableBytes();
  return kBytes;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// What every XML plan we write must be, whatever the route held.
void CheckXml(const std::string& xml, bool ascii) {
  fuzz::Check(xml.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0) == 0,
              "an XML plan starts with the byte-order mark and the XML declaration");
  fuzz::Check(EndsWith(xml, "</SimBase.Document>\r\n"), "an XML plan ends with its root element");
  for (size_t i = 3; i < xml.size(); ++i) {
    const auto c = static_cast<unsigned char>(xml[i]);
    fuzz::Check(c >= 0x20 || c == '\r' || c == '\n' || c == '\t', "an XML plan holds no character XML cannot carry");
    // Beyond ASCII, an MSFS plan holds only the degree signs of its positions.
    if (ascii && c >= 0x80) {
      const bool degreeSign = c == 0xC2 && i + 1 < xml.size() && static_cast<unsigned char>(xml[i + 1]) == 0xB0;
      fuzz::Check(degreeSign, "an MSFS plan is plain ASCII but for its degree signs");
      ++i;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFileSystem fs;
  const std::string table = std::string(kData) + TableFileName(Sim::FS9);
  fs.AddFile(table, TableBytes());
  fs.AddFolder("C:\\Out");
  fs.AddFile(kRoute, fuzz::Bytes(data, size));
  const RouteLookup lookup = [&](const std::string& dep, const std::string& dest) {
    return LookupRoute(fs, table, dep, dest);
  };
  const bool converted = fuzz::Accepts([&] { ConvertFlightPlan(fs, lookup, kRoute, kPln); });
  fuzz::Check(converted == fs.Has(kPln), "an FS9 plan is written exactly when the conversion succeeds");
  if (converted)
    fuzz::Check(fs.Contents(kPln).rfind("[flightplan]\r\n", 0) == 0, "an FS9 plan starts with its section");

  const bool fsxConverted = fuzz::Accepts([&] { ConvertFsxFlightPlan(fs, lookup, kRoute, kFsxPln); });
  fuzz::Check(fsxConverted == fs.Has(kFsxPln), "an FSX plan is written exactly when the conversion succeeds");
  fuzz::Check(fsxConverted == converted, "the FSX plan accepts and refuses the routes the FS9 one does");
  if (fsxConverted) CheckXml(fs.Contents(kFsxPln), false);

  const bool msfsConverted = fuzz::Accepts([&] { ConvertMsfsFlightPlan(fs, lookup, kRoute, kMsfsPln); });
  fuzz::Check(msfsConverted == fs.Has(kMsfsPln), "an MSFS 2020 plan is written exactly when the conversion succeeds");
  fuzz::Check(msfsConverted == converted, "the MSFS 2020 plan accepts and refuses the routes the FS9 one does");
  if (msfsConverted) CheckXml(fs.Contents(kMsfsPln), true);

  const bool efbConverted = fuzz::Accepts([&] { ConvertEfbFlightPlan(fs, kRoute, kEfbPln); });
  fuzz::Check(efbConverted == fs.Has(kEfbPln), "an MSFS 2024 plan is written exactly when the conversion succeeds");
  fuzz::Check(efbConverted || !converted, "the MSFS 2024 plan accepts every route the others accept");
  if (efbConverted) CheckXml(fs.Contents(kEfbPln), true);
  return 0;
}

}  // namespace korvalin
