#include "fuzz/plan_fuzz_support.h"

#include "airportdb/table/table_files.h"
#include "common/simulator.h"

namespace korvalin::fuzz {
namespace {

const std::string& TableBytes() {
  static const std::string kBytes = DemoTableBytes();
  return kBytes;
}

}  // namespace

PlanFiles::PlanFiles(const std::string& planPath, const uint8_t* data, size_t size) {
  for (const Simulator& simulator : Simulators())
    if (HasAirportTable(simulator.sim))
      fs.AddFile(kDataFolder + std::string(TableFileName(simulator.sim)), TableBytes());
  fs.AddFolder("C:\\Out");
  fs.AddFile(planPath, Bytes(data, size));
}

void CheckXmlPlan(const std::string& xml, bool asciiOnly) {
  Check(xml.starts_with("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"),
        "an XML plan starts with the byte-order mark and the XML declaration");
  Check(xml.ends_with("</SimBase.Document>\r\n"), "an XML plan ends with its root element");
  for (size_t i = 3; i < xml.size(); ++i) {
    const auto c = static_cast<unsigned char>(xml[i]);
    Check(c >= 0x20 || c == '\r' || c == '\n' || c == '\t', "an XML plan holds no character XML cannot carry");
    if (asciiOnly && c >= 0x80) {
      const bool degreeSign = c == 0xC2 && i + 1 < xml.size() && static_cast<unsigned char>(xml[i + 1]) == 0xB0;
      Check(degreeSign, "an MSFS plan is plain ASCII but for its degree signs");
      ++i;
    }
  }
}

}  // namespace korvalin::fuzz
