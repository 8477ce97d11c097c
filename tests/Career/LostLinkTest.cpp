// The two career requests that go out without the wait overlay (a level's details, a ranked
// run's commit): a lost link while they are out ends in the network-error box after the
// overlay's time-out, a reply that never comes on a live link changes nothing, and a reply, or
// the screen's close, disarms the watch.
#include <ostream>
#include <string>

#include "Career/CareerFixture.h"
#include "Common/Protocal.h"
#include "Support/Boot.h"
#include "Tools/SLoadingTools.h"
#include "View/PVESection/PVESectionBLL.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

class LostLinkTest : public CareerTest {
 public:
  bool BoxShown() { return gv().table_tempValue.isShowMsgBox_NetError && Open("View_MessageBox"); }
  // The chapter screen's tap on the open level 1-2.
  void AskDetails() {
    Progress(1);
    GameLib::LoadView("View_PVESection");
    Frames(1);
    auto* screen = GameLib::FindScreen<PVESectionBLL>("View_PVESection");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(views().ClickObject(*screen->state()->slots[1].root));
    Frames(1);
  }
  // The result of a ranked run on 102, which commits its time.
  void Commit() {
    FinishRankedRun();
    Frames(1);
  }
};

struct Row {
  const char* name;
  int main, sub;
  void (LostLinkTest::*send)();
  const char* screen;  // open until the time-out ("" none)
  sim::ServerRule rule;
  bool closeFirst;  // the screen is closed while the request is out
  bool box;
};
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.name;
}
class LostLinkCase : public LostLinkTest, public ::testing::WithParamInterface<Row> {};

TEST_P(LostLinkCase, EndsInTheBoxOnlyWhenItsLinkIsLost) {
  const Row& r = GetParam();
  if (r.rule.drop || r.rule.disconnect) server().Script(r.main, r.sub, r.rule);
  (this->*r.send)();
  ASSERT_EQ(Sent(r.main, r.sub), 1);
  if (r.closeFirst) views().ReleaseAllViewExclude(gv().ExcludeViewName);
  Seconds(SLoadingTools::iTime_SLoadingTimeout - 1);
  EXPECT_FALSE(BoxShown()) << "not before the time-out";
  if (*r.screen) {
    EXPECT_TRUE(Open(r.screen));
  }
  Seconds(2);
  EXPECT_EQ(BoxShown(), r.box);
  EXPECT_FALSE(Open("View_Sloading")) << "no wait overlay";
}

const Row kRows[] = {
    {"DetailsHangUp",
     P::MAIN_PVE,
     P::PVE_RequestLevelInfo,
     &LostLinkTest::AskDetails,
     "View_PVESection",
     {.disconnect = true},
     false,
     true},
    {"DetailsCutShort",
     P::MAIN_PVE,
     P::PVE_RequestLevelInfo,
     &LostLinkTest::AskDetails,
     "View_PVESection",
     {.disconnect = true, .cutAfter = 20},
     false,
     true},
    {"DetailsNoAnswerOnALiveLink",
     P::MAIN_PVE,
     P::PVE_RequestLevelInfo,
     &LostLinkTest::AskDetails,
     "View_PVESection",
     {.drop = true},
     false,
     false},
    {"DetailsAnswered",
     P::MAIN_PVE,
     P::PVE_RequestLevelInfo,
     &LostLinkTest::AskDetails,
     "View_PVECondition",
     {},
     false,
     false},
    {"DetailsHangUpAfterTheScreenClosed",
     P::MAIN_PVE,
     P::PVE_RequestLevelInfo,
     &LostLinkTest::AskDetails,
     "",
     {.disconnect = true},
     true,
     false},
    {"CommitHangUp",
     P::MAIN_RANK,
     P::RANK_RequestChallengeCommit,
     &LostLinkTest::Commit,
     "View_MapChallengeResult",
     {.disconnect = true},
     false,
     true},
    {"CommitNoAnswerOnALiveLink",
     P::MAIN_RANK,
     P::RANK_RequestChallengeCommit,
     &LostLinkTest::Commit,
     "View_MapChallengeResult",
     {.drop = true},
     false,
     false},
    {"CommitAnswered",
     P::MAIN_RANK,
     P::RANK_RequestChallengeCommit,
     &LostLinkTest::Commit,
     "View_MapChallengeResult",
     {},
     false,
     false},
};
INSTANTIATE_TEST_SUITE_P(Career, LostLinkCase, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace paddock::test
