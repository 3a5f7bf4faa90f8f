#pragma once
#include <optional>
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

// What a [RTE.n]'s Frequency tells of its fix: none without the key, an other fix (no
// radio station) when empty, a VOR for 108.00 to 117.95 (MHz), an NDB for 190 to 1750
// (kHz), nothing for any other value.
FixHint FrequencyHint(const std::optional<std::string>& frequency);

// The highest n of an [RTE.n] taken: far beyond any route a flight management computer
// holds, and small enough that no number of the file can overflow.
inline constexpr long long kMaxRouteEntry = 9999;

}  // namespace korvalin
