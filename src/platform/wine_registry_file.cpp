#include "platform/wine_registry_file.h"

#include <vector>

#include "common/ascii.h"
#include "common/number_text.h"
#include "common/utf8.h"

namespace korvalin {
namespace {

// UTF-16 code units to UTF-8; a surrogate without its partner becomes U+FFFD rather than
// bytes no UTF-8 reader accepts.
std::string Utf16ToUtf8(const std::vector<uint16_t>& units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t c = units[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    AppendUtf8(out, static_cast<char32_t>(c));
  }
  return out;
}

// Reads a quoted text from text[pos] (just after its opening quote) up to the unescaped
// `close`, undoing Wine's escapes: \\ \" and the C letters, \xN to \xNNNN for a UTF-16
// unit, \N to \NNN in octal. The file's own bytes are UTF-8 and are kept as they are.
std::optional<std::string> ReadEscaped(std::string_view text, size_t& pos, char close) {
  std::string out;
  std::vector<uint16_t> units;  // a run of \x escapes, joined so surrogate pairs decode
  auto flush = [&] {
    out += Utf16ToUtf8(units);
    units.clear();
  };
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c == close) {
      flush();
      return out;
    }
    if (c != '\\' || pos >= text.size()) {
      flush();
      out += c;
      continue;
    }
    const char e = text[pos++];
    if (e == 'x') {
      uint32_t unit = 0;
      int digits = 0;
      for (int d = 0; digits < 4 && pos < text.size() && (d = HexDigitValue(text[pos])) >= 0; ++digits, ++pos)
        unit = unit * 16 + d;
      if (digits == 0) {
        flush();
        out += 'x';
      } else {
        units.push_back(static_cast<uint16_t>(unit));
      }
      continue;
    }
    if (e >= '0' && e <= '7') {
      uint32_t unit = e - '0';
      for (int digits = 1; digits < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7'; ++digits, ++pos)
        unit = unit * 8 + (text[pos] - '0');
      units.push_back(static_cast<uint16_t>(unit));
      continue;
    }
    flush();
    switch (e) {
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'e': out += '\x1B'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      default: out += e; break;  // \\ and \" and anything else stand for themselves
    }
  }
  return std::nullopt;  // the closing character never came: a cut line
}

// "01,02,ff" (blanks allowed) to bytes.
std::optional<std::string> ParseHexBytes(std::string_view text) {
  std::string bytes;
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skipBlanks();
  while (i < text.size()) {
    if (i + 1 >= text.size()) return std::nullopt;
    const int high = HexDigitValue(text[i]), low = HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
    skipBlanks();
    if (i < text.size() && text[i] == ',') ++i;
    skipBlanks();
  }
  return bytes;
}

// A text value ends at its first NUL, wherever it stands: every reader of the value, the
// file system included, takes it so, and a name read past the NUL would be checked
// differently from the one opened.
std::string CutAtNul(std::string text) {
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}

// hex(1), hex(2) and hex(7) hold their text as UTF-16LE bytes.
std::string Utf16BytesToUtf8(const std::string& bytes) {
  std::vector<uint16_t> units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back(
        static_cast<uint16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8));
  return CutAtNul(Utf16ToUtf8(units));
}

bool IsTextType(uint32_t type) {
  return type == kRegistryString || type == kRegistryExpandString || type == kRegistryMultiString;
}

// The data after '=': "text", str(N):"text", dword:XXXXXXXX, hex:.. or hex(N):..
std::optional<RegistryFileValue> ParseData(std::string_view data) {
  RegistryFileValue value;
  size_t pos = 0;
  if (data.substr(0, 4) == "str(") {
    const size_t close = data.find("):", 4);
    const auto type = close == std::string_view::npos ? std::nullopt : ParseHex32(data.substr(4, close - 4));
    if (!type) return std::nullopt;
    value.type = *type;
    pos = close + 2;
  } else if (!data.empty() && data[0] == '"') {
    value.type = kRegistryString;
  }
  if (value.type != 0) {
    if (pos >= data.size() || data[pos] != '"') return std::nullopt;
    ++pos;
    auto text = ReadEscaped(data, pos, '"');
    if (!text) return std::nullopt;
    value.data = CutAtNul(std::move(*text));
    return value;
  }
  if (data.substr(0, 6) == "dword:") {
    const auto dword = ParseHex32(data.substr(6));
    if (!dword) return std::nullopt;
    value.type = kRegistryDword;
    for (int i = 0; i < 4; ++i) value.data += static_cast<char>(*dword >> (8 * i) & 0xFF);
    return value;
  }
  if (data.substr(0, 3) != "hex") return std::nullopt;
  pos = 3;
  value.type = kRegistryBinary;
  if (data.substr(pos, 1) == "(") {
    const size_t close = data.find(')', pos);
    const auto type =
        close == std::string_view::npos ? std::nullopt : ParseHex32(data.substr(pos + 1, close - pos - 1));
    if (!type) return std::nullopt;
    value.type = *type;
    pos = close + 1;
  }
  if (data.substr(pos, 1) != ":") return std::nullopt;
  auto bytes = ParseHexBytes(data.substr(pos + 1));
  if (!bytes) return std::nullopt;
  value.data = IsTextType(value.type) ? Utf16BytesToUtf8(*bytes) : std::move(*bytes);
  return value;
}

std::string KeyOf(std::string_view path) {
  std::string key = AsciiUpper(path);
  while (!key.empty() && key.front() == '\\') key.erase(0, 1);
  while (!key.empty() && key.back() == '\\') key.pop_back();
  return key;
}

std::string_view LineAt(std::string_view text, size_t& pos) {
  size_t end = text.find('\n', pos);
  if (end == std::string_view::npos) end = text.size();
  std::string_view line = text.substr(pos, end - pos);
  pos = end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The value line at `pos`, joined with the lines that continue it: Wine wraps long hex
// data, ending each piece but the last with a backslash. Only hex data is joined, so a
// damaged text line cannot swallow the lines after it.
std::string ValueLineAt(std::string_view text, size_t& pos) {
  std::string_view line = LineAt(text, pos);
  if (line.empty() || line.back() != '\\' || line.find("=hex") == std::string_view::npos) return std::string(line);
  std::string joined;
  while (!line.empty() && line.back() == '\\') {
    joined.append(line.substr(0, line.size() - 1));
    if (pos >= text.size()) return joined;
    line = TrimBlanksAndControls(LineAt(text, pos));
  }
  return joined.append(line);
}

// "name"=data or @=data; nothing for a line that is neither.
std::optional<std::pair<std::string, RegistryFileValue>> ParseValueLine(std::string_view line) {
  size_t pos = 1;
  std::optional<std::string> name;
  if (line.substr(0, 1) == "@") {
    name = std::string();
  } else if (line.substr(0, 1) == "\"") {
    name = ReadEscaped(line, pos, '"');
  }
  if (!name || pos >= line.size() || line[pos] != '=') return std::nullopt;
  auto value = ParseData(line.substr(pos + 1));
  if (!value) return std::nullopt;
  return std::make_pair(std::move(*name), std::move(*value));
}

}  // namespace

RegistryFile::RegistryFile(std::string text) : text_(std::move(text)) {
  // Only the key lines are read now: a prefix's system.reg holds thousands of keys, and a
  // run asks for a handful of values.
  size_t pos = 0;
  bool inKey = false;
  while (pos < text_.size()) {
    const std::string_view line = LineAt(text_, pos);
    if (line.rfind("#arch=win64", 0) == 0 && !inKey) win64_ = true;
    if (line.empty() || line[0] != '[') continue;
    size_t at = 1;
    const auto path = ReadEscaped(line, at, ']');
    inKey = true;
    // Wine merges the blocks of one key, so every block is kept.
    if (path) keys_[KeyOf(*path)].push_back(pos);
  }
}

std::optional<RegistryFileValue> RegistryFile::Find(std::string_view key, std::string_view name) const {
  const auto k = keys_.find(KeyOf(key));
  if (k == keys_.end()) return std::nullopt;
  const std::string wanted = name == "@" ? std::string() : std::string(name);
  std::optional<RegistryFileValue> found;
  for (size_t block : k->second) {
    for (size_t pos = block; pos < text_.size();) {
      const std::string line = ValueLineAt(text_, pos);
      if (!line.empty() && line[0] == '[') break;
      auto value = ParseValueLine(line);
      // The last line of a name wins, as when Wine loads the file.
      if (value && EqualNoCase(value->first, wanted)) found = std::move(value->second);
    }
  }
  return found;
}

}  // namespace korvalin
