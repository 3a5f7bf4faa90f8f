#include "conversion/plan_file.h"

#include <algorithm>

#include "common/ascii_fold.h"
#include "common/file_names.h"
#include "common/listed_name.h"
#include "common/utf8.h"
#include "conversion/fltplan_file.h"
#include "conversion/route_file.h"

namespace korvalin {
namespace {

// MSFS 2024's idents are the longest a simulator knows; the other simulators' are shorter.
constexpr size_t kMaxAirportCode = 8;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiLetterOrDigit(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9'); }

// Letters and digits only, at most kMaxAirportCode of them: ASCII ones, and Latin letters
// with marks ("Ü"), which the MSFS plans fold to ASCII as they fold names.
bool IsAirportCode(const std::string& utf8) {
  size_t characters = 0;
  for (size_t i = 0; i < utf8.size(); ++characters) {
    const size_t length = Utf8SequenceLength(utf8, i);
    if (length == 0) return false;
    const std::string folded = length == 1 ? utf8.substr(i, 1) : FoldToAscii(utf8.substr(i, length));
    if (folded.empty() ||
        !std::all_of(folded.begin(), folded.end(), length == 1 ? IsAsciiLetterOrDigit : IsAsciiLetter))
      return false;
    i += length;
  }
  return characters >= 1 && characters <= kMaxAirportCode;
}

// Every plan we write names its two airports by their codes, and the MSFS 2024 plan takes
// them as they are, without a table to check them against: a code no simulator can hold
// (empty, a zero-width space, an emoji, a path, megabytes) is refused before any plan is
// made, with the same message whatever the plan's format.
void RequireAirportCode(const std::string& planPath, const Plan& plan, const std::string& code, const char* end) {
  if (IsAirportCode(PlanTextUtf8(plan, code))) return;
  constexpr size_t kShown = 16;
  const std::string shown = code.size() > kShown ? code.substr(0, kShown) + "..." : code;
  ThrowNotAPlan(planPath, "its " + std::string(end) + " airport code \"" + EscapeForReport(shown) +
                              "\" is not an airport code, which is 1 to " + std::to_string(kMaxAirportCode) +
                              " letters and digits");
}

}  // namespace

Plan ReadPlanFile(FileSystem& fs, const std::string& planPath) {
  Plan plan = HasExtension(planPath, ".route") ? ReadRouteFile(fs, planPath) : ReadFltplan(fs, planPath);
  RequireAirportCode(planPath, plan, plan.departureCode, "departure");
  RequireAirportCode(planPath, plan, plan.destinationCode, "destination");
  return plan;
}

}  // namespace korvalin
