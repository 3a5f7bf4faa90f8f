#include "window/win32/main_controls.h"

#include <algorithm>
#include <array>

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
  PlanPathRowId = 210,  // a path row takes three ids: label, box and Browse button
  PlnPathRowId = PlanPathRowId + 3,
  ConvertId = PlnPathRowId + 3,
  AircraftChoiceId = 250,  // its items follow, one per aircraft
  SettingsPageId = 300,
  SettingsFrameId,
  SimulatorPathsGroupId,
  RebuildId,
  SoundId,
  UseSkinsId,
  SkinsId,
  RootRowsId = 320,  // three ids a simulator, by its place in Simulators()
  MsfsPlanRowId = 380,
};

// The root rows on the Settings tab, one below the other; the window is laid out for two.
constexpr int kRootRowPitch = 28;
constexpr int kRootRowsLaidOut = 2;
constexpr int kRootLabelWidth = 30;
constexpr int kAircraftFrameWidth = 422;

constexpr int kMargin = 4;
constexpr int kCopyrightBand = 20;

// A root row's ids follow from its simulator's place in the table, whenever it is made.
int SimulatorIndex(Sim sim) {
  const std::vector<Simulator>& all = Simulators();
  return static_cast<int>(std::find_if(all.begin(), all.end(), [sim](const Simulator& s) { return s.sim == sim; }) -
                          all.begin());
}

// A path box between its label and its Browse button, which lie on a group box's panel.
void CreatePathRow(HWND page, int firstId, const std::string& caption, const std::string& path,
                   const SkinPainter& painter, Label& label, Edit& box, Button& browse) {
  label.Create(page, firstId, caption);
  box.Create(page, firstId + 1, path, painter);
  browse.Create(page, firstId + 2, kBrowseCaption);
  label.surface = Surface::Panel;
  browse.surface = Surface::Panel;
}

// A simulator's root row, saying "not found".
std::unique_ptr<RootRow> MakeRootRow(HWND page, Sim sim, const SkinPainter& painter) {
  auto row = std::make_unique<RootRow>();
  row->sim = sim;
  CreatePathRow(page, RootRowsId + 3 * SimulatorIndex(sim), RootRowCaption(sim), kNotFound, painter, row->label,
                row->box, row->browse);
  return row;
}

// A row's controls in tab order.
std::array<Control*, 3> Parts(PathRow& row) { return {&row.label, &row.box, &row.browse}; }

}  // namespace

void MainControls::Create(HWND window, const SkinPainter& painter) {
  tabs.Create(window, TabsId, painter);
  tabs.AddTab(kConvertingTab);
  tabs.AddTab(kSettingsTab);

  convertingPage.Create(window, ConvertingPageId, painter, tabs.Handle());
  convertingFrame.Create(convertingPage.Handle(), ConvertingFrameId, "", painter);
  aircraftChoice.Create(convertingPage.Handle(), AircraftChoiceId, painter);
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

void MainControls::SetRootRows(const std::vector<Sim>& sims, const SkinPainter& painter) {
  std::vector<std::unique_ptr<RootRow>> rows;
  for (Sim sim : sims) {
    const auto kept = std::find_if(rootRows.begin(), rootRows.end(),
                                   [sim](const std::unique_ptr<RootRow>& row) { return row && row->sim == sim; });
    rows.push_back(kept != rootRows.end() ? std::move(*kept) : MakeRootRow(settingsPage.Handle(), sim, painter));
  }
  for (const std::unique_ptr<RootRow>& gone : rootRows)
    if (gone)
      for (Control* c : Parts(*gone)) c->Destroy();
  rootRows = std::move(rows);
  StackPathRows();
}

void MainControls::StackPathRows() {
  HWND previous = nullptr;
  for (PathRow* row : PathRows()) {
    for (Control* c : Parts(*row)) {
      StackAfter(c->Handle(), previous);
      previous = c->Handle();
    }
  }
}

bool MainControls::ShowMsfsPlanRow(const SkinPainter& painter) {
  if (msfsPlanRow) return false;
  msfsPlanRow = std::make_unique<PathRow>();
  CreatePathRow(settingsPage.Handle(), MsfsPlanRowId, kMsfsPlanFolderCaption, kNotChosen, painter, msfsPlanRow->label,
                msfsPlanRow->box, msfsPlanRow->browse);
  StackPathRows();
  return true;
}

std::vector<PathRow*> MainControls::PathRows() const {
  std::vector<PathRow*> rows;
  for (const std::unique_ptr<RootRow>& row : rootRows) rows.push_back(row.get());
  if (msfsPlanRow) rows.push_back(msfsPlanRow.get());
  return rows;
}

int MainControls::ExtraHeight(int dpi) const {
  const int aircraft = (aircraftChoice.Lines(kAircraftFrameWidth, dpi) - 1) * RadioGroup::kLinePitch;
  const int roots = std::max(0, static_cast<int>(PathRows().size()) - kRootRowsLaidOut) * kRootRowPitch;
  return std::max(aircraft, roots);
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

  LayOutConverting(dpi);
  LayOutSettings(dpi);
}

void MainControls::LayOutConverting(int dpi) {
  // The aircraft, the plan file and the PLN file, then Convert below; the frame grows by a
  // line for each line of aircraft, and what lies below it moves down.
  const int below = (aircraftChoice.Lines(kAircraftFrameWidth, dpi) - 1) * RadioGroup::kLinePitch;
  convertingFrame.Place({6, 2, 442, 158 + below}, dpi);
  aircraftChoice.PlaceColumns({16, 12, kAircraftFrameWidth, RadioGroup::kOneLineHeight + below}, dpi);
  planPathLabel.Place({16, 60 + below, 330, 14}, dpi);
  planPathBox.Place({16, 76 + below, 336, 21}, dpi);
  browsePlanButton.Place({360, 75 + below, 78, 23}, dpi);
  plnPathLabel.Place({16, 108 + below, 330, 14}, dpi);
  plnPathBox.Place({16, 124 + below, 336, 21}, dpi);
  browsePlnButton.Place({360, 123 + below, 78, 23}, dpi);
  convertButton.Place({162, 172 + below, 130, 30}, dpi);
}

void MainControls::LayOutSettings(int dpi) {
  // The simulator roots, then the table and the window's options. The group grows by a row
  // for each simulator beyond two, and what lies below it moves down; the names take the
  // room the longest needs.
  const std::vector<PathRow*> pathRows = PathRows();
  const int rows = kRootRowPitch * std::max(kRootRowsLaidOut, static_cast<int>(pathRows.size()));
  const int below = rows - kRootRowsLaidOut * kRootRowPitch;
  int labelWidth = kRootLabelWidth;
  for (const PathRow* row : pathRows) labelWidth = std::max(labelWidth, row->label.CaptionWidth(dpi));
  const int boxLeft = 28 + labelWidth + 2;
  settingsFrame.Place({6, 2, 442, 206 + below}, dpi);
  simulatorPathsGroup.Place({16, 12, 422, 28 + rows}, dpi);
  for (size_t i = 0; i < pathRows.size(); ++i) {
    const int top = 33 + kRootRowPitch * static_cast<int>(i);
    pathRows[i]->label.Place({28, top + 4, labelWidth, 14}, dpi);
    pathRows[i]->box.Place({boxLeft, top + 1, 344 - boxLeft, 21}, dpi);
    pathRows[i]->browse.Place({352, top, 78, 23}, dpi);
  }
  rebuildButton.Place({16, 108 + below, 110, 25}, dpi);
  soundCheck.Place({16, 146 + below, 150, 17}, dpi);
  useSkinsCheck.Place({16, 175 + below, 78, 17}, dpi);
  skinList.Place({98, 173 + below, 170, 200}, dpi);
}

RootRow* MainControls::RootRowOf(Sim sim) const {
  for (const std::unique_ptr<RootRow>& row : rootRows)
    if (row->sim == sim) return row.get();
  return nullptr;
}

std::vector<Button*> MainControls::Buttons() {
  std::vector<Button*> buttons{&browsePlanButton, &browsePlnButton, &convertButton};
  for (PathRow* row : PathRows()) buttons.push_back(&row->browse);
  buttons.push_back(&rebuildButton);
  return buttons;
}

std::vector<HWND> MainControls::Themed() {
  std::vector<HWND> themed{soundCheck.Handle(), useSkinsCheck.Handle(), skinList.Handle()};
  for (int i = 0; i < aircraftChoice.Count(); ++i) themed.push_back(aircraftChoice.Item(i).Handle());
  return themed;
}

}  // namespace korvalin
