/*
 * Builds the list of colour skins the window can offer. BuiltInSkins supplies the fixed set,
 * LoadExternalSkins reads further ones from INI files in a folder, and SkinCatalog merges the two
 * by name and sorts the result. Names compare without regard to ASCII case throughout, so sorting,
 * merging and FindSkin agree on which skins are the same.
 */
#include "window/skins.h"

#include <algorithm>
#include <optional>

#include "common/ascii.h"
#include "common/error.h"
#include "common/ini_file.h"
#include "common/number_text.h"
#include "common/win_path.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

bool NameLess(const SkinColors& a, const SkinColors& b) {
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                      [](char x, char y) { return AsciiUpper(x) < AsciiUpper(y); });
}

std::optional<uint32_t> ParseColour(const std::string& text) {
  // Seven characters are "#" and six digits: "#3A86D1" gives 0x3A86D1, while the short form "#FFF"
  // is refused.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  return ParseHex32(std::string_view(text).substr(1));
}

// Pairs an INI key with the member it fills, so ParseSkin can handle the colours in one loop. A
// colour without an entry here would keep the base skin's value whatever the file says.
struct ColourKey {
  const char* key;
  uint32_t SkinColors::*field;
};

constexpr ColourKey kColourKeys[] = {
    {"Window", &SkinColors::window},
    {"Panel", &SkinColors::panel},
    {"Text", &SkinColors::text},
    {"ButtonFace", &SkinColors::buttonFace},
    {"ButtonHover", &SkinColors::buttonHover},
    {"ButtonPressed", &SkinColors::buttonPressed},
    {"ButtonText", &SkinColors::buttonText},
    {"EditBackground", &SkinColors::editBackground},
    {"Accent", &SkinColors::accent},
};

// A skin from one file's text; colours it leaves out are those of `base`.
std::optional<SkinColors> ParseSkin(const std::string& text, const SkinColors& base) {
  const IniFile ini(text);
  SkinColors skin = base;
  skin.name = ini.ReadString("Skin", "Name", "");
  // The name is the skin's identity in the catalog, so a file without one gives no skin.
  if (skin.name.empty()) return std::nullopt;
  for (const ColourKey& c : kColourKeys) {
    const std::string value = ini.ReadString("Skin", c.key, "");
    if (value.empty()) continue;
    const std::optional<uint32_t> colour = ParseColour(value);
    // One malformed colour rejects the whole skin, whereas a missing or empty one just keeps the
    // base colour.
    if (!colour) return std::nullopt;
    skin.*c.field = *colour;
  }
  return skin;
}

}  // namespace

// Values fill the SkinColors fields by position, so a new field must be added at the same place in
// each row. Air must stay first: LoadExternalSkins takes front() as the base for colours a file
// leaves out.
std::vector<SkinColors> BuiltInSkins() {
  // name, window, panel, text, button face, hover, pressed, button text, edit, accent
  return {
      {"Air", 0xEAF2FA, 0xDCE8F5, 0x1F2D3D, 0xF5F9FD, 0xD6E6F7, 0xB9D3EE, 0x1F2D3D, 0xFFFFFF, 0x3A86D1},
      {"FalloutStyle", 0x1B1F16, 0x252B1E, 0xA8E68A, 0x2F3826, 0x3C4830, 0x1E2418, 0xB4F08C, 0x12150F, 0x6FBF3F},
      {"KaraKum", 0xE9D8B4, 0xDCC69A, 0x3B2A14, 0xF1E3C4, 0xF7ECD6, 0xCDB27E, 0x3B2A14, 0xFBF5E8, 0xB5651D},
      {"MacOS", 0xECECEC, 0xE3E3E3, 0x1D1D1F, 0xFFFFFF, 0xF2F2F2, 0xD8D8D8, 0x1D1D1F, 0xFFFFFF, 0x007AFF},
      {"Snow Leopard", 0xE8EBEE, 0xD9DEE3, 0x2B2F33, 0xF7F8F9, 0xFFFFFF, 0xC5CCD3, 0x2B2F33, 0xFFFFFF, 0x5B86B5},
      {"Steam", 0x1B2838, 0x2A3F54, 0xC7D5E0, 0x2F4A62, 0x3D6382, 0x1F3446, 0xE4ECF2, 0x10202E, 0x66C0F4},
      {"Aluminium", 0xD4D6D8, 0xC4C7CA, 0x1E1E1E, 0xE2E4E6, 0xEEF0F2, 0xAEB2B6, 0x1E1E1E, 0xF4F5F6, 0x6C7A89},
  };
}

std::vector<SkinColors> LoadExternalSkins(FileSystem& fs, const std::string& folder) {
  std::vector<FolderEntry> entries;
  // A folder that cannot be listed gives no external skins and no error.
  if (!fs.ListFolder(folder, "*.ini", entries)) return {};
  // Fixes the order in which files are merged: when a.ini and b.ini use the same skin name, b.ini
  // comes later and wins in SkinCatalog.
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return LessNoCase(a.name, b.name); });
  const SkinColors base = BuiltInSkins().front();
  std::vector<SkinColors> skins;
  for (const FolderEntry& entry : entries) {
    if (entry.isDirectory) continue;
    std::string text;
    try {
      text = ReadFileWithin(fs, WithTrailingBackslash(folder) + entry.name, kSkinFileLimit);
    } catch (const Error&) {
      continue;  // a skin that cannot be read is as good as none; the program runs on
    }
    if (auto skin = ParseSkin(text, base)) skins.push_back(*skin);
  }
  return skins;
}

std::vector<SkinColors> SkinCatalog(const std::vector<SkinColors>& builtIn, const std::vector<SkinColors>& external) {
  std::vector<SkinColors> catalog = builtIn;
  // The search covers external skins already added as well as built-in ones, so names stay unique
  // if they were so in builtIn. A file naming "steam" replaces Steam, and the count stays at
  // seven.
  for (const SkinColors& skin : external) {
    auto same = std::find_if(catalog.begin(), catalog.end(),
                             [&](const SkinColors& s) { return SameSkinName(s.name, skin.name); });
    if (same != catalog.end())
      *same = skin;
    else
      catalog.push_back(skin);
  }
  SortSkinsByName(catalog);
  return catalog;
}

// Stable, so names that differ only in case keep their incoming order.
void SortSkinsByName(std::vector<SkinColors>& skins) { std::stable_sort(skins.begin(), skins.end(), NameLess); }

bool SameSkinName(const std::string& a, const std::string& b) { return EqualNoCase(a, b); }

// The pointer refers into the caller's vector and is valid only until that vector is changed or
// destroyed; an unknown name gives null.
const SkinColors* FindSkin(const std::vector<SkinColors>& skins, const std::string& name) {
  for (const SkinColors& skin : skins)
    if (SameSkinName(skin.name, name)) return &skin;
  return nullptr;
}

}  // namespace korvalin
