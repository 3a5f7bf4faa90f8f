#pragma once
// The system's modal dialogs: open and save a file, pick a folder, a message box.
#include <windows.h>

#include "window/window_ports.h"

namespace korvalin {

class SystemDialogs : public Dialogs {
 public:
  // The window the dialogs belong to; it may still be hidden during start-up.
  void SetOwner(HWND owner) { owner_ = owner; }

  std::optional<std::string> OpenPlan(const std::string& initialFolder, const std::string& fileName,
                                      const PlanKind& kind) override;
  std::optional<std::string> SavePln(const std::string& initialFolder, const std::string& fileName) override;
  std::optional<std::string> BrowseFolder(const std::string& caption) override;
  void Message(const std::string& text, MessageKind kind) override;
  bool Ask(const std::string& question) override;

 private:
  HWND owner_ = nullptr;
};

}  // namespace korvalin
