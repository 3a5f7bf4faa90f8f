#include "conversion/xml_lines.h"

#include "common/utf8.h"

namespace korvalin {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD, where a byte is no UTF-8 at all

// The length of the character at `at` that a plan may hold as it is, 0 for one it may not:
// every C0 and C1 control and DEL (a line break would split a name over two lines of the
// plan, and the simulators read one line a value), U+FFFE and U+FFFF, which are UTF-8 but
// no XML 1.0 character, and any byte that starts no well-formed sequence.
size_t KeptLength(std::string_view text, size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x20 || c == 0x7F) return 0;
  if (c < 0x80) return 1;
  const size_t length = Utf8SequenceLength(text, at);
  if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F) return 0;
  if (length == 3 && text.substr(at, 2) == "\xEF\xBF" && static_cast<unsigned char>(text[at + 2]) >= 0xBE) return 0;
  return length;
}

std::string Escape(std::string_view text, bool quotes) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"': out += quotes ? "&quot;" : "\""; continue;
      default: break;
    }
    const size_t length = KeptLength(text, i);
    if (length > 0) {
      out.append(text.substr(i, length));
      i += length - 1;
    } else if (Utf8SequenceLength(text, i) == 0) {
      out += kReplacement;
    } else {
      out += ' ';
      i += Utf8SequenceLength(text, i) - 1;
    }
  }
  return out;
}

}  // namespace

std::string EscapeXml(std::string_view text) { return Escape(text, true); }

XmlLines::XmlLines(AfterDeclaration after)
    : lines_{std::string(kUtf8Bom) + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"} {
  if (after == AfterDeclaration::EmptyLine) lines_.emplace_back();
}

std::string XmlLines::Indent() const { return std::string(open_.size() * 4, ' '); }

void XmlLines::Open(const std::string& name, const Attributes& attributes) {
  std::string line = Indent() + "<" + name;
  for (const auto& [attribute, value] : attributes) line += " " + attribute + "=\"" + EscapeXml(value) + "\"";
  lines_.push_back(line + ">");
  open_.push_back(name);
}

void XmlLines::Close() {
  const std::string name = open_.back();
  open_.pop_back();
  lines_.push_back(Indent() + "</" + name + ">");
}

void XmlLines::Leaf(const std::string& name, std::string_view text) {
  lines_.push_back(Indent() + "<" + name + ">" + EscapeXml(text) + "</" + name + ">");
}

void XmlLines::LeafKeepingQuotes(const std::string& name, std::string_view text) {
  lines_.push_back(Indent() + "<" + name + ">" + Escape(text, false) + "</" + name + ">");
}

}  // namespace korvalin
