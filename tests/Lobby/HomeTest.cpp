// The home room over the home scene: opening, drag turning, close-up with the height buttons
// and its way out, show mode, the wardrobe and shop, back to the hall, and nothing reaching
// the screen after its _Destroy.
#include <algorithm>

#include "Common/Protocal.h"
#include "Framework/GameFunction.h"
#include "Lobby/LobbyFixture.h"
#include "Tools/SceneLoader.h"
#include "View/BackPack/LBackPackModel.h"
#include "View/Home/HomeBLL.h"
#include "View/ShoppingMall/ShoppingMallBLL.h"
#include "host/Engine.h"
#include "host/Models.h"
#include "host/View3D.h"
#include "sim/SimAnalytics.h"
#include "sim/SimHome.h"
#include "sim/SimNet.h"
#include "sim/SimSceneLoader.h"
#include "sim/SimUi.h"

namespace paddock::test {
namespace {

using B = HomeBLL::Button;
using S = HomeBLL::State;

// Brings the home room up through the hub and gives short access to its model, its stand and its
// two 3D views. The accessors look the room up again on each call, because tests release and
// reopen View_Home and a reference kept across that would point into the old room.
class HomeTest : public LobbyTest {
 protected:
  // The hub, then its home entry; the room is up with the driver on the stand.
  void EnterHome(double screenMove = 0.5, double sceneMove = 0.5) {
    // Prefab and scene are defined before the click, since entering the room loads both. The two
    // times are the lengths of the camera moves on the screen's view and on the scene's view.
    sim::UseHomePrefab(host, screenMove);
    sim::SimSceneLoader::Of(host).DefineScene("Map_PDK_Home", sim::HomeScene(host, {sceneMove}));
    // A hub that is already up is kept, so a test can take a count between the hub's opening and
    // the room's.
    if (!Hub()) EnterHub();
    Hub()->Click_Home();
    host.Advance(2);
    ASSERT_NE(Home(), nullptr);
  }
  // Null while the room is not open. H(), Stand() and the view accessors dereference the result,
  // so they need an open room.
  HomeBLL* Home() { return GameLib::FindScreen<HomeBLL>("View_Home"); }
  const HomeModel& H() { return *Home()->home(); }
  host::GameObject& Stand() { return *H().objStand.get(); }
  // The close-up runs on this view and show mode on the scene's own view below. Each has its own
  // in3DView state and call list, which lets a test tell which of the two was used.
  host::UI3DBgSubViewCtrl& ScreenView() { return *H().script_UI3DBgSubViewCtrl; }
  host::UI3DBgSubViewCtrl& SceneView() { return *H().sceneView3D.component<host::UI3DBgSubViewCtrl>(); }
  // Buttons of the view itself go by id; those held as scene parts, such as btnClose3D and the
  // height buttons, are hit as objects through the overload below.
  bool Press(int id) { return views().Click("View_Home", id); }
  bool Press(const HomeModel::ScenePart& part) { return ClickObject(part.get()); }
  bool Drag(double dx, double dy = 0) {
    host::GestureInfo g;
    g.delta = {dx, dy, 0};
    // The result tells whether a handler took the drag: it is false in the close-up and after the
    // room's release.
    return static_cast<sim::FingerGestures&>(host.Get<host::FingerGestures>()).Drag(g);
  }
  int Count(const host::UI3DBgSubViewCtrl& v, const char* action) {
    return static_cast<int>(
        std::count_if(v.calls.begin(), v.calls.end(), [&](auto& c) { return c.action == action; }));
  }
};

TEST_F(HomeTest, OpeningPutsTheDriverOnTheTurnedStandAndPublishesTheRoom) {
  auto& net = static_cast<sim::SimNetManager&>(host.Get<host::NetManager>());
  // Counts what has been sent so far. The hub asks for the inventory too, so only the difference
  // across EnterHome shows the room's own request.
  auto inventoryRequests = [&] {
    return std::count_if(net.sent().begin(), net.sent().end(), [](auto& s) {
      return s.main == Protocal::MAIN_INVENTROY && s.sub == Protocal::INVENTORY_GetInventoryInfo;
    });
  };
  EnterHub();
  const auto before = inventoryRequests();
  EnterHome();
  EXPECT_EQ(inventoryRequests(), before + 1);
  EXPECT_EQ(SceneLoader::GetActiveScene(), "Map_PDK_Home");
  EXPECT_FALSE(Open("View_MainMenu"));
  EXPECT_EQ(GameData::Get().ViewCurrent, GameData::ViewType::Home);
  EXPECT_TRUE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::CallHomeActived));
  auto& events = static_cast<sim::SimAnalytics&>(host.Get<host::DataAmbush>()).events();
  EXPECT_NE(std::find(events.begin(), events.end(), "EnterHome"), events.end());
  EXPECT_FALSE(ShownInScene(H().obj_UI2DBack.get()));
  EXPECT_TRUE(ShownInScene(H().objPanel));
  EXPECT_TRUE(H().baseLowHigh != nullptr);
  EXPECT_EQ(GameFunction::State().menuBLL->transform.lock().get(), H().collectorObject.get());

  // The stand opens at 85 degrees, the angle from which the drags in the other tests count.
  EXPECT_EQ(Stand().localEulerAngles, (host::Vector3{0, 85, 0}));
  ASSERT_EQ(Stand().children().size(), 1u);
  host::GameObject& driver = *Stand().children().front();
  // With the driver at the stand's origin, a turn of the stand spins the driver on the spot
  // instead of swinging it round in a circle.
  EXPECT_EQ(driver.localPosition, (host::Vector3{}));
  EXPECT_EQ(driver.layer, host.Get<host::Engine>().NameToLayer("PlayerModel"));
  auto& played = static_cast<sim::AnimationKeyPlayer&>(host.Get<host::AnimationKeyPlayer>()).played();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().key, "HomeShow");
  // The clip plays on the driver's first child, not on the node that hangs on the stand.
  EXPECT_EQ(played.back().target, driver.children().front().get());

  // Bloom on: entry 3 shown, 9 hidden, the driver's shower is entry 10's.
  EXPECT_TRUE(ShownInScene(H().SceneEntry(HomeModel::kBloomOn)));
  EXPECT_FALSE(ShownInScene(H().SceneEntry(HomeModel::kBloomOff)));
  EXPECT_EQ(ScreenView().ModelShower(), H().showerBloom.component<host::UI3DModelShower>());

  // The chat's player view hides and shows the whole room through the slot.
  GameFunction::CallDelegate().Fire(GameFunction::Slot::CallHomeActived, {host::Value(false)});
  EXPECT_FALSE(Home()->script_bll->gameObject()->activeSelf());
  GameFunction::CallDelegate().Fire(GameFunction::Slot::CallHomeActived, {host::Value(true)});
  EXPECT_TRUE(Home()->script_bll->gameObject()->activeSelf());
}

TEST_F(HomeTest, WithoutBloomThePlainObjectsAndShowerServe) {
  // Changed before EnterHome, because the choice between the bloom objects and the plain ones is
  // part of the opening.
  host.Get<host::GlobalConfig>().DaTingCameraBloom = false;
  EnterHome();
  EXPECT_FALSE(ShownInScene(H().SceneEntry(HomeModel::kBloomOn)));
  EXPECT_TRUE(ShownInScene(H().SceneEntry(HomeModel::kBloomOff)));
  EXPECT_EQ(ScreenView().ModelShower(),
            H().SceneEntry(HomeModel::kShowerPlain)->GetComponent<host::UI3DModelShower>());
}

TEST_F(HomeTest, EveryDragTurnsTheStandByMinusItsHorizontalDelta) {
  EnterHome();
  struct Case {
    double dx, dy, y;
  };
  // The cases share one stand, so the angles add up: 85 - 30 = 55, then 55 + 10 = 65, and the
  // purely vertical drag leaves 65.
  for (const Case c : {Case{30, 0, 55}, Case{-10, 4, 65}, Case{0, 25, 65}}) {
    ASSERT_TRUE(Drag(c.dx, c.dy));
    EXPECT_DOUBLE_EQ(Stand().localEulerAngles.y, c.y);
  }
}

TEST_F(HomeTest, StateAndButtonLeadToTheNextState) {
  struct Case {
    const char* name;
    std::vector<int> presses;  // 40 presses "up" once
    S after;                   // right after the presses
    S settled;                 // once every move has ended
  };
  // The two states differ only where a close-up is left: Leaving lasts until the camera move has
  // ended, while show mode is left at once. A press that does not fit the state, such as a
  // close-up during show mode, changes nothing.
  const Case cases[] = {
      {"room, close-up", {B::type_Main_Enter3D}, S::CloseUp, S::CloseUp},
      {"close-up, leave", {B::type_Main_Enter3D, B::type_Main_CloseEnter3D}, S::Leaving, S::Room},
      {"leave twice",
       {B::type_Main_Enter3D, B::type_Main_CloseEnter3D, B::type_Main_CloseEnter3D},
       S::Leaving,
       S::Room},
      {"close-up twice", {B::type_Main_Enter3D, B::type_Main_Enter3D}, S::CloseUp, S::CloseUp},
      {"leave in the room", {B::type_Main_CloseEnter3D}, S::Room, S::Room},
      {"room, show", {B::type_Main_Show}, S::Show, S::Show},
      {"show, leave", {B::type_Main_Show, B::type_Main_CloseEnter3D}, S::Room, S::Room},
      {"show, close-up", {B::type_Main_Show, B::type_Main_Enter3D}, S::Show, S::Show},
  };
  EnterHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameLib::ReleaseView(GameLib::FindView("View_Home"));  // a fresh room per case, in the same scene
    GameLib::LoadView("View_Home");
    host.RunFrames(10);
    for (int id : c.presses) {
      if (id == B::type_Main_CloseEnter3D) {
        ASSERT_TRUE(Press(H().btnClose3D));
      } else {
        ASSERT_TRUE(Press(id));
      }
    }
    EXPECT_EQ(Home()->state(), c.after);
    // One second covers the leave call at 0.3 s and the default camera move of 0.5 s after it, 0.8
    // s together.
    host.Advance(1);
    EXPECT_EQ(Home()->state(), c.settled);
  }
}

TEST_F(HomeTest, CloseUpCentresOnTheNeckAndHidesTheRoom) {
  EnterHome();
  // Turns the stand to 85 - 40 = 45 first, so that the 85 checked below is the close-up's doing
  // and not just the opening angle.
  Drag(40);
  ASSERT_TRUE(Press(B::type_Main_Enter3D));
  EXPECT_EQ(Stand().localEulerAngles, (host::Vector3{0, 85, 0}));
  EXPECT_FALSE(Drag(10)) << "no drag in the close-up";
  host::GameObject* anchor = H().script_UI3DModelShower_Role()->AnchorGameObject();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->name(), "Bip Neck");
  EXPECT_TRUE(ScreenView().in3DView());
  EXPECT_TRUE(ShownInScene(H().obj_UI2DBack.get()));
  EXPECT_FALSE(ShownInScene(H().obj_UI2D));

  // Out: one tween, one exit however often it is pressed; then the room is back.
  ASSERT_TRUE(Press(H().btnClose3D));
  ASSERT_TRUE(Press(H().btnClose3D));
  EXPECT_TRUE(H().isClose3Ding);
  // This is past the leave call at 0.3 s but short of the camera move's end at about 0.8 s. The
  // tween has gone and the exit has been made, yet the leave still counts as running; the 0.6 s
  // further down take it past the end.
  host.Advance(0.35);
  EXPECT_EQ(Stand().GetComponent<host::TweenPosition>(), nullptr);
  EXPECT_EQ(Count(ScreenView(), "exit"), 1);
  EXPECT_TRUE(H().isClose3Ding) << "until the camera move has ended";
  host.Advance(0.6);
  EXPECT_FALSE(H().isClose3Ding);
  EXPECT_TRUE(ShownInScene(H().obj_UI2D));
  EXPECT_FALSE(ShownInScene(H().obj_UI2DBack.get()));
  EXPECT_TRUE(Drag(10));
  // A second close-up does not run the leave's end again when its own move ends.
  ASSERT_TRUE(Press(B::type_Main_Enter3D));
  // A handler left over from the first leave would fire at the end of this move and show obj_UI2D
  // over the close-up.
  host.Advance(1);
  EXPECT_FALSE(ShownInScene(H().obj_UI2D));
  EXPECT_EQ(Home()->state(), S::CloseUp);
}

TEST_F(HomeTest, HeightButtonsStopAtTheirLimitsAndLeavingRestoresThePlace) {
  EnterHome();
  ASSERT_TRUE(Press(B::type_Main_Enter3D));
  // Thirty presses move the stand by 0.5, one press by about 0.0167. The last step may carry it
  // past a limit by less than that, so the top lies from 0.8 to just under 0.8167 and the bottom
  // from -0.3 to just above -0.3167.
  const double step = 0.5 / 30;
  auto hold = [&](const HomeModel::ScenePart& button, int frames) {
    for (int i = 0; i < frames; ++i) {
      ASSERT_TRUE(Press(button));
      host.RunFrames(1);
    }
  };
  hold(H().btnLongTapUp, 90);
  const double top = Stand().localPosition.y;
  EXPECT_GE(top, 0.8);
  EXPECT_LT(top, 0.8 + step);
  hold(H().btnLongTapUp, 10);
  EXPECT_DOUBLE_EQ(Stand().localPosition.y, top);
  // From top to bottom is about 1.1, or some 66 presses, so 150 are more than enough. The further
  // presses after each run show that the stand rests at its limit instead of creeping on.
  hold(H().btnLongTapDown, 150);
  const double bottom = Stand().localPosition.y;
  EXPECT_LE(bottom, -0.3);
  EXPECT_GT(bottom, -0.3 - step);
  hold(H().btnLongTapDown, 5);
  EXPECT_DOUBLE_EQ(Stand().localPosition.y, bottom);

  // While leaving the height buttons do nothing; the stand ends at its fixed place.
  ASSERT_TRUE(Press(H().btnClose3D));
  host.RunFrames(2);
  // A copy, since a reference would follow the stand and compare it with itself. No frame runs
  // between the copy and the check, so any change could come only from the press.
  const host::Vector3 moving = Stand().localPosition;
  ASSERT_TRUE(Press(H().btnLongTapUp));
  EXPECT_EQ(Stand().localPosition, moving);
  host.Advance(1);
  // The stand was left near its lower limit, so reaching kStandHome shows that the leave undoes
  // the height buttons; the tolerance allows for rounding in the tween.
  EXPECT_NEAR(Stand().localPosition.x, HomeModel::kStandHome.x, 1e-9);
  EXPECT_NEAR(Stand().localPosition.y, HomeModel::kStandHome.y, 1e-9);
  EXPECT_NEAR(Stand().localPosition.z, HomeModel::kStandHome.z, 1e-9);
}

TEST_F(HomeTest, ShowModeUsesTheScenesViewAndTheBloomShowerAndHasAWayOut) {
  // With bloom off the room's own view uses the plain shower, so finding showerBloom below proves
  // that show mode takes it whatever the setting.
  host.Get<host::GlobalConfig>().DaTingCameraBloom = false;
  EnterHome();
  ASSERT_TRUE(Press(B::type_Main_Show));
  EXPECT_TRUE(SceneView().in3DView());
  EXPECT_EQ(SceneView().ModelShower(), H().showerBloom.component<host::UI3DModelShower>());
  EXPECT_EQ(SceneView().Camera2D(), H().objCamera);
  EXPECT_TRUE(ShownInScene(H().obj_UI2DBack.get()));
  EXPECT_FALSE(GameFunction::IsAnchorTopShow());
  ASSERT_TRUE(Press(H().btnClose3D));
  // Checked without advancing the clock: leaving show mode has no tween or camera move to wait
  // for, and the top anchor must be back just as promptly.
  EXPECT_FALSE(SceneView().in3DView());
  EXPECT_FALSE(ShownInScene(H().obj_UI2DBack.get()));
  EXPECT_TRUE(GameFunction::IsAnchorTopShow());
  EXPECT_EQ(Count(ScreenView(), "exit"), 0) << "the close-up's own view was never used";
}

TEST_F(HomeTest, WardrobeAndPropsReopenTheRoomAndTheShopLeadsToTheHub) {
  EnterHome();
  for (auto [id, view] : {std::pair{B::type_Main_BackPack, "View_BackPack_Home"},
                          std::pair{B::type_Main_BackPack2, "View_BackPack_Prop"}}) {
    SCOPED_TRACE(view);
    ASSERT_TRUE(Press(id));
    EXPECT_TRUE(Open(view));
    EXPECT_FALSE(Open("View_Home"));
    // The slot must be empty while another screen stands in for the room, or a call through it
    // would reach a room already released. The room opened on the way back sets it again.
    EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::CallHomeActived));
    ASSERT_TRUE(views().Click(view, LBackPackModel::type_Main_Close));
    host.RunFrames(10);
    EXPECT_FALSE(Open(view));
    ASSERT_TRUE(Open("View_Home"));
    EXPECT_TRUE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::CallHomeActived));
    EXPECT_EQ(SceneLoader::GetActiveScene(), "Map_PDK_Home");
  }
  // The shop's way back is the hub rather than the room, and the hub needs the lobby scene, hence
  // the longer wait for the scene change.
  ASSERT_TRUE(Press(B::type_Main_ShoppingMall));
  EXPECT_TRUE(Open("View_ShoppingMall"));
  ASSERT_TRUE(views().Click("View_ShoppingMall", ShoppingMallModel::type_Main_Close));
  host.Advance(3);
  EXPECT_TRUE(Open("View_MainMenu"));
  EXPECT_EQ(SceneLoader::GetActiveScene(), "Map_PDK_DaTing");
}

TEST_F(HomeTest, BackToTheHallLoadsTheLobbyFirstAndOnlyOnce) {
  EnterHome();
  auto& scenes = sim::SimSceneLoader::Of(host);
  // Opening the room has loaded scenes already, so the two presses are measured by the difference,
  // which must be one.
  const size_t loads = scenes.loads().size();
  ASSERT_TRUE(Press(B::type_Main_Close));
  ASSERT_TRUE(Press(B::type_Main_Close));
  EXPECT_TRUE(Open("View_Loading"));
  // The room stays up behind the loading screen until the lobby scene is in; the hub takes its
  // place after that.
  EXPECT_TRUE(Open("View_Home"));
  EXPECT_FALSE(Open("View_MainMenu"));
  host.Advance(3);
  EXPECT_EQ(scenes.loads().size(), loads + 1);
  EXPECT_EQ(SceneLoader::GetActiveScene(), "Map_PDK_DaTing");
  EXPECT_TRUE(Open("View_MainMenu"));
  EXPECT_FALSE(Open("View_Home"));
  host.Advance(2);
  EXPECT_FALSE(Open("View_Loading"));
}

TEST_F(HomeTest, NothingReachesTheRoomAfterItsDestroy) {
  struct Case {
    const char* name;
    double cameraMove;       // seconds; negative: the move never ends
    double waitBeforeClose;  // after the leave press
  };
  // Closed before the 0.3 s leave call, between it and the camera move's end, and while
  // waiting on a camera move that never ends.
  for (const Case c : {Case{"before the leave call", 1.0, 0.1}, Case{"before the camera move ends", 1.0, 0.5},
                       Case{"a camera move that never ends", -1, 2}}) {
    SCOPED_TRACE(c.name);
    EnterHome(c.cameraMove);
    ASSERT_TRUE(Press(B::type_Main_Enter3D));
    ASSERT_TRUE(Press(H().btnClose3D));
    // With a camera move of 1.0 s the leave ends at about 1.3 s, so the waits of 0.1 s and 0.5 s
    // fall on either side of the leave call and both before the end.
    host.Advance(c.waitBeforeClose);
    EXPECT_EQ(Home()->state(), S::Leaving) << "the room waits for the camera move's end";
    host::GameObjectPtr stand = Stand().self();
    GameLib::ReleaseView(GameLib::FindView("View_Home"));
    EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::CallHomeActived));
    // Counted after the release, so the comparison covers just what the pending leave call or
    // camera end would do to a room that is gone. The 2 s that follow outlast both wherever they
    // end at all.
    const int errors = client.errorCount();
    host.Advance(2);
    EXPECT_FALSE(Drag(5)) << "the drag handler went with the room";
    EXPECT_EQ(client.errorCount(), errors);
    GameLib::ReleaseView(GameLib::FindView("View_MainMenu"));
  }
}

TEST_F(HomeTest, OpensWithoutItsSceneAndIgnoresTheScenesButtons) {
  sim::UseHomePrefab(host);
  EnterHub();
  const int errors = client.errorCount();
  // Loaded straight over the hub, without the home scene being loaded, so the parts that come from
  // that scene stay empty.
  GameLib::LoadView("View_Home", Hub()->script_bll, true);
  host.Advance(1);
  ASSERT_NE(Home(), nullptr);
  EXPECT_EQ(H().objStand.get(), nullptr);
  // Whether the presses and the drag are taken is left open; what matters is that they raise no
  // error with the stand absent.
  for (int id : {B::type_Main_Show, B::type_Main_Enter3D}) Press(id);
  Drag(10);
  host.Advance(1);
  EXPECT_EQ(client.errorCount(), errors);
}

}  // namespace
}  // namespace paddock::test
