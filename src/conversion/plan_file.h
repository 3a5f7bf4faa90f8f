#pragma once
#include <string>

#include "conversion/plan.h"

namespace korvalin {

class FileSystem;

// The iFly plan at `planPath`: a .route (the extension in any case) by the .route reader,
// any other file by the .fltplan's.
Plan ReadPlanFile(FileSystem& fs, const std::string& planPath);

}  // namespace korvalin
