#pragma once
#include <functional>
#include <string>

namespace korvalin {

// Whether a file or folder is there; the caller's file system answers.
using PathTest = std::function<bool(const std::string& path)>;

// The folders Microsoft Flight Simulator installs below its packages folder (ending with
// "\"), each ending with "\", or empty when not there. They are facts of the simulator,
// like its table entry: the installation finds a packages folder by them and the build
// reads the packages in them, so both ask here with their file system's test.
//
// The Official folder holds the stock packages, in "Official\Steam\" or
// "Official\OneStore\" by the store the simulator came from; the one whose fs-base package
// is there counts. Both may exist where a pilot moved from one store to the other; the
// Steam one is taken first, since a Microsoft Store installation removed by hand tends to
// leave its folder behind.
std::string FindOfficialFolder(const std::string& packagesFolder, const PathTest& isFile);
// The Community folder, where the pilot's add-ons lie.
std::string FindCommunityFolder(const std::string& packagesFolder, const PathTest& isDirectory);

}  // namespace korvalin
