#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvalin {

// An AddOn.Component of category Scenery.
struct AddOnComponent {
  std::string name;
  std::string path;  // as written; empty when there is none
  // The layer in scenery.cfg's numbers. None when missing or not a whole number, and when
  // negative: scenery.cfg numbers its layers from 1, so a negative one names no place
  // among them.
  std::optional<int32_t> layer;
};

// What an add-on.xml file says about scenery. Texts are UTF-8 whatever the file's encoding.
struct AddOnXml {
  std::string name;                     // AddOn.Name
  std::vector<AddOnComponent> scenery;  // in file order
  std::string error;                    // why the file could not be read; empty when it was
};

// Reads add-on.xml's bytes. The encoding is the byte-order mark's, else the declaration's
// (Windows-1252 and ISO-8859-1 read alike, as Windows-1252; any other name as UTF-8), else
// UTF-8. Element names and the category match without regard to case, values are trimmed.
AddOnXml ParseAddOnXml(std::string_view bytes);

}  // namespace korvalin
