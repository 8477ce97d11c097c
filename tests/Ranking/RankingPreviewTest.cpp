// The leaderboard's preview: one role request per selection and nothing else while it loads,
// the role reply copied into the viewed-player record, the car and driver placed, turned and
// removed, replies the board did not ask for, models that cannot load, and completions that
// land after the board closed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "Framework/GameValue.h"
#include "Ranking/RankingFixture.h"
#include "Tools/CarGenerateTools.h"
#include "host/Items.h"
#include "sim/SimMemory.h"
#include "sim/SimModels.h"
#include "sim/SimUi.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

class RankingPreviewTest : public RankingTest {
 protected:
  host::PersonInfoData& person() { return host.Get<host::PersonInfoData>(); }
  sim::SimFigures& figures() { return sim::SimFigures::Of(host); }
  sim::SimMemory& memory() { return static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>()); }
  size_t Children(host::GameObject* root) { return root->children().size(); }
  // A role reply about that player, pushed as if another screen had asked.
  void PushRole(int64_t playerId) {
    auto p = host::NetPacket::New();
    p->SetFieldInt("role_id", playerId);
    p->SetField("playerName", "其他");
    p->SetFieldInt("CurrCarId", 1002);
    server().Push(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfoOK, p, 0.1);
  }
  // Role answers from this table by asked id, instead of the stand-in server's.
  void AnswerRoles(std::map<int64_t, host::NetPacketPtr> replies) {
    sim::ServerRule rule;
    rule.answer = [replies](const sim::ServerRequest& req, sim::Replies& out) {
      auto it = replies.find(req.packet->GetField("otherPlayerId").asInt());
      out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfoOK,
               it == replies.end() ? host::NetPacket::New() : it->second, 0.2);
    };
    server().Script(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfo, rule);
  }
};

TEST_F(RankingPreviewTest, OneRequestPerSelectionAndNothingElseWhileItLoads) {
  sim::ServerRule slow;
  slow.delay = 2;
  server().Script(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfo, slow);
  GameLib::LoadView(kView);
  host.Advance(0.5);
  ASSERT_TRUE(screen());
  ASSERT_EQ(RoleAsks(), 1) << "place 1 is asked for after the fill";
  EXPECT_EQ(LastSent(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfo)->GetField("otherPlayerId").asInt(),
            boards().level[0].playerId);
  EXPECT_TRUE(m().Loading());
  EXPECT_EQ(SLoadingTools::Count(), 1) << "the list's count gave way to the selection's";

  // While it loads: rows, tabs and Back do nothing, and a reply about someone else is not the
  // board's.
  const int lists = ListAsks();
  ASSERT_TRUE(ClickRow(1));
  ASSERT_TRUE(Click(M::Button_Career));
  ASSERT_TRUE(Click(M::Button_Close));
  PushRole(boards().level[1].playerId);
  host.Advance(0.5);
  EXPECT_EQ(RoleAsks(), 1);
  EXPECT_EQ(ListAsks(), lists);
  EXPECT_TRUE(screen());
  EXPECT_TRUE(m().Loading());
  EXPECT_EQ(m().highlighted.lock(), nullptr);
  EXPECT_EQ(Children(m().Root_Role), 0u);

  host.Advance(3);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(person().m_otherId, boards().level[0].playerId);
  EXPECT_EQ(m().highlighted.lock().get(), Row(0));
  EXPECT_EQ(Children(m().Root_Car), 1u);
  EXPECT_EQ(Children(m().Root_Role), 1u);
  EXPECT_DOUBLE_EQ(m().Root_Role->localEulerAngles.y, 167);

  // A drag turns the driver only, and only while it is mostly sideways.
  auto& gestures = static_cast<sim::FingerGestures&>(host.Get<host::FingerGestures>());
  EXPECT_TRUE(gestures.HalfDrag({{}, {10, 2, 0}}));
  EXPECT_DOUBLE_EQ(m().Root_Role->localEulerAngles.y, 157);
  EXPECT_TRUE(gestures.HalfDrag({{}, {3, 8, 0}}));
  EXPECT_DOUBLE_EQ(m().Root_Role->localEulerAngles.y, 157);
  EXPECT_DOUBLE_EQ(m().Root_Car->localEulerAngles.y, 0);

  // The row last asked for asks nothing again; another one does, and faces the driver again.
  ASSERT_TRUE(ClickRow(0));
  host.RunFrames(2);
  EXPECT_EQ(RoleAsks(), 1);
  ASSERT_TRUE(ClickRow(2));
  host.RunFrames(2);
  EXPECT_EQ(RoleAsks(), 2);
  EXPECT_EQ(LastSent(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfo)->GetField("otherPlayerId").asInt(),
            boards().level[2].playerId);
  host.Advance(3);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(m().highlighted.lock().get(), Row(2));
  EXPECT_EQ(Background(0), "UI5_rank_banner_bg");
  EXPECT_EQ(Background(2), "UI5_rank_banner_bg_select");
  EXPECT_DOUBLE_EQ(m().Root_Role->localEulerAngles.y, 167);
  EXPECT_EQ(Children(m().Root_Role), 1u);

  // A tab switch removes both models.
  ASSERT_TRUE(Click(M::Button_Career));
  EXPECT_EQ(Children(m().Root_Car), 0u);
  EXPECT_EQ(Children(m().Root_Role), 0u);
  EXPECT_EQ(client.errorCount(), 0);
}

TEST_F(RankingPreviewTest, RoleReplyIsCopiedIntoTheViewedPlayerRecord) {
  const int64_t first = boards().level[0].playerId, second = boards().level[1].playerId;
  auto full = host::NetPacket::New();
  full->SetFieldInt("role_id", first);
  full->SetField("playerName", "闪电狼1");
  full->SetFieldInt("level", 88);
  full->SetField("Title", "车神");
  full->SetFieldInt("VipLevel", 4);
  full->SetFieldInt("CurrCarId", 1002);
  full->SetFieldInt("sex", 1);
  full->SetFieldInt("zoneId", 9);
  full->SetFieldInt("nobleGrade", 2);
  full->SetField("isFriend", true);
  full->SetField("carLogos", host::NetPacket::IntList({5, 6}));
  full->SetFieldInt("Reach", 40);
  host::ValueList chips, pendants;
  for (int64_t k = 1; k <= 3; ++k) {
    auto chip = host::NetPacket::New();
    chip->SetFieldInt("chipId", 10 * k);
    chip->SetFieldInt("chipLevel", k);
    chips.push_back(host::Value(chip));
  }
  full->SetField("ChipList", host::Value(chips));
  for (int64_t part : {2012, 2031}) {
    auto slot = host::NetPacket::New();
    slot->SetFieldInt("ChipId", part);
    pendants.push_back(host::Value(slot));
  }
  full->SetField("pendant", host::Value(pendants));
  full->SetFieldInt("car_color_RGB", 5);
  full->SetFieldInt("appearIndex", 2);
  // The next reply has only its id and name.
  auto sparse = host::NetPacket::New();
  sparse->SetFieldInt("role_id", second);
  sparse->SetField("playerName", "夜行者2");
  auto own = host::NetPacket::New();
  own->SetFieldInt("role_id", me->PlayerId);
  own->SetFieldInt("CurrCarId", 1001);
  own->SetFieldInt("Reach", 77);
  AnswerRoles({{first, full}, {second, sparse}, {me->PlayerId, own}});
  me->AchivementTotal = 5;
  person().m_otherSkill = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};

  Open();
  host::PersonInfoData& d = person();
  EXPECT_EQ(d.m_otherName, "闪电狼1");
  EXPECT_EQ(d.m_otherLevel, 88);
  EXPECT_EQ(d.m_otherTitle, "车神");
  EXPECT_EQ(d.m_otherVip, 4);
  EXPECT_EQ(d.m_otherGlamour, std::nullopt) << "read always: absent is none";
  EXPECT_EQ(d.m_otherServerId, 9);
  EXPECT_EQ(d.m_otherSvipGrade, 2);
  EXPECT_TRUE(d.m_otherIsFriend.asBool());
  EXPECT_EQ(d.carLogoIdList.asList()->size(), 2u);
  EXPECT_EQ(d.m_otherSkill, (std::map<int64_t, int64_t>{{10, 1}, {20, 2}, {30, 3}}));
  EXPECT_EQ(me->AchivementTotal, 5) << "someone else's reply";
  ASSERT_TRUE(m().carShowCurr);
  EXPECT_EQ(m().carShowCurr->car_id, 1002);
  ASSERT_EQ(m().carShowCurr->PendantSolt.size(), 2u);
  EXPECT_EQ(m().carShowCurr->PendantSolt[1].ChipId, 2031);
  EXPECT_EQ(m().carShowCurr->car_color, 5);
  ASSERT_FALSE(figures().builds().empty());
  EXPECT_NE(figures().builds().back().outfit.find("PDK_male_ubody_2"), std::string::npos);

  // The sparse reply: always-read members go blank, the others stay; the car has no id.
  ASSERT_TRUE(ClickRow(1));
  host.Advance(1);
  EXPECT_EQ(d.m_otherId, second);
  EXPECT_EQ(d.m_otherLevel, std::nullopt);
  EXPECT_EQ(d.m_otherTitle, "");
  EXPECT_EQ(d.m_otherServerId, 9);
  EXPECT_EQ(d.m_otherSvipGrade, 2);
  EXPECT_TRUE(d.m_otherIsFriend.asBool());
  EXPECT_EQ(d.m_otherSkill.size(), 3u);
  EXPECT_TRUE(m().carShowCurr->PendantSolt.empty());
  EXPECT_EQ(m().carShowCurr->car_color, 0);
  EXPECT_NE(figures().builds().back().outfit.find("PDK_male_ubody_1"), std::string::npos)
      << "suit 1 by default";
  EXPECT_TRUE(Idle()) << "a car id of 0 still frees the board";
  EXPECT_EQ(Children(m().Root_Car), 0u);
  EXPECT_EQ(Children(m().Root_Role), 1u);

  // About the own player: the own achievement total follows.
  ASSERT_TRUE(ClickRow(6));
  host.Advance(1);
  EXPECT_EQ(me->AchivementTotal, 77);
}

TEST_F(RankingPreviewTest, ModelsThatCannotLoadFreeTheBoard) {
  struct Case {
    const char* what;
    std::function<void()> setUp, undo;
    bool car, driver;  // which model is shown
  };
  // A car no earlier case loaded (a loaded bundle stays held).
  const int64_t carId = boards().level[0].carId, unused = 1003;
  const std::string carPath = CarGenerateTools::GetCarPath(unused);
  const Case cases[] = {
      {"no current car", [&] { boards().level[0].carId = 0; }, [&] { boards().level[0].carId = carId; },
       false, true},
      {"a missing car bundle",
       [&] {
         boards().level[0].carId = unused;
         memory().SetMissing(carPath);
       },
       [&] {
         boards().level[0].carId = carId;
         memory().SetMissing(carPath, false);
       },
       false, true},
      {"a driver that fails", [&] { figures().failing.insert("PDK"); }, [&] { figures().failing.clear(); },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setUp();
    Open();
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Children(m().Root_Car), c.car ? 1u : 0u);
    EXPECT_EQ(Children(m().Root_Role), c.driver ? 1u : 0u);
    const int lists = ListAsks();
    ASSERT_TRUE(Click(M::Button_Qualifying));
    host.RunFrames(2);
    EXPECT_EQ(ListAsks(), lists + 1) << "tabs are free";
    host.Advance(1);
    ASSERT_TRUE(Click(M::Button_Close));
    host.Advance(1);
    EXPECT_FALSE(screen()) << "Back is free";
    c.undo();
    GameLib::ReleaseAllViewExclude();
    host.RunFrames(2);
  }
}

TEST_F(RankingPreviewTest, AReplyAskedForByTheCardChangesNothing) {
  Open();
  ASSERT_EQ(Children(m().Root_Car), 1u);
  ASSERT_EQ(Children(m().Root_Role), 1u);
  const host::GameObject* car = m().Root_Car->children().front().get();
  const host::GameObject* role = m().Root_Role->children().front().get();
  const int roles = RoleAsks();
  ASSERT_TRUE(OpenCard(1));
  host.RunFrames(2);
  ASSERT_TRUE(PlayerCard());
  // The card's own request for the player of row 1 is answered while the board hides.
  ASSERT_EQ(RoleAsks(), roles + 1);
  EXPECT_EQ(LastSent(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfo)->GetField("otherPlayerId").asInt(),
            boards().level[1].playerId);
  host.Advance(1);
  EXPECT_EQ(PlayerCard()->view().labelName->text, boards().level[1].name);
  EXPECT_EQ(m().highlighted.lock().get(), Row(0));
  EXPECT_EQ(person().m_otherId, boards().level[0].playerId);
  ASSERT_EQ(Children(m().Root_Car), 1u);
  ASSERT_EQ(Children(m().Root_Role), 1u);
  EXPECT_EQ(m().Root_Car->children().front().get(), car);
  EXPECT_EQ(m().Root_Role->children().front().get(), role);
  EXPECT_TRUE(Idle());
  ASSERT_TRUE(CardBack());
  host.RunFrames(2);
  EXPECT_TRUE(m().gameObject->activeSelf());
  EXPECT_EQ(m().Root_Role->children().front().get(), role);
}

TEST_F(RankingPreviewTest, CompletionsAfterTheBoardClosedDoNothing) {
  memory().SetAsyncFrames(90);
  figures().frames = 90;
  GameLib::LoadView(kView);
  // Up to the role reply: the models load and the light move is due in 0.2 s.
  for (int frame = 0; frame < 60 && screen() && !m().highlighted.lock(); ++frame) host.RunFrames(1);
  ASSERT_TRUE(screen());
  ASSERT_TRUE(m().highlighted.lock());
  ASSERT_TRUE(m().Loading());
  host::GameObjectPtr carRoot = m().Root_Car->self();
  GameLib::ReleaseAllViewExclude();
  host.Advance(6);
  EXPECT_FALSE(screen());
  EXPECT_EQ(SLoadingTools::Count(), 0);
  EXPECT_EQ(Children(carRoot.get()), 0u);
  EXPECT_FALSE(GameLib::FindView("View_SMessageBox"));
  EXPECT_EQ(client.errorCount(), 0);
}

}  // namespace
}  // namespace paddock::test
