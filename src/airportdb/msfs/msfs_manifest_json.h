#pragma once
#include <string>
#include <string_view>

namespace korvalin {

// What a package's manifest.json says about it; a field that is missing or not text is empty.
struct ManifestJson {
  std::string contentType;  // "SCENERY", "AIRCRAFT", ... as written
  std::string title;
  std::string creator;
  std::string error;  // why the file could not be read; empty when it was
};

// Reads manifest.json's bytes (UTF-8, a byte-order mark allowed).
ManifestJson ParseManifestJson(std::string_view bytes);

// Whether the package's type says it holds no scenery: INSTRUMENTS or LIVERY, in any case.
// Every other type may hold airports, a missing one too: makers often set the wrong one.
bool HoldsNoScenery(const ManifestJson& manifest);

}  // namespace korvalin
