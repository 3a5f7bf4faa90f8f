#pragma once
#include <string>
#include <string_view>

namespace korvalin {

// Whether an entry of a folder listing can be used as one name below that folder. The
// engine's paths take '\' as a separator on every host, so a Linux file named
// "..\..\x.fltplan" would be read as another file; "." and ".." are steps, not names, and
// a control character has no place in a file name a simulator writes.
bool IsPlainName(std::string_view name);

// `text` fit for one line of a report on a terminal: control characters (C0, DEL and C1)
// are written as escapes ("\n", "\x1b", "\u009b"), so a file name cannot fake a line of
// its own or move the cursor. Everything else is kept as it is.
std::string EscapeForReport(std::string_view text);

}  // namespace korvalin
