#pragma once
#include <string>

namespace korvalin {

class FileSystem;

// The folders Microsoft Flight Simulator installs below its packages folder (ending with
// "\"), each ending with "\", or empty when not there.
//
// The Official folder holds the stock packages, in "Official\Steam\" or
// "Official\OneStore\" by the store the simulator came from; the one whose fs-base package
// is there counts. Both may exist where a pilot moved from one store to the other; the
// Steam one is taken first, since a Microsoft Store installation removed by hand tends to
// leave its folder behind.
std::string FindOfficialFolder(FileSystem& fs, const std::string& packagesFolder);
// The Community folder, where the pilot's add-ons lie.
std::string FindCommunityFolder(FileSystem& fs, const std::string& packagesFolder);

}  // namespace korvalin
