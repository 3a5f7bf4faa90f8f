#pragma once
// The controls of frmMain under the names pilots' bug reports and the behaviour use.
#include <windows.h>

#include <vector>

#include "window/win32/controls.h"

namespace korvalin {

class SkinPainter;

struct MainControls {
  TabControl spgcntrl1;
  Page tMain;  // "Converting"
  GroupBox grpFMCPath;
  RadioGroup srdgrp1;
  Label lblPathFMC;
  Edit sedPathFMC;
  Button btnBrowseFMC;
  Label lblPathPln;
  Edit sedPathPLN;
  Button btnBrowsePLN;
  Button sbtnConvert;
  Page tSettings;  // "Settings"
  GroupBox grpFSpaths;
  GroupBox grpPaths;
  Label lblPFS9;
  Edit sedFS9Path;
  Button btnBrFS9;
  Label lblPFSX;
  Edit sedFSXPath;
  Button btnBrFSX;
  Button btnRebuild;
  CheckBox chkSound;
  CheckBox chkUseSkins;
  ComboBox cbbSkins;
  Label lblCopyright;
  StatusBar ssbar;

  // In tab order, with their design-time texts and states; the Settings tab in front.
  void Create(HWND window, const SkinPainter& painter);
  // Places everything for the window's client area and DPI.
  void Layout(HWND window, int dpi);
  // The page of a tab's index.
  Page& PageAt(int index) { return index == 0 ? tMain : tSettings; }
  std::vector<Button*> Buttons();
  // Check boxes, radio buttons and the combo box: the skin draws them without the theme.
  std::vector<HWND> Themed();
};

}  // namespace korvalin
