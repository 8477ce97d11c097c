// The story level's pre-race screen: what it shows, the refused starts, the opening story, the
// opponents seated in the race room, the map load, the race-ready hand-off that keeps the
// podium models, and a release without a race.
#include "Career/CareerFixture.h"
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Support/Social.h"
#include "Tools/SLoadingTools.h"
#include "View/PVECondition/PVEConditionBLL.h"
#include "host/Engine.h"
#include "sim/SimAnalytics.h"
#include "sim/SimSceneLoader.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;

// Drives the pre-race screen through its click path: a parameter record opens it, a start click
// asks the simulated server for opponents, the reply seats them in the shared RoomDataTmp, and the
// map load hands over to the race view. The cases edit the career card, team, story trigger or
// server script first, because OpenLevel passes the card on at the moment it is called. They then
// step frames and read the model, the log and the open views. Table-driven cases release the views
// before each row, so state held outside the screen has to be reset by hand.
class ConditionTest : public CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    Progress(8);  // 2-3 to play
    // Both indices count from zero, so this is chapter 2, level 3, the level that the Progress
    // call leaves to play.
    auto& card = record().StyleInfo[1].CardInfo[2];
    card.cardMapLap = 4;
    // The screen splits this text at the bars: the first part goes to condition label 0, the
    // second becomes index 1 of strStarContent and the third goes to label 2.
    card.judgeStarCondition = "跑完全程|用时少于两分钟|全程无碰撞";
  }
  PVEConditionBLL* Screen() { return GameLib::FindScreen<PVEConditionBLL>("View_PVECondition"); }
  const PVEConditionModel& M() { return *Screen()->state(); }
  // Opens the pre-race screen as the chapter screen does, for (chapter, level).
  void OpenLevel(int64_t chapter, int64_t level, bool withData = true) {
    auto params = std::make_shared<PVEConditionParams>();
    // Chapter and level count from 1; a 0 would wrap to a huge index in the cast. The reference
    // points into the shared record, so a case must change the card before it calls OpenLevel.
    const auto& card =
        record().StyleInfo[static_cast<size_t>(chapter - 1)].CardInfo[static_cast<size_t>(level - 1)];
    params->info = card;
    // Without this the screen still gets info but no chapter and level, which is the state that
    // makes a start click log missing level data.
    if (withData) params->data = PVEConditionParams::Data{chapter, level, card};
    GameLib::LoadView("View_PVECondition", nullptr, false, params);
    Frames(1);
  }
  void Start() {
    views().Click("View_PVECondition", PVEConditionBLL::Id::start);
    Frames(1);
  }
};

TEST_F(ConditionTest, ShowsTheLevelItsMapConditionsStoryAndBestStars) {
  record().StyleInfo[1].CardInfo[2].cardStar = 2;
  record().StyleInfo[1].CardInfo[2].cardMapID = 102;
  through().stories[23] = "夜色中的海湾";
  // Planted before opening, because the last check expects the opening of the screen to empty the
  // car store.
  GameData::Get().GameBeforePrefab_Car[5] = host::GameObject::Create("old");
  OpenLevel(2, 3);
  ASSERT_TRUE(Screen());
  EXPECT_EQ(M().labelTitle->text, "2-3 关卡2-3");
  EXPECT_EQ(M().labelMap->text, "海湾公路");
  EXPECT_EQ(M().labelConditions[0]->text, "跑完全程");
  EXPECT_EQ(M().labelConditions[2]->text, "全程无碰撞");
  EXPECT_EQ(gv().PVE_Data.strStarContent[1], "用时少于两分钟");
  EXPECT_EQ(M().textureMap->mainTexture, "map_102");
  EXPECT_EQ(M().labelStory->text, "夜色中的海湾");
  // cardStar is 2, so the first two stars are lit and the third is not.
  EXPECT_EQ(
      (std::vector<bool>{M().stars[0]->activeSelf(), M().stars[1]->activeSelf(), M().stars[2]->activeSelf()}),
      (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(GameData::Get().GameBeforePrefab_Car.empty());
}

TEST_F(ConditionTest, AMapMissingFromTheTableLeavesThePrefabTextsAndTheMapLoadClosesTheLoading) {
  record().StyleInfo[1].CardInfo[2].cardMapID = 999;
  // Giving the prefab texts of its own makes an untouched label differ from one that was cleared.
  // List entries 2 and 3 are the objects the model reads as its title and map labels.
  views().SetPrefabSetup("View_PVECondition", [](host::GameObject&, const host::ObjectList& list) {
    list[2]->AddComponent<host::UILabel>().text = "prefab title";
    list[3]->AddComponent<host::UILabel>().text = "prefab map";
  });
  OpenLevel(2, 3);
  EXPECT_EQ(M().labelTitle->text, "prefab title");
  EXPECT_EQ(M().labelMap->text, "prefab map");
  EXPECT_EQ(CountLog("PVEConditionBLL.Init_Data 地图表中没有地图 mapId: 999"), 1);
  Start();
  // Both conditions are needed: a closed loading screen alone would not show that the start got as
  // far as asking for opponents.
  ASSERT_TRUE(RunUntil(
      [&] { return Sent(P::MAIN_PVE, sim::kOpponentsRequestSub) == 1 && !SLoadingTools::IsOpen(); }, 5));
  // A few more frames give a wrongly opened race view time to appear before the checks that it is
  // absent.
  Frames(5);
  // Reported, the loading screen closed, no race view, still on the pre-race screen.
  EXPECT_EQ(CountLog("PVEConditionBLL.EnterRace 地图表中没有地图 mapId: 999"), 1);
  EXPECT_FALSE(Open("View_Loading"));
  EXPECT_FALSE(Open("View_GameMain"));
  EXPECT_TRUE(Open("View_PVECondition"));
  EXPECT_FALSE(race().running());
}

TEST_F(ConditionTest, AFailedMapLoadClosesTheLoadingAndLeavesThePlayerHere) {
  record().StyleInfo[1].CardInfo[2].cardMapID = 102;
  // Map 102 is still in the map table and just its scene fails, so the error has to come from the
  // load and not from the table lookup.
  sim::SimSceneLoader::Of(host).failing.insert("Map_Race_102");
  OpenLevel(2, 3);
  Start();
  ASSERT_TRUE(
      RunUntil([&] { return CountLog("PVEConditionBLL.EnterRace 地图加载失败 mapId: 102") == 1; }, 5));
  Frames(3);
  EXPECT_FALSE(Open("View_Loading"));
  EXPECT_FALSE(Open("View_GameMain"));
  EXPECT_TRUE(Open("View_PVECondition"));
}

TEST_F(ConditionTest, RefusedStarts) {
  struct Row {
    const char* name;
    bool miniSearching, team, data;
    const char* toast;
    const char* log;
  };
  // The first row is both searching and in a team, and its toast shows that the search is checked
  // first. The last row has neither, so the missing level data is what stops it, with a log line
  // and no toast.
  const Row rows[] = {
      {"a minimised search runs", true, true, true, "正在匹配中，请稍候", ""},
      {"in a team", false, true, true, "组队中 只能匹配竞技模式", ""},
      {"no level data", false, false, false, "", "PVEConditionBLL.Click_Start 没有关卡数据"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    // A row expects its log line exactly once, so lines from earlier rows must be gone.
    host.ClearLog();
    gv().isMiniSearching = r.miniSearching;
    r.team ? SetTeam(host, kMe, {kMe, 990001}) : SetTeam(host, 0, {});
    OpenLevel(2, 3, r.data);
    Start();
    Frames(3);
    EXPECT_EQ(LastToast(), r.toast);
    if (*r.log) {
      EXPECT_EQ(CountLog(r.log), 1);
    }
    // This list is not cleared between rows, so finding it empty also shows that no earlier row
    // asked for opponents.
    EXPECT_TRUE(sender().opponentRequests.empty());
    EXPECT_FALSE(SLoadingTools::IsOpen());
  }
  gv().isMiniSearching = false;
  SetTeam(host, 0, {});
}

TEST_F(ConditionTest, OpponentsAreSeatedAndTheMapLoads) {
  struct Row {
    const char* name;
    int64_t chapter, level, mode;
    int opponents;
    int64_t seats, playerNum;
    host::RaceMode raceMode;
    const char* event;
  };
  using M = host::ThroughRaceMode;
  // playerNum counts the seated opponents and seats adds the player: 3 opponents give playerNum 3
  // and 4 seats. Opponents are capped at five, so a reply with 8 gives 5 and 6, and one with none
  // gives 0 and 1. The local alias M hides the fixture's M() inside this case.
  const Row rows[] = {
      {"speed level", 2, 3, 1, 3, 4, 3, host::RaceMode::PVESpeed, ""},
      {"item level", 2, 3, static_cast<int64_t>(M::SHOOT_ITEM), 2, 3, 2, host::RaceMode::PVEItem, ""},
      {"reward level is an item race", 2, 3, static_cast<int64_t>(M::REWARD), 1, 2, 1,
       host::RaceMode::PVEItem, ""},
      {"more opponents than seats", 1, 2, 1, 8, 6, 5, host::RaceMode::PVESpeed, "StartPVE1_2"},
      {"level 1-4 reports its own start", 1, 4, 1, 0, 1, 0, host::RaceMode::PVESpeed, "StartPve1_4"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    // Long enough for the race to be still running while the room is inspected; the exit click at
    // the end of the row stops it.
    race().script.raceSeconds = 1000;
    auto& card =
        record().StyleInfo[static_cast<size_t>(r.chapter - 1)].CardInfo[static_cast<size_t>(r.level - 1)];
    card.cardRaceMode = r.mode;
    card.cardMapLap = 4;
    card.cardMapID = 102;
    career().opponents = r.opponents;
    // Both lists grow over the rows, so the sizes taken here mark where this row's entries begin.
    const size_t events = Events().size();
    const size_t started = sim::Analytics(host).levelsStarted().size();
    OpenLevel(r.chapter, r.level);
    Start();
    EXPECT_TRUE(SLoadingTools::IsOpen());
    EXPECT_EQ(global().currentCardInfo.cardStyleID, r.chapter);
    EXPECT_EQ(global().currentCardInfo.cardID, r.level);
    ASSERT_TRUE(RunUntil([&] { return race().running(); }, 10));
    const auto& room = global().RoomDataTmp;
    EXPECT_EQ(room.roomHallVo.playerNum, r.playerNum);
    EXPECT_EQ(static_cast<int64_t>(room.members.size()), r.seats);
    EXPECT_EQ(room.members[0].Player.PlayerId, kMe);
    EXPECT_EQ(room.members[0].Player.PlayerClothes, Me().PlayerClothes);
    // The level 1-4 row seats the player alone and has no robot to look at. In the other rows the
    // player holds index 0 and the first robot has seat 1.
    if (room.members.size() > 1) {
      EXPECT_TRUE(room.members[1].Player.IsRobot);
      EXPECT_EQ(room.members[1].serverSeatIndex, 1);
      EXPECT_EQ(room.members[1].Player.RobotId, 101);
      EXPECT_EQ(room.members[1].Player.currentCar->car_id, 300);
    }
    EXPECT_EQ(room.roomHallVo.attrRaceMode, static_cast<int64_t>(r.raceMode));
    EXPECT_EQ(room.roomHallVo.attrRoomMode, static_cast<int64_t>(GameData::enumRoomMode::Single));
    EXPECT_EQ(room.roomHallVo.mapId, 102);
    EXPECT_EQ(room.roomHallVo.mapLap, 4);
    const std::string levelText = std::to_string(r.chapter) + "-" + std::to_string(r.level);
    EXPECT_EQ(gv().enumModeText, "剧情模式 " + levelText);
    // Growth is asserted first, as back() would otherwise return the text of an earlier row or
    // read an empty list.
    ASSERT_GT(sim::Analytics(host).levelsStarted().size(), started);
    EXPECT_EQ(sim::Analytics(host).levelsStarted().back(), levelText);
    // An empty event name means that the row must report no event at all, not just no start event.
    EXPECT_EQ(Events().size() > events, *r.event != 0);
    if (*r.event) {
      EXPECT_NE(std::find(Events().begin() + static_cast<long>(events), Events().end(), r.event),
                Events().end());
    }
    EXPECT_FALSE(host.Get<host::PVESectionData>().IsRanSectionLevelFail);
    // Leaves the race as the in-game exit does; a race still running would satisfy the next row's
    // wait at once.
    race().CurRaceMgr()->UIManager()->OnExitGameClick();
    Frames(3);
    EXPECT_FALSE(race().running());
  }
}

TEST_F(ConditionTest, ARaceReadyKeepsTheDriverAndCarHiddenAndBeginsTheRace) {
  race().script.raceSeconds = 1000;
  OpenLevel(2, 3);
  Start();
  ASSERT_TRUE(RunUntil([&] { return !Open("View_PVECondition"); }, 10));
  Frames(30);
  auto& gd = GameData::Get();
  // at() throws for a missing key, so the presence of both models under the player's id is
  // asserted before they are read.
  ASSERT_EQ(gd.GameBeforePrefab_Role.count(kMe), 1u);
  ASSERT_EQ(gd.GameBeforePrefab_Car.count(kMe), 1u);
  auto& engine = host.Get<host::Engine>();
  // Pointers let the loop look at the stores themselves instead of copies of the maps.
  for (auto* store : {&gd.GameBeforePrefab_Role, &gd.GameBeforePrefab_Car}) {
    const host::GameObjectPtr& obj = store->at(kMe);
    EXPECT_EQ(obj->layer, engine.NameToLayer("CarModel"));
  }
  EXPECT_FALSE(gd.GameBeforePrefab_Role.at(kMe)->activeSelf());
  EXPECT_EQ(race().delayStarts, 1);
  RunUntil([&] { return !Open("View_Loading"); }, 5);
  EXPECT_FALSE(Open("View_Loading"));
  EXPECT_TRUE(Open("View_GameMain"));
}

TEST_F(ConditionTest, ReleasedWithNoRaceItMovesNothing) {
  GameData::Get().GameBeforePrefab_Car.clear();
  OpenLevel(2, 3);
  auto kept = host::GameObject::Create("kept");
  // Stored after opening, because opening the screen empties this store. With no race started,
  // closing must leave the object without a parent and still active.
  GameData::Get().GameBeforePrefab_Car[kMe] = kept;
  views().Click("View_PVECondition", PVEConditionBLL::Id::close);
  EXPECT_FALSE(Open("View_PVECondition"));
  EXPECT_TRUE(Open("View_PVESection"));
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_TRUE(kept->activeSelf());
}

TEST_F(ConditionTest, AnOpeningStoryComesFirst) {
  struct Row {
    const char* name;
    int story;
    bool opponents;  // asked for after the story
    bool stillOpen;  // the pre-race screen is open after the story
  };
  const Row rows[] = {
      {"a story, then the opponents", 2, true, true},
      {"a story that returns to the lobby", 21, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    // The first row does ask for opponents, and its request must not count for the second.
    sender().opponentRequests.clear();
    trigger().Clear();
    // The trigger is keyed by chapter and level as text and yields the story id in a list. Both
    // rows use the same key, so the earlier binding is cleared first.
    trigger().Bind("IsTriggerOpenPve", {"2", "3"}, {std::vector<int64_t>{r.story}});
    OpenLevel(2, 3);
    Start();
    EXPECT_TRUE(sender().opponentRequests.empty()) << "the story comes first";
    ASSERT_TRUE(ReadStory());
    EXPECT_EQ(StoryEnds().back(), r.story);
    EXPECT_EQ(!sender().opponentRequests.empty(), r.opponents);
    EXPECT_EQ(Open("View_PVECondition"), r.stillOpen);
    // Story 21 leaves the level: the loading screen leads on to the lobby and no opponents are
    // asked for.
    if (!r.opponents) {
      EXPECT_TRUE(Open("View_Loading"));
      EXPECT_TRUE(RunUntil([&] { return ProbeLog::Get().Count("View_MainMenu") > 0; }, 10));
    }
    // Lets this row's loading end before the next row starts; running out of time here is not a
    // failure.
    RunUntil([&] { return !SLoadingTools::IsOpen(); }, 3);
  }
}

TEST_F(ConditionTest, OpponentsAfterTheScreenClosedSeatNobodyAndTheRaceReadyFindsNoScreen) {
  OpenLevel(2, 3);
  Start();
  // The opponents request is still out when its screen goes. The room is emptied after that, so a
  // member found later could only come from the late reply.
  views().ReleaseAllViewExclude({});
  global().RoomDataTmp = {};
  Frames(15);
  EXPECT_TRUE(global().RoomDataTmp.members.empty());
  EXPECT_FALSE(Open("View_GameMain"));
  // The host's race-ready call with no pre-race screen open only ends the loading screen.
  GameLib::LoadingShow();
  GameLib::LoadingPrepareDismiss_PVE();
  EXPECT_TRUE(RunUntil([&] { return !Open("View_Loading"); }, 5));
  EXPECT_TRUE(GameData::Get().GameBeforePrefab_Car.empty());
}

TEST_F(ConditionTest, AReplyWithoutRobotsRacesAlone) {
  race().script.raceSeconds = 1000;
  // One scripted reply replaces the normal one and carries no fields, so robotList is missing
  // altogether. The race must still start with just the player: playerNum 0 and one member.
  server().Script(P::MAIN_PVE, sim::kOpponentsRequestSub,
                  {.times = 1, .answer = [](const sim::ServerRequest&, sim::Replies& out) {
                     out.Send(P::MAIN_PVE, P::PVE_ResponseAI, host::NetPacket::New(), 0.1);
                   }});
  OpenLevel(2, 3);
  Start();
  ASSERT_TRUE(RunUntil([&] { return race().running(); }, 10));
  EXPECT_EQ(global().RoomDataTmp.roomHallVo.playerNum, 0);
  EXPECT_EQ(global().RoomDataTmp.members.size(), 1u);
  EXPECT_EQ(CountLog("PVEConditionBLL.CallBack_Infos 29-6 没有 robotList"), 1);
}

}  // namespace
}  // namespace paddock::test
