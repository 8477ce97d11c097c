// A started client on the gateway with its own player (880001, as the stand-in server's
// role), for the leaderboard and its preview.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Support/Boot.h"
#include "Support/SimFixture.h"
#include "Tools/SLoadingTools.h"
#include "View/PersonalInfo/PersonalInfoBLL.h"
#include "View/Ranking/RankingBLL.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Ranking.h"
#include "sim/SimEngine.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

class RankingTest : public SimTest {
 protected:
  using M = RankingModel;
  static constexpr const char* kView = "View_Ranking";

  void SetUp() override {
    RunStartUp(host);
    ConnectGateway(host, "10.0.0.1", 8001);
    me = std::make_shared<host::PlayerInfo>();
    me->PlayerId = 880001;
    me->currentCar = std::make_shared<host::CarVO>(host::CarVO::New(1001));
    host.Get<host::GlobalData>().playerInfo = me;
  }

  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  sim::RankingServer& boards() { return server().State<sim::RankingServer>(); }
  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  RankingBLL* screen() { return GameLib::FindScreen<RankingBLL>(kView); }
  const M& m() { return *screen()->state(); }

  // Opens the board and lets the list, the role reply and both models come in.
  void Open() {
    GameLib::LoadView(kView);
    host.Advance(1);
    ASSERT_TRUE(screen());
  }
  host::GameObject* Row(size_t i) { return m().rowObjects->list.at(i).get(); }
  host::GameObject* Card(size_t i) { return M::Part(Row(i), M::kCard); }
  std::string Text(size_t i, size_t part) { return M::PartAs<host::UILabel>(Row(i), part)->text; }
  std::string Background(size_t i) { return M::PartAs<host::UISprite>(Row(i), M::kBackground)->spriteName; }
  bool ClickRow(size_t i) { return views().ClickObject(*Row(i)); }
  bool Click(int id) { return views().Click(kView, id); }
  int Sent(int main, int sub) { return server().Count(main, sub); }
  int RoleAsks() { return Sent(Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_GetOtherRoleInfo); }
  int ListAsks() {
    return Sent(Protocal::MAIN_RANK, Protocal::RANK_ListRank) +
           Sent(Protocal::MAIN_QUALIFYING, Protocal::QUALIFYING_RequestRankList);
  }
  // The latest request of that message.
  host::NetPacketPtr LastSent(int main, int sub) {
    const auto& received = server().received();
    for (auto it = received.rbegin(); it != received.rend(); ++it)
      if (it->main == main && it->sub == sub) return it->packet;
    return nullptr;
  }
  // The player card, and its row's card button pressed in the lobby scene the board lives in.
  PersonalInfoBLL* PlayerCard() { return GameLib::FindScreen<PersonalInfoBLL>("View_PersonalInfo"); }
  bool OpenCard(size_t row) {
    sim::SimEngine::Of(host).ActivateScene("Map_PDK_DaTing");
    return views().ClickObject(*Card(row));
  }
  bool CardBack() { return views().Click("View_PersonalInfo", PersonalInfoBLL::Button::close); }
  bool Idle() { return !m().Loading() && SLoadingTools::Count() == 0; }

  std::shared_ptr<host::PlayerInfo> me;
};

}  // namespace paddock::test
