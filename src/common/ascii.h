#pragma once
#include <string>
#include <string_view>

namespace korvalin {

// Names in file systems, INI files and the registry are matched the way Windows matches
// them: letters a-z and A-Z are the same, every other byte only equals itself. Bytes above
// 0x7F (names in an ANSI code page) are left alone, whatever the user's locale.
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string AsciiUpper(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view end);
// Ordinal order of the upper-cased bytes, taken as unsigned: the order NTFS keeps a
// folder's names in.
bool LessNoCase(std::string_view a, std::string_view b);

// The space and every byte below it: what plan fields and scenery names are trimmed of.
constexpr bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }
std::string_view TrimBlanksAndControls(std::string_view text);

}  // namespace korvalin
