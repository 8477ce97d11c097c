// Jumps from a task row: matchmaking (or the searching screen while a minimised search runs),
// the story career's sections and the garage with its scene load.
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Framework/GameLib.h"
#include "Task/TaskFixture.h"
#include "Tools/CarGenerateTools.h"
#include "View/PVPSearching/PVPSearchingParams.h"
#include "View/Task/TaskRows.h"
#include "host/Analytics.h"
#include "sim/SimMemory.h"
#include "sim/SimSceneLoader.h"

namespace paddock::test {
namespace {

namespace R = TaskRows;
// Used to make this scene slow, failing or endless in the simulated loader, so it has to match the
// name the garage jump requests.
constexpr const char* kGarageScene = "Map_PDK_Garage";

// Opens the screen with a single task, so the first daily row is the one whose jump is under test.
class JumpTest : public TaskTest {
 protected:
  // The task list has to be replaced before HubFetched(), because that call turns the current list
  // into the packets the screen reads on opening.
  void OpenWith(const std::string& jump) {
    lists().tasks = {Quest(7, QuestState::Current, jump)};
    HubFetched();
    OpenTask();
  }
  bool PressJump() { return Press(Part(Rows(M().daily_Grids).at(0), R::kJump)); }
  sim::SimSceneLoader& scenes() { return sim::SimSceneLoader::Of(host); }
};

// A code is cut at the underscore and its first piece chooses the screen: "18_3" leads where "18"
// does. A jump must also close the task screen and record its analytics events.
TEST_F(JumpTest, JumpCodesOpenTheirScreenClosingTheTaskScreen) {
  struct Case {
    const char* jump;
    const char* view;
  };
  const Case cases[] = {{"33", "View_Garage"},     {"19", "View_PVESection"}, {"18", "View_PVPMatch"},
                        {"18_3", "View_PVPMatch"}, {"7", "View_PVPMatch"},    {"abc_2", "View_PVPMatch"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jump);
    // Three of the codes open the same match screen, so the log is emptied in each pass to make a
    // count of 1 mean this jump alone.
    ProbeLog::Get().openings.clear();
    // The events add up over the whole run, so the expected values are built on the counts from
    // before the jump.
    const int match = Events(host::AmbushEvent::JumpFromPVP5TimesMission);
    const int daily = Events(host::AmbushEvent::ClickDailyMission);
    OpenWith(c.jump);
    if (std::string(c.jump) == "abc_2") {
      // A first piece that is no number names no jump: the row offers none.
      EXPECT_FALSE(ShownInScene(Part(Rows(M().daily_Grids).at(0), R::kJump)));
      GameLib::ReleaseView(GameLib::FindView(TaskBLL::kViewName));
      continue;
    }
    ASSERT_TRUE(PressJump());
    Seconds(1);
    EXPECT_EQ(ProbeLog::Get().Count(c.view), 1);
    EXPECT_FALSE(Open(TaskBLL::kViewName));
    const bool toMatch = std::string(c.view) == "View_PVPMatch";
    const bool toGarage = std::string(c.view) == "View_Garage";
    EXPECT_EQ(Events(host::AmbushEvent::JumpFromPVP5TimesMission), match + (toMatch ? 1 : 0));
    // The press records this event once and the garage jump records it a second time, so "33" adds
    // 2 and the other codes add 1.
    EXPECT_EQ(Events(host::AmbushEvent::ClickDailyMission), daily + 1 + (toGarage ? 1 : 0));
    // The log was cleared at the start of the pass, so only a screen opened by this jump is
    // released.
    for (const char* v : {"View_Garage", "View_PVESection", "View_PVPMatch"})
      if (ProbeLog::Get().Last(v)) GameLib::ReleaseView(GameLib::FindView(v));
  }
}

// While a search runs minimised, the matchmaking code must bring back that search in full size
// (mini is false) and must not open the match screen.
TEST_F(JumpTest, AMinimisedSearchLeadsToTheSearchingScreen) {
  gv().isMiniSearching = true;
  OpenWith("18");
  ASSERT_TRUE(PressJump());
  Seconds(0.5);
  const ProbeLog::Opening* o = ProbeLog::Get().Last("View_PVPSearching");
  ASSERT_NE(o, nullptr);
  auto* params = dynamic_cast<const PVPSearchingParams*>(o->params.get());
  ASSERT_NE(params, nullptr);
  EXPECT_FALSE(params->mini);
  EXPECT_EQ(ProbeLog::Get().Count("View_PVPMatch"), 0);
}

// Checks the order of the garage jump: the loading screen, the car's asset lock and the scene
// request come within a frame, and the garage view only after the scene has loaded.
TEST_F(JumpTest, TheGarageOpensOnceItsSceneIsIn) {
  OpenWith("33");
  ASSERT_TRUE(PressJump());
  host.RunFrames(1);
  EXPECT_TRUE(Open("View_Loading"));
  // 301 is the current car that the fixture gives the player.
  EXPECT_TRUE(sim::Memory(host).IsLocked(CarGenerateTools::GetCarPath(301)));
  EXPECT_EQ(scenes().loads().back(), kGarageScene);
  EXPECT_EQ(ProbeLog::Get().Count("View_Garage"), 0);
  Seconds(3);
  EXPECT_EQ(ProbeLog::Get().Count("View_Garage"), 1);
  EXPECT_FALSE(Open(TaskBLL::kViewName));
}

// A failed load has to undo the jump: the loading screen ends, the garage stays shut and one error
// is logged. The tab switch and the close that follow prove that the task screen still takes
// input, which a jump left marked as running would block.
TEST_F(JumpTest, AFailedGarageLoadEndsTheLoadingScreenAndLeavesTheTaskScreenUsable) {
  scenes().failing.insert(kGarageScene);
  OpenWith("33");
  ASSERT_TRUE(PressJump());
  Seconds(3);
  EXPECT_FALSE(Open("View_Loading"));
  EXPECT_EQ(ProbeLog::Get().Count("View_Garage"), 0);
  ASSERT_TRUE(Open(TaskBLL::kViewName));
  EXPECT_EQ(CountLog("the garage scene did not load"), 1);
  ASSERT_TRUE(views().Click(TaskBLL::kViewName, TaskModel::Button_Season));
  EXPECT_TRUE(ShownInScene(M().RootSeasonTask));
  ASSERT_TRUE(views().Click(TaskBLL::kViewName, TaskModel::Button_Close));
  Seconds(0.1);
  EXPECT_EQ(ProbeLog::Get().Count("View_MainMenu"), 1);
}

// The screen stays tappable above the loading screen: a second tap while the garage scene
// loads used to open its own screen, and the garage load then left the loading screen up
// over it. The second tap: the jump of a second row, or Close ("").
class JumpDuringGarageLoadTest : public JumpTest, public ::testing::WithParamInterface<const char*> {};

// The first garage jump wins whatever is tapped next, even a second garage jump. One scene load
// and one garage opening are expected, and none of the second tap's own screens.
TEST_P(JumpDuringGarageLoadTest, IsDroppedAndTheGarageOpensOnceWithTheLoadingScreenEnded) {
  const std::string second = GetParam();
  // Twenty frames of loading leave room for the second tap, which comes two frames after the
  // first.
  scenes().SetFrames(kGarageScene, 20);
  lists().tasks = {Quest(7, QuestState::Current, "33"),
                   Quest(8, QuestState::Current, second.empty() ? "33" : second)};
  HubFetched();
  OpenTask();
  const std::vector<host::GameObject*> rows = Rows(M().daily_Grids);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_TRUE(Press(Part(rows[0], R::kJump)));
  host.RunFrames(2);
  if (second.empty()) {
    ASSERT_TRUE(views().Click(TaskBLL::kViewName, TaskModel::Button_Close));
  } else {
    ASSERT_TRUE(Press(Part(rows[1], R::kJump)));
  }
  Seconds(5);
  EXPECT_EQ(scenes().loads().size(), 1u);
  EXPECT_EQ(ProbeLog::Get().Count("View_Garage"), 1);
  for (const char* v : {"View_PVESection", "View_PVPMatch", "View_MainMenu"})
    EXPECT_EQ(ProbeLog::Get().Count(v), 0) << v;
  EXPECT_FALSE(Open("View_Loading"));
  EXPECT_FALSE(Open(TaskBLL::kViewName));
}

INSTANTIATE_TEST_SUITE_P(SecondTaps, JumpDuringGarageLoadTest, ::testing::Values("33", "19", "18", ""),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // GoogleTest does not accept an empty parameter name, so the empty
                           // string is named Close, while "33" becomes Jump33.
                           const std::string jump = info.param;
                           return jump.empty() ? std::string("Close") : "Jump" + jump;
                         });

// The task screen is released two frames into a load of twenty, so the load ends with its screen
// gone. That late end must neither open the garage nor log an error.
TEST_F(JumpTest, AGarageLoadEndingAfterTheScreenClosedOpensNothing) {
  scenes().SetFrames(kGarageScene, 20);
  OpenWith("33");
  ASSERT_TRUE(PressJump());
  host.RunFrames(2);
  GameLib::ReleaseView(GameLib::FindView(TaskBLL::kViewName));
  const int errors = client.errorCount();
  Seconds(3);
  EXPECT_EQ(ProbeLog::Get().Count("View_Garage"), 0);
  EXPECT_EQ(client.errorCount(), errors);
}

// A frame count of -1 makes the simulated load never finish. After five seconds the loading screen
// is still up and the task screen still open beneath it: the jump closes neither by itself while
// the load is pending.
TEST_F(JumpTest, AHangingGarageLoadKeepsTheLoadingScreen) {
  scenes().SetFrames(kGarageScene, -1);
  OpenWith("33");
  ASSERT_TRUE(PressJump());
  Seconds(5);
  EXPECT_TRUE(Open("View_Loading"));
  EXPECT_EQ(ProbeLog::Get().Count("View_Garage"), 0);
  EXPECT_TRUE(Open(TaskBLL::kViewName));
}

}  // namespace
}  // namespace paddock::test
