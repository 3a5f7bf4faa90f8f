#pragma once
#include <string>

#include "installation/installation.h"

namespace korvalin {

class FileSystem;

// The folders korvalin.exe finds at start-up in the Wine prefix `prefix` (a host folder
// ending with '/'), read from the prefix's registry files. They are drive paths of the
// prefix ("C:\..."), so `fs` must map drive letters through that prefix. A registry file
// that is missing or unreadable holds nothing; a damaged one holds what is still whole.
InstallPaths FindPathsInWinePrefix(FileSystem& fs, const std::string& prefix);

}  // namespace korvalin
