#include "airportdb/table/fix_lookup.h"

namespace korvalin {

std::optional<FixRows> LookupFixes(FileSystem& /*fs*/, const std::string& /*path*/,
                                   const std::vector<std::string>& /*idents*/) {
  return std::nullopt;
}

}  // namespace korvalin
