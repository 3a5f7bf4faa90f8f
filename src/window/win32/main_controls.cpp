#include "window/win32/main_controls.h"

#include "window/win32/skin_painter.h"

namespace korvalin {
namespace {

enum Id {
  kTabs = 100,
  kCopyright,
  kStatusBar,
  kPageMain = 200,
  kFmcPathGroup,
  kAircraftGroup,  // its four items follow
  kPathFmcLabel = 210,
  kPathFmc,
  kBrowseFmc,
  kPathPlnLabel,
  kPathPln,
  kBrowsePln,
  kConvert,
  kPageSettings = 300,
  kFsPathsGroup,
  kPathsGroup,
  kFs9Label,
  kFs9Path,
  kBrowseFs9,
  kFsxLabel,
  kFsxPath,
  kBrowseFsx,
  kRebuild,
  kSound,
  kUseSkins,
  kSkins,
};

// The window as designed at 96 dpi: client area 470 x 291.
constexpr int kMargin = 4;
constexpr int kCopyrightBand = 20;

}  // namespace

void MainControls::Create(HWND window, const SkinPainter& painter) {
  spgcntrl1.Create(window, kTabs, painter);
  spgcntrl1.AddTab("Converting");
  spgcntrl1.AddTab("Settings");

  tMain.Create(window, kPageMain, painter, spgcntrl1.hwnd());
  grpFMCPath.Create(tMain.hwnd(), kFmcPathGroup, "", painter);
  srdgrp1.Create(tMain.hwnd(), kAircraftGroup, {"iFly 737NG", "iFly 747-400", "iFly 737NGX", "iFly 747-400X"}, painter);
  lblPathFMC.Create(tMain.hwnd(), kPathFmcLabel, "Path to iFly FMC Flightplan:");
  // Ends the radio group for the arrow keys.
  SetWindowLongPtrW(lblPathFMC.hwnd(), GWL_STYLE, GetWindowLongPtrW(lblPathFMC.hwnd(), GWL_STYLE) | WS_GROUP);
  sedPathFMC.Create(tMain.hwnd(), kPathFmc, "", painter);
  btnBrowseFMC.Create(tMain.hwnd(), kBrowseFmc, "Browse...");
  lblPathPln.Create(tMain.hwnd(), kPathPlnLabel, "PLN will be saved into:");
  sedPathPLN.Create(tMain.hwnd(), kPathPln, "", painter);
  btnBrowsePLN.Create(tMain.hwnd(), kBrowsePln, "Browse...");
  sbtnConvert.Create(tMain.hwnd(), kConvert, "Convert it!");
  srdgrp1.SendToBack();
  grpFMCPath.SendToBack();
  srdgrp1.surface = Surface::Panel;
  for (Control* c : std::initializer_list<Control*>{&lblPathFMC, &btnBrowseFMC, &lblPathPln, &btnBrowsePLN})
    c->surface = Surface::Panel;

  tSettings.Create(window, kPageSettings, painter, spgcntrl1.hwnd());
  grpFSpaths.Create(tSettings.hwnd(), kFsPathsGroup, "", painter);
  grpPaths.Create(tSettings.hwnd(), kPathsGroup, "Paths to Flight Simulators:", painter);
  lblPFS9.Create(tSettings.hwnd(), kFs9Label, "FS9:");
  sedFS9Path.Create(tSettings.hwnd(), kFs9Path, "not found", painter);
  btnBrFS9.Create(tSettings.hwnd(), kBrowseFs9, "Browse...");
  lblPFSX.Create(tSettings.hwnd(), kFsxLabel, "FSX:");
  sedFSXPath.Create(tSettings.hwnd(), kFsxPath, "not found", painter);
  btnBrFSX.Create(tSettings.hwnd(), kBrowseFsx, "Browse...");
  btnRebuild.Create(tSettings.hwnd(), kRebuild, "Rebuild DB");
  chkSound.Create(tSettings.hwnd(), kSound, "Use sound", true);
  chkSound.SetChecked(true);
  // actSkinned ticks it: the controller says when.
  chkUseSkins.Create(tSettings.hwnd(), kUseSkins, "Use skins:", false);
  chkUseSkins.SetChecked(true);
  cbbSkins.Create(tSettings.hwnd(), kSkins, painter);
  grpPaths.SendToBack();
  grpFSpaths.SendToBack();
  for (Control* c : std::initializer_list<Control*>{&grpPaths, &lblPFS9, &btnBrFS9, &lblPFSX, &btnBrFSX, &btnRebuild,
                                                    &chkSound, &chkUseSkins})
    c->surface = Surface::Panel;

  lblCopyright.Create(window, kCopyright, "");
  ssbar.Create(window, kStatusBar, painter);
  ssbar.SetPanelText("Ready");

  // The Settings tab is the one in front until start-up switches.
  spgcntrl1.Select(1);
}

void MainControls::Layout(HWND window, int dpi) {
  RECT client;
  GetClientRect(window, &client);
  ssbar.Fit();
  const int bottom = client.bottom - ssbar.Height();
  const int margin = Scale(kMargin, dpi);
  MoveWindow(lblCopyright.hwnd(), Scale(8, dpi), bottom - Scale(kCopyrightBand - 3, dpi),
             client.right - Scale(16, dpi), Scale(14, dpi), TRUE);
  MoveWindow(spgcntrl1.hwnd(), margin, margin, client.right - 2 * margin,
             bottom - Scale(kCopyrightBand, dpi) - margin, TRUE);
  RECT area = spgcntrl1.PageArea();
  MapWindowPoints(spgcntrl1.hwnd(), window, reinterpret_cast<POINT*>(&area), 2);
  for (Page* page : {&tMain, &tSettings})
    MoveWindow(page->hwnd(), area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);

  // Converting: the aircraft, the plan file and the PLN file, then Convert below.
  grpFMCPath.Place({6, 2, 442, 158}, dpi);
  srdgrp1.PlaceColumns({16, 12, 422, 38}, dpi);
  lblPathFMC.Place({16, 60, 330, 14}, dpi);
  sedPathFMC.Place({16, 76, 336, 21}, dpi);
  btnBrowseFMC.Place({360, 75, 78, 23}, dpi);
  lblPathPln.Place({16, 108, 330, 14}, dpi);
  sedPathPLN.Place({16, 124, 336, 21}, dpi);
  btnBrowsePLN.Place({360, 123, 78, 23}, dpi);
  sbtnConvert.Place({162, 172, 130, 30}, dpi);

  // Settings: the simulator roots, then the table and the window's options.
  grpFSpaths.Place({6, 2, 442, 206}, dpi);
  grpPaths.Place({16, 12, 422, 84}, dpi);
  lblPFS9.Place({28, 37, 30, 14}, dpi);
  sedFS9Path.Place({60, 34, 284, 21}, dpi);
  btnBrFS9.Place({352, 33, 78, 23}, dpi);
  lblPFSX.Place({28, 65, 30, 14}, dpi);
  sedFSXPath.Place({60, 62, 284, 21}, dpi);
  btnBrFSX.Place({352, 61, 78, 23}, dpi);
  btnRebuild.Place({16, 108, 110, 25}, dpi);
  chkSound.Place({16, 146, 150, 17}, dpi);
  chkUseSkins.Place({16, 175, 78, 17}, dpi);
  cbbSkins.Place({98, 173, 170, 200}, dpi);
}

std::vector<Button*> MainControls::Buttons() {
  return {&btnBrowseFMC, &btnBrowsePLN, &sbtnConvert, &btnBrFS9, &btnBrFSX, &btnRebuild};
}

std::vector<HWND> MainControls::Themed() {
  std::vector<HWND> themed{chkSound.hwnd(), chkUseSkins.hwnd(), cbbSkins.hwnd()};
  for (int i = 0; i < 4; ++i) themed.push_back(srdgrp1.Item(i).hwnd());
  return themed;
}

}  // namespace korvalin
