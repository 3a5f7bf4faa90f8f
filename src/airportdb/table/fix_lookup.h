#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/fix_row.h"

namespace korvalin {

class FileSystem;

// Every fix of each of `idents` in the fix table at `path`, in the table's order; none
// (nullopt) when there is no fix table there, which a conversion takes as "no navigation
// data": its fixes become user waypoints. A table that exists but cannot be read throws.
std::optional<FixRows> LookupFixes(FileSystem& fs, const std::string& path, const std::vector<std::string>& idents);

}  // namespace korvalin
