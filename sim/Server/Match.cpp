/*
 * Runs matchmaking as a request handler plus a timer joined by one number in the shared
 * MatchServer state. QuickMatch answers, stores a fresh search number in pending and schedules a
 * callback, which goes on only if pending still holds that number. Nothing removes a scheduled
 * callback: a cancel, a cancel notice or a newer search changes pending, and the old callback then
 * ends without effect. Delivery takes three steps, DefaultSeats choosing the players, MatchNotice
 * building the packet and PushMatchFound sending it, and these can also be called without a
 * search.
 */
#include "sim/Server/Match.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "host/Race.h"
#include "sim/SimItems.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

// A field that holds no list gives an empty vector, which DefaultSeats takes as the sign to fall
// back to the single playerId.
std::vector<int64_t> Ids(const host::NetPacket& p) {
  std::vector<int64_t> out;
  if (const host::ValueList* list = p.GetField(F::playerIds).asList())
    for (const host::Value& v : *list) out.push_back(v.asInt());
  return out;
}

void QuickMatch(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<MatchServer>();
  ++st.requests;
  auto answer = host::NetPacket::New();
  answer->SetFieldInt(F::rtCode, st.answerCode);
  answer->SetFieldInt(F::countdown, st.countdown);
  out.Send(P::MAIN_ROOM, P::ROOM_QuickMatching, answer, 0.2);
  // A refused request, or one with autoMatch off, stops here and leaves pending as it was, so a
  // search started earlier can still deliver its notice.
  if (st.answerCode != 0 || !st.autoMatch) return;
  // The callback runs after this handler has returned, so it captures its own packet object
  // instead of reaching back through req.
  const host::NetPacket request = *req.packet;
  // Numbers start at 1 because of the pre-increment, so 0 in pending can never equal a real
  // search.
  const uint64_t search = ++st.searches;
  st.pending = search;
  // The wait counts from the request and includes the answer's 0.2 s, so with matchAfter at 3 the
  // callback is due at 3.2 s, after the answer.
  server.host().Schedule(0.2 + st.matchAfter, true, [&server, request, search] {
    auto& s = server.State<MatchServer>();
    if (s.pending != search) return;  // cancelled or replaced meanwhile
    s.pending = 0;
    // The seats hook, matchRtCode and mapId are read when the callback runs, so changes made
    // during the wait still shape this notice.
    std::vector<MatchSeat> seats = s.seats ? s.seats(request) : DefaultSeats(server, request);
    PushMatchFound(server, MatchNotice(s.matchRtCode, s.mapId, request.GetField(F::gameMode).asInt(1),
                                       request.GetField(F::roomMode).asInt(1), seats));
  });
}

void Cancel(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<MatchServer>();
  ++st.cancels;
  auto answer = host::NetPacket::New();
  answer->SetFieldInt(F::rtCode, st.cancelCode);
  if (st.cancelCode != 0) answer->SetField(F::rtMsg, st.cancelMsg);
  // Only an accepted cancel drops the search. With a nonzero cancelCode pending keeps its number
  // and the match is still found.
  if (st.cancelCode == 0) st.pending = 0;
  out.Send(P::MAIN_ROOM, P::ROOM_NewCancelMatchResult, answer, 0.2);
}

void Install(GameServer& server) {
  server.On(P::MAIN_ROOM, P::ROOM_TeamQuickMatch, QuickMatch);
  server.On(P::MAIN_ROOM, P::ROOM_NewCancelMatch, Cancel);
}

}  // namespace

// Seats 1 to 6 are filled in order, with the requester's ids first. In a team room they may take
// seats 1 to 3 only, so two ids give own seats 1 and 2, a robot in 3 and robots as team 1 in 4 to
// 6. Ids beyond the available seats get none.
std::vector<MatchSeat> DefaultSeats(GameServer& server, const host::NetPacket& request) {
  std::vector<int64_t> ids = Ids(request);
  if (ids.empty()) ids.push_back(request.GetField(F::playerId).asInt());
  const bool team = request.GetField(F::roomMode).asInt(1) != 1;
  auto* global = server.host().Find<host::GlobalData>();
  std::vector<MatchSeat> seats;
  int robot = 0;
  for (int i = 1; i <= 6; ++i) {
    MatchSeat s;
    s.seatIndex = i;
    s.team = team ? (i <= 3 ? 0 : 1) : 0;
    const bool own = static_cast<size_t>(i) <= ids.size() && (!team || i <= 3);
    if (own) {
      s.playerId = ids[static_cast<size_t>(i - 1)];
      s.playerName = "车手" + std::to_string(s.playerId);
      // The client's own record is the one source of real details here. Other ids keep the
      // generated name and the MatchSeat defaults.
      if (global && global->playerInfo && global->playerInfo->PlayerId == s.playerId) {
        const host::PlayerInfo& me = *global->playerInfo;
        s.playerName = me.PlayerName;
        s.sex = me.Sex;
        s.level = me.Level;
        s.appearString = me.appearString;
        s.littleLovePoints = me.littleLovePoints;
        if (me.currentCar) s.carId = me.currentCar->car_id;
      }
    } else {
      ++robot;
      // Robots are numbered by their own counter, not by seat: the first is 900001 with letter A,
      // level 11 and sex 2, the second 900002 with B, level 12 and sex 1.
      s.playerId = 900000 + robot;
      s.playerName = std::string("电脑车手") + static_cast<char>('A' + robot - 1);
      s.sex = robot % 2 ? 2 : 1;
      s.level = 10 + robot;
      s.littleLovePoints = robot;
      s.appearString = GameTools::Look(s.sex, 1);  // the outfit an empty look gives, written out
    }
    seats.push_back(s);
  }
  return seats;
}

host::NetPacketPtr MatchNotice(int rtCode, int64_t mapId, int64_t gameMode, int64_t roomMode,
                               const std::vector<MatchSeat>& seats, int64_t roomId) {
  auto notice = host::NetPacket::New();
  notice->SetFieldInt(F::rtCode, rtCode);
  notice->SetFieldInt(F::mapId, mapId);
  notice->SetFieldInt(F::roomId, roomId);
  notice->SetFieldInt(F::gameMode, gameMode);
  // The count covers robots too, as it is simply the number of seats passed in.
  notice->SetFieldInt(F::playerNum, static_cast<int64_t>(seats.size()));
  notice->SetFieldInt(F::roomMode, roomMode);
  auto list = host::NetPacket::New();
  int k = 0;
  for (const MatchSeat& s : seats) {
    auto seat = host::NetPacket::New();
    seat->SetFieldInt(F::seatIndex, s.seatIndex);
    seat->SetField(F::isLock, host::Value(s.isLock));
    seat->SetField(F::roomReady, host::Value(true));
    seat->SetFieldInt(F::playerId, s.playerId);
    seat->SetField("playerName", s.playerName);
    seat->SetFieldInt(F::team, s.team);
    seat->SetField(F::avatar, std::string());
    seat->SetField(F::appearString, s.appearString);
    seat->SetFieldInt(F::appearIndex, 1);
    seat->SetFieldInt("playerSex", s.sex);
    seat->SetFieldInt("level", s.level);
    seat->SetFieldInt("carId", s.carId);
    seat->SetFieldInt("littleLovePoints", s.littleLovePoints);
    list->SetField("_" + std::to_string(++k), host::Value(seat));
  }
  notice->SetField(F::seatList, host::Value(list));
  return notice;
}

void PushTeamNotice(GameServer& server, int64_t countdown, int64_t gameMode, int64_t roomMode, double delay) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::countdown, countdown);
  p->SetFieldInt(F::gameMode, gameMode);
  p->SetFieldInt(F::roomMode, roomMode);
  server.Push(P::MAIN_ROOM, P::ROOM_TeamNoticeMatch, p, delay);
}

void PushCancelNotice(GameServer& server, int64_t lostId, const std::string& lostName, double delay) {
  auto p = host::NetPacket::New();
  if (lostId > 0) {
    p->SetFieldInt(F::lostId, lostId);
    p->SetField(F::lostName, lostName);
  }
  // The search is dropped at the call, even when delay puts the packet itself off, so its match
  // cannot arrive in between.
  server.State<MatchServer>().pending = 0;
  server.Push(P::MAIN_ROOM, P::ROOM_NewCancelMatchNotice, p, delay);
}

// Leaves pending alone, so a notice pushed by hand does not stop a running search from sending its
// own later. The counter rises at the call, not when the delay ends.
void PushMatchFound(GameServer& server, host::NetPacketPtr notice, double delay) {
  ++server.State<MatchServer>().notices;
  server.Push(P::MAIN_ROOM, P::ROOM_QuickMatchResp, std::move(notice), delay);
}

PADDOCK_SERVER_FEATURE("match", Install);

}  // namespace sim
