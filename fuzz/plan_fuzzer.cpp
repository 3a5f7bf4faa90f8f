// The iFly plan is the fuzzer's input; the airport table is a small valid one of the demo
// airports, so that plans naming them go past the lookup and through the whole conversion.
// Each plan is converted into both the FS9 and the FSX flight plan, which read it alike.
#include "fuzz/plan_fuzz_support.h"
#include "workflow/convert_plan.h"

namespace korvalin {
namespace {

const char kPlan[] = "C:\\Plans\\FUZZ.fltplan";
const char kPln[] = "C:\\Out\\FUZZ.PLN";
const char kXmlPln[] = "C:\\Out\\FUZZ_XML.PLN";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PlanFiles files(kPlan, data, size);
  MemoryFileSystem& fs = files.fs;
  const bool converted = fuzz::WritesExactlyWhenConverted(
      fs, kPln, [&] { ConvertPlanWithTable(fs, Sim::FS9, fuzz::kDataFolder, kPlan, kPln); },
      "a PLN file is written exactly when the conversion succeeds");
  if (converted) fuzz::CheckFs9Plan(fs.Contents(kPln));
  const bool xmlConverted = fuzz::WritesExactlyWhenConverted(
      fs, kXmlPln, [&] { ConvertPlanWithTable(fs, Sim::FSX, fuzz::kDataFolder, kPlan, kXmlPln); },
      "an FSX plan is written exactly when the conversion succeeds");
  fuzz::Check(xmlConverted == converted, "the FSX plan accepts and refuses the plans the FS9 one does");
  if (xmlConverted) fuzz::CheckXmlPlan(fs.Contents(kXmlPln), false);
  return 0;
}

}  // namespace korvalin
