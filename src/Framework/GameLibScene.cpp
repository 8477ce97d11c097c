// Objects, pools and the scene graph; tutorial hooks; interface texts; the unlock test and
// the role report; gestures, animation keys and outfit slots.
#include <charconv>

#include "Data/GameData.h"
#include "Data/PlayerPrefsKey.h"
#include "Data/Tables.h"
#include "Data/TextData.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "View/NewGuid/NewGuidBLL.h"
#include "host/Android.h"
#include "host/Engine.h"
#include "host/Gesture.h"
#include "host/Net.h"
#include "host/Race.h"
#include "host/Time.h"
#include "host/Ui.h"
#include "host/ViewManager.h"

namespace paddock::GameLib {

namespace {
// Offers free functions over the host's services for creating and removing scene objects, opening
// tutorial and level views, looking up texts and unlocks, and reporting the role to Android.
// Services are fetched from Host() at each use, while lasting values sit in GameValue and State().
// New objects get their transform through Place, and the removal functions call Unregister before
// Destroy, so a view drops its controller while the object still exists. SetData_SDK fills the
// shared role record that CallAndroidSDKRole then sends.
host::Manager_BLL& Views() {
  return Host().Get<host::Manager_BLL>();
}

void Place(host::GameObject& obj, host::Vector3 position, host::Vector3 scale, host::Vector3 angles = {}) {
  obj.localPosition = position;
  obj.localScale = scale;
  obj.localEulerAngles = angles;
}

// Does nothing without a view, with a released view, or when obj carries no controller component,
// so callers may pass a null view.
void Unregister(host::GameObject& obj, host::ScriptFramework_BLL* view) {
  if (view && !view->released() && obj.GetComponent<host::ScriptFramework_Controller>()) {
    view->RemoveController(obj);
  }
}
}  // namespace

// ------------------------------------------------------------------ objects and pools

host::GameObjectPtr CreateObject(const host::GameObject& prefab, const std::string& name,
                                 host::GameObject* parent, host::Vector3 position, host::Vector3 scale) {
  host::GameObjectPtr obj = Host().Get<host::Engine>().Instantiate(prefab, parent);
  if (!obj) return nullptr;
  // An empty name leaves the instance with the name Instantiate gave it.
  if (!name.empty()) obj->setName(name);
  Place(*obj, position, scale);
  return obj;
}

host::GameObjectPtr CreateObjectFromBundle(const std::string& bundlePath, bool mainAsset,
                                           const std::string& objectName, const std::string& instanceName,
                                           host::GameObject* parent, host::Vector3 position,
                                           host::Vector3 scale) {
  // objectName matters only when mainAsset is false; the main asset is found by the bundle path
  // alone.
  host::GameObjectPtr asset = mainAsset ? Views().GetBundleMainAsset(bundlePath)
                                        : Views().GetObjectFromBundle(bundlePath, objectName);
  if (!asset) {
    Print("GameLib.CreatePrefab() can not load object");
    return nullptr;
  }
  // The loaded asset serves only as the prefab: the caller gets a new instance, and position and
  // scale are set on that instance.
  return CreateObject(*asset, instanceName, parent, position, scale);
}

std::optional<std::string> GetScriptStringBufferFromBundle(const std::string& bundle,
                                                           const std::string& asset, bool flag) {
  return Views().GetScriptStringBufferFromBundle(bundle, asset, flag);
}

void ChangeSpriteBundle(const std::string& bundle, const std::string& atlas, host::GameObject* sprite) {
  if (!sprite) return;
  auto* s = sprite->GetOrCreate<host::UISprite>();
  auto found = Views().GetAtlasFromBundle(bundle, atlas);
  // When the bundle yields no atlas, the sprite keeps the one it had.
  if (s && found) s->atlas = *found;
}

void PlayerAnimation(host::ViewAnimation* animation, std::optional<std::string> type,
                     std::function<void()> onEnd) {
  if (!animation) {
    Print("GameLib.PlayerAnimation() script is null!~");
    return;
  }
  // Without a type, the animation plays with the animationType already set on it. On the null path
  // above, onEnd is not called.
  if (type) animation->animationType = *type;
  animation->Play(Host().Get<host::TimeService>(), std::move(onEnd));
}

host::GameObjectPtr Object_LoadFromPool(const std::string& pool, const std::string& name) {
  return Host().Get<host::ObjectManager>().Spawn(pool, name, nullptr);
}

host::GameObjectPtr Object_LoadFromPool_Reset(const std::string& pool, const std::string& name,
                                              host::GameObject* parent, host::Vector3 position,
                                              host::Vector3 scale, host::Vector3 angles) {
  // Unlike Object_LoadFromPool, this sets position, scale and angles after the spawn, so no
  // earlier transform of a pooled object shows through.
  host::GameObjectPtr obj = Host().Get<host::ObjectManager>().Spawn(pool, name, parent);
  if (!obj) {
    Print("GameLib.Object_LoadFromPool_Reset() Load object failed!~ " + name);
    return nullptr;
  }
  Place(*obj, position, scale, angles);
  return obj;
}

void UpdateCameraDepth(host::GameObject* camera, const std::vector<host::GameObject*>& cameras) {
  auto* first = camera ? camera->GetComponent<host::Camera>() : nullptr;
  if (!first) return;
  for (host::GameObject* obj : cameras) {
    // The listed cameras share one depth just above the reference camera: with first at 3, they
    // get 4. Null entries and objects without a Camera are skipped.
    if (auto* c = obj ? obj->GetComponent<host::Camera>() : nullptr) c->depth = first->depth + 1;
  }
}

// ------------------------------------------------------------------ scene graph

void SetGameObjectActive(host::GameObject* obj, bool active) {
  // SetActive is called only on a real change, so repeated calls with the same state cost nothing
  // more than the test.
  if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

void SetGameObjectActive(const host::Component* component, bool active) {
  if (component) SetGameObjectActive(component->gameObject, active);
}

void SetGameObjectActive(const host::GameObjectPtr& obj, bool active) {
  SetGameObjectActive(obj.get(), active);
}

void DeactivateTransformChild(host::GameObject* parent, bool active) {
  if (!parent) {
    Print("GameLib.DeactivateTransformChild parentTrans = nil error");
    return;
  }
  host::ObjectList children = parent->children();
  // Each direct child is set to the given state, last one first, so passing true switches them on
  // despite the name.
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->SetActive(active);
}

std::pair<bool, host::GameObject*> HaveChildInTransform(host::GameObject* parent) {
  if (!parent) {
    Print("GameLib.HaveChildInTransform parentTrans = nil error");
    return {false, nullptr};
  }
  if (parent->children().empty()) return {false, nullptr};
  // The second value is the last child, as a plain pointer that does not keep the object alive.
  return {true, parent->children().back().get()};
}

// The destroyed children's controls are unregistered too, so no click reaches a dead one.
void ClearTransformChild(host::GameObject* parent, host::ScriptFramework_BLL* view) {
  if (!parent || parent->children().empty()) {
    Print("GameLib.ClearTransformChild parentTrans = nil error");
    return;
  }
  // The walk runs over a copy of the list, which also holds references, so destroying a child
  // cannot upset the iteration.
  host::ObjectList children = parent->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    // Must come before Destroy, because it reads the child's components.
    Unregister(**it, view);
    (*it)->Destroy();
  }
}

void ClearTransformOneChild(host::GameObject* parent, const std::string& name,
                            host::ScriptFramework_BLL* view) {
  if (!parent || parent->children().empty()) {
    Print("GameLib.ClearTransformOneChild parentTrans = nil error");
    return;
  }
  host::ObjectList children = parent->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    // The search starts at the end, so among children with equal names the last one is removed,
    // and only that one.
    if ((*it)->name() != name) continue;
    Unregister(**it, view);
    (*it)->Destroy();
    return;
  }
}

void DelControllerAndTransform(host::GameObject* obj, host::ScriptFramework_BLL* view) {
  if (!obj) return;
  // Holds a reference until the function returns, so obj stays valid through Unregister and
  // Destroy even if the scene held the last other one.
  host::GameObjectPtr keep = obj->self();
  Unregister(*obj, view);
  obj->Destroy();
}

host::GameObject* RefreshGrid(host::GameObject* obj, int perLine, double cellWidth, double cellHeight) {
  if (!obj) return nullptr;
  auto* grid = obj->GetOrCreate<host::UIGrid>();
  if (!grid) return obj;
  grid->maxPerLine = perLine;
  grid->cellWidth = cellWidth;
  grid->cellHeight = cellHeight;
  // Comes after the three settings, so the layout is computed from the new values. The same obj is
  // returned for chaining, also when no grid could be had.
  grid->Reposition();
  return obj;
}

// ------------------------------------------------------------------ tutorial hooks

host::ViewHandle Show_NewGuide(const host::Value& steps) {
  auto params = std::make_shared<host::ViewParams>();
  params->table = steps;
  return LoadView("View_NewGuide", nullptr, false, params);
}

host::ViewHandle Show_GuideTalkInfo(int64_t dialogueId, int64_t backgroundType, std::function<void()> onEnd) {
  auto params = std::make_shared<host::ViewParams>();
  // Adapts onEnd to the host's callable form: arguments are ignored and an empty value is
  // returned. The capture is a copy, so the callback outlives this call, and an empty onEnd is
  // allowed.
  host::Callable done = [onEnd](const host::ValueList&) {
    if (onEnd) onEnd();
    return host::Value();
  };
  // The three entries carry no keys, so their order is the contract with the view: dialogue id,
  // background type, callback.
  params->table = host::Value(host::ValueList{dialogueId, backgroundType, host::Value(done)});
  return LoadView("View_GuideTalkInfo", nullptr, false, params);
}

int64_t GetCurrentGuideCode() {
  return PlayerPrefs_GetInt(PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_CurrentGuideCode), -1);
}

bool Guide_Continue() {
  auto& slot = GameValue::Get().table_action.action_guideContinue;
  if (!slot) return false;
  // Runs a copy, because the callback may clear or replace the slot, which would otherwise destroy
  // the function while it is running. The slot itself is not cleared here.
  auto run = slot;
  run();
  return true;
}

void Guide_ForceQuit() {
  // An unset isShowGuide counts as no guide showing, so nothing is forced to quit.
  if (GameValue::Get().isShowGuide.value_or(false)) NewGuidBLL::ForceQuit();
}

void Guide_AddReflectObject(const std::string& key, host::GameObjectPtr obj) {
  // A second object under the same key replaces the first. The map shares ownership, so the handle
  // lives on until it is replaced or the map is cleared.
  GameValue::Get().table_guideReflectObject[key] = std::move(obj);
}

host::GameObjectPtr Guide_GetReflectObject(const std::string& key) {
  auto& map = GameValue::Get().table_guideReflectObject;
  auto it = map.find(key);
  // An entry can outlive its object in the scene, so a destroyed one is treated like a missing
  // one. Callers must be ready for null.
  if (it == map.end() || !it->second || it->second->destroyed()) {
    Print("GameLib.Guide_GetReflectObject() value is nil!~ " + key);
    return nullptr;
  }
  return it->second;
}

void Guide_ClearReflectObject() {
  GameValue::Get().table_guideReflectObject.clear();
}

// ------------------------------------------------------------------ interface texts

void ChangeChineseString() {
  TextData::Get().Select(TextData_cn);
}

void ChangeChineseSprite(const std::optional<std::string>& spriteName, host::GameObject* sprite) {
  if (!sprite) return;
  auto* s = sprite->GetOrCreate<host::UISprite>();
  if (!s) return;
  // Atlas and sprite name are set independently: a missing atlas keeps the old one, and an absent
  // name keeps the current sprite.
  if (auto atlas = Views().GetAtlasFromBundle("Public_Shared_UI", "atlas_Chinese")) s->atlas = *atlas;
  if (spriteName) s->spriteName = *spriteName;
}

std::string GetChineseString(const std::string& text) {
  int64_t number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Only text that is a number from start to end is looked up: "1024" is, while "12a" and the
  // empty string come back unchanged.
  if (ec != std::errc() || end != text.data() + text.size()) return text;
  auto& rows = GameData::Get().Data_Text;
  auto it = rows.find(number);
  // A number without a row also comes back as its own text, so the caller never gets an error
  // value.
  return it == rows.end() ? text : it->second.strInfo;
}

// ------------------------------------------------------------------ checks and reports

bool IsShowNewFuncitonByCode(std::string_view code) {
  const pb::unlock_view* row = Tables::Get().Data_unlock_view.Find(Text(code));
  // An unknown code and a row with level 0 both count as not unlocked.
  if (!row || row->ineedlevel() == 0) return false;
  const auto& pve = GameValue::Get().PVE_Data;
  // Section and level are folded into one number to match ineedlevel: section 3, level 4 gives 34,
  // which unlocks rows needing 34 or less.
  int64_t progress = pve.iSectionCurr * 10 + pve.iLevelCurr;
  return row->ineedlevel() <= progress;
}

bool IsShowNewFuncitonByCode(const host::Value& code) {
  // A value that is not a string yields false without touching the table.
  return code.isString() && IsShowNewFuncitonByCode(std::string_view(code.asString()));
}

void IsShowLevel(host::ScriptFramework_BLL* screen, int64_t oldLevel, int64_t newLevel) {
  // Any difference opens the view, in either direction; only equal levels are ignored.
  if (oldLevel == newLevel) return;
  auto params = std::make_shared<host::ViewParams>();
  params->table.set("oldlevel", oldLevel);
  params->table.set("nowlevel", newLevel);
  LoadView("View_LevelUp", screen, false, params);
}

void SetData_SDK(int kind) {
  Print("GameLib.SetData_SDK " + std::to_string(kind));
  auto& state = State();
  // Nothing is collected or sent until the SDK login flag is set. The player test that follows
  // guards the dereference of Me() below.
  if (!state.isSdkLogin) return;
  if (!Me()) {
    Print("GameLib.SetData_SDK 获取人物数据失败");
    return;
  }
  const host::PlayerInfo& p = *Me();
  RoleInfoSdk& r = state.table_roleInfoSdk;
  r.DoType = std::to_string(kind);
  r.RoleId = std::to_string(p.PlayerId);
  r.RoleName = p.PlayerName;
  r.ServerId = std::to_string(p.ServerId);
  // Without a NetManager, ServerName keeps what the record held before.
  if (auto* net = Host().Find<host::NetManager>()) r.ServerName = net->GateWay().ServerName;
  r.RoleLevel = std::to_string(p.Level);
  r.VipLevel = std::to_string(p.VipLevel);
  r.PartyName = "Korvane";
  r.RoleCreateTime = std::to_string(p.CreateTime);
  r.BalanceLevelOne = std::to_string(p.Diamond);
  r.BalanceLevelTwo = std::to_string(p.Gold);
  r.SumPay = "0";
  CallAndroidSDKRole();
}

void CallAndroidSDKRole() {
  const RoleInfoSdk& r = State().table_roleInfoSdk;
  Host().Get<host::AndroidManager>().CallJava(
      std::string(host::AndroidCall::HostRole),
      {r.DoType, r.RoleId, r.RoleName, r.ServerId, r.ServerName, r.RoleLevel, r.VipLevel, r.PartyName,
       r.RoleCreateTime, r.BalanceLevelOne, r.BalanceLevelTwo, r.SumPay});
}

int64_t GetGameMsgCount() {
  // Increments before returning, so a stored 7 yields 8 and callers get the number now in use.
  return ++GameValue::Get().iSeq;
}

int64_t GetRacingMsgCount() {
  auto& seq = GameValue::Get().iRacingSeq;
  seq += 1;
  // Wraps before the number reaches six digits: 99999 is still returned, and the next call gives
  // 1, not 0.
  if (seq >= 100000) seq = 1;
  return seq;
}

// ------------------------------------------------------------------ gestures, animations, outfits

void AddTouchGesturesEvent(EventType kind, bool on, host::GestureHandler handler, host::GameObject* dragArea,
                           host::Vector3 offset, host::Vector3 scale) {
  auto& gestures = Host().Get<host::FingerGestures>();
  // The handler is moved into exactly one registration. The first three kinds use the on flag and
  // ignore dragArea, offset and scale.
  switch (kind) {
    case EventType::Swipe:
      gestures.SetOnFingerSwipeEventHandler(on, std::move(handler));
      break;
    case EventType::PinchMove:
      gestures.SetOnPinchMoveEventHandler(on, std::move(handler));
      break;
    case EventType::FullDragMove:
      gestures.SetOnDragMoveEventHandler(on, std::move(handler));
      break;
    case EventType::HalfDragMove:
      // The half-area drag is the reverse case: it takes the area, offset and scale, and the on
      // flag has no effect.
      gestures.SetOnDragMoveEventHandler_Half(dragArea, std::move(handler), offset, scale);
      break;
  }
}

void PlayAnimationByKey(host::GameObject* target, const std::string& key,
                        const std::optional<std::string>& actionText) {
  std::string action;
  // A given text wins even when it is empty. Otherwise the player's own actionString is used, and
  // without a player the action stays empty.
  if (actionText) {
    action = *actionText;
  } else if (const auto& me = Me()) {
    action = me->actionString;
  }
  std::string keys, names;
  for (const std::string& id : Split(action, "|")) {
    int32_t number = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
    const pb::item_animations* row = nullptr;
    // The whole piece must parse as a number before the table is asked, so "12x" is reported and
    // skipped like an id without a row.
    if (ec == std::errc() && end == id.data() + id.size())
      row = Tables::Get().Data_item_animations.Find(number);
    if (!row) {
      // An item without a row is skipped; the others still play.
      Print("GameLib.PlayAnimationByKey() no item_animations row for " + id);
      continue;
    }
    // Names and keys are appended together, so position n in one string belongs to position n in
    // the other. Two rows with keys "a" and "b" give "*a*b".
    names += "*" + row->item_ani_namearray();
    keys += "*" + row->item_ani_keyarray();
  }
  auto& player = Host().Get<host::AnimationKeyPlayer>();
  // The player's list is rebuilt before the key is played, so the key is resolved against this
  // action's animations and not those of an earlier call.
  player.RefreshAnimation(keys, names);
  player.PlayAnimationByKey(target, key);
}

int GetIntByClothesIdentifier_PDKEnum(const std::string& picturePath) {
  auto id = Host().Get<host::SuitConfig_PDK>().PicPathToIdentifier(picturePath);
  if (!id) return -1;
  int slot = static_cast<int>(*id);
  // Slots 0 to 39 pass through; 40 and above give -1, the same answer as a picture path without an
  // identifier.
  return slot >= 0 && slot <= 39 ? slot : -1;
}

}  // namespace paddock::GameLib
