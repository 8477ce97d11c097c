// The seven-day sign-in: its own status request, the day states and badges, the selected big
// reward and its car with drag and pinch, day clicks before and after the status, the sign
// replies, and the close with CallBackRed. The stand-in server answers 89-1 and 89-2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Other/MainMenuRedPoint.h"
#include "Support/Boot.h"
#include "Support/SimFixture.h"
#include "View/SignIn/SignInBLL.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Rewards.h"
#include "sim/SimMemory.h"
#include "sim/SimViewManager.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
using M = SignInModel;

// The same key opens, finds and releases the window, so every helper and test has to go through
// this constant.
constexpr const char* kSign = "View_SignIn";

// The set-up boots the game and connects it to the gateway before a test body runs. Tests then
// fill the server's reward state through St() before they call Open(), because opening the window
// sends the status request whose answer they check.
class SignInTest : public SimTest {
 protected:
  void SetUp() override {
    RunStartUp(host);
    ConnectGateway(host, "10.0.2.1", 9200);
    auto me = std::make_shared<host::PlayerInfo>();
    me->PlayerId = 880002;
    host.Get<host::GlobalData>().playerInfo = me;
  }
  sim::RewardServer& St() { return server().State<sim::RewardServer>(); }
  // With answer true, half a second of simulated time passes so that the status reply can arrive.
  // With false the caller gets the window before its data and advances the clock itself.
  void Open(bool answer = true) {
    GameLib::LoadView(kSign, nullptr, false, MainMenuRedPoint::CallBackRedParams([this] { ++callBackRed; }));
    if (answer) host.Advance(0.5);
  }
  SignInBLL* Sign() { return GameLib::FindScreen<SignInBLL>(kSign); }
  // Needs the window to be open, since it dereferences whatever Sign() finds.
  const M& S() { return *Sign()->state(); }
  // Joins the names of all the marks shown on the cell, so two marks at once read as
  // "signed+today" and fail an exact comparison. A cell with no mark gives an empty string.
  std::string State(int64_t d) {
    host::GameObject* cell = S().CellOf(d);
    std::string out;
    for (auto [k, name] : {std::pair{M::kSigned, "signed"}, std::pair{M::kMissed, "missed"},
                           std::pair{M::kToday, "today"}, std::pair{M::kFuture, "future"}})
      if (Shown(Entry(cell, k))) out += out.empty() ? name : std::string("+") + name;
    return out;
  }
  bool ClickDay(int64_t d) { return views().ClickObject(*S().CellOf(d)); }
  int Sent(int sub) { return server().Count(P::MAIN_DAILYLOG, sub); }
  bool Toasted(const std::string& text) { return host.LogContains("[view] toast " + text); }
  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  int callBackRed = 0;
};

// The selected reward is the first one whose day is today or later. Today 3 still picks day 3
// (index 1), while today 4 moves on to day 7 (index 2).
TEST_F(SignInTest, TodaySelectsTheBigRewardAndItsCar) {
  // Days 2, 3 and 7 hold the cars 1002, 1003 and 1004.
  const struct {
    int64_t today;
    size_t tip;
    const char* car;
  } cases[] = {
      {1, 0, "car_1002"}, {2, 0, "car_1002"}, {3, 1, "car_1003"}, {4, 2, "car_1004"}, {7, 2, "car_1004"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.today);
    St().today = c.today;
    Open();
    for (size_t t = 0; t < 3; ++t) {
      EXPECT_EQ(Shown(Entry(S().tips[t], M::kSelected)), t == c.tip);
      EXPECT_EQ(Shown(Entry(S().tips[t], M::kNormal)), t != c.tip);
    }
    ASSERT_TRUE(Sign()->car());
    // rfind from position 0 is a prefix test, so a suffix on the object's name does not matter.
    EXPECT_EQ(Sign()->car()->name().rfind(c.car, 0), 0u) << Sign()->car()->name();
    // The window is released and two frames run, so the next case starts from a closed window and
    // has to ask for the status again.
    GameLib::ReleaseView(GameLib::FindView(kSign));
    host.RunFrames(2);
  }
  EXPECT_EQ(Sent(P::DAILYLOG_RequestStatus), 5) << "each opening asks for the status";
}

TEST_F(SignInTest, DayStatesBadgesAndValidityTexts) {
  St().today = 4;
  // The week counts from zero: index 0 is day 1 and index 2 is day 3. Day 2 stays unsigned before
  // today, which makes it missed.
  St().week[0].signedIn = true;
  St().week[2].signedIn = true;
  Open();
  EXPECT_EQ(State(1), "signed");
  EXPECT_EQ(State(2), "missed");
  EXPECT_EQ(State(3), "signed");
  EXPECT_EQ(State(4), "today");
  EXPECT_EQ(State(5), "future");
  host::GameObject* badge = Entry(S().CellOf(1), M::kBadge);
  EXPECT_TRUE(Shown(badge));
  EXPECT_EQ(badge->children().front()->GetComponent<host::UILabel>()->text, "x1000");
  EXPECT_FALSE(Shown(Entry(S().CellOf(2), M::kBadge))) << "a count of 1 shows no badge";
  // The bracket holds the validity: 7天 is seven days, 永久 is permanent.
  EXPECT_EQ(EntryAs<host::UILabel>(S().tips[0], M::kNormalText)->text, "Car 1002(7天)");
  EXPECT_EQ(EntryAs<host::UILabel>(S().tips[2], M::kSelectedText)->text, "Car 1004(永久)");
  EXPECT_EQ(EntryAs<host::UITexture>(S().CellOf(2), M::kQuality)->mainTexture, "rank_C");
}

TEST_F(SignInTest, TodaySignedAfterThatOpensTheDescription) {
  St().today = 2;
  Open();
  ASSERT_TRUE(ClickDay(2));
  host.Advance(0.5);
  EXPECT_EQ(Sent(P::DAILYLOG_RequestSignIn), 1);
  EXPECT_EQ(State(2), "signed");
  EXPECT_TRUE(views().IsOpen("View_PublicEffect")) << "day 2 is a car";
  GameLib::ReleaseView(GameLib::FindView("View_PublicEffect"));
  host.RunFrames(2);
  ASSERT_TRUE(ClickDay(2));
  host.Advance(0.5);
  // The count is still the one from the first click: a signed day opens its item description
  // instead of asking the server again.
  EXPECT_EQ(Sent(P::DAILYLOG_RequestSignIn), 1);
  EXPECT_TRUE(views().IsOpen("View_TipsItem"));
}

TEST_F(SignInTest, ClicksBeforeTheStatusAndOnMissedDaysSendNothing) {
  // The delay keeps the status reply back while day 1 is clicked. The later Advance(3) lets it
  // through and shows that the early click was not stored and sent afterwards.
  server().Script(P::MAIN_DAILYLOG, P::DAILYLOG_RequestStatus, [] {
    sim::ServerRule slow;
    slow.delay = 2;
    return slow;
  }());
  St().today = 1;
  Open(false);
  host.RunFrames(2);
  ASSERT_TRUE(ClickDay(1));
  host.RunFrames(2);
  EXPECT_FALSE(views().IsOpen("View_TipsItem"));
  host.Advance(3);
  EXPECT_EQ(Sent(P::DAILYLOG_RequestSignIn), 0);
  GameLib::ReleaseView(GameLib::FindView(kSign));
  host.RunFrames(2);
  // Without this the second opening would get the delayed reply too, and the half second in Open()
  // would not cover it.
  server().ClearScripts();
  St().today = 3;
  St().week[2].signedIn = false;
  Open();
  // A missed today (the server's week says day 3 is past signing) cannot be signed.
  host::GameObject* cell = S().CellOf(3);
  // The mark is switched on in the cell by hand. The toast then shows that the click obeys this
  // mark although today is 3.
  Entry(cell, M::kMissed)->SetActive(true);
  ASSERT_TRUE(ClickDay(3));
  EXPECT_TRUE(Toasted("已过期，无法签到"));
  host.RunFrames(2);
  EXPECT_EQ(Sent(P::DAILYLOG_RequestSignIn), 0);
}

TEST_F(SignInTest, ARefusedSignInToastsAndChangesNothing) {
  St().today = 5;
  St().signResult = 3;
  Open();
  ASSERT_TRUE(ClickDay(5));
  host.Advance(0.5);
  EXPECT_TRUE(Toasted("签到失败"));
  EXPECT_EQ(State(5), "today");
  EXPECT_FALSE(views().IsOpen("View_TipsItem"));
  EXPECT_FALSE(views().IsOpen("View_PublicEffect"));
}

TEST_F(SignInTest, PinchKeepsTheScaleWithinItsBounds) {
  const struct {
    // The scale moves by 0.004 per unit of delta and stays within 0.5 to 0.7. From 0.6, a delta of
    // 10 gives 0.64 and -5 gives 0.58, while 0.7 with 10 would be 0.74 and is held at 0.7.
    double from, delta, to;
  } cases[] = {{0.7, 10, 0.7}, {0.5, -10, 0.5}, {0.6, 10, 0.64}, {0.6, -5, 0.58}};
  for (const auto& c : cases) EXPECT_NEAR(SignInBLL::PinchScale(c.from, c.delta), c.to, 1e-9);
}

TEST_F(SignInTest, ShortListsAndADayOutsideTheWeekDrawWhatTheyHave) {
  St().signListsShort = true;
  // Day 9 lies past the week, so no cell may read as today and day 7 counts as already gone by.
  St().today = 9;
  Open();
  EXPECT_TRUE(S().isInitOver);
  EXPECT_EQ(State(7), "missed") << "day 7 without entries reads as not signed";
  EXPECT_EQ(S().DayOf(7)->itemId, 0);
  for (int64_t d = 1; d <= 7; ++d) EXPECT_NE(State(d), "today");
}

TEST_F(SignInTest, ACarLoadFinishingAfterTheCloseIsDropped) {
  // The slow load must still be running when the window closes; the check that car() is empty
  // confirms it.
  static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>()).SetAsyncFrames(30);
  Open(false);
  host.Advance(0.3);
  ASSERT_TRUE(Sign());
  EXPECT_FALSE(Sign()->car());
  ASSERT_TRUE(views().Click(kSign, M::type_Main_Close));
  EXPECT_EQ(callBackRed, 1);
  // Gives the load time to finish with its window gone. A callback that touched the closed screen
  // would show up as a script error in the log.
  host.Advance(3);
  EXPECT_FALSE(views().IsOpen(kSign));
  EXPECT_FALSE(host.LogContains("[script error]"));
}

}  // namespace
}  // namespace paddock::test
