// Race entry and end: the in-race view, the result screen chosen by race mode, the online
// finish camera and its winner, the track tutorial end; a scripted race played through the
// host actions as the race logic sends them.
#include "Data/GameData.h"
#include "Data/PlayerPrefsKey.h"
#include "Flow/FlowFixture.h"
#include "View/Story/NewStoryBLL.h"
#include "host/CarLogic.h"
#include "host/Engine.h"
#include "sim/SimCarLogic.h"
#include "sim/SimItems.h"
#include "sim/SimMemory.h"
#include "sim/SimModels.h"
#include "sim/SimScene.h"
#include "sim/SimStory.h"

namespace paddock::test {
namespace {

using A = host::HostActionType;
using host::RaceMode;
using host::Record;
using host::Value;
using host::ValueList;

// A race-end record of two racers in finishing order (winner first unless ranks say else).
Record FinishRecord(RaceMode mode, std::vector<std::pair<int64_t, int64_t>> idRank) {
  // The three lists run in parallel, one entry per racer at the same index. Rank counts from 0, so
  // {{1001, 1}, {7, 0}} makes racer 7 the winner although 1001 is listed first.
  ValueList players, res, times;
  for (auto [id, rank] : idRank) {
    players.push_back(Record{{"PlayerId", id}, {"PlayerName", "P" + std::to_string(id)}});
    res.push_back(Record{{"PlayerId", id}, {"Rank", rank}, {"BaseGold", 50}, {"AddGold", 0}, {"BasePet", 0}});
    times.emplace_back("01:32:10");
  }
  // The map id is 102 while the fixture's room is on map 101, so a test can tell whether a value
  // came from the record or from the room.
  return Record{{"race_mode", static_cast<int>(mode)},
                {"list_player", Value(players)},
                {"list_res", Value(res)},
                {"list_car", Value(ValueList{})},
                {"list_time", Value(times)},
                {"win_team", 1},
                {"team_race", false},
                {"list_exp", Value(ValueList{Value(100), Value(20)})},
                {"results", Record{{"note", "kept"}}},
                {"map_id", 102},
                {"lap_time", 61234}};
}

// Starts with a player in a room on map 101 and plays a race end by sending the finish action, as
// the race logic would.
class RaceTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Me();
    global().RoomDataTmp.roomHallVo.mapId = 101;
  }
  // The finish camera rig of map 101: "camera" with the two bloom variants, "Car" with its
  // seat and the winner clip of `clip` seconds (none when negative).
  void DefineRig(double clip) {
    // The builder runs later, when the model is asked for, so it keeps the clip length by value; a
    // reference would outlive this call.
    sim::ModelCatalog::Of(host).Define(
        "Custom/Race/Prefabs/Map_Race_101_finally_camera", [clip](const std::string&) {
          auto rig = host::GameObject::Create("Map_Race_101_finally_camera");
          // The order of these children matters: the finish camera test reads the first as the
          // bloom variant and the second as the plain one.
          host::GameObject* cam = rig->AddChild("camera");
          cam->AddChild("bloom");
          cam->AddChild("plain");
          host::GameObject* car = rig->AddChild("Car");
          car->AddChild("seat");
          // A negative length leaves out the whole Animation component, not just the clip.
          if (clip >= 0) car->AddComponent<host::Animation>().AddClip("Map_Race_101_finally_car", clip);
          return rig;
        });
  }
  void Finish(RaceMode mode, Record params) {
    // The in-race view has to be open first, since the race end releases it. The result screen is
    // then chosen by the race_mode inside the record; the mode argument has no effect.
    GameFunction::OnEnterGame();
    Action(A::FinishGameToResult, Value(std::move(params)));
    (void)mode;
  }
};

TEST_F(RaceTest, ResultScreenByRaceMode) {
  struct Row {
    RaceMode mode;
    const char* screen;  // "" for none
  };
  // Both map challenge modes share one screen. The two PVE modes and the unknown value 42 open
  // none, and must still close the in-race view.
  const std::vector<Row> rows{{RaceMode::QualifyingRace, "View_QualifyingGameResult"},
                              {RaceMode::MapRank, "View_MapChallengeResult"},
                              {RaceMode::MapRankRecord, "View_MapChallengeResult"},
                              {RaceMode::PVESpeed, ""},
                              {RaceMode::PVEItem, ""},
                              {static_cast<RaceMode>(42), ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(host::RaceModeName(r.mode));
    ProbeLog::Get().openings.clear();
    Finish(r.mode, FinishRecord(r.mode, {{1001, 0}}));
    Frames(2);
    // Every race end releases the in-race view first.
    EXPECT_FALSE(gv().table_object_gameMain.script_bll_gameMain);
    EXPECT_TRUE(ProbeLog::Get().Last("View_GameMain")->closed);
    int opened = 0;
    // Finish itself opens the in-race view, so that one is left out. The count then shows that a
    // mode opens its own screen and no second one.
    for (const auto& o : ProbeLog::Get().openings) opened += o.view != "View_GameMain";
    EXPECT_EQ(opened, *r.screen ? 1 : 0);
    if (*r.screen) {
      EXPECT_NE(ProbeLog::Get().Last(r.screen), nullptr);
    }
  }
}

TEST_F(RaceTest, MapChallengeResultParameters) {
  Finish(RaceMode::MapRank, FinishRecord(RaceMode::MapRank, {{1001, 0}}));
  const auto* o = ProbeLog::Get().Last("View_MapChallengeResult");
  ASSERT_NE(o, nullptr);
  // The fallback is the opposite of the expected value, so a missing key fails here.
  EXPECT_FALSE(o->params->table["isShadowsRace"].asBool(true));
  EXPECT_EQ(o->params->table["intRaceMode"].asInt(), static_cast<int>(RaceMode::MapRank));
  // 102 is the record's map; the room's would be 101.
  EXPECT_EQ(o->params->table["mapId"].asInt(), 102);
  EXPECT_EQ(o->params->table["lapTime"].asInt(), 61234);

  GameLib::LoadView("View_PauseShadow");  // a screen the ghost-record end releases
  Finish(RaceMode::MapRankRecord, FinishRecord(RaceMode::MapRankRecord, {{1001, 0}}));
  // Fetched again, because the earlier pointer refers to the first result screen.
  o = ProbeLog::Get().Last("View_MapChallengeResult");
  EXPECT_TRUE(o->params->table["isShadowsRace"].asBool());
  EXPECT_EQ(gv().ChallengeMapId, 102);
  EXPECT_TRUE(ProbeLog::Get().Last("View_PauseShadow")->closed);
}

TEST_F(RaceTest, OnlineFinishCameraShowsTheWinnerThenOpensTheResult) {
  DefineRig(2.0);
  auto& gd = GameData::Get();
  // Each racer's pre-race objects are found by player id, here 7. The car starts inactive, so that
  // its being shown on the rig can be seen.
  auto winnerCar = host::GameObject::Create("before_car_7");
  auto winnerBoth = host::GameObject::Create("before_both_7");
  winnerCar->SetActive(false);
  gd.GameBeforePrefab_Car[7] = winnerCar;
  gd.GameBeforePrefab_RaceCarAndRole[7] = winnerBoth;
  // The scene object that takes the winner's car back once the finish camera is done.
  host.Get<host::Engine>().SceneRoot().AddChild("GameManagers(Clone)");

  // The winner is second in the list on purpose: it must be found by rank 0, not by position.
  Finish(RaceMode::PVP, FinishRecord(RaceMode::PVP, {{1001, 1}, {7, 0}}));
  EXPECT_EQ(flow().winnerId, 7);
  EXPECT_EQ(flow().OnShowGameResult_tbl["results"]["note"].asString(), "kept");
  // The rig is not there when the finish action returns; it takes a few frames to load and be
  // dressed.
  Frames(3);
  ASSERT_TRUE(flow().finishRig);
  host::GameObject& rig = *flow().finishRig;
  EXPECT_TRUE(rig.activeSelf());
  EXPECT_TRUE(rig.Find("camera")->children()[0]->activeSelf()) << "bloom variant on";
  EXPECT_FALSE(rig.Find("camera")->children()[1]->activeSelf());
  EXPECT_TRUE(winnerCar->activeSelf());
  // The car is moved under the rig's seat, so the winner clip, which animates the seat's parent,
  // carries it along.
  EXPECT_EQ(winnerCar->parent()->name(), "seat");
  EXPECT_EQ(ProbeLog::Get().Count("View_PVPGameResult"), 0) << "the clip plays first";

  Frames(70);  // past the two-second clip
  const auto* o = ProbeLog::Get().Last("View_PVPGameResult");
  ASSERT_NE(o, nullptr);
  // The online result gets the whole record under "pack", unlike the map challenge screen, which
  // gets single values.
  EXPECT_EQ(o->params->table["pack"]["race_mode"].asInt(), static_cast<int>(RaceMode::PVP));
  EXPECT_EQ(o->params->table["pack"]["list_res"].asList()->size(), 2u);
  EXPECT_FALSE(winnerBoth->activeSelf());
  // The car must leave the rig before the rig goes away, or it would go with it.
  EXPECT_EQ(winnerCar->parent()->name(), "GameManagers(Clone)");
  // The result screen's start fired its one-shot callback: the rig is gone.
  EXPECT_FALSE(flow().finishRig);
}

TEST_F(RaceTest, FinishCameraFaultsOpenTheResultAtOnce) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
    int framesUntilOpen;
  };
  // The finish camera is only decoration, so a fault must not hold back the result. An unknown map
  // opens it within the call; a missing bundle or clip is noticed only after loading, within 3
  // frames. In the last row the camera does play its half-second clip, just without a car, so it
  // needs more frames.
  const std::vector<Row> rows{
      {"no map record", [&] { global().RoomDataTmp.roomHallVo.mapId = 999; }, 0},
      {"no rig bundle",
       [&] {
         static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>())
             .SetMissing("Custom/Race/Prefabs/Map_Race_101_finally_camera");
       },
       3},
      {"no winner clip", [&] { DefineRig(-1); }, 3},
      {"winner without pre-race objects", [&] { DefineRig(0.5); }, 30},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ProbeLog::Get().openings.clear();
    // Undoes the previous row before arranging the next: the known map again and the bundle no
    // longer missing. After arrange() this would wipe out the fault being tested.
    global().RoomDataTmp.roomHallVo.mapId = 101;
    static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>())
        .SetMissing("Custom/Race/Prefabs/Map_Race_101_finally_camera", false);
    r.arrange();
    Finish(RaceMode::PVP, FinishRecord(RaceMode::PVP, {{1001, 0}}));
    Frames(r.framesUntilOpen);
    // Exactly one: falling back must not open the result a second time when the normal path also
    // ends.
    EXPECT_EQ(ProbeLog::Get().Count("View_PVPGameResult"), 1);
    EXPECT_FALSE(flow().finishRig);
  }
}

TEST_F(RaceTest, TheWinnerIsResetAtEveryOnlineRaceEnd) {
  global().RoomDataTmp.roomHallVo.mapId = 999;  // result at once
  // The first race sets a winner, so that a value left over from it would be visible in the next
  // two.
  Finish(RaceMode::PVP, FinishRecord(RaceMode::PVP, {{7, 0}, {1001, 1}}));
  EXPECT_EQ(flow().winnerId, 7);
  // Nobody finished first (all did not finish): no winner, not the previous race's.
  Finish(RaceMode::PVP, FinishRecord(RaceMode::PVP, {{7, 2}, {1001, 2}}));
  // Neither racer has rank 0, so the value goes back to -1 instead of staying 7.
  EXPECT_EQ(flow().winnerId, -1);
  // A record without ranks at all.
  Record bare{{"race_mode", static_cast<int>(RaceMode::PVP)}};
  // This record has no result list at all; the end must cope with that and still open its screen,
  // the third in the count.
  Finish(RaceMode::PVP, bare);
  EXPECT_EQ(flow().winnerId, -1);
  EXPECT_EQ(ProbeLog::Get().Count("View_PVPGameResult"), 3);
}

TEST_F(RaceTest, OnEnterGameReplacesALeftoverInRaceView) {
  GameFunction::OnEnterGame();
  // Fills the ticker slot between the two entries, so that the last check shows the second entry
  // emptying it.
  GameLib::InitUpdateFunction([] {});
  GameFunction::OnEnterGame();
  EXPECT_EQ(ProbeLog::Get().Count("View_GameMain"), 2);
  // The leftover view is closed and a new one opened, so the new race does not run on the old
  // view's state.
  EXPECT_TRUE(ProbeLog::Get().openings[0].closed);
  EXPECT_FALSE(ProbeLog::Get().openings[1].closed);
  EXPECT_TRUE(host.LogContains("GameFunction.OnEnterGame() script_bll_gameMain is not nil!~"));
  EXPECT_FALSE(GameLib::State().tickerSlot) << "race entry empties the ticker's slot";
}

TEST_F(RaceTest, TrackTutorialEndMarksTheGuideAndGoesToTheChapters) {
  auto& trigger = sim::StoryTrigger::Of(host);
  // With no story bound, the trigger answers that there is nothing to play.
  trigger.Clear();
  // Without a story: the chapter screen at once.
  Finish(RaceMode::TeachGuide, FinishRecord(RaceMode::TeachGuide, {{1001, 0}}));
  // The mark is stored under a key made for this player, so it does not count for others on the
  // same device.
  EXPECT_EQ(GameLib::PlayerPrefs_GetInt(PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::KEY_GUIDE_END)),
            1);
  EXPECT_EQ(ProbeLog::Get().Count("View_PVESection"), 1);
  ASSERT_FALSE(trigger.asked.empty());
  EXPECT_EQ(trigger.asked.back(), "IsTriggerOpenPve(0, 0)");
  // With a story: only when it ends (two groups, a tap each once its dialogue is read).
  trigger.Bind("IsTriggerOpenPve", {"0", "0"}, {std::vector<int64_t>{2}});
  Finish(RaceMode::TeachGuide, FinishRecord(RaceMode::TeachGuide, {{1001, 0}}));
  // Still the 1 from the first end: the chapter screen waits while the story is open.
  EXPECT_EQ(ProbeLog::Get().Count("View_PVESection"), 1);
  for (int tap = 0; tap < 2; ++tap) {
    host.Advance(2);
    ASSERT_TRUE(views().Click("View_Story", NewStoryBLL::Continue)) << tap;
    Frames();
  }
  EXPECT_FALSE(Open("View_Story"));
  EXPECT_EQ(ProbeLog::Get().Count("View_PVESection"), 2);
  EXPECT_FALSE(gv().isStoryMode);
}

// Runs the whole chain without calling the race end directly: scene load, race start, scripted
// finish, result screen.
TEST_F(RaceTest, ScriptedOnlineRaceReachesTheResultScreen) {
  global().RoomDataTmp.roomHallVo.mapId = 102;
  race().script.finishOrder = {2, 0, 1};
  race().script.raceSeconds = 30;
  // The race starts from the loaded scene's own callback, as in play, rather than through
  // StartRace.
  GameFunction::LoadScene([] {
    if (auto* common = Client::Current().host().Get<host::SceneManager>().GetSceneById(1))
      common->LoadScene(0);
  });
  Frames(5);
  ASSERT_TRUE(race().running());
  // More frames than the 30-second race needs, so the finish action has been sent by the time the
  // result is read.
  Frames(30 * 35);
  EXPECT_FALSE(race().running());
  const Value& fin = race().lastFinish();
  ASSERT_EQ(fin["list_res"].asList()->size(), 6u);
  // The race logic lists results in finishing order, so the first entry names the winner that the
  // flow must have found by itself.
  const int64_t winner = (*fin["list_res"].asList())[0]["PlayerId"].asInt();
  EXPECT_EQ(flow().winnerId, winner);
  EXPECT_EQ(gv().TableAttrEventResult.size(), 6u);
  EXPECT_FALSE(race().miniMapCamera());
  Frames(5);
  EXPECT_EQ(ProbeLog::Get().Count("View_PVPGameResult"), 1);
}

// The bonus is the part's value times the component's rate: 3 * 0.5 adds 1.5 to the car's own
// factor, and 2 * 0.5 adds 1 to the shared cooldown.
TEST_F(RaceTest, OwnRaceCarGetsItsComponentBonusesAndEachRaceStartsFromTheSharedSettings) {
  // Component 5001 at level 5 (rate 0.5) with a part adding 3 to N2DownFactor and 2 to the
  // shared touch cooldown.
  Me().currentCar = std::make_shared<host::CarVO>();
  Me().currentCar->car_id = 300;
  Me().currentCar->PartSolt = {{5001, 0, 5, {4012}}};
  auto& shared = host.Get<host::CarLogicShared>();
  // Read from the defaults, not from the shared object, because a race changes the latter.
  const float cooldown = sim::CarLogicShared::Defaults().raceCallback.TOUCH_COOLDOWN_TIME;
  host::CarModel base;
  // Dressed like a race car but without components, so the difference to the own car is the bonus
  // alone.
  sim::DressRaceCarModel(base);
  race().script.raceSeconds = 2;
  // Two races are needed to see the reset: without it the second would read the cooldown plus 2.
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    race().StartRace();
    // The values are read while the race is still running, since the car belongs to that race and
    // is looked up anew in the next.
    Frames(30);
    host::CarModel* own = nullptr;
    // Only the car of player 1001 carries the component, so it is picked by player id and not by
    // its place on the grid.
    for (const auto& car : race().raceCars())
      if (car->GetComponent<host::CarView>()->PlayerInfo->PlayerId == 1001)
        own = car->GetComponent<host::CarModel>();
    ASSERT_NE(own, nullptr);
    EXPECT_FLOAT_EQ(own->N2DownFactor, base.N2DownFactor + 1.5f);
    EXPECT_FLOAT_EQ(shared.raceCallback.TOUCH_COOLDOWN_TIME, cooldown + 1);  // once, not once per race
    Frames(30 * 3);
    ASSERT_FALSE(race().running());
  }
}

}  // namespace
}  // namespace paddock::test
