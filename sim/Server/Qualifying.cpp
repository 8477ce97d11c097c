/*
 * Plays the qualifying mode: a fixed leaderboard, the season's base data and a search that leads
 * to a room and then a start. Match answers, then chains two timers, the first sending the room
 * and the second the start. Both compare their search number with pending in QualifyingServer, so
 * a cancel or a newer search silences whatever has not fired yet. The racer list, the room packet
 * and the pushes are separate functions that also work without a search.
 */
#include "sim/Server/Qualifying.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "host/Race.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

void RankList(GameServer& server, const ServerRequest&, Replies& out) {
  ++server.State<QualifyingServer>().rankLists;
  auto answer = host::NetPacket::New();
  // These are columns of one table, so all five must grow together in the loop. Row 2, for
  // example, is 赛区2 with icon face_01_002, 800 votes and a rank change of -1.
  host::ValueList regions, icons, names, votes, changes;
  for (int i = 1; i <= 3; ++i) {
    regions.emplace_back("赛区" + std::to_string(i));
    icons.emplace_back("face_01_00" + std::to_string(i));
    names.emplace_back("榜上车手" + std::to_string(i));
    votes.emplace_back(1000 - i * 100);
    changes.emplace_back(i % 2 ? 1 : -1);
  }
  answer->SetField(F::regions, host::Value(std::move(regions)));
  answer->SetField(F::icons, host::Value(std::move(icons)));
  answer->SetField(F::names, host::Value(std::move(names)));
  answer->SetField(F::votes, host::Value(std::move(votes)));
  answer->SetField(F::rankChanges, host::Value(std::move(changes)));
  out.Send(P::MAIN_RANK, P::RANK_ResponseGlobalRankList, answer, 0.2);
}

void BaseInfo(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<QualifyingServer>();
  ++st.baseInfos;
  auto answer = host::NetPacket::New();
  // The ranking is the one value here that follows the state. The four times are constants, the
  // same in every answer.
  answer->SetFieldInt(F::ranking, st.seasonRank);
  answer->SetFieldInt(F::beginTime, 1798761600);
  answer->SetFieldInt(F::endTime, 1801353600);
  answer->SetFieldInt(F::openTime, 36000);
  answer->SetFieldInt(F::closeTime, 79200);
  out.Send(P::MAIN_QUALIFYING, P::QUALIFYING_ResponseBaseInfo, answer, 0.2);
}

void Match(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<QualifyingServer>();
  ++st.matches;
  auto answer = host::NetPacket::New();
  answer->SetFieldInt(F::result, st.matchResult);
  out.Send(P::MAIN_QUALIFYING, P::QUALIFYING_ResponseMatch, answer, 0.2);
  // Without a success code and autoRoom no search begins, and pending keeps what it held.
  if (st.matchResult != 0 || !st.autoRoom) return;
  // Counting starts at 1, so the 0 that Cancel writes matches no search.
  const uint64_t search = ++st.searches;
  st.pending = search;
  server.host().Schedule(0.2 + st.roomAfter, true, [&server, search] {
    auto& s = server.State<QualifyingServer>();
    if (s.pending != search) return;  // cancelled or replaced meanwhile
    // Racer count, map and room id are read as the timer fires, so they can still be changed while
    // the search runs.
    PushQualifyingRoom(server, QualifyingRoom(QualifyingRacers(server, s.racers), s.mapId, s.roomId));
    // Scheduled from inside the first callback, so startAfter counts from the moment the room is
    // pushed and a start cannot come without its room.
    server.host().Schedule(s.startAfter, true, [&server, search] {
      auto& t = server.State<QualifyingServer>();
      // pending was left set after the room went out, which lets a cancel made between room and
      // start still stop the start. It is cleared just below, once the start is certain.
      if (t.pending != search) return;
      t.pending = 0;
      PushQualifyingStart(server);
    });
  });
}

// A cancel is accepted in every case, even with no search running, and the answer is an empty
// packet.
void Cancel(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<QualifyingServer>();
  ++st.cancels;
  st.pending = 0;
  out.Send(P::MAIN_QUALIFYING, P::QUALIFYING_ResponseCancelMatch, host::NetPacket::New(), 0.2);
}

void Install(GameServer& server) {
  server.On(P::MAIN_RANK, P::RANK_RequestGlobalRankList, RankList);
  server.On(P::MAIN_QUALIFYING, P::QUALIFYING_RequestBaseInfo, BaseInfo);
  server.On(P::MAIN_QUALIFYING, P::QUALIFYING_RequestMatch, Match);
  server.On(P::MAIN_QUALIFYING, P::QUALIFYING_RequestCancelMatch, Cancel);
}

}  // namespace

// The own player comes first when the client has a record, and robots fill up to count; without a
// record all are robots. For a count of 4 that is the player plus robots 910001 to 910003,
// lettered A to C, at levels 11 to 13 with cars 301, 302 and 300. A count of zero or less gives an
// empty list.
std::vector<QualifyingRacer> QualifyingRacers(GameServer& server, int count) {
  std::vector<QualifyingRacer> out;
  auto* global = server.host().Find<host::GlobalData>();
  if (count > 0 && global && global->playerInfo) {
    const host::PlayerInfo& me = *global->playerInfo;
    out.push_back({me.PlayerId, me.PlayerName, me.Level, me.currentCar ? me.currentCar->car_id : 300, me.Sex,
                   false, me.qualifyRank});
  }
  for (int robot = 1; static_cast<int>(out.size()) < count; ++robot)
    out.push_back({910000 + robot, std::string("排位车手") + static_cast<char>('A' + robot - 1), 10 + robot,
                   300 + robot % 3, robot % 2 ? 2 : 1, true, robot});
  return out;
}

host::NetPacketPtr QualifyingRoom(const std::vector<QualifyingRacer>& racers, int64_t mapId, int64_t roomId,
                                  std::optional<int64_t> playerNum) {
  auto room = host::NetPacket::New();
  room->SetFieldInt(F::roomId, roomId);
  room->SetFieldInt(F::mapId, mapId);
  // The room's own car is taken from the first racer, so the order of the list matters:
  // QualifyingRacers puts the client's player there. An empty list gives 0.
  room->SetFieldInt(F::CarId, racers.empty() ? 0 : racers.front().carId);
  // A given playerNum is sent as it is, even if it differs from the length of the lists below.
  room->SetFieldInt("playerNum", playerNum.value_or(static_cast<int64_t>(racers.size())));
  // Writes one column of the room by applying of to the racers in order. Every column has one
  // value per racer, so an index means the same racer in all of them.
  auto list = [&](const char* key, auto of) {
    host::ValueList l;
    for (const QualifyingRacer& r : racers) l.emplace_back(of(r));
    room->SetField(key, host::Value(std::move(l)));
  };
  // Fills the columns that carry no data here, keeping them as long as the others.
  auto zero = [](const QualifyingRacer&) { return host::Value(0); };
  list("playerIds", [](const QualifyingRacer& r) { return host::Value(r.playerId); });
  list("playerNames", [](const QualifyingRacer& r) { return host::Value(r.name); });
  list("isLocks", [](const QualifyingRacer&) { return host::Value(1); });
  list("carIds", [](const QualifyingRacer& r) { return host::Value(r.carId); });
  list("carEndTimes", zero);
  list("sexs", [](const QualifyingRacer& r) { return host::Value(r.sex); });
  // Derived from the level, so a level 11 robot gets 1100.
  list("integrals", [](const QualifyingRacer& r) { return host::Value(100 * r.level); });
  list("vipLevels", zero);
  list("isRobots", [](const QualifyingRacer& r) { return host::Value(r.robot ? 1 : 0); });
  list("levels", [](const QualifyingRacer& r) { return host::Value(r.level); });
  // Robots get 5000 plus the last digit of their id, so 910003 has 5003. The human player has 0.
  list("behaviorIds",
       [](const QualifyingRacer& r) { return host::Value(r.robot ? 5000 + r.playerId % 10 : 0); });
  list("guildLogos", zero);
  list("rankLogos", zero);
  list("glamours", zero);
  list("zoneids", [](const QualifyingRacer&) { return host::Value(1); });
  list("memShips", zero);
  list("petIds", zero);
  list("nobleGrades", zero);
  list("nobleLevels", zero);
  list("qualifyRanks", [](const QualifyingRacer& r) { return host::Value(r.qualifyRank); });
  list("hyuns", zero);
  list("appears", zero);
  list("driverLevels", zero);
  return room;
}

// Sends the room without touching pending, so calling it directly neither begins nor ends a
// search, and no start follows from it. The rooms counter rises at the call, before the delay.
void PushQualifyingRoom(GameServer& server, host::NetPacketPtr room, double delay) {
  ++server.State<QualifyingServer>().rooms;
  server.Push(P::MAIN_QUALIFYING, P::QUALIFYING_SendRoomInfo, std::move(room), delay);
}

// The packet has no fields; its arrival is the whole message. The start is counted at the call and
// needs no earlier room.
void PushQualifyingStart(GameServer& server, double delay) {
  ++server.State<QualifyingServer>().starts;
  server.Push(P::MAIN_QUALIFYING, P::QUALIFYING_SendGameStart, host::NetPacket::New(), delay);
}

PADDOCK_SERVER_FEATURE("qualifying", Install);

}  // namespace sim
