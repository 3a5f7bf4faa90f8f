// The FSX plan as a simulator reads it: through a real XML parser, which also refuses a
// document that is not well-formed or not valid UTF-8.
#include <expat.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "conversion/fsx_flight_plan_fixture.h"

namespace korvalin {
namespace {

using namespace fsx_plan_test;

// Children are held by pointer, so an element keeps its address while its parent's list grows; the
// stack of open elements and the pointers All returns depend on that.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  // The character data directly inside the element; for an element with children that includes the
  // indentation between them.
  std::string text;
  std::vector<std::unique_ptr<Element>> children;

  std::vector<std::string> ChildNames() const {
    std::vector<std::string> names;
    for (const auto& c : children) names.push_back(c->name);
    return names;
  }
  // Looks at direct children only and returns the first match, or null when there is none; the
  // tree keeps ownership.
  const Element* Child(const std::string& childName) const {
    for (const auto& c : children)
      if (c->name == childName) return c.get();
    return nullptr;
  }
  std::vector<const Element*> All(const std::string& childName) const {
    std::vector<const Element*> found;
    for (const auto& c : children)
      if (c->name == childName) found.push_back(c.get());
    return found;
  }
};

struct Tree {
  std::unique_ptr<Element> root;
  // The elements whose end tag has not come yet, innermost last. These pointers do not own; root
  // does, through the children.
  std::vector<Element*> open;
};

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& tree = *static_cast<Tree*>(data);
  auto element = std::make_unique<Element>();
  element->name = name;
  // Expat passes names and values in turn, ended by a null pointer, so the document element's Type
  // and version arrive as four strings and give two entries.
  for (int i = 0; attributes[i]; i += 2) element->attributes[attributes[i]] = attributes[i + 1];
  // Taken before the move below, which leaves the unique_ptr empty.
  Element* raw = element.get();
  if (tree.open.empty())
    tree.root = std::move(element);
  else
    tree.open.back()->children.push_back(std::move(element));
  tree.open.push_back(raw);
}

void OnEnd(void* data, const XML_Char*) { static_cast<Tree*>(data)->open.pop_back(); }

// Expat may hand over one text in several pieces, for example around an escaped character, and the
// pieces are not null-terminated: hence the append with a length.
void OnText(void* data, const XML_Char* text, int length) {
  auto& tree = *static_cast<Tree*>(data);
  if (!tree.open.empty()) tree.open.back()->text.append(text, static_cast<size_t>(length));
}

// The document's root, or nothing (with the parser's complaint) when it is no XML.
std::unique_ptr<Element> Parse(const std::string& document) {
  Tree tree;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &tree);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser, OnText);
  // The last argument marks this buffer as the end of the document, so one that stops before its
  // root is closed is an error too.
  const bool ok = XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
  if (!ok)
    ADD_FAILURE() << XML_ErrorString(XML_GetErrorCode(parser)) << " at line " << XML_GetCurrentLineNumber(parser);
  // Freed only after the message above, as the error code and line number are read from the
  // parser.
  XML_ParserFree(parser);
  return ok ? std::move(tree.root) : nullptr;
}

// A missing element gives a text such as "(no ICAORegion)", which cannot be mistaken for an empty
// element and lets a test expect the absence by comparison.
std::string TextOf(const Element& parent, const std::string& childName) {
  const Element* child = parent.Child(childName);
  return child ? child->text : "(no " + childName + ")";
}

class FsxPlanXmlTest : public testing::Test {
 protected:
  // The plan of the route from Zürich to Amsterdam, parsed.
  const Element& FlightPlan(const std::string& position = "25C") {
    // The added fix puts characters that XML reserves into an airway and an ident. The reference
    // returned points into root, so a second call ends its life.
    converter.Convert(PlanHead("LSZH", "EHAM", position) + kRoute + "A&B,2,<Q\"R>,0, 47.500000   8.500000,\r\n");
    root = Parse(converter.Pln());
    // Throws because the ASSERT macros need a function that returns void, and without a tree there
    // is nothing to refer to.
    if (!root) throw std::runtime_error("not XML");
    const Element* plan = root->Child("FlightPlan.FlightPlan");
    if (!plan) throw std::runtime_error("no flight plan");
    return *plan;
  }
  Converter converter;
  std::unique_ptr<Element> root;
};

TEST_F(FsxPlanXmlTest, DocumentHoldsThePlansElementsInOrder) {
  const Element& plan = FlightPlan();
  EXPECT_EQ(root->name, "SimBase.Document");
  EXPECT_EQ(root->attributes, (std::map<std::string, std::string>{{"Type", "AceXML"}, {"version", "1,0"}}));
  EXPECT_EQ(root->ChildNames(), (std::vector<std::string>{"Descr", "FlightPlan.FlightPlan"}));
  EXPECT_EQ(TextOf(*root, "Descr"), "AceXML Document");
  std::vector<std::string> expected = {
      "Title",         "FPType",          "RouteType",      "CruisingAlt", "DepartureID",
      "DepartureLLA",  "DestinationID",   "DestinationLLA", "Descr",       "DeparturePosition",
      "DepartureName", "DestinationName", "AppVersion"};
  // Two airports, the three fixes of kRoute and the one FlightPlan adds make six.
  expected.insert(expected.end(), 6, "ATCWaypoint");
  EXPECT_EQ(plan.ChildNames(), expected);
  EXPECT_EQ(TextOf(plan, "Title"), "LSZH to EHAM");
  EXPECT_EQ(TextOf(plan, "Descr"), "LSZH, EHAM");
  EXPECT_EQ(TextOf(*plan.Child("AppVersion"), "AppVersionMajor"), "10");
  EXPECT_EQ(TextOf(*plan.Child("AppVersion"), "AppVersionBuild"), "61472");
}

TEST_F(FsxPlanXmlTest, NamesAndPositionsReadBackAsWritten) {
  const Element& plan = FlightPlan();
  // Expat undoes the escapes, so the name must read as plain text again, quotes and angle brackets
  // included.
  EXPECT_EQ(TextOf(plan, "DepartureName"), "Z\xC3\xBCrich & <Kloten> \"Intl\" \xE2\x82\xAC");
  EXPECT_EQ(TextOf(plan, "DestinationName"), "Schiphol");
  EXPECT_EQ(TextOf(plan, "DestinationLLA"), "N52\xC2\xB0 18' 28.80\",E4\xC2\xB0 45' 49.80\",-000011.00");
  EXPECT_EQ(TextOf(plan, "DeparturePosition"), "25C");
}

TEST_F(FsxPlanXmlTest, EachWaypointHasItsIdentTypeAndAirway) {
  // A null airway or region is expected to be missing, whereas a null position is simply not
  // compared.
  struct Expected {
    const char* id;
    const char* type;
    const char* airway;  // nothing when null
    const char* position;
    const char* region;  // none for an airport or a user waypoint
  } expected[] = {
      {"LSZH", "Airport", nullptr, nullptr, nullptr},
      {"ALPHA", "Intersection", "UL610", "N50\xC2\xB0 15' 6.00\",E9\xC2\xB0 6' 54.00\",+000000.00", "ED"},
      {"BRAVO", "Intersection", nullptr, nullptr, "ED"},
      {"CHARLIE", "Intersection", nullptr, "S33\xC2\xB0 56' 46.00\",W0\xC2\xB0 27' 41.00\",+000000.00", "FA"},
      // Not in the simulator's data: a user waypoint on no airway.
      {"<Q\"R>", "User", nullptr, "N47\xC2\xB0 30' 0.00\",E8\xC2\xB0 30' 0.00\",+000000.00", nullptr},
      {"EHAM", "Airport", nullptr, "N52\xC2\xB0 18' 28.80\",E4\xC2\xB0 45' 49.80\",-000011.00", nullptr},
  };
  const auto waypoints = FlightPlan().All("ATCWaypoint");
  ASSERT_EQ(waypoints.size(), std::size(expected));
  for (size_t i = 0; i < waypoints.size(); ++i) {
    const Element& w = *waypoints[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(w.attributes.at("id"), e.id);
    EXPECT_EQ(TextOf(w, "ATCWaypointType"), e.type);
    EXPECT_EQ(w.Child("ATCAirway") ? w.Child("ATCAirway")->text : "", e.airway ? e.airway : "");
    if (e.position) {
      EXPECT_EQ(TextOf(w, "WorldPosition"), e.position);
    }
    ASSERT_NE(w.Child("ICAO"), nullptr);
    EXPECT_EQ(TextOf(*w.Child("ICAO"), "ICAOIdent"), e.id);
    EXPECT_EQ(TextOf(*w.Child("ICAO"), "ICAORegion"), e.region ? e.region : "(no ICAORegion)");
  }
}

TEST_F(FsxPlanXmlTest, NoDeparturePositionForAnEmptyLine) {
  EXPECT_EQ(FlightPlan("").Child("DeparturePosition"), nullptr);
}

// U+FFFE and U+FFFF are UTF-8 but no XML 1.0 character, and a line break would split the
// name's line: from a name holding them the plan is still XML, the name on one line.
TEST_F(FsxPlanXmlTest, NamesXmlCannotCarryLeaveAPlanThatParses) {
  converter.names = TableText::Utf8;
  // Each character XML cannot carry and each half of the line break becomes one blank: U+FFFE, CR
  // and LF give the three before Kloten, U+FFFF and U+0001 the two after it.
  converter.airports[3].row.name = "Z\xC3\xBCrich\xEF\xBF\xBE\r\nKloten\xEF\xBF\xBF\x01";
  converter.Convert(PlanHead("LSZH", "EHAM") + kRoute);
  root = Parse(converter.Pln());
  ASSERT_NE(root, nullptr);
  const Element& plan = *root->Child("FlightPlan.FlightPlan");
  EXPECT_EQ(TextOf(plan, "DepartureName"), "Z\xC3\xBCrich   Kloten  ");
}

}  // namespace
}  // namespace korvalin
