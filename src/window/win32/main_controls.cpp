#include "window/win32/main_controls.h"

#include "window/win32/dpi.h"
#include "window/win32/skin_painter.h"

namespace korvalin {
namespace {

enum ControlId {
  TabsId = 100,
  CopyrightId,
  StatusBarId,
  ConvertingPageId = 200,
  ConvertingFrameId,
  AircraftChoiceId,     // its four items follow
  PlanPathRowId = 210,  // a path row takes three ids: label, box and Browse button
  PlnPathRowId = PlanPathRowId + 3,
  ConvertId = PlnPathRowId + 3,
  SettingsPageId = 300,
  SettingsFrameId,
  SimulatorPathsGroupId,
  Fs9PathRowId,
  FsxPathRowId = Fs9PathRowId + 3,
  RebuildId = FsxPathRowId + 3,
  SoundId,
  UseSkinsId,
  SkinsId,
};

constexpr int kMargin = 4;
constexpr int kCopyrightBand = 20;

// A path box between its label and its Browse button, which lie on a group box's panel.
void CreatePathRow(HWND page, int firstId, const std::string& caption, const std::string& path,
                   const SkinPainter& painter, Label& label, Edit& box, Button& browse) {
  label.Create(page, firstId, caption);
  box.Create(page, firstId + 1, path, painter);
  browse.Create(page, firstId + 2, "Browse...");
  label.surface = Surface::Panel;
  browse.surface = Surface::Panel;
}

}  // namespace

void MainControls::Create(HWND window, const SkinPainter& painter) {
  tabs.Create(window, TabsId, painter);
  tabs.AddTab("Converting");
  tabs.AddTab("Settings");

  convertingPage.Create(window, ConvertingPageId, painter, tabs.Handle());
  convertingFrame.Create(convertingPage.Handle(), ConvertingFrameId, "", painter);
  aircraftChoice.Create(convertingPage.Handle(), AircraftChoiceId,
                        {"iFly 737NG", "iFly 747-400", "iFly 737NGX", "iFly 747-400X"}, painter);
  CreatePathRow(convertingPage.Handle(), PlanPathRowId, "Path to iFly FMC Flightplan:", "", painter, planPathLabel,
                planPathBox, browsePlanButton);
  // Ends the radio group for the arrow keys.
  SetWindowLongPtrW(planPathLabel.Handle(), GWL_STYLE, GetWindowLongPtrW(planPathLabel.Handle(), GWL_STYLE) | WS_GROUP);
  CreatePathRow(convertingPage.Handle(), PlnPathRowId, "PLN will be saved into:", "", painter, plnPathLabel, plnPathBox,
                browsePlnButton);
  convertButton.Create(convertingPage.Handle(), ConvertId, "Convert it!");
  aircraftChoice.SendToBack();
  convertingFrame.SendToBack();
  aircraftChoice.surface = Surface::Panel;

  settingsPage.Create(window, SettingsPageId, painter, tabs.Handle());
  settingsFrame.Create(settingsPage.Handle(), SettingsFrameId, "", painter);
  simulatorPathsGroup.Create(settingsPage.Handle(), SimulatorPathsGroupId, "Paths to Flight Simulators:", painter);
  CreatePathRow(settingsPage.Handle(), Fs9PathRowId, "FS9:", "not found", painter, fs9Label, fs9PathBox,
                browseFs9Button);
  CreatePathRow(settingsPage.Handle(), FsxPathRowId, "FSX:", "not found", painter, fsxLabel, fsxPathBox,
                browseFsxButton);
  rebuildButton.Create(settingsPage.Handle(), RebuildId, "Rebuild DB");
  soundCheck.Create(settingsPage.Handle(), SoundId, "Use sound", true);
  soundCheck.SetChecked(true);
  // Not ticked by a click: the controller ticks it once the skins have been switched.
  useSkinsCheck.Create(settingsPage.Handle(), UseSkinsId, "Use skins:", false);
  useSkinsCheck.SetChecked(true);
  skinList.Create(settingsPage.Handle(), SkinsId, painter);
  simulatorPathsGroup.SendToBack();
  settingsFrame.SendToBack();
  for (Control* c : std::initializer_list<Control*>{&simulatorPathsGroup, &rebuildButton, &soundCheck, &useSkinsCheck})
    c->surface = Surface::Panel;

  copyrightLabel.Create(window, CopyrightId, "");
  statusBar.Create(window, StatusBarId, painter);
  statusBar.SetPanelText("Ready");

  // The Settings tab is the one in front until start-up switches.
  tabs.Select(1);
}

void MainControls::Layout(HWND window, int dpi) {
  RECT client;
  GetClientRect(window, &client);
  statusBar.Fit();
  const int bottom = client.bottom - statusBar.Height();
  const int margin = Scale(kMargin, dpi);
  MoveWindow(copyrightLabel.Handle(), Scale(8, dpi), bottom - Scale(kCopyrightBand - 3, dpi),
             client.right - Scale(16, dpi), Scale(14, dpi), TRUE);
  MoveWindow(tabs.Handle(), margin, margin, client.right - 2 * margin,
             bottom - Scale(kCopyrightBand, dpi) - margin, TRUE);
  RECT area = tabs.PageArea();
  MapWindowPoints(tabs.Handle(), window, reinterpret_cast<POINT*>(&area), 2);
  for (Page* page : {&convertingPage, &settingsPage})
    MoveWindow(page->Handle(), area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);

  // Converting: the aircraft, the plan file and the PLN file, then Convert below.
  convertingFrame.Place({6, 2, 442, 158}, dpi);
  aircraftChoice.PlaceColumns({16, 12, 422, 38}, dpi);
  planPathLabel.Place({16, 60, 330, 14}, dpi);
  planPathBox.Place({16, 76, 336, 21}, dpi);
  browsePlanButton.Place({360, 75, 78, 23}, dpi);
  plnPathLabel.Place({16, 108, 330, 14}, dpi);
  plnPathBox.Place({16, 124, 336, 21}, dpi);
  browsePlnButton.Place({360, 123, 78, 23}, dpi);
  convertButton.Place({162, 172, 130, 30}, dpi);

  // Settings: the simulator roots, then the table and the window's options.
  settingsFrame.Place({6, 2, 442, 206}, dpi);
  simulatorPathsGroup.Place({16, 12, 422, 84}, dpi);
  fs9Label.Place({28, 37, 30, 14}, dpi);
  fs9PathBox.Place({60, 34, 284, 21}, dpi);
  browseFs9Button.Place({352, 33, 78, 23}, dpi);
  fsxLabel.Place({28, 65, 30, 14}, dpi);
  fsxPathBox.Place({60, 62, 284, 21}, dpi);
  browseFsxButton.Place({352, 61, 78, 23}, dpi);
  rebuildButton.Place({16, 108, 110, 25}, dpi);
  soundCheck.Place({16, 146, 150, 17}, dpi);
  useSkinsCheck.Place({16, 175, 78, 17}, dpi);
  skinList.Place({98, 173, 170, 200}, dpi);
}

std::vector<Button*> MainControls::Buttons() {
  return {&browsePlanButton, &browsePlnButton, &convertButton, &browseFs9Button, &browseFsxButton, &rebuildButton};
}

std::vector<HWND> MainControls::Themed() {
  std::vector<HWND> themed{soundCheck.Handle(), useSkinsCheck.Handle(), skinList.Handle()};
  for (int i = 0; i < 4; ++i) themed.push_back(aircraftChoice.Item(i).Handle());
  return themed;
}

}  // namespace korvalin
