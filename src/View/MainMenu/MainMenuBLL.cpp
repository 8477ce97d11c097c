/*
 * Runs the hub screen from opening to close: builds the model, registers hooks, sends the first
 * requests, fills the head panel, loads the hall's car and driver and routes button clicks. The
 * opening takes one of two paths: with an arrival flight the view and bars stay hidden until
 * CameraActive, otherwise the hall is usable at once. Camera moves are handed to animation_, which
 * works on the same model; while the model's isLocked or lockedTX is set, clicks are dropped. The
 * red-dot chain ends in FinishedLink, which leads to the guide check. Closing drops the network
 * subscriptions and stores the level for the next opening.
 */
#include "View/MainMenu/MainMenuBLL.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/PlayerPrefsKey.h"
#include "Data/TextData.h"
#include "Data/TextInfoKey.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Framework/ScriptFramework.h"
#include "Logic/PacketReader.h"
#include "Other/MainMenuRedPoint.h"
#include "Other/ManagerSoundBLL.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameAniModel.h"
#include "Tools/GameRoleCtrl.h"
#include "Tools/GameRoleModel.h"
#include "Tools/MatchEnter.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "View/MainMenu/MainMenuEffect.h"
#include "View/MainMenu/MainMenuParams.h"
#include "host/Lobby.h"
#include "host/Login.h"
#include "host/Net.h"
#include "host/Race.h"
#include "host/Tools.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_MainMenu", MainMenuBLL);

namespace {

namespace P = Protocal;
namespace Lobby = SceneManagerBLL_DaTing;

constexpr const char* kBirdEffect = "PDK/Effect/effect_sun_yanwu001";
constexpr const char* kMusicOn = "zjm_043";
constexpr const char* kMusicOff = "zjm_044";
constexpr const char* kNoDriver = "无法获取角色信息1";
constexpr int kCameraHall = 0;  // the lobby scene's hall camera

GameValue& GV() {
  return GameValue::Get();
}
// One entry of a parallel list in either host form: a host list (zero-based) or a nested
// packet keyed "_1".."_n".
const host::Value& ListEntry(const PacketReader& reader, std::string_view key, size_t i) {
  // Index i is zero-based for the caller in both forms: i = 0 reads element 0 of a host list but
  // field "_1" of a packet. Past the end of a host list, or for a value of neither form, the
  // result is nil, which the callers turn into a default.
  const host::Value& raw = reader.Raw(key);
  if (const host::ValueList* list = raw.asList()) return i < list->size() ? (*list)[i] : host::NilValue();
  if (auto packet = raw.asPacket()) return packet->GetField("_" + std::to_string(i + 1));
  return host::NilValue();
}

// Counts entries in the same two forms ListEntry reads, so the result can bound a loop over it. A
// value of neither form counts as 0.
size_t ListLength(const PacketReader& reader, std::string_view key) {
  const host::Value& raw = reader.Raw(key);
  if (const host::ValueList* list = raw.asList()) return list->size();
  if (auto packet = raw.asPacket()) return packet->FieldCount();
  return 0;
}

}  // namespace

// ------------------------------------------------------------------ opening

bool MainMenuBLL::IsHaveGuide() {
  // Both conditions are needed: a current guide code above 0, and that code being in this screen's
  // own guide list. A running guide that belongs elsewhere does not count.
  int64_t code = GameLib::GetCurrentGuideCode();
  return code > 0 && HasGuideList(code);
}

void MainMenuBLL::OnInit() {
  // A pending hub guide plays no arrival flight.
  if (IsHaveGuide()) GV().LoadFirstMark = false;
  // The order matters from here on. BuildModel comes first because the later steps dereference the
  // model, and the subscriptions are in place before SendRequests so that no answer arrives
  // without a receiver. Init_View comes last since it needs animation_, which Init_Data connects
  // to the model.
  BuildModel();
  Init_MsgCallback();
  SendRequests();
  Init_Data();
  Init_View();
}

void MainMenuBLL::BuildModel() {
  model = std::make_unique<MainMenuModel>(gameObject, script_bll, listObject, tableParams);
  model->ApplyGating();
  auto& gv = GV();
  // Keeps the flag as it stood at this opening. Init_View decides by this copy, so a later change
  // to LoadFirstMark, as in SkipAnimAndForceCameraA, does not switch the path halfway.
  model->walkIn = gv.LoadFirstMark;
  if (model->walkIn) {
    model->walkInPending = true;
    // The arrival flight reports its end through this slot. CameraActive then shows everything
    // that the next lines hide.
    GameFunction::CallDelegate().Set(GameFunction::Slot::MainMenuCameraActive,
                                     std::function<void()>(Bind([this] { CameraActive(); })));
    Show(model->objCamera_3, false);
    ShowHideView(false);
    GameFunction::ShowHideMiniChat(false);
    GameFunction::ShowHideAnchorTop(false);
    // The opening's own bar switch runs after this start; the bars stay hidden until the
    // arrival flight ends.
    GameLib::AttachAction(Bind([this] {
      // If the flight has ended before this action runs, CameraActive has already cleared the flag
      // and shown the bars, and hiding them again would leave them hidden for good.
      if (!model->walkInPending) return;
      GameFunction::ShowHideMiniChat(false);
      GameFunction::ShowHideAnchorTop(false);
    }));
  } else {
    // Without a flight nothing will call CameraActive for this opening, so the camera, the lock,
    // the view and the bars are set to their final state here.
    Show(model->objCamera_3, true);
    model->isLocked = false;
    ShowHideView(true);
    GameFunction::ShowHideMiniChat(true);
    GameFunction::ShowHideAnchorTop(true);
  }
}

// Ends the arrival: unlocks the hall, shows the view and both bars, and settles the camera on the
// stored area. AreaPanelNumber is read at this moment and not at the opening, so whoever fires the
// slot can choose the area by setting it beforehand.
void MainMenuBLL::CameraActive() {
  auto& m = *model;
  m.isLocked = false;
  // Cleared so that the bar-hiding action queued in BuildModel does nothing if it is still to run.
  m.walkInPending = false;
  ShowHideView(true);
  GameFunction::ShowHideMiniChat(true);
  GameFunction::ShowHideAnchorTop(true);
  m.areaCurr = GV().AreaPanelNumber;
  animation_.AinmationEnd(m.areaCurr);
  Show(m.objCamera_3, true);
}

void MainMenuBLL::Init_MsgCallback() {
  // The returned handles are kept as members because OnDestroy resets them to end the
  // subscriptions.
  rankCallback_ = Network::SubscribeMsgCallback<&MainMenuBLL::Receive_ChallengeData>(P::MAIN_RANK, this);
  garageCallback_ = Network::SubscribeMsgCallback<&MainMenuBLL::Receive_GetCarList>(P::MAIN_GARAGE, this);
}

// Asks for the leader of each configured map and for the inventory. Each rank request carries its
// map id, and the answers are filed by the map id they carry, so they may arrive in any order.
// With no map configuration only the inventory request goes out.
void MainMenuBLL::SendRequests() {
  if (auto* maps = Host().Find<host::MapConfig>()) {
    for (const host::MapRecord& map : maps->GetAllMaps()) {
      auto p = host::NetPacket::New();
      p->SetFieldInt(FieldName::map_id, map.mapId);
      // Start rank 1 with count 1 asks for the first place alone.
      p->SetFieldInt(FieldName::start_rank, 1);
      p->SetFieldInt(FieldName::count, 1);
      Network::GSend(p, P::MAIN_RANK, P::RANK_RequestChallengeRankList);
    }
  }
  Network::GSend(host::NetPacket::New(), P::MAIN_INVENTROY, P::INVENTORY_GetInventoryInfo);
}

void MainMenuBLL::Init_Data() {
  auto& gv = GV();
  auto& m = *model;
  gv.IsShieldTeamWindow = false;
  gv.TableIsActived.Top = true;
  gv.TableIsActived.TeamUI = true;
  GameData::Get().ViewCurrent = GameData::ViewType::MainMenu;
  gv.SingleTeamCurr = false;
  gv.RoomRandom = false;

  // Set before the red-dot chain starts below, because the end of that chain fires this action
  // through FinishedLink; a chain that finished at once would otherwise find it empty.
  gv.table_action.action_daTing_ViewFinalOver = Bind([this] { ViewOver(); });
  gv.table_action.action_story_goToGarage = Bind([this] { Click_Garage(); });
  gv.table_action.action_mainMenu_onLoadOver = Bind([this] { Action_OnLoadOver(); });
  // Holds while the hub is open; OnDestroy sets it back to false.
  PublicChatData::State().isMainView = true;

  MainMenuRedPoint::InitData(m);
  // The handle keeps hold of the running chain until OnDestroy resets it. Its end calls
  // FinishedLink, which draws the dots and then starts the guide check.
  redChain_ = MainMenuRedPoint::StartChain(Bind([this] { FinishedLink(); }));

  // Lets other code switch the hall's three camera objects by slot. The slot lives outside this
  // screen, so the callback carries a life token and does nothing once the screen is gone. A call
  // without arguments counts as off.
  GameFunction::CallDelegate().Set(GameFunction::Slot::ShowHideMainCamera,
                                   DelegateSlots::Fn([this, token = life()](const host::ValueList& args) {
                                     if (token.lock()) SetCameraActive(!args.empty() && args[0].asBool());
                                     return host::Value();
                                   }));

  MainMenuEffect::Init(*m.effectCollector);
  // Must come before any animation_ call that needs the model, the first being AinmationEnd in
  // Init_View or CameraActive.
  animation_.InitData(model.get(), this);

  if (host::GameObject* back = Lobby::GetBackUI()) Show(back, false);
  if (auto menu = GameFunction::State().menuBLL) {
    if (auto obj = menu->transform.lock())
      if (auto* c = obj->GetComponent<host::MainMenuBLL>()) c->SetCameraActive(kCameraHall);
  }
  // The hall reacts to taps and arrows only; no finger gesture is wired to it.

  GameLib::BLL_RunCallback(script_bll);

  InitOtherData();
  // The mascot effect is decoration: a failed load is logged and the opening goes on, with
  // birdEffect left unset for the check below.
  try {
    m.birdEffect = GameFunction::LoadObjectFromAB(MainMenuModel::ab_key, kBirdEffect,
                                                  GameFunction::ObjectType::Prefab, "birdEffect");
  } catch (const ScriptError& e) {
    GameLib::Print(std::string("MainMenuBLL: no mascot effect: ") + e.what());
  }
  // The effect is hung beside the mascot, under the same parent, and not under the mascot itself.
  if (m.birdEffect && m.objBird) m.birdEffect->SetParent(m.objBird->parent());

  // The key is per player. An absent entry reads as 0 and is stored as 1; a value other than 0 is
  // left as it is.
  std::string gmCar = PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::KEY_GM_CAR);
  if (GameLib::PlayerPrefs_GetInt(gmCar, 0) == 0) GameLib::PlayerPrefs_Set(gmCar, 1);

  for (host::GameObject* o : m.objBoxDrag) Show(o, false);

  CheckLevel();
  CheckResVersion();
  GameFunction::CallDelegate().Clear(GameFunction::Slot::CallResultToSeaching);
}

// Resets the screen state, loads the car and the driver into the lobby scene and, when there is no
// arrival flight, settles on the stored area at once.
void MainMenuBLL::Init_View() {
  auto& gv = GV();
  auto& m = *model;
  m.inScreenMark = false;
  m.isAnimationRole = false;
  m.isAnimationCar = false;
  // Cleared before the car load starts, as loadRoleOver is before the role load, so that a mark
  // left from an earlier opening is not taken for this one.
  gv.LoadQueueMark.loadCarOver = false;
  gv.isPassSeason = GameLib::IsShowNewFuncitonByCode("15");

  Lobby::InitData(Lobby::SceneType::MainMenu);
  if (host::Animation* camera = Lobby::GetCameraAnimation()) {
    if (camera->gameObject) m.animCameraObject = camera->gameObject->self();
  }
  // Stays 0 when there is no player record or no current car; the load and the path lookup below
  // are still called with it.
  int64_t carId = m.playerInfo && m.playerInfo->currentCar ? m.playerInfo->currentCar->car_id : 0;
  Lobby::MM_LoadCar(carId);
  // Kept because Click_Garage locks this bundle before it changes the scene.
  m.strAssetbundle_Car = CarGenerateTools::GetCarPath(carId, true);

  gv.LoadQueueMark.loadRoleOver = false;
  auto& role = Client::Current().Get<GameRoleModel>();
  // Counts from 1, not 0: Click_Action subtracts 1 to get the clip. It also needs isPlayAni to be
  // true before it will play one.
  role.Ani_index = 1;
  role.isPlayAni = true;
  auto menu = GameFunction::State().menuBLL;
  host::GameObjectPtr stand = menu ? menu->parentStaticRoleHall.lock() : nullptr;
  GameFunction::LoadAndRefreshRoleInScene(stand, false);
  animation_.SetBoxActive(true);

  // With an arrival flight this step is left to CameraActive, since settling now would cut in
  // before the flight has ended.
  if (!m.walkIn) {
    m.areaCurr = gv.AreaPanelNumber;
    animation_.AinmationEnd(m.areaCurr);
    // For an area other than A the loading display is taken down here; for A this method leaves it
    // up.
    if (m.areaCurr != "A") SLoadingTools::Dismiss();
  }
  animation_.SetScreenArrow();
}

// ------------------------------------------------------------------ car list and story

void MainMenuBLL::Action_OnLoadOver() {
  // Reached through action_mainMenu_onLoadOver, so the car list is requested only once that hook
  // is fired, not during the opening itself.
  Send_GetCarList();
}

void MainMenuBLL::Send_GetCarList() {
  // Paired with the Dismiss in Receive_GetCarList; the display stays until the car list arrives.
  SLoadingTools::Show();
  Network::GSend(host::NetPacket::New(), P::MAIN_GARAGE, P::GARAGE_GetCarList);
}

// The packet's contents are not read here; its arrival is the signal to take down the loading
// displays and run the story check.
void MainMenuBLL::Receive_GetCarList(const PacketPtr&) {
  SLoadingTools::Dismiss();
  GameLib::LoadingPrepareDismiss();
  // The story check gets three callbacks. The first fires the driver's animation slot, the second
  // hands the hall over to a story, and the third takes back the hook the second one installed.
  Lobby::MM_CheckStory(
      Bind([](const host::Value&) {
        GameFunction::CallDelegate().FireOnce(GameFunction::Slot::DaTingRoleAnimation);
      }),
      Bind([this](const host::Value&) {
        // Must run before the view is hidden: it can fire CameraActive, which shows the view
        // again. In the other order the hub's buttons would lie over the story.
        SkipAnimAndForceCameraA();
        ShowHideView(false);
        GV().table_action.action_story_showHideCurrentView = Bind([this](bool on) { ShowHideView(on); });
      }),
      [](const host::Value&) { GV().table_action.action_story_showHideCurrentView = nullptr; });
}

// Puts the hall in area A without waiting for the arrival flight. Both the shared AreaPanelNumber
// and the model's areaCurr are set, so code reading either one sees the same area.
void MainMenuBLL::SkipAnimAndForceCameraA() {
  auto& gv = GV();
  auto& m = *model;
  gv.LoadFirstMark = false;
  Show(m.objCamera_3, true);
  gv.AreaPanelNumber = "A";
  m.areaCurr = "A";
  animation_.AinmationEnd("A");
  SLoadingTools::Dismiss();
  // Fired last because CameraActive, if still registered, reads AreaPanelNumber and would settle
  // on the old area if it ran before "A" was stored. It also releases the lock and shows the bars
  // that a cut-short arrival left hidden.
  GameFunction::CallDelegate().FireOnce(GameFunction::Slot::MainMenuCameraActive);
}

// ------------------------------------------------------------------ best scores

void MainMenuBLL::Receive_ChallengeData(const PacketPtr& packet) {
  PacketReader reader(packet);
  int64_t mapId = reader.ToInt(FieldName::map_id);
  int64_t count = reader.ToInt(FieldName::count);
  auto& record = GameData::Get().MapDataBestsScore[mapId];
  // The old record is wiped before the count is checked, so an answer with no rows leaves an empty
  // record and not the previous leader.
  record = GameData::MapBestScore{};
  if (count <= 0) return;
  // The count comes from the packet, so it is capped twice: by the reader's element limit and by
  // the real length of "scores". A count of 5 with 3 scores gives 3 passes. The cast to an
  // unsigned type is sound only because counts of 0 or less have already returned.
  size_t n = std::min<size_t>(static_cast<size_t>(count), PacketReader::kMaxElements);
  n = std::min(n, ListLength(reader, "scores"));
  for (size_t i = 0; i < n; ++i) {
    // Each pass writes the same record, so with several rows the last one stays; the hub itself
    // asks for a single row. Entries that do not convert to a number fall back to 0, or to SexMale
    // for the sex.
    record.bestScore = ListEntry(reader, "scores", i).toInt().value_or(0);
    record.playerId = ListEntry(reader, "ids", i).toInt().value_or(0);
    record.nickName = ListEntry(reader, "names", i).asString();
    record.sex = static_cast<int>(ListEntry(reader, "sexs", i).toInt().value_or(host::SexMale));
    record.level = ListEntry(reader, "playerLevels", i).toInt().value_or(0);
    record.avatar = ListEntry(reader, "avatars", i).asString();
    record.appearIndex = ListEntry(reader, "appearIndexs", i).toInt().value_or(0);
    record.appearString = ListEntry(reader, "appearStrings", i).asString();
    record.qualifyRank = ListEntry(reader, "qualifyRanks", i).toInt().value_or(0);
  }
}

// ------------------------------------------------------------------ level and version

void MainMenuBLL::CheckLevel() {
  auto& gv = GV();
  model->level_temp = model->playerInfo ? model->playerInfo->Level : 0;
  // An Oldlevel of -1 means no level has been stored yet; the current one is adopted, so the first
  // opening announces nothing.
  if (gv.Oldlevel == -1) gv.Oldlevel = model->level_temp;
  if (gv.Oldlevel == model->level_temp) return;
  // Reached only when the level differs from the stored one: stored 4 and now 5 passes 4 and 5 on.
  // Oldlevel is not updated here but in OnDestroy.
  GameLib::IsShowLevel(script_bll, gv.Oldlevel, model->level_temp);
  if (auto* sender = Host().Find<host::ThroughSend>()) sender->ThroughMainSend(0);
}

// Compares the server's resource version with the client's, on Android and iPhone only. Without
// the script tools the platform counts as desktop and the check ends there.
void MainMenuBLL::CheckResVersion() {
  auto* tools = Host().Find<host::ScriptTools>();
  host::RuntimePlatform platform = tools ? tools->platform() : host::RuntimePlatform::Desktop;
  if (platform != host::RuntimePlatform::Android && platform != host::RuntimePlatform::IPhonePlayer) return;
  auto* fetch = Host().Find<host::HotdataVersion>();
  if (!fetch) {
    GameLib::Print("MainMenuBLL.CheckResVersion: the host cannot fetch the resource version");
    return;
  }
  fetch->GetServerHotdataVersion(Bind([](bool success, const host::Value& version) {
    // A failed fetch is ignored, so a player is not asked to restart because of a network error.
    if (!success) return;
    auto* constants = Host().Find<host::ConstValue>();
    int64_t client = constants ? constants->iCurrentClientResVersion : 0;
    std::optional<double> server = version.toNumber();
    // Only a numeric answer equal to the client's version passes silently. One that cannot be read
    // as a number counts as different and brings up the restart box.
    if (server && *server == static_cast<double>(client)) return;
    auto box = GameLib::GetMessageBoxDefaultData(
        static_cast<int>(GameData::MessageBoxType::Button_OK), "提示",
        GameFunction::LanguageText(TextInfoKey::Text_RestartByNewResVersion));
    box->labelText_Middle = std::string(TextData::Get().STR_Confirm);
    box->isPlayQuitAnimation = false;
    // The box has a single button, and confirming it quits the game.
    box->callback_Middle = [](const host::Value&) { ScriptFramework::QuitGame(); };
    GameLib::ShowMessageBox(box);
  }));
}

// ------------------------------------------------------------------ head panel

void MainMenuBLL::InitOtherData() {
  auto& m = *model;
  if (!m.playerInfo) {
    GameLib::Print("MainMenuBLL.InitOtherData: no own-player record");
    return;
  }
  const host::PlayerInfo& me = *m.playerInfo;
  m.labelName->text = me.PlayerName;
  HeadBorder badge = GameFunction::SetHeadBroderTexture(MainMenuModel::ab_key, me.Level, m.textureBadge);
  m.labelLevel->text = badge.text;
  // Experience is measured from the level's lower bound to its upper one. With UpExperience 100,
  // DownExperience 300 and Experience 150, up is 50, span is 200 and the bar fills to 0.25.
  double up = static_cast<double>(me.Experience - me.UpExperience);
  double span = static_cast<double>(me.DownExperience - me.UpExperience);
  // Keeps the fraction between 0 and 1: a value below the lower bound becomes 0, a span under 1
  // becomes 1 to avoid dividing by zero, and the min below caps the top.
  if (up < 0) up = 0;
  if (span < 1) span = 1;
  m.spriteExp->fillAmount = std::min(1.0, up / span);
  HeadIconInfo head;
  head.PlayerId = me.PlayerId;
  head.Sex = me.Sex;
  head.Avatar = me.avatar;
  head.appearString = me.appearString;
  head.defaulttIndexClothes = me.appearIndex;  // the outfit the player wears
  GameFunction::HeadIcon(head, m.textureHead, MainMenuModel::ab_key);
}

// ------------------------------------------------------------------ clicks

void MainMenuBLL::Guide() {
  GameLib::Guide_Continue();
}

void MainMenuBLL::ClosePhonePanel() {
  // Goes through Click_Phone, so it shares its busy check and also continues the guide. When the
  // hall is busy the panel stays as it is, and the caller still goes on to open its own screen.
  Click_Phone(false);
}

void MainMenuBLL::ShowForward() {
  GameLib::ShowSMessageBox(GameFunction::LanguageText("Text_Forward"));
}

void MainMenuBLL::Open(const std::string& view, bool replace, host::ViewParamsPtr params) {
  GameLib::LoadView(view, script_bll, replace, std::move(params));
}

// Dispatches by the controller's paramInt. Some buttons carry their argument in paramString: the
// area box its name, noOpen the text to show.
void MainMenuBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (!model) return;
  // One check for the whole hall: during a camera move each button is dropped, not queued, so the
  // player has to click again.
  if (model->isLocked || model->lockedTX) {
    GameLib::Print("MainMenuBLL: the hall is moving, click " + std::to_string(controller.paramInt) +
                   " dropped");
    return;
  }
  namespace E = host::AmbushEvent;
  switch (controller.paramInt) {
    case Button::head:
      Lobby::MM_ShowHide(false);
      GameFunction::ClickSendOtherPlayer(std::nullopt);
      // Comes last, after the profile request has been sent, since it closes this screen.
      DestroySelf();
      break;
    case Button::about:
      Guide();
      ClosePhonePanel();
      Open("View_About", true);
      break;
    case Button::mail:
      ClosePhonePanel();
      Open("View_MailBox", true);
      break;
    case Button::rank:
      Guide();
      GameFunction::SendDataAmbush(E::ClickRank);
      Open("View_Ranking", true);
      break;
    case Button::challenge:
      Guide();
      GameFunction::SendDataAmbush(E::ClickMapChallenge);
      Open("View_MapChallenge", true);
      break;
    case Button::active: {
      ClosePhonePanel();
      auto params = std::make_shared<HubPopupParams>();
      // The popup is opened without replacing the hub, so it gets the hub's view and a callback
      // that redraws the red dots through FinishedLink.
      params->CurView = GameLib::FindView(viewName());
      params->CallBackRed = MainMenuRedPoint::ActiveCallBackRed(Bind([this] { FinishedLink(); }));
      Open("View_Active", false, params);
      break;
    }
    case Button::phone:
      GameFunction::SendDataAmbush(E::DayClickPhone);
      Click_Phone(true);
      InitMusic();
      break;
    case Button::phone_close:
      Click_Phone(false);
      break;
    case Button::notice:
      ClosePhonePanel();
      // The mini chat is shown again from the window's callback.
      GameFunction::NoticeWindow(script_bll, {}, [] { GameFunction::ShowHideMiniChat(true); });
      break;
    case Button::garage:
      Click_Garage();
      break;
    case Button::car_model:
      animation_.ClickCarTX();
      break;
    case Button::role_model:
      animation_.ClickRoleTX();
      break;
    case Button::saishi:
      Guide();
      // Calls LoadView directly because Open has no parameter for a completion callback.
      GameLib::LoadView("View_Season", script_bll, true, nullptr,
                        [](const host::Value&) { GameLib::Print("MainMenuBLL: the season pass is open"); });
      GameFunction::SendDataAmbush(E::ClickSeason_PDK);
      break;
    case Button::juqing:
      Guide();
      GameFunction::SendDataAmbush(E::ClickTrennal);
      GameFunction::SendDataAmbush(E::EnterPve);
      Open("View_PVESection", true);
      break;
    case Button::duizhan:
      Click_PVPMatch();
      break;
    case Button::task:
      Guide();
      GameFunction::SendDataAmbush(E::ClickTask);
      Open("View_Task", true);
      break;
    case Button::shop:
      Click_Shopping();
      break;
    case Button::friend_:
      Guide();
      GameFunction::SendDataAmbush(E::ClickFriend);
      ClosePhonePanel();
      Open("View_Friend", true);
      break;
    case Button::home:
      Click_Home();
      break;
    case Button::sign: {
      auto params = std::make_shared<HubPopupParams>();
      params->CallBackRed = MainMenuRedPoint::SignInCallBackRed(Bind([this] { FinishedLink(); }));
      Open("View_SignIn", false, params);
      break;
    }
    case Button::arrow_left:
      // An arrow counts as a drag the opposite way: the left arrow passes RIGHT and the right
      // arrow LEFT. By the ring order given for Neighbour, the right arrow leads from A to B and
      // the left one from A to D.
      animation_.CallDragEnd(host::EnumDirection::RIGHT);
      break;
    case Button::arrow_right:
      animation_.CallDragEnd(host::EnumDirection::LEFT);
      break;
    case Button::action:
      Click_Action();
      break;
    case Button::cloth:
      break;
    case Button::temp_3:
      GameRoleCtrl::RestoreTry_PDK(Client::Current().Get<GameAniModel>().RoleData.actorview());
      break;
    case Button::music:
      Click_Music();
      break;
    case Button::skip_left:
    case Button::skip_right:
      // Both skip buttons do the same thing, a random track, and only while background music is
      // on.
      if (ManagerSoundBLL::GetState_SoundBack()) ManagerSoundBLL::BackMusic_Random(true);
      break;
    case Button::shortcut:
      animation_.Click_ShortCut(controller);
      break;
    case Button::bird:
      animation_.Click_Bird();
      break;
    case Button::back_TX:
      animation_.Click_BackTX();
      break;
    case Button::area_box:
      animation_.Click_CameraTX(controller.paramString);
      break;
    case Button::noOpen:
      GameLib::ShowSMessageBox(controller.paramString);
      break;
    default:
      ShowForward();
      break;
  }
}

void MainMenuBLL::Click_Garage() {
  // Also reached through action_story_goToGarage, which bypasses the click handler and its model
  // check.
  if (!model) return;
  Guide();
  GameLib::LockAssetbundleByName(model->strAssetbundle_Car);
  GameLib::LoadingShow();
  // The garage screen is opened only in the scene's completion callback, and the loading display
  // comes down after that, so the player does not see the new scene without its screen.
  SceneLoader::Load(std::string(GameData::Data_Scene::Map_PDK_Garage), true, Bind([this](const host::Value&) {
                      Open("View_Garage", true);
                      GameLib::LoadingPrepareDismiss();
                    }));
}

void MainMenuBLL::Click_Home() {
  Guide();
  GameFunction::LockRoleAssetbundle();
  GameLib::LoadingShow();
  SceneLoader::Load(std::string(GameData::Data_Scene::Map_PDK_Home), true, Bind([this](const host::Value&) {
                      Open("View_Home", true);
                      GameLib::LoadingPrepareDismiss();
                    }));
}

void MainMenuBLL::Click_Shopping() {
  GameFunction::SendDataAmbush(host::AmbushEvent::DayClickShop);
  Open("View_ShoppingMall", true);
}

void MainMenuBLL::Click_PVPMatch() {
  Guide();
  GameFunction::SendDataAmbush(host::AmbushEvent::ClickEnterPvp);
  MatchEnter::OpenMatchmaking(script_bll);
}

void MainMenuBLL::Click_QualifyingMatch() {
  Open("View_QualifyingMatch", true);
}

void MainMenuBLL::Click_Phone(bool on) {
  auto& m = *model;
  // Refuses both opening and closing while the camera moves or an area's inner screen is showing.
  // The guide is continued only after this check, so a refused click does not advance it.
  if (m.isLocked || m.inScreenMark || m.lockedTX) {
    GameLib::Print("MainMenuBLL.Click_Phone: the hall is busy");
    return;
  }
  Guide();
  Show(m.phonePanel, on);
  // The friend applications' answer redraws the friend dot.
  if (on) PublicFriendData::ApplyListSend();
}

void MainMenuBLL::Click_Music() {
  // Flips the state and then updates three places that must agree: the sound manager, the stored
  // preference and the button's sprite.
  bool on = !ManagerSoundBLL::GetState_SoundBack();
  ManagerSoundBLL::SetState_SoundBack(on);
  GameLib::PlayerPrefs_Set(std::string(PlayerPrefsKey::KEY_BACKMUSIC), on ? 1 : 0);
  model->spriteMusic->spriteName = on ? kMusicOn : kMusicOff;
}

// Called when the phone button is clicked, so the sprite follows the sound state as it is then,
// even if it was changed elsewhere.
void MainMenuBLL::InitMusic() {
  model->spriteMusic->spriteName = ManagerSoundBLL::GetState_SoundBack() ? kMusicOn : kMusicOff;
}

void MainMenuBLL::Click_Action() {
  host::ActorView* actor = Client::Current().Get<GameAniModel>().RoleData.actorview();
  if (!actor) {
    GameLib::ShowSMessageBox(kNoDriver);
    return;
  }
  const std::vector<std::string>& clips = GameAniModel::ClipsOfSex(actor->attrSex);
  auto& role = Client::Current().Get<GameRoleModel>();
  // Wraps past the last clip: with 5 clips an index of 6 goes back to 1, and index 5 plays
  // clips[4]. This method does not advance the index itself.
  if (role.Ani_index > static_cast<int>(clips.size()) && role.isPlayAni) role.Ani_index = 1;
  if (role.isPlayAni && role.Ani_index >= 1 && role.Ani_index <= static_cast<int>(clips.size())) {
    GameRoleCtrl::Click_Change_Animation(clips[static_cast<size_t>(role.Ani_index - 1)]);
  } else {
    // Shown while isPlayAni is false, and also when the list has no clip for the index, as with an
    // empty list.
    GameLib::ShowSMessageBox(GameFunction::LanguageText("Text_SlowDown"));
  }
}

void MainMenuBLL::ShowHideView(bool on) {
  if (model) Show(model->objViewCamera, on);
}

void MainMenuBLL::SetCameraActive(bool on) {
  if (!model) return;
  Show(model->objCamera, on);
  Show(model->objCamera_2, on);
  Show(model->objCamera_3, on);
}

// Runs at the end of the red-dot chain and again from the sign-in and activity popups. The dots
// are drawn on each call, but the final action runs only on the first, because the slot is emptied
// then.
void MainMenuBLL::FinishedLink() {
  MainMenuRedPoint::Draw();
  auto& slot = GV().table_action.action_daTing_ViewFinalOver;
  if (slot) {
    // The slot is emptied before the call, so an action that leads back into FinishedLink finds it
    // empty and does not run twice.
    auto fn = std::exchange(slot, nullptr);
    fn();
  }
}

void MainMenuBLL::ViewOver() {
  CheckGuide();
}

// ------------------------------------------------------------------ closing

void MainMenuBLL::OnDestroy() {
  Client* c = Client::CurrentOrNull();
  // The client may already be gone at shutdown, and the model is missing if the screen never got
  // through its start. In both cases the steps below have nothing to work on.
  if (!c || !model) return;
  auto& gv = c->Get<GameValue>();
  GameFunction::CallDelegate().Clear(GameFunction::Slot::ShowHideMainCamera);
  c->Get<PublicChatDataState>().isMainView = false;
  rankCallback_.Reset();
  garageCallback_.Reset();
  gv.table_action.action_story_goToGarage = nullptr;
  gv.table_action.action_mainMenu_onLoadOver = nullptr;
  MainMenuRedPoint::Close();
  Lobby::MM_ShowHide(false);
  auto& ani = c->Get<GameAniModel>();
  // A key of -1 means no timer is running. It is set back after the removal so that the same timer
  // is not removed twice.
  if (ani.RoleCountTime.Key_Role_Ani != -1) {
    TimeCounter::Remove(ani.RoleCountTime.Key_Role_Ani);
    ani.RoleCountTime.Key_Role_Ani = -1;
  }
  // Stored for the next opening, where CheckLevel compares it: a level gained while the hub was
  // closed shows up as a difference.
  gv.Oldlevel = model->level_temp;
  // What this opening still has pending or holds goes with it.
  redChain_.Reset();
  // Each effect has its own texture bundle key, released here one by one, followed by the screen's
  // own bundle.
  for (const auto& e : MainMenuEffect::kEffects) GameFunction::DelTextureAb(std::string(e.key));
  GameFunction::DelTextureAb(std::string(MainMenuModel::ab_key));
}

}  // namespace paddock
