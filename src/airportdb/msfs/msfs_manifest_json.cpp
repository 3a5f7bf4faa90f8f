#include "airportdb/msfs/msfs_manifest_json.h"

#include <nlohmann/json.hpp>

#include "common/ascii.h"

namespace korvalin {
namespace {

std::string TextOf(const nlohmann::json& root, const char* key) {
  const auto found = root.find(key);
  return found != root.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

ManifestJson ParseManifestJson(std::string_view bytes) {
  ManifestJson out;
  // The parser itself passes over one UTF-8 byte-order mark.
  const nlohmann::json root = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (root.is_discarded()) {
    out.error = "it is not JSON";
  } else if (!root.is_object()) {
    out.error = "it holds no JSON object";
  } else {
    out.contentType = TextOf(root, "content_type");
    out.title = TextOf(root, "title");
    out.creator = TextOf(root, "creator");
  }
  return out;
}

bool HoldsNoScenery(const ManifestJson& manifest) {
  const std::string_view type = TrimBlanksAndControls(manifest.contentType);
  return EqualNoCase(type, "INSTRUMENTS") || EqualNoCase(type, "LIVERY");
}

}  // namespace korvalin
