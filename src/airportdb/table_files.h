#pragma once
#include "common/simulator.h"

namespace korvalin {

// The data files of each simulator, all in the data folder.
inline const char* TableFileName(Sim sim) { return sim == Sim::FS9 ? "airpd_fs9.dat" : "airpd_fsx.dat"; }
inline const char* SceneryListFileName(Sim sim) { return sim == Sim::FS9 ? "scens_fs9.txt" : "scens_fsx.txt"; }

}  // namespace korvalin
