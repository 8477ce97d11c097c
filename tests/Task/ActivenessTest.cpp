// The daily and weekly activeness bars: the box table, box states by the server's lists and
// the activeness, the activeness notice, box clicks and box claim replies.
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Task/TaskFixture.h"
#include "Tools/SLoadingTools.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace AS = ActivenessState;
using M = TaskModel;

// Daily cell parts: [1] reached, [3] claimable, [4] taken; weekly: [1] taken, [2] claimable.
constexpr size_t kReached = 1, kClaimable = 3, kTakenMark = 4;

// Builds a states reply: type 1 is the daily bar and type 2 the weekly one. A box id in none of
// the three lists is left for the client to judge by comparing its need with the activeness.
host::NetPacketPtr States(int64_t type, int64_t liveness, std::vector<int64_t> has, std::vector<int64_t> can,
                          std::vector<int64_t> cannot) {
  auto p = host::NetPacket::New();
  p->SetFieldInt("type", type);
  p->SetFieldInt("liveness", liveness);
  p->SetField("hasTakeIds", host::NetPacket::IntList(has));
  p->SetField("canTakeIds", host::NetPacket::IntList(can));
  p->SetField("cannotTakeIds", host::NetPacket::IntList(cannot));
  return p;
}

// Boxes are looked up by table id but cells by position on the bar, so daily box 1 is cell 0 and
// weekly box 3 is cell 0 of its own bar.
class ActivenessTest : public TaskTest {
 protected:
  // Declaring this name hides the Open that takes a view name, which other tests use to ask
  // whether a screen is up; a test of this class would have to qualify that one.
  void Open() {
    HubFetched();
    OpenTask();
  }
  // at() throws on an unknown id or index, so a box that was not loaded fails the test instead of
  // reading as a default.
  const Liveness& Box(const TaskBLL::Bar& bar, int64_t id) { return bar.boxes.at(id); }
  host::GameObject* Cell(const TaskBLL::Bar& bar, size_t i) { return bar.cells.at(i); }
};

// The server's lists decide first and the need counts only for unlisted boxes. With a need of 30,
// an activeness of 30 is enough and 29 is not, yet a box listed claimable stays so at 0 and one
// listed unclaimable stays so at 90.
TEST_F(ActivenessTest, BoxStateByTheServersListsAndTheNeedAgainstTheActiveness) {
  struct Case {
    const char* what;
    int64_t liveness;  // box 1 needs 30
    std::vector<int64_t> has, can, cannot;
    int64_t state;
  };
  const Case cases[] = {
      {"unlisted, need reached exactly", 30, {}, {}, {}, AS::canTakeIds},
      {"unlisted, need one above", 29, {}, {}, {}, AS::CanNotTakeIds},
      {"listed taken", 90, {1}, {}, {}, AS::hasTakeIds},
      {"listed claimable below its need", 0, {}, {1}, {}, AS::canTakeIds},
      {"listed unclaimable above its need", 90, {}, {}, {1}, AS::CanNotTakeIds},
      {"in two lists, the later wins", 0, {1}, {1}, {}, AS::canTakeIds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bars().dayLive = 0;  // the opening's states leave the cell as packaged
    Open();
    // Fetched after Open() in each pass, since the cells belong to the screen that the end of the
    // previous pass released.
    host::GameObject* cell = Cell(Task()->daily(), 0);
    Deliver(P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfoCallBack,
            States(1, c.liveness, c.has, c.can, c.cannot));
    EXPECT_EQ(Box(Task()->daily(), 1).activenessState, c.state);
    EXPECT_EQ(M().DailyLabelNumber->text, std::to_string(c.liveness));
    const bool taken = c.state == AS::hasTakeIds, can = c.state == AS::canTakeIds;
    EXPECT_EQ(ShownInScene(Part(cell, kTakenMark)), taken);
    EXPECT_EQ(ShownInScene(Part(cell, kClaimable)), can);
    // The reached marker goes with both the claimable and the taken state, while the other two
    // markers exclude each other.
    EXPECT_EQ(ShownInScene(Part(cell, kReached)), taken || can);
    // The grey tint is recognised by the icon's red channel falling below 1, so the exact shade
    // can change without breaking the test.
    EXPECT_EQ(TaskModel::PartAs<host::UITexture>(cell, 0)->color.r < 1, taken)
        << "a taken box is tinted grey";
    GameLib::ReleaseView(GameLib::FindView(TaskBLL::kViewName));
  }
}

// Weekly cells number their parts differently from daily ones: part 1 marks taken and part 2
// claimable, so the daily constants above do not apply. The test takes box 3 from unclaimable
// through claimable to taken.
TEST_F(ActivenessTest, WeeklyCellsShowTheirOwnMarkers) {
  bars().weekLive = 0;
  Open();
  host::GameObject* cell = Cell(Task()->week(), 0);
  EXPECT_EQ(Box(Task()->week(), 3).activenessState, AS::CanNotTakeIds);
  // An activeness of 100 equals the box's need of 100, which is enough to make the unlisted box
  // claimable.
  Deliver(P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfoCallBack, States(2, 100, {}, {}, {}));
  EXPECT_TRUE(ShownInScene(Part(cell, 2)));
  EXPECT_FALSE(ShownInScene(Part(cell, 1)));
  // Part 4 is the taken marker in a daily cell; it must stay hidden here, which would catch the
  // daily numbering being used for a weekly cell.
  EXPECT_FALSE(ShownInScene(Part(cell, 4)));
  Deliver(P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfoCallBack, States(2, 100, {3}, {}, {}));
  EXPECT_TRUE(ShownInScene(Part(cell, 1)));
  EXPECT_FALSE(ShownInScene(Part(cell, 2)));
  EXPECT_LT(TaskModel::PartAs<host::UITexture>(cell, 0)->color.r, 1);
  EXPECT_EQ(M().WeekLabelNumber->text, "100");
  EXPECT_EQ(TaskModel::PartAs<host::UILabel>(cell, 3)->text, "100") << "the weekly need label";
  // A type of neither bar changes nothing.
  Deliver(P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfoCallBack, States(3, 5, {}, {}, {}));
  EXPECT_EQ(M().WeekLabelNumber->text, "100");
  // Still the activeness of the opening, as no daily states were delivered in this test.
  EXPECT_EQ(M().DailyLabelNumber->text, "40");
}

// A notice carries only the two activeness numbers. Boxes the server has listed keep their state,
// so daily box 1 stays unclaimable at 70 against a need of 30; unlisted ones are judged again, so
// box 2 (60) and weekly box 3 (100 against 120) become claimable.
TEST_F(ActivenessTest, NoticeRaisesBothBarsButAMappedBoxKeepsItsState) {
  Open();
  // Lists box 1 as unclaimable and leaves box 2 out, which sets up the two kinds of box that the
  // notice has to treat differently.
  Deliver(P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfoCallBack, States(1, 10, {}, {}, {1}));
  Deliver(P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfoCallBack, States(2, 10, {}, {}, {}));
  auto notice = host::NetPacket::New();
  notice->SetFieldInt("dayLive", 70);
  notice->SetFieldInt("weekLive", 120);
  Deliver(P::MAIN_Activity, P::ACTIVITY_RequestActivenessCount, notice);
  EXPECT_EQ(M().DailyLabelNumber->text, "70");
  EXPECT_EQ(M().WeekLabelNumber->text, "120");
  EXPECT_EQ(Box(Task()->daily(), 1).activenessState, AS::CanNotTakeIds)
      << "listed unclaimable until new states";
  EXPECT_EQ(Box(Task()->daily(), 2).activenessState, AS::canTakeIds);
  EXPECT_EQ(Box(Task()->week(), 3).activenessState, AS::canTakeIds);
  // The bar is filled against the need of its last box, 60, and the value is not capped, so 70
  // gives more than 1.
  EXPECT_DOUBLE_EQ(M().dailySlider->value, 70.0 / 60.0);
}

// One handler serves three outcomes by state: a claimable box sends a claim, a taken one only
// shows a toast, and an unreached one opens a description popup.
TEST_F(ActivenessTest, BoxClicksClaimToastOrDescribeByState) {
  Open();  // 40 daily: box 1 (30) claimable, box 2 (60) not
  // Popups accumulate in the log, so later checks count from this baseline.
  const size_t popups = Popups().size();
  ASSERT_TRUE(Press(Cell(Task()->daily(), 0)));
  host.RunFrames(1);
  const sim::ServerRequest* req = server().Last(P::MAIN_Activity, P::ACTIVITY_RequestActivenessGife);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->packet->GetField("type").asInt(), 1);
  // The request names the reward box id from the table, 9001, not the box's own id of 1.
  EXPECT_EQ(req->packet->GetField("id").asInt(), 9001);
  EXPECT_EQ(SLoadingTools::Count(), 0) << "a box claim shows no wait";
  Seconds(0.2);
  ASSERT_EQ(Popups().size(), popups + 1);
  EXPECT_EQ(Items(*Popups().back()), (std::vector<std::pair<int64_t, int64_t>>{{-1, 100}}));
  EXPECT_EQ(Box(Task()->daily(), 1).activenessState, AS::hasTakeIds);
  EXPECT_TRUE(ShownInScene(Part(Cell(Task()->daily(), 0), kTakenMark)));

  ASSERT_TRUE(Press(Cell(Task()->daily(), 0)));
  EXPECT_TRUE(Toasted("已领取此物品!"));
  ASSERT_TRUE(Press(Cell(Task()->daily(), 1)));
  Seconds(0.1);
  ASSERT_EQ(Popups().size(), popups + 2);
  EXPECT_EQ(Popups().back()->tip_type, "Describe");
  // For a description, items holds a single reward box id rather than a list of id and count
  // pairs.
  EXPECT_EQ(Popups().back()->items.asInt(), 9002);
  // The total is still one claim request, which proves that the presses on the taken and the
  // unreached box sent nothing.
  EXPECT_EQ(server().Count(P::MAIN_Activity, P::ACTIVITY_RequestActivenessGife), 1);
}

// Feeds claim replies for weekly box 3 directly to the client, without a press. Code 0 opens the
// reward popup and marks the box taken; the others only show a toast, and code 1 also asks for the
// states again, since the client's view was out of date.
TEST_F(ActivenessTest, BoxClaimRepliesByCode) {
  struct Case {
    const char* what;
    std::optional<int64_t> code;
    const char* toast;
    bool popup;
    int statesAsked;  // weekly states requests the reply makes
  };
  const Case cases[] = {
      {"granted", 0, nullptr, true, 0},
      {"taken before", 1, "已领取此物品!", false, 1},
      {"not reached", 2, "活跃度未达到要求!", false, 0},
      {"another code", 7, "错误的返回值: 7", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    const size_t popups = Popups().size();
    // Counted after Open(), so requests made while opening the screen are not taken for the
    // reply's own.
    const int asked = server().Count(P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfo);
    auto p = host::NetPacket::New();
    if (c.code) p->SetFieldInt("rtCode", *c.code);
    p->SetFieldInt("type", 2);
    p->SetFieldInt("boxId", 3);
    // The counts list is shorter: the popup pairs what both lists hold.
    p->SetField("rewardIds", host::NetPacket::IntList({-1, 3, 1}));
    p->SetField("rewardCounts", host::NetPacket::IntList({100, 2}));
    p->SetField("timeLefts", host::NetPacket::IntList({0, 0, 0}));
    host.ClearLog();
    Deliver(P::MAIN_Activity, P::ACTIVITY_RequestActivenessGifeCallBack, p);
    if (c.toast) {
      EXPECT_TRUE(Toasted(c.toast));
    }
    ASSERT_EQ(Popups().size(), popups + (c.popup ? 1 : 0));
    if (c.popup) {
      // The third reward id, 1, has no count to go with it and is dropped, leaving two pairs from
      // three ids.
      EXPECT_EQ(Items(*Popups().back()), (std::vector<std::pair<int64_t, int64_t>>{{-1, 100}, {3, 2}}));
      EXPECT_EQ(Box(Task()->week(), 3).activenessState, AS::hasTakeIds);
    }
    EXPECT_EQ(server().Count(P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfo), asked + c.statesAsked);
    if (c.statesAsked) {
      host.RunFrames(1);
      // The repeated request must ask for the bar named in the reply, type 2, not the daily one.
      EXPECT_EQ(server()
                    .Last(P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfo)
                    ->packet->GetField("type")
                    .asInt(),
                2);
    }
    GameLib::ReleaseView(GameLib::FindView(TaskBLL::kViewName));
  }
}

// Four daily boxes meet three cells: all four ids are kept, but box 6 gets no cell and does not
// stretch the bar, which is full at box 5's need of 30 and not at 40. The weekly box must still be
// placed, and box 7, of type 3, belongs to neither bar.
TEST_F(ActivenessTest, BoxesBeyondTheCellsAreNotPlacedAndTheWeeklyBarStillIs) {
  BoxTable() = {{1, 10, 1, 9001, "a"}, {2, 20, 1, 9002, "b"},  {5, 30, 1, 9003, "c"},
                {6, 40, 1, 9004, "d"}, {3, 100, 2, 9005, "e"}, {7, 1, 3, 9006, "f"}};
  bars().boxes.clear();
  Open();
  const TaskBLL::Bar& daily = Task()->daily();
  EXPECT_EQ(daily.ids, (std::vector<int64_t>{1, 2, 5, 6}));
  ASSERT_EQ(daily.cells.size(), 3u);
  // The need label is part 2 of a daily cell, but part 3 of the weekly cell checked below.
  EXPECT_EQ(TaskModel::PartAs<host::UILabel>(daily.cells[2], 2)->text, "30");
  EXPECT_EQ(Task()->dailyFull(), 30) << "the last placed box fills the bar";
  EXPECT_EQ(Task()->week().ids, std::vector<int64_t>{3});
  EXPECT_EQ(TaskModel::PartAs<host::UILabel>(Task()->week().cells[0], 3)->text, "100");
  EXPECT_EQ(Task()->daily().boxes.count(7) + Task()->week().boxes.count(7), 0u);
  EXPECT_EQ(daily.boxes.at(1).rewardbox_id, 9001);
  EXPECT_EQ(daily.boxes.at(1).activity_icon, "a");
}

// With only a weekly box in the table, the daily bar's full value is 0. An activeness of 50 over 0
// must leave the slider at 0 instead of giving it an infinite value.
TEST_F(ActivenessTest, ADailyBarWithoutBoxesStaysEmpty) {
  BoxTable() = {{3, 100, 2, 9003, "e"}};
  Open();
  EXPECT_EQ(Task()->dailyFull(), 0);
  Deliver(P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfoCallBack, States(1, 50, {}, {}, {}));
  EXPECT_EQ(M().dailySlider->value, 0);
}

}  // namespace
}  // namespace paddock::test
