// The stand-in server's social answers: the four friend lists (friends as parallel lists,
// applications as records, recent opponents with their looks, the blacklist), friend
// applications, acceptances and deletions; the private-chat permission check (its code
// scriptable) and chat lines echoed back to the room; the team refresh (21-85), invitations,
// answers, captaincy, removals and the quit. Pushes of its own (system broadcasts, team
// invitations and notices, a friend's acceptance) go out through the functions below. Tests
// change it through server.State<sim::SocialServer>().
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/Net.h"
#include "host/Social.h"
#include "sim/Server/GameServer.h"
#include "sim/SimItems.h"

namespace sim {

struct SocialPlayer {
  int64_t playerId = 0;
  std::string playerName;
  int64_t level = 1;
  int64_t sex = 1;
  host::InviteDefine status = host::InviteDefine::STATUS_ON_LINE;
  std::string appearString;
  int64_t appearIndex = 1;
  std::string avatar;
  int64_t zoneId = 1;
  int64_t applyTime = 1767225600;  // applications: when they came

  static SocialPlayer Of(int64_t id, std::string name, int64_t level, int64_t sex,
                         host::InviteDefine status = host::InviteDefine::STATUS_ON_LINE,
                         std::string appear = "") {
    SocialPlayer p;
    p.playerId = id;
    p.playerName = std::move(name);
    p.level = level;
    p.sex = sex;
    p.status = status;
    p.appearString = std::move(appear);
    return p;
  }
};

struct SocialServer {
  double delay = 0.1;  // seconds before a reply

  std::vector<SocialPlayer> friends{
      SocialPlayer::Of(880101, "夜影", 35, 2, host::InviteDefine::STATUS_ON_LINE, GameTools::Look(2, 2)),
      SocialPlayer::Of(880102, "飞驰", 18, 1, host::InviteDefine::STATUS_OFF_LINE, GameTools::Look(1, 3)),
      SocialPlayer::Of(880103, "疾风", 22, 1, host::InviteDefine::STATUS_ON_GAME, GameTools::Look(1, 4)),
  };
  int64_t friendMax = 100;
  std::vector<SocialPlayer> applies{
      SocialPlayer::Of(880201, "新车手", 3, 1, host::InviteDefine::STATUS_ON_LINE, GameTools::Look(1, 2)),
      SocialPlayer::Of(880202, "晨跑者", 9, 2, host::InviteDefine::STATUS_ON_LINE, GameTools::Look(2, 3))};
  // The blacklist, in the server's order; each entry's details are those of the player the server
  // knows by that id (see `players`), or a plain offline player.
  std::vector<int64_t> blacks{880301};
  int64_t blackLimit = 100;       // limitCount of the list
  int64_t removeResult = 0;       // result of a blacklist removal
  int64_t refuseAnswers = 1;      // 0: a refusal's answer leaves its applyIdList out
  bool acceptNamesFriend = true;  // a refused acceptance's answer names the applicant
  // Looks the server knows of players it is asked about as recent opponents (computer drivers,
  // ids below 10000, it answers without a look).
  std::map<int64_t, SocialPlayer> players{
      {880301, SocialPlayer::Of(880301, "路怒者", 27, 1, host::InviteDefine::STATUS_OFF_LINE,
                                GameTools::Look(1, 5))}};
  // Opponents the server adds after the asked ones: the computer driver of the last story race.
  std::vector<int64_t> recentExtra{3107};

  // Friend applications: the answer's result and feedback text.
  int64_t applyResult = 0;
  std::string applyFeedback = "好友申请已发送";
  // Private-chat permission: rtCode of the check's answer.
  int64_t privateCheckCode = 0;
  // Players a search (by name or id) finds besides the friends, applicants and known players.
  std::vector<SocialPlayer> strangers{
      SocialPlayer::Of(880401, "赛道新人", 8, 1, host::InviteDefine::STATUS_ON_LINE, GameTools::Look(1, 2))};

  // The team this client is in on the server's side (captain's id; 0 for none) and members.
  int64_t teamId = 0;
  std::vector<SocialPlayer> team;
  int64_t inviteResult = 0;  // result of PLAYER_InviteTeamOK
  int64_t answerRet = 0;     // ret of PLAYER_InviteTeamRespOK
  // The inviter of the last invitation pushed (an accepted invitation makes them captain).
  SocialPlayer inviter = SocialPlayer::Of(880101, "夜影", 35, 2);

  // Read back.
  int refreshes = 0;
  int answers = 0;
  int chatLines = 0;
  std::vector<std::pair<int64_t, std::string>> privateLines;  // (partner, text) delivered to partners
  std::vector<std::string> searches;                          // texts searched for
};

namespace server {

// The replies as the server builds them (for tests that feed the client by hand).
host::NetPacketPtr FriendList(const SocialServer& st);
host::NetPacketPtr ApplyList(const SocialServer& st);
host::NetPacketPtr RecentList(const SocialServer& st, const std::vector<int64_t>& asked);
// The blacklist as asked for: from index (1 first), at most count entries.
host::NetPacketPtr BlackList(const SocialServer& st, int64_t index = 1, int64_t count = 50);
host::NetPacketPtr TeamRefresh(const SocialServer& st);
// The search answer (10-61) for a text: the players whose name or id it is.
host::NetPacketPtr SearchAnswer(const SocialServer& st, const std::string& text);
// A channel message from a sender (channel 1 world, 2 private to `to`).
host::NetPacketPtr ChannelMessage(const SocialPlayer& from, int64_t channel, const std::string& text,
                                  const SocialPlayer* to = nullptr);

// Pushes to whoever is connected.
void PushSystemLine(GameServer& server, const std::string& text, double delay = 0);
// A line of that player on the world channel.
void PushWorldLine(GameServer& server, const SocialPlayer& from, const std::string& text, double delay = 0);
void PushInvitation(GameServer& server, const SocialPlayer& inviter, int64_t inviteId, double delay = 0);
void PushTeamChange(GameServer& server, int64_t flag, const std::string& name,
                    const std::string& newLeader = "", double delay = 0);
void PushFriendAccepted(GameServer& server, const std::string& name, double delay = 0);

}  // namespace server
}  // namespace sim
