#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text_lines.h"

namespace korvalin {

// Text for an element or an attribute value in double quotes: & < > and " as entities.
// Every text of a plan passes here, and a name is whatever a scenery or plan maker wrote:
// a control character (C0 with tab, CR and LF, DEL and C1) becomes a blank, so that a name
// stays on its line, and so do U+FFFE and U+FFFF, which no XML 1.0 reader accepts; a byte
// that is no UTF-8 becomes U+FFFD. The plan is then XML whatever its texts held.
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
