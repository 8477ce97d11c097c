/*
 * Opens the main menu hub under prepared conditions and checks what it sets up, requests, opens
 * and takes back. A test arranges server answers, platform, level or preferences first, then uses
 * EnterHub, or EnterLobby and OpenHub where something must come between the two, and advances
 * simulated time. Much of the checked state lives outside the hub, in GameValue, GameData, the
 * delegate slots and the preferences, so it can be read after the hub has gone. Tests with a table
 * of cases run them on one client, which is why they release views between cases and compare
 * running counts by difference.
 */
#include <set>
#include <string_view>

#include "Common/Protocal.h"
#include "Data/PlayerPrefsKey.h"
#include "Framework/GameFunction.h"
#include "Lobby/LobbyFixture.h"
#include "Other/ManagerSoundBLL.h"
#include "Support/Ending.h"
#include "Tools/GameAniModel.h"
#include "Tools/GameRoleModel.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "View/MainMenu/MainMenuEffect.h"
#include "View/MainMenu/MainMenuParams.h"
#include "View/PersonalInfo/PersonalInfoModel.h"
#include "sim/SimLoginScene.h"
#include "sim/SimMemory.h"
#include "sim/SimNetModels.h"
#include "sim/SimSceneLoader.h"

namespace paddock::test {
namespace {

using B = MainMenuModel::Button;
namespace P = Protocal;
namespace Slot = GameFunction::Slot;

class HubTest : public LobbyTest {
 protected:
  // What the arrival flight needs to be over.
  void FlyIn() { host.Advance(sim::LobbyClips::kCrane + 1); }
};

TEST_F(HubTest, OpeningResetsWhatMatchmakingLeftAndSetsItsSlots) {
  auto& gv = GameValue::Get();
  // These start as the opposite of what the hub must leave, so the false values checked below come
  // from its opening and not from defaults.
  gv.IsShieldTeamWindow = true;
  gv.SingleTeamCurr = true;
  gv.RoomRandom = true;
  GameFunction::CallDelegate().Set(Slot::CallResultToSeaching, [] {});
  int onOpen = 0;
  EnterLobby();
  // Loaded directly instead of through OpenHub in order to pass a callback, whose counter shows
  // that one opening reports once.
  GameLib::LoadView("View_MainMenu", nullptr, false, nullptr, [&](const host::Value&) { ++onOpen; });
  host.Advance(2);
  EXPECT_FALSE(gv.IsShieldTeamWindow);
  EXPECT_FALSE(gv.SingleTeamCurr);
  EXPECT_FALSE(gv.RoomRandom);
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(Slot::CallResultToSeaching));
  EXPECT_TRUE(gv.TableIsActived.Top);
  EXPECT_TRUE(gv.TableIsActived.TeamUI);
  EXPECT_EQ(GameData::Get().ViewCurrent, GameData::ViewType::MainMenu);
  EXPECT_EQ(onOpen, 1);
  EXPECT_TRUE(gv.table_action.action_story_goToGarage);
  EXPECT_TRUE(gv.table_action.action_mainMenu_onLoadOver);
  EXPECT_TRUE(GameFunction::CallDelegate().IsSet(Slot::ShowHideMainCamera));
  EXPECT_FALSE(gv.table_action.action_daTing_ViewFinalOver);  // the chain's end took it
  EXPECT_EQ(GameLib::PlayerPrefs_GetInt(PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::KEY_GM_CAR), 0),
            1);
  // The chat panels switch the hub's cameras through its slot.
  GameFunction::CallDelegate().Fire(Slot::ShowHideMainCamera, {false});
  EXPECT_FALSE(M().objCamera_3->activeSelf());
  GameFunction::CallDelegate().Fire(Slot::ShowHideMainCamera, {true});
  EXPECT_TRUE(M().objCamera_3->activeSelf());

  // The release has to take back what the opening handed out, since a slot or action left set
  // would call into a hub that is gone. Oldlevel stays behind on purpose: the next hub compares
  // the player's level with it.
  GameLib::ReleaseView(GameLib::FindView("View_MainMenu"));
  EXPECT_FALSE(gv.table_action.action_story_goToGarage);
  EXPECT_FALSE(gv.table_action.action_mainMenu_onLoadOver);
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(Slot::ShowHideMainCamera));
  EXPECT_EQ(gv.Oldlevel, 3);
}

TEST_F(HubTest, TheHeadShowsTheOutfitWornAndEachEffectIsItsOwnInstance) {
  // Set before the hub opens, as the head is drawn then; the index turns up as the 3 in the icon's
  // name.
  me->appearIndex = 3;
  EnterHub();
  EXPECT_EQ(M().textureHead->mainTexture, "icon_female_3_head");
  // Eighteen effects, each a new instance named after its key under its own anchor; "shop"
  // and "shop_" share a bundle, not an object.
  auto* anchors = M().effectCollector->GetComponent<host::ObjectCollector>();
  ASSERT_NE(anchors, nullptr);
  // Holds addresses, so an instance shared by two anchors would count once and leave the set
  // smaller than the effect table.
  std::set<const host::GameObject*> effects;
  for (size_t i = 0; i < MainMenuEffect::kEffects.size(); ++i) {
    const host::GameObject* anchor = anchors->At(i);
    ASSERT_EQ(anchor->children().size(), 1u) << i;
    const host::GameObject* effect = anchor->children().front().get();
    EXPECT_EQ(effect->name(), MainMenuEffect::kEffects[i].key);
    // An effect must be a copy of the bundle's asset: hanging up the asset itself would let a
    // change to one effect reach whatever else uses that bundle.
    EXPECT_NE(effect, views().GetBundleMainAsset(MainMenuEffect::kEffects[i].path).get()) << i;
    effects.insert(effect);
  }
  EXPECT_EQ(effects.size(), MainMenuEffect::kEffects.size());
}

TEST_F(HubTest, TheArrivalFlightDropsEveryButtonUntilItEnds) {
  EnterLobby("A", true);
  // A precondition: the arrival flight depends on this mark, and without a flight the dropped
  // clicks below would prove nothing.
  ASSERT_TRUE(GameValue::Get().LoadFirstMark);
  OpenHub(1.5);
  auto& m = M();
  EXPECT_TRUE(m.isLocked);
  EXPECT_FALSE(GameValue::Get().TableStaticBLL.AnchorTopBLL->gameObject()->activeSelf());
  EXPECT_FALSE(GameValue::Get().TableStaticBLL.ChatMiniBLL->gameObject()->activeSelf());
  EXPECT_FALSE(m.objViewCamera->activeSelf());
  // The clicks' own results are not checked, since a hidden button may not take a click at all.
  // What counts is that the number of opened views stays the same.
  const int opened = CountLog("[view] open");
  for (int id : {B::head, B::phone, B::music, B::action, B::season, B::arrow_left, B::arrow_right}) {
    SCOPED_TRACE(id);
    M().objArea["A"]->SetActive(true);  // whatever the prefab shows, the hub drops it
    views().Click("View_MainMenu", id);
  }
  EXPECT_EQ(CountLog("[view] open"), opened) << "no feature screen opened";
  ASSERT_TRUE(ClickObject(m.btnTrennal));
  EXPECT_TRUE(Open("View_MainMenu"));
  EXPECT_FALSE(m.inScreenMark);
  EXPECT_FALSE(m.lockedTX);
  EXPECT_FALSE(ShownInScene(m.phonePanel));
  // At rest the season button answers with a toast, as the end of this test shows, so no toast
  // here means its click was dropped before its action ran.
  EXPECT_EQ(CountLog("[view] toast"), 0);

  FlyIn();
  EXPECT_FALSE(m.isLocked);
  EXPECT_TRUE(m.objViewCamera->activeSelf());
  EXPECT_TRUE(GameValue::Get().TableStaticBLL.AnchorTopBLL->gameObject()->activeSelf());
  EXPECT_TRUE(ShownInScene(m.objArea["A"]));
  ASSERT_TRUE(Click(B::season));
  EXPECT_TRUE(Toasted("敬请期待"));
}

TEST_F(HubTest, APendingHubGuidePlaysNoArrivalFlight) {
  // Stored before the hub opens, because the hub chooses between guide and flight while opening.
  // The lobby is entered just as in the flight test, so the guide code alone makes the difference.
  GameLib::PlayerPrefs_Set(PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_CurrentGuideCode), 2);
  EnterLobby("A", true);
  OpenHub();
  EXPECT_FALSE(M().walkIn);
  EXPECT_FALSE(M().isLocked);
  EXPECT_TRUE(Open("View_NewGuide"));
}

TEST_F(HubTest, LevelUpPopupOpensOverTheHubOnlyForALevelGainedSinceTheLastHub) {
  struct Case {
    const char* name;
    int64_t oldLevel;  // what the last hub saw (-1: none since start or logout)
    int64_t now;
    bool popup;
  };
  // A popup needs a known earlier level below the present one. -1 means none is known, so 13 after
  // -1 is no gain, while 12 to 13 and 9 to 13 each give one popup, however many levels lie
  // between.
  const Case cases[] = {
      {"first entry", -1, 13, false},
      {"same level", 13, 13, false},
      {"one level up", 12, 13, true},
      {"several levels", 9, 13, true},
  };
  EnterLobby();
  auto& sends = static_cast<sim::ThroughSend&>(host.Get<host::ThroughSend>()).sends;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A popup left open by the case before would make the Open check below pass by itself.
    if (auto v = GameLib::FindView("View_LevelUp")) GameLib::ReleaseView(v);
    GameValue::Get().Oldlevel = c.oldLevel;
    me->Level = c.now;
    sends.clear();
    OpenHub(0.5);
    EXPECT_EQ(Open("View_LevelUp"), c.popup);
    EXPECT_TRUE(Open("View_MainMenu"));
    // One send goes with one popup, not with one level: 9 to 13 still gives a single entry.
    EXPECT_EQ(sends.size(), c.popup ? 1u : 0u);
    if (c.popup) {
      const auto& labels = GameLib::FindView("View_LevelUp")->listObject();
      EXPECT_EQ(labels[0]->GetComponent<host::UILabel>()->text, std::to_string(c.oldLevel));
      EXPECT_EQ(labels[1]->GetComponent<host::UILabel>()->text, std::to_string(c.now));
    }
    GameLib::ReleaseView(GameLib::FindView("View_MainMenu"));
    // The level is noted whether or not a popup came, so the same gain is not announced again by
    // the next hub.
    EXPECT_EQ(GameValue::Get().Oldlevel, c.now);
  }
}

TEST_F(HubTest, ResourceVersionBoxPerPlatformAndAnswer) {
  struct Case {
    const char* name;
    host::RuntimePlatform platform;
    bool success;
    // A Value because the answer may carry the version as text or as a number; "27" and 27 must
    // count as the same version.
    host::Value version;
    bool box;
  };
  // The box follows any difference from the client's 27, not just a higher number: 26 and the
  // malformed "v28" bring it up too. Desktop does not even ask, and a failed fetch shows nothing
  // although its version differs.
  const Case cases[] = {
      {"desktop, newer", host::RuntimePlatform::Desktop, true, "28", false},
      {"android, same", host::RuntimePlatform::Android, true, "27", false},
      {"android, same as number", host::RuntimePlatform::Android, true, 27, false},
      {"android, newer", host::RuntimePlatform::Android, true, "28", true},
      {"iphone, older", host::RuntimePlatform::IPhonePlayer, true, 26, true},
      {"android, malformed", host::RuntimePlatform::Android, true, "v28", true},
      {"android, fetch failed", host::RuntimePlatform::Android, false, "28", false},
  };
  host.Get<host::ConstValue>().iCurrentClientResVersion = 27;
  EnterLobby();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the box of the case before, which would otherwise be taken for this one's; the two
    // frames let the release finish.
    GameLib::ReleaseMessageBox();
    host.RunFrames(2);
    tools().SetPlatform(c.platform);
    version().success = c.success;
    version().version = c.version;
    int asked = version().asked;
    OpenHub(1);
    EXPECT_EQ(version().asked - asked, c.platform == host::RuntimePlatform::Desktop ? 0 : 1);
    EXPECT_EQ(Open("View_MessageBox"), c.box);
    if (c.box) {
      EXPECT_TRUE(host.LogContains("[view] box 提示: 发现新的资源版本，请重新启动游戏"));
      int quits = tools().quitCount();
      ASSERT_TRUE(views().Click("View_MessageBox", 4));
      host.RunFrames(2);
      EXPECT_EQ(tools().quitCount(), quits + 1);
    }
    GameLib::ReleaseView(GameLib::FindView("View_MainMenu"));
  }
}

TEST_F(HubTest, BestScoresArePrefetchedPerMap) {
  // Map 103 gets an empty ranking. Its request is still made, and its entry must exist with score
  // 0 and an empty name instead of being absent.
  lobbyServer().rankings[103] = {};
  EnterHub();
  EXPECT_EQ(server().Count(P::MAIN_RANK, P::RANK_RequestChallengeRankList), 3);
  EXPECT_EQ(server().Count(P::MAIN_INVENTROY, P::INVENTORY_GetInventoryInfo), 1);
  const auto& best = GameData::Get().MapDataBestsScore;
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best.at(101).bestScore, 83450);
  EXPECT_EQ(best.at(101).nickName, "闪电狼");
  EXPECT_EQ(best.at(101).playerId, 770001);
  EXPECT_EQ(best.at(101).qualifyRank, 3);
  EXPECT_EQ(best.at(102).nickName, "追风");
  EXPECT_EQ(best.at(102).sex, 2);
  EXPECT_EQ(best.at(103).bestScore, 0);
  EXPECT_EQ(best.at(103).nickName, "");
}

TEST_F(HubTest, CarListThatNeverComesEndsInTheNetworkErrorBoxAndLogout) {
  sim::ServerRule drop;
  // The request is swallowed, so neither an answer nor an error comes back and the client's own
  // time limit has to end the wait.
  drop.drop = true;
  server().Script(P::MAIN_GARAGE, P::GARAGE_GetCarList, drop);
  EnterLobby("A", true);
  OpenHub(2);
  EXPECT_EQ(server().Count(P::MAIN_GARAGE, P::GARAGE_GetCarList), 1);
  EXPECT_TRUE(SLoadingTools::IsOpen());
  EXPECT_TRUE(M().isLocked);  // hidden and locked meanwhile
  // Together with the 2 s above this makes 18 s, past the time limit. The hub stays locked under
  // the box, so logging out through the box is the way on.
  host.Advance(16);
  EXPECT_TRUE(host.LogContains("[view] box 提示: 网络连接异常，请重新登录"));
  EXPECT_TRUE(M().isLocked);
  ASSERT_TRUE(views().Click("View_MessageBox", 4));
  host.Advance(5);
  EXPECT_FALSE(Open("View_MainMenu"));
  // Logout forgets the level seen, so the next login counts as a first entry and brings no
  // level-up popup.
  EXPECT_EQ(GameValue::Get().Oldlevel, -1);
}

// The hub replaced by its head button while its red-point chain waits for an answer: the chain
// ends with the hub and takes its wait along, so a live link shows no network-error box; a late
// friend-list answer moves no later chain on, and the hub opened again runs its own to the end.
TEST_F(HubTest, AHubReplacedMidChainLeavesNoWaitBehind) {
  struct Case {
    const char* what;
    int main, sub;
  };
  const Case cases[] = {{"the mail request in flight", P::MAIN_MAIL, P::MAIL_GetInboxMail},
                        {"a friend list in flight", P::MAIN_FRIEND, P::FRIEND_RequestGetFriedApplyList}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server().ClearScripts();
    sim::ServerRule late;
    // The rule holds for one request, so the hub opened later gets its answers at normal speed and
    // can finish its chain.
    late.times = 1;
    // Eight seconds fall after the hub is replaced at about 2 s and inside the 20 s wait that
    // follows, so the answer arrives when the hub that asked has gone.
    late.delay = 8;
    server().Script(c.main, c.sub, late);
    // The activity list is requested at the chain's end, so an unchanged count means the chain
    // still stands at the delayed request.
    const int asked = server().Count(P::MAIN_Activity, P::ACTIVITY_RequestList);
    EnterLobby();
    OpenHub(2);
    ASSERT_TRUE(Hub());
    ASSERT_EQ(server().Count(P::MAIN_Activity, P::ACTIVITY_RequestList), asked) << "the chain still waits";
    ASSERT_TRUE(Click(MainMenuModel::head));
    // Longer than the 18 s within which the car list test gets its network-error box, so a wait
    // left behind by the old hub would have shown itself by now.
    host.Advance(20);
    Sight sight = Look(host);
    EXPECT_FALSE(sight.netBox);
    EXPECT_FALSE(sight.overlay);
    ASSERT_TRUE(Open("View_PersonalInfo"));
    const int lists = server().Count(P::MAIN_Activity, P::ACTIVITY_RequestList);
    ASSERT_TRUE(views().Click("View_PersonalInfo", PersonalInfoModel::close));
    host.Advance(5);
    EXPECT_TRUE(Open("View_MainMenu"));
    EXPECT_EQ(server().Count(P::MAIN_Activity, P::ACTIVITY_RequestList) - lists, 1)
        << "the new chain ran to its end";
    sight = Look(host);
    EXPECT_FALSE(sight.netBox);
    EXPECT_FALSE(sight.overlay);
    GameLib::ReleaseAllViewExclude();
  }
}

TEST_F(HubTest, FeatureEntriesOpenTheirScreensInPlaceOrOver) {
  struct Case {
    int id;
    const char* view;
    // True if the screen takes the hub's place, false if it opens over a hub that stays.
    bool replaces;
  };
  const Case cases[] = {
      {B::about, "View_About", true},       {B::mail, "View_MailBox", true},
      {B::rank, "View_Ranking", true},      {B::challenge, "View_MapChallenge", true},
      {B::active, "View_Active", false},    {B::saishi, "View_Season", true},
      {B::task, "View_Task", true},         {B::shop, "View_ShoppingMall", true},
      {B::friend_, "View_Friend", true},    {B::sign, "View_SignIn", false},
      {B::head, "View_PersonalInfo", true},
  };
  Progress(3, 5);
  EnterLobby();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    OpenHub(0.5);
    auto* hub = Hub();
    ASSERT_TRUE(hub);
    // Shown by hand, since several entries sit on groups that are hidden in the outer view and a
    // hidden button takes no click. This spares the camera moves to each inner screen.
    hub->state()->phonePanel->SetActive(true);
    for (auto& [k, inner] : hub->state()->objArea) inner->SetActive(true);  // reach every entry
    int opened = CountLog("[view] open " + std::string(c.view));
    ASSERT_TRUE(Click(c.id));
    host.RunFrames(2);
    EXPECT_TRUE(Open(c.view));
    EXPECT_EQ(Open("View_MainMenu"), !c.replaces);
    EXPECT_EQ(CountLog("[view] open " + std::string(c.view)), opened + 1);
    // The task screen's close works once its tasks are drawn.
    if (std::string_view(c.view) == "View_Task") host.Advance(0.6);
    // Closed, the stand-in leads back to the hub.
    ASSERT_TRUE(views().Click(c.view, 1));
    host.Advance(1);
    EXPECT_FALSE(Open(c.view));
    EXPECT_TRUE(Open("View_MainMenu"));
    // Released whichever way the screen opened, so the next case starts from a new hub with its
    // groups as the prefab and the hall set them.
    GameLib::ReleaseView(GameLib::FindView("View_MainMenu"));
  }
}

TEST_F(HubTest, IdsWithoutAnActionSayComingSoon) {
  EnterHub();
  for (int id : {B::season, B::knapsack, B::loves, B::team, B::chat, B::private_chat}) {
    SCOPED_TRACE(id);
    // Cleared for each id, because the toast of the id before would satisfy the check.
    host.ClearLog();
    ASSERT_TRUE(Click(id));
    EXPECT_TRUE(Toasted("敬请期待"));
    EXPECT_TRUE(Open("View_MainMenu"));
  }
}

TEST_F(HubTest, GarageAndHomeEntriesLockTheirBundlesAndLoadTheirScenes) {
  struct Case {
    int id;
    const char* scene;
    const char* view;
    int back;  // the screen's way back to the hall
  };
  const Case cases[] = {{B::garage, "Map_PDK_Garage", "View_Garage", 1},
                        {B::home, "Map_PDK_Home", "View_Home", 2}};
  Progress(3, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    EnterHub();
    // Copied before the click, because the hub and its model are gone by the time the lock is
    // checked. The lock has to outlast the hub, as it is looked up with the garage already open.
    std::string carBundle = M().strAssetbundle_Car;
    M().objArea["D_TX"]->SetActive(true);
    ASSERT_TRUE(Click(c.id));
    EXPECT_TRUE(Open("View_Loading"));
    host.Advance(3);
    EXPECT_EQ(SceneLoader::GetActiveScene(), c.scene);
    EXPECT_TRUE(Open(c.view));
    EXPECT_FALSE(Open("View_MainMenu"));
    if (c.id == B::garage) {
      EXPECT_TRUE(sim::Memory(host).IsLocked(carBundle)) << carBundle;
    }
    // Back through the lobby's way back.
    ASSERT_TRUE(views().Click(c.view, c.back));
    host.Advance(4);
    EXPECT_TRUE(Open("View_MainMenu"));
    EXPECT_EQ(SceneLoader::GetActiveScene(), "Map_PDK_DaTing");
  }
}

TEST_F(HubTest, MusicButtonTwiceRestoresMusicAndItsPreference) {
  EnterHub();
  std::string key(PlayerPrefsKey::KEY_BACKMUSIC);
  // The test takes the state as it finds it and expects everything relative to that. With music
  // on, the first click stores 0 and shows zjm_044, and the second stores 1 and shows zjm_043.
  bool before = ManagerSoundBLL::GetState_SoundBack();
  ASSERT_TRUE(Click(B::music));
  EXPECT_EQ(ManagerSoundBLL::GetState_SoundBack(), !before);
  // The default of -1 cannot be mistaken for a stored 0 or 1, so a preference that was not written
  // fails here.
  EXPECT_EQ(GameLib::PlayerPrefs_GetInt(key, -1), before ? 0 : 1);
  EXPECT_EQ(M().spriteMusic->spriteName, before ? "zjm_044" : "zjm_043");
  ASSERT_TRUE(Click(B::music));
  EXPECT_EQ(ManagerSoundBLL::GetState_SoundBack(), before);
  EXPECT_EQ(GameLib::PlayerPrefs_GetInt(key, -1), before ? 1 : 0);
  EXPECT_EQ(M().spriteMusic->spriteName, before ? "zjm_043" : "zjm_044");
}

TEST_F(HubTest, ActionButtonWalksTheDriversClipsAndStartsAgain) {
  EnterLobby("A", true);
  OpenHub(2);
  // The action button is dropped during the arrival flight, so the flight has to be over before
  // the click.
  FlyIn();
  auto* actor = Client::Current().Get<GameAniModel>().RoleData.actorview();
  ASSERT_TRUE(actor);
  auto& role = Client::Current().Get<GameRoleModel>();
  const auto& clips = GameAniModel::ClipsOfSex(actor->attrSex);
  // Puts the index one past the last clip, counting from 1. The click must then start again with
  // the first clip and move the index on to 2.
  role.Ani_index = static_cast<int>(clips.size()) + 1;
  // True means a clip may start. The click takes the flag down, which is why the second click gets
  // the toast instead of another clip.
  role.isPlayAni = true;
  ASSERT_TRUE(Click(B::action));
  EXPECT_EQ(role.Ani_index, 2);
  EXPECT_FALSE(role.isPlayAni);
  ASSERT_TRUE(Click(B::action));  // the clip still plays
  EXPECT_TRUE(Toasted("动作播放中，请稍后再试"));
}

TEST_F(HubTest, MatchmakingEntryOpensTheSearchWhileOneRunsInTheBackground) {
  Progress(3, 5);
  EnterHub();
  // The flag alone stands for a search running in the background; the matchmaking entry must then
  // lead to that search.
  GameValue::Get().isMiniSearching = true;
  // The entry sits on B's inner screen, shown by hand while the hall still faces A.
  M().objArea["B_TX"]->SetActive(true);
  ASSERT_TRUE(Click(B::duizhan));
  host.RunFrames(2);
  EXPECT_TRUE(host.LogContains("[view] open View_PVPSearching"));
  EXPECT_FALSE(Open("View_MainMenu"));
}

}  // namespace
}  // namespace paddock::test
