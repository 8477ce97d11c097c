// The moves between the client's big states: the start screen's registrations, the lobby
// entry and its one-time driver preload, the return to the lobby, logout, link jumps, a team
// member pulled into a search, the chapter choice and the persistent-view switches.
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/Tables.h"
#include "Flow/FlowFixture.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/TableLoader.h"
#include "Logic/Network.h"
#include "Other/PublicTeamData.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/SceneLoader.h"
#include "host/Scene.h"
#include "sim/SimAndroid.h"
#include "sim/SimMemory.h"
#include "sim/SimModels.h"
#include "sim/SimNet.h"
#include "sim/SimNetCodec.h"
#include "sim/SimScene.h"

namespace paddock::test {
namespace {

using host::Record;
using host::Value;

// Shared base for the state-change tests. The casts in its accessors are unchecked, so they hold
// only while the host is built with the simulated managers.
class ModeTest : public FlowTest {
 protected:
  sim::SimMemory& memory() { return static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>()); }
  sim::SimNetManager& net() { return static_cast<sim::SimNetManager&>(host.Get<host::NetManager>()); }
  // Encodes the packet to bytes and delivers those, so a notice takes the same decoding and
  // routing path as real traffic. The default argument is evaluated per call, so two calls do not
  // share a packet; a null packet would be dereferenced.
  void Notice(int main, int sub, host::NetPacketPtr p = host::NetPacket::New()) {
    net().DeliverBytes(sim::codec::Encode(main, sub, *p));
  }
};

TEST_F(ModeTest, TwoStartsOfTheServerSelectionScreenGiveOneRoute) {
  // The second call must replace or skip the registration made by the first. If it added another,
  // the callback count below would be 2 and the toast would appear twice.
  GameFunction::LoadOnceAfterLogin();
  GameFunction::LoadOnceAfterLogin();
  EXPECT_EQ(Network::State().MsgCallbacks->Count(Protocal::Main_Chat), 1u);
  EXPECT_TRUE(GameLib::IsUpdateFunctionRegistered(GameLib::kTickerName, host::FrameEvent::Update));
  auto timedOut = host::NetPacket::New();
  timedOut->SetFieldInt(FieldName::rtCode, 1);  // the searching bar answers it with one toast
  Notice(Protocal::MAIN_ROOM, Protocal::ROOM_QuickMatchResp, timedOut);
  Frames();
  // The callback count alone covers only the chat route. Counting the toast proves, from bytes to
  // view, that a match notice has a single receiver too.
  EXPECT_EQ(CountLog("[view] toast ==匹配超时=="), 1) << "each match-found notice arrives once";
  // The tips are the eighteen texts of the current language.
  ASSERT_EQ(gv().loadingTextRandom.size(), 18u);
  // The tips are keyed from 1, not 0: with eighteen entries the last key is 18, and at() would
  // throw on a key that is absent.
  EXPECT_FALSE(gv().loadingTextRandom.at(1).empty());
  EXPECT_FALSE(gv().loadingTextRandom.at(18).empty());
}

TEST_F(ModeTest, TheDefaultDriversArePreloadedOncePerRun) {
  auto& figures = sim::SimFigures::Of(host);
  std::vector<std::string> loaded;
  // Enters the lobby with a tag as callback data and runs enough frames for the entry to finish.
  // The callback holds a reference to the list, so the frames must run while the list is alive.
  auto entry = [&](const char* tag) {
    GameFunction::EnterScene_DaTing([&loaded](const Value& data) { loaded.push_back(data.asString()); }, {},
                                    Value(tag));
    Frames(20);
  };
  entry("first");
  // The first entry builds two figures and locks both bone bundles for good. The build count is a
  // running total, so it must still be 2 after the second entry.
  EXPECT_EQ(figures.builds().size(), 2u);
  EXPECT_TRUE(gv().isLoadBufferRole);
  EXPECT_TRUE(memory().IsLockedForever("Bone/female"));
  EXPECT_TRUE(memory().IsLockedForever("Bone/male"));
  // Because the flag survives, the next entry skips the preload. Were it reset, the count would go
  // from 2 to 4.
  GameFunction::Logout(std::nullopt);  // a logout keeps the flag
  Frames(60);
  entry("second");
  EXPECT_EQ(figures.builds().size(), 2u) << "no second preload";
  // Skipping the preload must not skip the entry callback: both tags arrive, in order.
  EXPECT_EQ(loaded, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ModeTest, BackToMainMenuOpensTheHubOrTheReturnScreen) {
  // With no target given, the return goes to the main menu, which receives empty parameters and
  // gets the team bar back.
  GameFunction::BackToMainMenu();
  EXPECT_TRUE(gv().table_data_loading.script_bll) << "the loading screen covers the change";
  RunOutLoading();
  const auto* hub = ProbeLog::Get().Last("View_MainMenu");
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->params->isEmpty);
  EXPECT_TRUE(GameFunction::IsTeamViewShow());
  EXPECT_FALSE(gv().IsShieldTeamWindow);

  auto params = std::make_shared<host::ViewParams>();
  params->table = Value(Record{{"tab", 2}});
  // A named return screen replaces the hub and gets the caller's parameter table, here tab 2.
  GameFunction::BackToMainMenu(nullptr, ReturnToMenu{"View_MapChallenge", params});
  RunOutLoading();
  const auto* mc = ProbeLog::Get().Last("View_MapChallenge");
  ASSERT_NE(mc, nullptr);
  EXPECT_EQ(mc->params->table["tab"].asInt(), 2);
  // The log still holds the first return, so a count of 1 means the second one did not pass
  // through the main menu on its way.
  EXPECT_EQ(ProbeLog::Get().Count("View_MainMenu"), 1);
}

// Puts the client into a used state before logging out, with values that differ from the ones
// CheckReset expects. A reset step that did nothing would therefore show up.
class LogoutTest : public ModeTest {
 protected:
  void SetUp() override {
    ModeTest::SetUp();
    Me();
    auto& v = gv();
    v.SingleTeamCurr = true;
    v.teamInviteLocked = true;
    v.AreaPanelNumber = "C";
    v.Oldlevel = 12;
    // Set by hand so that the checks can see it survive; no lobby entry runs in these tests.
    v.isLoadBufferRole = true;
    // An empty function is enough to fill the ticker slot, which the logout must empty again.
    GameLib::InitUpdateFunction([] {});
    GameFunction::ShowHideTeamUI(true);
    GameFunction::ShowHideAnchorTop(true);
    // A screen outside the kept list, so its closing shows that the logout releases the others.
    GameLib::LoadView("View_PauseShadow");
  }
  // Checks the state after a full logout. The reconnect and heartbeat stop counts are exact, so it
  // fits a test that has logged out once, not one that loops.
  void CheckReset() {
    auto& v = gv();
    EXPECT_FALSE(v.SingleTeamCurr);
    EXPECT_FALSE(v.teamInviteLocked);
    EXPECT_EQ(v.AreaPanelNumber, "A");
    EXPECT_EQ(v.Oldlevel, -1);
    EXPECT_FALSE(GameLib::State().tickerSlot);
    EXPECT_FALSE(GameFunction::IsTeamViewShow());
    EXPECT_FALSE(GameFunction::IsAnchorTopShow());
    // Nothing more: the run's preload flag stays, and so do the kept screens.
    EXPECT_TRUE(v.isLoadBufferRole);
    // These screens outlive a logout. Closing one of them would break the next login, which
    // expects them to be open already.
    for (const char* kept : {"View_AnchorTop", "View_Searching", "View_Chat", "View_ChatMini",
                             "View_NoticePublic", "View_DataMemory", "View_TeamUI"})
      EXPECT_TRUE(Open(kept)) << kept;
    EXPECT_TRUE(ProbeLog::Get().Last("View_PauseShadow")->closed);
    EXPECT_FALSE(host.Get<host::NetManager>().GateWay().IsConnected());
    EXPECT_FALSE(host.Get<host::NetManager>().GameBattle().IsConnected());
    EXPECT_EQ(host.Get<host::HttpUtil>().iExitHttp, 0);
    auto& link = static_cast<sim::GlobalManager&>(host.Get<host::GlobalManager>());
    EXPECT_EQ(link.reconnectStops, 1);
    EXPECT_EQ(link.heartStops, 1);
    EXPECT_EQ(host.timeScale(), 1);
    // The logout also forgets the current scene, so the key is empty rather than naming the scene
    // that was left.
    EXPECT_FALSE(SceneLoader::CurrentSceneKey().has_value());
  }
};

TEST_F(LogoutTest, AccountBuildEndsOnTheServerSelectionScreen) {
  // This flag picks the end of the logout: false leads to View_Preload without a platform logout
  // call, true leads to View_Login.
  GameLib::State().isSdkLogin = false;
  // Slowed time makes the later check for a time scale of 1 meaningful; left at its default it
  // would pass without any reset.
  host.setTimeScale(0.5);
  GameFunction::Logout();
  EXPECT_TRUE(gv().table_data_loading.script_bll);
  // The loading screen is up as soon as Logout returns, but the checks need the whole change to
  // have run, hence the frames in between.
  Frames(60);
  CheckReset();
  EXPECT_EQ(ProbeLog::Get().Count("View_Preload"), 1);
  EXPECT_EQ(ProbeLog::Get().Count("View_Login"), 0);
  EXPECT_EQ(sim::Android(host).CountCalls("HostLogout"), 0);
}

TEST_F(LogoutTest, SdkBuildHandsTheUserTextToTheLoginScreen) {
  // A given user text means the account is already known, so no platform logout is made. Without a
  // text the platform is asked to log out once.
  struct Row {
    std::optional<std::string> text;
    int sdkLogouts;
  };
  for (const Row& r : {Row{"uid|name|token|cid", 0}, Row{std::nullopt, 1}}) {
    SCOPED_TRACE(r.text.value_or("none"));
    GameLib::State().isSdkLogin = true;
    // The call log keeps growing over the rows, so the difference is compared, not the total.
    int before = sim::Android(host).CountCalls("HostLogout");
    GameFunction::Logout(r.text);
    Frames(60);
    EXPECT_EQ(sim::Android(host).CountCalls("HostLogout") - before, r.sdkLogouts);
    // The optional is stored as passed. In the second row it must be empty again, which shows that
    // the first row's text does not linger.
    EXPECT_EQ(flow().strUserInfo_SDK, r.text);
    EXPECT_NE(ProbeLog::Get().Last("View_Login"), nullptr);
  }
}

TEST_F(LogoutTest, OnLogoutResetDoesItsStepsAndNothingMore) {
  // Called directly, without the surrounding logout, to separate the two: state, ticker slot and
  // team bar are reset here, while closing screens is left to Logout.
  GameFunction::OnLogoutReset();
  auto& v = gv();
  EXPECT_FALSE(v.SingleTeamCurr);
  EXPECT_FALSE(v.teamInviteLocked);
  EXPECT_EQ(v.AreaPanelNumber, "A");
  EXPECT_EQ(v.Oldlevel, -1);
  EXPECT_FALSE(GameLib::State().tickerSlot);
  EXPECT_FALSE(GameFunction::IsTeamViewShow());
  EXPECT_TRUE(v.isLoadBufferRole);
  EXPECT_FALSE(ProbeLog::Get().Last("View_PauseShadow")->closed) << "no screen is released by the reset";
}

TEST_F(ModeTest, LinkCodes) {
  // The jumps that lock assets need something to lock: an outfit for the home and car 300 for the
  // garage.
  Me().PlayerClothes = {"PDK_male_ubody_1001", "PDK_male_hair_1001"};
  Me().currentCar = std::make_shared<host::CarVO>();
  Me().currentCar->car_id = 300;
  struct Row {
    Value code;
    const char* screen;  // "" when nothing opens
    const char* scene;   // scene loaded first, or ""
  };
  // A valid code has four digits: the first two pick the table row, the last two the page. "1601"
  // is row 16, page "1", with the leading zero dropped. A number works like its text. Other
  // lengths, letters, an empty value and a bool are ignored without an error.
  const std::vector<Row> rows{
      {Value("1601"), "View_MapChallenge", ""},
      {Value(1301), "View_PVPMatch", ""},
      {Value("5101"), "View_Garage", "Map_PDK_Garage"},
      {Value("5201"), "", "Map_PDK_Home"},  // row 52's screen
      {Value("9901"), "", ""},              // no row 99
      {Value("0101"), "", ""},              // no row 01
      {Value("16"), "", ""},
      {Value("16a1"), "", ""},
      {Value("160101"), "", ""},
      {Value(""), "", ""},
      {Value(), "", ""},
      {Value(true), "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code.toDebugString());
    // Cleared per row, so that Last() cannot find a screen opened by an earlier code.
    ProbeLog::Get().openings.clear();
    int errors = client.errorCount();
    GameFunction::GoToOtherView(r.code, Value("from-test"));
    // Testing the first character tells an empty string from a scene name. A scene jump goes
    // behind the loading screen, so its screen is there only after the loading has run out.
    if (*r.scene) {
      EXPECT_TRUE(gv().table_data_loading.script_bll);
      RunOutLoading();
      EXPECT_EQ(SceneLoader::CurrentSceneKey().value_or(""), r.scene);
    }
    if (*r.screen) {
      const auto* o = ProbeLog::Get().Last(r.screen);
      ASSERT_NE(o, nullptr);
      // The caller's parameter and the page are checked for direct jumps only.
      if (!*r.scene) {
        EXPECT_EQ(o->params->table["param"].asString(), "from-test");
        EXPECT_EQ(o->params->table["page"].asString(), "1");
      }
    } else if (!*r.scene) {
      EXPECT_TRUE(ProbeLog::Get().openings.empty());
    }
    EXPECT_EQ(client.errorCount(), errors);
  }
  // The garage jump hid the mini chat and locked the car; the home jump locked nothing else.
  EXPECT_TRUE(memory().IsLocked(CarGenerateTools::GetCarPath(300)));
  EXPECT_FALSE(GameFunction::IsMiniChatShow());
  // The outfit is still unlocked here, which gives the lock check after the group 50 jump its
  // meaning.
  EXPECT_FALSE(memory().IsLocked("Cloth/male/PDK_male_ubody_1001"));
  // Group 50 (the home with the own outfit locked) has no sample row; give it one.
  auto links = std::make_shared<pb::goto_other_view_ARRAY>();
  // The rows are copied into a new array because the assignment below replaces the table they come
  // from. Existing codes keep working and row 50 is added at the end.
  for (const auto& e : Tables::Get().Data_goto_view) *links->add_items() = *e.row;
  auto* home = links->add_items();
  home->set_viewid("50");
  home->set_viewname("View_Home");
  Tables::Get().Data_goto_view = TableLoader::SetAssetBundleDataKey<Text>(
      std::shared_ptr<const pb::goto_other_view_ARRAY>(links), "viewId");
  GameFunction::GoToOtherView(Value("5001"));
  RunOutLoading();
  EXPECT_NE(ProbeLog::Get().Last("View_Home"), nullptr);
  EXPECT_TRUE(memory().IsLocked("Cloth/male/PDK_male_ubody_1001"));
  EXPECT_TRUE(memory().IsLocked("Bone/male"));
}

// A search notice opens the searching screen only for a member whose captain is someone else. A
// player without a team, or one who leads it, gets nothing.
TEST_F(ModeTest, ATeamMemberIsPulledIntoTheSearch) {
  Me(1001);
  int resultClosed = 0;
  // This slot is one-shot: it fires when the member is pulled in and is empty afterwards.
  GameFunction::CallDelegate().Set(GameFunction::Slot::CallResultToSeaching,
                                   std::function<void()>([&] { ++resultClosed; }));
  auto notice = host::NetPacket::New();
  notice->SetFieldInt(FieldName::countdown, 25);
  struct Row {
    int64_t captain;  // 0: no team; 1001: this player leads it
    bool opens;
  };
  for (const Row& r : {Row{0, false}, Row{1001, false}, Row{2002, true}}) {
    PublicTeamData::State().teamData = {
        r.captain ? 2 : 0, r.captain,
        r.captain ? std::vector<int64_t>{r.captain, 1001} : std::vector<int64_t>{}};
    ProbeLog::Get().openings.clear();
    // The wait screen is counted, so a show without its matching hide would leave the counter one
    // higher and the cover in place.
    int waits = gv().table_data_sloading.iLoadCounter;
    GameFunction::EnterSearchingView(*notice);
    const auto* o = ProbeLog::Get().Last("View_PVPSearching");
    EXPECT_EQ(o != nullptr, r.opens);
    EXPECT_EQ(gv().table_data_sloading.iLoadCounter, waits) << "the wait it shows is taken off again";
    if (o) {
      // The fallback is true, so a missing "mini" key fails the check instead of passing as false.
      EXPECT_FALSE(o->params->table["mini"].asBool(true));
      EXPECT_EQ(o->params->table["count"].asInt(), 25);
    }
  }
  EXPECT_EQ(resultClosed, 1);
  EXPECT_TRUE(gv().isPassiveSearchingMark);
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::CallResultToSeaching));
}

TEST_F(ModeTest, MiniSearchingBlocksOtherEntries) {
  EXPECT_FALSE(GameFunction::IsMiniSearching());
  gv().isMiniSearching = true;
  // The query is more than a getter: while a mini search runs it also tells the player to wait, so
  // callers need no message of their own.
  EXPECT_TRUE(GameFunction::IsMiniSearching());
  EXPECT_TRUE(host.LogContains("正在匹配中，请稍候"));
}

// The level to open is the first one with lock state 1 and no stars. States 0 and 2 both count as
// not open.
TEST_F(ModeTest, ChapterToOpen) {
  auto& record = host.Get<host::ThroughDefinesRecord>();
  auto card = [](int64_t ch, int64_t id, int64_t stars, int64_t lockState) {
    host::ThroughCardInfo c;
    c.cardStyleID = ch;
    c.cardID = id;
    c.cardStar = stars;
    c.cardLockState = lockState;
    return c;
  };
  struct Row {
    const char* name;
    std::vector<std::vector<host::ThroughCardInfo>> chapters;
    int64_t section;
    std::vector<int64_t> sections;
    int64_t styleId, cardId;
  };
  // When the last level of the last filled chapter has stars, the choice moves on: after chapter 2
  // it is chapter 3, level 1, though chapter 3 has no cards yet. With stars on level 1 of 2 and
  // level 2 closed there is nothing to open, so both ids stay 0. Without chapters the section is
  // still 1.
  const std::vector<Row> rows{
      {"no chapters", {}, 1, {}, 0, 0},
      {"first open level", {{card(1, 1, 3, 1), card(1, 2, 0, 1), card(1, 3, 0, 0)}}, 1, {1}, 1, 2},
      {"all starred, last level of chapter 2",
       {{card(1, 1, 3, 1), card(1, 2, 2, 1)}, {card(2, 1, 1, 1), card(2, 2, 3, 1)}, {}},
       3,
       {1, 2, 3},
       3,
       1},
      {"locked levels are skipped", {{card(1, 1, 0, 0), card(1, 2, 0, 2), card(1, 3, 0, 1)}}, 1, {1}, 1, 3},
      {"a starred level before the last: no next level",
       {{card(1, 1, 2, 1), card(1, 2, 0, 0)}},
       1,
       {1},
       0,
       0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    record.StyleInfo.clear();
    for (const auto& levels : r.chapters) {
      // An empty level list still adds a chapter; that is how the third row gets its section 3.
      host::ThroughStyleInfo style;
      style.CardInfo = levels;
      record.StyleInfo.push_back(style);
    }
    SectionData got = GameFunction::GetSectionData();
    EXPECT_EQ(got.section, r.section);
    std::vector<int64_t> ids;
    // The ids are gathered into a list so that their order is compared as well as their number.
    for (const auto& s : got.sections) ids.push_back(s.SectionId);
    EXPECT_EQ(ids, r.sections);
    EXPECT_EQ(got.styleId, r.styleId);
    EXPECT_EQ(got.cardId, r.cardId);
  }
}

TEST_F(ModeTest, PersistentViewSwitches) {
  // Showing and then hiding the chat panel restores the team bar.
  for (bool teamShown : {true, false}) {
    // Both starting states are tried: hiding the chat must bring back what was there before, not
    // simply show the team bar.
    GameFunction::ShowHideTeamUI(teamShown);
    GameFunction::ShowHideChat(true);
    EXPECT_TRUE(GameFunction::IsChatViewShow());
    EXPECT_FALSE(GameFunction::IsTeamViewShow());
    GameFunction::ShowHideChat(false);
    EXPECT_EQ(GameFunction::IsTeamViewShow(), teamShown);
  }
  // The private chat panel fires its friend-data slot; the world panel sets the channel.
  int friendData = 0;
  GameFunction::CallDelegate().Set(GameFunction::Slot::ChatFriendData,
                                   std::function<void()>([&] { ++friendData; }));
  // Only the private panel fires the slot, so the count is still 1 after the switch to the world
  // panel. The slot stays set because it may fire again.
  GameFunction::SetChatAndPrivateChat("Chat_Private");
  EXPECT_EQ(gv().eChatChannel, GameValue::EnumChatChannel::PRIVATE);
  GameFunction::SetChatAndPrivateChat("View_Chat");
  EXPECT_EQ(gv().eChatChannel, GameValue::EnumChatChannel::WORLD);
  EXPECT_EQ(friendData, 1);
  EXPECT_TRUE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::ChatFriendData)) << "a repeated slot";
  // Without a panel name the call hides the chat.
  GameFunction::SetChatAndPrivateChat();
  EXPECT_FALSE(GameFunction::IsChatViewShow());
  // The banner drops texts during a race.
  GameData::Get().ViewCurrent = GameData::ViewType::Gaming;
  GameFunction::ShowHideNoticePublic(true, "[fff831]系统[-]:hello");
  EXPECT_TRUE(host.LogContains("跑马灯公告 在赛场内不显示 _text:[fff831]系统[-]:hello"));
  // Slot names are checked: an unknown one reads as not set, and Set refuses it by returning
  // false.
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet("NoSuchSlot"));
  EXPECT_FALSE(GameFunction::CallDelegate().Set("NoSuchSlot", std::function<void()>([] {})));
}

}  // namespace
}  // namespace paddock::test
