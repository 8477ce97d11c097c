/*
 * Connects the host's side of the game to the client's: CallFromHost turns an action number into
 * one handler, which reads its loose parameters through Params and passes the work on.
 * DelegateSlots lets screens leave a function under a fixed name for other code to fire later. A
 * race runs from LoadScene and OnEnterGame to Finish_GameToResult or Quit_InGameMode. The online
 * ending spans asynchronous steps, so the result record, the winner and the finish rig wait in
 * GameFunctionState until OpenOnlineResult and DestroyFinishRig use them. Parse_CarData separately
 * rebuilds the player's car list from a server packet.
 */
#include "Framework/GameFunction.h"

#include <algorithm>

#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/PartBonus.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/Network.h"
#include "Logic/PacketReader.h"
#include "Other/ManagerSoundBLL.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameRoleCtrl.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "Tools/StoryManager.h"
#include "View/Searching/SearchingBLL.h"
#include "host/Engine.h"
#include "host/Items.h"
#include "host/Memory.h"
#include "host/Net.h"

namespace paddock {

// ---------------------------------------------------------------------------------------------
// Delegate slots

const std::vector<std::string>& DelegateSlots::Names() {
  // The closed list of slot names, built on the first call. Set refuses a name that is not here,
  // so a new slot has to be added to this list before anything can be stored in it.
  static const std::vector<std::string> names{"Section",
                                              "CallResultToSeaching",
                                              "StartShadowsGame",
                                              "CallShadowsData",
                                              "CloseLoading",
                                              "DaTingRoleAnimation",
                                              "ShowHideMainCamera",
                                              "MainMenuCameraActive",
                                              "PrivateChat",
                                              "ChatReceive",
                                              "ChatPrivateReceive",
                                              "ChatOtherReceive",
                                              "ChatFriendData",
                                              "ChatDelPrefab",
                                              "InputText",
                                              "RefreshFriendList",
                                              "PersonInfoCallBack",
                                              "PersonInfoDelCallBack",
                                              "CallGarageActived",
                                              "CallHomeActived",
                                              "CallBackBuy"};
  return names;
}

// Set is the one that asks this. The reading methods skip the check, so an unknown name looks to
// them just like an empty slot.
bool DelegateSlots::Known(std::string_view name) {
  const auto& n = Names();
  return std::find(n.begin(), n.end(), name) != n.end();
}

// False means an unknown name and nothing else: an empty function empties the slot and still
// answers true. Because an empty function is not stored, an entry in slots_ can be called without
// a further test.
bool DelegateSlots::Set(std::string_view name, Fn fn) {
  if (!Known(name)) {
    GameLib::PrintRed("GameFunction.CallDelegate: no slot named " + std::string(name));
    return false;
  }
  if (fn) {
    slots_[std::string(name)] = std::move(fn);
  } else {
    Clear(name);
  }
  return true;
}

bool DelegateSlots::Set(std::string_view name, std::function<void()> fn) {
  // The empty test must come before the wrapping. A lambda around an empty function is itself not
  // empty, so it would count as a set slot and throw std::bad_function_call when fired.
  if (!fn) return Set(name, Fn{});
  return Set(name, Fn([fn = std::move(fn)](const host::ValueList&) {
               fn();
               return host::Value();
             }));
}

// Clearing a slot that is already empty does nothing, so callers need not ask IsSet first.
void DelegateSlots::Clear(std::string_view name) {
  auto it = slots_.find(name);
  if (it != slots_.end()) slots_.erase(it);
}

bool DelegateSlots::IsSet(std::string_view name) const {
  return slots_.find(name) != slots_.end();
}

// The pointer leads to the stored function itself, not to a copy. It goes stale once the slot is
// cleared or used up by FireOnce, so do not keep it across such calls.
const DelegateSlots::Fn* DelegateSlots::Peek(std::string_view name) const {
  auto it = slots_.find(name);
  return it == slots_.end() ? nullptr : &it->second;
}

// Leaves the slot set, so it can fire again. The answer tells whether a function was there; the
// function's own return value is dropped.
bool DelegateSlots::Fire(std::string_view name, const host::ValueList& args) {
  auto it = slots_.find(name);
  if (it == slots_.end()) return false;
  Fn fn = it->second;  // the callee may replace or empty its own slot
  fn(args);
  return true;
}

bool DelegateSlots::FireOnce(std::string_view name, const host::ValueList& args) {
  auto it = slots_.find(name);
  if (it == slots_.end()) return false;
  // The function is moved out and its entry erased before the call. The callee can then put a new
  // function into the same slot without losing it afterwards, and a nested fire finds the slot
  // empty instead of running this function twice.
  Fn fn = std::move(it->second);
  slots_.erase(it);
  fn(args);
  return true;
}

// The chat table starts with its four channels present as empty lists, so a reader finds a list
// under each of these keys before the first message.
GameFunctionState::GameFunctionState() {
  host::Record chat{{"system", host::Value(host::ValueList{})},
                    {"world", host::Value(host::ValueList{})},
                    {"team", host::Value(host::ValueList{})},
                    {"main_menu", host::Value(host::ValueList{})}};
  TablePrefabItem = host::Value(chat);
}

// Looked up afresh at each call, so it follows a change of animationRoleOnceObject. Null when
// there is no object or the object has no Animation.
host::Animation* GameFunctionState::animationRoleOnce() const {
  return animationRoleOnceObject ? animationRoleOnceObject->GetComponent<host::Animation>() : nullptr;
}

namespace GameFunction {

// The state belongs to the current Client and is fetched through it each time, so a reference
// should not be kept beyond that client.
GameFunctionState& State() {
  return Client::Current().Get<GameFunctionState>();
}
DelegateSlots& CallDelegate() {
  return State().CallDelegate;
}

// ---------------------------------------------------------------------------------------------
// Reading the host's loose parameters: an absent key reads as nothing; a key of the wrong kind
// reads as nothing too, after a debug line naming it.

namespace {

// Holds a reference to the value and a bare pointer to the action name, both of which must outlive
// it. The handlers meet this by building it over the record they were given, with a string literal
// as the name.
class Params {
 public:
  Params(const host::Value& v, const char* action) : v_(v), action_(action) {}
  const host::Value& Raw(const char* key) const { return v_[key]; }
  bool Has(const char* key) const { return !v_[key].isNil(); }
  std::optional<std::string> Text(const char* key) const {
    const host::Value& x = v_[key];
    if (x.isString()) return x.asString();
    Wrong(key, x);
    return std::nullopt;
  }
  std::optional<int64_t> Int(const char* key) const {
    const host::Value& x = v_[key];
    if (x.isNumber()) return x.asInt();
    Wrong(key, x);
    return std::nullopt;
  }
  std::optional<double> Number(const char* key) const {
    const host::Value& x = v_[key];
    if (x.isNumber()) return x.asNumber();
    Wrong(key, x);
    return std::nullopt;
  }
  std::optional<bool> Flag(const char* key) const {
    const host::Value& x = v_[key];
    if (x.isBool()) return x.asBool();
    Wrong(key, x);
    return std::nullopt;
  }
  host::GameObjectPtr Object(const char* key) const {
    const host::Value& x = v_[key];
    if (auto o = x.asObject()) return o;
    Wrong(key, x);
    return nullptr;
  }
  // A key the action cannot do without: read as above, plus one line "<action> without <key>"
  // (or without `what`) when it reads as nothing. An empty text reads as nothing here.
  std::optional<std::string> NeedText(const char* key) const {
    // An absent or empty text gives one message. A text of the wrong kind gives two, since Text
    // has already named the kind before Missing reports the key.
    std::optional<std::string> x = Text(key);
    if (!x || x->empty()) return Missing(key);
    return x;
  }
  std::optional<int64_t> NeedInt(const char* key, const char* what = nullptr) const {
    std::optional<int64_t> x = Int(key);
    if (!x) Missing(what ? what : key);
    return x;
  }
  std::optional<bool> NeedFlag(const char* key) const {
    std::optional<bool> x = Flag(key);
    if (!x) Missing(key);
    return x;
  }
  host::GameObjectPtr NeedObject(const char* key) const {
    host::GameObjectPtr x = Object(key);
    if (!x) Missing(key);
    return x;
  }
  // Returns nullopt so that a reader can report and leave in one statement whatever its optional
  // type. The other callers just ignore the result.
  std::nullopt_t Missing(const char* what) const {
    GameLib::PrintRed(std::string("GameFunction.CallFromHost() ") + action_ + " without " + what);
    return std::nullopt;
  }
  template <class T>
  T* Component(const char* key) const {
    // An absent key gives null silently, while a wrong kind or an object without the component
    // prints a line first. The result is a bare pointer that holds no share in the object, so use
    // it while the record still keeps that object.
    host::GameObjectPtr o = Object(key);
    if (!o) return nullptr;
    if (T* t = o->GetComponent<T>()) return t;
    GameLib::PrintRed(std::string("GameFunction.CallFromHost() ") + action_ + ": " + key +
                      " has no such component");
    return nullptr;
  }

 private:
  void Wrong(const char* key, const host::Value& x) const {
    // Absence is legal for optional keys, so nil stays silent here. The Need readers are the ones
    // that complain about it.
    if (x.isNil()) return;
    GameLib::PrintRed(std::string("GameFunction.CallFromHost() ") + action_ + ": " + key +
                      " of the wrong kind (" + x.toDebugString() + ")");
  }
  const host::Value& v_;
  const char* action_;
};

host::ViewParamsPtr LooseParams(host::Value table) {
  auto p = std::make_shared<host::ViewParams>();
  p->table = std::move(table);
  return p;
}

// Null for a null object, and null for a childless one unless that object is marked autoCreate, in
// which case it gains a "child0". Callers must therefore still test the result.
host::GameObject* FirstChild(host::GameObject* o) {
  if (!o) return nullptr;
  if (!o->children().empty()) return o->children().front().get();
  return o->autoCreate() ? o->AddChild("child0") : nullptr;
}

// The local values are written after the change of parent so that they count from the new one: the
// object ends exactly on its parent, unrotated and at scale 1.
void PlaceUnder(host::GameObject& obj, host::GameObject* parent) {
  obj.SetParent(parent);
  obj.localPosition = {};
  obj.localEulerAngles = {};
  obj.localScale = {1, 1, 1};
}

const std::map<std::string, std::function<void()>, std::less<>>& GameLibFunctions() {
  // The lambdas fix each call without arguments, so default arguments apply and any return value
  // is dropped. Only names listed here can be reached by the host's CallGameLib action.
  static const std::map<std::string, std::function<void()>, std::less<>> table{
      {"LoadingPrepareDismiss_PVP", [] { GameLib::LoadingPrepareDismiss_PVP(); }},
      {"LoadingPrepareDismiss_PVE", [] { GameLib::LoadingPrepareDismiss_PVE(); }},
      {"LoadingPrepareDismiss", [] { GameLib::LoadingPrepareDismiss(); }},
      {"LoadingShow", [] { GameLib::LoadingShow(); }},
      {"LoadingDismiss", [] { GameLib::LoadingDismiss(); }},
      {"ReleaseMessageBox", [] { GameLib::ReleaseMessageBox(); }},
      {"SMessageBox_Release", [] { GameLib::SMessageBox_Release(); }},
      {"DeleteCallDelay", [] { GameLib::DeleteCallDelay(); }},
      {"AddAndInit", [] { GameLib::AddAndInit(); }},
      {"InitUpdateFunction", [] { GameLib::InitUpdateFunction(); }},
      {"UpdateFunction", [] { GameLib::UpdateFunction(); }},
      {"ReleaseAllViewExclude", [] { GameLib::ReleaseAllViewExclude(); }},
  };
  return table;
}

const std::map<std::string, std::function<void()>, std::less<>>& NetworkFunctions() {
  static const std::map<std::string, std::function<void()>, std::less<>> table{
      {"Start", [] { Network::Start(); }},
      {"Disconnect_Logic", [] { Network::Disconnect_Logic(); }},
      {"Disconnect_Racing", [] { Network::Disconnect_Racing(); }},
      {"OnConnectSuccess_Logic", [] { Network::OnConnectSuccess_Logic(); }},
      {"OnNetError_Logic", [] { Network::OnNetError_Logic(); }},
      {"OnApplicationPause", [] { Network::OnApplicationPause(); }},
      {"OnApplicationResume", [] { Network::OnApplicationResume(); }},
  };
  return table;
}

// The table decides what the host may call, so a name outside it is reported and nothing runs. An
// absent or empty name ends quietly, apart from the line Params prints for a wrong kind.
void CallByName(const char* module, const std::map<std::string, std::function<void()>, std::less<>>& table,
                const Params& p) {
  std::optional<std::string> name = p.Text("strFunctionName");
  if (!name || name->empty()) return;
  auto it = table.find(*name);
  if (it == table.end()) {
    GameLib::PrintRed(std::string("GameFunction.CallFromHost() ") + module + " has no function " + *name +
                      " without arguments");
    return;
  }
  it->second();
}

// The race-end record of an online race, from the host's parameters.
host::Value BuildResultRecord(const host::Value& params, host::RaceMode mode) {
  // Copies the listed keys and leaves out those that are nil, so the record has no entry for a
  // list the host did not send. The race mode comes from the argument, not from the parameters.
  host::Record r;
  for (const char* key :
       {"list_player", "list_res", "list_car", "list_time", "win_team", "team_race", "list_exp", "results"}) {
    if (!params[key].isNil()) r[key] = params[key];
  }
  r["race_mode"] = static_cast<int>(mode);
  return host::Value(std::move(r));
}

}  // namespace

const std::map<std::string, std::function<void()>, std::less<>>& ZeroArgumentFunctions() {
  // Functions with parameters run on their defaults here: "LoadScene" takes the current room's map
  // without callbacks, and "DelTextureAb" names no owner and so releases by its ownerless rule.
  // Entries that compute an answer run for their side effects alone, as the answer is dropped.
  static const std::map<std::string, std::function<void()>, std::less<>> table{
      {"OverShadowsData", [] { OverShadowsData(); }},
      {"LoadViewPauseShadow", [] { LoadViewPauseShadow(); }},
      {"LoadScene", [] { LoadScene(); }},
      {"OnEnterGame", [] { OnEnterGame(); }},
      {"OnShowGameResult", [] { OnShowGameResult(); }},
      {"QuitTeachGuide", [] { QuitTeachGuide(); }},
      {"LoadOnceAfterLogin", [] { LoadOnceAfterLogin(); }},
      {"BackToMainMenu", [] { BackToMainMenu(); }},
      {"OnQuitPVE_Base", [] { OnQuitPVE_Base(); }},
      {"OnQuitPVE_Finish", [] { OnQuitPVE_Finish(); }},
      {"Quit2PPreload", [] { Quit2PPreload(); }},
      {"Logout", [] { Logout(); }},
      {"OnLogoutReset", [] { OnLogoutReset(); }},
      {"EnterGuidePVE", [] { EnterGuidePVE(); }},
      {"IsMiniSearching", [] { IsMiniSearching(); }},
      {"GetSectionData", [] { GetSectionData(); }},
      {"ReleaseGameMain", [] { ReleaseGameMain(); }},
      {"HideMemoryView", [] { HideMemoryView(); }},
      {"DelMenuBLL", [] { DelMenuBLL(); }},
      {"SetChatAndPrivateChat", [] { SetChatAndPrivateChat(); }},
      {"IsChatViewShow", [] { IsChatViewShow(); }},
      {"IsMiniChatShow", [] { IsMiniChatShow(); }},
      {"IsAnchorTopShow", [] { IsAnchorTopShow(); }},
      {"IsTeamViewShow", [] { IsTeamViewShow(); }},
      {"FinishedLoad", [] { FinishedLoad(); }},
      {"LockRoleAssetbundle", [] { LockRoleAssetbundle(); }},
      {"LockCarAssetbundle", [] { LockCarAssetbundle(); }},
      {"GetBestCarLevel", [] { GetBestCarLevel(); }},
      {"DelTextureAb", [] { DelTextureAb(); }},
      {"CheckIsInSeasonTime", [] { CheckIsInSeasonTime(); }},
      {"JudgeInLimitMapChallenge", [] { JudgeInLimitMapChallenge(); }},
  };
  return table;
}

// ---------------------------------------------------------------------------------------------
// The host's actions, one function each

namespace {

using Record = host::HostActionRecord;

void OnLoadView(const Record& record) {
  const host::Value& raw = record.table_params;
  Params p(raw, "LoadView");
  std::optional<std::string> name = p.NeedText("strViewName");
  if (!name) return;
  // The whole parameter table goes to the view, including strViewName and callback. A value that
  // is not a record is replaced by an empty one, so the view can rely on getting a table.
  host::ViewHandle view = GameLib::LoadView(*name, nullptr, false,
                                            LooseParams(raw.isRecord() ? raw : host::Value(host::Record{})));
  const host::Value& cb = raw["callback"];
  if (cb.isCallable()) {
    host::GameObjectPtr obj = view ? view->gameObject() : nullptr;
    // The callback runs a moment later, once this handler has returned, so it is captured by value
    // rather than through the record. It gets the view's object as its argument, or no argument at
    // all when no view or object came back.
    GameLib::CallDelay([cb, obj] { cb.call(obj ? host::ValueList{host::Value(obj)} : host::ValueList{}); },
                       0.01);
  } else if (!cb.isNil()) {
    GameLib::PrintRed("GameFunction.CallFromHost() LoadView: callback is not a function");
  }
}

void OnSetGameValue(const Record& record) {
  const host::Value& raw = record.table_params;
  std::optional<std::string> name = Params(raw, "SetGameValue").NeedText("strVarName");
  if (!name) return;
  // A missing objValue is stored as nil under the name, which is how the host can blank an earlier
  // value.
  GameValue::Get().table_hostTempValue[*name] = raw["objValue"];
}

void OnChangeGuideScene(const Record&) {
  LoadScene(
      [] {
        // Both callbacks are read from the state when the load ends, not when the action arrives,
        // so one set or replaced during the load is the one that runs.
        if (auto fn = State().CallBackSccess) fn();
      },
      [](const host::Value& error) {
        if (auto fn = State().CallBackError) fn();
        (void)error;
      });
}

void OnCallGameLib(const Record& record) {
  CallByName("GameLib", GameLibFunctions(), Params(record.table_params, "CallGameLib"));
}

void OnShowMsgBox(const Record& record) {
  Params p(record.table_params, "ShowMsgBox");
  auto box = GameLib::GetMessageBoxDefaultData(static_cast<int>(GameData::MessageBoxType::Button_OK),
                                               p.Text("title").value_or(""), p.Text("info").value_or(""));
  GameLib::ShowMessageBox(box);
}

void OnCallNetwork(const Record& record) {
  CallByName("Network", NetworkFunctions(), Params(record.table_params, "CallNetwork"));
}

void OnQuitInGame(const Record& record) {
  std::optional<int64_t> mode = Params(record.table_params, "QuitInGame").NeedInt("objValue", "a race mode");
  // A missing mode is reported but does not stop the quit: it goes on as mode 0, so the race
  // screen is still torn down by Quit_InGameMode.
  Quit_InGameMode(host::RaceModeIntToEnum(mode.value_or(0)));
}

void OnFinishGameToResult(const Record& record) {
  std::optional<int64_t> mode = Params(record.table_params, "FinishGameToResult").NeedInt("race_mode");
  // Both forms of the mode are passed because the map-challenge result screen gets the plain
  // integer beside the enumeration. As with quitting, a missing mode is reported and carried on as
  // 0.
  Finish_GameToResult(record, host::RaceModeIntToEnum(mode.value_or(0)), mode.value_or(0));
}

void OnInitCarPartsAndEffect(const Record& record) {
  const host::Value& raw = record.table_params;
  Params p(raw, "InitCarPartsAndEffect");
  host::GameObjectPtr car = p.NeedObject("CarTransform");
  if (!car) return;
  // The record is converted in any case, but its address is passed only when the host really sent
  // a car. Otherwise LoadPartInfo gets null and not a car made of defaults. The converted car
  // lives only until this handler returns.
  host::CarVO vo = host::CarVO::FromValue(raw["currentCar"]);
  std::string key = std::to_string(p.Int("player_id").value_or(0));
  GameLib::LoadPartInfo(car, p.Text("CarName").value_or(""), key,
                        raw["currentCar"].isRecord() ? &vo : nullptr);
}

void OnSetRaceRoleClothes(const Record& record) {
  Params p(record.table_params, "SetRaceRoleClothes");
  int sex = static_cast<int>(p.Int("Player_Sex").value_or(host::SexMale));
  int type = static_cast<int>(p.Int("Player_Type").value_or(0));
  GameLib::Print("GameFunction.CallFromHost() SetRaceRoleClothes sex " + std::to_string(sex) + " type " +
                     std::to_string(type),
                 7);
  // The component is the one thing this action cannot do without. Missing numbers fall back to
  // male, type 0 and player 0.
  auto* holder = p.Component<host::PlayerClothes_PDK>("PlayerClothes_PDK");
  if (!holder) return;
  GameRoleCtrl::HostAction_SetRaceRoleClothes(holder, type, p.Int("player_id").value_or(0), sex);
}

void OnSetRoleEyeUVIcon(const Record& record) {
  Params p(record.table_params, "SetRoleEyeUVIcon");
  auto* eye = p.Component<host::TextureUV_PDK>("TextureUV_PDK_eye");
  if (!eye) return;
  // The decoration is optional and goes on as null when absent, unlike the eye component, whose
  // absence ends the action.
  host::GameObjectPtr deco = p.Object("Decoration");
  GameRoleCtrl::HostAction_SetRoleEyeUVIcon(eye, deco ? deco.get() : nullptr);
}

void OnSetRoleMouthUVIcon(const Record& record) {
  Params p(record.table_params, "SetRoleMouthUVIcon");
  auto* mouth = p.Component<host::TextureUV_PDK>("TextureUV_PDK_mouth");
  if (!mouth) return;
  host::GameObjectPtr deco = p.Object("Decoration");
  GameRoleCtrl::HostAction_SetRoleMouthUVIcon(mouth, deco ? deco.get() : nullptr);
}

void OnCallInStartGame(const Record&) {
  SearchingBLL::OnRaceCamera();
}

void OnCallGameFunction(const Record& record) {
  CallByName("GameFunction", ZeroArgumentFunctions(), Params(record.table_params, "CallGameFunction"));
}

void OnSetSoundBack(const Record& record) {
  // Only a real boolean counts. A number such as 1 is reported as the wrong kind and leaves the
  // sound setting as it was.
  if (auto on = Params(record.table_params, "SetSoundBack").NeedFlag("isSoundBackOn"))
    ManagerSoundBLL::SetState_SoundBack(*on);
}

void OnSetSoundEffect(const Record& record) {
  if (auto on = Params(record.table_params, "SetSoundEffect").NeedFlag("isSoundEffectOn"))
    ManagerSoundBLL::SetState_SoundEffect(*on);
}

void OnSetCarNewAttByGuaJian(const Record& record) {
  host::GameObjectPtr car = Params(record.table_params, "SetCarNewAttByGuaJian").NeedObject("CarModel");
  if (!car) return;
  auto* model = car->GetComponent<host::CarModel>();
  if (!model) {
    GameLib::PrintRed("GameFunction.CallFromHost() SetCarNewAttByGuaJian: " + car->name() +
                      " has no race car model");
    return;
  }
  GameLib::RefreshValueByCarView(*model);
}

void OnShowHideSLoading(const Record& record) {
  std::optional<bool> show = Params(record.table_params, "ShowHideSLoading").NeedFlag("isShow");
  // An absent or unreadable flag must not be taken for false, or a faulty call would take down a
  // wait overlay that is still needed.
  if (!show) return;
  if (*show) {
    SLoadingTools::Show();
  } else {
    SLoadingTools::Dismiss(false);
  }
}

void OnSetRoleDefaultEyeUV(const Record& record) {
  Params p(record.table_params, "SetRoleDefaultEyeUV");
  auto* eye = p.Component<host::TextureUV_PDK>("TextureUV_PDK_eye");
  if (!eye) return;
  GameRoleCtrl::HostAction_SetRoleDefaultEyeUV(eye, static_cast<int>(p.Int("CallPlayID").value_or(0)));
}

void OnSetRoleDefaultMouthUV(const Record& record) {
  Params p(record.table_params, "SetRoleDefaultMouthUV");
  auto* mouth = p.Component<host::TextureUV_PDK>("TextureUV_PDK_Mouth");
  if (!mouth) return;
  GameRoleCtrl::HostAction_SetRoleDefaultMouthUV(mouth, static_cast<int>(p.Int("CallPlayID").value_or(0)));
}

void OnShadowStartRace(const Record& record) {
  const host::Value& raw = record.table_params;
  // The waiting function is used up by this start, so a second start event does nothing until a
  // screen sets the slot again. The arguments go by position (item, player, map), and an absent
  // one arrives as nil.
  State().CallDelegate.FireOnce(Slot::StartShadowsGame,
                                {raw["shadow_item"], raw["player_id"], raw["map_id"]});
}

void OnEndRaceData(const Record& record) {
  const host::Value& raw = record.table_params;
  Params p(raw, "EndRaceData");
  // Read with Int rather than NeedInt so that the full parameters are printed before the complaint
  // about a missing id.
  std::optional<int64_t> id = p.Int("playerId");
  GameLib::Print("GameFunction.CallFromHost() EndRaceData " + raw.toDebugString(), 7);
  if (!id) {
    p.Missing("playerId");
    return;
  }
  // Missing figures count as 0 and the entry is replaced whole. For example, playerId 7 with only
  // attrGas 3 leaves player 7 with gas 3 and zeros for both speeds and the collisions, even if an
  // earlier event had filled them.
  GameValue::RaceStats s;
  s.attrMaxSpeed = p.Number("attrMaxSpeed").value_or(0);
  s.attrAverageSpeed = p.Number("attrAverageSpeed").value_or(0);
  s.attrGas = p.Number("attrGas").value_or(0);
  s.attrCollision = p.Number("attrCollision").value_or(0);
  GameValue::Get().TableAttrEventResult[*id] = s;
}

using Handler = void (*)(const Record&);

// The function of an action, nothing for a number the host does not define.
Handler HandlerOf(host::HostActionType action) {
  using A = host::HostActionType;
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a new action that has no function yet. Unnamed numbers drop through to the null below.
  switch (action) {
    case A::LoadView:
      return OnLoadView;
    case A::SetGameValue:
      return OnSetGameValue;
    case A::ChangeGuideScene:
      return OnChangeGuideScene;
    case A::CallGameLib:
      return OnCallGameLib;
    case A::ShowMsgBox:
      return OnShowMsgBox;
    case A::CallNetwork:
      return OnCallNetwork;
    case A::QuitInGame:
      return OnQuitInGame;
    case A::FinishGameToResult:
      return OnFinishGameToResult;
    case A::InitCarPartsAndEffect:
      return OnInitCarPartsAndEffect;
    case A::SetRaceRoleClothes:
      return OnSetRaceRoleClothes;
    case A::SetRoleEyeUVIcon:
      return OnSetRoleEyeUVIcon;
    case A::SetRoleMouthUVIcon:
      return OnSetRoleMouthUVIcon;
    case A::CallInStartGame:
      return OnCallInStartGame;
    case A::CallGameFunction:
      return OnCallGameFunction;
    case A::SetSoundBack:
      return OnSetSoundBack;
    case A::SetSoundEffect:
      return OnSetSoundEffect;
    case A::SetCarNewAttByGuaJian:
      return OnSetCarNewAttByGuaJian;
    case A::ShowHideSLoading:
      return OnShowHideSLoading;
    case A::SetRoleDefaultEyeUV:
      return OnSetRoleDefaultEyeUV;
    case A::SetRoleDefaultMouthUV:
      return OnSetRoleDefaultMouthUV;
    case A::ShadowStartRace:
      return OnShadowStartRace;
    case A::EndRaceData:
      return OnEndRaceData;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The dispatcher

void CallFromHost(const host::HostActionRecord& record) {
  // The handler runs within this call and may read the record freely. Anything it leaves for later
  // must copy what it needs, as OnLoadView does with its callback.
  if (auto handler = HandlerOf(static_cast<host::HostActionType>(record.iAction))) {
    handler(record);
    return;
  }
  GameLib::PrintRed("GameFunction.CallFromHost() unknown action " + std::to_string(record.iAction));
}

void OverShadowsData() {
  CallDelegate().Fire(Slot::CallShadowsData);
}

void LoadViewPauseShadow() {
  GameLib::LoadView("View_PauseShadow");
}

// ---------------------------------------------------------------------------------------------
// Race entry and end

void LoadScene(std::function<void()> onSuccess, SceneError onError, std::optional<int64_t> mapId,
               std::optional<host::MapRecord> map) {
  // The room's map is the fallback for a missing id. When the caller supplies the map record
  // itself, the id is not used and no lookup happens.
  int64_t id = mapId.value_or(Host().Get<host::GlobalData>().RoomDataTmp.roomHallVo.mapId);
  if (!map) map = Host().Get<host::MapConfig>().GetMap(id);
  // Ends before anything has changed. Neither callback runs on this path, so a caller cannot count
  // on one of them for an unknown map.
  if (!map) {
    GameLib::PrintRed("GameFunction.LoadScene() Can not get map info.");
    return;
  }
  // Set before the load and before OnEnterGame, so the code both of them run already sees the new
  // map's name.
  GameValue::Get().table_pve.strMapName = map->pathName;
  SceneLoader::Load(
      map->pathName, true,
      [onSuccess = std::move(onSuccess)](const host::Value&) {
        // The memory view comes down before the caller's callback, which can then open something
        // of its own without it being covered.
        HideMemoryView();
        if (onSuccess) onSuccess();
      },
      std::move(onError));
  // Runs as soon as Load returns, not from the success callback, so the race's main view opens
  // whatever the outcome of the load.
  OnEnterGame();
}

void OnEnterGame() {
  auto& slot = GameValue::Get().table_object_gameMain.script_bll_gameMain;
  if (slot) {
    // The slot is emptied before the release so that code run by the release does not find the
    // dying view in it. A filled slot here means the previous race did not pass through
    // ReleaseGameMain, hence the error line.
    host::ViewHandle old = std::exchange(slot, nullptr);
    GameLib::ReleaseView(old);
    GameLib::Print_Force("GameFunction.OnEnterGame() script_bll_gameMain is not nil!~", 2,
                         GameData::PrintType::Error);
  }
  slot = GameLib::LoadView("View_GameMain");
  GameLib::InitUpdateFunction();
}

void OnShowGameResult() {
  // Each part is looked up and skipped when absent, so this also works when the race is already
  // partly gone. The race interface is only hidden, while the main view is released.
  if (host::CurrentRace* race = Host().Get<host::RaceManager>().CurRaceMgr())
    race->ShowHideMiniMapCamera(false);
  if (host::GameObject* ui = FindSceneObject("View_SpeedRaceUI")) ui->SetActive(false);
  ReleaseGameMain();
}

namespace {

void DestroyFinishRig() {
  auto& st = State();
  if (st.finishRig) {
    // The state lets go of the rig before destroying it, so a nested or later call finds nothing
    // to do. That matters because several paths end here, including the result screen's callback.
    host::GameObjectPtr rig = std::exchange(st.finishRig, nullptr);
    rig->Destroy();
  }
}

// Opens the online result screen; the result screen fires the one-shot callback (the rig's
// end) when its start is done.
void OpenOnlineResult() {
  auto& st = State();
  // The pack comes from the state, not from an argument, because this often runs long after the
  // host's record is gone. OnlineRaceEnd must have filled it first.
  host::ViewHandle view =
      GameLib::LoadView("View_PVPGameResult", nullptr, false,
                        LooseParams(host::Value(host::Record{{"pack", st.OnShowGameResult_tbl}})),
                        [](const host::Value&) { DestroyFinishRig(); });
  // The callback has to leave the table too, or a later firing under this name could destroy the
  // rig of another race.
  if (!view) {
    // No result screen opened: nothing will fire the callback, so the rig goes now.
    GameValue::Get().table_delegate_bll.erase("View_PVPGameResult");
    DestroyFinishRig();
  }
}

// Runs when the bundle load answers. Each failure on the way skips the finish scene and goes
// straight to OpenOnlineResult, so a missing asset costs the animation but not the result.
void FinishCameraLoaded(const std::string& pathName, host::AssetBundlePtr bundle) {
  auto& st = State();
  const std::string name = pathName + "_finally_camera";
  if (!bundle) {
    GameLib::PrintRed("GameFunction.Finish_GameToResult() no finish camera bundle for " + pathName);
    OpenOnlineResult();
    return;
  }
  // A rig left from an earlier finish must go first, since the assignment below would drop the
  // last handle the state has on it.
  DestroyFinishRig();
  st.finishRig = GameLib::CreateObjectFromBundle("Custom/Race/Prefabs/" + name, true, "", name, nullptr);
  if (!st.finishRig) {
    GameLib::PrintRed("GameFunction.Finish_GameToResult() no finish camera in " + name);
    OpenOnlineResult();
    return;
  }
  host::GameObject& rig = *st.finishRig;
  // Kept off while the camera and car are arranged, so the scene starts in one piece when it is
  // switched on further down.
  rig.SetActive(false);
  if (host::GameObject* camera = rig.Find("camera")) {
    // The camera's first child is the variant with bloom and the second the one without, so with
    // both present exactly one is active. The order of the children in the prefab therefore
    // matters.
    bool bloom = Host().Get<host::GlobalConfig>().RaceCameraBloom;
    const auto& kids = camera->children();
    if (kids.size() > 0) kids[0]->SetActive(bloom);
    if (kids.size() > 1) kids[1]->SetActive(!bloom);
  }
  auto& gd = GameData::Get();
  const int64_t winner = st.winnerId;
  // Looked up with find, so a race without a winner (id -1) adds no empty entry to the map. The
  // scene then simply plays without a car.
  auto carIt = gd.GameBeforePrefab_Car.find(winner);
  host::GameObjectPtr car = carIt != gd.GameBeforePrefab_Car.end() ? carIt->second : nullptr;
  auto bothIt = gd.GameBeforePrefab_RaceCarAndRole.find(winner);
  host::GameObjectPtr both = bothIt != gd.GameBeforePrefab_RaceCarAndRole.end() ? bothIt->second : nullptr;
  host::GameObject* carHolder = rig.Find("Car");
  if (car) {
    car->SetActive(true);
    if (both) both->SetActive(true);
    // The winner's own race car is borrowed for the scene, not copied, which is why it has to be
    // handed back below. Without a seat it stays where it was.
    if (host::GameObject* seat = FirstChild(carHolder)) PlaceUnder(*car, seat);
  }
  rig.SetActive(true);
  Host().Get<host::GameTools>().EnableRuntimePostEffects(rig);
  const host::AnimationClip* clip = nullptr;
  if (carHolder) {
    if (auto* anim = carHolder->GetComponent<host::Animation>())
      clip = anim->GetClip(pathName + "_finally_car");
  }
  // Puts the borrowed car back under the race's manager before the result opens, since the
  // result's callback destroys the rig and a car still under it would go too. The captured
  // pointers keep both objects available for the length of the clip.
  auto after = [car, both] {
    if (car) {
      if (both) both->SetActive(false);
      PlaceUnder(*car, FindSceneObject("GameManagers(Clone)"));
    }
    OpenOnlineResult();
  };
  // Without a clip there is no length to wait for, so the car goes back and the result opens at
  // once.
  if (!clip) {
    GameLib::PrintRed("GameFunction.Finish_GameToResult() no clip " + pathName + "_finally_car");
    after();
    return;
  }
  // The result waits for the car's clip: one of 4.5 seconds opens it 4.5 seconds after this point.
  GameLib::CallDelay(after, clip->length);
}

void OnlineRaceEnd(const host::Value& params, host::RaceMode mode) {
  auto& st = State();
  // Stored before anything else because every way out of this function, immediate or after the
  // bundle load, reaches OpenOnlineResult, which reads it.
  st.OnShowGameResult_tbl = BuildResultRecord(params, mode);
  GameLib::Print("GameFunction.Finish_GameToResult() results " + params["results"].toDebugString(), 7);
  // A race without a winner must not show the previous race's one.
  st.winnerId = -1;
  if (const host::ValueList* res = params["list_res"].asList()) {
    for (const host::Value& r : *res) {
      // Ranks count from 0, so 0 is the winner, and the first such row with a numeric player id is
      // taken. Rows {Rank 1, PlayerId 12} and {Rank 0, PlayerId 34} give 34. With no match the id
      // stays -1.
      if (r["Rank"].isNumber() && r["Rank"].asInt() == 0 && r["PlayerId"].isNumber()) {
        st.winnerId = r["PlayerId"].asInt();
        break;
      }
    }
  }
  int64_t mapId = Host().Get<host::GlobalData>().RoomDataTmp.roomHallVo.mapId;
  std::optional<host::MapRecord> map = Host().Get<host::MapConfig>().GetMap(mapId);
  // Without a map record there is no path to build the camera's name from, so the finish scene is
  // left out and the result opens directly.
  if (!map) {
    GameLib::PrintRed("GameFunction.Finish_GameToResult() no map record for " + std::to_string(mapId));
    OpenOnlineResult();
    return;
  }
  // A copy for the callback below, which may run after the local map record is gone.
  const std::string path = map->pathName;
  LoadAssetsAsync(
      "Custom/Race/Prefabs/" + path + "_finally_camera",
      [path](host::AssetBundlePtr bundle, const host::Value&) { FinishCameraLoaded(path, bundle); },
      host::Value(path + "_finally_camera"));
}

}  // namespace

void Finish_GameToResult(const host::HostActionRecord& record, host::RaceMode mode, int64_t modeInt) {
  // Done for every mode, including those without a case below, so the race's interface is gone
  // before any result appears. QuitTeachGuide releases the main view again, so ReleaseGameMain has
  // to bear a second call.
  OnShowGameResult();
  const host::Value& params = record.table_params;
  switch (mode) {
    case host::RaceMode::TeachGuide:
      QuitTeachGuide();
      return;
    case host::RaceMode::PVP:
      OnlineRaceEnd(params, mode);
      return;
    case host::RaceMode::QualifyingRace:
      GameLib::LoadView("View_QualifyingGameResult");
      return;
    case host::RaceMode::PVESpeed:
    case host::RaceMode::PVEItem:
      // The story-level result follows the server's score reply; until it comes the wait
      // overlay is up, so a reply that never comes ends in the network-error box.
      SLoadingTools::Show();
      return;
    case host::RaceMode::MapRank:
      GameLib::LoadView("View_MapChallengeResult", nullptr, false,
                        LooseParams(host::Value(host::Record{{"isShadowsRace", false},
                                                             {"intRaceMode", modeInt},
                                                             {"enumRaceMode", static_cast<int>(mode)},
                                                             {"mapId", params["map_id"]},
                                                             {"lapTime", params["lap_time"]}})));
      return;
    case host::RaceMode::MapRankRecord:
      // The old views must be released before the result is loaded, or the new view could be swept
      // away with them. In this mode the map id travels through GameValue instead of the view's
      // parameters, as 0 when the host sent no number.
      GameLib::ReleaseAllViewExclude();
      GameValue::Get().ChallengeMapId = params["map_id"].isNumber() ? params["map_id"].asInt() : 0;
      GameLib::LoadView("View_MapChallengeResult", nullptr, false,
                        LooseParams(host::Value(host::Record{{"isShadowsRace", true}})));
      return;
    default:
      return;
  }
}

void Quit_InGameMode(host::RaceMode mode) {
  // Reset for every mode before the switch, so the shield on team windows does not outlast the
  // race.
  GameValue::Get().IsShieldTeamWindow = false;
  ReleaseGameMain();
  // Returns to the main menu with the name of the screen to open there, so the player lands where
  // this kind of race was started.
  auto back = [](const char* view) { BackToMainMenu(nullptr, ReturnToMenu{view, nullptr}); };
  switch (mode) {
    case host::RaceMode::PVP:
      back("View_PVPMatch");
      return;
    case host::RaceMode::PVESpeed:
    case host::RaceMode::PVEItem:
      OnQuitPVE_Base();
      return;
    case host::RaceMode::QualifyingRace:
      BackToMainMenu();
      return;
    case host::RaceMode::MapRank:
    case host::RaceMode::MapRankRecord:
      back("View_MapChallenge");
      return;
    // Only the shared clean-up above applies. The way out of the guide is chosen in
    // QuitTeachGuide, so going to the menu from here as well would leave twice.
    case host::RaceMode::TeachGuide:
      return;
    default:
      BackToMainMenu();
      return;
  }
}

void QuitTeachGuide() {
  ReleaseGameMain();
  // Saved under a key of this player, and before the story starts, so the guide counts as finished
  // however the story ends.
  GameLib::PlayerPrefs_Set(PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::KEY_GUIDE_END), 1);
  // OnQuitPVE_Base should run once: from the story's callback when a story began, or directly
  // below when none did. The callback releases the story first so that it is gone before the scene
  // is left.
  bool started = StoryManager::TriggerOpenPve(0, 0, {}, [](const host::Value&) {
    StoryManager::Release(false, true);
    OnQuitPVE_Base();
  });
  if (!started) OnQuitPVE_Base();
}

// ---------------------------------------------------------------------------------------------
// The car list

void Parse_CarData(const host::NetPacket& packet) {
  // Without a player record there is nowhere to put the cars, so the packet is dropped whole and
  // neither the chip table nor the garage is touched.
  if (!Me()) {
    GameLib::PrintRed("GameFunction.Parse_CarData() no own player record");
    return;
  }
  host::PlayerInfo& me = *Me();
  // The packet replaces the list and is not merged into it, so a reply without cars leaves the
  // player with an empty list.
  me.carList.clear();
  PacketReader reader(&packet);
  std::vector<host::CarVO> cars;
  auto& tech = Host().Get<host::TechViewModel>();
  for (const PacketReader& c : reader.List(FieldName::Garage_CarList)) {
    if (!c.valid()) continue;
    host::CarVO car;
    car.car_id = c.ToInt(FieldName::Garage_CarID);
    car.car_color_RGB = c.ToInt(FieldName::Garage_ColorRGB);
    car.car_color = c.ToInt(FieldName::Garage_CarColor);
    car.end_time = c.ToInt(FieldName::Garage_EndTime);
    car.buy_time = c.ToInt(FieldName::Garage_BuyTime);
    car.starLevel = static_cast<int>(c.ToInt(FieldName::Garage_StarLevel));
    car.maxSpeedLevel = c.ToInt(FieldName::Garage_CarPower);
    car.steerLevel = c.ToInt(FieldName::Garage_MTPower);
    car.accSpeedLevel = c.ToInt(FieldName::Garage_ATime);
    car.gasCollectionLevel = c.ToInt(FieldName::Garage_GcSpeed);
    car.bigPowerLevel = c.ToInt(FieldName::Garage_CarSPower);
    car.driftLevel = c.ToInt(FieldName::Garage_CarDrift);
    car.failCountEngine = c.ToInt(FieldName::Garage_FailPower);
    car.failCountSteer = c.ToInt(FieldName::Garage_FailMtPower);
    car.failCountAcc = c.ToInt(FieldName::Garage_FailATime);
    car.failCountGas = c.ToInt(FieldName::Garage_FailGcSpeed);
    car.failCountBigPower = c.ToInt(FieldName::Garage_FailSPower);
    car.failCountDrift = c.ToInt(FieldName::Garage_FailDrift);
    car.keepCardIds = c.Raw(FieldName::Garage_KeepCards);
    if (car.IsOpenCoolLook) {
      std::vector<int64_t> hyun = c.Ints(FieldName::Garage_Hyun);
      // The position in the list is the part's slot and 0 means an empty slot, so zeros are
      // skipped without moving the rest. A list of 0, 501, 0, 77 sets slot 1 to 501 and slot 3 to
      // 77.
      for (size_t i = 0; i < hyun.size(); ++i)
        if (hyun[i] != 0) car.equipSuitPartIds[static_cast<int>(i)] = hyun[i];
    }
    // A present but empty field still updates the car with an empty list. An absent field skips
    // the update and is only reported, so a missing field is not mistaken for a car without chips.
    if (c.Has(FieldName::Garage_Chips)) {
      std::vector<host::ChipVo> chips;
      for (const PacketReader& chip : c.List(FieldName::Garage_Chips)) {
        if (!chip.valid()) continue;
        host::ChipVo vo = tech.ParseChip(*chip.packet());
        // Filled in here because the chip is parsed from its own part of the packet, which is all
        // ParseChip is given.
        vo.CarId = car.car_id;
        chips.push_back(vo);
      }
      tech.UpdateChipVoTable(car.car_id, chips);
    } else {
      GameLib::PrintRed("GameFunction.Parse_CarData() the server sent no chips field for car " +
                        std::to_string(car.car_id));
    }
    cars.push_back(car);
    // The player's list gets its own clone, apart from the copy kept for the garage, held by
    // shared pointer so that currentCar can refer to the same object.
    me.carList.push_back(std::make_shared<host::CarVO>(car.Clone()));
  }
  // The list now holds new objects, so currentCar is moved to the one with the same id. Otherwise
  // changes to the current car would miss the one in the list. If the packet no longer has that
  // car, the old object stays in use.
  if (me.currentCar) {
    for (const auto& c : me.carList) {
      if (c->car_id == me.currentCar->car_id) {
        me.currentCar = c;
        break;
      }
    }
  }
  // Comes last, so that code the garage runs in answer already sees the player's new list, current
  // car and chips.
  Host().Get<host::GarageViewModel>()._scriptOnReceiveCarList(cars);
}

}  // namespace GameFunction
}  // namespace paddock
