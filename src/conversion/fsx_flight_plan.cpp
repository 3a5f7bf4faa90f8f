#include "conversion/fsx_flight_plan.h"

#include "common/error.h"

namespace korvalin {

void ConvertFsxFlightPlan(FileSystem&, const RouteLookup&, const std::string&, const std::string&) {
  throw Error(ErrorKind::Io, "FSX flight plans are not written yet");
}

}  // namespace korvalin
