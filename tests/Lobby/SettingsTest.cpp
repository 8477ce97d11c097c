// The settings screen: what it opens on for the stored quality and control type, choosing a
// quality or a mode, the tabs, music and effects, back and logout, and the hidden taps.
#include <algorithm>

#include "Data/PlayerPrefsKey.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLibTypes.h"
#include "Lobby/LobbyFixture.h"
#include "Other/ManagerSoundBLL.h"
#include "View/About/AboutBLL.h"
#include "host/Scene.h"
#include "sim/SimAnalytics.h"
#include "sim/SimAndroid.h"
#include "sim/SimHome.h"
#include "sim/SimScene.h"

namespace paddock::test {
namespace {

using B = AboutModel::ButtonId;
using host::ControlType;

// Adds the settings prefab and short ways to open the screen, press its controls and read where a
// choice ends up: the screen's model, the host's settings record and the stored preferences. The
// screen is looked up afresh on each call, and A() dereferences it unchecked, so it needs the
// screen open.
class SettingsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    sim::UseAboutPrefab(host);
  }
  // The hub's phone panel, then its settings entry.
  void OpenSettings() {
    // A hub already open is reused, so a test can call this again after going back. A failed
    // ASSERT here leaves only this helper, not the calling test.
    if (!Hub()) EnterHub();
    ASSERT_TRUE(Click(MainMenuModel::phone));
    ASSERT_TRUE(Click(MainMenuModel::about));
    host.RunFrames(2);
    ASSERT_NE(About(), nullptr);
  }
  AboutBLL* About() { return GameLib::FindScreen<AboutBLL>("View_About"); }
  const AboutModel& A() { return *About()->state(); }
  bool Press(int id) { return views().Click("View_About", id); }
  host::GlobalData::GameSettingsRecord& settings() { return host.Get<host::GlobalData>().GameSettings; }
  sim::GlobalManager& manager() { return static_cast<sim::GlobalManager&>(host.Get<host::GlobalManager>()); }
  // The default of -1 keeps a key that was never written apart from a stored 0, which the sound
  // switches use for off.
  int64_t PrefInt(std::string_view key) { return GameLib::PlayerPrefs_GetInt(std::string(key), -1); }
  // The mark of that name in the list is the only one shown.
  static std::string MarkedIn(const host::ObjectList& list) {
    // Joins the names of all shown marks with spaces, so comparing with one name fails both when
    // none is shown and when two are, as in "71 73".
    std::string on;
    for (const auto& o : list)
      if (o->activeSelf()) on += (on.empty() ? "" : " ") + o->name();
    return on;
  }
  // The log only grows during a test, so callers compare with a count taken earlier rather than
  // with zero.
  int Toasts() { return CountLog("[view] toast "); }
  int Events(const std::string& name) {
    auto& e = static_cast<sim::SimAnalytics&>(host.Get<host::DataAmbush>()).events();
    return static_cast<int>(std::count(e.begin(), e.end(), name));
  }
};

// Opening the screen normalises what is stored: a missing, out-of-range or unknown value falls
// back to quality 73 or mode 84, and the result is written to the settings record and the
// preferences. None of this may toast, since the player chose nothing.
TEST_F(SettingsTest, OpensOnTheStoredQualityAndControlTypeWithoutAToast) {
  struct Case {
    const char* name;
    std::optional<int64_t> quality;   // KEY_QUALITY
    std::optional<std::string> type;  // the host's control-type preference
    int markedQuality;
    int performanType;
    int markedMode;
    ControlType control;
  };
  // The performance type is the quality id less 70, so 73 gives 3. Both 70 and 99 lie outside 71
  // to 74 and end at 73.
  const Case cases[] = {
      {"nothing stored", std::nullopt, std::nullopt, 73, 3, 84, ControlType::LeftHand},
      {"low, touch", 71, "TouchType", 71, 1, 82, ControlType::TouchType},
      {"automatic, gravity", 74, "Gravity", 74, 4, 81, ControlType::Gravity},
      {"medium, two sides", 72, "TwoSides", 72, 2, 83, ControlType::TwoSides},
      {"quality out of range", 99, "LeftHand", 73, 3, 84, ControlType::LeftHand},
      {"quality 70, unknown type", 70, "Joystick", 73, 3, 84, ControlType::LeftHand},
  };
  EnterHub();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string qualityKey(PlayerPrefsKey::KEY_QUALITY);
    // Opening the screen stores its values, so without these deletes a row with nothing stored
    // would read what the row before it left behind.
    GameLib::PlayerPrefs_DeleteKey(qualityKey);
    GameLib::PlayerPrefs_DeleteKey(host::GlobalManager::CONFIG_CONTROL_TYPE);
    if (c.quality) GameLib::PlayerPrefs_Set(qualityKey, *c.quality);
    if (c.type) GameLib::PlayerPrefs_Set(host::GlobalManager::CONFIG_CONTROL_TYPE, *c.type);
    // Reset so that the performance and control types checked below can only come from this
    // opening.
    settings() = {};
    const int toasts = Toasts();
    const int saves = manager().configSaves;
    GameLib::LoadView("View_About");
    host.RunFrames(2);
    ASSERT_NE(About(), nullptr);
    EXPECT_EQ(Toasts(), toasts);
    EXPECT_EQ(A().iQuality, c.markedQuality);
    EXPECT_EQ(MarkedIn(A().checkBoxQuality->listObject), std::to_string(c.markedQuality));
    // Ids 71 to 74 land on entries 5 to 8 of the text table: 73 - 70 + 4 is 7. The mode title
    // below works the same way from 80.
    EXPECT_EQ(A().labelQualityTitle->text, AboutModel::kQualityText[c.markedQuality - 70 + 4]);
    EXPECT_EQ(settings().performanType, c.performanType);
    EXPECT_EQ(PrefInt(PlayerPrefsKey::KEY_QUALITY), c.markedQuality);
    EXPECT_EQ(A().iModel, c.markedMode);
    EXPECT_EQ(MarkedIn(A().checkBoxModel->listObject), std::to_string(c.markedMode));
    // The chosen mode hides its own back object and leaves the others shown: with 84 marked, only
    // Back_84 is off.
    const std::string back = "Back_" + std::to_string(c.markedMode);
    for (const auto& o : A().checkBoxModel->listBackObject) EXPECT_EQ(o->activeSelf(), o->name() != back);
    EXPECT_EQ(A().labelModel->text, AboutModel::kModelText[c.markedMode - 80 + 4]);
    EXPECT_EQ(settings().controlType, c.control);
    EXPECT_EQ(PrefInt(PlayerPrefsKey::KEY_MODEL), c.markedMode);
    EXPECT_FALSE(A().objRightModel->activeSelf());
    EXPECT_EQ(manager().configSaves, saves + 2);  // the quality's and the mode's
    GameLib::ReleaseView(GameLib::FindView("View_About"));
  }
}

// The tab's paramString names its page, and the same names label the marks, so a switch is checked
// both on the pages and on the tab group.
TEST_F(SettingsTest, TabsSwitchThePagesThroughTheTabGroup) {
  OpenSettings();
  host::GameObject* grid = A().objTabGrid;
  ASSERT_NE(grid->FindChild("Left_1"), nullptr);
  ASSERT_NE(grid->FindChild("Left_2"), nullptr);
  EXPECT_EQ(grid->FindChild("Left_2")->GetComponent<host::ScriptFramework_Controller>()->paramString,
            "operation");
  EXPECT_TRUE(A().pageSetting->activeSelf());
  EXPECT_FALSE(A().pageOperation->activeSelf());
  ASSERT_TRUE(ClickObject(grid->FindChild("Left_2")));
  EXPECT_FALSE(A().pageSetting->activeSelf());
  EXPECT_TRUE(A().pageOperation->activeSelf());
  // The two lists are complementary: the chosen tab is shown in listObject and the other one in
  // listBackObject.
  EXPECT_EQ(MarkedIn(A().checkBoxLeft->listObject), "operation");
  EXPECT_EQ(MarkedIn(A().checkBoxLeft->listBackObject), "setting");
  ASSERT_TRUE(ClickObject(grid->FindChild("Left_1")));
  EXPECT_TRUE(A().pageSetting->activeSelf());
  EXPECT_EQ(grid->FindChild("Left_1")->Find("setting/Label")->GetComponent<host::UILabel>()->text,
            "游戏设置");
}

TEST_F(SettingsTest, ChoosingAModeToastsOnlyAChangeAndEveryChoiceIsSaved) {
  // Stored before the screen opens, because the type is read on opening. Starting from touch makes
  // the first press of gravity a real change.
  GameLib::PlayerPrefs_Set(host::GlobalManager::CONFIG_CONTROL_TYPE, "TouchType");
  OpenSettings();
  int toasts = Toasts();
  // Counted after opening, which itself saves twice, so the difference below comes from the
  // presses alone.
  int saves = manager().configSaves;
  ASSERT_TRUE(Press(B::model_1));
  EXPECT_EQ(Toasts(), toasts + 1);
  EXPECT_TRUE(host.LogContains("[view] toast 操作模式已切换为重力感应"));
  EXPECT_EQ(settings().controlType, ControlType::Gravity);
  EXPECT_EQ(GameLib::PlayerPrefs_GetString(host::GlobalManager::CONFIG_CONTROL_TYPE), "Gravity");
  EXPECT_EQ(Events("buttonModel"), 1);
  // The current mode again: no toast, still the event and the save.
  ASSERT_TRUE(Press(B::model_1));
  EXPECT_EQ(Toasts(), toasts + 1);
  EXPECT_EQ(Events("buttonModel"), 2);
  EXPECT_EQ(manager().configSaves, saves + 2);

  saves = manager().configSaves;
  ASSERT_TRUE(Press(B::quality_L));
  EXPECT_EQ(settings().performanType, 1);
  EXPECT_EQ(PrefInt(PlayerPrefsKey::KEY_QUALITY), 71);
  EXPECT_EQ(A().labelQualityTitle->text, "低档画质：较低画质，但您会获得最佳的体验性能");
  EXPECT_EQ(manager().configSaves, saves + 1);
  // Counted again after the quality choice, so that only a toast from the right_model press could
  // fail the next check.
  toasts = Toasts();
  ASSERT_TRUE(Press(B::right_model));
  EXPECT_EQ(Toasts(), toasts);
}

// Each switch has to reach the settings record, the sound service and the stored preference
// together. Music also drops its current track when switched off and must have one again when
// switched on.
TEST_F(SettingsTest, MusicAndEffectSwitchTheServiceTheHostAndThePreference) {
  OpenSettings();
  EXPECT_TRUE(A().objMusicOn->activeSelf());
  ASSERT_TRUE(Press(B::music));
  EXPECT_FALSE(settings().backgroundMusicOn);
  EXPECT_FALSE(ManagerSoundBLL::GetState_SoundBack());
  EXPECT_FALSE(ManagerSoundBLL::State().currentTrack.has_value());
  EXPECT_EQ(PrefInt(PlayerPrefsKey::KEY_BACKMUSIC), 0);
  EXPECT_TRUE(A().objMusicOff->activeSelf());
  EXPECT_FALSE(A().objMusicOn->activeSelf());
  ASSERT_TRUE(Press(B::music));
  EXPECT_TRUE(settings().backgroundMusicOn);
  EXPECT_TRUE(ManagerSoundBLL::State().currentTrack.has_value());
  EXPECT_EQ(PrefInt(PlayerPrefsKey::KEY_BACKMUSIC), 1);

  ASSERT_TRUE(Press(B::effect));
  EXPECT_FALSE(settings().soundEffectOn);
  EXPECT_FALSE(ManagerSoundBLL::GetState_SoundEffect());
  EXPECT_EQ(PrefInt(PlayerPrefsKey::KEY_SOUNDEFFECT), 0);
  EXPECT_TRUE(A().objEffectOff->activeSelf());
}

// Choosing a quality stores it but does not yet apply it to the view manager; the close button
// does that, while logging out leaves the screen without applying anything.
TEST_F(SettingsTest, BackAppliesThePerformanceAndLogoutDoesNot) {
  OpenSettings();
  ASSERT_TRUE(Press(B::quality_M));
  auto& views = sim::ViewManager::Of(host);
  // Hidden beforehand, so that finding the top bar shown afterwards proves that closing brought it
  // back.
  GameFunction::ShowHideAnchorTop(false);
  ASSERT_TRUE(Press(B::close));
  // Medium is id 72, hence 2. Comparing the whole list also shows that neither opening the screen
  // nor choosing the quality had sent an update.
  EXPECT_EQ(views.performanceUpdates, std::vector<int>{2});
  EXPECT_EQ(GameLib::PlayerPrefs_GetString(std::string(PlayerPrefsKey::KEY_QUALITY_1F)), "2");
  EXPECT_TRUE(GameFunction::IsAnchorTopShow());
  EXPECT_TRUE(Open("View_MainMenu"));
  EXPECT_FALSE(Open("View_About"));

  // Removes the value the close just wrote; otherwise it would still be there after the logout and
  // hide whether the logout wrote one.
  GameLib::PlayerPrefs_DeleteKey(std::string(PlayerPrefsKey::KEY_QUALITY_1F));
  host.Advance(2);
  OpenSettings();
  ASSERT_TRUE(Press(B::login_out));
  EXPECT_TRUE(Open("View_Loading"));
  // The single update is still the one from the earlier close.
  EXPECT_EQ(views.performanceUpdates.size(), 1u);
  EXPECT_EQ(GameLib::PlayerPrefs_GetString(std::string(PlayerPrefsKey::KEY_QUALITY_1F)), "");
}

// Console and info taps feed one count, and the kind of tap that reaches a threshold decides what
// happens: the fifth shows the console if it is a console tap, the eighth shows the channel-id box
// if it is an info tap.
TEST_F(SettingsTest, HiddenTapsShareOneCounterInATwoSecondWindow) {
  struct Tap {
    int id;
    double after;  // seconds after the previous tap
  };
  struct Case {
    const char* name;
    std::vector<Tap> taps;
    bool console;  // the console ends up shown
    int boxes;     // channel-id boxes shown
  };
  const int C = B::ShowConsole, I = B::ShowInfo;
  // The window runs from the first tap: gaps of 0.5, 0.5, 0.5 and 0.6 put the fifth at 2.1 s, too
  // late, while four of 0.45 put it at 1.8 s. In the last case the tap after 3 s counts as the
  // first of a new run, and the four after it make five.
  const Case cases[] = {
      {"five console taps", {{C, 0}, {C, 0.3}, {C, 0.3}, {C, 0.3}, {C, 0.3}}, true, 0},
      {"ten console taps: the count goes on",
       {{C, 0}, {C, .1}, {C, .1}, {C, .1}, {C, .1}, {C, .1}, {C, .1}, {C, .1}, {C, .1}, {C, .1}},
       true,
       0},
      {"the fifth tap too late", {{C, 0}, {C, 0.5}, {C, 0.5}, {C, 0.5}, {C, 0.6}}, false, 0},
      {"the fifth tap inside the window", {{C, 0}, {C, 0.45}, {C, 0.45}, {C, 0.45}, {C, 0.45}}, true, 0},
      {"seven console taps and an info tap",
       {{C, 0}, {C, .1}, {C, .1}, {C, .1}, {C, .1}, {C, .1}, {C, .1}, {I, .1}},
       true,
       1},
      {"eight info taps", {{I, 0}, {I, .1}, {I, .1}, {I, .1}, {I, .1}, {I, .1}, {I, .1}, {I, .1}}, false, 1},
      {"a late tap restarts the count",
       {{C, 0}, {C, 0.1}, {C, 0.1}, {C, 3}, {C, 0.1}, {C, 0.1}, {C, 0.1}, {C, 0.1}},
       true,
       0},
  };
  EnterHub();
  auto* console = sim::ViewManager::Of(host).objConsole();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The console belongs to the view manager and outlives the settings screen, so a case that
    // showed it would otherwise pass its state on to the next.
    console->SetActive(false);
    GameLib::LoadView("View_About");
    host.RunFrames(2);
    const int boxes = CountLog("[view] box ");
    for (const Tap& t : c.taps) {
      host.Advance(t.after);
      ASSERT_TRUE(Press(t.id));
    }
    EXPECT_EQ(console->activeSelf(), c.console);
    EXPECT_EQ(CountLog("[view] box "), boxes + c.boxes);
    // The box is a view of its own and is released separately, so the next case starts with
    // neither it nor the old screen.
    GameLib::ReleaseMessageBox();
    GameLib::ReleaseView(GameLib::FindView("View_About"));
    host.RunFrames(2);
  }
}

// On the desktop the box shows channel 0 without a bridge call; on Android it shows the bridge's
// answer. The platform is set before each opening of the screen.
TEST_F(SettingsTest, ChannelIdBoxAsksTheBridgeOnAndroidOnly) {
  tools().SetPlatform(host::RuntimePlatform::Desktop);
  OpenSettings();
  auto showInfo = [&] {
    // No time passes between these presses, so the whole run falls inside the tap window.
    for (int i = 0; i < AboutModel::iClickCount_ShowInfo; ++i) ASSERT_TRUE(Press(B::ShowInfo));
  };
  showInfo();
  EXPECT_TRUE(host.LogContains("[view] box : 渠道号：0"));
  auto& gv = GameValue::Get();
  // The id is optional and indexes the box table below, so it has to be checked before it is
  // dereferenced.
  ASSERT_TRUE(gv.iMessageBox_LastSaveID);
  const auto& box = gv.table_MessageBoxData[*gv.iMessageBox_LastSaveID];
  EXPECT_EQ(box->labelText_Middle, "确定");
  // Compared as an optional, so a flag left unset fails as well as true: the box must turn the
  // quit animation off explicitly.
  EXPECT_EQ(box->isPlayQuitAnimation, std::optional<bool>(false));
  GameLib::ReleaseMessageBox();
  GameLib::ReleaseView(GameLib::FindView("View_About"));

  tools().SetPlatform(host::RuntimePlatform::Android);
  sim::Android(host).SetBackAnswer("HostGetChannelId", "20488");
  GameLib::LoadView("View_About");
  host.RunFrames(2);
  showInfo();
  EXPECT_TRUE(host.LogContains("[view] box : 渠道号：20488"));
  // The count covers both halves of the test, so it also shows that one box makes one call.
  EXPECT_EQ(sim::Android(host).CountCalls("HostGetChannelId"), 1);  // the desktop never asked
}

}  // namespace
}  // namespace paddock::test
