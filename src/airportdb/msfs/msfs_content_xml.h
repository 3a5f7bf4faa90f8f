#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvalin {

// A package that Content.xml names.
struct ContentEntry {
  std::string name;
  bool active = true;               // from the older form <Content>; the newer one turns nothing off
  std::optional<int32_t> priority;  // from the newer form <Priorities>; none when missing or not a whole number
};

// The simulator's list of packages, turned on and off (the form before Sim Update 10) or
// with their priorities (the form since).
struct ContentXml {
  std::vector<ContentEntry> packages;  // in file order
  std::string error;                   // why the file could not be read; empty when it was
};

// Reads Content.xml's bytes. The root decides the form, and only that form's attribute is
// read: a <Content> file with priorities or a <Priorities> file with "active" was written
// by no simulator, and taking its other attribute would guess at what it means. Element
// and attribute names match without regard to case; a <Package> without a name is left out.
ContentXml ParseContentXml(std::string_view bytes);

// The first entry that names the package `name`, compared without regard to case, as the
// simulator's package folders are named on Windows; null when none does.
const ContentEntry* FindContentEntry(const ContentXml& content, std::string_view name);

}  // namespace korvalin
