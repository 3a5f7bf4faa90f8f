#pragma once
#include <string>

#include "airportdb/airport_types.h"

namespace korvalin {

// The folders a build and a lookup work with, each ending with a separator, or empty
// when unknown. Installation discovery fills them.
struct SimFolders {
  std::string FS9Path;
  std::string FSXPath;
  std::string CommonDataPath;
  std::string DataFolder;

  const std::string& Root(Sim sim) const { return sim == Sim::FS9 ? FS9Path : FSXPath; }
};

}  // namespace korvalin
