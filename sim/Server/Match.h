// The stand-in server's matchmaking: the quick-match request (60-47) answered with
// ROOM_QuickMatching (rtCode, countdown) and, a few seconds later, the match-found notice
// (60-42) on the gateway; the cancel (60-49) answered with ROOM_NewCancelMatchResult and the
// pending match dropped. The notices a team's other members get (60-48 when their captain
// starts matching, 60-51 when the search is cancelled) are pushed to this client by
// PushTeamNotice and PushCancelNotice. Tests change the answers through
// server.State<sim::MatchServer>().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/Net.h"
#include "sim/Server/GameServer.h"

namespace sim {

struct MatchSeat {
  int64_t seatIndex = 0;
  int64_t playerId = 0;
  std::string playerName;
  int64_t team = 0;
  bool isLock = false;
  int sex = 1;
  int64_t carId = 300;
  int64_t level = 10;
  int64_t littleLovePoints = 0;
  std::string appearString;
};

struct MatchServer {
  int answerCode = 0;      // rtCode of ROOM_QuickMatching
  int64_t countdown = 30;  // its countdown
  bool autoMatch = true;   // a started search finds its match after matchAfter seconds
  double matchAfter = 3;
  int matchRtCode = 0;  // rtCode of the notice: 1 timed out, 2 failed, else found
  int64_t mapId = 101;
  int cancelCode = 0;  // rtCode of ROOM_NewCancelMatchResult
  std::string cancelMsg = "取消失败";
  // Replaces the seats the server would seat (the requester's players, then robots to six).
  std::function<std::vector<MatchSeat>(const host::NetPacket& request)> seats;

  // --- read back ---
  int requests = 0;
  int cancels = 0;
  int notices = 0;       // match-found notices sent
  uint64_t pending = 0;  // the search whose notice is due, 0 for none
  uint64_t searches = 0;
};

// The seats the server gives a quick-match request: the requester's players (playerIds, or
// playerId alone), then robots to six; a team room seats the requester's side as team 0.
std::vector<MatchSeat> DefaultSeats(GameServer& server, const host::NetPacket& request);
// The match-found notice for a room of these seats (keys "_1".. in order).
host::NetPacketPtr MatchNotice(int rtCode, int64_t mapId, int64_t gameMode, int64_t roomMode,
                               const std::vector<MatchSeat>& seats, int64_t roomId = 7001);
// Pushes 60-48 (captain started matching) to this client.
void PushTeamNotice(GameServer& server, int64_t countdown, int64_t gameMode = 1, int64_t roomMode = 1,
                    double delay = 0);
// Pushes 60-51 (the team's search was cancelled), with lostId and lostName when lostId > 0.
void PushCancelNotice(GameServer& server, int64_t lostId = 0, const std::string& lostName = "",
                      double delay = 0);
// Pushes a match-found notice now (after delay), whatever search runs.
void PushMatchFound(GameServer& server, host::NetPacketPtr notice, double delay = 0);

}  // namespace sim
