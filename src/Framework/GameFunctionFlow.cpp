// The moves between the big states of the client: the registrations of the server-selection
// screen, the lobby entry with its one-time driver preload, the returns to the lobby, the
// story-race exits, the track tutorial, a team member pulled into a search, logout, link
// jumps, the persistent-view switches and the popup openers.
#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/Network.h"
#include "Logic/PacketReader.h"
#include "Other/FriendTimeToRefresh.h"
#include "Other/PublicChatData.h"
#include "Other/PublicTeamData.h"
#include "Tools/GameRoleCtrl.h"
#include "Tools/QueueLoaderTools.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "View/Chat/ChatBLL.h"
#include "View/DetailHelp/DetailHelpParams.h"
#include "View/Notice/NoticeParams.h"
#include "View/NoticePublic/NoticePublicBLL.h"
#include "View/PublicEffect/PublicEffectParams.h"
#include "View/Searching/SearchingBLL.h"
#include "View/SeasonLevelUp/SeasonLevelUpParams.h"
#include "View/TipsItem/TipsItemParams.h"
#include "host/Android.h"
#include "host/Engine.h"
#include "host/Net.h"
#include "host/Scene.h"
#include "host/Time.h"

namespace paddock::GameFunction {

namespace {

// Scene names handed to SceneLoader. The lobby is the target of the returns and of the lobby
// entry; the home room and the garage are reached here through link jumps.
constexpr const char* kLobby = "Map_PDK_DaTing";
constexpr const char* kHome = "Map_PDK_Home";
constexpr const char* kGarage = "Map_PDK_Garage";

// A view that was never created or is already released is skipped silently, so the persistent
// views can be switched at any moment, including during logout after the views have been released.
void Switch(const host::ViewHandle& view, bool on) {
  if (!view || view->released()) return;
  GameLib::SetGameObjectActive(view->gameObject(), on);
}
// Reads the root object's own active flag, which says nothing about its parents. A missing or
// released view counts as hidden.
bool Shown(const host::ViewHandle& view) {
  if (!view || view->released()) return false;
  auto root = view->gameObject();
  return root && root->activeSelf();
}

// Wraps a plain record for screens that take their parameters as a table; only the table field is
// filled. The search, personal-info and link-jump openers use it.
host::ViewParamsPtr LooseParams(host::Value table) {
  auto p = std::make_shared<host::ViewParams>();
  p->table = std::move(table);
  return p;
}

// The chat screen's friend-refresh label: item 27 of the collector at entry 5 of its list (its
// panels append their objects to the list the host gave it).
host::GameObject* ChatRefreshLabel() {
  const ChatModel* chat = ChatBLL::CurrentModel();
  if (!chat) return nullptr;
  const host::ObjectList& list = chat->listObject;
  // Index 5 needs at least six entries, so a chat screen whose panels have not yet appended their
  // objects yields null. ShowHideChat passes that null on to FriendTimeToRefresh::InitData.
  if (list.size() <= 5 || !list[5]) return nullptr;
  auto* collector = list[5]->GetOrCreate<host::ObjectCollector>();
  return collector ? collector->At(27) : nullptr;
}

// The match-found route registered at every server-selection start; one handler per notice.
void MatchFoundRoute(const host::NetPacketPtr& packet) {
  SearchingBLL::OnMatchFound(packet);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Server-selection start

void LoadOnceAfterLogin() {
  // Without a net manager the match-found route is skipped, but the chat handler, the loading tips
  // and the GameLib setup below still run.
  if (auto* net = Host().Find<host::NetManager>()) {
    // The gateway keeps one handler per message, so a repeated start never doubles the route.
    net->GateWay().OnNotify(Protocal::MAIN_ROOM, Protocal::ROOM_QuickMatchResp, MatchFoundRoute);
  }
  Network::AddMsgCallback(Protocal::Main_Chat, &PublicChatData::Receive_Chat);
  auto& gv = GameValue::Get();
  // The table is rebuilt from empty, so a repeated start leaves no entry outside the current
  // range.
  gv.loadingTextRandom.clear();
  // Both ends are included: loadingMix 1 and loadingMax 3 would give Tips_Loading_1,
  // Tips_Loading_2 and Tips_Loading_3 under keys 1 to 3. If loadingMix is above loadingMax, the
  // table stays empty.
  for (int n = gv.loadingMix; n <= gv.loadingMax; ++n)
    gv.loadingTextRandom[n] = LanguageText("Tips_Loading_" + std::to_string(n));
  GameLib::AddAndInit();
}

// ---------------------------------------------------------------------------------------------
// Lobby entry and the default drivers

void EnterScene_DaTing(UserCallback onLoaded, SceneError onError, host::Value userData) {
  // onError covers the scene load alone; it is not handed to the driver preload that may follow.
  SceneLoader::Load(
      kLobby, true,
      [onLoaded = std::move(onLoaded)](const host::Value& data) {
        // With the preload already started in this client, the caller is told as soon as the scene
        // is in. Otherwise its callback goes to LoadBufferRole and waits for the end of the driver
        // queue; both ways pass on the same scene data.
        if (GameValue::Get().isLoadBufferRole) {
          if (onLoaded) onLoaded(data);
        } else {
          LoadBufferRole(onLoaded, data);
        }
      },
      std::move(onError), std::move(userData));
}

// Queues the default male and female drivers, parks each loaded model out of the way and calls
// onAllLoaded when the queue reports its end. It needs the scene object Empty as parent for the
// models, so EnterScene_DaTing calls it after the lobby has loaded.
void LoadBufferRole(UserCallback onAllLoaded, host::Value userData) {
  auto perModel = [](host::ActorView* figure, const host::Value&) {
    if (figure && figure->gameObject) {
      if (host::GameObject* empty = FindSceneObject("Empty")) {
        host::GameObjectPtr model = figure->gameObject->self();
        // The model is moved to height 200 under Empty while it is still active, and switched off
        // later by the delayed call.
        ResetTransform(*model, empty, {0, 200, 0});
        // The delayed call holds a weak reference, so it does not keep the model alive; if the
        // model is gone by then, nothing happens.
        std::weak_ptr<host::GameObject> weak = model;
        GameLib::CallDelay(
            [weak] {
              if (auto m = weak.lock()) m->SetActive(false);
            },
            5);
      } else {
        GameLib::PrintRed("GameFunction.LoadBufferRole() no scene object Empty");
      }
    }
    // The bone bundles are locked in each per-model callback, even when no figure arrived or Empty
    // is missing, so both locks are requested for either sex.
    GameLib::LockAssetbundleForever("Bone/female");
    GameLib::LockAssetbundleForever("Bone/male");
  };
  // One queue item per sex, male first. Both share the same per-model callback, while onAllLoaded
  // belongs to the queue as a whole.
  for (int sex : {host::SexMale, host::SexFemale}) {
    QueueLoaderTools::QueueLoadItem item;
    item.iSex = sex;
    item.action_onLoadOver = perModel;
    QueueLoaderTools::Add(QueueLoaderTools::RoleDefault, item);
  }
  QueueLoaderTools::Start(
      [onAllLoaded = std::move(onAllLoaded)](const host::Value& data) {
        if (onAllLoaded) onAllLoaded(data);
      },
      std::move(userData));
  // Set once the queue has been started, not when it has finished. From here on EnterScene_DaTing
  // takes its short path and does not queue the drivers again.
  GameValue::Get().isLoadBufferRole = true;
}

// ---------------------------------------------------------------------------------------------
// Returns and exits

void BackToMainMenu(host::ScriptFramework_BLL* caller, std::optional<ReturnToMenu> ret) {
  // The loading cover goes up before the scene change and is dismissed only after the target view
  // has been opened, so the change stays hidden. This loads the lobby directly and does not go
  // through the driver preload of EnterScene_DaTing.
  GameLib::LoadingShow();
  // The caller's host object may be released before the scene is in; keep its shared handle.
  host::ViewHandle callerHandle;
  // The raw caller pointer must not be used inside the callback. The handle keeps the C++ object
  // valid, and released() tells whether its host side is gone.
  if (caller) callerHandle = Host().Get<host::Manager_BLL>().HandleOf(caller);
  SceneLoader::Load(kLobby, true,
                    [callerHandle, ret](const host::Value&) {
                      // No return record, or one with an empty view name, leads to View_MainMenu.
                      // The parameters are chosen separately, so a record with parameters and no
                      // view still passes them to the hub.
                      std::string view = ret && !ret->view.empty() ? ret->view : "View_MainMenu";
                      host::ViewParamsPtr params = ret && ret->tableParams ? ret->tableParams : nullptr;
                      host::ScriptFramework_BLL* from =
                          callerHandle && !callerHandle->released() ? callerHandle.get() : nullptr;
                      // The caller is closed by this load when it still exists; if it was released
                      // meanwhile, the view opens without a caller and there is nothing to close.
                      GameLib::LoadView(view, from, from != nullptr, params);
                      GameValue::Get().IsShieldTeamWindow = false;
                      ShowHideTeamUI(true);
                      GameLib::LoadingPrepareDismiss();
                    },
                    {});
}

// Leaves the story race without loading another scene: it releases the race map, then the race's
// main view, and opens the chapter screen. OnQuitPVE_Finish is the variant that goes through the
// lobby scene.
void OnQuitPVE_Base() {
  const std::string& map = GameValue::Get().table_pve.strMapName;
  // An empty map name means no race map is recorded, so there is nothing to release.
  if (!map.empty()) SceneLoader::Release(map, true);
  ReleaseGameMain();
  GameLib::LoadView("View_PVESection");
  ShowHideTeamUI(true);
}

// Drops the race's main view first, then enters the lobby through EnterScene_DaTing, so the
// default drivers are preloaded if they have not been yet. The chapter screen opens only after
// that.
void OnQuitPVE_Finish(host::ScriptFramework_BLL* caller, bool closeCaller) {
  ReleaseGameMain();
  GameLib::LoadingShow();
  host::ViewHandle callerHandle;
  if (caller) callerHandle = Host().Get<host::Manager_BLL>().HandleOf(caller);
  EnterScene_DaTing([callerHandle, closeCaller](const host::Value&) {
    host::ScriptFramework_BLL* from =
        callerHandle && !callerHandle->released() ? callerHandle.get() : nullptr;
    // The caller is closed only if the request asked for it and it is still alive; with
    // closeCaller false it stays open but is still passed as the opener.
    GameLib::LoadView("View_PVESection", from, from != nullptr && closeCaller);
    GameLib::LoadingPrepareDismiss();
  });
}

void Quit2PPreload() {
  GameLib::ReleaseAllViewExclude();
  GameLib::LoadView("View_Preload");
}

void ReleaseGameMain() {
  auto& slot = GameValue::Get().table_object_gameMain.script_bll_gameMain;
  if (!slot) return;
  // The slot is emptied before the view is released, so a nested call during the release finds it
  // null and returns instead of releasing the same view twice.
  host::ViewHandle view = std::exchange(slot, nullptr);
  GameLib::ReleaseView(view);
}

// Hides everything that persists across screens. The order at the end matters: closing the chat
// restores the team bar to its remembered state, so the team bar has to be hidden after it or it
// could reappear.
void HideMemoryView() {
  SearchingBLL::HideBar();
  ShowHideAnchorTop(false);
  ShowHideMiniChat(false);
  SetChatAndPrivateChat();
  ShowHideTeamUI(false);
}

// ---------------------------------------------------------------------------------------------
// Logout

void Logout(std::optional<std::string> sdkUserText) {
  // Logout runs in stages: cover the screen, drop all scenes, load the scene Empty, then open the
  // login or preload screen while the cover is dismissed. Connections are closed and state is
  // reset in that last stage, after the old views have been released.
  GameLib::LoadingShow();
  GameLib::AttachAction([sdkUserText] {
    SceneLoader::ReleaseAll();
    SceneLoader::LoadDirectly("Empty",
                              [sdkUserText](const host::Value&) {
                                GameLib::LoadingPrepareDismiss([sdkUserText](const host::Value&) {
                                  if (GameLib::State().isSdkLogin) {
                                    // A given text means the channel SDK's answer is already at
                                    // hand, so the Java side is not asked to log out. Without one,
                                    // HostLogout is called if an Android manager exists.
                                    if (!sdkUserText) {
                                      if (auto* android = Host().Find<host::AndroidManager>())
                                        android->CallJava("HostLogout");
                                    }
                                    GameLib::ReleaseAllViewExclude();
                                    // Assigned in both cases and before View_Login opens: a logout
                                    // without a text also wipes an answer kept from an earlier
                                    // one.
                                    State().strUserInfo_SDK = sdkUserText;
                                    GameLib::LoadView("View_Login");
                                  } else {
                                    Quit2PPreload();
                                  }
                                  auto& http = Host().Get<host::HttpUtil>();
                                  // iExitHttp is raised around the two disconnects and put back to
                                  // 0 afterwards, so it must enclose both calls.
                                  http.iExitHttp = 10;
                                  Network::Disconnect_Logic();
                                  Network::Disconnect_Racing();
                                  http.iExitHttp = 0;
                                  // Comes after the disconnects and the view change. Its hiding
                                  // calls tolerate views that were just released, because Switch
                                  // ignores them.
                                  OnLogoutReset();
                                  auto& link = Host().Get<host::GlobalManager>();
                                  link.StopReconnectListening();
                                  link.StopHeartRev();
                                });
                              },
                              {});
    // Runs as soon as the scene load has been requested, outside its callbacks, so a paused or
    // slowed game returns to normal speed without waiting for the load.
    Host().Get<host::TimeService>().setTimeScale(1);
  });
}

void OnLogoutReset() {
  GameRoleCtrl::ResetTheHallElement();
  auto& gv = GameValue::Get();
  gv.SingleTeamCurr = false;
  gv.teamInviteLocked = false;
  // The private conversations are the player's own: the next account starts without them.
  PublicChatData::ClearPrivate();
  PublicTeamData::OnLogout();
  HideMemoryView();
  gv.AreaPanelNumber = "A";
  GameLib::InitUpdateFunction();
  gv.Oldlevel = -1;
}

// ---------------------------------------------------------------------------------------------
// Track tutorial, team search, chapter choice

bool LoadCommonRaceScene(std::string_view who) {
  // A missing scene manager and a missing race scene end the same way: one red line with the
  // caller's name and a false result.
  auto* scenes = Host().Find<host::SceneManager>();
  host::HostScene* race =
      scenes ? scenes->GetSceneById(static_cast<int64_t>(GameData::enumSceneId::CommonRace)) : nullptr;
  if (!race) {
    GameLib::PrintRed(std::string(who) + " no common race scene");
    return false;
  }
  race->LoadScene(0);
  return true;
}

void EnterGuidePVE(host::ScriptFramework_BLL* caller) {
  auto& st = State();
  host::ViewHandle callerHandle;
  if (caller) callerHandle = Host().Get<host::Manager_BLL>().HandleOf(caller);
  // Stored before GoToRace, so an answer that comes at once already finds it. When run, it closes
  // the caller if it is still alive, starts the race scene and empties both callback slots, so it
  // serves one race start.
  st.CallBackSccess = [callerHandle] {
    if (callerHandle && !callerHandle->released()) GameLib::ReleaseView(callerHandle);
    LoadCommonRaceScene("GameFunction.EnterGuidePVE()");
    State().CallBackSccess = nullptr;
    State().CallBackError = nullptr;
  };
  st.CallBackError = nullptr;
  auto& licences = Host().Get<host::DriverLicenseService>();
  host::DriverLicense licence = licences.GetDriverLicense(host::DriverLevelType::LicenseD, 1);
  // The licence is published as the current one before GoToRace, so code running during the race
  // start already reads the right record.
  Host().Get<host::GlobalData>().CurrentDriverLicense = licence;
  licences.GoToRace(licence);
  GameLib::LoadingShow();
}

void EnterSearchingView(const host::NetPacket& packet) {
  TeamMembership team = PublicTeamData::IsHaveTeam(OwnPlayerId());
  PacketReader r(&packet);
  // Only a team member who is not the captain passes. A captain and a player without a team both
  // end here with a red line, and no search screen opens.
  if (!(team.member && !team.captain)) {
    GameLib::PrintRed("GameFunction.EnterSearchingView() not a team member: no search");
    return;
  }
  int64_t countdown = r.ToInt(FieldName::countdown);
  GameLib::Print("GameFunction.EnterSearchingView() gameMode " +
                     std::to_string(r.ToInt(FieldName::gameMode)) + " roomMode " +
                     std::to_string(r.ToInt(FieldName::roomMode)),
                 7);
  SLoadingTools::Show();
  auto& slots = CallDelegate();
  if (slots.IsSet(Slot::CallResultToSeaching)) {
    // The mark is set before the slot fires, so the callee can already see that this search was
    // started from outside. FireOnce empties the slot before calling, so the next packet does not
    // repeat the call unless it is set again.
    GameValue::Get().isPassiveSearchingMark = true;
    slots.FireOnce(Slot::CallResultToSeaching);
  }
  // The search screen opens at full size, not as the mini bar, with the packet's countdown as its
  // starting count.
  GameLib::LoadView("View_PVPSearching", nullptr, false,
                    LooseParams(host::Value(host::Record{{"mini", false}, {"count", countdown}})));
  SLoadingTools::Dismiss(false);
}

bool IsMiniSearching() {
  // Not a plain query: when a mini search is running it also shows the message box, so a caller
  // only has to stop on true.
  if (!GameValue::Get().isMiniSearching) return false;
  GameLib::ShowSMessageBox(LanguageText("Text_SearchingMsg"));
  return true;
}

// Picks the chapter and level to open. The first unlocked level without stars wins; failing that,
// the chapter after the last starred level if that level ended its chapter; failing that, the
// defaults of SectionData, chapter 1 with style and card 0.
SectionData GetSectionData() {
  SectionData out;
  auto& through = Host().Get<host::ThroughDefines>();
  out.sections = through.GetSectionIndexs();
  const auto& styles = through.StyleInfo();
  auto levelsOf = [&](int64_t chapter) -> const std::vector<host::ThroughCardInfo>* {
    // Chapter ids start at 1 and the style list at 0, so chapter 3 reads styles[2]. An id below 1
    // or past the list gives null, and both loops skip that chapter.
    if (chapter < 1 || static_cast<size_t>(chapter) > styles.size()) return nullptr;
    return &styles[static_cast<size_t>(chapter - 1)].CardInfo;
  };
  std::map<int64_t, size_t> levelCount;
  std::optional<host::ThroughCardInfo> lastStarred;
  for (const host::SectionIndex& index : out.sections) {
    const auto* levels = levelsOf(index.SectionId);
    levelCount[index.SectionId] = levels ? levels->size() : 0;
    if (!levels) continue;
    for (const auto& card : *levels) {
      // Counting stops at a chapter's first level without stars, but the next chapter is still
      // examined. The result is therefore the last level of the unbroken starred run in the latest
      // chapter that has one.
      if (card.cardStar == 0) break;
      lastStarred = card;
    }
  }
  for (const host::SectionIndex& index : out.sections) {
    const auto* levels = levelsOf(index.SectionId);
    if (!levels) continue;
    for (const auto& card : *levels) {
      if (card.IsLock()) continue;
      // IsLock() alone does not decide: the level must also have lock state 1 and no stars. The
      // search follows chapter order and then level order, and returns at the first match.
      if (card.cardLockState == 1 && card.cardStar == 0) {
        out.section = index.SectionId;
        out.styleId = card.cardStyleID;
        out.cardId = card.cardID;
        return out;
      }
    }
  }
  if (lastStarred) {
    int64_t chapter = lastStarred->cardStyleID;
    // Example: chapter 2 has 5 levels and the last starred one is card 5. Since 5 >= 5, the answer
    // is section 3, style 3, card 1. With card 4 as the last starred one the defaults stay.
    if (lastStarred->cardID >= static_cast<int64_t>(levelCount[chapter])) {
      out.section = chapter + 1;
      out.styleId = chapter + 1;
      out.cardId = 1;
    }
  }
  return out;
}

void DelMenuBLL() {
  // Drops this module's references only; the menu record and the light car model live on if
  // something else still holds them.
  auto& st = State();
  st.menuBLL.reset();
  st.lightCarModel.reset();
  GameLib::Print("GameFunction.DelMenuBLL() menu object forgotten", 7);
}

void SetStorySceneLight(bool) {}

// ---------------------------------------------------------------------------------------------
// Persistent views

void ShowHideTeamUI(bool on) {
  Switch(GameValue::Get().TableStaticBLL.TeamUI, on);
}

// Chat and team bar exclude each other: opening the chat remembers whether the bar was visible and
// hides it, closing puts the remembered state back.
void ShowHideChat(bool on) {
  auto& gv = GameValue::Get();
  Switch(gv.TableStaticBLL.ChatBLL, on);
  if (on) {
    FriendTimeToRefresh::InitData(ChatRefreshLabel(), "ChatBLL");
    // Must be read before the bar is hidden on the next line, otherwise the remembered state would
    // always be false.
    gv.TableIsActived.TeamUI = Shown(gv.TableStaticBLL.TeamUI);
    ShowHideTeamUI(false);
  } else {
    ShowHideTeamUI(gv.TableIsActived.TeamUI);
  }
}

// No panel means close: the fill amount is reset and the chat hidden. With a panel the chat is
// shown first, and the two known names then select a channel and hide the top bar; another name
// opens the chat on its current channel.
void SetChatAndPrivateChat(std::optional<std::string> panel) {
  auto& gv = GameValue::Get();
  if (!panel) {
    ChatBLL::Reset_FillAmount();
    ShowHideChat(false);
    return;
  }
  ShowHideChat(true);
  if (*panel == "View_Chat") {
    // The channel is set before the red dots are refreshed, so that refresh can already rely on
    // the world channel.
    gv.eChatChannel = GameValue::EnumChatChannel::WORLD;
    ShowHideAnchorTop(false);
    ChatBLL::GetButtonRed();
  } else if (*panel == "Chat_Private") {
    gv.eChatChannel = GameValue::EnumChatChannel::PRIVATE;
    ShowHideAnchorTop(false);
    // Fire leaves the slot set, unlike FireOnce, so each opening of the private chat can ask for
    // the friend data again.
    CallDelegate().Fire(Slot::ChatFriendData);
  }
  ChatBLL::PlayHalfArcAnimation();
}

void ShowHideNoticePublic(bool on, const std::string& text) {
  // Only showing is refused during a race; hiding passes, so a notice that is already up can still
  // be removed there.
  if (on && GameData::Get().ViewCurrent == GameData::ViewType::Gaming) {
    GameLib::PrintRed("跑马灯公告 在赛场内不显示 _text:" + text);
    return;
  }
  Switch(GameValue::Get().TableStaticBLL.NoticePublic, on);
  // The text is set after the view has been switched on, and hiding leaves the old text untouched.
  if (on) NoticePublicBLL::InitTextOfOpen(text);
}

bool IsChatViewShow() {
  return Shown(GameValue::Get().TableStaticBLL.ChatBLL);
}
bool IsMiniChatShow() {
  return Shown(GameValue::Get().TableStaticBLL.ChatMiniBLL);
}
bool IsAnchorTopShow() {
  return Shown(GameValue::Get().TableStaticBLL.AnchorTopBLL);
}
bool IsTeamViewShow() {
  return Shown(GameValue::Get().TableStaticBLL.TeamUI);
}

// ---------------------------------------------------------------------------------------------
// Popup openers

host::ViewHandle ShowPublicEffect(host::ScriptFramework_BLL* caller, const host::Value& enumType,
                                  std::function<void()> funcEnterScene, host::Value info) {
  return GameLib::LoadView("View_PublicEffect", caller, false,
                           PublicEffectParams::FromOpener(enumType, std::move(funcEnterScene), info));
}

host::ViewHandle TipsItemWindow(host::ScriptFramework_BLL* caller, host::Value items,
                                std::function<void()> callBack, host::Value tipType) {
  return GameLib::LoadView("View_TipsItem", caller, false,
                           TipsItemParams::FromOpener(std::move(items), std::move(callBack), tipType));
}

host::ViewHandle ShowCarObtained(host::ScriptFramework_BLL* caller, int64_t carId,
                                 std::function<void()> callBack) {
  // The effect screen receives the effect's name as text, not the enum value, and the car id
  // inside a record.
  return ShowPublicEffect(caller, host::Value(Name(GameValue::enumEffect::purchaseVehicle)),
                          std::move(callBack), host::Value(host::Record{{"carId", carId}}));
}

host::ViewHandle ShowObtained(host::ScriptFramework_BLL* caller, ObtainedItems items) {
  // One of the two windows opens, never both. With a car, the tips and afterTips go unused and
  // afterEffect is the follow-up; without one it is the reverse. The test is on presence, so a car
  // id of 0 still counts as a car.
  if (items.car) return ShowCarObtained(caller, *items.car, std::move(items.afterEffect));
  return TipsItemWindow(caller, std::move(items.tips), std::move(items.afterTips), std::move(items.tipType));
}

host::ViewHandle SeasonLevelUpWindow(host::ScriptFramework_BLL* caller, host::Value items,
                                     std::function<void()> callBack) {
  auto p = std::make_shared<SeasonLevelUpParams>();
  p->items = std::move(items);
  p->callBack = std::move(callBack);
  return GameLib::LoadView("View_SeasonLevelUp", caller, false, p);
}

host::ViewHandle HelpWindow(host::ScriptFramework_BLL* caller, const std::string& title,
                            const std::string& hint, std::function<void()> callBack) {
  auto p = std::make_shared<DetailHelpParams>();
  p->Title = title;
  p->Hintinfo = hint;
  p->callBack = std::move(callBack);
  return GameLib::LoadView("View_DetailHelp", caller, false, p);
}

host::ViewHandle NoticeWindow(host::ScriptFramework_BLL* caller, host::Value items,
                              std::function<void()> callBack) {
  auto p = std::make_shared<NoticeParams>();
  p->items = std::move(items);
  p->callBack = std::move(callBack);
  return GameLib::LoadView("View_Notice", caller, false, p);
}

host::ViewHandle ClickSendOtherPlayer(std::optional<int64_t> playerId, std::function<void()> callBack) {
  host::Record r;
  // The field is left out entirely when no player is given, so the screen can tell "no player"
  // from an id.
  if (playerId) r["player_id"] = *playerId;
  BoxCallback once;
  // The adapter drops the argument that view callbacks receive. It is built only for a non-empty
  // callBack, since calling an empty std::function throws.
  if (callBack) once = [callBack](const host::Value&) { callBack(); };
  return GameLib::LoadView("View_PersonalInfo", nullptr, false, LooseParams(host::Value(std::move(r))), once);
}

void ClickDelSend(int64_t friendId) {
  // The wait overlay is still up when this returns; sending the request does not take it down.
  SLoadingTools::Show();
  auto packet = host::NetPacket::New();
  packet->SetFieldInt(FieldName::playerId, OwnPlayerId());
  packet->SetFieldInt(FieldName::groupId, 1);
  packet->SetFieldInt(FieldName::friendId, friendId);
  Network::GSend(packet, Protocal::MAIN_FRIEND, Protocal::FRIEND_RequestDelFriendGroupMember);
}

// ---------------------------------------------------------------------------------------------
// Link jump

void GoToOtherView(const host::Value& code, host::Value param) {
  std::string text;
  if (code.isString()) {
    text = code.asString();
  } else if (code.isNumber()) {
    // A number loses leading zeros: 101 becomes "101" and is refused below, while the text "0101"
    // passes. Rows below 10 can therefore be reached by text only.
    text = std::to_string(code.asInt());
  }
  // Four decimal digits AABB; anything else names no row.
  if (text.size() != 4 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    GameLib::PrintRed("GameFunction.GoToOtherView() not a link code: " + code.toDebugString());
    return;
  }
  // Example: "5101" splits into row 51 and page part 01.
  const std::string aa = text.substr(0, 2);
  const std::string bb = text.substr(2, 2);
  const pb::goto_other_view* row = Tables::Get().Data_goto_view.Find(std::string_view(aa));
  if (!row) {
    GameLib::PrintRed("GameFunction.GoToOtherView() no link row " + aa);
    return;
  }
  const std::string view = row->viewname();
  // Codes above 5000 need their own scene before the view opens, and param and page are not passed
  // on this path. 5001 loads the home room after locking the role bundles, 5101 the garage after
  // hiding the mini chat and locking the car bundles, 5201 the home room with neither. 5000 itself
  // takes the plain path below.
  if (std::stoi(text) > 5000) {
    std::string scene = kHome;
    if (aa == "50") LockRoleAssetbundle();
    if (aa == "51") {
      ShowHideMiniChat(false);
      LockCarAssetbundle();
      scene = kGarage;
    }
    GameLib::LoadingShow();
    SceneLoader::Load(scene, true,
                      [view](const host::Value&) {
                        GameLib::LoadView(view);
                        GameLib::LoadingPrepareDismiss();
                      },
                      {});
    return;
  }
  // The page named BB of row AA: the row's iPage1 is its one page field.
  host::Value page = bb == "01" && row->has_ipage1() ? host::Value(row->ipage1()) : host::Value();
  GameLib::LoadView(view, nullptr, false,
                    LooseParams(host::Value(host::Record{{"param", std::move(param)}, {"page", page}})));
}

}  // namespace paddock::GameFunction
