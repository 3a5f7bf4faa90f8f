#include "airportdb/find_files.h"

#include <algorithm>

#include "common/ascii.h"
#include "common/listed_name.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

// The entries of `folder` (given a separator at its end) that are files or folders as
// `folders` asks, in NTFS order; false when the search finds nothing at all.
bool FindEntries(FileSystem& fs, std::string& folder, const std::string& mask, bool folders,
                 std::vector<std::string>& list) {
  list.clear();
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/'))
    folder += (folder.size() && folder[0] == '/') ? '/' : '\\';
  std::vector<FolderEntry> entries;
  if (!fs.ListFolder(folder, mask, entries)) return false;
  // The same library must give the same table on every platform, so the order is ours.
  std::stable_sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    if (LessNoCase(a.name, b.name)) return true;
    if (LessNoCase(b.name, a.name)) return false;
    return a.name < b.name;
  });
  // A Linux file named "..\\..\\x.bgl" would be read as another file through our paths;
  // no simulator makes such a name, so it is passed over.
  for (const FolderEntry& e : entries)
    if (e.isDirectory == folders && IsPlainName(e.name)) list.push_back(folder + e.name);
  return true;
}

}  // namespace

bool FindFiles(FileSystem& fs, std::string folder, std::string mask, std::vector<std::string>& list) {
  if (mask.empty()) mask = "*.*";
  return FindEntries(fs, folder, mask, false, list);
}

std::vector<std::string> FindFolders(FileSystem& fs, std::string folder) {
  std::vector<std::string> list;
  FindEntries(fs, folder, "*", true, list);
  return list;
}

}  // namespace korvalin
