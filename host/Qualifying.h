// The host's qualifying record: the season data the server sends and the room the server
// formed for a qualifying race. The inner working is the host's. Stand-in: sim/SimQualifying.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/Race.h"

namespace host {

struct QualifyingRoomRecord {
  int64_t roomId = 0;
  int64_t mapId = 0;
  int64_t carId = 0;
  std::vector<RoomMember> playerList;  // zero-based
  // Makes room for n members (each a new seat record).
  void InitPlayerArray(size_t n) { playerList.assign(n, RoomMember{}); }
};

class MathData {
 public:
  virtual ~MathData() = default;
  int64_t SeasonRank = 0;
  int64_t BeginTime = 0;
  int64_t EndTime = 0;
  int64_t BeginDayTime = 0;
  int64_t EndDayTime = 0;
  int64_t MatchSeasonResultCode = 0;
  QualifyingRoomRecord QualifyingRoomData;
  // Forgets the season data (a race is about to start).
  virtual void ClearSeason() = 0;
};

}  // namespace host
