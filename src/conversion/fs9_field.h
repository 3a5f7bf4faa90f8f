#pragma once
#include <string>
#include <string_view>

namespace korvalin {

// A text as one value of an FS9 plan's line. Every text of the plan passes here, and a name
// is whatever a scenery or plan maker wrote: a control character (C0 with CR and LF, and
// DEL) becomes a blank, so that a name cannot end its line and add one of its own, and a
// ',' becomes ';', so that a name or code stays one field of a waypoint line instead of
// giving it a kind and a position of its own. Other bytes stay as they are: the plan is
// 8-bit Windows text, where 0x80 to 0x9F are letters and signs.
std::string Fs9Field(std::string_view text);

}  // namespace korvalin
