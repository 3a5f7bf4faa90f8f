#pragma once
#include <string>
#include <string_view>

namespace korvalin {

// Older scenery names and iFly plans are 8-bit text in the Windows-1252 code page; an XML
// plan that says it is UTF-8, and a table kept in UTF-8, must carry them as UTF-8, or
// "Zürich" reaches the simulator broken. The five bytes
// Windows-1252 leaves undefined become the control characters of the same number, as
// Windows itself converts them.
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace korvalin
