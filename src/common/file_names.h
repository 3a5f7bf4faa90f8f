#pragma once
#include <string>

namespace korvalin {

// The file name of `path` without folder and extension, after the last backslash or slash
// (the Linux command line names host files); a name with no dot, or whose only
// dot is its first character, is kept whole.
std::string FileBaseName(const std::string& path);

// The part of `path` from the last "." after its last backslash, slash or colon, dot included;
// empty when there is none.
std::string FileExtension(const std::string& path);

// Whether `path` ends in the extension `ext` (".PLN"), letters compared without regard to
// case: the save dialog appends its default extension in lower case.
bool HasExtension(const std::string& path, const std::string& ext);

// The folder part of a file name as the file dialogs report it: up to the last backslash,
// which is kept only right after a drive ("C:\").
std::string DialogFolderOf(const std::string& path);

}  // namespace korvalin
