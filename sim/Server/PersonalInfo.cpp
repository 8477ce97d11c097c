/*
 * Answers requests about player profiles from CardServer settings combined with the social lists,
 * the ranking boards and the client's own player record. Handlers read the asked id, build one
 * packet and send it after the shared delay. Edits are kept: Charge writes into the same map
 * RealInfo reads, Block adds to the social blacklist and a granted Rename changes the client's
 * record, so later answers show them. RoleInfo is separate from its handler, so the same packet
 * can be built without a request.
 */
#include "sim/Server/PersonalInfo.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "host/Race.h"
#include "sim/Server/Ranking.h"
#include "sim/Server/Social.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

CardServer& St(GameServer& server) {
  return server.State<CardServer>();
}

// A field that gives no integer becomes id 0, which the handlers then treat like any other id.
int64_t Asked(const ServerRequest& req) {
  return req.packet->GetField(F::otherPlayerId).toInt().value_or(0);
}

void RealInfo(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = St(server);
  ++st.realAsks;
  CardServer::RealInfo info;
  // Looking up with find keeps the map unchanged: asking about an unknown player answers the
  // defaults without creating an entry for them.
  if (auto it = st.real.find(Asked(req)); it != st.real.end()) info = it->second;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::personInfoPlayerAge, info.age);
  p->SetField(F::personInfoPlayerBirthday, info.birthday);
  p->SetField(F::personInfoPlayerCity, info.city);
  p->SetField(F::personInfoPlayerSignature, info.signature);
  out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRealInfoOK, p, st.delay);
}

// The asked id is not read, so the same cars answer for everyone. They travel as parallel lists in
// which one index is one car: with the defaults, index 1 is car 1003 with end time 0 and 25 stars.
void OtherCars(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = St(server);
  ++st.carAsks;
  std::vector<int64_t> ids, ends, stars, hyuns;
  for (const CardServer::Car& c : st.otherCars) {
    ids.push_back(c.carId);
    ends.push_back(c.endTime);
    stars.push_back(c.stars);
    hyuns.push_back(0);
  }
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::count, static_cast<int64_t>(ids.size()));
  p->SetField(F::car_ids, host::NetPacket::IntList(ids));
  p->SetField(F::end_times, host::NetPacket::IntList(ends));
  p->SetField(F::stars, host::NetPacket::IntList(stars));
  p->SetField(F::car_hyuns, host::NetPacket::IntList(hyuns));
  out.Send(P::MAIN_GARAGE, P::GARAGE_RespondOtherCarIdList, p, st.delay);
}

void Rename(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = St(server);
  const std::string name = req.packet->GetField(F::newName).asString();
  auto p = host::NetPacket::New();
  // The outcome is sent in every case, but the new name goes with it only when renamed is 1.
  p->SetFieldInt(F::PersonInfo_BasicInfo_hasRenamed, st.renamed);
  if (st.renamed == 1) {
    p->SetField(F::playerNameShort, name);
    // The name is written straight into the client's record, before the delayed answer is due.
    // RoleInfo, which reads that record for the own id, gives the new name from then on.
    if (auto* global = server.host().Find<host::GlobalData>(); global && global->playerInfo)
      global->playerInfo->PlayerName = name;
  }
  out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_SendBasicInfo, p, st.delay);
}

// Without a player record the id is 0, so edits made in that state are stored under key 0.
int64_t OwnId(GameServer& server) {
  auto* global = server.host().Find<host::GlobalData>();
  return global && global->playerInfo ? global->playerInfo->PlayerId : 0;
}

// Serves both edit requests, which differ in the fields they store and the answer they get. The
// charges counter goes up for refused edits as well.
void Charge(GameServer& server, const ServerRequest& req, Replies& out, bool signature) {
  auto& st = St(server);
  ++st.charges;
  const host::NetPacket& in = *req.packet;
  if (st.chargeResult == 0) {
    // Indexing creates the entry on the first edit. The reference points into the map, so changing
    // mine is what saves the edit.
    CardServer::RealInfo& mine = st.real[OwnId(server)];
    if (signature) {
      mine.signature = in.GetField(F::personInfoPlayerSignature).asString();
    } else {
      // An age that is not an integer keeps the stored one, while birthday and city are
      // overwritten with whatever the request gives.
      mine.age = in.GetField(F::personInfoPlayerAge).toInt().value_or(mine.age);
      mine.birthday = in.GetField(F::personInfoPlayerBirthday).asString();
      mine.city = in.GetField(F::personInfoPlayerCity).asString();
    }
  }
  auto p = host::NetPacket::New();
  // The same code goes out under two field names, so both must be set from chargeResult.
  p->SetFieldInt(F::result, st.chargeResult);
  p->SetFieldInt(F::rtCode, st.chargeResult);
  p->SetField(F::rtMsg, st.chargeResult == 0 ? "" : st.chargeMsg);
  out.Send(P::MAIN_ACCOUNT, signature ? P::ACCOUNT_ChargeSignatureOK : P::ACCOUNT_ChargeCityOK, p, st.delay);
}

void Block(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = St(server);
  ++st.blocks;
  const int64_t id = req.packet->GetField(F::toPlayerId).toInt().value_or(0);
  auto& social = server.State<SocialServer>();
  int64_t result = st.blockResult;
  // A player already on the list turns a success into -1, so no id is entered twice by this
  // handler. A scripted nonzero blockResult skips the search and leaves the list alone.
  if (result == 0 && std::find(social.blacks.begin(), social.blacks.end(), id) != social.blacks.end())
    result = -1;
  if (result == 0) social.blacks.push_back(id);
  auto p = host::NetPacket::New();
  p->SetFieldInt("result", result);
  p->SetFieldInt("toPlayerId", id);
  out.Send(P::MAIN_FRIEND, P::FRIEND_ResponseAddBlackList, p, st.delay);
}

void OtherRole(GameServer& server, const ServerRequest& req, Replies& out) {
  ++St(server).roleAsks;
  out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfoOK, server::RoleInfo(server, Asked(req)),
           St(server).delay);
}

void ChargeCity(GameServer& server, const ServerRequest& req, Replies& out) {
  Charge(server, req, out, false);
}

void ChargeSignature(GameServer& server, const ServerRequest& req, Replies& out) {
  Charge(server, req, out, true);
}

void Install(GameServer& server) {
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfo, OtherRole);
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRealInfo, RealInfo);
  server.On(P::MAIN_GARAGE, P::GARAGE_GetOtherCarIdList, OtherCars);
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_ChangeName, Rename);
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_ChargeCity, ChargeCity);
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_ChargeSignature, ChargeSignature);
  server.On(P::MAIN_FRIEND, P::FRIEND_RequestAddBlackList, Block);
}

PADDOCK_SERVER_FEATURE("card", Install);

}  // namespace

namespace server {

// Builds the player by layers, from the weakest source to the strongest: a made-up player, the
// ranking boards, the friends, the team and last the client's own record. A later match replaces
// who as a whole, so the order of these blocks decides whose name, level and look are sent.
host::NetPacketPtr RoleInfo(GameServer& server, int64_t playerId) {
  auto& st = St(server);
  const auto& social = server.State<SocialServer>();
  // The made-up name uses the last four digits without leading zeros, so id 20345 becomes 车手345,
  // at level 12 with sex 1.
  SocialPlayer who = SocialPlayer::Of(playerId, "车手" + std::to_string(playerId % 10000), 12, 1);
  const RankedPlayer* ranked = server.State<RankingServer>().Find(playerId);
  if (ranked) {
    who = SocialPlayer::Of(playerId, ranked->name, ranked->level, ranked->sex,
                           host::InviteDefine::STATUS_ON_LINE, ranked->appearString);
    who.avatar = ranked->avatar;
    who.appearIndex = ranked->suit.value_or(1);
  }
  bool isFriend = false;
  for (const SocialPlayer& f : social.friends)
    if (f.playerId == playerId) {
      who = f;
      // Kept apart from who, because a team entry may replace the friend's data below and the
      // friend mark must survive that.
      isFriend = true;
    }
  for (const SocialPlayer& m : social.team)
    if (m.playerId == playerId) who = m;
  if (auto* global = server.host().Find<host::GlobalData>();
      global && global->playerInfo && global->playerInfo->PlayerId == playerId) {
    const host::PlayerInfo& me = *global->playerInfo;
    who = SocialPlayer::Of(me.PlayerId, me.PlayerName, me.Level, me.Sex);
    who.appearString = me.appearString;
    who.appearIndex = me.appearIndex;
    who.avatar = me.avatar;
  }
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::role_id, who.playerId);
  p->SetField(F::playerName, who.playerName);
  p->SetFieldInt(F::level, who.level);
  p->SetFieldInt(F::sex, who.sex);
  p->SetField(F::avatar, who.avatar);
  // The card reads the look as "appear", the leaderboard as "appearStringShort"; the robot
  // mark likewise under two names.
  p->SetField(F::appear, who.appearString);
  p->SetField(F::appearStringShort, who.appearString);
  p->SetFieldInt(F::appearIndex, who.appearIndex);
  p->SetFieldInt(F::littleLovePoints, st.littleLovePoints);
  p->SetFieldInt(F::thumbsUpPoints, st.thumbsUpPoints);
  // The mark depends on the id alone: 9999 counts as a robot and 10000 does not, whichever source
  // supplied the data.
  const int64_t robot = playerId < 10000 ? 1 : 0;
  p->SetFieldInt("isRobot", robot);
  p->SetFieldInt(F::IsRobot, robot);
  p->SetFieldInt(F::isFriend, isFriend ? 1 : 0);
  p->SetFieldInt(F::qualifyRank, st.qualifyRank);
  p->SetFieldInt(F::zoneId, who.zoneId);
  // The board's fields are added last, onto the finished packet, and depend on the listing even
  // when a friend, team or own record replaced who.
  if (ranked) server::RankedRole(*ranked, *p);
  return p;
}

void PushIpdError(GameServer& server, const std::string& text, double delay) {
  auto p = host::NetPacket::New();
  p->SetField(F::Error_info, text);
  server.Push(P::MAIN_IPD, P::IPD_ErrorMsg, p, delay);
}

}  // namespace server
}  // namespace sim
