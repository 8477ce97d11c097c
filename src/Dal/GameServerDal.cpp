/*
 * Turns incoming packets into link changes, slot calls and stored results, choosing the action by
 * protocolSub. Two packets carry a server address: one drops the logic link and points it at the
 * game server, then starts the role login and the heartbeat, while the other drops the racing
 * link, fills in its session and address and connects it. Match and praise answers run slots held
 * in client, team or finish state.
 */
#include "Dal/GameServerDal.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameFinished.h"
#include "Framework/GameFunction.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/NetLog.h"
#include "Logic/PacketReader.h"
#include "Other/PublicTeamData.h"
#include "host/Models.h"
#include "host/Race.h"
#include "host/Scene.h"

namespace paddock::GameServerDal {

namespace P = Protocal;
namespace F = FieldName;

namespace {

void Note(const char* handler, const PacketPtr& p) {
  NetLog::NoteReceived("GameServerDal", handler, p);
}

}  // namespace

// Returns a reference into the current client's state, so emptying a slot through it empties the
// stored one.
GameServerDalState::Delegates& CallBack_Delegate() {
  return Client::Current().Get<GameServerDalState>().CallBack_Delegate;
}

void AddListener() {
  Network::AddListener(P::MAIN_IPD, &Receive_MAIN_IPD);
  Network::AddListener(P::MAIN_ROOM, &Receive_ROOM);
  Network::AddListener(P::MAIN_HEART, &Receive_HEART);
  Network::AddListener(P::MAIN_GARAGEINVENTORY, &Receive_ResultItems);
  Network::AddListener(P::MAIN_PLAYER, &ReceivePraise);
}

void Receive_MAIN_IPD(const PacketPtr& p) {
  Note("Receive_MAIN_IPD", p);
  switch (p->protocolSub) {
    case P::IPD_GetGameServerInfoOK:
      GetGameServerInfoOK(p);
      break;
    case P::IPD_RoomAddressNotice:
      RoomServerConnect(p);
      break;
    default:  // the login queue position and the room registration need nothing here
      break;
  }
}

void GetGameServerInfoOK(const PacketPtr& p) {
  // The old link goes down before the new address is set; the packet is still read afterwards, so
  // it must stay alive through the disconnect.
  Network::Disconnect_Logic();
  PacketReader r(p);
  std::string url = r.AsText(F::SI_ADDR);
  int port = static_cast<int>(r.ToInt(F::SI_PORT));
  NetLog::DebugLazy([&] {
    return "GameServerDal.GetGameServerInfoOK(pack) strUrl " + url + " / iPort " + std::to_string(port);
  });
  Network::SetUrl_Logic(url, port, "GameServer");
  int64_t accountId = 0, playerId = 0;
  // Without a player model both ids stay 0 and the login below still goes out with them.
  if (const auto& me = Me()) {
    accountId = me->AccountId;
    playerId = me->PlayerId;
  }
  if (auto* send = Host().Find<host::AccountSend>()) send->RoleActorLogin(accountId, playerId);
  if (auto* manager = Host().Find<host::GlobalManager>()) manager->StartHeartRev();
}

void RoomServerConnect(const PacketPtr& p) {
  auto* config = Host().Find<host::GlobalConfig>();
  // Leaves before the racing link is touched, so a refused notice does not drop a connection that
  // is already open.
  if (!config || !config->IsOpenTwoSocket) {
    NetLog::Error("GameServerDal.RoomServerConnect(pack) 没有开启双socket error");
    return;
  }
  NetworkState& net = Network::State();
  // The link is looked up once and its pointer kept in the network state; later notices reuse it.
  if (!net.GameBattle) net.GameBattle = &Host().Get<host::NetManager>().GameBattle();
  host::GameBattleLink& battle = *net.GameBattle;
  battle.Disconnect();
  PacketReader r(p);
  // Session, address and socket type must all be in place before Connect at the end.
  battle.RoomSession = r.ToInt(F::session);
  std::string url = r.AsText(F::SI_ADDR);
  int port = static_cast<int>(config->IsCarPackUDP ? r.ToInt(F::SI_PORT_UDP) : r.ToInt(F::SI_PORT));
  Network::SetUrl_Racing(url, port, "RaceServer");
  if (config->IsCarPackUDP) battle.setSocketType(host::SocketType::UDPSocket);
  battle.Connect();
}

void Receive_ROOM(const PacketPtr& p) {
  Note("Receive_ROOM", p);
  switch (p->protocolSub) {
    case P::ROOM_QuickMatching: {
      // The slot is emptied before its handler runs, so a handler that starts another search can
      // fill it again without losing the new entry. A second answer with no new request finds it
      // empty and is dropped.
      auto slot = std::exchange(CallBack_Delegate().ReceiveSearching, nullptr);
      if (slot) slot(p);
      break;
    }
    case P::ROOM_TeamNoticeMatch:
      GameFunction::EnterSearchingView(*p);
      break;
    case P::ROOM_NewCancelMatchResult:
    case P::ROOM_NewCancelMatchNotice: {
      auto& slot = PublicTeamData::State().TeamMatchDelegate;
      if (slot) {
        auto keep = slot;  // it may replace itself while it runs
        keep(p);
      }
      break;
    }
    default:  // the cancel answer, the room name and the match-found notice (own route)
      break;
  }
}

void Receive_HEART(const PacketPtr& p) {
  Note("Receive_HEART", p);
}

void Receive_ResultItems(const PacketPtr& p) {
  // Other inventory packets leave before the note, so they add no log entry under this handler.
  if (p->protocolSub != P::GARAGEINVENTORY_ItemUpLevel) return;
  Note("Receive_ResultItems", p);
  // Keeps the packet itself for later reading; the next upgrade packet replaces it.
  GameFinished::State().ResultPvpData = p;
}

void ReceivePraise(const PacketPtr& p) {
  if (p->protocolSub != P::PLAYER_ListeningPraise) return;
  Note("ReceivePraise", p);
  auto& slot = GameFinished::State().ResultPraiseData;
  if (slot) {
    // Runs a copy, as the handler may replace the slot; the slot stays filled for further praise
    // packets.
    auto keep = slot;
    keep(p);
  }
}

}  // namespace paddock::GameServerDal
