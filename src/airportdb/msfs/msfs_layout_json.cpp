#include "airportdb/msfs/msfs_layout_json.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "airportdb/msfs/json_scan.h"
#include "common/ascii.h"

namespace korvalin {
namespace {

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

void ReadEntry(const std::optional<std::string>& path, size_t index, LayoutJson& out) {
  if (!path) {
    out.refused.push_back({"", "entry " + std::to_string(index + 1) + " of \"content\" has no path"});
    return;
  }
  const std::string& text = *path;
  if (EndsWithNoCase(text, ".fsarchive")) out.encrypted = true;
  if (!EndsWithNoCase(text, ".bgl")) return;
  std::string problem = ProblemOf(text);
  if (problem.empty())
    out.bglFiles.push_back(text);
  else
    out.refused.push_back({text, std::move(problem)});
}

// Takes from the scan the "path" of each entry of "content" and builds nothing else: the
// stock packages' files list tens of thousands of entries. A key given twice counts as the
// JSON object holds it: the later one.
class LayoutEvents : public JsonEvents {
 public:
  void Key(int level, const JsonString& key) override {
    const std::string_view text = key.View(scratch_);
    Role role = Role::Other;
    if (level == 1 && text == "content") {
      role = Role::Content;
      paths_.clear();
      contentIsList_ = false;
    } else if (roles_.At(level - 1) == Role::Entry && text == "path") {
      role = Role::Path;
      paths_.back().reset();
    }
    roles_.Set(level, role);
  }

  void Value(int level, JsonKind kind, const JsonString& text) override {
    const Role role = roles_.At(level);
    roles_.Enter(level, kind);
    switch (role) {
      case Role::Content:
        contentIsList_ = kind == JsonKind::Array;
        if (contentIsList_) roles_.Set(level + 1, Role::Entry);
        break;
      case Role::Entry: paths_.emplace_back(); break;
      case Role::Path:
        if (kind == JsonKind::String) paths_.back() = text.Decode();
        break;
      default: break;
    }
  }

  bool ContentIsList() const { return contentIsList_; }
  // The path of each entry of "content", in file order; none for an entry without one.
  const std::vector<std::optional<std::string>>& Paths() const { return paths_; }

 private:
  enum class Role { Other, Content, Entry, Path };

  RolesByLevel<Role> roles_;
  std::vector<std::optional<std::string>> paths_;
  bool contentIsList_ = false;
  std::string scratch_;
};

}  // namespace

LayoutJson ParseLayoutJson(std::string_view bytes) {
  LayoutJson out;
  LayoutEvents events;
  if (!ScanJson(bytes, events)) {
    out.error = "it is not JSON";
  } else if (!events.ContentIsList()) {
    out.error = "it holds no list \"content\"";
  } else {
    for (size_t i = 0; i < events.Paths().size(); ++i) ReadEntry(events.Paths()[i], i, out);
  }
  return out;
}

}  // namespace korvalin
