#include "airportdb/msfs_layout_json.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/ascii.h"

namespace korvalin {
namespace {

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && EqualNoCase(text.substr(text.size() - end.size()), end);
}

bool IsControl(std::string_view text, size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x20 || c == 0x7F) return true;
  // U+0080..U+009F: the parser has already refused any byte that is not UTF-8.
  return c == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

// Windows trims trailing dots and spaces from a name, so "..." or ". ." can act as "..". A
// lone "." stays where it is.
bool IsStepOfDots(std::string_view name) {
  return name != "." && name.find_first_not_of(". ") == std::string_view::npos;
}

// Windows before 11 opens a device for these names, whatever the folder or extension.
bool IsDeviceName(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (EqualNoCase(base, device)) return true;
  return base.size() == 4 && (StartsWithNoCase(base, "COM") || StartsWithNoCase(base, "LPT")) && base[3] >= '0' &&
         base[3] <= '9';
}

// Why `path` cannot be taken as a file inside the package; empty when it can.
std::string ProblemOf(std::string_view path) {
  if (path.empty()) return "the path is empty";
  for (size_t i = 0; i < path.size(); ++i)
    if (IsControl(path, i)) return "the path holds a control character";
  if (path.find('\\') != std::string_view::npos) return "the path holds a backslash";
  if (path.find(':') != std::string_view::npos) return "the path holds a colon (a drive or a stream)";
  if (path.front() == '/') return "the path is absolute";
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (!name.empty() && IsStepOfDots(name)) return "the path holds a step of dots (\"..\")";
    if (IsDeviceName(name)) return "the path names a device";
    start = end + 1;
  }
  return {};
}

void ReadEntry(const nlohmann::json& entry, size_t index, LayoutJson& out) {
  const auto path = entry.find("path");  // end() for anything but an object
  if (path == entry.end() || !path->is_string()) {
    out.refused.push_back({"", "entry " + std::to_string(index + 1) + " of \"content\" has no path"});
    return;
  }
  const std::string& text = path->get_ref<const std::string&>();
  if (EndsWithNoCase(text, ".fsarchive")) out.encrypted = true;
  if (!EndsWithNoCase(text, ".bgl")) return;
  std::string problem = ProblemOf(text);
  if (problem.empty())
    out.bglFiles.push_back(text);
  else
    out.refused.push_back({text, std::move(problem)});
}

}  // namespace

LayoutJson ParseLayoutJson(std::string_view bytes) {
  LayoutJson out;
  // The parser itself passes over one UTF-8 byte-order mark.
  const nlohmann::json root = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (root.is_discarded()) {
    out.error = "it is not JSON";
  } else if (const auto content = root.find("content"); content == root.end() || !content->is_array()) {
    out.error = "it holds no list \"content\"";
  } else {
    for (size_t i = 0; i < content->size(); ++i) ReadEntry((*content)[i], i, out);
  }
  return out;
}

}  // namespace korvalin
