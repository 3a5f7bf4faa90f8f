#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvalin {

enum class AddOnEntryKind {
  Package,        // [Package.N]: a folder holding add-on.xml
  DiscoveryPath,  // [DiscoveryPath.N]: a folder whose subfolders are packages
};

// One [Package.N] or [DiscoveryPath.N] section of an add-ons.cfg file.
struct AddOnEntry {
  AddOnEntryKind kind = AddOnEntryKind::Package;
  std::string path;  // PATH as written; empty when the section has none
  std::string title;
  // ACTIVE is false only when it says so ("false" in any case): a section without it still
  // names a package someone installed to be read.
  bool active = true;
  std::string file;     // the add-ons.cfg it was read from
  std::string section;  // its name as written, "Package.0"
};

// The entries of add-ons.cfg's text, in the order their sections appear. Section and key
// names match without regard to case; a section's number is only a label, so gaps and
// order do not matter, but the first section of a name wins, as in every INI file the
// program reads. Sections of other names, and sections without keys, are passed over.
std::vector<AddOnEntry> ParseAddOnsCfg(std::string_view text, const std::string& file);

}  // namespace korvalin
