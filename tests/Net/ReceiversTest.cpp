/*
 * Drives server messages through the receivers and checks what comes out: toasts, link changes,
 * delegate slots, host models and season state. Most tests push a packet from the simulated
 * server, run a frame and then read the effects. A counter on the screen-callback layer tells a
 * message that a receiver kept to itself from one that screens were offered too. Where several
 * parties handle one message, the tests also pin the order in which they run.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Dal/GameServerDal.h"
#include "Dal/LoginDal.h"
#include "Data/FieldName.h"
#include "Data/Tables.h"
#include "Framework/GameFinished.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/TableLoader.h"
#include "Net/BootFixture.h"
#include "Other/PublicTeamData.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SeasonSubsidiary/SeasonSubsidiaryCtl.h"
#include "host/Items.h"
#include "host/Models.h"
#include "host/Race.h"
#include "host/Scene.h"
#include "host/Tools.h"
#include "sim/Server/ServerLink.h"
#include "sim/SimItems.h"
#include "sim/SimNetModels.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using Fields = std::vector<std::pair<std::string_view, host::Value>>;  // keys are constants

// Builds a packet field by field from the list. An empty list gives a packet with no fields, which
// is what Arrive sends by default.
host::NetPacketPtr Make(const Fields& fields) {
  auto p = host::NetPacket::New();
  for (auto& [k, v] : fields) p->SetField(k, v);
  return p;
}

// Wraps packets as one list value, so that a section can hold its levels as nested packets.
host::Value List(std::vector<host::NetPacketPtr> items) {
  host::ValueList l;
  for (auto& i : items) l.emplace_back(i);
  return host::Value(std::move(l));
}

// Adds a send-and-wait helper and per-main-id callback counters to the booted world. A test should
// ask for a counter before it sends, because messages that arrived earlier are not counted.
class ReceiversTest : public BootTest {
 protected:
  // Sends main-sub from the server and lets it arrive.
  void Arrive(int main, int sub, const Fields& fields = {}) {
    server().Push(main, sub, Make(fields));
    host.RunFrames(1);
  }
  // Counts what the screen-callback layer got for a main id.
  int& Callbacks(int main) {
    // A std::map keeps references to its elements valid when others are inserted, so a test may
    // hold the returned int& while it asks for further main ids. The first call for an id
    // subscribes; later calls return the same counter.
    auto& n = callbacks_[main];
    if (!subs_.count(main)) {
      // The Subscription is stored so that the handler stays registered after this call returns.
      subs_[main] = Network::SubscribeMsgCallback(main, HandlerKey::Tagged(this, "count"),
                                                  [this, main](const PacketPtr&) { ++callbacks_[main]; });
    }
    return n;
  }

 private:
  std::map<int, int> callbacks_;
  // Declared after callbacks_, so it is destroyed first, while the counters that the handlers
  // write to still exist.
  std::map<int, Subscription> subs_;
};

TEST_F(ReceiversTest, ServerErrorsBecomeToasts) {
  struct Case {
    int sub;
    Fields fields;
    std::vector<std::string> toasts;
  };
  // With code 0 or no code the text itself is shown. Codes -4, -1, -5 and -2 come with "[]", empty
  // or missing text and show words chosen by the code. The naming success text with code 0 gives
  // no toast at all, and neither does sub id 101, although it carries text.
  const Case cases[] = {
      {P::ERROR_COMMON, {{"rtCode", 0}, {"rtMsg", "命名成功!"}}, {}},
      {P::ERROR_COMMON, {{"rtCode", 0}, {"rtMsg", "名字太长"}}, {"名字太长"}},
      {P::ERROR_COMMON, {{"rtCode", -4}, {"rtMsg", "[]"}}, {"你的账号被其他人登录"}},
      {P::ERROR_COMMON, {{"rtCode", -1}}, {"账号验证失败"}},
      {P::ERROR_COMMON, {{"rtCode", -5}, {"rtMsg", ""}}, {"账号已经在其他设备登录"}},
      {P::ERROR_COMMON, {{"rtCode", "-2"}, {"rtMsg", "[]"}}, {"版本号不一致"}},  // a code sent as text
      {P::ERROR_COMMON, {{"rtCode", 99}, {"rtMsg", "[]"}}, {""}},                // no row: an empty toast
      {P::ERROR_COMMON, {{"rtMsg", true}}, {"true"}},                            // no code, odd text
      {P::ERROR_SHOW_TOAST, {{"rtMsg", "活动已结束"}}, {"活动已结束"}},
      {P::ERROR_SHOW_TOAST, {}, {""}},
      {101, {{"rtMsg", "x"}}, {}},
  };
  int slot = 0;
  LoginDal::AddCallback(P::MAIN_ERROR, [&](const PacketPtr&) { ++slot; });
  // Taken before the loop so that the callback is already in place for the first case.
  int& offered = Callbacks(P::MAIN_ERROR);
  for (const Case& c : cases) {
    // Cleared for each case, so that the comparison sees only the toasts of this one message.
    ProbeCounts::Get().toasts.clear();
    Arrive(P::MAIN_ERROR, c.sub, c.fields);
    EXPECT_EQ(Toasts(), c.toasts) << c.sub << " "
                                  << (c.fields.empty() ? "" : c.fields.back().second.toDebugString());
  }
  EXPECT_EQ(slot, static_cast<int>(std::size(cases)));  // the login slot sees every error reply
  EXPECT_EQ(offered, 0);                                // the screen callbacks never do
}

TEST_F(ReceiversTest, TheGatewayHandsTheLinkToTheGameServer) {
  auto& global = host.Get<host::GlobalData>();
  global.playerInfo = std::make_shared<host::PlayerInfo>();
  // The role login request checked below carries these two ids, so they are set before the
  // hand-over starts.
  global.playerInfo->AccountId = 77;
  global.playerInfo->PlayerId = 1001;
  sim::server::HandOverToGameServer(server());
  // Three frames cover the whole chain: the hand-over message arrives, the link connects to the
  // new address, and the login request reaches the server over it.
  host.RunFrames(3);
  EXPECT_EQ(link().Url, "10.0.0.2");
  EXPECT_EQ(link().Port, 9002);
  EXPECT_EQ(link().ServerType, "GameServer");
  EXPECT_TRUE(link().IsConnected());
  const sim::ServerRequest* login = server().Last(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLogin);
  ASSERT_NE(login, nullptr);
  // The endpoint shows that the login travelled over the new link and not over the gateway's.
  EXPECT_EQ(login->endpoint, "10.0.0.2:9002");
  EXPECT_EQ(login->packet->GetField(F::accountId).asInt(), 77);
  EXPECT_EQ(login->packet->GetField(F::playerId).asInt(), 1001);
  EXPECT_EQ(host.Get<host::GlobalManager>().heartRevStarts, 1);
  EXPECT_TRUE(host.LogContains("GameServerDal.GetGameServerInfoOK(pack) strUrl 10.0.0.2 / iPort 9002"));
}

// The message carries no address and a port that is not a number, so the link ends up with port 0.
// The simulated server refuses that empty address, and the connect attempt ends in the failure
// callback with -5, exactly once.
TEST_F(ReceiversTest, AHandOverWithoutAnAddressEndsInTheFailureCallback) {
  std::vector<int> failures;
  // Installed before the hand-over message, so that it is still waiting when the link turns to the
  // empty address. No success callback is needed here.
  Network::Connect_Logic({}, [&](int e) { failures.push_back(e); });
  server().Refuse("", 0);
  Arrive(P::MAIN_IPD, P::IPD_GetGameServerInfoOK, {{"port", "oops"}});
  host.RunFrames(3);
  EXPECT_EQ(link().Port, 0);
  EXPECT_FALSE(link().IsConnected());
  EXPECT_EQ(failures, std::vector<int>{-5});
  EXPECT_FALSE(BoxOpen());  // a lost link reaches the box only through the overlay or a screen
}

// Builds a new BootWorld for each case instead of using the fixture, so that the flags and the
// list of battle connects start fresh each time.
TEST(RaceRoom, LinkFollowsTheHostFlags) {
  struct Case {
    bool twoSockets, udp;
    int port;
    host::SocketType type;
  };
  // With two sockets on, the UDP flag picks both port and socket type: 9101 over TCP or 9102 over
  // UDP. With two sockets off no battle connect is made, so the port and type in the last row are
  // never compared.
  const Case cases[] = {{true, false, 9101, host::SocketType::TCPSocket},
                        {true, true, 9102, host::SocketType::UDPSocket},
                        {false, true, 0, host::SocketType::TCPSocket}};
  for (const Case& c : cases) {
    BootWorld w;
    auto& config = w.host.Get<host::GlobalConfig>();
    config.IsOpenTwoSocket = c.twoSockets;
    config.IsCarPackUDP = c.udp;
    sim::server::AnnounceRaceRoom(w.host.Get<sim::GameServer>());
    w.host.RunFrames(1);
    // The cast is unchecked: it relies on the world providing a SimNetManager as its NetManager.
    auto& net = static_cast<sim::SimNetManager&>(w.host.Get<host::NetManager>());
    if (!c.twoSockets) {
      EXPECT_TRUE(net.battleConnects().empty());
      EXPECT_EQ(CountLog(w.host, "GameServerDal.RoomServerConnect(pack) 没有开启双socket error"), 1);
      continue;
    }
    // Has to be an assert, because the next line indexes the list and an empty one would be read
    // out of bounds.
    ASSERT_EQ(net.battleConnects().size(), 1u) << c.udp;
    const auto& b = net.battleConnects()[0];
    EXPECT_EQ(b.url, "10.0.0.3");
    EXPECT_EQ(b.port, c.port);
    EXPECT_EQ(b.type, c.type);
    EXPECT_EQ(b.session, 7001);
    EXPECT_EQ(b.serverType, "RaceServer");
    EXPECT_TRUE(w.host.Get<host::NetManager>().GameBattle().IsConnected());
  }
}

TEST_F(ReceiversTest, MatchmakingAnswersGoToTheirSlotsNeverToScreens) {
  int searching = 0, team = 0;
  int& offered = Callbacks(P::MAIN_ROOM);
  GameServerDal::CallBack_Delegate().ReceiveSearching = [&](const PacketPtr&) { ++searching; };
  PublicTeamData::State().TeamMatchDelegate = [&](const PacketPtr&) { ++team; };
  Arrive(P::MAIN_ROOM, P::ROOM_QuickMatching);
  Arrive(P::MAIN_ROOM, P::ROOM_QuickMatching);  // a second answer finds the slot empty
  Arrive(P::MAIN_ROOM, P::ROOM_NewCancelMatchResult);
  Arrive(P::MAIN_ROOM, P::ROOM_NewCancelMatchNotice);  // the team slot stays set
  Arrive(P::MAIN_ROOM, P::ROOM_TeamNoticeMatch, {{F::countdown, 5}});
  Arrive(P::MAIN_ROOM, P::ROOM_CancelMatchResp);
  // Of the six arrivals, one runs the search slot, which empties as it runs, and two run the team
  // slot, which does not.
  EXPECT_EQ(searching, 1);
  EXPECT_EQ(team, 2);
  EXPECT_TRUE(host.LogContains("GameFunction.EnterSearchingView()"));
  EXPECT_EQ(offered, 0);
}

TEST_F(ReceiversTest, OnlineRaceItemsAndPraise) {
  int& items = Callbacks(P::MAIN_GARAGEINVENTORY);
  int& team = Callbacks(P::MAIN_PLAYER);
  Arrive(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ItemUpLevel, {{"soltNum", 1}});
  Arrive(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ItemUpLevel, {{"soltNum", 2}});
  Arrive(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_SortInventoryOK);
  // Asserted before the pointer is used below. The sort reply came in after both upgrades, so
  // finding 2 there also shows that it did not replace the stored packet.
  ASSERT_TRUE(GameFinished::State().ResultPvpData);
  EXPECT_EQ(GameFinished::State().ResultPvpData->GetField("soltNum").asInt(), 2);  // the newest one
  EXPECT_EQ(items, 3);                                // the menu receiver offers them all as well
  Arrive(P::MAIN_PLAYER, P::PLAYER_ListeningPraise);  // no praise handler yet
  int praise = 0;
  GameFinished::State().ResultPraiseData = [&](const PacketPtr&) { ++praise; };
  Arrive(P::MAIN_PLAYER, P::PLAYER_ListeningPraise);
  Arrive(P::MAIN_PLAYER, P::PLAYER_ListeningPraise);
  Arrive(P::MAIN_PLAYER, P::PLAYER_RefreshTeam);
  EXPECT_EQ(praise, 2);
  // Three praise messages and one team refresh make 4: screens were offered the first praise too,
  // although no praise handler was set when it came.
  EXPECT_EQ(team, 4);
}

// Builds the story reply for the section tests, with mixed types on purpose: an unlock level sent
// as text, one lock left out, another sent as "x", and a bare number where the second section
// should hold a level packet.
host::NetPacketPtr SectionList() {
  auto level = [](int map, int mode, int star, host::Value lock) {
    Fields f{{F::MapId, map}, {F::Mode, mode}, {F::PVEStar, star}, {F::name, "关卡"}};
    // A nil lock leaves the field out altogether, while "x" sends a lock that is not a number.
    // Both are expected to end up as lock state 0.
    if (!lock.isNil()) f.push_back({F::Lock, lock});
    return Make(f);
  };
  auto s1 = Make({{F::CurStar, 5},
                  {F::TtlStar, 9},
                  {F::UnlockLevel, "3"},
                  {F::GiftStatus, "1|0"},
                  {F::GiftStars, 6},
                  {F::Level, List({level(11, 1, 3, 1), level(12, 2, 2, {}), level(13, 1, 0, "x")})}});
  auto s2 =
      Make({{F::CurStar, 0}, {F::Level, host::Value(host::ValueList{host::Value(42)})}});  // a stray number
  return Make({{F::CurrentSection, 2},
               {F::CurrentLevel, 1},
               {F::SectionID, 2},
               {F::LevelID, 1},
               {F::DiamondSweep, 30},
               {F::Section, List({s1, s2})}});
}

// The registered callback makes the difference here: it takes the packet, so the host's record
// stays as it was, with no sections and a current style of 0.
TEST_F(ReceiversTest, StorySectionsGoToTheHostOnlyWhenNoScreenTookThem) {
  auto& through = host.Get<host::ThroughDefinesRecord>();
  int& offered = Callbacks(P::MAIN_PVE);
  server().Push(P::MAIN_PVE, P::PVE_ResponseSection, SectionList());
  host.RunFrames(1);
  EXPECT_EQ(offered, 1);
  EXPECT_TRUE(through.StyleInfo.empty());
  EXPECT_EQ(through.CurrentStyle, 0);
}

TEST_F(ReceiversTest, StorySectionsParsedForTheHost) {
  auto& through = host.Get<host::ThroughDefinesRecord>();
  int hook = 0, section = 0;
  host.Get<host::ThroughAction>().onReceiveThroughInfo = [&] { ++hook; };
  GameFunction::CallDelegate().Set(GameFunction::Slot::Section, [&] { ++section; });
  // The same list is sent twice before the frame runs. The host hook is expected to run for both,
  // the Section slot for only one of them.
  server().Push(P::MAIN_PVE, P::PVE_ResponseSection, SectionList());
  server().Push(P::MAIN_PVE, P::PVE_ResponseSection, SectionList());
  host.RunFrames(1);
  EXPECT_EQ(through.ThroughStyleNum, 2);
  ASSERT_EQ(through.StyleInfo.size(), 2u);
  const auto& s1 = through.StyleInfo[0];
  EXPECT_EQ(s1.currentStar, 5);
  EXPECT_EQ(s1.totalStar, 9);
  EXPECT_EQ(s1.playerLevelToUnlock, 3);
  EXPECT_EQ(s1.giftStatus.asString(), "1|0");
  ASSERT_EQ(s1.CardInfo.size(), 3u);
  EXPECT_EQ(s1.ThroughCardNum_OneStyle, 3);
  // Each row holds section number, level number, map, mode, stars and lock. Level numbers count
  // from 1 within the section, so the third level reads {1, 3, 13, 1, 0, 0}, its text lock having
  // become 0.
  const std::vector<std::array<int64_t, 6>> cards = {
      {1, 1, 11, 1, 3, 1}, {1, 2, 12, 2, 2, 0}, {1, 3, 13, 1, 0, 0}};
  for (size_t j = 0; j < cards.size(); ++j) {
    const auto& c = s1.CardInfo[j];
    // The extra parentheses keep the commas of the braced list from being taken as separators of
    // macro arguments.
    EXPECT_EQ((std::array<int64_t, 6>{c.cardStyleID, c.cardID, c.cardMapID, c.cardRaceMode, c.cardStar,
                                      c.cardLockState}),
              cards[j]);
    EXPECT_EQ(c.name, "关卡");
  }
  ASSERT_EQ(through.StyleInfo[1].CardInfo.size(), 1u);  // the stray entry reads as defaults
  EXPECT_EQ(through.StyleInfo[1].CardInfo[0].cardStyleID, 2);
  EXPECT_EQ(through.StyleInfo[1].CardInfo[0].cardMapID, 0);
  EXPECT_EQ(through.CurrentStyle, 2);
  EXPECT_EQ(through.SectionId, 2);
  EXPECT_EQ(through.sweptDiamondPrice, 30);
  EXPECT_EQ(through.NewOpenSection, -1);  // the second list moved nothing
  EXPECT_EQ(GameValue::Get().PVE_Data.iSectionCurr, 2);
  EXPECT_EQ(hook, 2);
  EXPECT_EQ(section, 1);  // a one-shot slot
  // Wrongly typed lists are empty lists.
  server().Push(P::MAIN_PVE, P::PVE_ResponseSection, Make({{F::Section, 3}, {F::CurrentSection, 4}}));
  host.RunFrames(1);
  EXPECT_TRUE(through.StyleInfo.empty());
  // The current section went from 2 to 4, so 4 is reported as newly opened even though the section
  // list itself could not be used.
  EXPECT_EQ(through.NewOpenSection, 4);
}

TEST_F(ReceiversTest, StoryScoreIsAProgressUpdateOnlyWhenAsked) {
  auto& through = host.Get<host::ThroughDefinesRecord>();
  auto& temp = GameValue::Get().table_tempValue;
  const Fields score{{F::SectionID, 3}, {F::LevelID, 4}, {F::CurrentSection, 3}, {F::CurrentLevel, 5}};
  // The flag is good for one score. The first reply clears it, updates the record and causes one
  // send with 0, but raises no result. The second reply is identical, finds the flag cleared and
  // is counted as a result.
  temp.isNeedSkipMsg29_4 = true;
  Arrive(P::MAIN_PVE, P::PVE_ResponseScore, score);
  EXPECT_FALSE(temp.isNeedSkipMsg29_4);
  EXPECT_EQ(through.LevelId, 4);
  EXPECT_EQ(through.CurrentCard, 5);
  EXPECT_EQ(static_cast<sim::ThroughSend&>(host.Get<host::ThroughSend>()).sends, std::vector<int>{0});
  EXPECT_EQ(ProbeCounts::Get().pveResults, 0);
  Arrive(P::MAIN_PVE, P::PVE_ResponseScore, score);
  EXPECT_EQ(ProbeCounts::Get().pveResults, 1);
  // The result parameters carry the score packet under "pack", so its fields can still be read
  // there.
  auto pack = ProbeCounts::Get().lastPveParams->table["pack"].asPacket();
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->GetField(F::LevelID).asInt(), 4);
  // Shares the main id with the score but must not count as a second result.
  Arrive(P::MAIN_PVE, P::PVE_ResponseAI);
  EXPECT_EQ(ProbeCounts::Get().pveResults, 1);
}

// The host's garage model as these tests see it: what it had been told when a screen looked.
struct GarageRecorder : host::GarageViewModel {
  void _scriptOnReceiveCarList(const std::vector<host::CarVO>&) override {}
  void ResponseCarIdListOK(const host::NetPacket&) override { ++lists; }
  // Sums the flag rather than counting calls, so the 1 expected below depends on the value passed
  // as well.
  void ResponseCarInfo(const host::NetPacket&, int flag) override { infos += flag; }
  int lists = 0, infos = 0;
};

// Each pass sends one message and lets a screen callback read the model at that moment. If the
// model were fed only after the screens, the callback would see the older state and the comparison
// would fail.
TEST_F(ReceiversTest, HostModelsAreFedBeforeTheScreensLook) {
  GarageRecorder garage;
  // Registers the recorder as the garage model before any message arrives, so that the receivers'
  // calls land in it.
  host.Provide<host::GarageViewModel>(garage);
  auto& bag = static_cast<sim::BackPackModel&>(host.Get<host::BackPackModel>());
  auto& shop = static_cast<sim::ShoppingMallReceiveData&>(host.Get<host::ShoppingMallReceiveData>());
  auto& tools = host.Get<host::AppTools>();
  auto& role = static_cast<sim::CreateRoleReceive&>(host.Get<host::CreateRoleReceive>());
  struct Case {
    int main, sub;
    std::function<std::string()> model;  // what the model had seen, read when the screen looks
    std::string expected;
  };
  auto bagCalls = [&] {
    std::string s;
    for (auto& c : bag.calls) s += c.what + " ";
    return s;
  };
  // The models keep their counts from row to row, so the order of the rows matters: the bag goes
  // from "lists " to "lists equip " to "lists equip update ". Where a value does not grow, the
  // model must not have been called that way again. The colour reply, for instance, leaves the car
  // list count at 1, and the catalog reply leaves the discounts at 1.
  const Case cases[] = {
      {P::MAIN_GARAGE, P::GARAGE_ResponseCarIdListOK, [&] { return std::to_string(garage.lists); }, "1"},
      {P::MAIN_GARAGE, P::GARAGE_ResponseCarInfo, [&] { return std::to_string(garage.infos); }, "1"},
      {P::MAIN_GARAGE, P::GARAGE_ResponseChangeColorOk, [&] { return std::to_string(garage.lists); }, "1"},
      {P::MAIN_INVENTROY, P::INVENTORY_GetInventoryInfoOK, bagCalls, "lists "},
      {P::MAIN_INVENTROY, P::INVENTORY_EquipResponse, bagCalls, "lists equip "},
      {P::MAIN_INVENTROY, P::INVENTORY_UpdateInventorySlot, bagCalls, "lists equip update "},
      {P::MAIN_INVENTROY, P::INVENTORY_ReceiveItemsUpdate,
       [&] { return std::to_string(tools.backPackRefreshes.size()) + " " + bagCalls(); },
       "1 lists equip update "},
      {P::MAIN_SHOPPINGMALL, P::STORE_GetDiscountOK, [&] { return std::to_string(shop.discounts); }, "1"},
      {P::MAIN_SHOPPINGMALL, P::STORE_GetCatalogListBack, [&] { return std::to_string(shop.discounts); },
       "1"},
  };
  for (const Case& c : cases) {
    // This text stays in place if no callback runs, so a message that never reaches the screens
    // fails with a readable value.
    std::string seen = "(no screen call)";
    // Lives for one pass only, so rows that share a main id do not pile up handlers.
    Subscription look = Network::SubscribeMsgCallback(c.main, HandlerKey::Tagged(&seen, "look"),
                                                      [&](const PacketPtr&) { seen = c.model(); });
    Arrive(c.main, c.sub);
    EXPECT_EQ(seen, c.expected) << P::IdText(c.main, c.sub);
  }
  // The role record is filled before the login slot runs.
  int parsedWhenSlotRan = -1;
  // The starting value of -1 stands for a slot that never ran, and 0 would mean that it ran before
  // the role was parsed.
  LoginDal::AddCallback(P::MAIN_ACCOUNT, [&](const PacketPtr&) { parsedWhenSlotRan = role.parsed; });
  Arrive(P::MAIN_ACCOUNT, P::ACCOUNT_SendBasicInfo, {{F::playerId, 1001}});
  EXPECT_EQ(parsedWhenSlotRan, 1);
  EXPECT_EQ(host.Get<host::GlobalData>().playerInfo->PlayerId, 1001);
}

TEST_F(ReceiversTest, SeasonStateIsCopiedAfterTheScreensRan) {
  auto rows = std::make_shared<pb::season_rank_ARRAY>();
  // Two rows are enough: rank 12 needs 300 and rank 100 needs 999. A rank without a row, such as 7
  // further down, reads as 0.
  for (auto [id, need] : {std::pair{12, 300}, std::pair{100, 999}}) {
    auto* r = rows->add_items();
    r->set_id(id);
    r->set_ineedexptonext(need);
  }
  // Has to be in place before the season message arrives, because handling that message looks up
  // the experience needed for the rank.
  Tables::Get().Data_season_rank =
      TableLoader::SetAssetBundleDataKey<int32_t>(std::shared_ptr<const pb::season_rank_ARRAY>(rows), "id");
  auto& season = SeasonSubsidiaryCtl::State();
  std::vector<std::string> seen;
  Subscription look =
      Network::SubscribeMsgCallback(P::MAIN_SEASON, HandlerKey::Tagged(&seen, "look"), [&](const PacketPtr&) {
        // Reads the state from inside the callback; "unset" therefore means that the new rank had
        // not been copied yet when the screen ran.
        seen.push_back(season.SeasonRank ? std::to_string(*season.SeasonRank) : "unset");
      });
  Arrive(P::MAIN_SEASON, P::SEASON_INFORMATION_OK,
         {{"PlayerSeasonLv", 12}, {"PlayerSeasonExp", 340}, {"SeasonTickets", true}, {"CurSeason", 3}});
  EXPECT_EQ(seen, std::vector<std::string>{"unset"});  // once, though two receivers offer it
  EXPECT_EQ(season.SeasonRank, 12);
  EXPECT_EQ(season.Season_Exp, 340);
  EXPECT_TRUE(season.HaveSeasonTicket);
  EXPECT_EQ(season.iCurSeasonID, 3);
  EXPECT_EQ(season.Season_NextExp, 300);
  Arrive(P::MAIN_SEASON, P::SEASON_INFORMATION_OK, {{"PlayerSeasonLv", 150}});
  EXPECT_EQ(season.Season_NextExp, 999);  // levels above 100 read the last level's row
  EXPECT_EQ(SeasonSubsidiaryCtl::GetSeasonNextExp(7), 0);

  auto& levelUp = GameValue::Get().isLevelUp;
  // The level-up notice comes under the account main id, not the season one, and lands in the
  // level-up flags of GameValue.
  Arrive(P::MAIN_ACCOUNT, P::ACCOUNT_SEASON_UPLEVEL, {{"PlayerSeasonLv", 13}});
  EXPECT_TRUE(levelUp.SeasonLevelUp);
  EXPECT_EQ(levelUp.CurSeasonLevel, 13);

  SeasonSubsidiaryCtl::RequestSeaosnInfo();
  host.RunFrames(1);
  EXPECT_EQ(server().Count(P::MAIN_SEASON, P::SEASON_INFORMATION_REQUEST), 1);
  EXPECT_FALSE(SLoadingTools::IsOpen());
}

TEST_F(ReceiversTest, CallbacksRemovedWithTheirScreenNeverFireAgain) {
  auto& counts = ProbeCounts::Get();
  // Two rounds, because a callback left over from the first view would show up in the second as an
  // extra count or as the duplicate listener line checked at the end.
  for (int round = 1; round <= 2; ++round) {
    auto view = GameLib::LoadView("View_NetFriend");
    ASSERT_TRUE(view);
    Arrive(P::MAIN_FRIEND, P::FRIEND_ResponseFriendGroupMemberOk);
    EXPECT_EQ(counts.friendPackets, round);
    GameLib::ReleaseView(view);
    // The same message again after the release: the count has to stay at 1 in the first round and
    // at 2 in the second.
    Arrive(P::MAIN_FRIEND, P::FRIEND_ResponseFriendGroupMemberOk);
    EXPECT_EQ(counts.friendPackets, round);
  }
  EXPECT_FALSE(host.LogContains("MsgCallbacks event 27has already add listener"));
}

}  // namespace
}  // namespace paddock::test
