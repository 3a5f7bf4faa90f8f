#pragma once
#include <string>
#include <vector>

namespace korvalin {

class FileSystem;

// Full paths of the entries of `folder` that match `mask` and are not folders, in NTFS
// order (ordinal, without regard to case) whatever the file system returns; an entry
// that is no plain name (see IsPlainName) is left out. False when the search finds
// nothing at all, also for a missing folder.
bool FindFiles(FileSystem& fs, std::string folder, std::string mask, std::vector<std::string>& list);

// Full paths of the subfolders of `folder`, in the same order and with the same names left
// out; none for a missing folder.
std::vector<std::string> FindFolders(FileSystem& fs, std::string folder);

}  // namespace korvalin
