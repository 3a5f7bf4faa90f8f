#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text_lines.h"

namespace korvalin {

// Text for an element or an attribute value in double quotes: & < > and " as entities.
// A control character that XML 1.0 cannot carry in any form (below 0x20, other than tab,
// line feed and carriage return) becomes a blank, so that no name makes the whole plan
// unreadable. The text must be UTF-8.
std::string EscapeXml(std::string_view text);

// What follows the declaration: Flight Simulator 2020 and 2024 write an empty line there,
// FSX does not.
enum class AfterDeclaration { NothingElse, EmptyLine };

// A UTF-8 XML document written line by line: a byte-order mark and the declaration, then
// one element per line, indented four blanks a level. Made for documents of short texts,
// such as flight plans; JoinLines gives the CR LF line ends.
class XmlLines {
 public:
  using Attributes = std::vector<std::pair<std::string, std::string>>;

  explicit XmlLines(AfterDeclaration after = AfterDeclaration::NothingElse);
  // Starts an element that holds elements; Close ends the innermost one.
  void Open(const std::string& name, const Attributes& attributes = {});
  void Close();
  // An element holding only `text`, escaped.
  void Leaf(const std::string& name, std::string_view text);
  // The same for a text of ours whose double quotes are plain marks (the seconds of a
  // position): written as they are, as the simulators write them, since XML needs no
  // entity for them outside an attribute. & < and > are still escaped.
  void LeafKeepingQuotes(const std::string& name, std::string_view text);
  // The document; every element must be closed.
  const Lines& Text() const { return lines_; }

 private:
  std::string Indent() const;

  Lines lines_;
  std::vector<std::string> open_;
};

}  // namespace korvalin
