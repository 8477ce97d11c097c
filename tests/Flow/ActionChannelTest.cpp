// The host action channel: every action with a table of parameter records, including absent
// and wrongly typed keys (the documented default or a clear line, never a crash).
#include <functional>

#include "Flow/FlowFixture.h"
#include "Other/ManagerSoundBLL.h"
#include "View/Searching/SearchingBLL.h"
#include "host/CarLogic.h"
#include "host/Models.h"
#include "host/Net.h"
#include "sim/SimMemory.h"
#include "sim/SimModels.h"
#include "sim/SimNet.h"
#include "sim/SimScene.h"

namespace paddock::test {
namespace {

using A = host::HostActionType;
using host::Record;
using host::Value;
using host::ValueList;

// One row of an action test: name labels failures, params goes to the action, and check runs
// afterwards. The checks capture locals by reference, so a row must not outlive its test.
struct Case {
  const char* name;
  Value params;
  std::function<void()> check;
};

// Adds a table runner for one action and a maker of game objects that stay alive as long as the
// fixture.
class ActionTest : public FlowTest {
 protected:
  // Runs the rows in order on one client. With a reset each row starts from the state it prepares;
  // without one, state carries over from row to row, and some tests rely on that, so their rows
  // cannot be reordered freely.
  void Run(A action, const std::vector<Case>& cases, const std::function<void()>& reset = {}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      if (reset) reset();
      // Taken after the reset, so errors from the preparation are not charged to the action. The
      // comparison comes after check, so errors raised in frames that the check runs do count.
      int errors = client.errorCount();
      Action(action, c.params);
      c.check();
      EXPECT_EQ(client.errorCount(), errors) << "the action must not fail at the host edge";
    }
  }
  // The object is also stored in keep_, so a caller may drop the returned pointer, as the calls
  // written inside parameter records do.
  host::GameObjectPtr Holder(const std::string& name) {
    auto o = host::GameObject::Create(name);
    keep_.push_back(o);
    return o;
  }
  std::vector<host::GameObjectPtr> keep_;
};

TEST_F(ActionTest, UnknownActionOnlyWritesADebugLine) {
  host::HostActionRecord r;
  r.iAction = 999;
  // LoadView would accept this record. The unchanged number of openings shows that an unknown
  // action number does not fall through to opening a screen.
  r.table_params = Value(Record{{"strViewName", "View_PauseShadow"}});
  size_t before = ProbeLog::Get().openings.size();
  GameFunction::CallFromHost(r);
  EXPECT_TRUE(host.LogContains("unknown action 999"));
  EXPECT_EQ(ProbeLog::Get().openings.size(), before);
}

TEST_F(ActionTest, LoadView) {
  ValueList got;
  int calls = 0;
  // Keeps the latest arguments and counts calls, because an empty argument list alone could not
  // tell a call without arguments from no call.
  Value cb = host::Callable([&](const ValueList& args) {
    got = args;
    ++calls;
    return Value();
  });
  Run(A::LoadView,
      {{"name and callback", Record{{"strViewName", "View_PauseShadow"}, {"callback", cb}, {"extra", 7}},
        [&] {
          const auto* o = ProbeLog::Get().Last("View_PauseShadow");
          ASSERT_NE(o, nullptr);
          // The whole record is the screen's parameter record.
          EXPECT_EQ(o->params->table["strViewName"].asString(), "View_PauseShadow");
          EXPECT_TRUE(o->params->table["callback"].isCallable());
          EXPECT_EQ(o->params->table["extra"].asInt(), 7);
          EXPECT_EQ(calls, 0) << "the callback waits 0.01 s";
          Frames(2);
          ASSERT_EQ(calls, 1);
          ASSERT_EQ(got.size(), 1u);
          EXPECT_TRUE(got[0].isObject());
        }},
       {"unknown screen: callback gets nothing",
        Record{{"strViewName", "View_NoSuchScreen"}, {"callback", cb}},
        [&] {
          // The callback still fires when the screen cannot be opened; the empty argument list
          // tells the host so.
          Frames(2);
          EXPECT_EQ(calls, 1);
          EXPECT_TRUE(got.empty());
        }},
       {"no name", Record{{"callback", cb}},
        [&] {
          Frames(2);
          EXPECT_EQ(calls, 0);
          EXPECT_TRUE(host.LogContains("LoadView without strViewName"));
        }},
       {"name of the wrong kind", Record{{"strViewName", 12}},
        [&] { EXPECT_TRUE(host.LogContains("strViewName of the wrong kind")); }},
       {"callback of the wrong kind", Record{{"strViewName", "View_PauseShadow"}, {"callback", "later"}},
        [&] {
          // A bad callback does not stop the opening. The screen is there and the callback is
          // reported separately.
          EXPECT_NE(ProbeLog::Get().Last("View_PauseShadow"), nullptr);
          EXPECT_TRUE(host.LogContains("callback is not a function"));
        }},
       {"no record at all", Value(), [&] { EXPECT_EQ(calls, 0); }}},
      [&] {
        // The rows share all four of these. Without clearing, Last or LogContains could find what
        // an earlier row left behind.
        calls = 0;
        got.clear();
        ProbeLog::Get().openings.clear();
        host.ClearLog();
      });
}

TEST_F(ActionTest, SetGameValue) {
  // A missing value and a missing name differ: without objValue the name is still entered and
  // holds nil, while without a usable name nothing is stored. The last two rows expect a size of
  // 0, so the table is cleared before each row.
  Run(A::SetGameValue,
      {{"stores the value", Record{{"strVarName", "list_param"}, {"objValue", ValueList{Value(1), Value(3)}}},
        [&] {
          ASSERT_TRUE(gv().table_hostTempValue.count("list_param"));
          EXPECT_EQ(gv().table_hostTempValue["list_param"].asList()->size(), 2u);
        }},
       {"no value stores nothing under the name", Record{{"strVarName", "flag"}},
        [&] { EXPECT_TRUE(gv().table_hostTempValue.at("flag").isNil()); }},
       {"no name", Record{{"objValue", 5}}, [&] { EXPECT_EQ(gv().table_hostTempValue.size(), 0u); }},
       {"name of the wrong kind", Record{{"strVarName", true}, {"objValue", 5}},
        [&] { EXPECT_EQ(gv().table_hostTempValue.size(), 0u); }}},
      [&] { gv().table_hostTempValue.clear(); });
}

TEST_F(ActionTest, ChangeGuideSceneLoadsTheRoomMapAndRunsTheGuideCallback) {
  int success = 0;
  flow().CallBackSccess = [&] { ++success; };
  // No room map yet: nothing but the line.
  Action(A::ChangeGuideScene);
  EXPECT_TRUE(host.LogContains("GameFunction.LoadScene() Can not get map info."));
  EXPECT_EQ(success, 0);
  // The map name is built from this id, so 101 gives Map_Race_101 below.
  global().RoomDataTmp.roomHallVo.mapId = 101;
  Action(A::ChangeGuideScene, Value());
  EXPECT_EQ(gv().table_pve.strMapName, "Map_Race_101");
  Frames(10);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(ProbeLog::Get().Count("View_GameMain"), 1);
}

TEST_F(ActionTest, CallGameLibAndCallNetworkReachZeroArgumentFunctionsByName) {
  GameLib::LoadingShow();
  ASSERT_TRUE(gv().table_data_loading.script_bll);
  // An empty name brings no complaint, while an unknown name or a number is answered with a line.
  // The absent row has an empty check because Run itself verifies that no error was raised.
  Run(A::CallGameLib,
      {{"LoadingDismiss", Record{{"strFunctionName", "LoadingDismiss"}},
        [&] { EXPECT_FALSE(gv().table_data_loading.script_bll); }},
       {"empty name does nothing", Record{{"strFunctionName", ""}},
        [&] { EXPECT_FALSE(host.LogContains("has no function")); }},
       {"unknown name", Record{{"strFunctionName", "NoSuchThing"}},
        [&] { EXPECT_TRUE(host.LogContains("GameLib has no function NoSuchThing")); }},
       {"a number", Record{{"strFunctionName", 3}},
        [&] { EXPECT_TRUE(host.LogContains("strFunctionName of the wrong kind")); }},
       {"absent", Value(), [&] {}}},
      [&] { host.ClearLog(); });
  auto& battle = host.Get<host::NetManager>().GameBattle();
  Run(A::CallNetwork,
      {{"Disconnect_Racing", Record{{"strFunctionName", "Disconnect_Racing"}},
        [&] { EXPECT_FALSE(battle.IsConnected()); }},
       {"unknown name", Record{{"strFunctionName", "Send"}},
        [&] { EXPECT_TRUE(host.LogContains("Network has no function Send")); }}},
      [&] { host.ClearLog(); });
}

TEST_F(ActionTest, CallGameFunctionReachesTheModuleByName) {
  Run(A::CallGameFunction,
      {{"ReleaseGameMain", Record{{"strFunctionName", "ReleaseGameMain"}},
        [&] {
          EXPECT_FALSE(gv().table_object_gameMain.script_bll_gameMain);
          EXPECT_TRUE(ProbeLog::Get().Last("View_GameMain")->closed);
        }},
       {"a function that takes arguments is not reachable", Record{{"strFunctionName", "GoToOtherView"}},
        [&] { EXPECT_TRUE(host.LogContains("GameFunction has no function GoToOtherView")); }}},
      [&] {
        // Each row starts inside a race, which gives ReleaseGameMain a view to close. The log is
        // cleared afterwards, so the checks see lines from the action alone.
        GameFunction::OnEnterGame();
        host.ClearLog();
      });
}

TEST_F(ActionTest, ShowMsgBox) {
  // The box logs its title and text as one line. In the second row the title is absent and the
  // text is a number, yet the box still opens.
  Run(A::ShowMsgBox,
      {{"title and text", Record{{"title", "提示"}, {"info", "比赛结束"}},
        [&] { EXPECT_TRUE(host.LogContains("提示: 比赛结束")); }},
       {"absent texts give an empty box", Record{{"info", 5}},
        [&] { EXPECT_TRUE(Open("View_MessageBox")); }}},
      [&] { host.ClearLog(); });
}

// The race mode in objValue decides where the player lands. Online race, map challenge and no mode
// pass through a loading screen first, so their rows call RunOutLoading before counting; the story
// race opens its screen at once.
TEST_F(ActionTest, QuitInGame) {
  Me();
  Run(A::QuitInGame,
      {{"online race: back to the lobby with the matchmaking screen",
        Record{{"objValue", static_cast<int>(host::RaceMode::PVP)}},
        [&] {
          // The reset sets this flag to true, so false here shows that the action cleared it.
          EXPECT_FALSE(gv().IsShieldTeamWindow);
          RunOutLoading();
          EXPECT_EQ(ProbeLog::Get().Count("View_PVPMatch"), 1);
          EXPECT_EQ(ProbeLog::Get().Count("View_MainMenu"), 0);
        }},
       {"track tutorial: the race view goes, nothing opens",
        Record{{"objValue", static_cast<int>(host::RaceMode::TeachGuide)}},
        [&] {
          EXPECT_FALSE(gv().IsShieldTeamWindow);
          EXPECT_FALSE(gv().table_object_gameMain.script_bll_gameMain);
          EXPECT_FALSE(gv().table_data_loading.script_bll);
        }},
       {"map challenge", Record{{"objValue", static_cast<int>(host::RaceMode::MapRankRecord)}},
        [&] {
          RunOutLoading();
          EXPECT_EQ(ProbeLog::Get().Count("View_MapChallenge"), 1);
        }},
       {"story race: the chapter screen", Record{{"objValue", static_cast<int>(host::RaceMode::PVEItem)}},
        [&] { EXPECT_EQ(ProbeLog::Get().Count("View_PVESection"), 1); }},
       {"no mode: the lobby hub", Record{},
        [&] {
          RunOutLoading();
          EXPECT_EQ(ProbeLog::Get().Count("View_MainMenu"), 1);
          EXPECT_TRUE(host.LogContains("QuitInGame without a race mode"));
        }}},
      [&] {
        // Entering the race records the opening of its own view. The list is therefore emptied
        // last and holds just what the action opens.
        GameFunction::OnEnterGame();
        gv().IsShieldTeamWindow = true;
        ProbeLog::Get().openings.clear();
      });
}

TEST_F(ActionTest, InitCarPartsAndEffect) {
  auto car = Holder("car_300");
  // The key has to hold the object itself. The text car_300 is the name of an existing object, but
  // it is rejected and not looked up.
  Run(A::InitCarPartsAndEffect,
      {{"dresses the car",
        Record{{"CarTransform", Value(car)},
               {"currentCar", Record{{"car_id", 300}}},
               {"CarName", "car_300"},
               {"player_id", 1001}},
        [&] {
          // The car is hidden while its parts load and shows once they are placed.
          Frames(20);
          EXPECT_TRUE(car->activeSelf());
        }},
       {"no car", Record{{"CarName", "car_300"}},
        [&] { EXPECT_TRUE(host.LogContains("InitCarPartsAndEffect without CarTransform")); }},
       {"car of the wrong kind", Record{{"CarTransform", "car_300"}},
        [&] { EXPECT_TRUE(host.LogContains("CarTransform of the wrong kind")); }}},
      [&] { host.ClearLog(); });
}

TEST_F(ActionTest, SetRaceRoleClothes) {
  Me(1001);
  // The key ends in the player id, which has to match both Me(1001) and the player_id in the first
  // row. A star separates the pieces of the outfit.
  GameLib::PlayerPrefs_Set("Key_Role_Clothes1001", "PDK_male_ubody_1002*PDK_male_lbody_1002");
  auto own = Holder("own");
  auto& ownClothes = own->AddComponent<host::PlayerClothes_PDK>();
  auto other = Holder("other");
  auto& otherClothes = other->AddComponent<host::PlayerClothes_PDK>();
  // The first two rows use separate holders, so the outfit set by the first cannot show up in the
  // second. The last row relies on Run's error check alone.
  Run(A::SetRaceRoleClothes,
      {{"own player gets the saved outfit",
        Record{{"PlayerClothes_PDK", Value(own)}, {"Player_Type", 0}, {"player_id", 1001}, {"Player_Sex", 1}},
        [&] { EXPECT_NE(ownClothes._playerClothes.find("PDK_male_ubody_1002"), std::string::npos); }},
       {"another player gets nothing",
        Record{{"PlayerClothes_PDK", Value(other)}, {"Player_Type", 1}, {"player_id", 7}, {"Player_Sex", 2}},
        [&] { EXPECT_TRUE(otherClothes._playerClothes.empty()); }},
       {"holder without the component",
        Record{{"PlayerClothes_PDK", Value(Holder("bare"))}, {"player_id", 1001}},
        [&] { EXPECT_TRUE(host.LogContains("PlayerClothes_PDK has no such component")); }},
       {"no holder", Record{{"player_id", 1001}}, [&] {}}});
}

TEST_F(ActionTest, FaceActionsReachTheFaceSheets) {
  auto female = Holder("PDK_female_face");
  host::GameObject* eye = female->AddChild("eye");
  eye->AddComponent<host::TextureUV_PDK>();
  host::GameObject* mouth = female->AddChild("mouth");
  mouth->AddComponent<host::TextureUV_PDK>();
  auto& memory = static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>());
  // rfind with position 0 matches at the start alone, so this counts records that begin with
  // LoadAssetsAsync. The total keeps growing, hence the before and after difference in the loop.
  auto asked = [&] {
    int n = 0;
    for (const auto& c : memory.calls()) n += c.rfind("LoadAssetsAsync", 0) == 0;
    return n;
  };
  struct FaceCase {
    A action;
    Value params;
    int loads;  // sheet loads asked
  };
  // An unusable CallPlayID does not prevent the load, but an object without the texture component,
  // a number or an absent key does. Spelling matters: the default mouth action reads
  // TextureUV_PDK_Mouth with a capital M, while SetRoleMouthUVIcon reads the key with a small one.
  const std::vector<FaceCase> cases{
      {A::SetRoleEyeUVIcon, Record{{"TextureUV_PDK_eye", Value(eye->self())}}, 1},
      {A::SetRoleEyeUVIcon, Record{{"TextureUV_PDK_eye", Value(eye->self())}, {"Decoration", Value(female)}},
       1},
      {A::SetRoleMouthUVIcon, Record{{"TextureUV_PDK_mouth", Value(mouth->self())}}, 1},
      {A::SetRoleDefaultEyeUV, Record{{"TextureUV_PDK_eye", Value(eye->self())}, {"CallPlayID", 0}}, 1},
      {A::SetRoleDefaultEyeUV, Record{{"TextureUV_PDK_eye", Value(eye->self())}, {"CallPlayID", "x"}}, 1},
      {A::SetRoleDefaultMouthUV, Record{{"TextureUV_PDK_Mouth", Value(mouth->self())}}, 1},
      {A::SetRoleEyeUVIcon, Record{{"TextureUV_PDK_eye", Value(Holder("no face"))}}, 0},
      {A::SetRoleMouthUVIcon, Record{{"TextureUV_PDK_mouth", 3}}, 0},
      {A::SetRoleDefaultEyeUV, Record{}, 0},
      {A::SetRoleDefaultMouthUV, Record{{"TextureUV_PDK_mouth", Value(mouth->self())}}, 0},  // key is _Mouth
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    int before = asked();
    int errors = client.errorCount();
    Action(cases[i].action, cases[i].params);
    EXPECT_EQ(asked() - before, cases[i].loads);
    EXPECT_EQ(client.errorCount(), errors);
  }
}

TEST_F(ActionTest, CallInStartGameStopsTheSearchingBar) {
  SearchingState& bar = SearchingBLL::State();
  // The bar is set running again before each pass. Nil and a record with an unrelated key have the
  // same effect.
  for (const Value& params : {Value(), Value(Record{{"ignored", 1}})}) {
    bar.timerCount = 12;
    bar.isRun = true;
    Action(A::CallInStartGame, params);
    EXPECT_EQ(bar.timerCount, 0);
    EXPECT_FALSE(bar.isRun);
  }
}

TEST_F(ActionTest, SoundSwitches) {
  auto& sound = Client::Current().Get<ManagerSoundState>();
  // The order of rows matters here. The switch is on when the number 0 arrives, so staying on
  // shows that 0 is not read as false. The effect rows below do the reverse with a text while the
  // switch is off.
  Run(A::SetSoundBack,
      {{"off", Record{{"isSoundBackOn", false}}, [&] { EXPECT_FALSE(sound.backgroundMusicOn); }},
       {"on", Record{{"isSoundBackOn", true}}, [&] { EXPECT_TRUE(sound.backgroundMusicOn); }},
       {"wrong kind leaves it", Record{{"isSoundBackOn", 0}}, [&] { EXPECT_TRUE(sound.backgroundMusicOn); }},
       {"absent", Record{}, [&] { EXPECT_TRUE(host.LogContains("SetSoundBack without isSoundBackOn")); }}});
  Run(A::SetSoundEffect,
      {{"off", Record{{"isSoundEffectOn", false}}, [&] { EXPECT_FALSE(sound.soundEffectOn); }},
       {"text leaves it", Record{{"isSoundEffectOn", "true"}}, [&] { EXPECT_FALSE(sound.soundEffectOn); }},
       {"on", Record{{"isSoundEffectOn", true}}, [&] { EXPECT_TRUE(sound.soundEffectOn); }}});
}

TEST_F(ActionTest, SetCarNewAttByGuaJian) {
  // A steering component at level 1 (rate 0.1) with a part adding 1.5 to engine force 3.
  Me().currentCar = std::make_shared<host::CarVO>();
  Me().currentCar->PartSolt = {{5001, 0, 1, {4011}}};
  auto car = Holder("car_300");
  auto& model = car->AddComponent<host::CarModel>();
  auto bare = Holder("car_301");
  // Engine force 3 sits at index 2, and 1.5 * 0.1 gives the expected 0.15. The reset puts it back
  // to 0, so the value must come from the current row.
  Run(A::SetCarNewAttByGuaJian,
      {{"race car model", Record{{"CarModel", Value(car)}},
        [&] { EXPECT_FLOAT_EQ(model.EngineForces[2], 0.15f); }},
       {"a car without a race car model", Record{{"CarModel", Value(bare)}},
        [&] { EXPECT_TRUE(host.LogContains("car_301 has no race car model")); }},
       {"absent", Record{},
        [&] { EXPECT_TRUE(host.LogContains("SetCarNewAttByGuaJian without CarModel")); }}},
      [&] {
        host.ClearLog();
        model.EngineForces[2] = 0;
      });
}

TEST_F(ActionTest, ShowHideSLoadingCountsOneWaitEach) {
  auto count = [&] { return gv().table_data_sloading.iLoadCounter; };
  int start = count();
  // The rows build on each other: two shows reach start + 2 and one dismissal takes one off. The
  // last two leave it at start + 1, since an absent isShow or the number 1 is neither a show nor a
  // dismissal.
  Run(A::ShowHideSLoading,
      {{"show", Record{{"isShow", true}, {"strViewInfo", "race"}}, [&] { EXPECT_EQ(count(), start + 1); }},
       {"show again", Record{{"isShow", true}}, [&] { EXPECT_EQ(count(), start + 2); }},
       {"dismiss, not forced", Record{{"isShow", false}}, [&] { EXPECT_EQ(count(), start + 1); }},
       {"absent", Record{{"strViewInfo", "x"}}, [&] { EXPECT_EQ(count(), start + 1); }},
       {"wrong kind", Record{{"isShow", 1}}, [&] { EXPECT_EQ(count(), start + 1); }}});
}

TEST_F(ActionTest, ShadowStartRaceFiresItsSlotOnce) {
  ValueList got;
  int calls = 0;
  // The handler gets its arguments by position: shadow_item, then player_id, then map_id.
  GameFunction::CallDelegate().Set(GameFunction::Slot::StartShadowsGame, [&](const ValueList& args) {
    got = args;
    ++calls;
    return Value();
  });
  Record params{{"shadow_item", Record{{"time", 61000}}}, {"player_id", 1001}, {"map_id", 102}};
  Action(A::ShadowStartRace, params);
  ASSERT_EQ(calls, 1);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0]["time"].asInt(), 61000);
  EXPECT_EQ(got[1].asInt(), 1001);
  EXPECT_EQ(got[2].asInt(), 102);
  // Firing empties the slot, so the repeated action finds no handler and the count stays at 1.
  // Another start needs the slot set again.
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::StartShadowsGame));
  Action(A::ShadowStartRace, params);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, ShadowStartRaceHandsOverWhatTheHostGave) {
  // Absent keys and a missing record reach the slot as nothing; wrong kinds pass as they are.
  ValueList got;
  // Runs before each row, because firing empties the slot and an unset one would leave got empty.
  auto arm = [&] {
    GameFunction::CallDelegate().Set(GameFunction::Slot::StartShadowsGame, [&](const ValueList& args) {
      got = args;
      return Value();
    });
  };
  Run(A::ShadowStartRace,
      {{"no record", Value(),
        [&] {
          // Three arguments arrive even without a record, so a handler can read each position but
          // has to expect nil.
          ASSERT_EQ(got.size(), 3u);
          for (const Value& v : got) EXPECT_TRUE(v.isNil());
        }},
       {"only the map, as text", Record{{"map_id", "102"}},
        [&] {
          ASSERT_EQ(got.size(), 3u);
          EXPECT_TRUE(got[0].isNil());
          EXPECT_TRUE(got[1].isNil());
          EXPECT_EQ(got[2].asString(), "102");
        }}},
      [&] {
        got.clear();
        arm();
      });
}

TEST_F(ActionTest, EndRaceData) {
  // Results are kept per player, and the rows depend on their order. The second report for player
  // 7 leaves out collisions and the earlier 2 becomes 0, so a report replaces the entry and does
  // not merge. The last row still finds two entries, 7 and 8.
  Run(A::EndRaceData, {{"first report",
                        Record{{"playerId", 7},
                               {"attrMaxSpeed", 210.5},
                               {"attrAverageSpeed", 150},
                               {"attrGas", 3},
                               {"attrCollision", 2}},
                        [&] {
                          const auto& s = gv().TableAttrEventResult.at(7);
                          EXPECT_DOUBLE_EQ(s.attrMaxSpeed, 210.5);
                          EXPECT_DOUBLE_EQ(s.attrCollision, 2);
                        }},
                       {"second report replaces the first", Record{{"playerId", 7}, {"attrMaxSpeed", 190}},
                        [&] {
                          const auto& s = gv().TableAttrEventResult.at(7);
                          EXPECT_DOUBLE_EQ(s.attrMaxSpeed, 190);
                          EXPECT_DOUBLE_EQ(s.attrCollision, 0);
                        }},
                       {"a value of the wrong kind reads 0", Record{{"playerId", 8}, {"attrGas", "many"}},
                        [&] { EXPECT_DOUBLE_EQ(gv().TableAttrEventResult.at(8).attrGas, 0); }},
                       {"no player", Record{{"attrMaxSpeed", 200}},
                        [&] { EXPECT_EQ(gv().TableAttrEventResult.size(), 2u); }}});
}

TEST_F(ActionTest, OverShadowsDataFiresItsSlotEveryTime) {
  int calls = 0;
  GameFunction::OverShadowsData();
  GameFunction::CallDelegate().Set(GameFunction::Slot::CallShadowsData,
                                   std::function<void()>([&] { ++calls; }));
  GameFunction::OverShadowsData();
  GameFunction::OverShadowsData();
  // The call before the handler was set has no effect and is not made up for later. Unlike
  // StartShadowsGame, this slot keeps its handler after firing, so both later calls count.
  EXPECT_EQ(calls, 2);
  GameFunction::LoadViewPauseShadow();
  EXPECT_EQ(ProbeLog::Get().Count("View_PauseShadow"), 1);
}

}  // namespace
}  // namespace paddock::test
