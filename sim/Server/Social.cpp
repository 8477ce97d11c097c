/*
 * Answers the client's social requests (friends, blacklist, chat, player search, team) and pushes
 * social events nobody asked for. Install ties pairs of main and sub protocol numbers to handlers;
 * a handler reads the request packet, reads or edits the one SocialServer state held by the
 * GameServer, and sends its reply after that state's delay. Packets with many fields are built by
 * the functions in namespace server, which take the state as const, so tests can build the same
 * replies without a request. Edits last between requests: an accepted application shows up in the
 * next friend list, an accepted invitation in the next team refresh.
 */
#include "sim/Server/Social.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "host/Race.h"
#include "sim/Server/Result.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

// Makes one column of a reply: get is applied to the items in order, one value for each. Columns
// made from the same vector therefore have equal length, and row i of each describes the same
// player; a column that skipped an item would shift the rows after it.
template <class T, class Get>
host::Value ListOf(const std::vector<T>& items, Get get) {
  host::ValueList list;
  for (const T& item : items) list.emplace_back(get(item));
  return host::Value(std::move(list));
}

// Reads a list field as integers, keeping order and duplicates. A field that holds no list gives
// an empty vector, so callers need no check of their own.
std::vector<int64_t> Ids(const host::NetPacket& p, std::string_view key) {
  std::vector<int64_t> out;
  if (const host::ValueList* list = p.GetField(key).asList())
    for (const host::Value& v : *list) out.push_back(v.asInt());
  return out;
}

int64_t Status(host::InviteDefine s) {
  return static_cast<int64_t>(s);
}

// The player of that id as the server knows them: a friend, an applicant, a stranger or a known
// player; anyone else a plain offline player.
SocialPlayer Known(const SocialServer& st, int64_t id) {
  // The first match wins, so the order matters: a player who is both a friend and in the players
  // map is returned with the friend entry's status and look. The result is a copy; changing it
  // leaves the state as it was.
  for (const auto* list : {&st.friends, &st.applies, &st.strangers, &st.team})
    for (const SocialPlayer& p : *list)
      if (p.playerId == id) return p;
  if (auto it = st.players.find(id); it != st.players.end()) return it->second;
  // An unknown id still gives a full row, so a list built from ids loses none. Id 42 becomes
  // "玩家42", level 1, sex 1, offline.
  return SocialPlayer::Of(id, "玩家" + std::to_string(id), 1, 1, host::InviteDefine::STATUS_OFF_LINE);
}

// This client as the other players see it.
SocialPlayer Self(GameServer& server) {
  SocialPlayer me;
  // Without GlobalData or its player info the default player is returned: id 0 and an empty name.
  // Status, zone and apply time keep their defaults in either case.
  if (auto* global = server.host().Find<host::GlobalData>(); global && global->playerInfo) {
    const host::PlayerInfo& p = *global->playerInfo;
    me.playerId = p.PlayerId;
    me.playerName = p.PlayerName;
    me.level = p.Level;
    me.sex = p.Sex;
    me.appearString = p.appearString;
    me.appearIndex = p.appearIndex;
    me.avatar = p.avatar;
  }
  return me;
}

// One member of the team list, as a packet nested in the refresh. It carries the main and sub
// numbers of the refresh itself, besides the player's own fields.
host::NetPacketPtr Member(const SocialPlayer& p) {
  auto e = host::NetPacket::New();
  e->SetFieldInt(F::protocol_main, P::MAIN_PLAYER);
  e->SetFieldInt(F::protocol_sub, P::PLAYER_RefreshTeamOK);
  e->SetField(F::playerName, p.playerName);
  // The key is F::Level here, while the other packets put a level under F::level or F::levels; the
  // keys are separate constants, so keep them apart when copying fields.
  e->SetFieldInt(F::Level, p.level);
  e->SetFieldInt(F::sex, p.sex);
  e->SetFieldInt(F::playerId, p.playerId);
  // SocialPlayer holds no rank or score, so each member gets the same fixed values.
  e->SetFieldInt(F::lastMatchRank, 1);
  e->SetFieldInt(F::integral, 0);
  e->SetField(F::avatar, p.avatar);
  e->SetField(F::appearString, p.appearString);
  e->SetFieldInt(F::appearIndex, p.appearIndex);
  return e;
}

// Returns a reference, and the handlers must keep it as one: edits made to a copy would never
// reach later requests or the tests that read the state.
SocialServer& St(GameServer& server) {
  return server.State<SocialServer>();
}

// --- friends ---

void ListFriends(GameServer& server, const ServerRequest&, Replies& out) {
  SocialServer& s = St(server);
  out.Send(P::MAIN_FRIEND, P::FRIEND_ResponseFriendGroupMemberOk, server::FriendList(s), s.delay);
}

void ListApplies(GameServer& server, const ServerRequest&, Replies& out) {
  SocialServer& s = St(server);
  out.Send(P::MAIN_FRIEND, P::FRIEND_ResponseGetFriedApplyList, server::ApplyList(s), s.delay);
}

// The request names the opponents to look up; RecentList appends the server's own extra ones, so
// the answer can hold more rows than were asked for.
void ListRecent(GameServer& server, const ServerRequest& req, Replies& out) {
  SocialServer& s = St(server);
  out.Send(P::MAIN_FRIEND, P::FRIEND_RequestRecentGamePlayerListOk,
           server::RecentList(s, Ids(*req.packet, F::playerIds)), s.delay);
}

void ListBlacks(GameServer& server, const ServerRequest& req, Replies& out) {
  SocialServer& s = St(server);
  const host::NetPacket& in = *req.packet;
  // A request without a usable index or count gets the first page of 50, the same defaults as in
  // BlackList's declaration.
  out.Send(P::MAIN_FRIEND, P::FRIEND_ResponseAllBlackList,
           server::BlackList(s, in.GetField(F::Index).toInt().value_or(1),
                             in.GetField(F::count).toInt().value_or(50)),
           s.delay);
}

void RemoveBlack(GameServer& server, const ServerRequest& req, Replies& out) {
  const int64_t id = req.packet->GetField(F::toPlayerId).asInt();
  SocialServer& s = St(server);
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::result, s.removeResult);
  p->SetFieldInt(F::toPlayerId, id);
  // The entry goes only when the scripted result is 0, so a scripted failure leaves the list as it
  // was. The answer names the id in both cases.
  if (s.removeResult == 0) std::erase(s.blacks, id);
  out.Send(P::MAIN_FRIEND, P::FRIEND_ResponseRemoveBlackList, p, s.delay);
}

void RefuseApplies(GameServer& server, const ServerRequest& req, Replies& out) {
  const std::vector<int64_t> ids = Ids(*req.packet, F::applyIdList);
  SocialServer& s = St(server);
  // Ids that match no applicant are passed over here, yet the answer below still repeats them,
  // since it sends the asked ids and not the removed ones.
  std::erase_if(s.applies, [&](const SocialPlayer& a) {
    return std::find(ids.begin(), ids.end(), a.playerId) != ids.end();
  });
  auto p = host::NetPacket::New();
  if (s.refuseAnswers) p->SetField(F::applyIdList, host::NetPacket::IntList(ids));
  out.Send(P::MAIN_FRIEND, P::FRIEND_RequestRefuseApplyAddFriendOK, p, s.delay);
}

// Changes no list: the answer repeats the asked id with the scripted result and feedback. The
// other player's consent is a separate event, which PushFriendAccepted sends.
void Apply(GameServer& server, const ServerRequest& req, Replies& out) {
  SocialServer& s = St(server);
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::applyId, req.packet->GetField(F::applyId).asInt());
  p->SetFieldInt(F::result, s.applyResult);
  p->SetField(F::feedback_msg, s.applyFeedback);
  out.Send(P::MAIN_FRIEND, P::FRIEND_ResponseApplyAddFriendOK, p, s.delay);
}

// Moves an applicant to the friends. Only a pending application can be accepted, so accepting the
// same id a second time finds nothing and is answered with result 1.
void AcceptFriend(GameServer& server, const ServerRequest& req, Replies& out) {
  const int64_t id = req.packet->GetField(F::friendId).asInt();
  SocialServer& s = St(server);
  auto it = std::find_if(s.applies.begin(), s.applies.end(),
                         [id](const SocialPlayer& a) { return a.playerId == id; });
  auto p = host::NetPacket::New();
  // A success always names the friend; a refusal does so only while acceptNamesFriend is set,
  // which lets a test send a refusal without an id.
  if (it != s.applies.end() || s.acceptNamesFriend) p->SetFieldInt(F::friendId, id);
  if (it == s.applies.end()) {
    p->SetFieldInt(F::result, 1);
    p->SetField("message", "申请已失效");
  } else {
    // The copy must come before the erase, which invalidates the iterator.
    s.friends.push_back(*it);
    s.applies.erase(it);
    p->SetFieldInt(F::result, 0);
    p->SetField("message", "已添加为好友");
  }
  out.Send(P::MAIN_FRIEND, P::FRIEND_ResponseAddFriendGroupMemberOk, p, s.delay);
}

// The id arrives as friendId and goes back as playerId. An id that is no friend removes nothing
// and gets the same answer.
void DeleteFriend(GameServer& server, const ServerRequest& req, Replies& out) {
  const int64_t id = req.packet->GetField(F::friendId).asInt();
  SocialServer& s = St(server);
  std::erase_if(s.friends, [id](const SocialPlayer& f) { return f.playerId == id; });
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, id);
  out.Send(P::MAIN_FRIEND, P::FRIEND_ResponseDelFriendGroupMemberOk, p, s.delay);
}

// --- chat ---

void CheckPrivateChat(GameServer& server, const ServerRequest&, Replies& out) {
  // The request is not looked at: whoever the partner is, the scripted code is the answer.
  SocialServer& s = St(server);
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::rtCode, s.privateCheckCode);
  out.Send(P::Main_Chat, P::CHAT_CheckCanPrivateChatBack, p, s.delay);
}

// The line goes back to its sender on its channel; a private line names its receiver.
void ChatLine(GameServer& server, const ServerRequest& req, Replies& out) {
  const host::NetPacket& in = *req.packet;
  SocialServer& s = St(server);
  ++s.chatLines;
  // Two replies follow one line, both with the same delay: first this empty acknowledgement, then
  // the line itself as a channel message.
  out.Send(P::Main_Chat, P::CHAT_SendChannelMsgOK, host::NetPacket::New(), s.delay);
  SocialPlayer to;
  to.playerId = in.GetField(F::Chat_SendChannelMsg_toPlayerId).toInt().value_or(0);
  // A line without a channel counts as one for the world channel, 1.
  const int64_t channel = in.GetField(F::Chat_SendChannelMsg_channelId).asInt(1);
  // The receiver's name is known only if they are a friend; for anyone else the message carries
  // their id and an empty name.
  for (const SocialPlayer& f : s.friends)
    if (f.playerId == to.playerId) to = f;
  const std::string text = in.GetField(F::Chat_SendChannelMsg_msg).asString();
  // Only lines on channel 2 are recorded, under the receiver's id, whereas chatLines counts those
  // of every channel.
  if (channel == 2) s.privateLines.emplace_back(to.playerId, text);
  // The sender shown is this client. On other channels the receiver is dropped, even if the
  // request named one, so that the message has no receiver fields.
  out.Send(P::Main_Chat, P::CHAT_ChannelMsg,
           server::ChannelMessage(Self(server), channel, text, channel == 2 ? &to : nullptr), s.delay);
}

// --- search ---

void SearchPlayer(GameServer& server, const ServerRequest& req, Replies& out) {
  const std::string text = req.packet->GetField(F::role_name_id).asString();
  SocialServer& s = St(server);
  // Recorded before the lookup, so searches also holds texts that found nobody.
  s.searches.push_back(text);
  out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_SendOtherRoleBasicInfo, server::SearchAnswer(s, text), s.delay);
}

// --- team ---

void RefreshTeam(GameServer& server, const ServerRequest&, Replies& out) {
  SocialServer& s = St(server);
  ++s.refreshes;
  out.Send(P::MAIN_PLAYER, P::PLAYER_RefreshTeamOK, server::TeamRefresh(s), s.delay);
}

// Answers with the scripted result alone; the team stays as it is, and nobody joins through this
// request.
void InviteTeam(GameServer& server, const ServerRequest&, Replies& out) {
  SocialServer& s = St(server);
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::result, s.inviteResult);
  out.Send(P::MAIN_PLAYER, P::PLAYER_InviteTeamOK, p, s.delay);
}

void AnswerInvite(GameServer& server, const ServerRequest& req, Replies& out) {
  SocialServer& s = St(server);
  ++s.answers;
  // Only ret 1 accepts; a missing or different value is taken as a refusal.
  const bool accepted = req.packet->GetField(F::ret).asInt() == 1;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::ret, s.answerRet);
  out.Send(P::MAIN_PLAYER, P::PLAYER_InviteTeamRespOK, p, s.delay);
  // The answer has already been sent at this point. A refusal, or a scripted ret other than 0,
  // ends here with the team unchanged.
  if (!accepted || s.answerRet != 0) return;
  // The right button accepts: the inviter leads a team with this client in it.
  const SocialPlayer me = Self(server);
  // A team's id is its captain's player id, so the inviter's id names the team. The member list is
  // replaced whole, and members of an earlier team are dropped.
  s.teamId = s.inviter.playerId;
  s.team = {s.inviter, me};
  // The notice follows the answer by 0.05 s, with the default delay at 0.15 s against 0.1 s, so
  // the client learns that its answer was taken before it hears of the new member. The empty name
  // means no change of captain.
  server::PushTeamChange(server, 0, me.playerName, "", s.delay + 0.05);
}

void ChangeLeader(GameServer& server, const ServerRequest& req, Replies& out) {
  SocialServer& s = St(server);
  const int64_t leader = req.packet->GetField(F::LeaderId).asInt();
  // Only a member can become captain. With team {880101, me}, asking for 880102 is answered with
  // ret 1 and teamId stays; an empty team refuses everyone.
  const bool member = std::any_of(s.team.begin(), s.team.end(),
                                  [leader](const SocialPlayer& m) { return m.playerId == leader; });
  if (member) s.teamId = leader;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::ret, member ? 0 : 1);
  out.Send(P::MAIN_PLAYER, P::PLAYER_TeamChangeLeaderOK, p, s.delay);
}

void KickMember(GameServer& server, const ServerRequest& req, Replies& out) {
  const int64_t kick = req.packet->GetField(F::KickId).asInt();
  SocialServer& s = St(server);
  // An id outside the team removes nobody, and the answer is the same empty packet.
  std::erase_if(s.team, [kick](const SocialPlayer& m) { return m.playerId == kick; });
  out.Send(P::MAIN_PLAYER, P::PLAYER_GetOutTeamOK, host::NetPacket::New(), s.delay);
}

void QuitTeam(GameServer& server, const ServerRequest&, Replies& out) {
  // The result feature keeps its own count of quits and its own captain. Since this handler
  // answers the quit, it must update that state too, or the two would disagree about the team.
  auto& result = server.State<ResultServer>();
  ++result.quits;
  result.captainId = 0;
  SocialServer& s = St(server);
  s.teamId = 0;
  s.team.clear();
  out.Send(P::MAIN_PLAYER, P::PLAYER_QuitTeamResult, host::NetPacket::New(), s.delay);
}

// Links each request to its handler. A handler without a line here is not called by this feature.
void Install(GameServer& server) {
  server.On(P::MAIN_FRIEND, P::FRIEND_RequestFriendGroupMember, ListFriends);
  server.On(P::MAIN_FRIEND, P::FRIEND_RequestGetFriedApplyList, ListApplies);
  server.On(P::MAIN_FRIEND, P::FRIEND_RequestRecentGamePlayerList, ListRecent);
  server.On(P::MAIN_FRIEND, P::FRIEND_RequestAllBlackList, ListBlacks);
  server.On(P::MAIN_FRIEND, P::FRIEND_RequestRemoveBlackList, RemoveBlack);
  server.On(P::MAIN_FRIEND, P::FRIEND_RequestRefuseApplyAddFriend, RefuseApplies);
  server.On(P::MAIN_FRIEND, P::FRIEND_RequestApplyAddFriend, Apply);
  server.On(P::MAIN_FRIEND, P::FRIEND_RequestAddFriendGroupMember, AcceptFriend);
  server.On(P::MAIN_FRIEND, P::FRIEND_RequestDelFriendGroupMember, DeleteFriend);
  server.On(P::Main_Chat, P::CHAT_CheckCanPrivateChat, CheckPrivateChat);
  server.On(P::Main_Chat, P::CHAT_SendChannelMsg, ChatLine);
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleBasicInfo, SearchPlayer);
  server.On(P::MAIN_PLAYER, P::PLAYER_RefreshTeam, RefreshTeam);
  // The same pair of numbers serves both directions: from the client it asks to invite someone,
  // while PushInvitation uses it to tell the client of an invitation.
  server.On(P::MAIN_PLAYER, P::PLAYER_InviteTeam, InviteTeam);
  server.On(P::MAIN_PLAYER, P::PLAYER_InviteTeamResp, AnswerInvite);
  server.On(P::MAIN_PLAYER, P::PLAYER_TeamChangeLeader, ChangeLeader);
  server.On(P::MAIN_PLAYER, P::PLAYER_GetOutTeam, KickMember);
  server.On(P::MAIN_PLAYER, P::PLAYER_QuitTeam, QuitTeam);
}

// After the result feature, whose quit this one answers.
PADDOCK_SERVER_FEATURE("social", Install);

}  // namespace

namespace server {

// Finds players by exact text, either the whole name or the id in decimal: "880101" finds that
// friend, "88010" finds nobody. With no match the answer has playerCount 0 and empty lists.
host::NetPacketPtr SearchAnswer(const SocialServer& st, const std::string& text) {
  std::vector<SocialPlayer> found;
  auto consider = [&](const SocialPlayer& x) {
    if (x.playerName != text && std::to_string(x.playerId) != text) return;
    // A player can be in several sources; only the first entry for an id is kept, so playerCount
    // counts different players.
    for (const SocialPlayer& f : found)
      if (f.playerId == x.playerId) return;
    found.push_back(x);
  };
  // Searched before the players map so that the entry of a friend, applicant or stranger wins over
  // the map's for the same id.
  for (const auto* list : {&st.friends, &st.applies, &st.strangers})
    for (const SocialPlayer& x : *list) consider(x);
  for (const auto& [id, x] : st.players) consider(x);
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerCount, static_cast<int64_t>(found.size()));
  p->SetField(F::playerId, ListOf(found, [](const SocialPlayer& x) { return host::Value(x.playerId); }));
  p->SetField(F::playerName, ListOf(found, [](const SocialPlayer& x) { return host::Value(x.playerName); }));
  p->SetField(F::level, ListOf(found, [](const SocialPlayer& x) { return host::Value(x.level); }));
  p->SetField(F::sex, ListOf(found, [](const SocialPlayer& x) { return host::Value(x.sex); }));
  // Guild, vip and member level have no source in SocialPlayer, but still need one value per
  // player to stay in step with the other columns.
  p->SetField(F::GuildName, ListOf(found, [](const SocialPlayer&) { return host::Value(""); }));
  p->SetField(F::vip, ListOf(found, [](const SocialPlayer&) { return host::Value(0); }));
  p->SetField(F::memLevel, ListOf(found, [](const SocialPlayer&) { return host::Value(0); }));
  p->SetField(F::online, ListOf(found, [](const SocialPlayer& x) { return host::Value(Status(x.status)); }));
  return p;
}

host::NetPacketPtr FriendList(const SocialServer& st) {
  const auto& f = st.friends;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::groupId, 1);
  p->SetFieldInt(F::friendMax, st.friendMax);
  // Sent twice, as friendNum and friendCount; both must equal the length of the columns below, 3
  // with the default friends.
  p->SetFieldInt(F::friendNum, static_cast<int64_t>(f.size()));
  p->SetFieldInt(F::FereId, 0);
  p->SetFieldInt(F::friendCount, static_cast<int64_t>(f.size()));
  p->SetField(F::friendIds, ListOf(f, [](const SocialPlayer& x) { return host::Value(x.playerId); }));
  p->SetField(F::friendNames, ListOf(f, [](const SocialPlayer& x) { return host::Value(x.playerName); }));
  p->SetField(F::levels, ListOf(f, [](const SocialPlayer& x) { return host::Value(x.level); }));
  p->SetField(F::sexs, ListOf(f, [](const SocialPlayer& x) { return host::Value(x.sex); }));
  p->SetField(F::status, ListOf(f, [](const SocialPlayer& x) { return host::Value(Status(x.status)); }));
  // Columns with a fixed value are still built from the friends, so they keep the common length.
  p->SetField(F::vips, ListOf(f, [](const SocialPlayer&) { return host::Value(0); }));
  p->SetField(F::memLevels, ListOf(f, [](const SocialPlayer&) { return host::Value(0); }));
  p->SetField(F::blacks, ListOf(f, [](const SocialPlayer&) { return host::Value(0); }));
  p->SetField(F::driverLevels, ListOf(f, [](const SocialPlayer&) { return host::Value(1); }));
  p->SetField(F::guildNames, ListOf(f, [](const SocialPlayer&) { return host::Value(""); }));
  p->SetField(F::rankLogos, ListOf(f, [](const SocialPlayer&) { return host::Value(""); }));
  p->SetField(F::friendDegree, ListOf(f, [](const SocialPlayer&) { return host::Value(0); }));
  p->SetField(F::zoneIds, ListOf(f, [](const SocialPlayer& x) { return host::Value(x.zoneId); }));
  p->SetField(F::avatars, ListOf(f, [](const SocialPlayer& x) { return host::Value(x.avatar); }));
  p->SetField(F::appearStrings, ListOf(f, [](const SocialPlayer& x) { return host::Value(x.appearString); }));
  p->SetField(F::appearIndexs, ListOf(f, [](const SocialPlayer& x) { return host::Value(x.appearIndex); }));
  return p;
}

host::NetPacketPtr ApplyList(const SocialServer& st) {
  auto p = host::NetPacket::New();
  p->SetField(F::ApplyList, ListOf(st.applies, [](const SocialPlayer& a) {
                auto e = host::NetPacket::New();
                e->SetFieldInt(F::playerId, a.playerId);
                e->SetField(F::playerName, a.playerName);
                e->SetFieldInt(F::level, a.level);
                e->SetFieldInt(F::sex, a.sex);
                e->SetFieldInt(F::vip, 0);
                e->SetFieldInt(F::memLevel, 0);
                e->SetFieldInt(F::applyTime, a.applyTime);
                // The key is F::Avatar here, a different constant from the F::avatar used for team
                // members and chat lines.
                e->SetField(F::Avatar, a.avatar);
                e->SetField(F::appearString, a.appearString);
                e->SetFieldInt(F::appearIndex, a.appearIndex);
                e->SetFieldInt(F::zoneId, a.zoneId);
                return host::Value(e);
              }));
  return p;
}

// Builds one row per asked id, in the asked order, then one per extra opponent. Asked {880301}
// with the default extra 3107 gives rows 880301 and 3107; asked {880301, 3107} gives the same two,
// since an extra already asked for is not added again. Duplicates within the asked ids stay.
host::NetPacketPtr RecentList(const SocialServer& st, const std::vector<int64_t>& asked) {
  std::vector<int64_t> ids = asked;
  for (int64_t extra : st.recentExtra)
    if (std::find(ids.begin(), ids.end(), extra) == ids.end()) ids.push_back(extra);
  std::vector<SocialPlayer> rows;
  for (int64_t id : ids) {
    // An id missing from the players map keeps these defaults: level 1, sex 1, online, without a
    // look. The answer has no name column, so the empty name does not show.
    SocialPlayer r;
    r.playerId = id;
    if (auto it = st.players.find(id); it != st.players.end()) r = it->second;
    // Must come after the lookup, as it overrides what the map gave: 3107 is below 10000 and is
    // sent online and without look or avatar even if the map has one, while 880301 keeps its own.
    const bool computer = id < 10000;
    if (computer) {
      r.status = host::InviteDefine::STATUS_ON_LINE;
      r.appearString.clear();
      r.avatar.clear();
    }
    rows.push_back(r);
  }
  auto p = host::NetPacket::New();
  p->SetField(F::roleIds, ListOf(rows, [](const SocialPlayer& x) { return host::Value(x.playerId); }));
  p->SetField(F::status, ListOf(rows, [](const SocialPlayer& x) { return host::Value(Status(x.status)); }));
  p->SetField(F::zoneIds, ListOf(rows, [](const SocialPlayer& x) { return host::Value(x.zoneId); }));
  p->SetField(F::appearStrings,
              ListOf(rows, [](const SocialPlayer& x) { return host::Value(x.appearString); }));
  p->SetField(F::appearIndexs,
              ListOf(rows, [](const SocialPlayer& x) { return host::Value(x.appearIndex); }));
  p->SetField(F::avatars, ListOf(rows, [](const SocialPlayer& x) { return host::Value(x.avatar); }));
  p->SetField(F::sexs, ListOf(rows, [](const SocialPlayer& x) { return host::Value(x.sex); }));
  p->SetField(F::levels, ListOf(rows, [](const SocialPlayer& x) { return host::Value(x.level); }));
  p->SetField(F::professionRoomPowers, ListOf(rows, [](const SocialPlayer&) { return host::Value(0); }));
  return p;
}

// Cuts one page out of the blacklist. With three entries, index 2 and count 5, from is 1 and to is
// min(3, 6) = 3, so the second and third are sent. An index below 1 starts at the first entry; one
// past the end is clamped to the size and gives an empty page.
host::NetPacketPtr BlackList(const SocialServer& st, int64_t index, int64_t count) {
  const size_t from =
      static_cast<size_t>(std::clamp<int64_t>(index - 1, 0, static_cast<int64_t>(st.blacks.size())));
  // A negative count is raised to 0 before the cast; as an unsigned number it would become huge.
  const size_t to = std::min(st.blacks.size(), from + static_cast<size_t>(std::max<int64_t>(count, 0)));
  std::vector<SocialPlayer> page;
  for (size_t i = from; i < to; ++i) page.push_back(Known(st, st.blacks[i]));
  auto p = host::NetPacket::New();
  // count is the size of this page and totalCount that of the whole list, which lets the client
  // tell whether more pages follow.
  p->SetFieldInt(F::count, static_cast<int64_t>(page.size()));
  p->SetFieldInt(F::totalCount, static_cast<int64_t>(st.blacks.size()));
  p->SetFieldInt(F::limitCount, st.blackLimit);
  p->SetField(F::roleIds, ListOf(page, [](const SocialPlayer& b) { return host::Value(b.playerId); }));
  p->SetField(F::roleNames, ListOf(page, [](const SocialPlayer& b) { return host::Value(b.playerName); }));
  p->SetField(F::levels, ListOf(page, [](const SocialPlayer& b) { return host::Value(b.level); }));
  p->SetField(F::sexs, ListOf(page, [](const SocialPlayer& b) { return host::Value(b.sex); }));
  p->SetField(F::status, ListOf(page, [](const SocialPlayer& b) { return host::Value(Status(b.status)); }));
  p->SetField(F::vips, ListOf(page, [](const SocialPlayer&) { return host::Value(0); }));
  p->SetField(F::memLevels, ListOf(page, [](const SocialPlayer&) { return host::Value(0); }));
  // A blacklist row takes its date from applyTime, the field that holds the application time for
  // applicants.
  p->SetField(F::datetimes, ListOf(page, [](const SocialPlayer& b) { return host::Value(b.applyTime); }));
  p->SetField(F::appearStrings,
              ListOf(page, [](const SocialPlayer& b) { return host::Value(b.appearString); }));
  p->SetField(F::appearIndexs,
              ListOf(page, [](const SocialPlayer& b) { return host::Value(b.appearIndex); }));
  p->SetField(F::zoneIds, ListOf(page, [](const SocialPlayer& b) { return host::Value(b.zoneId); }));
  return p;
}

host::NetPacketPtr TeamRefresh(const SocialServer& st) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::Id, st.teamId);
  p->SetFieldInt(F::teamId, st.teamId);
  // Without a team the member list is left out altogether, not sent empty, and both ids are 0;
  // that is the state QuitTeam leaves behind.
  if (st.teamId != 0)
    p->SetField(F::memberlist, ListOf(st.team, [](const SocialPlayer& m) { return host::Value(Member(m)); }));
  return p;
}

host::NetPacketPtr ChannelMessage(const SocialPlayer& from, int64_t channel, const std::string& text,
                                  const SocialPlayer* to) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::Chat_ChannelMsg_channelId, channel);
  p->SetFieldInt(F::Chat_ChannelMsg_playerId, from.playerId);
  p->SetField(F::Chat_ChannelMsg_playerName, from.playerName);
  p->SetFieldInt(F::level, from.level);
  p->SetField(F::avatar, from.avatar);
  p->SetField(F::appearString, from.appearString);
  p->SetFieldInt(F::appearIndex, from.appearIndex);
  p->SetFieldInt(F::PersonInfo_BasicInfo_sex, from.sex);
  p->SetField(F::Chat_ChannelMsg_msg, text);
  // The type is sent as text and the time is a constant, so the same sender and line give the same
  // packet on every run.
  p->SetField(F::Chat_ChannelMsg_msgType, "0");
  p->SetField(F::Chat_ChannelMsg_datetime, "2026/01/01 00:00:00");
  // Receiver fields exist only in a message that was given a receiver. Their id goes as text,
  // unlike the sender's, which is an integer.
  if (to) {
    p->SetField(F::Chat_ChannelMsg_toPlayerId, std::to_string(to->playerId));
    p->SetField(F::Chat_ChannelMsg_toPlayerName, to->playerName);
  }
  return p;
}

void PushSystemLine(GameServer& server, const std::string& text, double delay) {
  auto p = host::NetPacket::New();
  p->SetField(F::Chat_SystemMsg_msg, text);
  p->SetFieldInt(F::Chat_SystemMsg_priority, 1);
  p->SetField(F::Chat_SystemMsg_rtMsg, "");
  p->SetFieldInt(F::Chat_SystemMsg_rtCode, 0);
  p->SetFieldInt(F::Chat_SystemMsg_delay, 0);
  // Goes out through Push, not as a reply, so no request is needed first; the delay is the
  // caller's and not SocialServer's.
  server.Push(P::Main_Chat, P::CHAT_SystemMsgBack, p, delay);
}

void PushWorldLine(GameServer& server, const SocialPlayer& from, const std::string& text, double delay) {
  // Unlike a line sent by the client, this one leaves chatLines alone, so that count covers only
  // what the client said.
  server.Push(P::Main_Chat, P::CHAT_ChannelMsg, ChannelMessage(from, 1, text), delay);
}

void PushInvitation(GameServer& server, const SocialPlayer& inviter, int64_t inviteId, double delay) {
  // Remembered at once, not when the delay is over. AnswerInvite builds the team from it without
  // reading an invite id, so after two pushes an acceptance joins the second inviter.
  server.State<SocialServer>().inviter = inviter;
  auto p = host::NetPacket::New();
  p->SetField(F::inviteName, inviter.playerName);
  p->SetFieldInt(F::inviteId, inviteId);
  p->SetFieldInt(F::Id, inviter.playerId);
  server.Push(P::MAIN_PLAYER, P::PLAYER_InviteTeam, p, delay);
}

void PushTeamChange(GameServer& server, int64_t flag, const std::string& name, const std::string& newLeader,
                    double delay) {
  auto p = host::NetPacket::New();
  p->SetFieldInt("flag", flag);
  p->SetField(F::playerName, name);
  // The field is left out, not sent empty, when the captain stays the same, as for the member who
  // joins in AnswerInvite.
  if (!newLeader.empty()) p->SetField(F::newLeaderName, newLeader);
  server.Push(P::MAIN_PLAYER, P::PLAYER_TeamNoticeChange, p, delay);
}

// Only tells the client; the friends list is not touched. A test that expects the new friend in
// the next FriendList has to add them to the state itself.
void PushFriendAccepted(GameServer& server, const std::string& name, double delay) {
  auto p = host::NetPacket::New();
  p->SetField(F::friendName, name);
  server.Push(P::MAIN_FRIEND, P::FRIEND_ResponseAddFriendOk, p, delay);
}

}  // namespace server
}  // namespace sim
