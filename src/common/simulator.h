#pragma once
#include <string>

namespace korvalin {

enum class Sim { FS9 = 0, FSX = 1 };

// The folders a build and a lookup work with, each ending with a separator, or empty
// when unknown. Installation discovery or the command line fills them.
struct SimFolders {
  std::string fs9Path;
  std::string fsxPath;
  std::string commonDataPath;
  std::string dataFolder;
  // FSX Steam Edition keeps its scenery.cfg in a folder of its own below the common data folder.
  bool fsxSteamEdition = false;

  const std::string& Root(Sim sim) const { return sim == Sim::FS9 ? fs9Path : fsxPath; }
};

}  // namespace korvalin
