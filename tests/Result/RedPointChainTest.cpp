// The hub's red-point chain: the order of its requests, how each kind of reply moves it on,
// the flags and kept replies, the end that draws the dots, and the one-request chains the
// sign-in and activity screens run when they close.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Other/MainMenuRedPoint.h"
#include "Other/PublicFriendData.h"
#include "Result/ResultFixture.h"
#include "Support/Chain.h"
#include "Support/Social.h"
#include "Tools/SLoadingTools.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace RP = MainMenuRedPoint;

// InitData and Close put the hub's reply handling in place around each test. A reply can reach the
// chain in two ways: Feed hands a packet straight to the parser, while Network::OnSocket depends
// on that registration. MarkerChain sets up a chain whose next step shows in moved; tests start it
// anew before a packet sequence and then expect moved to be false until the chain steps on.
class RedPointChainTest : public ResultTest {
 protected:
  void SetUp() override {
    ResultTest::SetUp();
    RP::InitData();
  }
  void TearDown() override { RP::Close(); }

  void MarkerChain() { StartMarkerChain(moved); }
  void Feed(const PacketPtr& p) { RP::ReceivePack(p); }
  bool moved = false;
};

// Each entry is the main and sub number of a request joined by a dash. The order is the sending
// order, and the tests rely on it: the first five remain when the check switch is off, and the
// missing-reply test cuts the list at an index.
const std::vector<std::string> kHubOrder{"27-1", "27-11", "27-23", "27-31", "38-1",
                                         "89-1", "104-1", "75-41", "75-1",  "86-11"};

TEST_F(RedPointChainTest, HubChainSendsEveryRequestInOrderAndEndsOnce) {
  int finished = 0;
  RP::StartHubChain([&] { ++finished; });
  // Only one frame runs, too little for a reply, so a chain that sent its requests in one go would
  // show more than 27-1 here.
  host.RunFrames(1);
  EXPECT_EQ(Requests(), std::vector<std::string>{"27-1"}) << "one request at a time";
  Seconds(5);
  EXPECT_EQ(Requests(), kHubOrder);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(SLoadingTools::IsOpen()) << "the chain's wait is closed at its end";
  EXPECT_EQ(NetErrorBoxes(), 0);
}

TEST_F(RedPointChainTest, WithoutTheCheckSwitchOnlyFriendsAndMailAreAsked) {
  GameLib::State().isRedPointCheck = false;
  int finished = 0;
  RP::StartHubChain([&] { ++finished; });
  Seconds(5);
  EXPECT_EQ(Requests(), (std::vector<std::string>{"27-1", "27-11", "27-23", "27-31", "38-1"}));
  EXPECT_EQ(finished, 1);
}

// A reply that never comes stops the chain there and ends in one network-error box, whichever
// request it is (also the ones after the friend lists, whose replies close waits of their own).
TEST_F(RedPointChainTest, AMissingReplyStopsTheChainWithOneNetworkErrorBox) {
  // Indexes into kHubOrder. With 4 the reply to 38-1 is dropped and the five requests from 27-1 to
  // 38-1 are expected; with 9 all ten go out and the end is still not reached, because the last
  // reply counts as well.
  for (size_t k : {0u, 3u, 4u, 6u, 8u, 9u}) {
    SCOPED_TRACE(kHubOrder[k]);
    server().ClearScripts();
    size_t before = server().received().size();
    int boxesBefore = NetErrorBoxes();
    auto dash = kHubOrder[k].find('-');
    // Splits an entry such as "75-41" at the dash into main 75 and sub 41. The rule drops a single
    // reply to that request.
    server().Script(std::stoi(kHubOrder[k].substr(0, dash)), std::stoi(kHubOrder[k].substr(dash + 1)),
                    {.times = 1, .drop = true});
    int finished = 0;
    RP::StartHubChain([&] { ++finished; });
    Seconds(20);
    std::vector<std::string> sent = Requests(before);
    EXPECT_EQ(sent,
              std::vector<std::string>(kHubOrder.begin(), kHubOrder.begin() + static_cast<long>(k) + 1));
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(NetErrorBoxes() - boxesBefore, 1);
    GameLib::ReleaseMessageBox();
    SLoadingTools::Dismiss(true);
  }
}

struct CountCase {
  const char* what;
  int sub;
  std::vector<std::optional<int>> parts;  // receivePkgCount of each packet fed (none: absent)
  std::vector<bool> movedAfter;           // whether the chain moved after each packet
};

TEST_F(RedPointChainTest, EachKindOfReplyMovesTheChainAfterItsParts) {
  // Achievements and activities go by the part count in the packet: two packets saying 2 move the
  // chain at the second, and a packet without a count moves it at once. Tasks ignore the count:
  // three packets that each say 1 move it only at the third.
  const std::vector<CountCase> cases{
      {"achievements in two parts", P::REQUEST_GetAchiListOK, {2, 2}, {false, true}},
      {"achievements without a part count", P::REQUEST_GetAchiListOK, {std::nullopt}, {true}},
      {"tasks after exactly three, whatever they say",
       P::REQUEST_ResponseListOk,
       {1, 1, 1},
       {false, false, true}},
      {"a fourth task packet alone", P::REQUEST_ResponseListOk, {std::nullopt}, {false}},
      {"activities in three parts", P::ACTIVITY_ResponseListOk, {3, 3, 3}, {false, false, true}},
      {"an activity packet without a part count", P::ACTIVITY_ResponseListOk, {std::nullopt}, {true}},
  };
  // The task counter carries over between cases only where a case says so: the fourth packet
  // follows the three of the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restarts the chain but not the task counter, which makes the order of the cases matter: the
    // lone fourth task packet has to follow the three.
    MarkerChain();
    int main = c.sub == P::ACTIVITY_ResponseListOk ? P::MAIN_Activity : P::MAIN_REQUEST;
    for (size_t i = 0; i < c.parts.size(); ++i) {
      auto p = Packet(main, c.sub);
      if (c.parts[i]) p->SetFieldInt(F::receivePkgCount, *c.parts[i]);
      Feed(p);
      EXPECT_EQ(moved, c.movedAfter[i]) << "after packet " << i + 1;
    }
  }
}

TEST_F(RedPointChainTest, PartsAreKeptInArrivalOrderAndTheirStatusesSetTheFlags) {
  sim::RedPointServer st;
  // One status for each achievement, so st.achievements may hold at most these four. In two parts
  // the single 3 falls in the second, so a flag worked out from the first part alone would stay
  // down.
  const int64_t stages[] = {4, 4, 3, 4};
  for (size_t i = 0; i < st.achievements.size(); ++i) st.achievements[i].status = stages[i];
  st.achievementParts = 2;
  st.tasks.resize(3);
  for (auto& t : st.tasks) t.status = 4;
  st.tasks[1].status = 2;
  auto achieve = sim::server::AchievementParts(st);
  auto tasks = sim::server::TaskParts(st);
  // GetAchiveData empties the kept parts, as the end of this test shows, so it has to run before
  // the packets are fed.
  RP::GetAchiveData();
  RP::GetTaskData();
  for (auto& p : achieve) {
    p->protocolMain = P::MAIN_REQUEST;
    p->protocolSub = P::REQUEST_GetAchiListOK;
    Feed(p);
  }
  for (auto& p : tasks) {
    p->protocolMain = P::MAIN_REQUEST;
    p->protocolSub = P::REQUEST_ResponseListOk;
    Feed(p);
  }
  ASSERT_EQ(gv().enumDataRed.Achive.size(), 2u);
  EXPECT_EQ(gv().enumDataRed.Achive[0], achieve[0]);
  EXPECT_EQ(gv().enumDataRed.Achive[1], achieve[1]);
  EXPECT_EQ(gv().enumDataRed.Task.size(), 3u);
  EXPECT_TRUE(gv().enumHaveRed.Achive) << "the status 3 in the second part";
  EXPECT_FALSE(gv().enumHaveRed.Task) << "no task in status 3";
  // A new request empties what the last one kept.
  RP::GetAchiveData();
  EXPECT_TRUE(gv().enumDataRed.Achive.empty());
  EXPECT_FALSE(gv().enumHaveRed.Achive);
}

struct SeasonCase {
  const char* what;
  int64_t season;  // 1 runs on the sim's date, 2 has not begun, -1 none known, 9 no row
  bool ticket;
  int64_t level, taken;
  bool dot;
};

TEST_F(RedPointChainTest, SeasonRewardWaitsByTicketLevelAndRewardsTaken) {
  // With a ticket there are two rewards a level, without it one: level 10 gives 20 or 10, level 5
  // gives 10 or 5. The dot shows while the number taken differs from that, so 19 of 20 lights it,
  // and so does 7 where 5 are possible. Outside a running season, or with no season known, it
  // stays dark even with nothing taken.
  const std::vector<SeasonCase> cases{
      {"outside the season", 2, true, 10, 0, false},
      {"ticket, all twenty taken", 1, true, 10, 20, false},
      {"ticket, nineteen taken", 1, true, 10, 19, true},
      {"no ticket, all ten taken", 1, false, 10, 10, false},
      {"no ticket, nine taken", 1, false, 10, 9, true},
      {"level 5, ticket, ten taken", 1, true, 5, 10, false},
      {"level 5, ticket, nine taken", 1, true, 5, 9, true},
      {"level 5, no ticket, five taken", 1, false, 5, 5, false},
      {"more taken than the track holds", 1, false, 5, 7, true},
      {"no season known yet", -1, true, 5, 0, false},
      {"a season without a row", 9, true, 5, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim::RedPointServer st;
    st.curSeason = c.season;
    st.seasonTicket = c.ticket;
    st.seasonLevel = c.level;
    st.seasonClaimed = sim::server::FirstClaims(c.taken);
    auto p = sim::server::SeasonInfo(st);
    p->protocolMain = P::MAIN_SEASON;
    p->protocolSub = P::SEASON_INFORMATION_OK;
    MarkerChain();
    Feed(p);
    // The chain moves on in every case, also where the season cannot be found; otherwise the
    // requests after this one would not be sent.
    EXPECT_TRUE(moved);
    EXPECT_EQ(gv().enumHaveRed.Season, c.dot);
    EXPECT_EQ(gv().enumDataRed.Season, p);
    EXPECT_EQ(gv().SeasonData.PlayerSeasonLv, c.level);
    EXPECT_EQ(gv().SeasonData.SeasonTickets, c.ticket);
    // Only an id without a row (the last case) marks the table's border as crossed.
    EXPECT_EQ(gv().SeasonData.isOverBorder, c.season == 9);
  }
}

TEST_F(RedPointChainTest, MailAndSignInFlagsFromTheirReplies) {
  auto mail = [](std::vector<int> read) {
    auto p = Packet(P::MAIN_MAIL, P::MAIL_GetInboxMailOk);
    host::ValueList list;
    for (int r : read) {
      auto m = host::NetPacket::New();
      m->SetFieldInt(F::Mail_IsRead, r);
      list.emplace_back(m);
    }
    p->SetField(F::Mail_MailList, host::Value(std::move(list)));
    return p;
  };
  struct MailCase {
    std::vector<int> read;
    bool dot;
  };
  // One unread mail is enough: {1, 1} leaves the flag down and {1, 0} raises it, 0 being unread.
  for (const MailCase& c : std::vector<MailCase>{{{}, false}, {{1, 1}, false}, {{1, 0}, true}}) {
    MarkerChain();
    auto p = mail(c.read);
    Feed(p);
    EXPECT_TRUE(moved) << "an inbox of " << c.read.size() << " moves on";
    EXPECT_EQ(gv().enumHaveRed.Mail, c.dot);
    EXPECT_EQ(gv().enumDataRed.Mail, p);
  }
  struct SignCase {
    std::optional<int64_t> state;
    bool dot;
  };
  // State 0 comes first and raises the flag, so the cases after it also need the flag to be down
  // again for 1 and for an absent state.
  for (const SignCase& c : std::vector<SignCase>{{0, true}, {1, false}, {std::nullopt, false}}) {
    MarkerChain();
    auto p = Packet(P::MAIN_DAILYLOG, P::DAILYLOG_ResponseStatusOk);
    if (c.state) p->SetFieldInt(F::Tixing_state, *c.state);
    Feed(p);
    EXPECT_TRUE(moved);
    EXPECT_EQ(gv().enumHaveRed.Sign, c.dot) << (c.state ? *c.state : -1);
    EXPECT_EQ(gv().enumDataRed.Sign, p);
  }
}

struct ActivityCase {
  const char* what;
  std::vector<sim::ServerActivityBox> boxes;
  bool withRedPoints;
  bool dot;
};

TEST_F(RedPointChainTest, ActivityDotFromClaimableActsAndBoxesThatAskForOne) {
  // In each box the second number is the corner mark and the third the red-point flag; the last
  // list holds the states of its acts. A state of 3 lights the dot by itself, while 0 and 2 do
  // not. A mark counts only together with the red-point flag, so {1, 1, 0} stays dark until the
  // flags are missing from the packet.
  const std::vector<ActivityCase> cases{
      {"nothing to claim, no corner mark", {{1, 0, 1, "a", {0, 2}}}, true, false},
      {"a claimable act", {{1, 0, 0, "a", {0, 3}}}, true, true},
      {"a marked red-point box", {{1, 1, 1, "a", {0}}}, true, true},
      {"a marked box that is no red-point box", {{1, 1, 0, "a", {0}}}, true, false},
      {"without red-point flags every box is one", {{1, 1, 0, "a", {0}}}, false, true},
      {"acts belong to their own box", {{1, 0, 1, "a", {0}}, {2, 0, 1, "b", {3}}}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gv().enumHaveRed.Active = false;
    sim::RedPointServer st;
    st.activities = c.boxes;
    st.activityParts = 1;
    auto parts = sim::server::ActivityParts(st);
    ASSERT_EQ(parts.size(), 1u);
    auto& p = parts[0];
    p->protocolMain = P::MAIN_Activity;
    p->protocolSub = P::ACTIVITY_ResponseListOk;
    if (!c.withRedPoints) p->SetField("redPoints", host::Value());
    MarkerChain();
    Feed(p);
    EXPECT_TRUE(moved);
    EXPECT_EQ(gv().enumHaveRed.Active, c.dot);
    EXPECT_EQ(GameData::Get().ActivityConentTable.activityDataAllCount, 1);
  }
  // A packet without a part count clears the flag and the activity screen's index.
  gv().enumHaveRed.Active = true;
  GameData::Get().ActivityConentTable.activityDataIndex = 4;
  Feed(Packet(P::MAIN_Activity, P::ACTIVITY_ResponseListOk));
  EXPECT_FALSE(gv().enumHaveRed.Active);
  EXPECT_EQ(GameData::Get().ActivityConentTable.activityDataIndex, 0);
}

TEST_F(RedPointChainTest, RepliesAfterTheHubClosedReachNoParser) {
  auto signIn = [] {
    auto p = Packet(P::MAIN_DAILYLOG, P::DAILYLOG_ResponseStatusOk);
    p->SetFieldInt(F::Tixing_state, 0);
    return p;
  };
  RP::Close();
  MarkerChain();
  // Goes through OnSocket, since Feed calls ReceivePack itself and would not depend on the
  // registration. The waiting marker chain and the sign-in state 0 would both give away a reply
  // that got through.
  Network::OnSocket(P::MAIN_DAILYLOG, signIn());
  EXPECT_FALSE(moved);
  EXPECT_FALSE(gv().enumHaveRed.Sign);
  RP::InitData();
  RP::InitData();  // a repeated start keeps one registration
  Network::OnSocket(P::MAIN_DAILYLOG, signIn());
  EXPECT_TRUE(moved);
  EXPECT_TRUE(gv().enumHaveRed.Sign);
}

// ---------------------------------------------------------------------------------------------
// The end of the chain

struct Dots {
  host::GameObjectPtr seasonOut = host::GameObject::Create("seasonOut"),
                      seasonIn = host::GameObject::Create("seasonIn"),
                      mail = host::GameObject::Create("mail"),
                      activity = host::GameObject::Create("activity"),
                      taskOut = host::GameObject::Create("taskOut"),
                      taskIn = host::GameObject::Create("taskIn"), sign = host::GameObject::Create("sign"),
                      phone = host::GameObject::Create("phone"),
                      signButton = host::GameObject::Create("signButton");
  RP::HubRedDots Get() {
    // Plain pointers, filled in by position: the order must match the members of HubRedDots, and
    // the Dots object has to stay alive while they are used.
    return {seasonOut.get(), seasonIn.get(), mail.get(),  activity.get(),  taskOut.get(),
            taskIn.get(),    sign.get(),     phone.get(), signButton.get()};
  }
};

struct SignButtonCase {
  std::optional<int64_t> diffdays;  // none: no kept reply
  bool code30Open;
  bool shown;
};

TEST_F(RedPointChainTest, SignInEntryByDaysAndItsUnlockCode) {
  // The entry needs its code open and no more than 7 days: 7 shows it, 8 hides it even with the
  // code open. Without a kept reply the days do not hold it back and the code alone decides.
  const std::vector<SignButtonCase> cases{{8, true, false},           {7, true, true},
                                          {7, false, false},          {0, true, true},
                                          {std::nullopt, true, true}, {std::nullopt, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.diffdays ? std::to_string(*c.diffdays) : std::string("no reply"));
    Progress(1, c.code30Open ? 2 : 1);
    gv().enumDataRed.Sign = nullptr;
    if (c.diffdays) {
      auto p = Packet(P::MAIN_DAILYLOG, P::DAILYLOG_ResponseStatusOk);
      p->SetFieldInt("diffdays", *c.diffdays);
      gv().enumDataRed.Sign = p;
    }
    Dots d;
    // Starts the button in the opposite state, so FinishedLink has to set it in both directions
    // for the cases to pass.
    d.signButton->SetActive(!c.shown);
    RP::FinishedLink(d.Get());
    EXPECT_EQ(d.signButton->activeSelf(), c.shown);
  }
}

TEST_F(RedPointChainTest, DotsFollowTheFlagsAndThePhoneIgnoresApplicationsWhileFriendsAreClosed) {
  auto& f = gv().enumHaveRed;
  f = {};
  // Apply is raised although friends are closed. FinishedLink has to drop it and leave it out of
  // the phone's dot, or the phone would light with no mail waiting.
  f.Apply = true;
  f.Achive = true;
  Progress(1, 1);  // "10" closed
  Dots d;
  for (auto* o : {d.phone.get(), d.taskOut.get(), d.taskIn.get(), d.mail.get()}) o->SetActive(false);
  int guideStarts = 0;
  gv().table_action.action_daTing_ViewFinalOver = [&] { ++guideStarts; };
  RP::FinishedLink(d.Get());
  EXPECT_FALSE(f.Apply);
  EXPECT_FALSE(d.phone->activeSelf());
  EXPECT_TRUE(d.taskOut->activeSelf() && d.taskIn->activeSelf()) << "an achievement lights both task dots";
  EXPECT_FALSE(d.mail->activeSelf());
  EXPECT_EQ(guideStarts, 1);
  EXPECT_FALSE(gv().table_action.action_daTing_ViewFinalOver) << "fired and cleared";
  f.Mail = true;
  RP::FinishedLink(d.Get());
  EXPECT_TRUE(d.phone->activeSelf() && d.mail->activeSelf());
  EXPECT_EQ(guideStarts, 1);
}

TEST_F(RedPointChainTest, FriendApplicationsSetTheFlagAndTheDotWhileFriendsAreOpen) {
  auto dot = host::GameObject::Create("friend");
  for (bool open : {false, true}) {
    // Progress(1, 3) opens friends and Progress(1, 1) does not. The application raises Apply both
    // times, but the dot lights only in the open case; FinishedLink is what drops the flag while
    // friends are closed, as the test before shows.
    Progress(1, open ? 3 : 1);
    PublicFriendData::InitApply(true, dot.get());
    dot->SetActive(!open);
    MarkerChain();
    auto p = Packet(P::MAIN_FRIEND, P::FRIEND_ResponseGetFriedApplyList);
    auto one = host::NetPacket::New();
    one->SetFieldInt(F::playerId, 7);
    p->SetField(F::ApplyList, host::Value(host::ValueList{host::Value(one)}));
    Network::OnSocket(P::MAIN_FRIEND, p);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(gv().enumHaveRed.Apply);
    EXPECT_EQ(dot->activeSelf(), open);
  }
}

// ---------------------------------------------------------------------------------------------
// The one-request chains of the screens opened over the hub

TEST_F(RedPointChainTest, SignInAndActivityScreensAskAgainWhenTheyClose) {
  struct Case {
    const char* view;
    std::function<std::function<void()>(std::function<void()>)> make;
    std::string request;
    std::vector<std::string> atOpening;  // what the screen asks for itself
  };
  const std::vector<Case> cases{{"View_SignIn", &RP::SignInCallBackRed, "89-1", {"89-1"}},
                                {"View_Active", &RP::ActiveCallBackRed, "86-11", {"86-22", "86-11"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    int finished = 0;
    bool activeWhenAsked = true;
    gv().enumHaveRed.Active = true;
    auto chain = c.make([&] { ++finished; });
    // The callback in the parameters runs when the screen closes. It notes the Active flag before
    // starting the chain, which shows that the flag was cleared ahead of the request and not by
    // its reply.
    auto params = RP::CallBackRedParams([&] {
      activeWhenAsked = gv().enumHaveRed.Active;
      chain();
    });
    size_t before = server().received().size();
    GameLib::LoadView(c.view, nullptr, false, params);
    ASSERT_TRUE(Open(c.view));
    Seconds(1);
    EXPECT_EQ(Requests(before), c.atOpening) << "only the screen's own requests while it is up";
    before = server().received().size();
    ASSERT_TRUE(views().Click(c.view, 1));
    EXPECT_FALSE(Open(c.view));
    Seconds(2);
    EXPECT_EQ(Requests(before), std::vector<std::string>{c.request});
    EXPECT_EQ(finished, 1);
    if (std::string(c.view) == "View_Active") {
      EXPECT_FALSE(activeWhenAsked) << "cleared before asking";
    }
  }
}

TEST_F(RedPointChainTest, RecentOpponentsMergeByIdKeepingTheNewestTwenty) {
  std::vector<std::string> first;
  // The id is the part before the first star. Nineteen old entries and three new ones, with 5 in
  // both, make 19 + 3 - 1 = 21 ids, one over the limit, so the oldest, 1, goes and 2 is in front.
  for (int i = 1; i <= 19; ++i) first.push_back(std::to_string(i) + "*p" + std::to_string(i) + "*1*1**1");
  PublicFriendData::SaveRecentStringId(first);
  PublicFriendData::SaveRecentStringId(
      std::vector<std::string>{"5*again*2*1**1", "30*new*1*2**1", "31*newer*1*2**1"});
  std::vector<int64_t> ids = StoredRecentIds();
  ASSERT_EQ(ids.size(), 20u);
  EXPECT_EQ(ids.front(), 2) << "the oldest went";
  // The stored order is oldest first. Meeting opponent 5 again moves the id from its old place to
  // the end with the new entries, and the count below makes sure the old one is gone.
  EXPECT_EQ(std::vector<int64_t>(ids.end() - 3, ids.end()), (std::vector<int64_t>{5, 30, 31}));
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 5), 1);
}

}  // namespace
}  // namespace paddock::test
