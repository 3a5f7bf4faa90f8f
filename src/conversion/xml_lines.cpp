#include "conversion/xml_lines.h"

namespace korvalin {
namespace {

std::string Escape(std::string_view text, bool quotes) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += quotes ? "&quot;" : "\""; break;
      case '\t':
      case '\n':
      case '\r': out += c; break;
      default: out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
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
