#pragma once
// The controls of the main window, named by what each one is for.
#include <windows.h>

#include <memory>
#include <vector>

#include "common/simulator.h"
#include "window/win32/controls.h"

namespace korvalin {

class SkinPainter;

// The main window's client area, in layout pixels, with two root rows and a line of
// aircraft: the controls fill it as designed, and it grows for more.
constexpr int kClientWidth = 470;
constexpr int kClientHeight = 291;

// A folder on the Settings tab: its name, the folder and a Browse button.
struct PathRow {
  Label label;
  Edit box;
  Button browse;
};
// A simulator's root.
struct RootRow : PathRow {
  Sim sim;
};

struct MainControls {
  TabControl tabs;
  Page convertingPage;
  GroupBox convertingFrame;  // around the aircraft and both files
  RadioGroup aircraftChoice;
  Label planPathLabel;
  Edit planPathBox;
  Button browsePlanButton;
  Label plnPathLabel;
  Edit plnPathBox;
  Button browsePlnButton;
  Button convertButton;
  Page settingsPage;
  GroupBox settingsFrame;  // around everything on the page
  GroupBox simulatorPathsGroup;
  std::vector<std::unique_ptr<RootRow>> rootRows;  // in the order SetRootRows was given
  std::unique_ptr<PathRow> msfsPlanRow;            // below the root rows, once MSFS is offered
  Button rebuildButton;
  CheckBox soundCheck;
  CheckBox useSkinsCheck;
  ComboBox skinList;
  Label copyrightLabel;
  StatusBar statusBar;

  // In tab order, with the texts and states they have until start-up, yet without root
  // rows and aircraft; the Settings tab in front.
  void Create(HWND window, const SkinPainter& painter);
  // A root row per simulator, first in the Settings page's tab order: a row kept keeps its
  // controls, a new one says "not found".
  void SetRootRows(const std::vector<Sim>& sims, const SkinPainter& painter);
  // The MSFS plan folder's row, made by the first call; true when it was made now.
  bool ShowMsfsPlanRow(const SkinPainter& painter);
  // How much taller than kClientHeight the client area must be for the rows and aircraft;
  // their captions are measured with the font they have.
  int ExtraHeight(int dpi) const;
  // Places everything for the window's client area and DPI.
  void Layout(HWND window, int dpi);
  // The page of a tab's index.
  Page& PageAt(int index) { return index == 0 ? convertingPage : settingsPage; }
  RootRow* RootRowOf(Sim sim) const;  // null for a simulator without a row
  // The rows of the simulator paths group, in tab order.
  std::vector<PathRow*> PathRows() const;
  std::vector<Button*> Buttons();
  // Check boxes, radio buttons and the combo box: the skin draws them without the theme.
  std::vector<HWND> Themed();

 private:
  void LayOutConverting(int dpi);
  void LayOutSettings(int dpi);
  // Puts the rows of the simulator paths group first in the Settings page's tab order.
  void StackPathRows();
};

}  // namespace korvalin
