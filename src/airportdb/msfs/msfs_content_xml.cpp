#include "airportdb/msfs/msfs_content_xml.h"

#include <pugixml.hpp>

#include "common/ascii.h"
#include "common/number_text.h"

namespace korvalin {
namespace {

// The attribute named `name` in any case; an empty one when there is none.
pugi::xml_attribute AttributeNamed(const pugi::xml_node& node, std::string_view name) {
  for (const pugi::xml_attribute& attribute : node.attributes())
    if (EqualNoCase(attribute.name(), name)) return attribute;
  return {};
}

// The simulator takes a value that starts with t or y, in any case, as on; anything else
// written there as off. Without the attribute the entry turns nothing off.
bool IsActive(const pugi::xml_attribute& active) {
  if (!active) return true;
  const char first = AsciiUpper(*active.value());
  return first == 'T' || first == 'Y';
}

ContentEntry EntryOf(const pugi::xml_node& package, bool priorities) {
  ContentEntry entry;
  entry.name = std::string(TrimBlanksAndControls(AttributeNamed(package, "name").value()));
  if (priorities) {
    entry.priority = ParseInt32(std::string(TrimBlanksAndControls(AttributeNamed(package, "priority").value())));
  } else {
    entry.active = IsActive(AttributeNamed(package, "active"));
  }
  return entry;
}

}  // namespace

ContentXml ParseContentXml(std::string_view bytes) {
  ContentXml out;
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size());
  if (!result) {
    out.error =
        std::string("the XML is damaged: ") + result.description() + " at offset " + std::to_string(result.offset);
    return out;
  }
  const pugi::xml_node root = doc.document_element();
  const bool priorities = EqualNoCase(root.name(), "Priorities");
  if (!priorities && !EqualNoCase(root.name(), "Content")) {
    out.error = std::string("its root element is <") + root.name() + ">, not <Content> or <Priorities>";
    return out;
  }
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() != pugi::node_element || !EqualNoCase(child.name(), "Package")) continue;
    ContentEntry entry = EntryOf(child, priorities);
    if (!entry.name.empty()) out.packages.push_back(std::move(entry));
  }
  return out;
}

const ContentEntry* FindContentEntry(const ContentXml& content, std::string_view name) {
  for (const ContentEntry& entry : content.packages)
    if (EqualNoCase(entry.name, name)) return &entry;
  return nullptr;
}

}  // namespace korvalin
