/*
 * Exercises the GameLib calls that open, close and feed screens, plus smaller helpers for unlocks,
 * role reports, counters, scene objects, animations and gestures. Tests plant state in GameValue,
 * Tables or the simulated host, make a call, and then read the result from the journal, the view
 * manager, the host log or a simulated service. Tests that expect a log line switch DebugMode on
 * before the calls that write it. Opening goes through the rows FacadeSupport puts in, so a screen
 * is loaded by its row key but found and journaled under its bundle name.
 */
#include <gtest/gtest.h>

#include "FacadeSupport.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/TableLoader.h"
#include "View/GameBefore/GameBeforeParams.h"
#include "host/Net.h"
#include "host/Race.h"
#include "host/Ui.h"
#include "sim/SimAndroid.h"
#include "sim/SimUi.h"

namespace paddock::test {
namespace {

using Lines = std::vector<std::string>;

// Top and Chat dereference the handles kept in GameValue's TableStaticBLL, so OpenBars has to run
// before either is used.
class LoadViewTest : public FacadeTest {
 protected:
  host::GameObject& Top() { return *GameValue::Get().TableStaticBLL.AnchorTopBLL->gameObject(); }
  host::GameObject& Chat() { return *GameValue::Get().TableStaticBLL.ChatMiniBLL->gameObject(); }
  void OpenBars() {
    auto& gv = GameValue::Get();
    gv.TableStaticBLL.AnchorTopBLL = GameLib::LoadView("View_AnchorTop");
    gv.TableStaticBLL.ChatMiniBLL = GameLib::LoadView("View_ChatMini");
  }
};

// The two columns have different neutral values: isCoin -1 leaves the top bar as it was, and
// isChat 2 leaves the mini chat as it was. A value of 1 shows the bar, except while LoadFirstMark
// is set, when it hides it. The other values tried here hide the bar, so isChat -1 hides the chat
// although isCoin -1 changes nothing.
TEST_F(LoadViewTest, RegistryRowDecidesTheBars) {
  // Mini chat is also gated by unlock code "23". A need of 11 is already met at the starting
  // progress, which leaves the registry row as the deciding factor in the cases below.
  PutUnlockRows({{"23", 11}});
  OpenBars();
  struct Case {
    int isCoin, isChat;
    bool firstLoad;
    bool topBefore, chatBefore;
    bool topAfter, chatAfter;
  } cases[] = {
      {1, 1, false, false, false, true, true},  {0, 0, false, true, true, false, false},
      {-1, 2, false, true, false, true, false}, {-1, 2, true, false, true, false, true},
      {1, 1, true, true, true, false, false},   {2, -1, false, true, true, false, false},
      {7, 3, false, true, true, false, false},  {-1, 1, false, false, false, false, true},
  };
  for (auto& c : cases) {
    // The whole table is replaced for each case, so View_Probe carries this case's values alone.
    PutViewRows({{"View_Probe", "", c.isCoin, c.isChat}});
    // The bars are set by hand just before the load. Otherwise the state left by the previous case
    // would hide whether a neutral value really left them untouched.
    Top().SetActive(c.topBefore);
    Chat().SetActive(c.chatBefore);
    GameValue::Get().LoadFirstMark = c.firstLoad;
    ASSERT_TRUE(GameLib::LoadView("View_Probe"));
    EXPECT_EQ(Top().activeSelf(), c.topAfter) << c.isCoin << " first=" << c.firstLoad;
    EXPECT_EQ(Chat().activeSelf(), c.chatAfter) << c.isChat << " first=" << c.firstLoad;
  }
}

// Asking for the chat does not override its unlock row: the same ShowHideMiniChat(true) call fails
// first and works once progress is high enough.
TEST_F(LoadViewTest, MiniChatStaysHiddenUntilItsFeatureOpens) {
  PutUnlockRows({{"23", 25}});
  OpenBars();
  Chat().SetActive(false);
  GameFunction::ShowHideMiniChat(true);
  EXPECT_FALSE(Chat().activeSelf());
  // Section and level combine as tens and units, so section 2, level 5 gives 25. That equals the
  // needed level, and reaching it is enough.
  GameValue::Get().PVE_Data.iSectionCurr = 2;
  GameValue::Get().PVE_Data.iLevelCurr = 5;
  GameFunction::ShowHideMiniChat(true);
  EXPECT_TRUE(Chat().activeSelf());
}

// A screen can read its parameters without a null check: opening with none still gives it a
// record, marked isEmpty. The mark follows the table's content, so a record passed in with nothing
// in it is marked empty as well.
TEST_F(LoadViewTest, ParametersAreNeverMissing) {
  auto none = GameLib::LoadView("View_FacadeA");
  auto* a = dynamic_cast<JournalScreen*>(none->script());
  ASSERT_TRUE(a && a->params());
  EXPECT_TRUE(a->params()->isEmpty);

  auto empty = std::make_shared<host::ViewParams>();
  auto b = GameLib::LoadView("View_FacadeB", nullptr, false, empty);
  EXPECT_EQ(dynamic_cast<JournalScreen*>(b->script())->params(), empty);  // the same record
  EXPECT_TRUE(empty->isEmpty);

  auto given = std::make_shared<host::ViewParams>();
  given->table.set("id", 3);
  // View_FacadeB is still open from the step above, so it is released first to let the next load
  // start a new opening.
  GameLib::ReleaseView(b);
  b = GameLib::LoadView("View_FacadeB", nullptr, false, given);
  // One entry, "id", is enough to make the record count as filled.
  EXPECT_FALSE(given->isEmpty);
}

// The callback handed to LoadView is used up by its first run: 5 arrives and 6 is dropped. A name
// without a row gives a null handle and two log lines instead of a screen.
TEST_F(LoadViewTest, OneShotCallbackFiresOnceAndUnknownNamesOpenNothing) {
  std::vector<int64_t> got;
  auto view = GameLib::LoadView("View_FacadeA", nullptr, false, nullptr,
                                [&](const host::Value& v) { got.push_back(v.asInt()); });
  GameLib::BLL_RunCallback(view.get(), 5);
  GameLib::BLL_RunCallback(view.get(), 6);
  EXPECT_EQ(got, std::vector<int64_t>{5});

  GameLib::State().DebugMode = true;
  EXPECT_EQ(GameLib::LoadView("View_Nowhere"), nullptr);
  EXPECT_TRUE(host.LogContains("GameLib.LoadView() View_Nowhere"));
  EXPECT_TRUE(host.LogContains("Can not find view View_Nowhere"));
  EXPECT_FALSE(views.IsOpen("View_Nowhere"));
}

// With the close flag set, the caller is destroyed before the new screen's init, so the two are
// never live together. The return record travels with View_FacadeB and is what later brings
// View_FacadeA back.
TEST_F(LoadViewTest, CallerClosedByLoadViewGoesBeforeTheNewStart) {
  auto a = GameLib::LoadView("View_FacadeA");
  GameLib::LoadView("View_FacadeB", a.get(), true, nullptr, {},
                    GameLib::GetReturnViewData("View_FacadeA", true));
  EXPECT_EQ(Journal::Of(), (Lines{"View_FacadeA init", "View_FacadeA destroy", "View_FacadeB init"}));
  // Returning first reopens the screen named in the return record.
  GameLib::ReleaseView(GameLib::FindView("View_FacadeB"), true);
  EXPECT_TRUE(views.IsOpen("View_FacadeA"));
  EXPECT_FALSE(views.IsOpen("View_FacadeB"));
}

// One slot, table_data_loading, holds the loading screen. Dismissing with the slot empty or
// showing with it taken only logs a line, which is why the journal has a single init after two
// LoadingShow calls.
TEST_F(LoadViewTest, LoadingScreenSlot) {
  GameLib::State().DebugMode = true;
  GameLib::LoadingDismiss();
  GameLib::LoadingPrepareDismiss();
  EXPECT_TRUE(host.LogContains("GameLib.LoadingDismiss() View_Loading is not loaded!~"));
  EXPECT_TRUE(host.LogContains("GameLib.LoadingPrepareDismiss() View_Loading is not loaded!~"));

  GameLib::ShowSMessageBox("toast");
  GameLib::LoadingShow();
  EXPECT_FALSE(views.IsOpen("View_SMessageBox"));  // opening the loading screen removes the toast
  GameLib::LoadingShow();
  EXPECT_TRUE(host.LogContains("GameLib.LoadingShow() View_Loading is already loaded!~"));
  EXPECT_EQ(Journal::Of(), Lines{"loading init"});

  std::string got;
  // The loading screen runs the callback and dismisses itself inside this one call, so the checks
  // below need no clock advance.
  GameLib::LoadingPrepareDismiss([&](const host::Value& v) { got = v.asString(); }, "after");
  EXPECT_EQ(got, "after");
  // The slot has to be empty again, or the next LoadingShow would report the screen as already
  // loaded.
  EXPECT_EQ(GameValue::Get().table_data_loading.script_bll, nullptr);
  EXPECT_EQ(Journal::Of(), (Lines{"loading init", "loading prepare-release", "loading destroy"}));
}

TEST_F(LoadViewTest, RaceReadyHandOffsWithoutTheRaceScreens) {
  GameLib::State().DebugMode = true;
  // The hand-off takes the map id from the room data, so it has to be set before the call. It
  // comes out again in the pre-race screen's parameters.
  host.Get<host::GlobalData>().RoomDataTmp.roomHallVo.mapId = 1203;
  GameLib::LoadingPrepareDismiss_PVP();
  // LoadingPrepareDismiss_PVP opens the View_GameBefore row, whose bundle name is
  // View_FacadeGameBefore, and the lookup goes by that name.
  auto before = GameLib::FindView("View_FacadeGameBefore");
  ASSERT_TRUE(before);
  // The cast also checks the record's type: a plain ViewParams would give null here and stop the
  // test at the assertion below.
  auto params =
      std::dynamic_pointer_cast<GameBeforeParams>(dynamic_cast<JournalScreen*>(before->script())->params());
  ASSERT_TRUE(params);
  EXPECT_EQ(params->mapId, 1203);
  // A story race whose pre-race screen is gone still ends its loading screen.
  GameLib::LoadingShow();
  GameLib::LoadingPrepareDismiss_PVE();
  EXPECT_FALSE(views.IsOpen("View_FacadeLoading"));
  EXPECT_TRUE(host.LogContains("GameLib.LoadingPrepareDismiss_PVE() View_PVECondition is not loaded!~"));
}

// Progress at section 4, level 1 counts as 41, so a need of 41 is met and 42 is one short. A need
// of 0 does not mean free for everyone: 41 is above it, yet the feature stays hidden. A code
// without a row counts as locked.
TEST_F(LoadViewTest, FeatureUnlockByProgress) {
  PutUnlockRows({{"10", 41}, {"11", 0}, {"12", 42}});
  auto& pve = GameValue::Get().PVE_Data;
  pve.iSectionCurr = 4;
  pve.iLevelCurr = 1;
  EXPECT_TRUE(GameLib::IsShowNewFuncitonByCode("10"));
  EXPECT_FALSE(GameLib::IsShowNewFuncitonByCode("11"));  // level 0: stays hidden
  EXPECT_FALSE(GameLib::IsShowNewFuncitonByCode("12"));
  EXPECT_FALSE(GameLib::IsShowNewFuncitonByCode("99"));
  // Codes are matched as text, so 10 misses the row "10" both as a plain int and wrapped in a
  // host::Value.
  EXPECT_FALSE(GameLib::IsShowNewFuncitonByCode(10));  // a number finds no row
  EXPECT_FALSE(GameLib::IsShowNewFuncitonByCode(host::Value(10)));
}

// A report needs both player data and isSdkLogin. The first call lacks the player and logs a
// failure, the second has the player but no SDK login, and the third has both and reaches the
// Android side.
TEST_F(LoadViewTest, RoleReportOnlyInTheSdkBuild) {
  auto& android = static_cast<sim::SimAndroid&>(host.Get<host::AndroidManager>());
  GameLib::State().DebugMode = true;
  GameLib::SetData_SDK(1);
  EXPECT_TRUE(host.LogContains("GameLib.SetData_SDK 获取人物数据失败"));
  EXPECT_TRUE(android.calls().empty());

  auto player = std::make_shared<host::PlayerInfo>();
  player->PlayerId = 120045;
  player->PlayerName = "车手";
  player->Level = 12;
  player->VipLevel = 2;
  player->ServerId = 3;
  player->CreateTime = 1767225600;
  player->Diamond = 50;
  player->Gold = 9000;
  host.Get<host::GlobalData>().playerInfo = player;
  GameLib::State().isSdkLogin = false;
  GameLib::SetData_SDK(2);
  EXPECT_TRUE(android.calls().empty());

  GameLib::State().isSdkLogin = true;
  GameLib::SetData_SDK(3);
  // A count of one also shows that the two earlier attempts sent nothing, and it guards the
  // indexing below.
  ASSERT_EQ(android.calls().size(), 1u);
  EXPECT_EQ(android.calls()[0].name, "HostRole");
  // Arguments go out by position and all as text, so the numbers set on the player are compared in
  // decimal form.
  std::vector<std::string> want = {
      "3",    "120045", "车手",    "3",          host.Get<host::NetManager>().GateWay().ServerName,
      "12",   "2",      "Korvane", "1767225600", "50",
      "9000", "0"};
  EXPECT_EQ(android.calls()[0].args, want);
}

TEST_F(LoadViewTest, MessageCountersAndLevelUp) {
  EXPECT_EQ(GameLib::GetGameMsgCount(), 1);
  EXPECT_EQ(GameLib::GetGameMsgCount(), 2);
  // The racing counter runs up to 99999 and then restarts at 1, not 0: from 99998 the next three
  // results are 99999, 1 and 2.
  GameValue::Get().iRacingSeq = 99998;
  EXPECT_EQ(GameLib::GetRacingMsgCount(), 99999);
  EXPECT_EQ(GameLib::GetRacingMsgCount(), 1);
  EXPECT_EQ(GameLib::GetRacingMsgCount(), 2);

  auto a = GameLib::LoadView("View_FacadeA");
  // The two numbers are the old and the new level. Equal levels open nothing, and going from 5 to
  // 6 opens the box with the new level in its label.
  GameLib::IsShowLevel(a.get(), 5, 5);
  EXPECT_FALSE(views.IsOpen("View_LevelUp"));
  GameLib::IsShowLevel(a.get(), 5, 6);
  auto up = GameLib::FindView("View_LevelUp");
  ASSERT_TRUE(up);
  EXPECT_TRUE(views.IsOpen("View_FacadeA"));  // opened over its screen
  EXPECT_EQ(up->listObject()[1]->GetComponent<host::UILabel>()->text, "6");
  EXPECT_TRUE(views.Click("View_LevelUp", 1));  // its close control only clicks
  EXPECT_TRUE(views.IsOpen("View_LevelUp"));
}

// Null parents, scripts and objects have to be survivable, since each helper is called with them
// directly. The second half runs the child helpers on a real list to show which child they pick
// and what goes with it.
TEST_F(LoadViewTest, SceneGraphHelpersSurviveMissingObjects) {
  GameLib::State().DebugMode = true;
  GameLib::DeactivateTransformChild(nullptr, false);
  EXPECT_EQ(GameLib::HaveChildInTransform(nullptr), (std::pair<bool, host::GameObject*>{false, nullptr}));
  GameLib::ClearTransformChild(nullptr, nullptr);
  GameLib::ClearTransformOneChild(nullptr, "x", nullptr);
  GameLib::SetGameObjectActive(static_cast<host::GameObject*>(nullptr), true);
  GameLib::DelControllerAndTransform(nullptr, nullptr);
  for (const char* line : {"GameLib.DeactivateTransformChild parentTrans = nil error",
                           "GameLib.HaveChildInTransform parentTrans = nil error",
                           "GameLib.ClearTransformChild parentTrans = nil error",
                           "GameLib.ClearTransformOneChild parentTrans = nil error"}) {
    EXPECT_TRUE(host.LogContains(line)) << line;
  }
  EXPECT_EQ(GameLib::Guide_GetReflectObject("none"), nullptr);
  EXPECT_TRUE(host.LogContains("GameLib.Guide_GetReflectObject() value is nil!~ none"));
  GameLib::PlayerAnimation(nullptr);
  EXPECT_TRUE(host.LogContains("GameLib.PlayerAnimation() script is null!~"));

  auto a = GameLib::LoadView("View_FacadeA");
  host::GameObject* list = a->gameObject()->Find("List");
  // The name "x" is used twice on purpose, to tell removal of the first match from removal of the
  // last.
  for (const char* n : {"x", "y", "x"})
    list->AddChild(n)->AddComponent<host::ScriptFramework_Controller>().paramInt = 9;
  auto [has, last] = GameLib::HaveChildInTransform(list);
  EXPECT_TRUE(has);
  EXPECT_EQ(last, list->children().back().get());
  GameLib::ClearTransformOneChild(list, "x", a.get());  // the last "x" goes
  ASSERT_EQ(list->children().size(), 2u);
  // From x, y, x the last "x" is removed, leaving x, y. Had the first one gone, index 1 would hold
  // "x".
  EXPECT_EQ(list->children()[1]->name(), "y");
  GameLib::ClearTransformChild(list, a.get());
  EXPECT_TRUE(list->children().empty());
  // Control 9 no longer answers, because the cleared children took their controllers with them.
  EXPECT_FALSE(views.Click("View_FacadeA", 9));
}

// The id list is split at "|", and an empty piece, an id without a row (777) and a piece that is
// no number (x) are passed over. The rows for 501 and 502 are joined into one call to the player.
TEST_F(LoadViewTest, AnimationKeysSkipItemsWithoutARow) {
  auto rows = std::make_shared<pb::item_animations_ARRAY>();
  for (auto [id, keys, names] :
       {std::tuple{501, "HallShow*HomeShow", "wave*sit"}, std::tuple{502, "EndRaceShow", "jump"}}) {
    auto* r = rows->add_items();
    r->set_item_ani_id(id);
    r->set_item_ani_keyarray(keys);
    r->set_item_ani_namearray(names);
  }
  Tables::Get().Data_item_animations = TableLoader::SetAssetBundleDataKey<int32_t>(
      std::shared_ptr<const pb::item_animations_ARRAY>(rows), "item_Ani_ID");
  auto target = host::GameObject::Create("driver");
  GameLib::PlayAnimationByKey(target.get(), "HallShow", "501||777|x|502");
  auto& player = static_cast<sim::AnimationKeyPlayer&>(host.Get<host::AnimationKeyPlayer>());
  ASSERT_EQ(player.played().size(), 1u);
  // Each row's text is added with a leading "*". Keys and names are joined in the same order, so
  // they stay paired by position: HallShow with wave, HomeShow with sit, EndRaceShow with jump.
  EXPECT_EQ(player.played()[0].keys, "*HallShow*HomeShow*EndRaceShow");
  EXPECT_EQ(player.played()[0].names, "*wave*sit*jump");
  EXPECT_EQ(player.played()[0].key, "HallShow");
  EXPECT_EQ(player.played()[0].target, target.get());
}

TEST_F(LoadViewTest, OutfitSlotsAndGestures) {
  // The slot is found by the piece's name, with or without a folder in front and a number behind,
  // as "Rankle" shows. An unknown piece gives -1, which cannot be mistaken for a slot because 0 is
  // a real one.
  EXPECT_EQ(GameLib::GetIntByClothesIdentifier_PDKEnum("Clothes/ABody_001"), 0);
  EXPECT_EQ(GameLib::GetIntByClothesIdentifier_PDKEnum("Clothes/Hair_0031"), 6);
  EXPECT_EQ(GameLib::GetIntByClothesIdentifier_PDKEnum("Rankle"), 39);
  EXPECT_EQ(GameLib::GetIntByClothesIdentifier_PDKEnum("Clothes/Unknown_1"), -1);

  auto& gestures = static_cast<sim::FingerGestures&>(host.Get<host::FingerGestures>());
  int swipes = 0, halves = 0;
  GameLib::AddTouchGesturesEvent(GameLib::EventType::Swipe, true,
                                 [&](const host::GestureInfo&) { ++swipes; });
  auto area = host::GameObject::Create("area");
  GameLib::AddTouchGesturesEvent(
      GameLib::EventType::HalfDragMove, false, [&](const host::GestureInfo&) { ++halves; }, area.get());
  EXPECT_TRUE(gestures.Swipe({}));
  EXPECT_TRUE(gestures.HalfDrag({}));  // no on/off for the half drag
  EXPECT_EQ(gestures.halfArea().offset, (host::Vector3{0, 0.6, 0}));
  // Switching a gesture off needs no callback. The next swipe finds no listener and returns false,
  // so the swipe count stays at 1.
  GameLib::AddTouchGesturesEvent(GameLib::EventType::Swipe, false, nullptr);
  EXPECT_FALSE(gestures.Swipe({}));
  EXPECT_EQ(swipes, 1);
  EXPECT_EQ(halves, 1);
}

}  // namespace
}  // namespace paddock::test
