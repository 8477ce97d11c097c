// The achievements tab: the stage and group orders, the first load from the hub's packets and
// later loads by the status request, the title bar, the red point, claims and titles.
#include <memory>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Task/TaskFixture.h"
#include "Tools/SLoadingTools.h"
#include "View/Task/AchiveBLL.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using A = AchiveBLL;
using M = TaskModel;

// Progress defaults to 0 of 1, so a stage built without these arguments has a ratio of 0 and the
// order cases need to give them only where the ratio decides.
std::shared_ptr<AchiveData> Stage(int64_t id, int64_t status, int64_t star, int64_t prog = 0,
                                  int64_t len = 1) {
  auto a = std::make_shared<AchiveData>();
  a->achiveItem_Id = id;
  a->achiveItem_Status = status;
  a->achiveItem_Star = star;
  a->achiveItem_Prog = prog;
  a->achiveItem_ProgLen = len;
  return a;
}

// The texts are built from the id, so a label such as 称号22 tells a test which stage was drawn. The
// reward is fixed at item 1, count 2, which is where the "2" of the reward label in the first load
// test comes from.
sim::ServerAchievement Server(int64_t id, int64_t status, int64_t kind, int64_t star, int64_t prog = 1,
                              int64_t len = 1) {
  sim::ServerAchievement a;
  a.id = id;
  a.status = status;
  a.kind = kind;
  a.star = star;
  a.prog = prog;
  a.progLen = len;
  a.name = "成就" + std::to_string(id);
  a.desc = "说明" + std::to_string(id);
  a.title = "称号" + std::to_string(id);
  a.rId = 1;
  a.rValue = 2;
  return a;
}

// Drives the tab through the real task screen: tests edit lists(), then call HubFetched() and
// OpenTask(), and read the result from both the tab's groups and the drawn rows.
class AchievementTest : public TaskTest {
 protected:
  const AchiveBLL& Tab() { return Task()->achive(); }
  std::vector<host::GameObject*> TabRows() { return Rows(M().achievement_Grids); }
  // Counts the star parts visible in the scene. It walks three consecutive part indexes from
  // kStar1, so the row's star parts have to stay next to each other.
  int Stars(host::GameObject* row) {
    int n = 0;
    for (size_t k = 0; k < 3; ++k) n += ShownInScene(Part(row, A::kStar1 + k));
    return n;
  }
  // The first-stage ids of the groups, in their order.
  std::vector<int64_t> FirstIds() {
    // Reads the front stage of the sorted groups, the one its row shows. A group must hold at
    // least one stage, as front() on an empty one is undefined.
    std::vector<int64_t> out;
    for (const AchiveGroup& g : Tab().groups()) out.push_back(g.front()->achiveItem_Id);
    return out;
  }
};

// Pins the rank of the statuses: 1, then 3, 2, 4 and 5. Within status 3 the lower star leads, so
// the next claim comes first; within status 4 the higher star leads, so a finished kind is
// represented by its best stage.
TEST_F(AchievementTest, StageOrderWithinAGroup) {
  AchiveGroup g{Stage(1, 4, 1), Stage(2, 4, 2), Stage(3, 2, 3), Stage(4, 3, 2),
                Stage(5, 3, 1), Stage(6, 1, 1), Stage(7, 5, 1)};
  std::sort(g.begin(), g.end(), [](const auto& a, const auto& b) { return SortGroupAchiveCompare(*a, *b); });
  // Status and star are compared instead of the id, so a failure prints the broken rule directly.
  // The seven pairs are distinct, which leaves just one correct order.
  std::vector<std::pair<int64_t, int64_t>> got;
  for (const auto& s : g) got.push_back({s->achiveItem_Status, s->achiveItem_Star});
  EXPECT_EQ(got, (std::vector<std::pair<int64_t, int64_t>>{
                     {1, 1}, {3, 1}, {3, 2}, {2, 3}, {4, 2}, {4, 1}, {5, 1}}));
}

// Groups of one stage isolate the order between groups from the order inside them. In the first
// case 4/5 = 0.8 beats 1/2 = 0.5 and the taken group goes last; in the second 1/2 equals 2/4, so
// id 4 precedes id 9 although their statuses differ.
TEST_F(AchievementTest, GroupOrder) {
  struct Case {
    const char* what;
    std::vector<AchiveGroup> groups;
    std::vector<int64_t> firstIds;
  };
  const Case cases[] = {
      {"open groups by ratio, taken ones after",
       {{Stage(5, 4, 1)}, {Stage(9, 2, 1, 1, 2)}, {Stage(12, 2, 1, 4, 5)}},
       {12, 9, 5}},
      {"equal ratios by id", {{Stage(9, 2, 1, 1, 2)}, {Stage(4, 3, 1, 2, 4)}}, {4, 9}},
      {"all taken by id", {{Stage(8, 4, 1)}, {Stage(3, 4, 2)}}, {3, 8}},
      {"a target of 0 gives a ratio of 0", {{Stage(2, 2, 1, 5, 0)}, {Stage(6, 2, 1, 1, 10)}}, {6, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is const and sorting works in place, so a copy is sorted.
    std::vector<AchiveGroup> groups = c.groups;
    std::sort(groups.begin(), groups.end(), SortAchiveCompare);
    std::vector<int64_t> got;
    for (const auto& g : groups) got.push_back(g.front()->achiveItem_Id);
    EXPECT_EQ(got, c.firstIds);
  }
  // Checks the zero target directly as well: 3 of 0 is a ratio of 0, not a division by zero, which
  // would put an infinity or NaN into the sort.
  EXPECT_EQ(Stage(1, 2, 1, 3, 0)->Ratio(), 0);
}

// Kind 1 holds stages in statuses 4, 2 and 3, and its waiting stage with the lowest star, 15,
// represents it. Its ratio of 1/1 puts it before stage 31 at 3/10, and kind 2, all taken, comes
// last with its higher star, 22.
TEST_F(AchievementTest, FirstLoadDrawsOneRowPerKindWithItsMostTellingStage) {
  lists().achievements = {Server(11, 4, 1, 1), Server(12, 4, 1, 2),       Server(13, 2, 1, 3, 1, 4),
                          Server(14, 3, 1, 2), Server(15, 3, 1, 1),       Server(21, 4, 2, 1),
                          Server(22, 4, 2, 2), Server(31, 2, 3, 2, 3, 10)};
  lists().titleId = 22;
  HubFetched();
  OpenTask();
  EXPECT_EQ(FirstIds(), (std::vector<int64_t>{15, 31, 22}));
  const std::vector<host::GameObject*> rows = TabRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(ShownInScene(Part(rows[0], A::kClaim)));
  // An open stage shows the stars already earned, one fewer than its own: star 1 gives 0 here and
  // star 2 gives 1 in the next row. A taken stage shows its full number.
  EXPECT_EQ(Stars(rows[0]), 0);
  EXPECT_EQ(TaskModel::PartAs<host::UISprite>(rows[0], A::kBadge)->spriteName, "zjm_018");
  EXPECT_EQ(Stars(rows[1]), 1) << "a stage under way with star 2";
  EXPECT_EQ(Text(Part(rows[1], A::kProgress), 0), "3/10");
  EXPECT_DOUBLE_EQ(Part(rows[1], A::kProgress)->GetComponent<host::UISlider>()->value, 0.3);
  EXPECT_EQ(Stars(rows[2]), 2) << "a kind all taken shows its highest stage's stars";
  EXPECT_TRUE(ShownInScene(Part(rows[2], A::kWorn)));
  EXPECT_EQ(M().Achievement_RootTitle_LabelCurrentTitle->text, "称号22");
  // Stages are tallied, not rows: 11, 12, 21 and 22 are taken out of eight.
  EXPECT_EQ(M().Achievement_RootTitle_LableProgressValue->text, "4/8");
  // Stages 14 and 15 both wait to be claimed, yet the count is 1, so it does not follow the number
  // of waiting stages within a kind.
  EXPECT_EQ(M().RedPointCount_Achievement, 1);
  EXPECT_TRUE(ShownInScene(M().RedPoint_Achievement));
  EXPECT_EQ(Text(Part(rows[0], A::kReward), 2), "2");
}

// Forty stages in forty different kinds, twelve of them taken, give 12/40 = 0.3. The test then
// follows a later load and a claim, which must move the tally to 13.
TEST_F(AchievementTest, TitleBarFillsByTheShareTaken) {
  lists().achievements.clear();
  for (int64_t i = 0; i < 40; ++i)
    lists().achievements.push_back(Server(100 + i, i < 12 ? 4 : 2, i, 1, 0, 5));
  // One stage is made claimable with a full bar. Its ratio of 5/5 is the highest, so it is the
  // first row, the one pressed below.
  lists().achievements[20].status = 3;
  lists().achievements[20].prog = 5;
  HubFetched();
  OpenTask();
  EXPECT_EQ(M().Achievement_RootTitle_LableProgressValue->text, "12/40");
  EXPECT_DOUBLE_EQ(M().Achievement_RootTitle_Slider->value, 0.3);
  // The first load used the hub's packets; this click starts a later load, which asks the server
  // for statuses and redraws only after the reply.
  ASSERT_TRUE(views().Click(TaskBLL::kViewName, M::Button_Achievement));
  host.RunFrames(1);
  EXPECT_FALSE(ShownInScene(M().RedPoint_Achievement)) << "a load hides the red point until its draw";
  EXPECT_EQ(Sent(P::MAIN_REQUEST, P::REQUEST_GetAchiStatus), 1);
  Seconds(0.3);
  EXPECT_TRUE(ShownInScene(M().RedPoint_Achievement));
  ASSERT_TRUE(Press(Part(TabRows().at(0), A::kClaim)));
  Seconds(0.5);
  EXPECT_EQ(M().Achievement_RootTitle_LableProgressValue->text, "13/40");
}

// Both divisions on the tab can meet a zero: the share taken over the stage total, and a stage's
// progress over its target. The sliders must stay at 0 while the texts still print the raw
// numbers, as in "3/0".
TEST_F(AchievementTest, TargetsAndTotalsOfZeroFillNothing) {
  struct Case {
    const char* what;
    std::vector<sim::ServerAchievement> stages;
    const char* bar;
  };
  const Case cases[] = {{"no stage at all", {}, "0/0"},
                        {"a stage with a target of 0", {Server(11, 2, 1, 1, 3, 0)}, "0/1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lists().achievements = c.stages;
    lists().achievementParts = 1;
    HubFetched();
    OpenTask();
    EXPECT_EQ(M().Achievement_RootTitle_LableProgressValue->text, c.bar);
    EXPECT_EQ(M().Achievement_RootTitle_Slider->value, 0);
    for (host::GameObject* row : TabRows()) {
      EXPECT_EQ(Part(row, A::kProgress)->GetComponent<host::UISlider>()->value, 0);
      EXPECT_EQ(Text(Part(row, A::kProgress), 0), "3/0");
    }
    // The cases share one host, so the screen is released to make the next case open it anew and
    // read the new list.
    GameLib::ReleaseView(GameLib::FindView(TaskBLL::kViewName));
  }
}

// Follows a claim from the press to the redraw: the request carries the stage and player ids, the
// reply opens the reward popup and updates the counts, and a status request then brings the data
// for the redraw.
TEST_F(AchievementTest, ClaimShowsTheStagesRewardAndTheStatusReplyRedraws) {
  HubFetched();  // the server's stages: kind 2's first stage 3003 waits
  OpenTask();
  ASSERT_TRUE(views().Click(TaskBLL::kViewName, M::Button_Achievement));
  Seconds(0.3);
  EXPECT_EQ(M().RedPointCount_Achievement, 1);
  host::GameObject* row = TabRows().at(0);
  ASSERT_TRUE(Press(Part(row, A::kClaim)));
  host.RunFrames(1);
  const sim::ServerRequest* req = server().Last(P::MAIN_REQUEST, P::REQUEST_GetAchiAward);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->packet->GetField(F::Achive_ReqId).asInt(), 3003);
  EXPECT_EQ(req->packet->GetField(F::playerId).asInt(), kMe);
  // Taken after the press but before the claim's reply is handled, so the later "asked + 1" can
  // only be the status request that the reply causes.
  const int asked = Sent(P::MAIN_REQUEST, P::REQUEST_GetAchiStatus);
  Seconds(0.15);
  ASSERT_EQ(Popups().size(), 1u);
  EXPECT_EQ(Items(*Popups()[0]), (std::vector<std::pair<int64_t, int64_t>>{{1, 2}}));
  // The tally and the red point change with the claim reply itself, before the status reply has
  // redrawn the title bar, whose text is checked after the next wait.
  EXPECT_EQ(Tab().takenCount(), 3);
  EXPECT_EQ(M().RedPointCount_Achievement, 0);
  EXPECT_EQ(Sent(P::MAIN_REQUEST, P::REQUEST_GetAchiStatus), asked + 1);
  Seconds(0.3);
  EXPECT_EQ(M().Achievement_RootTitle_LableProgressValue->text, "3/4");
  // The rows are read again instead of reusing the earlier pointer, because the redraw may have
  // reordered them.
  EXPECT_FALSE(ShownInScene(Part(TabRows().back(), A::kClaim)));
  EXPECT_FALSE(SLoadingTools::IsOpen());
}

// Two taken stages of different kinds sort by id, so row 0 is stage 11 and row 1 is stage 21. The
// worn mark and the use button exclude each other, and a change has to swap them on both rows.
TEST_F(AchievementTest, WearingATitleMovesTheWornMark) {
  lists().achievements = {Server(11, 4, 1, 1), Server(21, 4, 2, 1)};
  lists().titleId = 11;
  HubFetched();
  OpenTask();
  // A title reply before any click of this opening changes nothing.
  Deliver(P::MAIN_REQUEST, P::REQUEST_UpdateTitleOK, host::NetPacket::New());
  EXPECT_EQ(M().Achievement_RootTitle_LabelCurrentTitle->text, "称号11");
  // These pointers are used again after the title changes, so the test also requires the change to
  // be applied to the existing rows.
  const std::vector<host::GameObject*> rows = TabRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(ShownInScene(Part(rows[0], A::kWorn)));
  ASSERT_TRUE(Press(Part(rows[1], A::kUseTitle)));
  host.RunFrames(1);
  EXPECT_EQ(server().Last(P::MAIN_REQUEST, P::REQUEST_UpdateTitle)->packet->GetField(F::TitleId).asInt(), 21);
  Seconds(0.3);
  EXPECT_EQ(M().Achievement_RootTitle_LabelCurrentTitle->text, "称号21");
  EXPECT_EQ(Tab().wornTitleId(), 21);
  EXPECT_TRUE(ShownInScene(Part(rows[1], A::kWorn)));
  EXPECT_FALSE(ShownInScene(Part(rows[1], A::kUseTitle)));
  EXPECT_FALSE(ShownInScene(Part(rows[0], A::kWorn)));
  EXPECT_TRUE(ShownInScene(Part(rows[0], A::kUseTitle)));
}

// The list comes in two packets and the tab must draw nothing until both are in: with one held
// back the total is 0, not a partial count. Once it is delivered live, four stages make three
// rows.
TEST_F(AchievementTest, MissingListPartsArriveLiveAndCompleteTheSet) {
  HubFetched();
  ASSERT_EQ(gv().enumDataRed.Achive.size(), 2u);
  // Copied before pop_back, which destroys the vector's own element, so that the same packet can
  // be delivered later.
  const PacketPtr last = gv().enumDataRed.Achive.back();
  gv().enumDataRed.Achive.pop_back();
  OpenTask();
  EXPECT_TRUE(TabRows().empty());
  EXPECT_EQ(Tab().stageTotal(), 0);
  Deliver(P::MAIN_REQUEST, P::REQUEST_GetAchiListOK, last);
  EXPECT_EQ(Tab().stageTotal(), 4);
  EXPECT_EQ(TabRows().size(), 3u);
  EXPECT_EQ(Sent(P::MAIN_REQUEST, P::REQUEST_GetAchiStatus), 0) << "the first load asks nothing";
}

// A status reply changes the stages' status and progress but does not recompute the taken tally,
// so the title bar still reads 2/4 after stage 3001 leaves the taken status. The red point, in
// contrast, is refreshed and rises to 2.
TEST_F(AchievementTest, StatusReplyUpdatesEveryMatchingStageWithoutRecounting) {
  HubFetched();
  OpenTask();
  // The server's data is edited after the screen has opened, so the first load has read the old
  // values and only the status reply can bring the new ones.
  lists().achievements[1].status = 3;  // 3002 reached
  lists().achievements[1].prog = 10;
  lists().achievements[0].status = 2;  // 3001: the taken tally stays as read
  ASSERT_TRUE(views().Click(TaskBLL::kViewName, M::Button_Achievement));
  Seconds(0.3);
  EXPECT_EQ(M().Achievement_RootTitle_LableProgressValue->text, "2/4");
  EXPECT_EQ(FirstIds().front(), 3002) << "a waiting stage with the fuller bar first";
  EXPECT_EQ(Text(Part(TabRows().front(), A::kProgress), 0), "10/10");
  EXPECT_EQ(M().RedPointCount_Achievement, 2);
}

// With no list packet kept, neither opening the screen nor clicking the tab may raise the waiting
// overlay, because no reply would come to lower it. The click sends no status request either, as
// there are no stages to ask about.
TEST_F(AchievementTest, ATabLoadWithNothingToReadOrSendLeavesNoWaitUp) {
  HubFetched();
  gv().enumDataRed.Achive.clear();
  OpenTask();
  EXPECT_EQ(SLoadingTools::Count(), 0);
  ASSERT_TRUE(views().Click(TaskBLL::kViewName, M::Button_Achievement));
  EXPECT_EQ(SLoadingTools::Count(), 0);
  EXPECT_EQ(Sent(P::MAIN_REQUEST, P::REQUEST_GetAchiStatus), 0);
  // Time is run on well past the click to show that no delayed network error is logged and the
  // screen stays open.
  Seconds(16);
  EXPECT_EQ(CountLog("网络连接异常"), 0);
  EXPECT_TRUE(Open(TaskBLL::kViewName));
}

}  // namespace
}  // namespace paddock::test
