// The saved settings, the skin list and the skin choice.
#include "window/controller_fixture.h"

namespace korvalin {
namespace {

// Positions matter here as well as names: IndexOf turns a name into its place in this list, so
// MacOS is 4 and Steam is 6.
const std::vector<std::string> kSortedSkins = {"Air",   "Aluminium",    "FalloutStyle", "KaraKum",
                                               "MacOS", "Snow Leopard", "Steam"};

class SettingsTest : public ControllerTest {
 protected:
  void SetUp() override {
    MakeMachine();
    Fs9Table();
  }
  // Call it before Open, since Startup reads the saved settings.
  void Settings(const std::string& text) { fs.AddFile(kSettings, text); }
  // Start-up and first show, keeping the log.
  MainController& Open() {
    // Startup has to come first: it settles the skin name that FirstShow then looks up in the
    // list.
    MainController& window = Make();
    window.Startup();
    window.FirstShow();
    return window;
  }
  // The match is exact in case. An unknown name gives 7, one past the end, which PickSkin ignores
  // as out of range when the list holds these seven.
  static int IndexOf(const std::string& skin) {
    return static_cast<int>(std::find(kSortedSkins.begin(), kSortedSkins.end(), skin) - kSortedSkins.begin());
  }
};

TEST_F(SettingsTest, NoSettingsFileMeansAirWithSkinsAndSoundOn) {
  Open();
  // Startup paints Air before it reads the settings; with no saved name and skins left on, nothing
  // repaints.
  EXPECT_EQ(view.Applied(), std::vector<std::string>{"Air"});
  EXPECT_TRUE(view.soundChecked);
  EXPECT_TRUE(view.useSkinsChecked);
  EXPECT_TRUE(view.skinListEnabled);
  EXPECT_EQ(view.skinList, kSortedSkins);
  EXPECT_EQ(view.selectedSkin, 0);
  EXPECT_FALSE(fs.Has(kSettings));
}

TEST_F(SettingsTest, SavedSettingsAreRestored) {
  // `applied` lists every paint in order. Air comes first because Startup paints before reading
  // the file. In the last case MacOS is painted while skins still count as on, then FlipSkins
  // switches to the plain look. Only the value 1 means on, so "yes" and 2 both switch off.
  struct Case {
    const char* file;
    std::vector<std::string> applied;
    bool skins, sound;
    int selected;
  } cases[] = {
      {"SkinName=Steam", {"Air", "Steam"}, true, true, 6},
      {"SkinName=steam\r\nSkinActive=1\r\nSound=1", {"Air", "Steam"}, true, true, 6},
      {"SkinActive=0", {"Air", "(plain)"}, false, true, 0},
      {"SkinActive=yes\r\nSound=2", {"Air", "(plain)"}, false, false, 0},
      {"SkinActive=\r\nSound=", {"Air"}, true, true, 0},  // empty counts as missing
      {"SkinName=Marble", {"Air"}, true, true, -1},       // a skin we do not have keeps the look
      {"SkinName=MacOS\r\nSkinActive=0\r\nSound=0", {"Air", "MacOS", "(plain)"}, false, false, 4},
  };
  for (const Case& c : cases) {
    log.clear();
    Settings(std::string("[Program]\r\n") + c.file + "\r\n");
    Open();
    EXPECT_EQ(view.Applied(), c.applied) << c.file;
    EXPECT_EQ(view.useSkinsChecked, c.skins) << c.file;
    EXPECT_EQ(view.skinListEnabled, c.skins) << c.file;
    EXPECT_EQ(view.soundChecked, c.sound) << c.file;
    EXPECT_EQ(view.selectedSkin, c.selected) << c.file;
    // The view outlives each controller, and start-up reports the skins switch only when it is
    // off. Without this reset, a case with skins on would still see the false left by the case
    // before.
    view.useSkinsChecked = view.skinListEnabled = true;
  }
}

TEST_F(SettingsTest, CloseWritesTheSettingsThatTheNextStartRestores) {
  MainController& window = Open();
  window.PickSkin(IndexOf("MacOS"));
  window.ToggleSkins();
  window.SetSound(false);
  window.Close();
  EXPECT_EQ(fs.Contents(kSettings), "[Program]\r\nSkinName=MacOS\r\nSkinActive=0\r\nSound=0\r\n");

  log.clear();
  MainController& again = Open();
  EXPECT_TRUE(Logged("use skins 0"));
  EXPECT_TRUE(Logged("sound 0"));
  EXPECT_EQ(view.selectedSkin, IndexOf("MacOS"));
  again.ToggleSkins();
  // The name is kept while skins are off, so switching them on again paints MacOS, not Air.
  EXPECT_EQ(view.Applied().back(), "MacOS");
  again.Close();
  EXPECT_EQ(fs.Contents(kSettings), "[Program]\r\nSkinName=MacOS\r\nSkinActive=1\r\nSound=0\r\n");
}

TEST_F(SettingsTest, SettingsThatCannotBeWrittenDoNotKeepTheWindowOpen) {
  Settings("[Program]\r\nSound=0\r\n");
  MainController& window = Open();
  fs.Lock(kSettings);
  log.clear();
  window.Close();
  // The first failed write ends WriteSettings, so the pilot gets one message rather than one per
  // setting.
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find(kSettings), std::string::npos) << dialogs.messages[0];
  EXPECT_EQ(fs.Contents(kSettings), "[Program]\r\nSound=0\r\n");
}

TEST_F(SettingsTest, AWriteFailingAtAnyStepKeepsTheOldSettingsAndSaysSo) {
  Settings("[Program]\r\nSound=0\r\n");
  for (WriteStep step : {WriteStep::CreateTemporary, WriteStep::Write, WriteStep::Flush, WriteStep::Commit}) {
    SCOPED_TRACE(static_cast<int>(step));
    MainController& window = Open();
    window.ToggleSkins();
    fs.FailWrite(kSettings, step);
    // The dialogs are shared by all four rounds, so earlier messages would spoil the count.
    dialogs.messages.clear();
    window.Close();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
              std::string("Cannot create file \"") + kSettings + "\". There is not enough space on the disk");
    EXPECT_EQ(fs.Contents(kSettings), "[Program]\r\nSound=0\r\n");
    // A failure after the temporary file was created must not leave that file behind.
    for (const std::string& path : fs.FilePaths())
      EXPECT_FALSE(IsTemporaryName(path.substr(path.rfind('\\') + 1))) << path;
  }
}

using SkinListTest = SettingsTest;

TEST_F(SkinListTest, FirstShowSelectsTheSkinWithoutApplyingItAgain) {
  Settings("[Program]\r\nSkinName=steam\r\n");
  // The combo box reports the selection made by code as a click.
  view.onSelectSkin = [this](int index) { controller->PickSkin(index); };
  MainController& window = Open();
  // Both paints come from Startup. If the selection counted as a pick, "Steam" would differ from
  // the saved "steam", causing a third paint and changing the name that Close writes.
  EXPECT_EQ(view.Applied(), (std::vector<std::string>{"Air", "Steam"}));
  EXPECT_EQ(view.selectedSkin, IndexOf("Steam"));

  log.clear();
  window.FirstShow();  // once per run
  EXPECT_TRUE(log.empty());
  window.Close();
  EXPECT_EQ(fs.Contents(kSettings), "[Program]\r\nSkinName=steam\r\nSkinActive=1\r\nSound=1\r\n");
}

TEST_F(SkinListTest, PickAppliesAnotherNameEvenInAnotherCase) {
  Settings("[Program]\r\nSkinName=steam\r\n");
  MainController& window = Open();
  log.clear();
  window.PickSkin(IndexOf("Steam"));  // "Steam" is not "steam"
  window.PickSkin(IndexOf("Steam"));
  window.PickSkin(IndexOf("Snow Leopard"));
  // Three picks give two paints: PickSkin compares names exactly, so the second "Steam" equals the
  // current name and is dropped.
  EXPECT_EQ(view.Applied(), (std::vector<std::string>{"Steam", "Snow Leopard"}));
}

TEST_F(SkinListTest, UseSkinsSwitchesBetweenTheSkinAndThePlainLook) {
  MainController& window = Open();
  log.clear();
  window.ToggleSkins();
  EXPECT_EQ(log, (Log{"use skins 0", "apply (plain)"}));
  EXPECT_FALSE(view.skinListEnabled);
  log.clear();
  window.ToggleSkins();
  EXPECT_EQ(log, (Log{"use skins 1", "apply Air"}));
  EXPECT_TRUE(view.skinListEnabled);
}

TEST_F(SkinListTest, ListIsSortedByNameWhateverTheCatalogsOrder) {
  skins = BuiltInSkins();
  // Added last and in lower case, "aurora" must still land between Aluminium and FalloutStyle,
  // which shows that the order ignores case.
  skins.push_back({"aurora"});
  Open();
  EXPECT_EQ(view.skinList, (std::vector<std::string>{"Air", "Aluminium", "aurora", "FalloutStyle", "KaraKum", "MacOS",
                                                     "Snow Leopard", "Steam"}));
}

TEST_F(SkinListTest, NoSkinsShowsThePlainLookAndAPlaceholder) {
  skins.clear();
  MainController& window = Open();
  EXPECT_EQ(view.skinList, std::vector<std::string>{"No skins available"});
  EXPECT_EQ(view.selectedSkin, -1);
  // An unknown skin normally keeps the current look, but at the first paint there is none yet, so
  // the plain look is applied.
  EXPECT_EQ(view.Applied(), std::vector<std::string>{"(plain)"});
  window.PickSkin(0);  // the placeholder is no skin
  window.Close();
  // The name stays Air although no such skin exists; the placeholder's text must never be saved as
  // a skin name.
  EXPECT_EQ(fs.Contents(kSettings), "[Program]\r\nSkinName=Air\r\nSkinActive=1\r\nSound=1\r\n");
}

}  // namespace
}  // namespace korvalin
