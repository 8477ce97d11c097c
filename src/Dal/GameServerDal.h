// GameServerDal: the first receiver of the server hand-over, matchmaking, heartbeat, online
// race item and praise packets. It moves the logic link from the login gateway to the game
// server (110-2), opens the race room's link (110-6) and never offers MAIN_ROOM packets to
// the screen callbacks.
#pragma once

#include "Logic/Network.h"

namespace paddock {

struct GameServerDalState {
  // One-shot slots; ReceiveSearching is set by the matchmaking screens just before they
  // send a quick-match request, so one request gets one answer handled.
  struct Delegates {
    PacketHandler ReceiveSearching;
  } CallBack_Delegate;
};

namespace GameServerDal {

GameServerDalState::Delegates& CallBack_Delegate();

// The registration step Network::Start runs.
void AddListener();

void Receive_MAIN_IPD(const PacketPtr& packet);
void Receive_ROOM(const PacketPtr& packet);
void Receive_HEART(const PacketPtr& packet);
void Receive_ResultItems(const PacketPtr& packet);
void ReceivePraise(const PacketPtr& packet);

void GetGameServerInfoOK(const PacketPtr& packet);
void RoomServerConnect(const PacketPtr& packet);

}  // namespace GameServerDal
}  // namespace paddock
