/*
 * Answers the command-line host's Windows questions: user-supplied paths become absolute with a
 * trailing backslash, and the rest comes from the shell, registry and file system members.
 */
#include "cli/win32_cli_host.h"

#include <io.h>

#include <cstdio>

#include "common/win_path.h"
#include "platform/win32/win32_text.h"

namespace korvalin {
namespace {

std::string FullPath(const std::string& path) {
  const std::wstring wide = Widen(path);
  const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  // Zero means failure, so the caller gets its input back unresolved.
  if (!n) return path;
  std::wstring full(n, L'\0');
  const DWORD got = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  // The sizing call counts the terminating null but this one doesn't: for C:\a, n is 5 and got is
  // 4.
  full.resize(got);
  return Narrow(full);
}

}  // namespace

std::string Win32CliHost::SimFolder(const std::string& userPath) { return WithTrailingBackslash(FullPath(userPath)); }

std::string Win32CliHost::DataFolder(const std::string& userPath, bool create) {
  if (!userPath.empty()) {
    std::string folder = WithTrailingBackslash(FullPath(userPath));
    if (create) fs_.CreateFolder(folder);
    return folder;
  }
  const std::string common = WithTrailingBackslash(shell_.SpecialFolder(ShellFolder::CommonAppData));
  if (create) CreateDataFolder(fs_, common);
  return DataFolderIn(common, '\\');
}

InstallPaths Win32CliHost::Discover() {
  InstallPaths paths;
  InitPaths(paths, registry_, shell_, fs_);
  return paths;
}

// False when stderr is redirected to a file or pipe.
bool Win32CliHost::ShowProgress() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace korvalin
