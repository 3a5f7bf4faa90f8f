#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace korvalin {

class FileSystem;

// A skin is a named colour scheme that the view applies to every control it draws.
// Colours are 0xRRGGBB.
struct SkinColors {
  std::string name;
  uint32_t window = 0;  // window and tab background
  uint32_t panel = 0;   // group boxes, status bar
  uint32_t text = 0;
  uint32_t buttonFace = 0;
  uint32_t buttonHover = 0;
  uint32_t buttonPressed = 0;
  uint32_t buttonText = 0;
  uint32_t editBackground = 0;  // read-only path boxes
  uint32_t accent = 0;          // selection, focus, the selected tab
};

// The seven built-in skins: "Air" (the default), "FalloutStyle", "KaraKum", "MacOS",
// "Snow Leopard", "Steam", "Aluminium".
std::vector<SkinColors> BuiltInSkins();

// Skins from the "*.ini" files of `folder` (see docs/skins.md); files that are no skin
// are passed over.
std::vector<SkinColors> LoadExternalSkins(FileSystem& fs, const std::string& folder);

// Built-in and external skins sorted by name (an external skin of a built-in's name wins).
std::vector<SkinColors> SkinCatalog(const std::vector<SkinColors>& builtIn, const std::vector<SkinColors>& external);

// Sorted by name without regard to case, skins of one name keeping their order.
void SortSkinsByName(std::vector<SkinColors>& skins);

// Skin names are one name whatever their letter case.
bool SameSkinName(const std::string& a, const std::string& b);
// The skin of that name in `skins`, or null.
const SkinColors* FindSkin(const std::vector<SkinColors>& skins, const std::string& name);

}  // namespace korvalin
