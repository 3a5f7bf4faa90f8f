#include "window/win32/system_dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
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

// A dialog template in memory: the words of DLGTEMPLATE and its items, each item aligned
// on a DWORD as DialogBoxIndirect requires.
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, WORD items, const std::wstring& title) {
    AddDword(style);
    AddDword(0);  // extended style
    words_.push_back(items);
    for (int i = 0; i < 4; ++i) words_.push_back(0);  // placed when it opens
    words_.push_back(0);                              // no menu
    words_.push_back(0);                              // the dialog class
    AddText(title);
    words_.push_back(8);  // DS_SETFONT's point size and face
    AddText(L"MS Shell Dlg");
  }
  void AddItem(DWORD style, WORD id, WORD systemClass, const std::wstring& text) {
    if (words_.size() % 2) words_.push_back(0);
    AddDword(style);
    AddDword(0);
    for (int i = 0; i < 4; ++i) words_.push_back(0);  // placed when the dialog opens
    words_.push_back(id);
    words_.push_back(0xFFFF);
    words_.push_back(systemClass);
    AddText(text);
    words_.push_back(0);  // no creation data
  }
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void AddDword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void AddText(const std::wstring& text) {
    words_.insert(words_.end(), text.begin(), text.end());
    words_.push_back(0);
  }
  std::vector<WORD> words_;
};

constexpr WORD kLongTextId = 100;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kButtonClass = 0x0080;

RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor.rcWork;
}

// The height `text` takes in `font` when its lines wrap at `width` pixels.
int TextHeight(HFONT font, const std::wstring& text, int width) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  RECT area{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return area.bottom;
}

// Sizes the long message's dialog to its text, at most to the work area, and centres it there.
void FitLongMessage(HWND dialog, const std::wstring& text) {
  const RECT work = WorkAreaOf(GetParent(dialog) ? GetParent(dialog) : dialog);
  RECT units{4, 4, 50, 14};  // margin, margin, button width, button height
  MapDialogRect(dialog, &units);
  const int margin = units.left, buttonWidth = units.right, buttonHeight = units.bottom;
  const HWND edit = GetDlgItem(dialog, kLongTextId);
  const int textWidth = std::min<int>(600, (work.right - work.left) * 2 / 3);
  const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  RECT frame{0, 0, textWidth + scrollWidth + 2 * margin + 8,
             TextHeight(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), text, textWidth) + buttonHeight +
                 3 * margin + 8};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  const int width = frame.right - frame.left;
  const int height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
  SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);
  RECT client;
  GetClientRect(dialog, &client);
  MoveWindow(edit, margin, margin, client.right - 2 * margin, client.bottom - buttonHeight - 3 * margin, TRUE);
  MoveWindow(GetDlgItem(dialog, IDOK), (client.right - buttonWidth) / 2, client.bottom - buttonHeight - margin,
             buttonWidth, buttonHeight, TRUE);
}

INT_PTR CALLBACK LongMessageEvent(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto& text = *reinterpret_cast<const std::wstring*>(lParam);
      SetDlgItemTextW(dialog, kLongTextId, text.c_str());
      FitLongMessage(dialog, text);
      SetFocus(GetDlgItem(dialog, IDOK));
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) break;
      EndDialog(dialog, IDOK);
      return TRUE;
    default: break;
  }
  return FALSE;
}

// Whether a message box would hold `text` within the work area: it grows with its text
// and would put its title bar and OK button off the screen.
bool FitsMessageBox(HWND owner, const std::wstring& text) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  const RECT work = WorkAreaOf(owner);
  // The box's text is at most about half the screen wide; its frame, icon row and button
  // take the rest of the margin.
  const int height = TextHeight(font, text, (work.right - work.left) / 2);
  DeleteObject(font);
  return height + 160 <= work.bottom - work.top;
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
  const std::wstring wide = Widen(text);
  if (FitsMessageBox(owner_, wide)) {
    MessageBoxW(owner_, wide.c_str(), Widen(kMessageTitle).c_str(), MB_OK | icon);
    return;
  }
  // Too long for a message box: the text scrolls in a box of its own.
  MessageBeep(icon);
  DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 2, Widen(kMessageTitle));
  dialog.AddItem(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, kLongTextId, kEditClass,
                 L"");
  dialog.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, kButtonClass, L"OK");
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner_, LongMessageEvent,
                          reinterpret_cast<LPARAM>(&wide));
}

bool SystemDialogs::Ask(const std::string& question) {
  return MessageBoxW(owner_, Widen(question).c_str(), Widen(kMessageTitle).c_str(), MB_YESNO | MB_ICONQUESTION) ==
         IDYES;
}

}  // namespace korvalin
