// korvalin.exe: the desktop program.
#include <windows.h>

#include <objbase.h>

#include "common/file_names.h"
#include "common/win_path.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"
#include "window/win32/app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  using namespace korvalin;
  // The folder dialog's newer look needs OLE on this thread.
  OleInitialize(nullptr);

  Win32FileSystem fs;
  Win32Registry registry;
  Win32Shell shell;
  // External skins live beside the program.
  const std::string skinFolder = WithTrailingBackslash(DialogFolderOf(shell.ExePath())) + "Skins\\";
  App app({fs, [] { return std::make_unique<Win32FileSystem>(); }, registry, shell,
           SkinCatalog(BuiltInSkins(), LoadExternalSkins(fs, skinFolder))});
  app.Start(showCommand);
  const int code = app.Run();
  OleUninitialize();
  return code;
}
