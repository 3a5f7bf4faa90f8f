/*
 * Prepares the file system that a plan fuzzer reads from and checks the plans written from it.
 * PlanFiles puts the fuzzed bytes at the plan's path, next to an airport table for each simulator
 * that has one, and adds the output folder. The two checkers then take a finished plan as text:
 * the FS9 one walks its lines in their fixed order, the XML one hands the document to expat and
 * then looks at its bytes. Both report through Check and change nothing.
 */
#include "fuzz/plan_fuzz_support.h"

#include <expat.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "airportdb/table/table_files.h"
#include "common/simulator.h"

namespace korvalin::fuzz {
namespace {

// Built on the first call and kept for the life of the process, so later inputs do not pay for
// encoding the table again.
const std::string& TableBytes() {
  static const std::string kBytes = DemoTableBytes();
  return kBytes;
}

// The parts are views into `text`, which must outlive them. A lone CR or LF stays inside its line,
// where CheckFs9Plan looks for it. Empty text gives no lines, and a CR LF at the end adds no empty
// one.
std::vector<std::string_view> SplitCrLf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

size_t Commas(std::string_view text) { return static_cast<size_t>(std::count(text.begin(), text.end(), ',')); }

// The FS9 line `line` is `key` with a value of `commas` commas.
void CheckFs9Line(std::string_view line, std::string_view key, size_t commas) {
  Check(line.starts_with(key), "an FS9 plan has the format's lines in their order");
  // The cut is limited to the line's length, as substr throws when it starts past the end. Commas
  // within the key are not counted.
  Check(Commas(line.substr(std::min(key.size(), line.size()))) == commas,
        "each value of an FS9 plan has the fields its key has");
}

}  // namespace

void CheckFs9Plan(const std::string& pln) {
  Check(pln.ends_with("\r\n"), "an FS9 plan ends with a line end");
  for (const char c : pln)
    Check(static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\n',
          "an FS9 plan holds no control character but its line ends");
  const std::vector<std::string_view> lines =
      SplitCrLf(std::string_view(pln).substr(0, pln.size() - std::min<size_t>(2, pln.size())));
  for (const std::string_view line : lines)
    Check(line.find_first_of("\r\n") == std::string_view::npos, "an FS9 plan's lines end with CR LF only");
  // The number beside each key is how many commas its value must have, so a comma that slips in
  // from a name shows up as an extra field.
  const std::pair<const char*, size_t> head[] = {
      {"[flightplan]", 0}, {"title=", 0}, {"description=", 1}, {"type=IFR", 0}, {"routetype=", 0}};
  size_t i = 0;
  // When the plan has too few lines, an empty line is checked instead; it cannot start with the
  // key, so the check fails without reading past the end.
  for (const auto& [key, commas] : head) CheckFs9Line(i < lines.size() ? lines[i++] : "", key, commas);
  // The one line that may be missing: `i` moves on only if it is there, and the lines after it are
  // checked in either case.
  if (i < lines.size() && lines[i].starts_with("cruising_altitude=")) CheckFs9Line(lines[i++], "cruising_altitude=", 0);
  const std::pair<const char*, size_t> ends[] = {{"departure_id=", 3},
                                                 {"departure_position=", 0},
                                                 {"destination_id=", 3},
                                                 {"departure_name=", 0},
                                                 {"destination_name=", 0}};
  for (const auto& [key, commas] : ends) CheckFs9Line(i < lines.size() ? lines[i++] : "", key, commas);
  const size_t first = i;
  Check(lines.size() >= first + 2, "an FS9 plan has its two airports' waypoints");
  for (; i < lines.size(); ++i) {
    const std::string key = "waypoint." + std::to_string(i - first) + "=";
    CheckFs9Line(lines[i], key, 5);
    const bool airport = i == first || i + 1 == lines.size();
    Check(lines[i].find(airport ? ", A, " : ", I, ") != std::string_view::npos,
          "an FS9 plan's waypoints are its airports around its fixes");
  }
}

// The simulators' tables all hold the same demo bytes, so an airport is found in the same way
// whichever simulator is asked for.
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
  XML_Parser parser = XML_ParserCreate(nullptr);
  // The final 1 says that no more data follows, so a document that breaks off is an error too.
  const bool parsed = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
  // Freed before the result is checked, so the parser is gone even if the check does not return.
  XML_ParserFree(parser);
  Check(parsed, "an XML plan is a document an XML parser reads");
  // Starts behind the three bytes of the byte-order mark, which are not ASCII; this also means
  // there is a byte before `i` to look back at.
  for (size_t i = 3; i < xml.size(); ++i) {
    const auto c = static_cast<unsigned char>(xml[i]);
    // CR counts only with LF after it and LF only with CR before it, so a tab or a lone line end
    // fails the check below.
    const bool lineEnd = (c == '\r' && i + 1 < xml.size() && xml[i + 1] == '\n') || (c == '\n' && xml[i - 1] == '\r');
    Check(c >= 0x20 || lineEnd, "an XML plan holds no control character but its line ends");
    if (asciiOnly && c >= 0x80) {
      const bool degreeSign = c == 0xC2 && i + 1 < xml.size() && static_cast<unsigned char>(xml[i + 1]) == 0xB0;
      Check(degreeSign, "an MSFS plan is plain ASCII but for its degree signs");
      // Steps over the second byte of the degree sign, 0xB0, which would fail as a character of
      // its own.
      ++i;
    }
  }
}

}  // namespace korvalin::fuzz
