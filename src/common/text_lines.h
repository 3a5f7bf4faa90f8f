#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvalin {

using Lines = std::vector<std::string>;

// The UTF-8 byte-order mark: Windows Notepad starts a UTF-8 file with it, and FSX's flight
// plans carry it.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Splits text at CR LF, lone CR or lone LF; a NUL ends the text; a break at the very end
// adds no empty line; a UTF-8 byte-order mark at the very start is skipped.
Lines SplitLines(std::string_view text);
// Every line followed by CR LF, the last one too.
std::string JoinLines(const Lines& lines);

}  // namespace korvalin
