/*
 * Takes a match from the waiting bar to the drive-by before the race. A match-found notice is
 * checked and turned into a room, an effect plays, and its end shows the loading card and loads
 * the map, then the common race scene. LoadingShowBack later opens the showcase, loads the camera
 * rig, seats cars and drivers in it, plays the drive-by and hands the rig to the showcase. The
 * steps share one SearchingState, and their callbacks carry the entry's number, so those of an
 * abandoned entry do nothing.
 */
#include "View/Searching/SearchingBLL.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Tools/MatchEnter.h"
#include "Tools/SLoadingTools.h"
#include "View/GameBefore/GameBeforeBLL.h"
#include "View/GameBefore/GameBeforeParams.h"
#include "View/Loading/LoadingParams.h"
#include "View/PVPSearching/PVPSearchingBLL.h"
#include "View/PVPSearching/PVPSearchingParams.h"
#include "host/Engine.h"
#include "host/Items.h"
#include "host/Models.h"
#include "host/Popups.h"
#include "host/RaceRoom.h"
#include "host/Scene.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Searching", SearchingBLL);

namespace {

void Log(const std::string& text) {
  GameLib::Print("SearchingBLL." + text, 7);
}

host::HostScene* CommonRace() {
  return Host().Get<host::SceneManager>().GetSceneById(
      static_cast<int64_t>(GameData::enumSceneId::CommonRace));
}

// A null object or an index past the end gives null, so calls can be nested, as in
// ChildAt(ChildAt(camera, 0), 0), without a check between them.
host::GameObject* ChildAt(host::GameObject* o, size_t i) {
  return o && o->children().size() > i ? o->children()[i].get() : nullptr;
}

// The object at a path under root, made where missing (the showcase car's seat).
host::GameObject* Ensure(host::GameObject& root, std::initializer_list<const char*> path) {
  host::GameObject* at = &root;
  for (const char* name : path) {
    // A child that already exists is reused, so a second call for the same path adds nothing.
    host::GameObject* next = at->FindChild(name);
    at = next ? next : at->AddChild(name);
  }
  return at;
}

// Tells a callback whether its entry is still the running one. If entry 3 fails, EntryFailed
// raises the number to 4, and a load that ends later with 3 is dropped.
bool Current(uint64_t entry) {
  return SearchingBLL::State().entry == entry;
}

}  // namespace

// The state belongs to the current client and not to the bar, so the static steps work whether or
// not a bar is open.
SearchingState& SearchingBLL::State() {
  return Client::Current().Get<SearchingState>();
}

// Gives null when no bar was recorded, when it has been released, or when its script is of another
// type. Callers ask anew each time instead of keeping the pointer, as the bar can go between two
// steps.
SearchingBLL* SearchingBLL::Bar() {
  const auto& bar = GameValue::Get().TableStaticBLL.Searching;
  if (!bar || bar->released()) return nullptr;
  return dynamic_cast<SearchingBLL*>(bar->script());
}

// A map whose pathName is "city" gives the rig folder plus "city_GameBefore". DriveBy cuts the
// same suffix off again to name the clips, so the two must stay alike.
std::string SearchingBLL::RigPath(const std::string& pathName) {
  return GameLib::State().strPath_GameBefore + pathName + "_GameBefore";
}

// ---------------------------------------------------------------------------------------------
// The bar

void SearchingBLL::Init_Data() {
  DrawLabels();
}

void SearchingBLL::OnDestroy() {
  // ResetCount reaches its state through the current client, so it is skipped when there is none
  // left.
  if (Client::CurrentOrNull()) ResetCount();
}

void SearchingBLL::OnMatchFound(const host::NetPacketPtr& packet) {
  if (Bar()) return Receive_Searching(packet);
  GameLib::PrintRed("SearchingBLL.Receive_Searching() match found (no searching screen yet)");
}

void SearchingBLL::OnRaceCamera() {
  if (Bar()) ShowRaceCamera();
}

// SetSelfActived reports a missing bar as an error; here that is an ordinary case, in which only
// the flag needs clearing.
void SearchingBLL::HideBar() {
  if (Bar()) {
    SetSelfActived(false);
    return;
  }
  GameValue::Get().isMiniSearching = false;
}

void SearchingBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == SearchingModel::enter) Click_Enter();
}

void SearchingBLL::DrawLabels() {
  if (!model) return;
  model->labelStatus->text = "匹配中";
  model->labelCount->text = GameFunction::GetTimeString(State().timerCount);
}

// Shows the bar with a countdown from count, or hides it and resets the state. Hiding goes through
// ResetCount, which also drops the map record and the seats, so a caller that needs them must copy
// them first. Returns the count after the change, which is 0 on hiding; without a bar it returns 0
// and changes nothing, not even isMiniSearching.
int64_t SearchingBLL::SetSelfActived(bool show, int64_t count) {
  SearchingBLL* bar = Bar();
  if (!bar) {
    GameLib::PrintError("SearchingBLL.SetSelfActived() the bar does not exist yet");
    Log("SetSelfActived() the bar does not exist yet");
    return 0;
  }
  SearchingState& st = State();
  if (show) {
    GameValue::Get().isMiniSearching = true;
    TimerCount(count);
    st.isRun = true;
    GameLib::InitUpdateFunction([] { Draw_Seconds(); });
  } else {
    GameValue::Get().isMiniSearching = false;
    ResetCount();
  }
  GameLib::SetGameObjectActive(bar->gameObject, show);
  return st.timerCount;
}

int64_t SearchingBLL::GetTimerCountCurr() {
  return State().timerCount;
}

// A negative count is stored as 0, so the countdown never starts below zero.
void SearchingBLL::TimerCount(int64_t count) {
  State().timerCount = count < 0 ? 0 : count;
  if (SearchingBLL* bar = Bar()) bar->DrawLabels();
}

// Takes one off the count per call and redraws. From 2, the first call leaves 1 and the second
// leaves 0 and clears isRun, after which further calls return at once. A count that starts at 0
// stops on the first call.
void SearchingBLL::Draw_Seconds() {
  SearchingState& st = State();
  if (!st.isRun) return;
  if (st.timerCount > 0) --st.timerCount;
  if (st.timerCount == 0) st.isRun = false;
  if (SearchingBLL* bar = Bar()) bar->DrawLabels();
}

// Clears the countdown, the map record and the seats, but keeps mapId, the room mode and the entry
// number. Later entry steps rely on that: they look the map up again by mapId.
void SearchingBLL::ResetCount() {
  SearchingState& st = State();
  st.isRun = false;
  st.timerCount = 0;
  st.mapInfo.reset();
  st.roomSeats.clear();
  if (SearchingBLL* bar = Bar()) bar->DrawLabels();
}

void SearchingBLL::SetViewModelCurr(host::ScriptFramework_BLL* view) {
  // Only a weak handle is kept, so recording a screen does not keep it alive; Click_Enter has to
  // check that it still exists.
  State().viewModelCurr = view ? Host().Get<host::Manager_BLL>().HandleOf(view) : nullptr;
}

void SearchingBLL::Click_Enter() {
  host::ViewHandle recorded = State().viewModelCurr.lock();
  if (!recorded || recorded->released()) {
    GameLib::PrintError("SearchingBLL.Click_Enter() no screen recorded to replace");
    Log("Click_Enter() no screen recorded to replace");
    return;
  }
  auto params = std::make_shared<PVPSearchingParams>();
  params->mini = true;
  // The remaining count goes along, so the full searching screen can carry on from where the bar
  // stood.
  params->count = State().timerCount;
  GameLib::LoadView("View_PVPSearching", recorded.get(), true, params);
}

// ---------------------------------------------------------------------------------------------
// The match-found notice

bool SearchingBLL::EntryUnderWay() {
  const host::ViewHandle& race = GameValue::Get().table_object_gameMain.script_bll_gameMain;
  // An open race counts as under way by itself, even though the entry's own step ran long before.
  if (race && !race->released()) return true;
  const SearchingState& st = State();
  // Entry 0 means that no match was ever entered. Once the step has run, the effect marks below
  // say nothing more about this entry.
  if (st.entry == 0 || st.entryStepRan) return false;
  // The effect whose end runs the entry step; a popup closed before its end runs none.
  auto popup = st.effectPopup.lock();
  return st.miniEffect || st.stepAttached || (popup && !popup->released());
}

void SearchingBLL::Receive_Searching(const host::NetPacketPtr& packet) {
  // A second notice would start a second entry over the first one: the card over the race for
  // good, or a race that never starts.
  if (EntryUnderWay()) {
    Log("Receive_Searching() a match is being entered or raced: this notice is ignored");
    return;
  }
  SLoadingTools::Dismiss();
  PacketReader notice(packet);
  const int64_t code = notice.ToInt(FieldName::rtCode, 0);
  // Codes 1 and 2 end the search with a timeout or a failure message. Any other code goes on as a
  // match, including an absent one, which is read as 0.
  if (code == 1 || code == 2) {
    GameLib::ShowSMessageBox(code == 1 ? "==匹配超时==" : "==匹配失败==", 2);
    Click_Cancel();
    return;
  }
  SearchingState& st = State();
  const int64_t mapId = notice.ToInt(FieldName::mapId);
  std::optional<host::MapRecord> map = Host().Get<host::MapConfig>().GetMap(mapId);
  // The map is checked before isReceivedData is set, because Click_Cancel in the box's callback
  // does nothing once that flag is up.
  if (!map) {
    MessageBoxDataPtr box = GameLib::GetMessageBoxDefaultData(1, "提示", "地图数据错误 返回大厅");
    box->callback_Left = [](const host::Value&) {
      Click_Cancel();
      GameFunction::BackToMainMenu();
    };
    GameLib::ShowMessageBox(box);
    return;
  }
  // From here on Click_Cancel no longer cancels, as the match has been accepted.
  st.isReceivedData = true;
  st.mapId = mapId;
  st.mapInfo = map;
  MatchEnter::Room room = MatchEnter::BuildRoom(notice);
  st.roomMode = room.header.roomMode;
  // The seats are kept for the loading card, which EntryStep builds only after the effect has
  // ended.
  st.roomSeats = room.seats;
  MatchEnter::Apply(room);
  EnterGame();
}

void SearchingBLL::Click_Cancel() {
  if (State().isReceivedData) {
    Log("Click_Cancel() a match was already received: nothing to cancel");
    return;
  }
  MatchEnter::CancelByRule();
}

// ---------------------------------------------------------------------------------------------
// The race entry

void SearchingBLL::EnterGame() {
  SearchingState& st = State();
  // A new number makes the callbacks of any earlier entry stale. The marks below are cleared with
  // it, so that EntryUnderWay judges this entry and not the last one.
  const uint64_t entry = ++st.entry;
  st.entryStepRan = false;
  st.effectPopup.reset();
  st.stepAttached = false;
  if (auto* searching = GameLib::FindScreen<PVPSearchingBLL>("View_PVPSearching"))
    searching->PlaySccessAnimation();
  // The same step goes to whichever trigger is chosen below: the small effect's end, the popup's
  // end, or an attached action when neither can play.
  auto step = [entry] { EntryStep(entry); };
  SearchingBLL* bar = Bar();
  // The small effect needs the bar as its anchor, so without one the entry uses the popup even in
  // mini mode.
  if (GameValue::Get().isMiniSearching && bar) {
    host::GameObjectPtr effect = GameFunction::LoadObjectFromAB(
        kOwner, "PdkEffect/UI/Eff_pipei_S", GameFunction::ObjectType::Prefab, "Eff_pipei_S");
    if (effect) {
      GameFunction::ResetTransform(*effect, bar->model->objEffectAnchor);
      st.miniEffect = effect;
      auto* end = effect->GetOrCreate<host::EffectParent>();
      // An end component without a clock gets one more chance by attaching the effect to the
      // engine; if it still has none, its end would not come and the code falls through to the
      // attached step.
      if (end && !end->clock)
        if (auto* engine = Host().Find<host::Engine>()) engine->Attach(*effect);
      if (end && end->clock) {
        end->SetAction(step, "SearchingBLL.EnterGame");
        return;
      }
    }
    // An effect that cannot play its end would hold the entry for ever.
    Log("EnterGame() the small effect cannot play: entering at once");
    // Marks the entry as under way until the attached step runs, since there may be no effect or
    // popup to tell it by. A second notice in that gap would otherwise be accepted.
    st.stepAttached = true;
    GameLib::AttachAction(step);
    return;
  }
  host::ViewHandle popup =
      GameFunction::ShowPublicEffect(bar ? bar->script_bll : nullptr, host::Value("matchSccess"), step);
  if (!popup || !popup->script()) {
    Log("EnterGame() no effect popup: entering at once");
    st.stepAttached = true;
    GameLib::AttachAction(step);
    return;
  }
  // The state holds the popup weakly. If it is closed before its end, EntryUnderWay turns false
  // and a new notice can start a fresh entry.
  st.effectPopup = popup;
}

// Runs once per entry: a stale number or a second trigger returns before anything is shown or
// released.
void SearchingBLL::EntryStep(uint64_t entry) {
  SearchingState& st = State();
  if (!Current(entry) || st.entryStepRan) return;
  st.entryStepRan = true;
  // The card is filled before the bar is hidden, because SetSelfActived(false) clears the map
  // record and the seats it is filled from.
  auto card = std::make_shared<LoadingParams>();
  if (st.mapInfo) {
    card->map_name = st.mapInfo->mapName;
    card->map_info = st.mapInfo;
  }
  card->players = st.roomSeats;
  card->roomMode = st.roomMode;
  GameLib::LoadingShow(card);
  GameLib::ReleaseAllViewExclude();
  st.miniEffect.reset();
  // Cleared here as well, because SetSelfActived returns early and leaves the flag alone when
  // there is no bar.
  GameValue::Get().isMiniSearching = false;
  SetSelfActived(false);
  // The lookup goes by mapId, as mapInfo may just have been cleared along with the count.
  if (!Host().Get<host::MapConfig>().GetMap(st.mapId)) {
    EntryFailed("the map record of " + std::to_string(st.mapId) + " is gone");
    return;
  }
  GameFunction::LoadScene(
      [entry] {
        if (Current(entry)) Call_Sccess();
      },
      [entry](const host::Value& error) {
        if (Current(entry)) Call_Error(error);
      },
      st.mapId);
}

// The map has loaded, so the common race scene comes next; without it the entry is abandoned.
void SearchingBLL::Call_Sccess() {
  host::HostScene* scene = CommonRace();
  if (!scene) {
    EntryFailed("the host has no common race scene");
    return;
  }
  scene->LoadScene(0);
}

void SearchingBLL::Call_Error(const host::Value& error) {
  Log("Call_Error() " + error.toDebugString());
  EntryFailed("the race map did not load");
}

// The common way out for an entry that cannot go on: it drops the rig, closes the showcase,
// releases the race, tells the player and returns to the lobby. The number is raised before the
// teardown, so a callback set off by it already finds itself stale.
void SearchingBLL::EntryFailed(const std::string& why) {
  SearchingState& st = State();
  GameLib::PrintRed("SearchingBLL: the race entry stops, back to the lobby: " + why, GameLib::Shown::Always);
  ++st.entry;  // every later step of this entry is dropped
  if (st.objCameraMove) {
    st.objCameraMove->Destroy();
    st.objCameraMove.reset();
  }
  // The light is only let go and not destroyed, since DriveBy found it in the scene and did not
  // create it.
  st.Light_GameBefore_PlayerModel.reset();
  if (host::ViewHandle showcase = GameLib::FindView("View_GameBefore")) GameLib::ReleaseView(showcase);
  GameFunction::ReleaseGameMain();
  GameLib::ShowSMessageBox("地图数据错误 返回大厅", 2);
  GameFunction::BackToMainMenu();
}

void SearchingBLL::ShowRaceCamera() {
  ResetCount();
}

void SearchingBLL::LoadingShowBack() {
  SearchingState& st = State();
  auto params = std::make_shared<GameBeforeParams>();
  params->sceneCommonRace = CommonRace();
  // A mapId of 0 means that no notice set one; the map then comes from the room data.
  // Init_GameBeforeBllBack falls back the same way, so both steps use the same map.
  params->mapId = st.mapId ? st.mapId : Host().Get<host::GlobalData>().RoomDataTmp.roomHallVo.mapId;
  const uint64_t entry = st.entry;
  GameLib::LoadView("View_GameBefore", nullptr, false, params, [entry](const host::Value&) {
    if (Current(entry)) Init_GameBeforeBllBack();
  });
}

void SearchingBLL::Init_GameBeforeBllBack() {
  SearchingState& st = State();
  if (host::HostScene* scene = CommonRace()) scene->ShowHideRaceCamera(false, true);
  const int64_t mapId = st.mapId ? st.mapId : Host().Get<host::GlobalData>().RoomDataTmp.roomHallVo.mapId;
  std::optional<host::MapRecord> map = Host().Get<host::MapConfig>().GetMap(mapId);
  if (!map) {
    EntryFailed("no map record for the camera rig of " + std::to_string(mapId));
    return;
  }
  const uint64_t entry = st.entry;
  // The bundle path and the object's name are built from the same pathName. The name travels as
  // user data, because InitCamera_GameBeforeBack receives only the bundle and that data.
  GameFunction::LoadAssetsAsync(
      RigPath(map->pathName),
      [entry](host::AssetBundlePtr bundle, const host::Value& userData) {
        if (Current(entry)) InitCamera_GameBeforeBack(std::move(bundle), userData);
      },
      host::Value(host::ValueList{host::Value(map->pathName + "_GameBefore")}));
}

void SearchingBLL::InitCamera_GameBeforeBack(host::AssetBundlePtr bundle, const host::Value& userData) {
  SearchingState& st = State();
  const host::ValueList* data = userData.asList();
  // Missing or empty user data becomes an empty name, which the next check treats as a failed
  // load.
  const std::string name = data && !data->empty() ? (*data)[0].asString() : std::string();
  if (!bundle || name.empty()) {
    EntryFailed("the camera rig " + name + " did not load");
    return;
  }
  host::GameObjectPtr rig = GameLib::CreateObjectFromBundle(bundle->name, true, "", name, nullptr);
  if (!rig) {
    EntryFailed("the camera rig bundle " + bundle->name + " holds no rig");
    return;
  }
  // A rig left from an earlier call is destroyed before the new one takes its place, so the state
  // owns one at a time.
  if (st.objCameraMove) st.objCameraMove->Destroy();
  st.objCameraMove = rig;
  host::GameObject* camera = rig->FindChild("camera");
  host::GameObject* set0 = ChildAt(camera, 0);
  host::GameObject* set1 = ChildAt(camera, 1);
  // The first child of each camera set stays off, and the whole rig hidden, until DriveBy switches
  // them on; the cars are seated meanwhile.
  GameLib::SetGameObjectActive(ChildAt(set0, 0), false);
  GameLib::SetGameObjectActive(ChildAt(set1, 0), false);
  rig->SetActive(false);
  const bool bloom = Host().Get<host::GlobalConfig>().RaceCameraBloom;
  // Exactly one of the two sets is active, the first with bloom and the second without. DriveBy
  // later switches on a child in both but leaves this choice alone.
  GameLib::SetGameObjectActive(set0, bloom);
  GameLib::SetGameObjectActive(set1, !bloom);

  // The showcase cars into the rig's car slots, in seat order, each with a copy of its race
  // driver seated in it.
  GameData& gd = GameData::Get();
  gd.GameBeforePrefab_RaceCarAndRole.clear();
  host::GameObject* slots = rig->FindChild("Car");
  std::vector<host::GameObjectPtr> raceCars = Host().Get<host::RaceRoomTools>().RaceRankGameObjects();
  auto* engine = Host().Find<host::Engine>();
  // Counts cars placed, not seats passed. With a car in seat 0, a locked seat 1 and a car in seat
  // 2, the cars take slots 0 and 1 and leave no gap.
  size_t k = 0;
  for (const host::RoomMember& seat : Host().Get<host::GlobalData>().RoomDataTmp.members) {
    const int64_t id = seat.Player.PlayerId;
    auto carIt = gd.GameBeforePrefab_Car.find(id);
    if (seat.isLock || carIt == gd.GameBeforePrefab_Car.end() || !carIt->second) continue;
    host::GameObject& car = *carIt->second;
    GameFunction::ResetTransform(car, ChildAt(slots, k++));
    for (const host::GameObjectPtr& raceCar : raceCars) {
      auto* view = raceCar ? raceCar->GetComponent<host::CarView>() : nullptr;
      if (!view || !view->PlayerInfo || view->PlayerInfo->PlayerId != id) continue;
      // A race car may carry its models under an extra ShakeRoot node, so the driver's path
      // depends on whether that node exists.
      host::GameObject* driver = raceCar->FindChild("ShakeRoot")
                                     ? raceCar->Find("ShakeRoot/Models/Human/char")
                                     : raceCar->Find("Models/Human/char");
      // This player's race car has been found, so the search ends here even without a driver to
      // copy; the showcase car then stays without one.
      if (!driver || !engine) break;
      host::GameObjectPtr copy = engine->Instantiate(*driver, nullptr);
      if (host::GameObject* first = ChildAt(copy.get(), 0))
        if (auto* anim = first->GetComponent<host::Animation>()) anim->Play("a_standby_0");
      GameFunction::ResetTransform(*copy, Ensure(car, {"Models", "Human"}));
      gd.GameBeforePrefab_RaceCarAndRole[id] = copy;
      break;
    }
  }
  SLoadingTools::Dismiss();
  const uint64_t entry = st.entry;
  // An open loading screen is dismissed first and the drive-by starts from its callback, so the
  // clip does not run behind the card.
  if (GameValue::Get().table_data_loading.script_bll) {
    GameLib::LoadingPrepareDismiss([entry](const host::Value&) { DriveBy(entry); });
  } else {
    DriveBy(entry);  // no loading screen to wait for
  }
  GameFunction::DelTextureAb();
}

void SearchingBLL::DriveBy(uint64_t entry) {
  SearchingState& st = State();
  // This may run well after the rig was made, so the entry may have failed and the rig be gone in
  // the meantime.
  if (!Current(entry) || !st.objCameraMove) return;
  host::GameObject& rig = *st.objCameraMove;
  // Cuts the 11 characters of the suffix: "city_GameBefore" gives "city", and the clips are then
  // "city_car" and "city_camera". The rig's name must end in exactly that suffix.
  const std::string base = rig.name().substr(0, rig.name().size() - std::string("_GameBefore").size());
  rig.SetActive(true);
  host::GameObject* car = rig.FindChild("Car");
  host::GameObject* camera = rig.FindChild("camera");
  bool clipPlays = false;
  if (car) {
    // The events are bound before the clip is started below, so its begin event already finds a
    // receiver.
    auto& events = car->AddComponent<host::AnimationFunction>();
    events.SetEvent("onCallBegin", [entry] {
      if (Current(entry)) CallBegin();
    });
    events.SetEvent("onCallEnd", [entry] {
      if (Current(entry)) CallEnd();
    });
  }
  GameLib::SetGameObjectActive(ChildAt(ChildAt(camera, 0), 0), true);
  GameLib::SetGameObjectActive(ChildAt(ChildAt(camera, 1), 0), true);
  // Play succeeding is not enough: without a clock the clip does not advance to its end event, so
  // both are required.
  if (car)
    if (auto* anim = car->GetComponent<host::Animation>())
      clipPlays = anim->Play(base + "_car") && anim->clock;
  if (camera)
    if (auto* anim = camera->GetComponent<host::Animation>()) anim->Play(base + "_camera");
  Host().Get<host::GameTools>().EnableRuntimePostEffects(rig);
  host::GameObject* light = FindSceneObject("Light_GameBefore_PlayerModel");
  // The handle is kept while the light is off, so that CallEnd can pass it to the showcase.
  st.Light_GameBefore_PlayerModel = light ? light->self() : nullptr;
  GameLib::SetGameObjectActive(light, false);
  if (!clipPlays) {
    // A drive-by without its clip never reaches its end event: hand over now.
    Log("DriveBy() the rig's car clip does not play: handing over at once");
    GameLib::AttachAction([entry] {
      if (Current(entry)) CallEnd();
    });
  }
}

void SearchingBLL::CallBegin() {}

void SearchingBLL::CallEnd() {
  SearchingState& st = State();
  auto* showcase = GameLib::FindScreen<GameBeforeBLL>("View_GameBefore");
  if (!showcase) {
    Log("CallEnd() the showcase is not open");
    return;
  }
  // Ownership moves to the showcase. The state lets go of the rig and the light, so a later
  // EntryFailed or a new rig does not destroy what the showcase now holds.
  host::GameObjectPtr rig = std::move(st.objCameraMove);
  host::GameObjectPtr light = std::move(st.Light_GameBefore_PlayerModel);
  st.objCameraMove.reset();
  st.Light_GameBefore_PlayerModel.reset();
  // The rig and the light are handed over before the opening animation starts, so the showcase
  // already has them when it plays.
  showcase->SetDestroyLast(rig, light);
  showcase->SetAnimationByIndex(GameBeforeBLL::Open);
}

}  // namespace paddock
