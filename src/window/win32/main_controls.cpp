#include "window/win32/main_controls.h"

#include "installation/aircraft.h"
#include "window/win32/dpi.h"
#include "window/win32/skin_painter.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

enum ControlId {
  TabsId = 100,
  CopyrightId,
  StatusBarId,
  ConvertingPageId = 200,
  ConvertingFrameId,
  AircraftChoiceId,     // its items follow, one per aircraft
  PlanPathRowId = 210,  // a path row takes three ids: label, box and Browse button
  PlnPathRowId = PlanPathRowId + 3,
  ConvertId = PlnPathRowId + 3,
  SettingsPageId = 300,
  SettingsFrameId,
  SimulatorPathsGroupId,
  RebuildId,
  SoundId,
  UseSkinsId,
  SkinsId,
  RootRowsId = 320,  // three ids a simulator
};

// The root rows on the Settings tab, one below the other.
constexpr int kRootRowPitch = 28;

constexpr int kMargin = 4;
constexpr int kCopyrightBand = 20;

// A path box between its label and its Browse button, which lie on a group box's panel.
void CreatePathRow(HWND page, int firstId, const std::string& caption, const std::string& path,
                   const SkinPainter& painter, Label& label, Edit& box, Button& browse) {
  label.Create(page, firstId, caption);
  box.Create(page, firstId + 1, path, painter);
  browse.Create(page, firstId + 2, kBrowseCaption);
  label.surface = Surface::Panel;
  browse.surface = Surface::Panel;
}

}  // namespace

void MainControls::Create(HWND window, const SkinPainter& painter) {
  tabs.Create(window, TabsId, painter);
  tabs.AddTab(kConvertingTab);
  tabs.AddTab(kSettingsTab);

  convertingPage.Create(window, ConvertingPageId, painter, tabs.Handle());
  convertingFrame.Create(convertingPage.Handle(), ConvertingFrameId, "", painter);
  std::vector<std::string> captions;
  for (const AircraftType& type : AircraftTypes()) captions.push_back(type.caption);
  aircraftChoice.Create(convertingPage.Handle(), AircraftChoiceId, captions, painter);
  CreatePathRow(convertingPage.Handle(), PlanPathRowId, kPlanPathCaption, "", painter, planPathLabel, planPathBox,
                browsePlanButton);
  // Ends the radio group for the arrow keys.
  SetWindowLongPtrW(planPathLabel.Handle(), GWL_STYLE, GetWindowLongPtrW(planPathLabel.Handle(), GWL_STYLE) | WS_GROUP);
  CreatePathRow(convertingPage.Handle(), PlnPathRowId, kPlnPathCaption, "", painter, plnPathLabel, plnPathBox,
                browsePlnButton);
  convertButton.Create(convertingPage.Handle(), ConvertId, kConvertCaption);
  aircraftChoice.SendToBack();
  convertingFrame.SendToBack();
  aircraftChoice.surface = Surface::Panel;

  settingsPage.Create(window, SettingsPageId, painter, tabs.Handle());
  settingsFrame.Create(settingsPage.Handle(), SettingsFrameId, "", painter);
  simulatorPathsGroup.Create(settingsPage.Handle(), SimulatorPathsGroupId, kSimulatorPathsCaption, painter);
  int rowId = RootRowsId;
  for (const Simulator& simulator : Simulators()) {
    auto row = std::make_unique<RootRow>();
    row->sim = simulator.sim;
    CreatePathRow(settingsPage.Handle(), rowId, RootRowCaption(simulator.sim), kNotFound, painter, row->label, row->box,
                  row->browse);
    rowId += 3;
    rootRows.push_back(std::move(row));
  }
  rebuildButton.Create(settingsPage.Handle(), RebuildId, kRebuildCaption);
  soundCheck.Create(settingsPage.Handle(), SoundId, kSoundCaption, true);
  soundCheck.SetChecked(true);
  // Not ticked by a click: the controller ticks it once the skins have been switched.
  useSkinsCheck.Create(settingsPage.Handle(), UseSkinsId, kUseSkinsCaption, false);
  useSkinsCheck.SetChecked(true);
  skinList.Create(settingsPage.Handle(), SkinsId, painter);
  simulatorPathsGroup.SendToBack();
  settingsFrame.SendToBack();
  for (Control* c : std::initializer_list<Control*>{&simulatorPathsGroup, &rebuildButton, &soundCheck, &useSkinsCheck})
    c->surface = Surface::Panel;

  copyrightLabel.Create(window, CopyrightId, "");
  statusBar.Create(window, StatusBarId, painter);
  statusBar.SetPanelText(kReady);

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
  MoveWindow(tabs.Handle(), margin, margin, client.right - 2 * margin, bottom - Scale(kCopyrightBand, dpi) - margin,
             TRUE);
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
  // The group grows by a row for each simulator, and what lies below it moves down.
  const int rows = kRootRowPitch * static_cast<int>(rootRows.size());
  const int below = rows - 2 * kRootRowPitch;
  settingsFrame.Place({6, 2, 442, 206 + below}, dpi);
  simulatorPathsGroup.Place({16, 12, 422, 28 + rows}, dpi);
  for (size_t i = 0; i < rootRows.size(); ++i) {
    const int top = 33 + kRootRowPitch * static_cast<int>(i);
    rootRows[i]->label.Place({28, top + 4, 30, 14}, dpi);
    rootRows[i]->box.Place({60, top + 1, 284, 21}, dpi);
    rootRows[i]->browse.Place({352, top, 78, 23}, dpi);
  }
  rebuildButton.Place({16, 108 + below, 110, 25}, dpi);
  soundCheck.Place({16, 146 + below, 150, 17}, dpi);
  useSkinsCheck.Place({16, 175 + below, 78, 17}, dpi);
  skinList.Place({98, 173 + below, 170, 200}, dpi);
}

RootRow& MainControls::RootRowOf(Sim sim) const {
  for (const std::unique_ptr<RootRow>& row : rootRows)
    if (row->sim == sim) return *row;
  return *rootRows.front();  // every simulator has a row
}

std::vector<Button*> MainControls::Buttons() {
  std::vector<Button*> buttons{&browsePlanButton, &browsePlnButton, &convertButton};
  for (const std::unique_ptr<RootRow>& row : rootRows) buttons.push_back(&row->browse);
  buttons.push_back(&rebuildButton);
  return buttons;
}

std::vector<HWND> MainControls::Themed() {
  std::vector<HWND> themed{soundCheck.Handle(), useSkinsCheck.Handle(), skinList.Handle()};
  for (size_t i = 0; i < AircraftTypes().size(); ++i)
    themed.push_back(aircraftChoice.Item(static_cast<int>(i)).Handle());
  return themed;
}

}  // namespace korvalin
