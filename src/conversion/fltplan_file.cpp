#include "conversion/fltplan_file.h"

#include "common/error.h"
#include "common/number_text.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

// The departure, destination, departure position and cruise altitude lines.
constexpr size_t kHeadLines = 4;
// The route's first line; lines 5 to 16 name procedures, which no plan we write carries.
constexpr long long kFirstFixLine = 17;

// Whether a route line's field 4 holds an ident: one to five letters and digits, a letter
// among them. The plans seen most write "0" there.
bool IsIdent(const std::string& field) {
  constexpr size_t kMaxIdent = 5;
  if (field.empty() || field.size() > kMaxIdent) return false;
  bool letter = false;
  for (const char c : field) {
    const bool upper = c >= 'A' && c <= 'Z';
    if (!upper && !(c >= '0' && c <= '9')) return false;
    letter = letter || upper;
  }
  return letter;
}

// The fix's ident and what the line tells of its kind. One shape of line gives a radio
// station's name in field 3 and its ident in field 4; a name that differs from the ident
// marks a VOR or an NDB, without saying which.
void ReadIdent(const Lines& lines, long long line, PlanFix& fix) {
  const std::string field3 = GetPlanField(lines, line, 3);
  const std::string field4 = GetPlanField(lines, line, 4);
  if (!IsIdent(field4)) {
    fix.name = field3;
    return;
  }
  fix.name = field4;
  if (!field3.empty() && field3 != field4) fix.hint = FixHint::Navaid;
}

std::vector<PlanFix> ReadFixes(const Lines& lines) {
  std::vector<PlanFix> fixes;
  for (long long i = kFirstFixLine; i <= static_cast<long long>(lines.size()); ++i) {
    PlanFix fix;
    ReadIdent(lines, i, fix);
    if (fix.name.empty()) continue;
    fix.airway = GetPlanField(lines, i, 1);
    // The plan marks a leg flown straight to the fix "DIRECT"; any other word names the airway.
    if (fix.airway == "DIRECT") fix.airway.clear();
    try {
      fix.position = ParseWaypointPosition(fix.name, GetPlanField(lines, i, 5));
    } catch (const Error& e) {
      fix.positionError = e.what();
    }
    fixes.push_back(std::move(fix));
  }
  return fixes;
}

}  // namespace

std::string GetPlanField(const Lines& plan, long long line, int field) {
  const long long index = line - 1;
  // The readers check the line count before they ask: a line past the end is our fault.
  if (index < 0 || index >= static_cast<long long>(plan.size()))
    throw Error(ErrorKind::BadInput, "The plan has no line " + std::to_string(line) + ".");
  const std::string& text = plan[static_cast<size_t>(index)];
  size_t start = 0;
  for (int i = 1; i < field; ++i) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) return "";
    start = comma + 1;
  }
  size_t comma = text.find(',', start);
  return text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
}

std::string PlanFileName(const std::string& planPath) {
  const size_t separator = planPath.find_last_of("\\/");
  return separator == std::string::npos ? planPath : planPath.substr(separator + 1);
}

void ThrowNotAPlan(const std::string& planPath, const std::string& what) {
  throw Error(ErrorKind::BadInput, PlanFileName(planPath) + " is not an iFly flight plan: " + what);
}

Lines LoadPlan(FileSystem& fs, const std::string& planPath) {
  const std::string bytes = ReadFileWithin(fs, planPath, kPlanFileLimit);
  // The text ends at a NUL, which no plan holds: without this check a binary file would
  // pass for a plan as long as its first NUL.
  if (bytes.find('\0') != std::string::npos) ThrowNotAPlan(planPath, "it is not a text file");
  Lines plan = SplitLines(bytes);
  if (plan.size() < kHeadLines)
    ThrowNotAPlan(planPath, "it has " + std::to_string(plan.size()) + (plan.size() == 1 ? " line" : " lines") +
                                ", a plan has at least " + std::to_string(kHeadLines));
  const std::string cruise = GetPlanField(plan, kHeadLines, 1);
  if (!ParseInt32(cruise))
    ThrowNotAPlan(planPath, "its cruise altitude (line 4) is \"" + cruise + "\", not a number of feet");
  return plan;
}

Plan ReadFltplan(FileSystem& fs, const std::string& planPath) {
  const Lines lines = LoadPlan(fs, planPath);
  // LoadPlan has made sure of the four head lines, so none of these can be missing.
  Plan plan;
  plan.departureCode = GetPlanField(lines, 1, 1);
  plan.destinationCode = GetPlanField(lines, 2, 1);
  plan.departureRunway = GetPlanField(lines, 3, 1);
  plan.cruise = GetPlanField(lines, 4, 1);
  plan.fixes = ReadFixes(lines);
  return plan;
}

}  // namespace korvalin
