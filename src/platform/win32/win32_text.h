#pragma once
#include <windows.h>

#include <string>

namespace korvalin {

// Paths are UTF-8 inside the program; text that is not UTF-8 (a scenery.cfg written in the
// ANSI code page) is taken in that code page instead.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);
// The system's text for an error code, without the trailing period and line break.
std::string ErrorText(DWORD code);

}  // namespace korvalin
