// The team store: membership, the toasts of the team replies by code, refresh replies and the
// team bar's draw, notices, the invitation gate, and invitations through the popup under each
// shielding flag, answered or let lapse; the replies watched for a lost link.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Other/PublicTeamData.h"
#include "Social/SocialFixture.h"
#include "Support/Social.h"
#include "View/TeamUI/TeamUIBLL.h"
#include "View/TipsTeam/TipsTeamBLL.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace TD = PublicTeamData;

class TeamStoreTest : public SocialTest {
 protected:
  // The names the team bar shows in its slots ("" for a hidden slot); none when the team group
  // is hidden.
  std::vector<std::string> Drawn() {
    // A hidden group gives an empty list, while a shown one gives an entry per slot: a team of two
    // reads as two names and an empty string. The presence of a record decides whether a slot
    // counts as filled.
    const TeamUIModel& bar = TeamUIBLL::Bar()->view();
    if (!bar.objTeamGroup->activeSelf()) return {};
    std::vector<std::string> names;
    for (const auto& slot : bar.slots) names.push_back(slot.record ? slot.labelName->text : "");
    return names;
  }
  // Builds the refresh reply without delivering it, so tables can hold packets prepared in
  // advance. The team id is also the captain's, and names carry the full id: 7 becomes 员7.
  PacketPtr Refresh(int64_t teamId, std::vector<int64_t> members) {
    sim::SocialServer st;
    st.teamId = teamId;
    for (int64_t id : members) st.team.push_back(sim::SocialPlayer::Of(id, "员" + std::to_string(id), 20, 1));
    auto p = sim::server::TeamRefresh(st);
    p->protocolMain = P::MAIN_PLAYER;
    p->protocolSub = P::PLAYER_RefreshTeamOK;
    return p;
  }
  PacketPtr Coded(int sub, std::string_view field, int64_t code) {
    auto p = Packet(P::MAIN_PLAYER, sub);
    p->SetFieldInt(field, code);
    return p;
  }
};

TEST_F(TeamStoreTest, MembershipByTheTeamId) {
  struct Case {
    int64_t teamId;
    bool inTeam, captain, member;
  };
  for (const Case& c :
       {Case{0, false, false, false}, Case{kMe, true, true, false}, Case{7, true, false, true}}) {
    SCOPED_TRACE(c.teamId);
    // The id list is left empty on purpose: the three answers follow from the team id alone. 0
    // means no team, one's own id means captain, and another's id means member.
    TD::State().teamData = {c.teamId ? 2 : 0, c.teamId, {}};
    // Raised before each query, because asking about the team also clears this flag when there is
    // one. With team id 0 it must survive.
    TD::State().TeamIsDissolve = true;
    TeamMembership m = TD::IsHaveTeam(kMe);
    EXPECT_EQ(m.inTeam, c.inTeam);
    EXPECT_EQ(m.captain, c.captain);
    EXPECT_EQ(m.member, c.member);
    EXPECT_EQ(TD::State().TeamIsDissolve, !c.inTeam) << "cleared only while in a team";
  }
  // Membership of others is looked up in the id list, so this part fills it: 7 is listed, 8 is
  // not.
  TD::State().teamData = {2, 7, {7, kMe}};
  EXPECT_TRUE(TD::OtherInMyTeam(7));
  EXPECT_FALSE(TD::OtherInMyTeam(8));
}

TEST_F(TeamStoreTest, RepliesByTheirCodes) {
  struct Case {
    int sub;
    const char* field;
    int64_t code;
    const char* toast;  // nullptr: none
    bool refreshes;
  };
  const Case cases[] = {
      {P::PLAYER_InviteTeamOK, "result", 0, "邀请组队发送成功\n特殊场景下的玩家可能会收不到邀请", false},
      {P::PLAYER_InviteTeamOK, "result", 1, "非队长 不能邀请他人", false},
      {P::PLAYER_InviteTeamOK, "result", 2, "队伍已满", false},
      {P::PLAYER_InviteTeamOK, "result", 3, "对方已经有队伍了", false},
      {P::PLAYER_InviteTeamOK, "result", 9, "邀请组队错误码 code[9]", false},
      {P::PLAYER_InviteTeamRespOK, "ret", 0, nullptr, true},
      {P::PLAYER_InviteTeamRespOK, "ret", -1, "队伍不存在", false},
      {P::PLAYER_InviteTeamRespOK, "ret", 1, "队伍已满", false},
      {P::PLAYER_InviteTeamRespOK, "ret", 2, "队伍已满", false},
      {P::PLAYER_InviteTeamRespOK, "ret", 3, "只能加入一支队伍", false},
      {P::PLAYER_InviteTeamRespOK, "ret", 4, "对方已经匹配比赛 不能组队", false},
      {P::PLAYER_InviteTeamRespOK, "ret", 7, "答复邀请加入队伍 错误码 code[7]", false},
      {P::PLAYER_TeamChangeLeaderOK, "ret", 0, "任命队长成功", false},
      {P::PLAYER_TeamChangeLeaderOK, "ret", 1, "任命队长失败", false},
      {P::PLAYER_TeamChangeLeaderOK, "ret", 5, "任命队长 错误码 code[5]", false},
      {P::PLAYER_TeamNoticeChange, "flag", 0, "[甲]加入队伍", true},
      {P::PLAYER_TeamNoticeChange, "flag", 1, "[甲]退出队伍", true},
      {P::PLAYER_TeamNoticeChange, "flag", 2, "队伍已解散", true},
      {P::PLAYER_TeamNoticeChange, "flag", 3, "[乙]被指定为新队长", true},
      {P::PLAYER_TeamNoticeChange, "flag", 8, nullptr, true},
      {P::PLAYER_GetOutTeamOK, "ret", 0, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + " " + std::to_string(c.code));
    // Reset for each row, since the notice with flag 2 raises it and the rows after that one
    // expect it down.
    TD::State().TeamIsDissolve = false;
    // Puts a wait up beforehand, so that a receiver which took one would visibly change the count;
    // from zero there would be nothing to take.
    SLoadingTools::Show();
    const int waits = Waits();
    auto p = Coded(c.sub, c.field, c.code);
    // Both names go on every packet, though just the notices show them: joining and leaving name
    // 甲, a change of captain names 乙.
    p->SetField(F::playerName, "甲");
    p->SetField(F::newLeaderName, "乙");
    size_t line = LogSize(), sent = Sent();
    Arrive(p);
    host.RunFrames(1);
    EXPECT_EQ(Toasts(line), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    std::vector<std::string> asked = Requests(sent);
    // The refresh must be the first request after the reply. The emptiness test comes first
    // because rows without a refresh may have no element to read.
    EXPECT_EQ(!asked.empty() && asked[0] == "21-85", c.refreshes);
    EXPECT_EQ(TD::State().TeamIsDissolve, c.sub == P::PLAYER_TeamNoticeChange && c.code == 2);
    EXPECT_EQ(Waits(), waits) << "the team receiver takes no wait";
    ResetWaits();
    Seconds(0.5);  // the refresh's answer
  }
}

TEST_F(TeamStoreTest, RefreshRepliesReplaceTheTeamAndDrawIt) {
  Arrive(Refresh(7, {7, kMe, 9}));
  // A reference into the live store, so the checks further down see the state after each later
  // packet.
  const TeamData& team = TD::State().teamData;
  EXPECT_EQ(team.teamId, 7);
  EXPECT_EQ(team.teamCount, 3);
  EXPECT_EQ(team.ids, (std::vector<int64_t>{7, kMe, 9}));
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"员7", "员" + std::to_string(kMe), "员9"}));
  EXPECT_EQ(TeamUIBLL::Bar()->view().slots[0].labelLevel->text, "20");
  EXPECT_EQ(TeamUIBLL::Bar()->view().captainIdCurr, 7);

  // Without the bar to draw it the reply changes nothing.
  auto keep = std::exchange(TD::State().TeamDrawDelegate, nullptr);
  Arrive(Refresh(8, {8, kMe}));
  EXPECT_EQ(team.teamId, 7);
  TD::State().TeamDrawDelegate = keep;

  struct Gone {
    const char* what;
    PacketPtr packet;
  };
  // A team id without members counts as no team, just like id 0. The quit result carries no team
  // data at all and still has to clear the store and the bar.
  for (const Gone& g : {Gone{"team id 0", Refresh(0, {})}, Gone{"no members", Refresh(7, {})},
                        Gone{"quit result", Packet(P::MAIN_PLAYER, P::PLAYER_QuitTeamResult)}}) {
    SCOPED_TRACE(g.what);
    // Starts every row from a drawn team, so that the emptiness checked afterwards is the packet's
    // doing and not left over from the row before.
    Arrive(Refresh(7, {7, kMe}));
    ASSERT_FALSE(Drawn().empty());
    Arrive(g.packet);
    EXPECT_EQ(team.teamId, 0);
    EXPECT_EQ(team.teamCount, 0);
    EXPECT_TRUE(team.ids.empty());
    EXPECT_TRUE(Drawn().empty()) << "the bar shows nothing";
    EXPECT_EQ(TeamUIBLL::Bar()->view().captainIdCurr, 0);
  }
}

TEST_F(TeamStoreTest, ADissolvedTeamIsGoneAfterItsRefresh) {
  SetTeam(host, 7, {7, kMe});
  // Asks the server for the team so that the client's copy is filled by a real reply; the
  // assertion below makes sure there is a team to lose.
  TD::SendRefreshTeam();
  Seconds(1);
  ASSERT_EQ(TD::State().teamData.teamId, 7);
  // The server's team has to be empty before the notice goes out: the notice makes the client ask
  // for a refresh, and the answer to that is what removes the team.
  social().teamId = 0;
  social().team.clear();
  sim::server::PushTeamChange(server(), 2, "员7");
  Seconds(1);
  // The flag outlives the refresh, because it is cleared only while a team exists and the refresh
  // has just brought team id 0.
  EXPECT_TRUE(TD::State().TeamIsDissolve);
  EXPECT_EQ(TD::State().teamData.teamId, 0);
}

TEST_F(TeamStoreTest, InvitationsGoOnlyToPlayersOnline) {
  struct Case {
    std::optional<host::InviteDefine> status;
    const char* toast;
  };
  const Case cases[] = {{host::InviteDefine::STATUS_ON_LINE, nullptr},
                        {host::InviteDefine::STATUS_ON_GAME, "比赛中 不能组队"},
                        {host::InviteDefine::STATUS_OFF_LINE, "对方不在线 不能组队"},
                        {std::nullopt, "对方不在线 不能组队"}};
  // A status that is not known is refused with the same toast as an offline one. A refusal sends
  // nothing, and an allowed call puts both targets into a single request.
  for (const Case& c : cases) {
    size_t line = LogSize(), sent = Sent();
    TD::SendInviteTeam({7, 9}, c.status);
    host.RunFrames(1);
    EXPECT_EQ(Requests(sent).size(), c.toast ? 0u : 1u);
    if (!c.toast) {
      const host::NetPacket* p = LastSent(P::MAIN_PLAYER, P::PLAYER_InviteTeam);
      EXPECT_EQ(p->GetField(F::playerId).asInt(), kMe);
      EXPECT_EQ(p->GetField(F::targetIds).asList()->size(), 2u);
    }
    const std::vector<std::string> toasts = Toasts(line);
    if (c.toast) {
      EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    }
  }
  size_t sent = Sent();
  TD::AppointLeader(9);
  TD::GetOutTeam(7);
  TD::QuitTeam();
  TD::SendRefreshTeam();
  host.RunFrames(1);
  // The four calls must appear in the order they were made, one request each; the ids are then
  // checked on the three requests where they matter here.
  EXPECT_EQ(Requests(sent), (std::vector<std::string>{"21-97", "21-86", "21-93", "21-85"}));
  EXPECT_EQ(LastSent(P::MAIN_PLAYER, P::PLAYER_TeamChangeLeader)->GetField(F::LeaderId).asInt(), 9);
  EXPECT_EQ(LastSent(P::MAIN_PLAYER, P::PLAYER_GetOutTeam)->GetField(F::KickId).asInt(), 7);
  EXPECT_EQ(LastSent(P::MAIN_PLAYER, P::PLAYER_RefreshTeam)->GetField(F::playerId).asInt(), kMe);
}

// An invitation while a popup is open or while invitations are shielded is dropped unanswered;
// otherwise the popup opens and its buttons answer once, or it lapses without an answer.
TEST_F(TeamStoreTest, InvitationsUnderEachShieldingFlag) {
  struct Case {
    const char* what;
    bool locked, shielded;
    int press;  // 0 none (lapse), or a popup button
    bool opens;
    std::optional<int64_t> answer;
  };
  using B = TipsTeamBLL;
  const std::vector<Case> cases{
      {"popup already open", true, false, 0, false, std::nullopt},
      {"race or story up", false, true, 0, false, std::nullopt},
      {"left answers 0", false, false, B::left_button, true, 0},
      {"right answers 1", false, false, B::right_button, true, 1},
      {"close answers nothing", false, false, B::close, true, std::nullopt},
      {"lapses after ten seconds", false, false, 0, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both gates are set anew for each row. The locked row has no popup to release its lock, so
    // without this every later invitation would be dropped too.
    gv().teamInviteLocked = c.locked;
    gv().IsShieldTeamWindow = c.shielded;
    // The server's count runs on through all rows, so each is judged by the difference.
    const int answers = server().Count(P::MAIN_PLAYER, P::PLAYER_InviteTeamResp);
    sim::server::PushInvitation(server(), sim::SocialPlayer::Of(7, "员7", 20, 1), 4401);
    host.RunFrames(2);
    EXPECT_EQ(Open("View_TipsTeam"), c.opens);
    if (c.opens) {
      EXPECT_TRUE(gv().teamInviteLocked) << "locked while open";
      auto* popup = GameLib::FindScreen<TipsTeamBLL>("View_TipsTeam");
      EXPECT_EQ(popup->inviter(), "员7");
      if (c.press) {
        EXPECT_TRUE(views().Click("View_TipsTeam", c.press));
        Seconds(0.5);
      } else {
        // The count starts about 0.1 s after opening and lasts ten seconds: the popup is still
        // there at 9.5 s and gone at 10.5 s.
        Seconds(9.5);
        EXPECT_TRUE(Open("View_TipsTeam"));
        Seconds(1);
      }
      EXPECT_FALSE(Open("View_TipsTeam"));
      EXPECT_FALSE(gv().teamInviteLocked);
    } else {
      // Waits longer than a full count, so that an answer sent on lapse by a popup that should not
      // exist would be caught below.
      Seconds(11);
    }
    EXPECT_EQ(server().Count(P::MAIN_PLAYER, P::PLAYER_InviteTeamResp) - answers, c.answer ? 1 : 0);
    if (c.answer) {
      const host::NetPacket* p = LastSent(P::MAIN_PLAYER, P::PLAYER_InviteTeamResp);
      EXPECT_EQ(p->GetField(F::playerId).asInt(), 7) << "the invitation's Id";
      EXPECT_EQ(p->GetField(F::inviteId).asInt(), 4401);
      EXPECT_EQ(p->GetField(F::ret).asInt(), *c.answer);
    }
  }
}

TEST_F(TeamStoreTest, AnAcceptedInvitationMakesTheTeam) {
  sim::server::PushInvitation(server(), sim::SocialPlayer::Of(880101, "夜影", 35, 2), 1);
  host.RunFrames(2);
  ASSERT_TRUE(views().Click("View_TipsTeam", TipsTeamBLL::right_button));
  // Leaves time for two round trips: the accepted answer makes the client ask for a refresh, and
  // the refresh reply brings the team.
  Seconds(1);
  const TeamData& team = TD::State().teamData;
  // The inviter's id becomes the team id, which makes the inviter captain and this player an
  // ordinary member.
  EXPECT_EQ(team.teamId, 880101);
  EXPECT_EQ(team.ids, (std::vector<int64_t>{880101, kMe}));
  TeamMembership m = TD::IsHaveTeam(kMe);
  EXPECT_TRUE(m.member);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"夜影", "疾风车手", ""}));
}

// The team requests go out without the wait overlay: a reply that never comes because the server
// hung up still ends in the network-error box 15 s after the latest request; a reply that comes,
// one kept back on a live link, or a logout, raises none.
struct LostReply {
  const char* what;
  int sub;  // the request whose reply is lost
  // Left empty for the invitation's answer, which is sent by a button of the popup and not by a
  // call; the test then opens that popup itself.
  std::function<void()> send;
};
// Found by GoogleTest through the argument's namespace, so a failing parameter is reported by its
// name and not as raw bytes.
void PrintTo(const LostReply& c, std::ostream* os) {
  *os << c.what;
}

constexpr const char* kNetBox = "[view] box 提示: 网络连接异常，请重新登录";

class TeamLostReplyTest : public TeamStoreTest, public ::testing::WithParamInterface<LostReply> {};

TEST_P(TeamLostReplyTest, EndsInTheNetworkErrorBoxWithoutAnOverlay) {
  const LostReply& c = GetParam();
  // The rule is set before sending, so the connection drops in place of the reply to this very
  // request.
  server().Script(P::MAIN_PLAYER, c.sub, sim::ServerRule{.disconnect = true});
  if (c.send) {
    c.send();
  } else {  // the answer to an invitation, from its popup
    // The invitation and its popup need the link, which holds here because the rule concerns the
    // answer's number and not the push.
    sim::server::PushInvitation(server(), sim::SocialPlayer::Of(7, "员7", 20, 1), 4401);
    host.RunFrames(2);
    ASSERT_TRUE(views().Click("View_TipsTeam", TipsTeamBLL::right_button));
  }
  // The two waits bracket the 15 s limit: no box at 14 s, and the box present at 15.5 s.
  Seconds(14);
  EXPECT_FALSE(host.LogContains(kNetBox)) << "not before the time-out";
  Seconds(1.5);
  EXPECT_TRUE(host.LogContains(kNetBox));
  EXPECT_FALSE(host.LogContains("[view] open View_Sloading")) << "no wait overlay";
}

// The lambdas run inside the test body, when the client is up, not at registration. Each case is
// named by its request number, which must differ between rows because GoogleTest wants unique
// names; the refresh case ends in 85.
INSTANTIATE_TEST_SUITE_P(
    Requests, TeamLostReplyTest,
    ::testing::Values(LostReply{"refresh", P::PLAYER_RefreshTeam, [] { TD::SendRefreshTeam(); }},
                      LostReply{"invite", P::PLAYER_InviteTeam,
                                [] { TD::SendInviteTeam({7}, host::InviteDefine::STATUS_ON_LINE); }},
                      LostReply{"answer", P::PLAYER_InviteTeamResp, nullptr},
                      LostReply{"quit", P::PLAYER_QuitTeam, [] { TD::QuitTeam(); }},
                      LostReply{"captain", P::PLAYER_TeamChangeLeader, [] { TD::AppointLeader(7); }},
                      LostReply{"remove", P::PLAYER_GetOutTeam, [] { TD::GetOutTeam(7); }}),
    [](const ::testing::TestParamInfo<LostReply>& info) { return std::to_string(info.param.sub); });

TEST_F(TeamStoreTest, AnsweredOrKeptBackRepliesAndALogoutRaiseNoBox) {
  TD::AppointLeader(7);
  TD::GetOutTeam(7);  // its reply asks for a refresh, answered too
  TD::QuitTeam();
  // Longer than the 15 s limit, so a watch that was not ended by its reply would have raised the
  // box by now.
  Seconds(20);
  // Holds the reply back without closing the connection, which separates a slow server from a lost
  // link: the same wait must now end without the box.
  server().Script(P::MAIN_PLAYER, P::PLAYER_QuitTeam, sim::ServerRule{.drop = true});
  TD::QuitTeam();
  Seconds(20);
  EXPECT_FALSE(host.LogContains(kNetBox)) << "the link is up";
  server().Script(P::MAIN_PLAYER, P::PLAYER_RefreshTeam, sim::ServerRule{.disconnect = true});
  TD::SendRefreshTeam();
  // Gives the link time to drop while the watch is still short of its limit, so the logout meets a
  // pending one and has to cancel it.
  Seconds(1);
  GameFunction::OnLogoutReset();
  Seconds(20);
  EXPECT_FALSE(host.LogContains(kNetBox));
}

}  // namespace
}  // namespace paddock::test
