/*
 * Drives role creation from a fresh account to the prologue, with the driver stands, camera
 * animations, drag turning and the create request checked on the way. The fixture registers an
 * account through the login screen, so every test begins with the selection screen loaded. Choices
 * go straight into the screen's click handler, and their effect is read from the model's animation
 * key and from the lobby scene. The server's replies are scripted where a test needs them late or
 * lost.
 */
#include "Common/Protocal.h"
#include "Data/PlayerPrefsKey.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "View/SelectSex/SelectSexBLL.h"
#include "WayInFixture.h"
#include "host/Race.h"
#include "sim/SimLoginWalk.h"

namespace paddock::test {
namespace {

namespace Lobby = SceneManagerBLL_DaTing;

// A new account at role creation, its six stands filled.
class SelectSexTest : public WayInTest {
 protected:
  // The account has to be marked as new before the login screen is used, because the server's
  // answer decides whether role creation opens at all. The three inputs must be filled before
  // control 4 submits them.
  void SetUp() override {
    WayInTest::SetUp();
    loginServer().newAccount = true;
    OpenLoginAccountRoad();
    views().Click("View_Login", 1);
    Input(1, 1)->value = "rookie01";
    Input(1, 2)->value = "Rk-1";
    Input(1, 3)->value = "Rk-1";
    views().Click("View_Login", 4);
    // The wait is bounded, so the assertion after it tells an opened screen from a wait that ran
    // out.
    sim::RunUntil(
        host, [this] { return Open("View_SelectSex"); }, 20);
    ASSERT_TRUE(Open("View_SelectSex"));
    // An open screen is not yet a usable one: the load sequence must be over and the loading
    // screen gone before choices are made.
    sim::RunUntil(
        host, [this] { return M().loadSequenceOver && !Open("View_Loading"); }, 20);
    host.Advance(3);  // the first intro
  }
  // Walks from the view's object list to one entry's collector and then to the input at the given
  // place; both indexes are zero-based.
  host::UIInput* Input(size_t list, size_t item) {
    auto v = views().FindView("View_Login");
    return v->listObject()[list]
        ->GetOrCreate<host::ObjectCollector>()
        ->At(item)
        ->GetOrCreate<host::UIInput>();
  }
  SelectSexModel& M() { return *Screen<SelectSexBLL>("View_SelectSex")->GetModel(); }
  // Calls the click handler with a controller made by hand, because an outfit choice needs its
  // number in paramString and a click by id alone does not carry one.
  void Choose(int button, const char* value) {
    auto v = views().FindView("View_SelectSex");
    host::ScriptFramework_Controller c;
    c.paramInt = button;
    c.paramString = value;
    v->script()->_OnClick_Controller(c);
  }
  int ChoiceSounds() { return CountLog("choice0"); }
};

TEST_F(SelectSexTest, SixDriversOneAtATimeThenTheFemaleIntro) {
  // All six stands must be filled, including those that are hidden, as only one is active at a
  // time.
  for (int sex : {1, 2}) {
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE(std::to_string(sex) + "_" + std::to_string(i));
      host::GameObject* stand = Lobby::GetSelectParent(sex, i);
      ASSERT_TRUE(stand);
      EXPECT_FALSE(stand->children().empty());
    }
  }
  // The key is sex, underscore, outfit: "2_1" is the female driver in outfit 1.
  EXPECT_EQ(M().keyAnimation, "2_1");
  EXPECT_TRUE(Lobby::GetSelectParent(2, 1)->activeSelf());
  EXPECT_FALSE(Lobby::GetSelectParent(1, 1)->activeSelf());
  auto* parent1 = Lobby::GetParentTransform().cameraParentAnimations[0];
  ASSERT_TRUE(parent1);
  EXPECT_EQ(parent1->played().back(), "SelectSex_camera");
}

TEST_F(SelectSexTest, SelectionChangesKeepEachSexsOutfit) {
  Choose(SelectSexBLL::cloth, "3");
  EXPECT_EQ(M().keyAnimation, "2_3");
  // The camera animations are indexed from 0, so outfit 3 uses entry 2.
  EXPECT_EQ(Lobby::GetParentTransform().cameraParentAnimations[2]->played().back(), "SelectSex_camera_3");
  Choose(SelectSexBLL::male, "");
  EXPECT_EQ(M().keyAnimation, "1_1");
  Choose(SelectSexBLL::female, "");
  // The female driver returns in outfit 3, chosen before the switch, and not in the outfit 1 she
  // started with.
  EXPECT_EQ(M().keyAnimation, "2_3");
  // The sex on show, or the outfit it has, changes nothing.
  host.Advance(3);
  std::string key = M().keyAnimation;
  bool arrows = M().objArrows->activeSelf();
  Choose(SelectSexBLL::female, "");
  Choose(SelectSexBLL::cloth, "3");
  EXPECT_EQ(M().keyAnimation, key);
  EXPECT_EQ(M().objArrows->activeSelf(), arrows);
}

TEST_F(SelectSexTest, OnlyHorizontalDragsTurnAndAChangeTurnsBack) {
  auto* screen = Screen<SelectSexBLL>("View_SelectSex");
  host::GameObject* stand = Lobby::GetSelectParent(2, 1);
  double start = stand->localEulerAngles.y;
  host::GestureInfo g;
  // The vertical part, 5, outweighs the horizontal 2, so this drag must leave the stand alone.
  g.delta = {2, 5, 0};
  screen->OnDragMove(g);
  EXPECT_EQ(stand->localEulerAngles.y, start);
  g.delta = {10, 3, 0};
  screen->OnDragMove(g);
  // The stand turns by the horizontal distance with its sign reversed: a drag of 10 lowers the
  // angle by 10, and the vertical 3 has no part in it.
  EXPECT_EQ(stand->localEulerAngles.y, start - 10);
  Choose(SelectSexBLL::cloth, "2");
  // This is still the stand of outfit 1; it must be turned back although outfit 2 is now the one
  // on show.
  EXPECT_EQ(stand->localEulerAngles.y, start);
}

TEST_F(SelectSexTest, CreatingAMaleInOutfitTwoStoresItsOutfitAndOpensThePrologue) {
  Choose(SelectSexBLL::male, "");
  Choose(SelectSexBLL::cloth, "2");
  host.Advance(3);
  views().Click("View_SelectSex", SelectSexBLL::enter);
  host.Advance(3);
  EXPECT_EQ(loginServer().creates, 1);
  EXPECT_EQ(loginServer().sex, 1);
  EXPECT_EQ(loginServer().outfit, 2);
  const auto* req = server().Last(Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_CreateRoleActor);
  ASSERT_TRUE(req);
  // The prologue leads on to the naming popup, so either may be the open one by this time.
  EXPECT_TRUE(Open("View_Prestory") || Open("View_WhatName"));
  EXPECT_FALSE(Open("View_SelectSex"));
  int64_t id = host.Get<host::GlobalData>().playerInfo->PlayerId;
  // The outfit is stored per player, under the key prefix followed by the player's id, so the id
  // given at creation must be known first.
  std::string clothes =
      GameLib::PlayerPrefs_GetString(std::string(PlayerPrefsKey::Key_Role_Clothes) + std::to_string(id));
  EXPECT_NE(clothes.find("1010"), std::string::npos) << clothes;
}

TEST_F(SelectSexTest, TheReplyWatchdogCountsAcrossAttempts) {
  sim::ServerRule slow;
  // The delay applies to one request only: the first attempt gets its create reply after 4
  // seconds.
  slow.times = 1;
  slow.delay = 4;
  server().Script(Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_CreateRoleActor, slow);
  sim::ServerRule none;
  none.drop = true;
  // No attempt gets to the hand-over; the second gets no create reply either.
  server().Script(sim::kServerInfoMain, sim::kServerInfoRequestSub, none);
  views().Click("View_SelectSex", SelectSexBLL::enter);
  host.Advance(4.5);
  // The late reply ends the attempt, which lets enter start a second one, but the seconds already
  // counted stay.
  EXPECT_FALSE(M().isRun);
  int counted = M().timerCount;
  EXPECT_GE(counted, 3);
  EXPECT_LE(counted, 5);
  server().Script(Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_CreateRoleActor, none);
  views().Click("View_SelectSex", SelectSexBLL::enter);
  // Stops at 8.5 counted seconds whatever the first attempt used: with 4 counted, it waits 4.5
  // more. The 2 seconds that follow bring the total to 10.5, past the limit of 10, so the box
  // appears although the second attempt alone lasted far less.
  host.Advance(10 - counted - 1.5);
  EXPECT_FALSE(GameValue::Get().table_tempValue.isShowMsgBox_NetError);
  host.Advance(2);
  EXPECT_TRUE(GameValue::Get().table_tempValue.isShowMsgBox_NetError);
}

}  // namespace
}  // namespace paddock::test
