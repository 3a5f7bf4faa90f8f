#pragma once
#include <string>
#include <vector>

#include "installation/installation.h"

namespace korvalin {

class FileSystem;

// The folders korvalin.exe finds at start-up in the Wine prefix `prefix` (a host folder
// ending with '/'), read from the prefix's registry files. They are drive paths of the
// prefix ("C:\..."), so `fs` must map drive letters through that prefix. A registry file
// that is missing or unreadable holds nothing; a damaged one holds what is still whole.
// What was passed over on the way (a value of the wrong type or one that names no folder
// on a drive, a registry file too large to be one) is added to `warnings`, a line each.
InstallPaths FindPathsInWinePrefix(FileSystem& fs, const std::string& prefix,
                                   std::vector<std::string>* warnings = nullptr);

}  // namespace korvalin
