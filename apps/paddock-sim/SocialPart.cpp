// Session part (social stores): back in the hub after the online result, the hub's four friend
// lists in the order they were asked and what the friend store keeps of them, the opponents the
// result saved on the device and asked for on this hub entry, and a coloured system broadcast
// on the banner. With --team, a team invitation arrives, is accepted from its popup and the
// team bar draws the team; the player then leaves it again.
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Other/PublicFriendData.h"
#include "Other/PublicTeamData.h"
#include "Session.h"
#include "View/NoticePublic/NoticePublicBLL.h"
#include "View/TeamUI/TeamUIBLL.h"
#include "View/TipsTeam/TipsTeamBLL.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Social.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimSocial.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
namespace FD = paddock::PublicFriendData;
namespace P = paddock::Protocal;

// An absent status gives "?", and so does a value outside the three cases, which falls through to
// the last return.
std::string StatusWord(const std::optional<host::InviteDefine>& status) {
  if (!status) return "?";
  switch (*status) {
    case host::InviteDefine::STATUS_ON_LINE:
      return "online";
    case host::InviteDefine::STATUS_ON_GAME:
      return "racing";
    case host::InviteDefine::STATUS_OFF_LINE:
      return "offline";
  }
  return "?";
}

// A value that is not a list and an empty list both read " none"; otherwise each id brings its own
// leading space.
std::string Ids(const host::Value& list) {
  std::string out;
  if (const host::ValueList* l = list.asList())
    for (const host::Value& v : *l) out += " " + std::to_string(v.asInt());
  return out.empty() ? " none" : out;
}

// The four friend lists of the hub's last chain, in the order they went out.
void PrintFriendLists(Session& s, sim::GameServer& server) {
  const auto& received = server.received();
  // Finds where the latest chain begins: the last group-member request wins. With such requests at
  // 4 and 20, printing starts at 20 and leaves out the earlier hub entry. If there is none, it
  // starts at the beginning of the log.
  size_t from = 0;
  for (size_t i = 0; i < received.size(); ++i)
    if (received[i].main == P::MAIN_FRIEND && received[i].sub == P::FRIEND_RequestFriendGroupMember) from = i;
  std::string order;
  // Points into a packet owned by the server's log, so it is only good while that log keeps the
  // entry. A later request of the same kind in the chain replaces it.
  const host::NetPacket* recentAsk = nullptr;
  for (size_t i = from; i < received.size(); ++i) {
    if (received[i].main != P::MAIN_FRIEND) continue;
    order += " " + std::to_string(received[i].main) + "-" + std::to_string(received[i].sub);
    if (received[i].sub == P::FRIEND_RequestRecentGamePlayerList) recentAsk = received[i].packet.get();
  }
  s.out.Line("the hub's friend lists, in order:" + order);
  const auto& st = FD::State();
  std::string friends;
  for (const auto& f : st.TableIndexFriend) friends += " " + f->name + " (" + StatusWord(f->status) + ")";
  s.out.Item("friends " + std::to_string(st.TableIndexFriend.size()) + ":" + friends);
  std::string applies;
  for (const auto& a : st.TableIndexApply)
    applies += " " + a->name + " (level " + std::to_string(a->level) + ")";
  s.out.Item("applications " + std::to_string(st.TableIndexApply.size()) + ":" + applies +
             (paddock::GameValue::Get().enumHaveRed.Apply ? ", friend dot on" : ""));
  s.out.Item("blacklist " + std::to_string(st.TableBlackList.size()));

  std::string saved;
  int entries = 0, incomplete = 0;
  // Entries are separated by "#", their fields by "*", and a complete entry has six fields. For
  // "7*a*b*c*d*e#8*x" both ids and names are printed, `entries` is 2 and `incomplete` is 1,
  // because the second has two fields.
  for (const std::string& entry : GL::Split(FD::GetRecentStringId(), "#")) {
    std::vector<std::string> f = GL::Split(entry, "*");
    if (f.size() >= 2) saved += " " + f[0] + " " + f[1];
    ++entries;
    incomplete += f.size() != 6;
  }
  s.out.Item("recent opponents saved after the race (" + std::to_string(entries) + "):" + saved);
  // Keeps two cases apart: " not asked" means no such request went out in this chain, while "
  // none" means one went out with no ids in it.
  s.out.Item(
      "asked for on this hub entry (27-23):" +
      (recentAsk ? Ids(recentAsk->GetField(paddock::FieldName::playerIds)) : std::string(" not asked")) +
      (incomplete ? " (" + std::to_string(incomplete) + " saved without a look, not asked for)" : ""));
  std::string answered;
  // An answer may come without a name; then the id stands alone. Whether it is a computer driver
  // is judged from the id, not from the record.
  for (const auto& r : st.TableIndexRecent)
    answered += " " + std::to_string(r->id) + (r->name.empty() ? "" : " " + r->name) +
                (GL::JudgeRobot(r->id) ? " (computer driver)" : "");
  s.out.Item("recent opponents answered " + std::to_string(st.TableIndexRecent.size()) + ":" + answered);
}

void PrintBroadcast(Session& s, sim::GameServer& server) {
  sim::server::PushSystemLine(server, "<ColorStart:ff0000>车队赛<ColorEnd:0>今晚八点开启");
  // The push needs a few frames to travel from the server through the client before the banner's
  // label is read.
  s.host.RunFrames(3);
  auto* banner = GL::FindScreen<paddock::NoticePublicBLL>("View_NoticePublic");
  // Decides only what is reported: with chat open the number of stored system lines is printed as
  // well, otherwise the banner is the sole place named.
  const bool chatOpen = GL::IsShowNewFuncitonByCode("23");
  s.out.Line("system broadcast on the banner: " +
             (banner && banner->state() ? banner->state()->label->text : std::string("(no banner)")));
  s.out.Item(chatOpen ? "kept as system line " +
                            std::to_string(paddock::GameFunction::State().TableChatData.system.size())
                      : std::string("chat closed: banner only"));
}

bool PlayTeam(Session& s, sim::GameServer& server) {
  auto& social = server.State<sim::SocialServer>();
  sim::server::PushInvitation(server, social.inviter, 7001);
  // Looks the popup up on each call, so the same lambda serves the wait for it to appear and the
  // reads after it.
  auto popup = [] { return GL::FindScreen<paddock::TipsTeamBLL>("View_TipsTeam"); };
  if (!sim::RunUntil(
          s.host, [&] { return popup() != nullptr; }, 3)) {
    s.out.Line("no invitation popup");
    return false;
  }
  // The inviter and the countdown are read before the click, while the popup is sure to be there;
  // accepting may close it.
  s.out.Line("team invitation from " + popup()->inviter() + ": the popup closes in " +
             std::to_string(popup()->secondsLeft()) + " s; the right button accepts");
  sim::ViewManager::Of(s.host).Click("View_TipsTeam", paddock::TipsTeamBLL::right_button);
  // Bound by reference so that both waits below see teamId change: non-zero means in a team, zero
  // means none. A copy would keep its first value and the waits would run out.
  const auto& team = paddock::PublicTeamData::State().teamData;
  if (!sim::RunUntil(
          s.host, [&] { return team.teamId != 0; }, 5)) {
    s.out.Line("the team did not form");
    return false;
  }
  std::string members;
  if (const paddock::TeamUIBLL* bar = paddock::TeamUIBLL::Bar()) {
    // Empty slots are skipped. The team's id is its captain's player id: with teamId 42, the
    // member whose playerId is 42 is marked. Without a bar the list stays empty, but the part goes
    // on.
    for (const auto& slot : bar->view().slots)
      if (slot.record)
        members += " " + slot.record->name + (slot.record->playerId == team.teamId ? " (captain)" : "");
  }
  s.out.Item("the team: " + std::to_string(team.teamCount) + " members led by " +
             std::to_string(team.teamId) + "; the team bar drew" + members);
  paddock::PublicTeamData::QuitTeam();
  // The wait's own result is not needed, because the printed line and the return value both test
  // teamId again.
  sim::RunUntil(
      s.host, [&] { return team.teamId == 0; }, 5);
  s.out.Item(std::string("left the team: ") +
             (team.teamId == 0 ? "the team bar emptied" : "still in a team"));
  return team.teamId == 0;
}

// The friend lists and the broadcast only print what they find; the team invitation, played on
// request, is the one step that can stop the session here.
bool SocialStores(Session& s) {
  auto& server = s.host.Get<sim::GameServer>();
  PrintFriendLists(s, server);
  PrintBroadcast(s, server);
  if (s.options.team && !PlayTeam(s, server)) return false;
  return true;
}

// The match lobby's friend-row and row-button prefabs as the packaged ones come.
bool FriendRowPrefabs(Session& s) {
  sim::UseFriendRowPrefabs(s.host);
  return true;
}

// Order 197 falls before kWayInOrder (200), so the row prefabs are in place before the way in is
// complete. The stores wait until 367, just ahead of the season pass at 370.
PADDOCK_SIM_SESSION_PART(197, "friend row prefabs", FriendRowPrefabs);
PADDOCK_SIM_SESSION_PART(367, "social stores", SocialStores);

}  // namespace
}  // namespace simapp
