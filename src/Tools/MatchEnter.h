// The race room of an online race, built from the match-found notice: the header, the seats
// in seat order, the players by id and, in a team room, the seated teams. Seats of team 0
// come first and those of team 1 after them, each team in the order of its keys, whatever
// seat numbers the server gave; a single room keeps the key order. A missing key leaves no
// gap and a surplus seat of a team never takes another seat's place; a seat of any other
// team is named but not seated.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/GameValue.h"
#include "Logic/PacketReader.h"
#include "host/Race.h"
#include "host/Script.h"

namespace paddock::MatchEnter {

// A slot handler that knows which opening put it there, so a screen clears a slot in its
// _Destroy only while the slot still holds its own handler.
struct TaggedHandler {
  std::shared_ptr<const int> tag;
  std::function<void(const std::shared_ptr<host::NetPacket>&)> fn;
  void operator()(const std::shared_ptr<host::NetPacket>& p) const {
    if (fn) fn(p);
  }
};
template <class Slot>
bool Holds(const Slot& slot, const std::shared_ptr<const int>& tag) {
  const TaggedHandler* h = slot.template target<TaggedHandler>();
  return h && tag && h->tag == tag;
}

struct Room {
  host::RoomHallVo header;
  bool team = false;                               // a team room
  std::vector<host::RoomMember> seats;             // seat order
  std::vector<GameValue::TeamSeat> teamIndex;      // team rooms: at the seats' positions
  std::map<int64_t, GameValue::RoomPlayer> names;  // every seat of the notice, by player id
};

// The room of a notice (keys "_1" to "_6" of its seatList).
Room BuildRoom(const PacketReader& notice);
// The mode label the loading screen shows.
std::string ModeText(bool team, int64_t gameMode);
// Writes the room into the host's room record and the shared state (TablePlayerName,
// TableTeamIndex, GameModeCurr, enumModeText).
void Apply(const Room& room);

// The way into matchmaking from the hub's race button and the task screen's jump: the mini
// matching bar hidden, then the searching screen while a minimised search runs, else the
// matchmaking screen, the caller closing.
void OpenMatchmaking(host::ScriptFramework_BLL* caller);

// The cancel (60-49): the own playerId, roomMode = RoomModeCurr, gameMode = GameModeCurr. An
// open searching screen watches for its answer.
void SendCancel();
// The cancel rule: in a team only the captain sends it, a member gets "只有队长能取消匹配";
// without a team it is sent. No wait overlay: the answer closes the search.
void CancelByRule();

}  // namespace paddock::MatchEnter
