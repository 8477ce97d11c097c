// Start-up as the host drives it, its failure paths, and the application events after it:
// pause and resume, battery and wifi, the back key and the quit box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/GameDataTools.h"
#include "Data/PlayerPrefsKey.h"
#include "Data/Tables.h"
#include "Data/TextData.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/RequireManager.h"
#include "Framework/ScriptFramework.h"
#include "Other/ManagerSoundBLL.h"
#include "Support/SimFixture.h"
#include "View/MessageBox/MessageBoxModel.h"
#include "sim/SimAnalytics.h"
#include "sim/SimAndroid.h"
#include "sim/SimBundles.h"
#include "sim/SimMemory.h"
#include "sim/SimTools.h"
#include "sim/SimViewManager.h"

namespace paddock::test {
namespace {

namespace SF = ScriptFramework;

// Calls the start-up entry points in the host's order and compares what reached the memory
// manager, the tables, the screens and the Android bridge. The order is standby, game data, shader
// data, bundle steps 0 to 5, start of the game and first screen; each later stage relies on the
// ones before it. RunSteps stops part of the way, and RunStartUp goes through to the first screen.
// Faults and device levels must be set before these helpers run, since they are read on the way.
// The trace and the simulators' call lists then show what happened and in which order.
class StartUpTest : public SimTest {
 protected:
  sim::SimMemory& mem = sim::Memory(host);
  sim::SimScriptTools& tools = sim::ScriptTools(host);
  sim::SimAndroid& android = sim::Android(host);
  sim::ViewManager& views = sim::ViewManager::Of(host);

  // The host's calls up to and including bundle step `lastStep`.
  void RunSteps(int lastStep) {
    // These three calls come before the first bundle step, as the host makes them.
    SF::_Standby();
    SF::_InitGameData();
    SF::_InitData_ShaderChange();
    for (int step = 0; step <= lastStep; ++step) SF::_LoadAssetbundle(step);
  }
  void RunStartUp(const std::string& firstView = "View_Preload") {
    RunSteps(5);
    SF::_StartGame();
    SF::_LoadFirstView(firstView);
    // One frame lets work that was put off until after the calls take place.
    host.RunFrames(1);
  }
  int Count(const std::vector<std::string>& lines, const std::string& text) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }
  // Index of the first trace line holding `text`, or -1.
  int TraceAt(const std::string& text) const {
    const auto& t = SF::State().trace;
    for (size_t i = 0; i < t.size(); ++i) {
      // The text may be any part of a line, and the first match wins. An action that occurs twice
      // is therefore placed by its first occurrence.
      if (t[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }
  // A null handle gives false, so a screen that was never created does not pass as a hidden one.
  bool Hidden(const host::ViewHandle& v) const { return v && !v->gameObject()->activeSelf(); }
};

TEST_F(StartUpTest, StepsRunInOrderWithTheirBundlesLocksTablesPoolsAndScreens) {
  RunSteps(3);
  // Modules loaded once, GameData before GameValue before the wait overlay's module.
  const auto& modules = RequireManager::Loaded();
  // The lambda gives a module's position, or the list's size if it is absent.
  auto at = [&](const char* m) { return std::find(modules.begin(), modules.end(), m) - modules.begin(); };
  EXPECT_EQ(modules.size(), RequireManager::LoadOrder().size());
  EXPECT_LT(at("GameData"), at("GameValue"));
  EXPECT_LT(at("GameValue"), at("SLoadingTools"));
  EXPECT_EQ(host.targetFrameRate(), 30);
  EXPECT_TRUE(TextData::Get().empty());  // no fixed text before step 4
  std::vector<std::string> loads;
  for (const auto& c : tools.calls()) {
    // The prefix "LoadAssetBundle " is 16 characters long, so substr(16) leaves just the bundle's
    // name.
    if (c.rfind("LoadAssetBundle ", 0) == 0) loads.push_back(c.substr(16));
  }
  // The comparison is exact, so a bundle loaded twice, left out or moved to another place in steps
  // 0 to 3 fails here.
  EXPECT_EQ(loads,
            (std::vector<std::string>{"Shader", "Font", "Shared_Res_All", "Shared_Car", "Shared_Effect",
                                      "Sound_Shared", "Sound_Mavo", "Atlas_Public_Border",
                                      "Atlas_Public_Button", "Data_Xml", "Pool_Effect_UI_Shared"}));

  SF::_LoadAssetbundle(4);
  // Shared_Res_All is left out on purpose: it stays loaded but carries no lock of either kind, as
  // the checks below confirm.
  EXPECT_EQ(mem.LockedForever(), (std::vector<std::string>{"Shader", "Font", "Shared_Car", "Shared_Effect",
                                                           "Atlas_Public_Border", "Atlas_Public_Button"}));
  EXPECT_FALSE(mem.IsLoaded("Data_Xml"));  // released once the tables are decoded
  EXPECT_TRUE(mem.IsLoaded("Shared_Res_All"));
  EXPECT_FALSE(mem.IsLocked("Shared_Res_All") || mem.IsLockedForever("Shared_Res_All"));
  EXPECT_FALSE(Tables::Get().ViewData.empty());
  EXPECT_EQ(TextData::Get().STR_Confirm, "确定");
  // The shader pairs reached the host before the shaders were initialised.
  const auto& inits = sim::AppTools(host).shaderInits();
  // The shaders are initialised once, and the number of pairs they got matches the client's table.
  // An earlier initialisation would have seen fewer pairs or none.
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0].size(), GameData::ShaderChange.size());
  host::GameObject* pools = views.transParent_Pool();
  // Each pool hangs under the view manager's pool object and bears the name of its bundle or sound
  // set.
  for (const char* pool : {"Pool_Sound_Shared", "Pool_Sound_Mavo", "Pool_Effect_UI_Shared"}) {
    EXPECT_NE(pools->FindChild(pool), nullptr) << pool;
  }

  SF::_LoadAssetbundle(5);
  const auto& slots = GameValue::Get().TableStaticBLL;
  for (const auto* slot : {&slots.AnchorTopBLL, &slots.ChatMiniBLL}) EXPECT_TRUE(*slot);
  // These five are created now but kept inactive until they are needed. For the two above only
  // their existence is checked.
  for (const auto* slot :
       {&slots.Searching, &slots.ChatBLL, &slots.NoticePublic, &slots.DataMemoryBLL, &slots.TeamUI}) {
    EXPECT_TRUE(Hidden(*slot));
  }
  EXPECT_EQ(slots.ChatBLL->attrViewName(), "View_Chat");

  SF::_StartGame();
  EXPECT_TRUE(ManagerSoundBLL::Exists());
  // Step 5 has already opened screens, so the count is kept as the index at which the first screen
  // must appear.
  const size_t opened = views.openedHistory().size();
  SF::_LoadFirstView("View_Preload");
  EXPECT_EQ(SF::State().firstView, "View_Preload");
  // The first screen is the next one opened (it may open others over itself).
  ASSERT_GT(views.openedHistory().size(), opened);
  EXPECT_EQ(views.openedHistory()[opened], "View_Preload");
  EXPECT_EQ(client.errorCount(), 0);
}

TEST_F(StartUpTest, CallsOutOfOrderFailWithAClearErrorAndDoNothing) {
  GameLib::State().DebugMode = true;  // the registry's miss is a debug line
  SF::_LoadAssetbundle(2);            // step 0 and 1 not done
  // The refused step counts as one error and loads nothing, not even its own bundles.
  EXPECT_EQ(client.errorCount(), 1);
  EXPECT_TRUE(host.LogContains("_LoadAssetbundle(2) called before bundle step 1"));
  EXPECT_TRUE(mem.Loaded().empty());

  // Numbers outside 0 to 5 are no steps at all, so they are passed over without an error.
  for (int notAStep : {-1, 6, 42}) SF::_LoadAssetbundle(notAStep);
  EXPECT_EQ(client.errorCount(), 1);  // ignored, not errors

  // A screen asked for before step 4 is not found.
  EXPECT_EQ(GameLib::LoadView("View_Chat"), nullptr);
  EXPECT_TRUE(host.LogContains("Can not find view View_Chat"));

  // The steps now run from the beginning, which shows that the refused call above did not mark
  // step 2 as done.
  RunSteps(3);
  SF::_LoadAssetbundle(3);  // a step runs once
  SF::_StartGame();         // before step 5
  SF::_LoadFirstView("View_Preload");
  // One error from the early step 2, then one each for the repeated step 3, the early start and
  // the early first screen: 1 + 3 = 4.
  EXPECT_EQ(client.errorCount(), 4);
  EXPECT_FALSE(ManagerSoundBLL::Exists());
  EXPECT_TRUE(views.OpenViewNames().empty());
  EXPECT_TRUE(host.LogContains("_LoadFirstView(View_Preload) called before _StartGame"));
  EXPECT_TRUE(host.LogContains("_LoadAssetbundle(3) called again"));

  // The run goes on from where it stood.
  SF::_LoadAssetbundle(4);
  SF::_LoadAssetbundle(5);
  SF::_StartGame();
  // The repeated start is refused and brings the count from 4 to 5; the manager made by the first
  // start stays.
  SF::_StartGame();  // twice
  EXPECT_EQ(client.errorCount(), 5);
  EXPECT_TRUE(ManagerSoundBLL::Exists());
}

TEST_F(StartUpTest, AMissingBundleOrDataEntryIsReportedAndStartUpGoesOn) {
  GameLib::State().DebugMode = true;
  // The faults are set up before start-up, because the bundles and entries are read during it.
  mem.SetMissing("Font");
  host.Get<sim::Bundles>().Remove("Data_Xml", "game_view_data");  // no screen registry
  // This entry is present but cannot be decoded, while the one above is missing. Both kinds of
  // fault must leave an empty table and let the rest load.
  host.Get<sim::Bundles>().Put("Data_Xml", "unlock_view", "\xff\xff\xff not a table");
  RunStartUp();
  EXPECT_TRUE(host.LogContains("bundle Font could not be loaded"));
  EXPECT_TRUE(mem.IsLoaded("Shared_Res_All"));
  EXPECT_TRUE(Tables::Get().ViewData.empty());
  EXPECT_TRUE(Tables::Get().Data_unlock_view.empty());
  EXPECT_FALSE(Tables::Get().Data_text_info.empty());
  // Only the two data entries count as table problems; the missing Font bundle is reported
  // separately.
  EXPECT_EQ(SF::State().tables->problems(), 2);
  EXPECT_TRUE(host.LogContains("Can not find view View_TeamUI"));
  // With an empty registry no screen name can be resolved, so step 5 leaves this slot empty and
  // carries on.
  EXPECT_FALSE(GameValue::Get().TableStaticBLL.TeamUI);
  EXPECT_GE(client.errorCount(), 4);  // the bundle, the two entries, the screens
  EXPECT_TRUE(ManagerSoundBLL::Exists());
}

TEST_F(StartUpTest, WithoutTheDataBundleEveryTableIsEmptyAndReported) {
  host.Get<sim::Bundles>().RemoveBundle("Data_Xml");
  RunStartUp();
  EXPECT_TRUE(host.LogContains("bundle Data_Xml could not be loaded"));
  ASSERT_TRUE(SF::State().tables.has_value());
  // Each table counts as one problem, so the number equals the number of tables and none is
  // skipped silently.
  EXPECT_EQ(SF::State().tables->problems(), static_cast<int>(SF::State().tables->tables.size()));
  EXPECT_TRUE(Tables::Get().Data_text_info.empty());
  EXPECT_EQ(TextData::Get().STR_Confirm, "确定");  // the fixed texts do not come from the bundle
  EXPECT_TRUE(ManagerSoundBLL::Exists());
}

TEST_F(StartUpTest, RegistryCodesFindTheirScreen) {
  // The registry is filled in step 4, so the lookup needs the steps up to there but no screens.
  RunSteps(4);
  struct Case {
    host::Value code;
    std::optional<std::string> view;
  };
  // A code may be a number or the same number as text. "8.5" must find nothing, although 8 exists,
  // so the fraction is not cut off.
  for (const Case& c : std::vector<Case>{{8, "View_ChatMini"},
                                         {"45", "View_Searching"},
                                         {99999, std::nullopt},
                                         {"x", std::nullopt},
                                         {"8.5", std::nullopt}}) {
    EXPECT_EQ(GameDataTools::GetViewDataByCode(c.code), c.view) << c.code.toDebugString();
  }
}

TEST_F(StartUpTest, PauseThenResumeReachTheSoundManagerOnceEachBeforeTheNetwork) {
  RunStartUp();
  ManagerSoundBLL::BackMusic_Random(true);
  auto& sound = ManagerSoundBLL::State();
  sound.recordCalls = true;
  // Recording begins after start-up, and only entries added from this position on are compared.
  size_t before = sound.calls.size();
  SF::_OnPauseEvent(true);
  EXPECT_TRUE(sound.paused);
  SF::_OnPauseEvent(false);
  EXPECT_FALSE(sound.paused);
  std::vector<std::string> calls(sound.calls.begin() + before, sound.calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"OnApplicationPause", "OnApplicationResume"}));
  EXPECT_LT(TraceAt("pause: sound manager, then network"), TraceAt("resume: sound manager, then network"));
  // Losing focus and the debug hook are called just to see that neither raises an error.
  SF::_OnApplicationFocus(false);
  SF::_DebugTools();
  EXPECT_EQ(client.errorCount(), 0);
}

TEST_F(StartUpTest, BatteryAndWifiLevelsOnAndroidEmptyWhenNotANumber) {
  // The levels are read during start-up, so they must be in the model before it runs.
  android.attrModel().strBatteryLevel = "64";
  android.attrModel().strWifiStrength = "x";
  RunStartUp();
  GameValue& gv = GameValue::Get();
  EXPECT_EQ(gv.iBatteryValue, 64);
  // A text that is no number empties the level; it does not keep the default of 3.
  EXPECT_EQ(gv.iWifiLevel, std::nullopt);
  int batteryCalls = 0, wifiCalls = 0;
  gv.delegate_updateBatteryValue = [&] { ++batteryCalls; };
  gv.delegate_updateWifiLevel = [&] { ++wifiCalls; };
  struct Case {
    std::string text;
    std::optional<int64_t> level;
  };
  for (const Case& c : std::vector<Case>{{"15", 15}, {"", std::nullopt}, {"abc", std::nullopt}, {"2", 2}}) {
    // A true result means that start-up installed an action for these reports. On a host that is
    // not Android the same call returns false.
    EXPECT_TRUE(android.ReportBattery(c.text));
    EXPECT_TRUE(android.ReportWifi(c.text));
    // An unreadable report clears the level from the one before: 15 is followed by an empty level,
    // not by a kept 15.
    EXPECT_EQ(gv.iBatteryValue, c.level) << c.text;
    EXPECT_EQ(gv.iWifiLevel, c.level) << c.text;
  }
  EXPECT_EQ(batteryCalls, 4);  // the slot is called for every report, and stays set
  EXPECT_EQ(wifiCalls, 4);
}

TEST_F(StartUpTest, OffAndroidTheLevelsKeepTheirDefaultsAndNoActionIsInstalled) {
  // The platform must be set before start-up, which decides by it whether to read the levels and
  // install the actions.
  tools.SetPlatform(host::RuntimePlatform::IPhonePlayer);
  android.attrModel().strBatteryLevel = "10";
  RunStartUp();
  EXPECT_EQ(GameValue::Get().iBatteryValue, 100);
  EXPECT_EQ(GameValue::Get().iWifiLevel, 3);
  EXPECT_FALSE(android.ReportBattery("20"));
}

// Each of these tests begins after a full start-up, with the first screen open and the sound
// manager running. Boxes are counted in the history of opened screens, so one that has been closed
// still counts.
class QuitBoxTest : public StartUpTest {
 protected:
  void SetUp() override { RunStartUp(); }
  int QuitBoxesOpened() const { return Count(views.openedHistory(), "View_MessageBoxEsc"); }
  bool Click(BoxButton b) { return views.Click("View_MessageBoxEsc", static_cast<int>(b)); }
};

TEST_F(QuitBoxTest, BackTwiceBeforeTheSdkAnswersOpensOneBox) {
  SF::Exit_Sdk();
  SF::Exit_Sdk();
  EXPECT_EQ(QuitBoxesOpened(), 0);  // the box waits for the SDK's answer
  host.RunFrames(5);
  // Both presses ask the SDK and get an answer, but the second answer finds a box already open.
  EXPECT_EQ(android.CountCalls("HostExit"), 2);
  EXPECT_EQ(QuitBoxesOpened(), 1);
  EXPECT_TRUE(GameValue::Get().IsHaveEsc);
  SF::Exit_Sdk();  // while the box is open
  host.RunFrames(5);
  EXPECT_EQ(QuitBoxesOpened(), 1);
}

TEST_F(QuitBoxTest, ConfirmTellsTheSdkReportsLogoutQuitsThenStopsTheMusic) {
  ManagerSoundBLL::BackMusic_Random(true);
  // What had happened by the moment the application quit.
  int sdkAtQuit = -1, logoutsAtQuit = -1;
  bool musicAtQuit = false;
  // The hook runs at the moment of the quit and copies the counts. Reading them after the frames
  // would not show what came before the quit and what came after.
  tools.onQuit = [&] {
    sdkAtQuit = android.CountCalls("HostExitSure");
    logoutsAtQuit = static_cast<int>(sim::Analytics(host).events().size());
    musicAtQuit = ManagerSoundBLL::State().currentTrack.has_value();
  };
  ManagerSoundBLL::State().recordCalls = true;
  SF::Exit_Sdk();
  host.RunFrames(5);
  ASSERT_TRUE(Click(BoxButton::Left));
  // The confirm is worked off over several frames, so the results are read after a generous number
  // of them.
  host.RunFrames(30);
  EXPECT_EQ(android.CountCalls("HostExitSure"), 1);
  EXPECT_EQ(sim::Analytics(host).events(), (std::vector<std::string>{"PlayerLogout"}));
  EXPECT_EQ(tools.quitCount(), 1);
  EXPECT_FALSE(ManagerSoundBLL::State().currentTrack.has_value());
  int sdk = TraceAt("HostExitSure"), logout = TraceAt("PlayerLogout"), quit = TraceAt("ApplicationQuit");
  // TraceAt gives -1 for a missing line. With sdk at 0 or more and each position greater than the
  // last, all three lines must be present and in order.
  EXPECT_TRUE(sdk >= 0 && sdk < logout && logout < quit) << sdk << " " << logout << " " << quit;
  const auto& sound = ManagerSoundBLL::State().calls;
  EXPECT_EQ(sound.back(), "BackMusic_Stop");
  EXPECT_EQ(sdkAtQuit, 1);      // the SDK was told first,
  EXPECT_EQ(logoutsAtQuit, 1);  // the logout reported,
  EXPECT_TRUE(musicAtQuit);     // and the music stopped only after the quit
}

TEST_F(QuitBoxTest, CancelAndCloseChangeNothing) {
  SF::Exit_Sdk();
  host.RunFrames(5);
  GameValue& gv = GameValue::Get();
  ASSERT_TRUE(gv.IsHaveEsc);
  // The yes/no layout shows no close button; its callback is the record's.
  ASSERT_TRUE(gv.iMessageBox_LastSaveID.has_value());
  MessageBoxDataPtr record = gv.table_MessageBoxData.at(*gv.iMessageBox_LastSaveID);
  ASSERT_TRUE(record->callback_X);
  // There is no button to click for this, so the callback is called directly with its own
  // parameter. The click after it must still find the box open.
  record->callback_X(record->param_X);
  ASSERT_TRUE(Click(BoxButton::Right));
  host.RunFrames(30);
  // The mark has to be cleared when the box closes, or the next back key would open nothing.
  EXPECT_FALSE(gv.IsHaveEsc);
  EXPECT_FALSE(views.IsOpen("View_MessageBoxEsc"));
  EXPECT_EQ(android.CountCalls("HostExitSure"), 0);
  EXPECT_TRUE(sim::Analytics(host).events().empty());
  EXPECT_EQ(tools.quitCount(), 0);
  EXPECT_EQ(client.errorCount(), 0);
  // And the back key opens a new box afterwards.
  SF::Exit_Sdk();
  host.RunFrames(5);
  // The history also holds the cancelled box, so a new one makes two.
  EXPECT_EQ(QuitBoxesOpened(), 2);
}

TEST_F(QuitBoxTest, WithoutSdkLoginTheBoxOpensAtOnceAndConfirmAsksNoSdk) {
  GameLib::State().isSdkLogin = false;
  SF::Exit_Sdk();
  // No frame has run since the call, so the box did not wait for an answer.
  EXPECT_EQ(QuitBoxesOpened(), 1);
  ASSERT_TRUE(Click(BoxButton::Left));
  host.RunFrames(30);
  EXPECT_EQ(android.calls().size(), 0u);
  EXPECT_EQ(tools.quitCount(), 1);
  // Leaving out the SDK does not leave out the logout report.
  EXPECT_EQ(sim::Analytics(host).events().size(), 1u);
}

// The account secrets never reach the console or the device preferences, whatever prints.
TEST_F(StartUpTest, SecretsNeverReachTheConsoleOrThePreferences) {
  GameLib::State().DebugMode = true;
  const std::string secret = "SDK-SECRET-7f3a";
  // The marker is placed in three fields of the answer, so it enters the client the way real
  // account data would.
  android.SetAnswer("HostExit", "uid=" + secret + "|token=" + secret + "|pw=" + secret, 2);
  RunStartUp();
  SF::Exit_Sdk();
  host.RunFrames(5);
  views.Click("View_MessageBoxEsc", static_cast<int>(BoxButton::Left));
  host.RunFrames(30);
  // Without a quit the searches below would prove little, as the answer might never have been
  // handled.
  EXPECT_GE(tools.quitCount(), 1);  // the answer went through the whole quit path
  for (const std::string& line : host.log()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  // The trace is searched as well as the console, because it keeps its own lines.
  for (const std::string& line : SF::State().trace) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  EXPECT_EQ(tools.prefs().count(std::string(PlayerPrefsKey::KEY_PASSWORD)), 0u);
  for (const auto& [key, value] : tools.prefs()) {
    // Preferences hold numbers or texts, and a text is the only kind that could contain the
    // marker.
    if (const auto* text = std::get_if<std::string>(&value)) {
      EXPECT_EQ(text->find(secret), std::string::npos) << key;
    }
  }
}

}  // namespace
}  // namespace paddock::test
