#pragma once
#include <windows.h>

namespace korvalin {

// Registers one of the program's window classes the first time it is asked for.
inline void RegisterWindowClass(const wchar_t* name, WNDPROC proc, LPCWSTR cursor = nullptr, HICON icon = nullptr) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (GetClassInfoExW(instance, name, &wc)) return;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hCursor = cursor ? LoadCursorW(nullptr, cursor) : nullptr;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

}  // namespace korvalin
