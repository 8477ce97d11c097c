// The screens that wait for a push (quick match's search, qualifying from matching on, the
// map challenge result until both answers of its commit came): the server answers in full and
// hangs up, and the network-error box follows within the overlay's time-out, or at once on a
// tap of cancel or close; its confirm logs out. On a live link the waits raise nothing, and a
// search's cancel that is never answered ends in the box too.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Common/Protocal.h"
#include "Framework/GameFunction.h"
#include "Match/MatchFixture.h"
#include "Support/Boot.h"
#include "Support/Ending.h"
#include "Tools/SLoadingTools.h"
#include "View/PVPSearching/PVPSearchingModel.h"
#include "View/QualifyingMatch/QualifyingMatchModel.h"
#include "host/Net.h"
#include "sim/Server/Qualifying.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

constexpr double kTimeout = SLoadingTools::iTime_SLoadingTimeout;

class PushWaitTest : public MatchTest {
 public:
  void SetUp() override {
    MatchTest::SetUp();
    match().autoMatch = false;  // a live link keeps the search waiting
    server().State<sim::QualifyingServer>().autoRoom = false;
  }
  bool LinkUp() { return host.Get<host::NetManager>().GateWay().IsConnected(); }
  bool BoxShown() { return gv().table_tempValue.isShowMsgBox_NetError && Open("View_MessageBox"); }

  // Each wait's way in: the request whose answer it waits behind, sent.
  void Search() {
    OpenLobby();
    ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  }
  void Qualify() {
    GameLib::LoadView("View_QualifyingMatch");
    Seconds(0.5);
    ASSERT_TRUE(views().Click("View_QualifyingMatch", QualifyingMatchModel::match));
  }
  void ChallengeResult() { FinishRankedRun(); }
};

struct Wait {
  const char* name;
  void (PushWaitTest::*enter)();
  int main, sub;              // the request answered in full before the hang-up
  int answerMain, answerSub;  // its answer, which must arrive
  const char* screen;         // the waiting screen
  int tap;                    // 0: none; else the button tapped 3 s after the hang-up
};
void PrintTo(const Wait& w, std::ostream* os) {
  *os << w.name;
}
class LostLinkCase : public PushWaitTest, public ::testing::WithParamInterface<Wait> {};

TEST_P(LostLinkCase, EndsInTheBoxWhoseConfirmLogsOut) {
  const Wait& w = GetParam();
  StuckWatch stuck(host);
  server().Script(w.main, w.sub, {.times = 1, .disconnect = true, .cutAfter = 100000});
  (this->*w.enter)();
  ASSERT_TRUE(RunUntil([&] { return !LinkUp(); }, 5)) << "the server hangs up";
  const double lostAt = host.realtimeSinceStartup();
  ASSERT_EQ(Sent(w.main, w.sub), 1);
  EXPECT_GE(CountLog("<- " + Protocal::IdText(w.answerMain, w.answerSub)), 1) << "the answer came in full";
  Frames(2);
  ASSERT_TRUE(Open(w.screen)) << "waiting";
  EXPECT_FALSE(BoxShown());

  if (w.tap) {
    Seconds(3);
    EXPECT_FALSE(BoxShown());
    ASSERT_TRUE(views().Click(w.screen, w.tap));
    Frames(1);
    EXPECT_TRUE(BoxShown()) << "the tap ends the wait at once";
  } else {
    EXPECT_TRUE(RunUntil([&] { return BoxShown(); }, kTimeout)) << "within the time-out";
    EXPECT_LE(host.realtimeSinceStartup() - lostAt, kTimeout + 0.1);
  }
  EXPECT_EQ(CountLog("[view] box 提示: 网络连接异常，请重新登录"), 1) << "one box";
  const Ending end = Judge(host, stuck, false, std::nullopt);
  EXPECT_TRUE(end.ok) << end.where;
  EXPECT_NE(end.where.find("network-error box"), std::string::npos) << end.where;
}

const Wait kWaits[] = {
    {"Search", &PushWaitTest::Search, P::MAIN_ROOM, P::ROOM_TeamQuickMatch, P::MAIN_ROOM,
     P::ROOM_QuickMatching, "View_PVPSearching", 0},
    {"SearchCancelled", &PushWaitTest::Search, P::MAIN_ROOM, P::ROOM_TeamQuickMatch, P::MAIN_ROOM,
     P::ROOM_QuickMatching, "View_PVPSearching", PVPSearchingModel::cancel},
    {"SearchClosed", &PushWaitTest::Search, P::MAIN_ROOM, P::ROOM_TeamQuickMatch, P::MAIN_ROOM,
     P::ROOM_QuickMatching, "View_PVPSearching", PVPSearchingModel::close},
    {"Qualifying", &PushWaitTest::Qualify, P::MAIN_QUALIFYING, P::QUALIFYING_RequestMatch, P::MAIN_QUALIFYING,
     P::QUALIFYING_ResponseMatch, "View_QualifyingMatch", 0},
    {"QualifyingCancelled", &PushWaitTest::Qualify, P::MAIN_QUALIFYING, P::QUALIFYING_RequestMatch,
     P::MAIN_QUALIFYING, P::QUALIFYING_ResponseMatch, "View_QualifyingMatch", QualifyingMatchModel::cancel},
    {"QualifyingClosed", &PushWaitTest::Qualify, P::MAIN_QUALIFYING, P::QUALIFYING_RequestMatch,
     P::MAIN_QUALIFYING, P::QUALIFYING_ResponseMatch, "View_QualifyingMatch", QualifyingMatchModel::close},
    {"ChallengeResult", &PushWaitTest::ChallengeResult, P::MAIN_RANK, P::RANK_RequestChallengeCommit,
     P::MAIN_RANK, P::RANK_ResponseChallengeCommit, "View_MapChallengeResult", 0},
    {"ChallengeResultClosed", &PushWaitTest::ChallengeResult, P::MAIN_RANK, P::RANK_RequestChallengeCommit,
     P::MAIN_RANK, P::RANK_ResponseChallengeCommit, "View_MapChallengeResult", 1},
};
INSTANTIATE_TEST_SUITE_P(Waits, LostLinkCase, ::testing::ValuesIn(kWaits),
                         [](const ::testing::TestParamInfo<Wait>& info) {
                           return std::string(info.param.name);
                         });

// On a live link a wait may last: no box however long, and the waiting screen stays.
TEST_F(PushWaitTest, LiveLinkWaitsRaiseNothing) {
  struct Case {
    const char* name;
    void (PushWaitTest::*enter)();
    const char* screen;
  };
  for (const Case& c : {Case{"search", &PushWaitTest::Search, "View_PVPSearching"},
                        Case{"qualifying", &PushWaitTest::Qualify, "View_QualifyingMatch"}}) {
    (this->*c.enter)();
    Seconds(4 * kTimeout);
    EXPECT_TRUE(Open(c.screen)) << c.name;
    EXPECT_FALSE(BoxShown()) << c.name;
    GameLib::ReleaseView(GameLib::FindView(c.screen));
    Frames(1);
  }
  // Both answers of the commit came: a loss afterwards is the next screen's to notice.
  ChallengeResult();
  Seconds(1);
  host.Get<sim::GameServer>().Disconnect();
  Seconds(2 * kTimeout);
  EXPECT_TRUE(Open("View_MapChallengeResult"));
  EXPECT_FALSE(BoxShown());
}

// The search's cancel goes without the wait overlay: an answer that never comes on a live link
// ends in the box after the time-out; a refusal is an answer and the search goes on.
struct Cancel {
  const char* name;
  bool dropped;     // the server never answers the cancel
  int matchRtCode;  // 1: the server's "timed out" notice sends the automatic cancel; 0: a tap
};
void PrintTo(const Cancel& c, std::ostream* os) {
  *os << c.name;
}
class CancelCase : public PushWaitTest, public ::testing::WithParamInterface<Cancel> {};

TEST_P(CancelCase, WithoutAnAnswerEndsInTheBox) {
  const Cancel& c = GetParam();
  if (c.dropped) server().Script(P::MAIN_ROOM, P::ROOM_NewCancelMatch, {.times = 1, .drop = true});
  match().cancelCode = c.dropped ? 0 : 3;
  match().autoMatch = c.matchRtCode != 0;
  match().matchAfter = 1;
  match().matchRtCode = c.matchRtCode;
  Search();
  ASSERT_TRUE(RunUntil([&] { return Open("View_PVPSearching"); }, 2));
  if (c.matchRtCode == 0) {
    ASSERT_TRUE(views().Click("View_PVPSearching", PVPSearchingModel::cancel));
  }
  ASSERT_TRUE(RunUntil([&] { return Sent(P::MAIN_ROOM, P::ROOM_NewCancelMatch) == 1; }, 5));
  Seconds(kTimeout - 1);
  EXPECT_FALSE(BoxShown()) << "not before the time-out";
  Seconds(1.5);
  EXPECT_EQ(BoxShown(), c.dropped);
  EXPECT_TRUE(Open("View_PVPSearching"));
}
INSTANTIATE_TEST_SUITE_P(Search, CancelCase,
                         ::testing::Values(Cancel{"Dropped", true, 0}, Cancel{"Refused", false, 0},
                                           Cancel{"AutomaticDropped", true, 1}),
                         [](const ::testing::TestParamInfo<Cancel>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace paddock::test
