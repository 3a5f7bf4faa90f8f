#pragma once
#include <optional>
#include <string>

namespace korvalin {

// A folder named in a configuration file (scenery.cfg, add-ons.cfg, add-on.xml) made
// absolute: a relative one is relative to `base`, an absolute one taken as it is; with no
// base (a simulator whose root is not known) a relative one stays as written. Nothing
// for a share or a device: it is on no drive of the simulator, Wine would not find it
// there, and the host path it looks like belongs to someone else's machine.
std::optional<std::string> ResolveLibraryPath(const std::string& value, const std::string& base);

// `name` below `folder`, with the folder's kind of separator.
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder whose .bgl files an area's folder stands for: its "scenery" subfolder, or the
// folder itself when it is already one named "scenery" (in any case), as Prepar3D takes it.
std::string BglFolderOf(const std::string& areaFolder);

}  // namespace korvalin
