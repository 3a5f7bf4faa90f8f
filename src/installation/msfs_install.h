#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/simulator.h"

namespace korvalin {

class FileSystem;

// The folder UserCfg.opt names on its InstalledPackagesPath line, as written there (the
// quotes around it taken off); empty when the file has no such line. The first such line
// counts, as the simulator reads it.
std::string InstalledPackagesPath(std::string_view userCfg);

// Where an installation of Microsoft Flight Simulator keeps what the program reads, each
// folder ending with "\"; a folder that is not there is empty.
struct MsfsInstall {
  size_t source = 0;    // the edition: an index into the simulator's packagesSources
  std::string userCfg;  // the UserCfg.opt that named the packages folder; empty when given
  std::string packagesFolder;
  std::string officialFolder;   // "...\Official\Steam\" or "...\Official\OneStore\"
  std::string communityFolder;  // "...\Community\"
  std::string plnFolder;        // where the simulator's Save dialog opens
};

// The installation of `sim` (a simulator with packagesSources) the user's application data
// folders lead to. Each edition's UserCfg.opt is read; one counts when it names a drive
// path whose folder holds what the simulator installs there (for one with Official
// packages, an Official folder with its fs-base package). Of several, the UserCfg.opt
// written last wins: the edition the pilot ran last. A file or value passed over is a
// warning, a line each. With `gone`, a packages folder that is not there at all is no
// warning but goes to `*gone` (the edition written last, when none qualifies), for the
// caller to report as a simulator whose folder is gone.
std::optional<MsfsInstall> FindMsfsInstall(FileSystem& fs, const SimFolders& folders, Sim sim,
                                           std::vector<std::string>& warnings,
                                           std::optional<MsfsInstall>* gone = nullptr);

// The installation whose packages folder the pilot names; none when the folder does not
// hold what the simulator installs there (MSFS 2020: an Official folder with fs-base;
// MSFS 2024, whose stock scenery is streamed: a Community folder). Its PLN folder is that of the first edition whose
// folder exists.
std::optional<MsfsInstall> MsfsInstallAt(FileSystem& fs, const SimFolders& folders, Sim sim,
                                         const std::string& packagesFolder);

}  // namespace korvalin
