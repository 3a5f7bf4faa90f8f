// The iFly plan is the fuzzer's input; the airport table is a small valid one of the demo
// airports, so that plans naming them go past the lookup and through the whole conversion.
// Each plan is converted into both the FS9 and the FSX flight plan, which read it alike.
#include "airportdb/lookup_route.h"
#include "airportdb/table_files.h"
#include "conversion/flight_plan.h"
#include "conversion/fsx_flight_plan.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kData[] = "C:\\Data\\";
const char kPlan[] = "C:\\Plans\\FUZZ.fltplan";
const char kPln[] = "C:\\Out\\FUZZ.PLN";
const char kXmlPln[] = "C:\\Out\\FUZZ_XML.PLN";

const std::string& TableBytes() {
  static const std::string kBytes = fuzz::DemoTableBytes();
  return kBytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFileSystem fs;
  const std::string table = std::string(kData) + TableFileName(Sim::FS9);
  fs.AddFile(table, TableBytes());
  fs.AddFolder("C:\\Out");
  fs.AddFile(kPlan, fuzz::Bytes(data, size));
  const RouteLookup lookup = [&](const std::string& dep, const std::string& dest) {
    return LookupRoute(fs, table, dep, dest);
  };
  const bool converted = fuzz::Accepts([&] { ConvertFlightPlan(fs, lookup, kPlan, kPln); });
  fuzz::Check(converted == fs.Has(kPln), "a PLN file is written exactly when the conversion succeeds");
  if (converted) {
    const std::string& pln = fs.Contents(kPln);
    fuzz::Check(pln.rfind("[flightplan]\r\n", 0) == 0, "a PLN file starts with its section");
    fuzz::Check(pln.find("\r\nwaypoint.0=") != std::string::npos, "a PLN file holds the departure waypoint");
  }
  const bool xmlConverted = fuzz::Accepts([&] { ConvertFsxFlightPlan(fs, lookup, kPlan, kXmlPln); });
  fuzz::Check(xmlConverted == fs.Has(kXmlPln), "an FSX plan is written exactly when the conversion succeeds");
  fuzz::Check(xmlConverted == converted, "the FSX plan accepts and refuses the plans the FS9 one does");
  if (xmlConverted) {
    const std::string& xml = fs.Contents(kXmlPln);
    fuzz::Check(xml.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0) == 0,
                "an FSX plan starts with the byte-order mark and the XML declaration");
    const std::string end = "</SimBase.Document>\r\n";
    fuzz::Check(xml.size() >= end.size() && xml.compare(xml.size() - end.size(), end.size(), end) == 0,
                "an FSX plan ends with its root element");
    for (unsigned char c : xml)
      fuzz::Check(c >= 0x20 || c == '\r' || c == '\n' || c == '\t', "an FSX plan holds no character XML cannot carry");
  }
  return 0;
}

}  // namespace korvalin
