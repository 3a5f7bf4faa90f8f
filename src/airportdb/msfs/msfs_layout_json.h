#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvalin {

// An entry of layout.json that is not read, and why.
struct RefusedEntry {
  std::string path;  // as written
  std::string reason;
};

// What a package's layout.json says about airports.
struct LayoutJson {
  std::vector<std::string> bglFiles;  // relative to the package folder, '/' between names, in file order
  bool encrypted = false;             // it lists an .fsarchive, whose content no file reader sees
  std::vector<RefusedEntry> refused;  // BGL entries whose path would leave the package, and entries without a path
  std::string error;                  // why the file could not be read; empty when it was
};

// Reads layout.json's bytes (UTF-8, a byte-order mark allowed): the entries of "content"
// whose "path" ends in ".bgl" in any case. A path is used only when it stays inside its
// package, since the file comes from whoever made the package.
LayoutJson ParseLayoutJson(std::string_view bytes);

}  // namespace korvalin
