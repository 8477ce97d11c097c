// The player card: what it asks for at opening, the game and real information it shows, the car
// tab's stars and tier, Back by scene and origin, the rename's answer, the drivers it builds
// under the wait overlay; the other player's card: friend buttons, block results, delete, the
// car list; the profile editor: what each field sends or toasts.
#include <functional>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Other/PublicFriendData.h"
#include "Social/SocialFixture.h"
#include "Support/Ending.h"
#include "Support/LocalTime.h"
#include "Tools/SLoadingTools.h"
#include "View/PersonalInfo/OtherPersonalInfoBLL.h"
#include "View/PersonalInfo/PersonalInfoBLL.h"
#include "View/PersonalInfo/RealInfoBLL.h"
#include "sim/Server/PersonalInfo.h"
#include "sim/Server/Popups.h"
#include "sim/SimEngine.h"
#include "sim/SimModels.h"
#include "sim/SimScene.h"
#include "sim/SimUi.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using M = PersonalInfoModel;
using D = GameValue::EnumDetailsType;

constexpr int64_t kFriend = 880101;  // a friend of the stand-in server's
// Absent from the friend list, so its card offers the add button where kFriend's offers delete and
// block.
constexpr int64_t kStranger = 880555;

// Drives the card through the same calls and taps a player makes, against a scripted server. Tests
// set the server's state first, open the card, let virtual time pass so the answers arrive, then
// read the widgets, the log and the packets sent.
class CardTest : public SocialTest {
 protected:
  // The friend and block lists are asked for and given a second to arrive, so friendship is known
  // before a card opens. ResetWaits comes last: overlay counts raised during set-up would
  // otherwise be mixed into the tests' Waits() checks.
  void SetUp() override {
    SocialTest::SetUp();
    PublicFriendData::FriendSend();
    PublicFriendData::ShieldListSend();
    Seconds(1);
    sim::SimEngine::Of(host).ActivateScene("Map_PDK_DaTing");
    me().currentCar = std::make_shared<host::CarVO>(host::CarVO::New(301));  // the hub's car
    ResetWaits();
  }
  // Null while no card is open, which the tests use to see that it closed. View() dereferences the
  // result, so it may be called only while the card is up.
  PersonalInfoBLL* Card() { return GameLib::FindScreen<PersonalInfoBLL>("View_PersonalInfo"); }
  M& View() { return Card()->view(); }
  sim::CardServer& cards() { return server().State<sim::CardServer>(); }
  host::PlayerInfo& me() { return *global().playerInfo; }
  // The index follows the Field enum of EditsSendTheFieldsOrToast: 0 age, 1 birthday, 2 city, 3
  // signature. Reordering one without the other would put the text into the wrong input.
  host::UIInput* UIInputOf(int field) {
    host::UIInput* inputs[] = {View().inputAge, View().inputBirthday, View().inputCity,
                               View().inputSignature};
    return inputs[field];
  }
  // Opens the card (no id: the own card) and lets its replies and the driver come.
  void OpenCard(std::optional<int64_t> id, std::function<void()> back = {}) {
    GameFunction::ClickSendOtherPlayer(id, std::move(back));
    Seconds(1);
  }
  // The ASSERT leaves this helper and not the test: after a failed tap the failure is recorded but
  // the caller runs on.
  void Tap(int id) { ASSERT_TRUE(views().Click("View_PersonalInfo", id)); }
  // A role-information reply nobody asked for, used to hand the card a second answer for a driver
  // it already has. Its numbers are set by hand because it goes in through Arrive.
  PacketPtr RoleInfo(int64_t id) {
    auto p = sim::server::RoleInfo(server(), id);
    p->protocolMain = P::MAIN_ACCOUNT;
    p->protocolSub = P::ACCOUNT_GetOtherRoleInfoOK;
    return p;
  }
  // Names come in child order, so comparing the whole vector checks which places are lit and not
  // just how many.
  std::vector<std::string> Sprites(host::GameObject* group) {
    std::vector<std::string> out;
    for (const auto& c : group->children()) out.push_back(c->GetOrCreate<host::UISprite>()->spriteName);
    return out;
  }
};

TEST_F(CardTest, OpeningAsksAndShowsTheOwnCard) {
  // Values chosen to reach particular branches: a season level with tickets gives the high icon,
  // while rank 0 and a lover record with no time and no name both read 无.
  gv().SeasonData.PlayerSeasonLv = 6;
  gv().SeasonData.SeasonTickets = true;
  me().qualifyRank = 0;
  me().loverData = {0, ""};
  // The team bar is shown first, otherwise its being hidden below would prove nothing.
  GameFunction::ShowHideTeamUI(true);
  const size_t sent = Sent();
  OpenCard(std::nullopt);
  ASSERT_TRUE(Card());
  // Requests lists what went out since the mark as main-sub pairs, in sending order, so a request
  // added or moved at opening fails here.
  EXPECT_EQ(Requests(sent), (std::vector<std::string>{"22-1", "10-82", "10-92"}));
  EXPECT_EQ(LastSent(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfo)->GetField(F::otherPlayerId).asInt(), kMe);
  EXPECT_FALSE(View().isOtherPlayer);
  EXPECT_TRUE(gv().IsViewPersonal);
  EXPECT_FALSE(GameFunction::IsTeamViewShow()) << "the bar hides for the card";
  EXPECT_EQ(View().labelName->text, "疾风车手");
  EXPECT_EQ(View().labelId->text, std::to_string(kMe));
  EXPECT_EQ(View().labelHearts->text, "12") << "the reply is the own id's";
  EXPECT_EQ(View().labelRankCurr->text, "无");
  EXPECT_EQ(View().labelRankHigh->text, "无");
  EXPECT_EQ(View().labelLoverDate->text, "无");
  EXPECT_EQ(View().labelSeason->text, "6");
  EXPECT_EQ(View().textureSeason->mainTexture, "icon_season_high");
  // An own card has none of the friend buttons and all of the edit buttons.
  // FriendButtonsByFriendshipAndBlacklist checks the other side.
  for (host::GameObject* b : {View().btnDel, View().btnShield, View().btnAdd}) EXPECT_FALSE(b->activeSelf());
  for (host::GameObject* b : View().sendButtons) EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(Waits(), 0) << "the driver is built and its overlay closed";
  EXPECT_FALSE(View().objRoleParent->children().empty());
  // Tabs: the car tab hides the driver and the close-up entry.
  EXPECT_EQ(View().gridLeft->children().size(), 3u);
  ASSERT_TRUE(views().ClickObject(*View().gridLeft->children()[2]));
  EXPECT_FALSE(View().objRoleRoot->activeSelf());
  EXPECT_FALSE(View().btnEnter3D->activeSelf());
  EXPECT_TRUE(View().pages[2]->activeSelf());
  EXPECT_FALSE(View().pages[0]->activeSelf());
}

// The lover date is the local date of the server's UTC time.
TEST_F(CardTest, TheLoverDateInTheDevicesZone) {
  struct Case {
    Zone zone;
    int64_t since;
    const char* text;
  };
  // 2023-11-14 22:13 UTC; 2024-03-10 04:30 UTC (western standard time); 2024-03-11 04:30 UTC
  // (western daylight saving: 00:30, where standard time would give the day before).
  const Case cases[] = {
      {Zone::East8, 1700000000, "2023:11:15"}, {Zone::Utc, 1700000000, "2023:11:14"},
      {Zone::West5, 1700000000, "2023:11:14"}, {Zone::East8, 1710045000, "2024:03:10"},
      {Zone::Utc, 1710045000, "2024:03:10"},   {Zone::West5, 1710045000, "2024:03:09"},
      {Zone::East8, 1710131400, "2024:03:11"}, {Zone::Utc, 1710131400, "2024:03:11"},
      {Zone::West5, 1710131400, "2024:03:11"},
  };
  // The first row: 22:13 UTC plus eight hours is 06:13 of the next day, hence the 15th. The sixth:
  // 04:30 UTC less five hours is 23:30 of the day before, hence March 9. A day later daylight
  // saving makes it less four, 00:30, hence the 11th.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ZoneName(c.zone)) + " " + c.text);
    // Zone and date are both in place before the card opens, because the label is read from that
    // opening. The release at the end of the row makes the next one build its label anew.
    SetZone(host, c.zone);
    me().loverData = {c.since, "晨跑者"};
    OpenCard(std::nullopt);
    ASSERT_TRUE(Card());
    EXPECT_EQ(View().labelLoverDate->text, c.text);
    GameLib::ReleaseAllViewExclude();
  }
}

TEST_F(CardTest, RanksAndRealInformationWithTheirDefaults) {
  struct Case {
    int64_t rank;
    sim::CardServer::RealInfo real;
    std::vector<std::string> labels;  // rank, age, birthday, city, signature
  };
  // The first row leaves the server's real information empty and expects the card's own default
  // for each field. The second fills all of it and expects it unchanged. Rank 0 is a word without
  // a picture, rank 3 a picture without a word.
  const Case cases[] = {
      {0, {}, {"无", "999", "01年1月", "帝都", "这人很勤快，收拾的什么都没留下。"}},
      {3, {27, "3月4日", "杭州", "快"}, {"", "27", "3月4日", "杭州", "快"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    cards().qualifyRank = c.rank;
    cards().real[kStranger] = c.real;
    OpenCard(kStranger);
    EXPECT_EQ(View().labelRankCurr->text, c.labels[0]);
    EXPECT_EQ(View().labelRankHigh->text, c.labels[0]);
    EXPECT_EQ(View().textureRankCurr->mainTexture.empty(), c.rank < 1);
    // The server state here has one rank value, and both the current and the highest place are
    // expected to show it.
    EXPECT_EQ(View().textureRankCurr->mainTexture, View().textureRankHigh->mainTexture);
    EXPECT_EQ(View().labelAge->text, c.labels[1]);
    EXPECT_EQ(View().labelBirthday->text, c.labels[2]);
    EXPECT_EQ(View().labelCity->text, c.labels[3]);
    EXPECT_EQ(View().labelSignature->text, c.labels[4]);
    EXPECT_EQ(View().labelSeason->text, "") << "no season on another player's card";
    GameLib::ReleaseView(GameLib::FindView("View_PersonalInfo"));
  }
}

TEST_F(CardTest, StarsAndTierByStarLevel) {
  struct Case {
    int star;
    int lit;
    const char* tier;
  };
  // Five stars fill a tier. Level 7 is one full tier and two more: tier 1, two lit. Exact
  // multiples stay on the tier they complete, so 10 is tier 1 with five lit and not tier 2 with
  // none. Level 0 lights nothing, and 26 goes to tier 5 with the full row lit instead of one star.
  const Case cases[] = {{0, 0, "rankbg1_0"},  {5, 5, "rankbg1_0"},  {7, 2, "rankbg1_1"},
                        {10, 5, "rankbg1_1"}, {25, 5, "rankbg1_4"}, {26, 5, "rankbg1_5"}};
  OpenCard(kStranger);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    host::CarVO car = host::CarVO::New(1003);
    car.starLevel = c.star;
    car.CarName = "车";
    std::vector<host::CarVO> list{car};
    // Draw_Cars is called directly with a one-car list, so the level under test does not depend on
    // the server's car reply.
    Card()->Draw_Cars(&list);
    // Starts from five unlit stars and lights the first ones, so the check also fails if stars
    // light from the wrong end.
    std::vector<std::string> want(5, "cheku_006");
    for (int i = 0; i < c.lit; ++i) want[static_cast<size_t>(i)] = "cheku_003";
    EXPECT_EQ(Sprites(View().objStars), want);
    EXPECT_EQ(View().spriteTier->spriteName, c.tier);
    EXPECT_EQ(View().spriteQuality->spriteName, "rank_B");
    EXPECT_EQ(View().carCurr, 1003);
  }
}

TEST_F(CardTest, TheCarListKeepsOwnedCarsStillInTime) {
  OpenCard(kStranger);
  // End times are server (UTC) seconds; a day either side is past or in time in any zone.
  const int64_t now = host.LocalNowSeconds();
  struct Car {
    int64_t id;
    int64_t end;
    bool have;
  };
  struct Case {
    const char* what;
    std::vector<Car> cars;
    std::vector<std::string> listed;
    int64_t selected;
    bool drags;
  };
  // An end time of 0 counts as still in time. In the row with the expired car first, 1001 is
  // dropped from the list and the selection becomes 0: it does not move on to 1002, the one car
  // left.
  const Case cases[] = {
      {"two cars", {{1001, 0, true}, {1002, now + 86400, true}}, {"1001", "1002"}, 1001, false},
      {"three cars drag",
       {{1001, 0, true}, {1002, 0, true}, {1003, 0, true}},
       {"1001", "1002", "1003"},
       1001,
       true},
      {"expired first", {{1001, now - 86400, true}, {1002, 0, true}}, {"1002"}, 0, false},
      {"not owned", {{1001, 0, false}}, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<host::CarVO> list;
    for (const Car& k : c.cars) {
      host::CarVO car = host::CarVO::New(k.id);
      car.end_time = k.end;
      car.IsHave = k.have;
      list.push_back(car);
    }
    Card()->Draw_Cars(&list);
    std::vector<std::string> listed;
    for (const auto& [id, car] : View().tableCars) listed.push_back(id);
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(View().gridCar->children().size(), c.listed.size());
    EXPECT_EQ(View().carCurr, c.selected) << "the given list's first car is the one selected";
    // back() on an empty list is undefined, hence the guard for the row that lists nothing. Tiles
    // hang 245 apart, so the last of three sits at -490 and a single one at 0.
    if (!c.listed.empty()) {
      host::GameObject* second = View().gridCar->children().back().get();
      EXPECT_EQ(second->localPosition.y, -245.0 * static_cast<double>(c.listed.size() - 1));
    }
  }
}

// Back by scene and origin: what runs the opener's callback, what closes, what opens the hub.
TEST_F(CardTest, BackBySceneAndOrigin) {
  struct Case {
    const char* scene;
    D origin;
    bool other;
    bool callback;
    bool hub;
    bool otherScreenKept;  // a screen under the card survives
  };
  // In the hub, a card opened from the team clears the other screens and opens the main menu
  // without calling back, and the own card also returns to the menu. Another player's card with a
  // chat origin or none calls back instead. The garage and home rows call back whatever the
  // origin. The race row does both, and the hub scene is loaded.
  const Case cases[] = {
      {"Map_PDK_DaTing", D::InTeam, true, false, true, false},
      {"Map_PDK_DaTing", D::InChat, true, true, false, true},
      {"Map_PDK_DaTing", D::InFriendChat, true, true, false, true},
      {"Map_PDK_DaTing", D::None, true, true, false, true},
      {"Map_PDK_DaTing", D::None, false, false, true, true},
      {"Map_PDK_Garage", D::InTeam, true, true, false, true},
      {"Map_PDK_Home", D::None, false, true, false, true},
      {"Map_Race_01", D::None, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(static_cast<int>(c.origin)) +
                 (c.other ? " other" : " own"));
    sim::SimEngine::Of(host).ActivateScene(c.scene);
    // Loaded before the card, so that it lies underneath and shows whether Back clears the other
    // screens or just the card.
    GameLib::LoadView("View_About");
    // The two channels differ on purpose: after Back the current one equals WORLD only if the old
    // channel was restored, which is expected for the two chat origins.
    gv().oldChatChannel = GameValue::EnumChatChannel::WORLD;
    gv().eChatChannel = GameValue::EnumChatChannel::PRIVATE;
    // The origin has to be set before the card opens. Back consumes it: each row expects None
    // afterwards, so it cannot steer a later card.
    gv().TypeDetailsBack = c.origin;
    int calls = 0;
    OpenCard(c.other ? std::optional<int64_t>(kStranger) : std::nullopt, [&] { ++calls; });
    ASSERT_TRUE(Card());
    Tap(M::close);
    // Long enough for the race row, where Back also has to change the scene and close the loading
    // screen.
    Seconds(3);
    EXPECT_FALSE(Card());
    EXPECT_EQ(calls, c.callback ? 1 : 0);
    EXPECT_EQ(Open("View_MainMenu"), c.hub);
    EXPECT_EQ(Open("View_About"), c.otherScreenKept);
    EXPECT_EQ(gv().TypeDetailsBack, D::None);
    EXPECT_FALSE(gv().IsViewPersonal);
    EXPECT_EQ(sim::SimEngine::Of(host).ActiveSceneName(), c.hub ? "Map_PDK_DaTing" : c.scene);
    EXPECT_EQ(gv().eChatChannel == GameValue::EnumChatChannel::WORLD,
              c.origin == D::InChat || c.origin == D::InFriendChat);
    EXPECT_FALSE(Open("View_Loading"));
    EXPECT_LE(Waits(), 0) << "no overlay count left";
    GameLib::ReleaseAllViewExclude();
    // Rows share one client, so screens and overlay counts are cleared before the next scene is
    // set up.
    ResetWaits();
  }
}

// The driver turns on a horizontal drag only; the close-up's exit runs once however often Back
// is pressed during it, and the height buttons do nothing while it runs.
TEST_F(CardTest, DragAndTheCloseUp) {
  OpenCard(kStranger);
  host::GameObject& parent = *View().objRoleParent;
  auto& fingers = static_cast<sim::FingerGestures&>(host.Get<host::FingerGestures>());
  host::GestureInfo drag;
  drag.delta = {0, 30, 0};
  fingers.HalfDrag(drag);
  EXPECT_EQ(parent.localEulerAngles.y, 0) << "mostly vertical: no turn";
  // Now the horizontal part is the larger one. The turn is its negative in degrees, 30 to -30, and
  // the vertical 5 adds nothing.
  drag.delta = {30, 5, 0};
  fingers.HalfDrag(drag);
  EXPECT_EQ(parent.localEulerAngles.y, -30);

  Tap(M::enter3D);
  EXPECT_EQ(parent.localEulerAngles.y, 0) << "turned back for the close-up";
  EXPECT_FALSE(View().obj_UI2D->activeSelf());
  EXPECT_TRUE(View().objBackMark->activeSelf());
  EXPECT_TRUE(View().script_UI3DBgSubViewCtrl->in3DView());
  // A held button, played as one press per frame. Sixty of them are expected to reach the upper
  // limit and stop there instead of lifting the driver further.
  for (int i = 0; i < 60; ++i) {
    Tap(M::type_Main_LongTap);
    host.RunFrames(1);
  }
  EXPECT_NEAR(parent.localPosition.y, 0.87, 0.02) << "held up to the highest place";
  // The first Back starts the exit, and the height is read right after it. The second Back and the
  // lift press come with no frame between, so both fall inside the running exit.
  Tap(M::close);
  const double height = parent.localPosition.y;
  Tap(M::close);
  Tap(M::type_Main_LongTap);
  EXPECT_EQ(parent.localPosition.y, height) << "no lift while the exit runs";
  Seconds(1);
  // The sub-view records its calls. A second exit started by the repeated Back would make this
  // three.
  EXPECT_EQ(View().script_UI3DBgSubViewCtrl->calls.size(), 2u) << "one enter, one exit";
  EXPECT_TRUE(View().obj_UI2D->activeSelf());
  EXPECT_FALSE(View().objBackMark->activeSelf());
  EXPECT_FALSE(View().btnLongTapUp->activeSelf());
  EXPECT_NEAR(parent.localPosition.x, -0.0483, 1e-9);
  EXPECT_TRUE(Card()) << "the 2D panel's Back is the next one";
}

TEST_F(CardTest, TheRenameAnswersOnlyTheCardsRename) {
  OpenCard(std::nullopt);
  size_t line = LogSize();
  // A balance push arrives under the same number as the rename's answer. With no rename under way
  // the card must leave it alone: no toast, and the name stays.
  sim::PushBalances(server());
  Seconds(0.5);
  EXPECT_TRUE(Toasts(line).empty()) << "an unrelated 10-45";
  EXPECT_EQ(View().labelName->text, "疾风车手");
  struct Case {
    const char* input;
    int64_t renamed;
    std::vector<std::string> toasts;
    bool sends;
  };
  // The first three inputs are turned down on the client, so nothing is sent although the server
  // would have accepted. The last two send the same name and differ only in the server's answer.
  // The success comes last because the name is checked after the loop.
  const Case cases[] = {
      {"", 1, {"请输入新名字"}, false},
      {"新 名", 1, {"含有非法字符 请正确填写昵称"}, false},
      {"新*名", 1, {"含有非法字符 请正确填写昵称"}, false},
      {"极速", 0, {"命名失败"}, true},
      {"极速", 1, {"极速 命名成功"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    cards().renamed = c.renamed;
    View().inputName->value = c.input;
    // The log and the packet list keep growing over the rows, so each row marks its own start.
    line = LogSize();
    const size_t sent = Sent();
    Tap(M::change_name);
    Seconds(0.5);
    EXPECT_EQ(Toasts(line), c.toasts);
    EXPECT_EQ(Requests(sent).size(), c.sends ? 1u : 0u);
  }
  EXPECT_EQ(View().labelName->text, "极速");
  EXPECT_EQ(me().PlayerName, "极速");
}

// A driver under the wait overlay: each count it shows is closed, also for a second reply that
// finds the driver built, and a build after the card went does nothing.
TEST_F(CardTest, DriversLeaveNoOverlayCountBehind) {
  OpenCard(kFriend);
  ASSERT_FALSE(View().objRoleParent->children().empty());
  EXPECT_EQ(Waits(), 0);
  // Checked without letting time pass: a count closed by a later step would still show here.
  Arrive(RoleInfo(kFriend));
  EXPECT_EQ(Waits(), 0) << "a driver already there: the count closes at once";
  Arrive(RoleInfo(kFriend));
  Arrive(RoleInfo(kFriend));
  // One second beyond the 15-second time-out, so a count left open by either of the two replies
  // would have put its error into the log.
  Seconds(16);
  EXPECT_FALSE(host.LogContains("网络连接异常")) << "no 15-second time-out";

  auto& figures = sim::SimFigures::Of(host);
  GameLib::ReleaseView(GameLib::FindView("View_PersonalInfo"));
  GameFunction::ClickSendOtherPlayer(kStranger);
  Seconds(0.25);  // the role information is in, its driver not yet built
  // Proves the card is released in the middle of a build. Were the driver already finished, the
  // zero below would hold for the wrong reason.
  ASSERT_GT(Waits(), 0);
  GameLib::ReleaseView(GameLib::FindView("View_PersonalInfo"));
  EXPECT_EQ(Waits(), 0) << "the card's counts go with it";
  // The build is left to run out after its card has gone. It must finish without leaving a
  // CloseLoading handler set.
  Seconds(2);
  EXPECT_EQ(figures.Pending(), 0) << "the build ended with the card gone";
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::CloseLoading));
  Seconds(16);
  EXPECT_FALSE(host.LogContains("网络连接异常"));
}

// The error is pushed without a request from the card, and the server's own text is what the toast
// shows.
TEST_F(CardTest, IpdErrorsToast) {
  OpenCard(kStranger);
  const size_t line = LogSize();
  sim::server::PushIpdError(server(), "服务器维护中");
  Seconds(0.5);
  EXPECT_EQ(Toasts(line), std::vector<std::string>{"服务器维护中"});
}

// ------------------------------------------------------------------ the other player's card

TEST_F(CardTest, FriendButtonsByFriendshipAndBlacklist) {
  struct Case {
    int64_t id;
    bool blocked;
    bool isFriend;
    const char* caption;
  };
  for (const Case& c : {Case{kFriend, false, true, "屏蔽好友"}, Case{kFriend, true, true, "已经屏蔽"},
                        Case{kStranger, false, false, "屏蔽好友"}}) {
    SCOPED_TRACE(std::to_string(c.id) + (c.blocked ? " blocked" : ""));
    // Put straight into the client's list, and before opening, since the caption is expected to be
    // right as soon as the card is up.
    if (c.blocked) PublicFriendData::State().TableBlackList.insert(c.id);
    OpenCard(c.id);
    EXPECT_EQ(View().btnDel->activeSelf(), c.isFriend);
    EXPECT_EQ(View().btnShield->activeSelf(), c.isFriend);
    EXPECT_EQ(View().btnAdd->activeSelf(), !c.isFriend);
    EXPECT_EQ(View().labelShield->text, c.caption);
    EXPECT_EQ(View().isBlackOther, c.blocked);
    for (host::GameObject* b : View().sendButtons) EXPECT_FALSE(b->activeSelf()) << "no editing";
    const size_t line = LogSize();
    if (c.isFriend) {
      // The log is never emptied between rows, so the box is counted as a difference. A plain
      // search would still find the first row's box when the blocked friend's tap opens none.
      const int boxes = CountLog("[view] box 提示: 屏蔽<夜影>的信息");
      Tap(M::shield);
      EXPECT_EQ(CountLog("[view] box 提示: 屏蔽<夜影>的信息") - boxes, c.blocked ? 0 : 1);
    } else {
      const size_t sent = Sent();
      Tap(M::add);
      Seconds(0.5);
      EXPECT_EQ(Requests(sent).size(), 1u);
      EXPECT_EQ(LastSent(P::MAIN_FRIEND, P::FRIEND_RequestApplyAddFriend)->GetField(F::applyId).asInt(),
                kStranger);
      EXPECT_EQ(Toasts(line), std::vector<std::string>{"好友申请已发送"});
    }
    GameLib::ReleaseAllViewExclude();
    PublicFriendData::State().TableBlackList.erase(c.id);
  }
}

TEST_F(CardTest, BlockResults) {
  struct Case {
    int64_t result;
    std::vector<std::string> toasts;
    bool blocked;
  };
  // Result 0 blocks, and the two negative ones are refusals with their own toast. An unknown value
  // such as 9 gives no toast and only a log entry. It is the last row because that entry would
  // stay in the log and break the check for rows after it.
  const Case cases[] = {{0, {"已把该玩家添加到屏蔽列表"}, true},
                        {-1, {"该玩家已在屏蔽列表"}, false},
                        {-2, {"你的屏蔽列表已满"}, false},
                        {9, {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    cards().blockResult = c.result;
    OpenCard(kFriend);
    Tap(M::shield);
    // Marked after the box is open and before it is confirmed, so the toasts compared come from
    // the answer.
    const size_t line = LogSize();
    ASSERT_TRUE(views().Click("View_MessageBox", 2)) << "the box's left button blocks";
    Seconds(0.5);
    EXPECT_EQ(Toasts(line), c.toasts);
    EXPECT_EQ(View().labelShield->text, c.blocked ? "已经屏蔽" : "屏蔽好友");
    EXPECT_EQ(PublicFriendData::JudgeInBlack(kFriend).has_value(), c.blocked);
    EXPECT_EQ(host.LogContains("添加黑名单的返回值错误 result:9"), c.result == 9);
    EXPECT_TRUE(Card()) << "blocking keeps the card and the friendship";
    EXPECT_TRUE(View().btnDel->activeSelf());
    GameLib::ReleaseAllViewExclude();
    // The block is taken out of the client's list and the server's. Otherwise the next row would
    // open on a friend already blocked, whose button opens no box.
    PublicFriendData::State().TableBlackList.erase(kFriend);
    server().State<sim::SocialServer>().blacks.clear();
  }
}

// Block confirmed twice before its answer, and again after a refusal: the link stays up, so no
// network-error box may follow, and the card still closes.
TEST_F(CardTest, BlocksTappedAgainBeforeOrAfterTheirAnswer) {
  for (int64_t result : {0, -1}) {
    SCOPED_TRACE(result);
    cards().blockResult = result;
    OpenCard(kFriend);
    // The server's count runs over both rounds, so it is compared with its value at the start of
    // the round.
    const int asked = server().Count(P::MAIN_FRIEND, P::FRIEND_RequestAddBlackList);
    const size_t line = LogSize();
    auto block = [&] {
      Tap(M::shield);
      ASSERT_TRUE(views().Click("View_MessageBox", 2));
    };
    block();
    // No time passes between the two confirmations, so the second comes while the first is
    // unanswered and must not be sent.
    block();
    Seconds(0.5);
    EXPECT_EQ(server().Count(P::MAIN_FRIEND, P::FRIEND_RequestAddBlackList) - asked, 1)
        << "one block at a time";
    EXPECT_EQ(Toasts(line).size(), 1u);
    // A refusal leaves the friend unblocked, so the button opens its box again and a second
    // request goes out. After a success there would be no box to click, and block() would fail.
    if (result != 0) {
      // The answer used the card's slot: this one's answer reaches nobody here.
      block();
      Seconds(0.5);
      EXPECT_EQ(server().Count(P::MAIN_FRIEND, P::FRIEND_RequestAddBlackList) - asked, 2);
    }
    // Longer than the 15-second time-out: a request still counted as unanswered would have raised
    // the network-error box by now.
    Seconds(20);
    EXPECT_FALSE(Look(host).netBox);
    ASSERT_TRUE(Card());
    Tap(M::close);
    Seconds(3);
    EXPECT_FALSE(Card());
    GameLib::ReleaseAllViewExclude();
    PublicFriendData::State().TableBlackList.erase(kFriend);
    server().State<sim::SocialServer>().blacks.clear();
  }
}

// Deleting a friend: the card closes when its opener registered a delete handler, after the
// store's dispatch; without one the card stays as it is.
TEST_F(CardTest, DeleteClosesTheCardOnlyThroughTheOpenersHandler) {
  for (bool handler : {true, false}) {
    SCOPED_TRACE(handler);
    // Added to the server anew in each round, since the delete in the round before may have
    // removed it. The list is then fetched again so the card sees a friend.
    server().State<sim::SocialServer>().friends.push_back(sim::SocialPlayer::Of(880109, "老友", 9, 1));
    PublicFriendData::FriendSend();
    Seconds(1);
    int calls = 0;
    OpenCard(880109, [&] { ++calls; });
    ASSERT_TRUE(View().btnDel->activeSelf());
    Tap(M::del);
    // Registered after the delete tap and before the confirmation, so it is in place when the
    // server's answer is dispatched.
    if (handler)
      PublicFriendData::State().CallDelegate = [](const PacketPtr& reply, std::optional<int64_t>) {
        PublicFriendData::DelFriend(reply);
      };
    ASSERT_TRUE(views().Click("View_MessageBox", 2));
    Seconds(1);
    // The card being gone and the opener's callback having run must go together: both with the
    // handler, neither without it.
    EXPECT_EQ(Card() == nullptr, handler);
    EXPECT_EQ(calls, handler ? 1 : 0);
    EXPECT_EQ(Waits(), 0);
    GameLib::ReleaseAllViewExclude();
    // The store outlives the round, and a handler left in it would be found by whatever runs next.
    PublicFriendData::State().CallDelegate = nullptr;
  }
}

TEST_F(CardTest, ACarReplyWhoseCountExceedsItsLists) {
  OpenCard(kStranger);
  auto p = Packet(P::MAIN_GARAGE, P::GARAGE_RespondOtherCarIdList);
  // The count says 5, with two ids, two star values and one end time. The ids decide how many cars
  // are listed, the other lists are matched by position, and the end time absent for 1004 reads as
  // 0, which keeps it listed.
  p->SetFieldInt(F::count, 5);
  p->SetField(F::car_ids, host::NetPacket::IntList({1002, 1004}));
  p->SetField(F::end_times, host::NetPacket::IntList({0}));
  p->SetField(F::stars, host::NetPacket::IntList({12, 3}));
  Arrive(p);
  std::vector<std::string> listed;
  for (const auto& [id, car] : View().tableCars) listed.push_back(id);
  EXPECT_EQ(listed, (std::vector<std::string>{"1002", "1004"}));
  EXPECT_EQ(View().tableCars["1004"].starLevel, 3);
  EXPECT_EQ(View().tableCars["1004"].end_time, 0);
  EXPECT_EQ(View().carCurr, 1002);
  EXPECT_EQ(View().labelCarName->text, "Car 1002");
}

// ------------------------------------------------------------------ the profile editor

TEST_F(CardTest, EditsSendTheFieldsOrToast) {
  // The order is shared with the buttons below and with UIInputOf, both of which are indexed by
  // it.
  enum Field { Age, Birth, City, Sign };
  struct Case {
    const char* what;
    Field field;
    std::string input;
    std::string toast;              // "" : sends
    std::vector<std::string> sent;  // age, birthday, city (combined) or the signature
  };
  const int buttons[] = {M::change_age, M::change_birth, M::change_city, M::change_sign};
  // Ages are compared as numbers, so "020" is the same as 20 and counts as no change. Age,
  // birthday and city travel in one packet: changing one field sends the other two with their
  // current values, as in 21, 5月, 北京. The signature has a packet of its own.
  const Case cases[] = {
      {"no age", Age, "", "三位以内数字", {}},
      {"age not a number", Age, "2a", "三位以内数字", {}},
      {"age of four digits", Age, "1234", "三位以内数字", {}},
      {"same age", Age, "020", "没有修改", {}},
      {"new age", Age, "21", "", {"21", "5月", "北京"}},
      {"no birthday", Birth, "", "只能输入中文、英文、数字", {}},
      {"same birthday", Birth, "5月", "没有修改", {}},
      {"new birthday", Birth, "6月", "", {"20", "6月", "北京"}},
      {"no city", City, "", "只能输入中文、英文、数字", {}},
      {"new city", City, "上海", "", {"20", "5月", "上海"}},
      {"same signature", Sign, "旧话", "没有修改", {}},
      {"new signature", Sign, "新话", "", {"新话"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written again for each row, because an accepted edit changes the values the next row's
    // "same" and "new" are measured against.
    cards().real[kMe] = {20, "5月", "北京", "旧话"};
    OpenCard(std::nullopt);
    UIInputOf(c.field)->value = c.input;
    const size_t line = LogSize(), sent = Sent();
    Tap(buttons[c.field]);
    Seconds(0.5);
    const std::vector<std::string> asked = Requests(sent);
    if (!c.toast.empty()) {
      EXPECT_EQ(Toasts(line), std::vector<std::string>{c.toast});
      EXPECT_TRUE(asked.empty());
    } else {
      EXPECT_EQ(Toasts(line), std::vector<std::string>{"修改成功"});
      ASSERT_EQ(asked.size(), 1u);
      // Sent() was taken before the tap, so it is the index of the first packet after it. The
      // ASSERT on the size must come first, or this could read past the end.
      const host::NetPacket& p = *server().received()[sent].packet;
      if (c.field == Sign) {
        EXPECT_EQ(asked[0], "10-90");
        EXPECT_EQ(p.GetField(F::personInfoPlayerSignature).asString(), c.sent[0]);
        EXPECT_EQ(View().labelSignature->text, c.sent[0]);
        EXPECT_EQ(me().Signature, c.sent[0]);
      } else {
        EXPECT_EQ(asked[0], "10-88");
        EXPECT_EQ(std::to_string(p.GetField(F::personInfoPlayerAge).asInt()), c.sent[0]);
        EXPECT_EQ(p.GetField(F::personInfoPlayerBirthday).asString(), c.sent[1]);
        EXPECT_EQ(p.GetField(F::personInfoPlayerCity).asString(), c.sent[2]);
        EXPECT_EQ(p.GetField(F::personInfoPlayerSex).asInt(), me().Sex);
        EXPECT_EQ(p.GetField(F::playerId).asInt(), kMe);
        EXPECT_EQ(View().labelAge->text, c.sent[0]);
        EXPECT_EQ(View().labelBirthday->text, c.sent[1]);
        EXPECT_EQ(View().labelCity->text, c.sent[2]);
      }
    }
    // Holds for the refused inputs too: an edit stopped on the client must not leave a field
    // marked as waiting for an answer.
    EXPECT_EQ(RealInfoBLL::State().pending, RealInfoState::Field::None);
    EXPECT_EQ(Waits(), 0);
    GameLib::ReleaseAllViewExclude();
  }
}

TEST_F(CardTest, AClearedSignatureAsksFirst) {
  cards().real[kMe] = {20, "", "", "旧话"};
  OpenCard(std::nullopt);
  View().inputSignature->value = "";
  size_t sent = Sent();
  Tap(M::change_sign);
  EXPECT_TRUE(host.LogContains("[view] box 提示: 确定清空你的个性签名信息？"));
  ASSERT_TRUE(views().Click("View_MessageBox", 3)) << "the right button only closes";
  Seconds(0.5);
  EXPECT_TRUE(Requests(sent).empty());
  // The input is still empty after the cancelled box, so the second tap asks again. The mark from
  // before the first tap is kept, and the single 10-90 below therefore also shows that cancelling
  // sent nothing.
  Tap(M::change_sign);
  ASSERT_TRUE(views().Click("View_MessageBox", 2));
  Seconds(0.5);
  EXPECT_EQ(Requests(sent), std::vector<std::string>{"10-90"});
  EXPECT_EQ(me().Signature, "");
  sent = Sent();
  const size_t line = LogSize();
  // The question is for removing an existing text. With the stored signature now empty, the same
  // tap counts as no change and sends nothing.
  Tap(M::change_sign);  // empty again while the current one is empty
  EXPECT_EQ(Toasts(line), std::vector<std::string>{"没有修改"});
  EXPECT_TRUE(Requests(sent).empty());
}

TEST_F(CardTest, ASecondEditCarriesTheFirstOnesValueAndARefusalChangesNothing) {
  cards().real[kMe] = {20, "", "北京", ""};
  OpenCard(std::nullopt);
  View().inputCity->value = "上海";
  Tap(M::change_city);
  // The first edit's answer must be in before the second is made, since the second takes the city
  // from what the card has stored by then.
  Seconds(0.5);
  View().inputAge->value = "30";
  const size_t sent = Sent();
  Tap(M::change_age);
  Seconds(0.5);
  const host::NetPacket* p = LastSent(P::MAIN_ACCOUNT, P::ACCOUNT_ChargeCity);
  ASSERT_TRUE(p);
  EXPECT_EQ(Requests(sent), std::vector<std::string>{"10-88"});
  EXPECT_EQ(p->GetField(F::personInfoPlayerCity).asString(), "上海");
  EXPECT_EQ(p->GetField(F::personInfoPlayerAge).asInt(), 30);
  EXPECT_EQ(me().Age, 30);

  // Any accepted edit has set both the label and the stored city, so both are checked after the
  // refusal: 广州 was typed, but 上海 must remain in each for later edits to send.
  cards().chargeResult = 3;
  const size_t line = LogSize();
  View().inputCity->value = "广州";
  Tap(M::change_city);
  Seconds(0.5);
  EXPECT_EQ(Toasts(line), std::vector<std::string>{"修改失败"});
  EXPECT_EQ(View().labelCity->text, "上海");
  EXPECT_EQ(View().city, "上海");
  EXPECT_EQ(RealInfoBLL::State().pending, RealInfoState::Field::None);
}

}  // namespace
}  // namespace paddock::test

namespace paddock::test {
namespace {

// The card's requests go out without the wait overlay: a reply lost to a hang-up still ends in
// the network-error box.
struct LostCardReply {
  int main, sub;
  bool own;
};
// The test library finds this by argument-dependent lookup, so it has to stay in the struct's
// namespace. Failures then print the pair instead of raw bytes.
void PrintTo(const LostCardReply& c, std::ostream* os) {
  *os << c.main << "-" << c.sub;
}

// The parameter interface is added alone because CardTest already brings the test base class. The
// combined parameterized base would bring a second one.
class CardLostReplyTest : public CardTest, public ::testing::WithParamInterface<LostCardReply> {};

TEST_P(CardLostReplyTest, EndsInTheNetworkErrorBox) {
  const LostCardReply& c = GetParam();
  // Set before the card opens, since three of the four requests go out at opening.
  server().Script(c.main, c.sub, sim::ServerRule{.disconnect = true});
  GameFunction::ClickSendOtherPlayer(c.own ? std::nullopt : std::optional<int64_t>(kStranger));
  // The rename is sent only by a tap, so the card is given a second to come up first. The waiting
  // below then starts from that tap, as it starts from the opening in the other cases.
  if (c.sub == P::ACCOUNT_ChangeName) {
    Seconds(1);
    View().inputName->value = "极速";
    Tap(M::change_name);
  }
  // Fourteen seconds and then two more put the checks on either side of the 15-second time-out, so
  // an error box that comes too early fails as well as one that never comes.
  Seconds(14);
  EXPECT_FALSE(host.LogContains("网络连接异常")) << "not before the time-out";
  Seconds(2);
  EXPECT_TRUE(host.LogContains("[view] box 提示: 网络连接异常，请重新登录"));
}

INSTANTIATE_TEST_SUITE_P(Requests, CardLostReplyTest,
                         ::testing::Values(LostCardReply{P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfo, false},
                                           LostCardReply{P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRealInfo, true},
                                           LostCardReply{P::MAIN_GARAGE, P::GARAGE_GetOtherCarIdList, false},
                                           LostCardReply{P::MAIN_ACCOUNT, P::ACCOUNT_ChangeName, true}),
                         [](const ::testing::TestParamInfo<LostCardReply>& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ, hence the underscore here where PrintTo has a dash.
                           return std::to_string(info.param.main) + "_" + std::to_string(info.param.sub);
                         });

}  // namespace
}  // namespace paddock::test
