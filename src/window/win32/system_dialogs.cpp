#include "window/win32/system_dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "platform/win32/win32_text.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

// A file dialog's filter: pairs of NUL-ended texts, the list ended by one more NUL (the
// string's own).
std::wstring Filter(const std::string& caption, const std::string& extension) {
  std::wstring filter;
  for (const std::string& part : {caption, "*" + extension, std::string("All files (*.*)"), std::string("*.*")}) {
    filter += Widen(part);
    filter += L'\0';
  }
  return filter;
}

std::optional<std::string> FileDialog(HWND owner, bool save, const std::string& initialFolder,
                                      const std::string& fileName, const PlanKind& kind) {
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring name = Widen(fileName);
  if (name.size() < file.size()) std::copy(name.begin(), name.end(), file.begin());
  const std::wstring folder = Widen(initialFolder);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner;
  const std::wstring filter =
      save ? Filter("MS Flight Simulator flightplan (*.pln)", ".pln") : Filter(kind.filter, kind.extension);
  const std::wstring extension = Widen(save ? "pln" : kind.extension + 1);
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrDefExt = extension.c_str();
  // The program's current folder stays where it was; the save dialog asks nothing about
  // replacing a file: the status line warns instead.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
              (save ? 0 : OFN_FILEMUSTEXIST);
  const BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (!ok) return std::nullopt;
  return Narrow(file.data());
}

int CALLBACK FolderDialogEvent(HWND hwnd, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED) SetWindowTextW(hwnd, reinterpret_cast<const wchar_t*>(data));
  return 0;
}

}  // namespace

std::optional<std::string> SystemDialogs::OpenPlan(const std::string& initialFolder, const std::string& fileName,
                                                   const PlanKind& kind) {
  return FileDialog(owner_, false, initialFolder, fileName, kind);
}

std::optional<std::string> SystemDialogs::SavePln(const std::string& initialFolder, const std::string& fileName) {
  return FileDialog(owner_, true, initialFolder, fileName, kFltplan);
}

std::optional<std::string> SystemDialogs::BrowseFolder(const std::string& caption) {
  PIDLIST_ABSOLUTE root = nullptr;
  SHGetSpecialFolderLocation(owner_, CSIDL_DRIVES, &root);
  const std::wstring title = Widen(caption);
  BROWSEINFOW info{};
  info.hwndOwner = owner_;
  info.pidlRoot = root;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
  info.lpfn = FolderDialogEvent;
  info.lParam = reinterpret_cast<LPARAM>(title.c_str());
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  std::optional<std::string> folder;
  if (chosen) {
    std::vector<wchar_t> path(32768, L'\0');
    if (SHGetPathFromIDListEx(chosen, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT))
      folder = Narrow(path.data());
    CoTaskMemFree(chosen);
  }
  CoTaskMemFree(root);
  return folder;
}

void SystemDialogs::Message(const std::string& text, MessageKind kind) {
  const UINT icon = kind == MessageKind::Error ? MB_ICONERROR : MB_ICONWARNING;
  MessageBoxW(owner_, Widen(text).c_str(), Widen(kMessageTitle).c_str(), MB_OK | icon);
}

bool SystemDialogs::Ask(const std::string& question) {
  return MessageBoxW(owner_, Widen(question).c_str(), Widen(kMessageTitle).c_str(), MB_YESNO | MB_ICONQUESTION) ==
         IDYES;
}

}  // namespace korvalin
