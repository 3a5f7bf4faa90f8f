#pragma once
#include <string>
#include <string_view>

namespace korvalin {

// UTF-8 text as plain ASCII, for Flight Simulator 2020, which refuses a flight plan with a
// letter beyond ASCII in its content or its file name. Latin letters lose their marks
// ("Zürich" -> "Zurich"), letters that are two in ASCII become two ("ß" -> "ss", "Æ" ->
// "AE"); every other character beyond ASCII, a byte that is no UTF-8, and '&' (which the
// simulator trips over in names) are left out. The rest of ASCII stays as it is.
std::string FoldToAscii(std::string_view utf8);

}  // namespace korvalin
