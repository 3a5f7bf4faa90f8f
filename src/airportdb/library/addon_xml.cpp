#include "airportdb/library/addon_xml.h"

#include <pugixml.hpp>

#include "common/ascii.h"
#include "common/number_text.h"
#include "common/windows_1252_text.h"

namespace korvalin {
namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view SkipSpace(std::string_view text) {
  while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
  return text;
}

// The encoding name of an XML declaration at the very start of 8-bit text; empty when
// there is none. A byte-order mark in front means no declaration is looked at.
std::string_view DeclaredEncoding(std::string_view bytes) {
  if (bytes.substr(0, 5) != "<?xml") return {};
  std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  const size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  std::string_view rest = SkipSpace(declaration.substr(at + 8));
  if (rest.empty() || rest.front() != '=') return {};
  rest = SkipSpace(rest.substr(1));
  if (rest.empty() || (rest.front() != '"' && rest.front() != '\'')) return {};
  const size_t close = rest.find(rest.front(), 1);
  return close == std::string_view::npos ? std::string_view() : rest.substr(1, close - 1);
}

// Files declared ISO-8859-1 are written by Windows tools in their code page, which is
// Windows-1252 for the names this program meets; the two differ only in bytes 0x80-0x9F,
// which ISO-8859-1 gives to control characters no name holds.
bool IsWindows1252(std::string_view encoding) {
  for (std::string_view name : {"windows-1252", "cp1252", "iso-8859-1", "latin1"})
    if (EqualNoCase(encoding, name)) return true;
  return false;
}

std::string TextOf(const pugi::xml_node& node) { return std::string(TrimBlanksAndControls(node.text().get())); }

// The first child element named `name` in any case; an empty node when there is none.
pugi::xml_node ChildNamed(const pugi::xml_node& parent, std::string_view name) {
  for (const pugi::xml_node& child : parent.children())
    if (child.type() == pugi::node_element && EqualNoCase(child.name(), name)) return child;
  return {};
}

std::optional<int32_t> LayerOf(const pugi::xml_node& component) {
  const pugi::xml_node layer = ChildNamed(component, "Layer");
  if (!layer) return std::nullopt;
  const std::optional<int32_t> value = ParseInt32(TextOf(layer));
  if (!value || *value < 0) return std::nullopt;
  return value;
}

void ReadComponents(const pugi::xml_node& root, AddOnXml& out) {
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() != pugi::node_element || !EqualNoCase(child.name(), "AddOn.Component")) continue;
    if (!EqualNoCase(TextOf(ChildNamed(child, "Category")), "Scenery")) continue;
    out.scenery.push_back({TextOf(ChildNamed(child, "Name")), TextOf(ChildNamed(child, "Path")), LayerOf(child)});
  }
}

pugi::xml_parse_result Load(pugi::xml_document& doc, std::string_view bytes) {
  if (!IsWindows1252(DeclaredEncoding(bytes)))
    return doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
  const std::string utf8 = Windows1252ToUtf8(bytes);
  return doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
}

}  // namespace

AddOnXml ParseAddOnXml(std::string_view bytes) {
  AddOnXml out;
  pugi::xml_document doc;
  const pugi::xml_parse_result result = Load(doc, bytes);
  if (!result) {
    out.error =
        std::string("the XML is damaged: ") + result.description() + " at offset " + std::to_string(result.offset);
    return out;
  }
  const pugi::xml_node root = doc.document_element();
  if (!EqualNoCase(root.name(), "SimBase.Document")) {
    out.error = std::string("its root element is <") + root.name() + ">, not <SimBase.Document>";
    return out;
  }
  out.name = TextOf(ChildNamed(root, "AddOn.Name"));
  ReadComponents(root, out);
  return out;
}

}  // namespace korvalin
