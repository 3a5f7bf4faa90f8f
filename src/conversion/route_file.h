#pragma once
#include <string>

#include "conversion/plan.h"

namespace korvalin {

class FileSystem;

// An iFly .route, the INI-like plan of the 737 MAX: ORIGIN_AIRPORT and DEST_AIRPORT in
// [RTE] or before the first section, a fix in each [RTE.n] (RouteName, Name, Latitude,
// Longitude in signed decimal degrees) taken in the order of n, whatever the file's order,
// and CRZ_ALT in [CDU]. Other sections and keys are ignored. A file that cannot be such a
// plan, or one with a fix it cannot place, is refused with a message naming the file.
Plan ReadRouteFile(FileSystem& fs, const std::string& routePath);
// The same for the file's bytes; `routePath` names it in the messages.
Plan ParseRoute(const std::string& bytes, const std::string& routePath);

// The highest n of an [RTE.n] taken: far beyond any route a flight management computer
// holds, and small enough that no number of the file can overflow.
inline constexpr long long kMaxRouteEntry = 9999;

}  // namespace korvalin
