// The iFly .route is the fuzzer's input; the airport table is a small valid one of the
// demo airports, so that routes naming them go past the lookup and through the whole
// conversion. Each route is converted into every flight plan we write: the ones that look
// the airports up accept and refuse alike, and the MSFS 2024 plan, which looks nothing
// up, accepts at least what they accept.
#include "fuzz/plan_fuzz_support.h"
#include "workflow/convert_plan.h"

namespace korvalin {
namespace {

const char kRoute[] = "C:\\Plans\\FUZZ.route";
const char kPln[] = "C:\\Out\\FUZZ.PLN";
const char kFsxPln[] = "C:\\Out\\FUZZ_FSX.PLN";
const char kMsfsPln[] = "C:\\Out\\FUZZ_MSFS.PLN";
const char kEfbPln[] = "C:\\Out\\FUZZ_EFB.PLN";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PlanFiles files(kRoute, data, size);
  MemoryFileSystem& fs = files.fs;
  const bool converted = fuzz::WritesExactlyWhenConverted(
      fs, kPln, [&] { ConvertPlanWithTable(fs, Sim::FS9, fuzz::kDataFolder, kRoute, kPln); },
      "an FS9 plan is written exactly when the conversion succeeds");
  if (converted) fuzz::CheckFs9Plan(fs.Contents(kPln));

  const bool fsxConverted = fuzz::WritesExactlyWhenConverted(
      fs, kFsxPln, [&] { ConvertPlanWithTable(fs, Sim::FSX, fuzz::kDataFolder, kRoute, kFsxPln); },
      "an FSX plan is written exactly when the conversion succeeds");
  fuzz::Check(fsxConverted == converted, "the FSX plan accepts and refuses the routes the FS9 one does");
  if (fsxConverted) fuzz::CheckXmlPlan(fs.Contents(kFsxPln), false);

  const bool msfsConverted = fuzz::WritesExactlyWhenConverted(
      fs, kMsfsPln, [&] { ConvertPlanWithTable(fs, Sim::MSFS2020, fuzz::kDataFolder, kRoute, kMsfsPln); },
      "an MSFS 2020 plan is written exactly when the conversion succeeds");
  fuzz::Check(msfsConverted == converted, "the MSFS 2020 plan accepts and refuses the routes the FS9 one does");
  if (msfsConverted) fuzz::CheckXmlPlan(fs.Contents(kMsfsPln), true);

  const bool efbConverted = fuzz::WritesExactlyWhenConverted(
      fs, kEfbPln, [&] { ConvertPlanWithTable(fs, Sim::MSFS2024, fuzz::kDataFolder, kRoute, kEfbPln); },
      "an MSFS 2024 plan is written exactly when the conversion succeeds");
  fuzz::Check(efbConverted || !converted, "the MSFS 2024 plan accepts every route the others accept");
  if (efbConverted) fuzz::CheckXmlPlan(fs.Contents(kEfbPln), true);
  return 0;
}

}  // namespace korvalin
