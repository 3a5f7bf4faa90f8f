/*
 * Turns the text of an add-ons.cfg into entries, one for each section whose name KindOf
 * recognizes, in the order IniFile lists them. The numbers in the names are checked but never
 * sorted by. An entry with an empty PATH is still returned, for the caller to deal with.
 */
#include "airportdb/library/addons_cfg.h"

#include <optional>

#include "common/ascii.h"
#include "common/ini_file.h"

namespace korvalin {
namespace {

// The kind a section name gives: a known prefix and a decimal number.
std::optional<AddOnEntryKind> KindOf(const std::string& section) {
  const std::pair<std::string_view, AddOnEntryKind> kinds[] = {{"Package.", AddOnEntryKind::Package},
                                                               {"DiscoveryPath.", AddOnEntryKind::DiscoveryPath}};
  for (const auto& [prefix, kind] : kinds) {
    // A bare "Package." is refused here for want of a number, and "Package.1a" by the digit check
    // below.
    if (section.size() <= prefix.size() || !StartsWithNoCase(section, prefix)) continue;
    if (section.find_first_not_of("0123456789", prefix.size()) == std::string::npos) return kind;
  }
  return std::nullopt;
}

}  // namespace

std::vector<AddOnEntry> ParseAddOnsCfg(std::string_view text, const std::string& file) {
  const IniFile cfg(text);
  std::vector<AddOnEntry> entries;
  for (const std::string& section : cfg.SectionNames()) {
    const std::optional<AddOnEntryKind> kind = KindOf(section);
    if (!kind || !cfg.SectionExists(section)) continue;
    AddOnEntry entry;
    entry.kind = *kind;
    entry.path = cfg.ReadString(section, "PATH", "");
    entry.title = cfg.ReadString(section, "TITLE", "");
    // Only "false", in any case, turns an entry off; a missing ACTIVE or another value leaves it
    // on.
    entry.active = !EqualNoCase(cfg.ReadString(section, "ACTIVE", ""), "false");
    entry.file = file;
    entry.section = section;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace korvalin
