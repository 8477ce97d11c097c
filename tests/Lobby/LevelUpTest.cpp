// The level-up popup over the hub: both badges, the change clip when frame or stars differ,
// the close two seconds after the event that ends it (also when a clip is missing), the
// level-up report, and nothing firing after it has gone.
#include <algorithm>

#include "Lobby/LobbyFixture.h"
#include "View/LevelUp/LevelUpBLL.h"
#include "sim/SimAndroid.h"
#include "sim/SimHome.h"

namespace paddock::test {
namespace {

class LevelUpTest : public LobbyTest {
 protected:
  // Timers fire on frames, and the popup goes at the end of the frame that closes it.
  static constexpr double kFrames = 3.0 / 30;
  void SetUp() override {
    LobbyTest::SetUp();
    EnterHub();
  }
  // Opens the popup over the hub as the hub's level check does.
  void Show(int64_t oldLevel, int64_t newLevel, sim::LevelUpClips clips = {}) {
    sim::UseLevelUpPrefab(host, clips);
    GameLib::IsShowLevel(Hub()->script_bll, oldLevel, newLevel);
  }
  LevelUpBLL* Popup() { return GameLib::FindScreen<LevelUpBLL>("View_LevelUp"); }
  // Seconds from the opening until the popup has gone (-1: still there after 20 s).
  double CloseTime() {
    const double start = host.time();
    for (int i = 0; i < 30 * 20; ++i) {
      if (!Open("View_LevelUp")) return host.time() - start;
      host.RunFrames(1);
    }
    return -1;
  }
};

TEST_F(LevelUpTest, ChangeClipAndCloseTimeByLevels) {
  struct Case {
    int64_t from, to;
    const char* oldText;
    const char* newText;
    bool change;
    double closesAfter;  // seconds after the opening
  };
  // The opening clip lasts 1.5 s; the change clip raises its begin event 0.4 s in.
  const Case cases[] = {
      {31, 34, "31", "34", false, 3.5},      {25, 26, "25", "26", true, 3.9},
      {100, 101, "100", "1", true, 3.9},     {75, 76, "75", "76", true, 3.9},
      {200, 201, "100", "1", true, 3.9},     {600, 601, "100", "1", true, 3.9},
      {1000, 1001, "100", "Max", true, 3.9}, {1001, 1005, "Max", "Max", false, 3.5},
      {5, 3, "5", "3", false, 3.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    Show(c.from, c.to);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Open("View_MainMenu"));
    const LevelUpModel& m = *Popup()->state();
    EXPECT_EQ(m.lable_oldlevel->text, c.oldText);
    EXPECT_EQ(m.lable_nowlevel->text, c.newText);
    EXPECT_EQ(m.isNeedPlayChange, c.change);
    host::GameObjectPtr keep = m.animation_Main->gameObject->self();  // read after the popup went
    host::Animation* anim = m.animation_Main;
    EXPECT_NEAR(CloseTime(), c.closesAfter, kFrames);
    const auto& played = anim->played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "View_LevelUp_01"), c.change ? 1 : 0);
  }
}

TEST_F(LevelUpTest, MissingClipsCloseTwoSecondsAfterTheStepTheyCouldNotPlay) {
  struct Case {
    const char* name;
    sim::LevelUpClips clips;
    int64_t from, to;
    double closesAfter;
  };
  sim::LevelUpClips noOpening, noChange, silentOpening;
  noOpening.opening = false;
  noChange.change = false;
  silentOpening.openingSeconds = 1;
  const Case cases[] = {
      {"no opening clip", noOpening, 31, 34, 2},
      {"no opening clip, badge change", noOpening, 25, 26, 2},
      {"no change clip", noChange, 25, 26, 3.5},
      {"a short opening", silentOpening, 31, 34, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.from, c.to, c.clips);
    EXPECT_NEAR(CloseTime(), c.closesAfter, kFrames);
    EXPECT_TRUE(Open("View_MainMenu"));
  }
  // A prefab whose animation has no clips at all (no set-up) closes the same way.
  sim::ViewManager::Of(host).SetPrefabSetup("View_LevelUp", nullptr);
  GameLib::IsShowLevel(Hub()->script_bll, 3, 4);
  EXPECT_NEAR(CloseTime(), 2, kFrames);
}

TEST_F(LevelUpTest, TheCloseControlOnlyClicksAndOpeningReportsTheLevelUp) {
  auto& android = sim::Android(host);
  const size_t before = android.calls().size();
  Show(12, 13);
  ASSERT_GT(android.calls().size(), before);
  const auto& report = android.calls().back();
  EXPECT_EQ(report.name, "HostRole");
  ASSERT_FALSE(report.args.empty());
  EXPECT_EQ(report.args[0], "3");
  EXPECT_TRUE(views().Click("View_LevelUp", LevelUpModel::type_Main_Close));
  EXPECT_TRUE(Open("View_LevelUp"));
}

TEST_F(LevelUpTest, NothingFiresAfterThePopupHasGone) {
  // Released while its opening plays, and while its change clip waits for its begin event.
  for (double wait : {0.5, 1.7}) {
    SCOPED_TRACE(wait);
    Show(25, 26);
    host::GameObjectPtr keep = GameLib::FindView("View_LevelUp")->gameObject();
    host.Advance(wait);
    GameLib::ReleaseView(GameLib::FindView("View_LevelUp"));
    const int errors = client.errorCount();
    host.Advance(5);
    EXPECT_EQ(client.errorCount(), errors);
    EXPECT_FALSE(Open("View_LevelUp"));
    EXPECT_TRUE(Open("View_MainMenu"));
  }
}

}  // namespace
}  // namespace paddock::test
