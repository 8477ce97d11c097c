/*
 * Hooks the race manager's finish callback and, each time it fires, queues what follows a race:
 * season experience, car parts, a possible player level, likes and the captain's next search. Its
 * script and counters sit in ResultServer, while season level and experience live in the state the
 * season requests also use, so a race and a purchase move the same numbers. Each push has its own
 * delay, so the order of the code is not the order of arrival. The one request answered here, a
 * like, reuses the notice that carries the other racers' likes.
 */
#include "sim/Server/Result.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "host/Race.h"
#include "sim/Server/Match.h"
#include "sim/Server/RedPoint.h"
#include "sim/Server/Season.h"
#include "sim/SimRace.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

void RaceEnded(GameServer& server) {
  auto& st = server.State<ResultServer>();
  ++st.racesEnded;
  // One notice goes out however many levels the gain crossed, and it carries the level reached, so
  // the experience has to be added first.
  if (server::AddSeasonExp(server, st.seasonGainPerRace) > 0) {
    auto& season = server.State<SeasonServer>();
    ++season.notices;
    server.Push(P::MAIN_ACCOUNT, P::ACCOUNT_SEASON_UPLEVEL,
                server::SeasonLevelUpNotice(server.State<RedPointServer>().seasonLevel),
                season.raceNoticeDelay);
  }
  if (st.sendParts)
    server.Push(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ItemUpLevel, server::PartsMessage(st.parts),
                st.partsDelay);
  auto* global = server.host().Find<host::GlobalData>();
  const int64_t me = global && global->playerInfo ? global->playerInfo->PlayerId : 0;
  // racesEnded was raised above, so with levelUpAtRace 2 the level rises at the end of the second
  // race and at no other.
  if (st.levelUpAtRace > 0 && st.racesEnded == st.levelUpAtRace && global && global->playerInfo)
    ++global->playerInfo->Level;
  // Other racers like this client while its result is up (the first seats after its own).
  if (global) {
    int liked = 0;
    for (const host::RoomMember& seat : global->RoomDataTmp.members) {
      if (liked >= st.racerLikes) break;
      // Skipped seats do not use up racerLikes: with a limit of 1, an own seat in front still
      // leaves the next racer's like to be sent.
      if (seat.Player.PlayerId == me || seat.Player.PlayerId == 0) continue;
      // Likes are spaced by 0.5: with racerLikeDelay 8 the first comes at 8, the second at 8.5.
      server.Push(P::MAIN_PLAYER, P::PLAYER_ListeningPraise,
                  server::PraiseNotice(0, me, seat.Player.PlayerId), st.racerLikeDelay + 0.5 * liked);
      ++liked;
    }
  }
  // The captain's own result ends and he starts the next search.
  if (st.captainId != 0 && st.captainId != me)
    PushTeamNotice(server, st.requeueCountdown, 1, 2, st.captainRequeueAfter);
}

void Praise(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<ResultServer>();
  ++st.praises;
  out.Send(P::MAIN_PLAYER, P::PLAYER_ListeningPraise,
           server::PraiseNotice(st.praiseRet, req.packet->GetField(F::otherId).asInt(),
                                req.packet->GetField(F::playerId).asInt()),
           0.1);
}

void Install(GameServer& server) {
  server.On(P::MAIN_PLAYER, P::PLAYER_SendPraise, Praise);
  // With another kind of race manager the cast gives null: likes are still answered, but no race
  // end is seen.
  if (auto* race = dynamic_cast<RaceLogic*>(&server.host().Get<host::RaceManager>()))
    race->onFinish.push_back([&server](const host::Value&) { RaceEnded(server); });
}

PADDOCK_SERVER_FEATURE("result", Install);

}  // namespace

namespace server {

host::NetPacketPtr PartsMessage(const std::vector<ServerPart>& parts) {
  auto p = host::NetPacket::New();
  p->SetFieldInt("soltNum", static_cast<int64_t>(parts.size()));
  host::ValueList list;
  for (const ServerPart& part : parts) {
    auto e = host::NetPacket::New();
    e->SetFieldInt(F::Garage_starlevel, part.starLevel);
    e->SetFieldInt(F::inventoryItemTemplateId, part.templateId);
    if (part.exp >= 0) e->SetFieldInt(F::Garage_itemexp, part.exp);
    list.emplace_back(e);
  }
  p->SetField(F::Garage_partsolt, host::Value(std::move(list)));
  return p;
}

host::NetPacketPtr PraiseNotice(int64_t ret, int64_t pointId, int64_t sendId) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::ret, ret);
  p->SetFieldInt(F::pointId, pointId);
  p->SetFieldInt(F::sendId, sendId);
  return p;
}

}  // namespace server
}  // namespace sim
