// The task screen's opening and build check, its close, the rows of both task tabs, task
// claims and their replies, and its closing.
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Draw.h"
#include "Logic/Network.h"
#include "Task/TaskFixture.h"
#include "Tools/SLoadingTools.h"
#include "View/Task/TaskRows.h"
#include "host/Analytics.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace R = TaskRows;
using M = TaskModel;

// Drives the whole screen through simulated time. The hub's packets are stored, the screen opens
// and replays them, a repeated check builds the rows once three list packets are in, and presses
// on the rows become requests whose replies change rows, counts and popups. Tests therefore call
// HubFetched before OpenTask and let time pass before they look at a result. The log and the
// server's records carry over between the cases of a table, so those tests close the screen after
// each case and compare with an earlier count or reset the state.
class TaskScreenTest : public TaskTest {
 protected:
  // The id is read from the data table on the claim control's controller, which is there even when
  // the control is hidden. A row without a controller or an id yields -1, so it shows up in the
  // comparison and is not skipped. The order is the grid's.
  std::vector<int64_t> RowIds(host::GameObject* grid) {
    std::vector<int64_t> out;
    for (host::GameObject* row : Rows(grid)) {
      auto* c = Part(row, R::kClaim)->GetComponent<host::ScriptFramework_Controller>();
      out.push_back(c ? c->table_data["id"].asInt(-1) : -1);
    }
    return out;
  }
  host::GameObject* RowOf(host::GameObject* grid, int64_t id) {
    for (host::GameObject* row : Rows(grid)) {
      auto* c = Part(row, R::kClaim)->GetComponent<host::ScriptFramework_Controller>();
      if (c && c->table_data["id"].asInt(-1) == id) return row;
    }
    return nullptr;
  }
  bool HubOpened() const { return ProbeLog::Get().Count("View_MainMenu") > 0; }
};

TEST_F(TaskScreenTest, OpeningReplaysTheHubsPacketsAndAsksOnlyForTheBars) {
  HubFetched();
  // Only requests past this mark belong to the opening. The task and achievement lists must not be
  // among them, since the hub has already fetched them.
  const size_t before = server().received().size();
  OpenTask(0.4);
  EXPECT_FALSE(Task()->built()) << "the first check comes half a second after opening";
  EXPECT_EQ(Events(host::AmbushEvent::ClickDailyMission), 1);
  std::vector<std::string> asked;
  for (size_t i = before; i < server().received().size(); ++i)
    asked.push_back(std::to_string(server().received()[i].main) + "-" +
                    std::to_string(server().received()[i].sub));
  EXPECT_EQ(asked, (std::vector<std::string>{"86-" + std::to_string(P::ACTIVITY_RequestActivenessInfo),
                                             "86-" + std::to_string(P::ACTIVITY_RequestActivenessInfo)}));
  EXPECT_EQ(server().received()[before].packet->GetField("type").asInt(), 1);
  EXPECT_EQ(server().received()[before + 1].packet->GetField("type").asInt(), 2);
  // 0.4 plus 0.2 seconds crosses the half-second mark, so the first check has run and, with three
  // packets replayed, has built the rows.
  Seconds(0.2);
  ASSERT_TRUE(Task()->built());
  EXPECT_EQ(RowIds(M().daily_Grids), (std::vector<int64_t>{2001, 2002, 2003, 2004}));
  EXPECT_EQ(RowIds(M().Season_Grids), std::vector<int64_t>{1001});
  EXPECT_EQ(M().RedPointCount_Daily, 1);
  EXPECT_EQ(M().RedPointCount_Season, 1);
  EXPECT_TRUE(ShownInScene(M().RedPoint_Daily));
  EXPECT_TRUE(ShownInScene(M().RedPoint_Season));
  EXPECT_TRUE(ShownInScene(M().RootDailyTask));
  EXPECT_FALSE(ShownInScene(M().RootSeasonTask));
  EXPECT_EQ(SLoadingTools::Count(), 0) << "the two bar replies take the opening's waits away";
  auto* caption = M().buttonDaily->Find(M::kCaption)->GetComponent<host::UILabel>();
  EXPECT_NEAR(caption->color.r, 97 / 255.0, 1e-9);
  EXPECT_NEAR(caption->color.b, 124 / 255.0, 1e-9);
}

TEST_F(TaskScreenTest, BuildCheckWaitsForThreeListPacketsAndCloseWaitsForTheBuild) {
  struct Case {
    const char* what;
    size_t held;  // task packets the hub kept
    int live;     // packets arriving after the opening
  };
  const Case cases[] = {{"full set", 3, 0}, {"short set, rest live", 2, 1}, {"late set", 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProbeLog::Get().openings.clear();
    HubFetched(c.held);
    OpenTask(2);
    EXPECT_EQ(Task()->built(), c.live == 0);
    ASSERT_TRUE(views().Click(TaskBLL::kViewName, M::Button_Close));
    Seconds(0.1);
    if (c.live > 0) {
      EXPECT_FALSE(HubOpened()) << "close does nothing before the build";
      std::vector<host::NetPacketPtr> parts = sim::server::TaskParts(lists());
      // Starts where the hub's share ended: with 2 held, the one live packet is parts[2]; with
      // none held, parts 0, 1 and 2 are sent.
      for (int i = 0; i < c.live; ++i) Deliver(P::MAIN_REQUEST, P::REQUEST_ResponseListOk, parts[c.held + i]);
      // Deliver runs just two frames, so the third packet is in but the next check has not come
      // yet; arrival alone does not build.
      EXPECT_FALSE(Task()->built());
      Seconds(0.6);
      ASSERT_TRUE(Task()->built());
      EXPECT_EQ(Rows(M().daily_Grids).size(), 4u);
      ASSERT_TRUE(views().Click(TaskBLL::kViewName, M::Button_Close));
      Seconds(0.1);
    }
    EXPECT_TRUE(HubOpened());
    EXPECT_FALSE(Open(TaskBLL::kViewName));
  }
}

TEST_F(TaskScreenTest, RowsShowControlsAndLabelsByIdStateAndTargets) {
  namespace S = QuestState;
  struct Case {
    const char* what;
    sim::ServerTask task;
    bool claim, jump, topUp, taken, count, progress;
    const char* countText;
    const char* progressText;
  };
  // Id 514 uses the count label in place of the jump button and progress text: 2 of 5 gives "4"
  // and 5 of 5 gives "1", matching 5 - 2 + 1 and 5 - 5 + 1. That text is set even while the label
  // is hidden, as in the first case. Ids 514 and 519 show a taken mark once received, while an
  // ordinary row then keeps its jump button. Without targets, an ordinary row's progress label
  // stays visible but empty.
  const Case cases[] = {
      {"514 under way", Quest(514, S::Current, "18", 3, {2}, {5}), false, false, true, false, false, false,
       "4", ""},
      {"514 done", Quest(514, S::Complete, "18", 3, {5}, {5}), true, false, false, false, true, false, "1",
       ""},
      {"514 taken", Quest(514, S::Receive, "18", 3, {5}, {5}), false, false, false, true, true, false, "1",
       ""},
      {"519 taken without targets", Quest(519, S::Receive), false, false, false, true, false, false, "", ""},
      {"done with a jump", Quest(7, S::Complete, "18", 3, {5}, {5}), true, false, false, false, false, true,
       "", "(5/5)"},
      {"under way with a jump", Quest(7, S::Current, "33", 3, {2}, {5}), false, true, false, false, false,
       true, "", "(2/5)"},
      {"no jump", Quest(7, S::Current, "-1", 3, {2}, {5}), false, false, false, false, false, true, "",
       "(2/5)"},
      {"taken", Quest(7, S::Receive, "18", 3, {5}, {5}), false, true, false, false, false, true, "", "(5/5)"},
      {"no targets", Quest(7, S::Current, "18"), false, true, false, false, false, true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lists().tasks = {c.task};
    HubFetched();
    OpenTask();
    const std::vector<host::GameObject*> rows = Rows(M().daily_Grids);
    ASSERT_EQ(rows.size(), 1u);
    host::GameObject* row = rows[0];
    EXPECT_EQ(Text(row, R::kName), c.task.name);
    EXPECT_EQ(Text(row, R::kDesc), c.task.desc);
    EXPECT_EQ(ShownInScene(Part(row, R::kClaim)), c.claim);
    EXPECT_EQ(ShownInScene(Part(row, R::kJump)), c.jump);
    EXPECT_EQ(ShownInScene(Part(row, R::kTopUp)), c.topUp);
    EXPECT_EQ(ShownInScene(Part(row, R::kTaken)), c.taken);
    EXPECT_EQ(ShownInScene(Part(row, R::kCount)), c.count);
    EXPECT_EQ(ShownInScene(Part(row, R::kProgress)), c.progress);
    EXPECT_EQ(ShownInScene(Part(row, R::kFixed)), c.progress);
    EXPECT_EQ(Text(row, R::kCount), c.countText);
    EXPECT_EQ(Text(row, R::kProgress), c.progressText);
    GameLib::ReleaseView(GameLib::FindView(TaskBLL::kViewName));
  }
}

TEST_F(TaskScreenTest, RewardAreaDrawsEqualListsAndKeepsItsCellsOtherwise) {
  sim::ServerTask two = Quest(7, QuestState::Current);
  two.rewardIds = {-1, 3};
  two.rewardValues = {200, 5};
  sim::ServerTask uneven = Quest(8, QuestState::Current);
  // Two ids against one value: the reward area redraws only for lists of equal length.
  uneven.rewardIds = {-1, -2};
  uneven.rewardValues = {200};
  lists().tasks = {two};
  HubFetched();
  OpenTask();
  host::GameObject* area = Part(Rows(M().daily_Grids)[0], R::kRewards);
  std::vector<host::GameObject*> cells = Rows(Part(area, 2));
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(Text(cells[0], 1), "200");
  EXPECT_EQ(Text(cells[1], 1), "5");
  EXPECT_FALSE(TaskModel::PartAs<host::UITexture>(cells[1], 0)->mainTexture.empty());
  EXPECT_FALSE(TaskModel::PartAs<host::UITexture>(cells[1], 2)->mainTexture.empty());

  // The row shows another task whose lists differ in length: its cells stay.
  Deliver(P::MAIN_REQUEST, P::REQUEST_ResponseListOk, TaskPacket({uneven}));
  // Fills the row directly, without a rebuild. The packet has to be delivered first, since the
  // lookup of task 8 is dereferenced at once. M() gives a const model, hence the cast.
  R::FillRow(const_cast<TaskModel&>(M()), *Rows(M().daily_Grids)[0],
             *Task()->lists().at(QuestType::All).GetTaskData(8));
  EXPECT_EQ(Rows(Part(area, 2)).size(), 2u);
  EXPECT_EQ(Text(Rows(Part(area, 2))[1], 1), "5");
}

TEST_F(TaskScreenTest, ClaimShowsTheRewardsDropsTheDailyRowAndRebuildsFromTheNewList) {
  HubFetched();
  OpenTask();
  ASSERT_TRUE(Press(Part(RowOf(M().daily_Grids, 2001), R::kClaim)));
  host.RunFrames(1);
  const sim::ServerRequest* req = server().Last(P::MAIN_REQUEST, P::REQUEST_RequestAward);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->packet->GetField(F::reqId).asInt(), 2001);
  EXPECT_EQ(req->packet->GetField(F::playerId).asInt(), kMe);
  Seconds(0.15);
  ASSERT_EQ(Popups().size(), 1u);
  EXPECT_EQ(Items(*Popups()[0]), (std::vector<std::pair<int64_t, int64_t>>{{-1, 200}, {1, 1}}));
  EXPECT_EQ(RowIds(M().daily_Grids), (std::vector<int64_t>{2002, 2003, 2004})) << "the row goes at the reply";
  EXPECT_EQ(M().RedPointCount_Daily, 0);
  EXPECT_FALSE(ShownInScene(M().RedPoint_Daily));
  EXPECT_EQ(Task()->lists().at(QuestType::All).GetTaskData(2001), nullptr);
  // The reply lowers ready and asks for a fresh list, while built stays up. That is the only list
  // request so far, as the opening replayed the hub's packets.
  EXPECT_FALSE(Task()->ready());
  EXPECT_EQ(Sent(P::MAIN_REQUEST, P::REQUEST_RequestList), 1);
  EXPECT_TRUE(Task()->built()) << "close keeps working while the list is rebuilt";
  Seconds(1.5);
  // 2001 led while it waited to be claimed. The new list brings it back as already claimed, which
  // sorts behind 2002 and 2003 but ahead of 2004.
  EXPECT_EQ(RowIds(M().daily_Grids), (std::vector<int64_t>{2002, 2003, 2001, 2004}));
  EXPECT_FALSE(ShownInScene(Part(RowOf(M().daily_Grids, 2001), R::kClaim)));
  EXPECT_EQ(Events(host::AmbushEvent::ClickDailyMission), 1);
}

TEST_F(TaskScreenTest, ClaimingASeasonTaskKeepsItsRowUntilTheRebuild) {
  HubFetched();
  OpenTask();
  ASSERT_TRUE(Press(Part(RowOf(M().Season_Grids, 1001), R::kClaim)));
  Seconds(0.15);
  EXPECT_EQ(M().RedPointCount_Season, 0);
  EXPECT_FALSE(ShownInScene(M().RedPoint_Season));
  EXPECT_EQ(M().RedPointCount_Daily, 1) << "the daily count is the daily tab's";
  EXPECT_EQ(Task()->lists().at(QuestType::SeasonQuest).GetTaskData(1001), nullptr);
  // The record is gone from the season list, but its row, claim button included, remains on screen
  // until the new list is drawn. On the daily tab the reply removes the row at once.
  EXPECT_EQ(RowIds(M().Season_Grids), std::vector<int64_t>{1001});
  EXPECT_TRUE(ShownInScene(Part(RowOf(M().Season_Grids, 1001), R::kClaim)));
  Seconds(1.5);
  EXPECT_FALSE(ShownInScene(Part(RowOf(M().Season_Grids, 1001), R::kClaim)));
}

TEST_F(TaskScreenTest, ATaskTheNewListLeavesOutStays) {
  HubFetched();
  OpenTask();
  lists().tasks.erase(lists().tasks.begin() + 2);  // 2003 no longer listed
  ASSERT_TRUE(Press(Part(RowOf(M().daily_Grids, 2001), R::kClaim)));
  Seconds(1.5);
  // 2001 was dropped at the reply and comes back with the new list. 2003 is missing from that list
  // but stays, because list packets add or replace records by id and do not clear the ones held.
  EXPECT_EQ(RowIds(M().daily_Grids), (std::vector<int64_t>{2002, 2003, 2001, 2004}));
}

TEST_F(TaskScreenTest, AwardRepliesActOnlyWhenTheirFieldsArePresentAndAgree) {
  struct Case {
    const char* what;
    std::optional<int64_t> count;
    std::optional<std::vector<int64_t>> ids;
    std::optional<int64_t> awardId;
    const char* line;  // logged when the reply is refused
    bool acts;
  };
  // A reply needs a count, as many ids as the count says, and the award id of a task the screen
  // holds. With a count of 0 the id list may be absent. The reply for 4242 is well formed but
  // matches no held task, so it changes nothing, and no log line is expected for it.
  const Case cases[] = {
      {"no count", std::nullopt, std::vector<int64_t>{2001}, 2001, "reqCount_Obj is null", false},
      {"count without ids", 2, std::nullopt, 2001, "reqCmpIds_Obj is null", false},
      {"count and ids disagree", 2, std::vector<int64_t>{2001}, 2001, "reqCmpIds count is error", false},
      {"no award id", 0, std::nullopt, std::nullopt, "reqAwardId_Obj is null", false},
      {"a task not held", 0, std::nullopt, 4242, nullptr, false},
      {"count 0 needs no ids", 0, std::nullopt, 2001, nullptr, true},
      {"count and ids agree", 1, std::vector<int64_t>{2001}, 2001, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProbeLog::Get().openings.clear();
    HubFetched();
    OpenTask();
    const int lists0 = Sent(P::MAIN_REQUEST, P::REQUEST_RequestList);
    auto p = host::NetPacket::New();
    // An empty optional leaves its key out of the packet altogether, which is different from
    // sending 0 or an empty list.
    if (c.count) p->SetFieldInt(F::reqCmpCount, *c.count);
    if (c.ids) p->SetField(F::reqCmpIds, host::NetPacket::IntList(*c.ids));
    if (c.awardId) p->SetFieldInt(F::reqAwardId, *c.awardId);
    const int lines = c.line ? CountLog(c.line) : 0;
    Deliver(P::MAIN_REQUEST, P::REQUEST_ResponseAwardOk, p);
    if (c.line) {
      EXPECT_EQ(CountLog(c.line), lines + 1);
    }
    // An accepted reply opens the popup, asks for the list, lowers ready and removes the daily
    // row; a refused one does none of this. No claim is pressed here, so the reply alone is
    // enough.
    EXPECT_EQ(Popups().size(), c.acts ? 1u : 0u);
    EXPECT_EQ(Sent(P::MAIN_REQUEST, P::REQUEST_RequestList), lists0 + (c.acts ? 1 : 0));
    EXPECT_EQ(Task()->ready(), !c.acts);
    EXPECT_EQ(Rows(M().daily_Grids).size(), c.acts ? 3u : 4u);
    GameLib::ReleaseView(GameLib::FindView(TaskBLL::kViewName));
  }
}

TEST_F(TaskScreenTest, AwardPopupPairsRewardsUpToTheShorterList) {
  sim::ServerTask uneven = Quest(7, QuestState::Complete);
  uneven.rewardIds = {-1, 3, 1};
  uneven.rewardValues = {200, 5};
  lists().tasks = {uneven};
  HubFetched();
  OpenTask();
  ASSERT_TRUE(Press(Part(Rows(M().daily_Grids)[0], R::kClaim)));
  Seconds(0.15);
  ASSERT_EQ(Popups().size(), 1u);
  // Three ids and two values give two pairs; id 1 has no value and is left out. A row's reward
  // area, by contrast, does not redraw for such lists.
  EXPECT_EQ(Items(*Popups()[0]), (std::vector<std::pair<int64_t, int64_t>>{{-1, 200}, {3, 5}}));
}

TEST_F(TaskScreenTest, ListRecordsAfterOneWithoutAJumpTextAreDropped) {
  for (const char* jump : {"", "___"}) {
    SCOPED_TRACE(jump);
    lists().tasks.clear();
    HubFetched(0);
    sim::ServerTask bad = Quest(2, QuestState::Current, jump);
    if (std::string(jump).empty()) bad.jump.clear();  // no jump key at all
    const PacketPtr packet = TaskPacket({Quest(1, QuestState::Current), bad, Quest(3, QuestState::Current)});
    // The build waits for three packets, whatever they hold, so two empty ones complete the set.
    // Task 3 is well formed but comes after the record without a usable jump text in its packet,
    // and is lost with it.
    gv().enumDataRed.Task = {packet, TaskPacket({}), TaskPacket({})};
    OpenTask();
    EXPECT_EQ(RowIds(M().daily_Grids), std::vector<int64_t>{1})
        << "the packet still counts towards the three";
    GameLib::ReleaseView(GameLib::FindView(TaskBLL::kViewName));
  }
  EXPECT_EQ(CountLog("jump_Obj is null"), 1);
  EXPECT_EQ(CountLog("jump length is zero"), 1);
}

TEST_F(TaskScreenTest, TabsHighlightTheirControlAndShowTheirRoot) {
  HubFetched();
  OpenTask();
  auto caption = [](host::GameObject* c) { return c->Find(M::kCaption)->GetComponent<host::UILabel>(); };
  ASSERT_TRUE(views().Click(TaskBLL::kViewName, M::Button_Season));
  EXPECT_TRUE(ShownInScene(M().RootSeasonTask));
  EXPECT_FALSE(ShownInScene(M().RootDailyTask));
  EXPECT_DOUBLE_EQ(caption(M().buttonDaily)->color.g, 1);
  EXPECT_NEAR(caption(M().buttonSeason)->color.g, 82 / 255.0, 1e-9);
  const size_t asked = server().received().size();
  ASSERT_TRUE(views().Click(TaskBLL::kViewName, M::Button_Daily));
  EXPECT_TRUE(ShownInScene(M().RootDailyTask));
  EXPECT_FALSE(ShownInScene(M().RootSeasonTask));
  EXPECT_EQ(server().received().size(), asked) << "the task tabs ask the server nothing";
  ASSERT_TRUE(views().Click(TaskBLL::kViewName, M::dailyTaskHelp));
  EXPECT_TRUE(ShownInScene(M().objDailyTaskHelp));
  ASSERT_TRUE(views().Click(TaskBLL::kViewName, M::dailyTaskHelpCloseBtn));
  EXPECT_FALSE(ShownInScene(M().objDailyTaskHelp));
}

TEST_F(TaskScreenTest, ClosingUndoesItsRegistrationsAndALaterCheckDoesNothing) {
  auto& net = Network::State();
  // Counted before the opening, because closing has to bring the number back to this value and not
  // necessarily to zero.
  const size_t callbacks =
      net.MsgCallbacks->Count(P::MAIN_REQUEST) + net.MsgCallbacks->Count(P::MAIN_Activity);
  // Two of three packets and 0.3 seconds leave the build pending, so the screen closes with a
  // check still to come.
  HubFetched(2);
  OpenTask(0.3);
  EXPECT_GT(net.MsgCallbacks->Count(P::MAIN_REQUEST), 0u);
  GameLib::ReleaseView(GameLib::FindView(TaskBLL::kViewName));
  EXPECT_EQ(net.MsgCallbacks->Count(P::MAIN_REQUEST) + net.MsgCallbacks->Count(P::MAIN_Activity), callbacks);
  EXPECT_EQ(GameFunction::Draw().bundlesByOwner.count("TaskBLL"), 0u);
  const int errors = client.errorCount();
  // The missing third packet arrives after the close, and the two seconds run past the pending
  // check. Neither may raise an error or bring the screen back.
  Deliver(P::MAIN_REQUEST, P::REQUEST_ResponseListOk, sim::server::TaskParts(lists())[2]);
  Seconds(2);
  EXPECT_EQ(client.errorCount(), errors);
  EXPECT_FALSE(Open(TaskBLL::kViewName));
}

// Requests sent without the wait overlay: an answer that never comes ends in one
// network-error box, an answer that comes in none.
TEST_F(TaskScreenTest, ARequestWithoutTheOverlayWhoseAnswerNeverComesRaisesTheBox) {
  struct Case {
    const char* what;
    int main, sub;
    bool drop;
  };
  // Each case walks the same route of claims, so the only difference is which request loses its
  // answer. In the last case drop is false and its request pair goes unused.
  const Case cases[] = {
      {"the list after a claim", P::MAIN_REQUEST, P::REQUEST_RequestList, true},
      {"a box claim", P::MAIN_Activity, P::ACTIVITY_RequestActivenessGife, true},
      {"the stage states after a stage claim", P::MAIN_REQUEST, P::REQUEST_GetAchiStatus, true},
      {"all answered", P::MAIN_REQUEST, P::REQUEST_RequestList, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server().ClearScripts();
    // Claims change the server's records, so each case starts from fresh ones; 2001 has to be
    // claimable again.
    lists() = sim::RedPointServer{};
    bars() = sim::TaskServer{};
    if (c.drop) server().Script(c.main, c.sub, {.times = 1, .drop = true});
    HubFetched();
    OpenTask();
    const int boxes = CountLog("网络连接异常");
    ASSERT_TRUE(Press(Part(RowOf(M().daily_Grids, 2001), R::kClaim)));
    Seconds(1.5);
    ASSERT_TRUE(Press(Task()->daily().cells.at(0)));
    Seconds(0.5);
    ASSERT_TRUE(views().Click(TaskBLL::kViewName, M::Button_Achievement));
    Seconds(0.5);
    ASSERT_TRUE(Press(Part(Rows(M().achievement_Grids).at(0), AchiveBLL::kClaim)));
    Seconds(20);
    EXPECT_EQ(CountLog("网络连接异常"), boxes + (c.drop ? 1 : 0));
    GameLib::ReleaseView(GameLib::FindView("View_MessageBox"));
    GameLib::ReleaseView(GameLib::FindView(TaskBLL::kViewName));
    // This flag lives in GameValue and outlasts the screen, so it is lowered by hand once the box
    // is released, and the next case starts without it.
    gv().table_tempValue.isShowMsgBox_NetError = false;
  }
}

}  // namespace
}  // namespace paddock::test
