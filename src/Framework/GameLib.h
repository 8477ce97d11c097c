// GameLib: the facade every screen and store calls. Screens are opened and closed by registry
// name, boxes and toasts go through its shared slots, and the small utilities (printing, texts,
// UTF-8, preferences, scene graph, unlock test, role report) live here. All of it works on the
// current client; its own state is GameLibState.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Data/GameData.h"
#include "Framework/GameLibTypes.h"
#include "host/GameObject.h"
#include "host/Gesture.h"
#include "host/Script.h"
#include "host/Time.h"
#include "host/Value.h"
#include "host/ViewManager.h"

namespace pb {
class game_view_data;
}
namespace host {
class ViewAnimation;
}

namespace paddock {

// The role report handed to the channel SDK, twelve texts in this order.
struct RoleInfoSdk {
  std::string DoType = "1";
  std::string RoleId;
  std::string RoleName = "test112";
  std::string ServerId = "1";
  std::string ServerName = "区服名称";
  std::string RoleLevel = "0";
  std::string VipLevel = "0";
  std::string PartyName = "公会名称";
  std::string RoleCreateTime = "10位数时间戳";
  std::string BalanceLevelOne = "100";
  std::string BalanceLevelTwo = "100";
  std::string SumPay = "0";
};

// Module flags and the facade's private state, one per client.
struct GameLibState {
  bool DebugMode = false;          // Print and PrintError print nothing while false
  bool isSdkLogin = true;          // the build logs in through the channel SDK
  bool isSkipWalk_DaTing = false;  // the lobby never plays its first-entry walk-in
  bool isRedPointCheck = true;     // the lobby's red-point chain asks for everything
  std::string strPath_GameBefore = "Custom/Race/Prefabs/";
  double fRotateRate = -1;

  RoleInfoSdk table_roleInfoSdk;

  // The shared per-frame ticker: one callback slot for the whole program.
  std::function<void()> tickerSlot;
  double tickerElapsed = 0;
  double tickerDelay = 0;
  // Per-frame functions by (event, name) -> listener token.
  std::map<std::pair<host::FrameEvent, std::string>, uint64_t> updateFunctions;
};

namespace GameLib {

GameLibState& State();

// --- debug printing ---
// The author tag of index 1 to 8; any other index gets the "no name" tag.
std::string GetAuthorName(int index);
// Prints only while DebugMode is set; the same line as Print_Force.
void Print(std::string_view text, int author = 0, std::string_view color = {},
           const host::ValueList& extras = {});
// Always prints: "text----by [tag] - Script[seconds]", or with a colour
// "<color=c>text</color>----by [tag] - Script[seconds]"; then one line per extra value.
void Print_Force(std::string_view text, int author = 0, std::string_view color = {},
                 const host::ValueList& extras = {});
// The system's own red debug line (author 7), the one helper for what went wrong inside:
// printed while DebugMode is set, or always where the player would be left wondering.
enum class Shown { WhileDebugging, Always };
void PrintRed(std::string_view text, Shown shown = Shown::WhileDebugging);
// While DebugMode is set: the text and " -[from GameLib.PrintError()]" to the error console.
void PrintError(std::string_view text);
// A formatted line, always.
void PrintFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A dump of a record or list: banners, one line per key; nested tables one level deep.
void PrintTable(const host::Value& table, int author = 0, std::string_view caption = "unknow");
// Like PrintTable, nested tables by recursion below depth 5.
void PrintTablNew(const host::Value& table, int author = 0, std::string_view caption = "unknow",
                  int depth = 0);
void PrintTrace(std::string_view text, int author = 0);

// --- screens ---
// Opens the screen of that registry name. Parameters are never missing: none gives a new
// record marked isEmpty, a record without entries is marked isEmpty. A one-shot callback is
// kept under the name until the screen fires it (BLL_RunCallback). Then the registry row
// shows or hides the top bar and the mini chat. None when the name is not in the registry.
host::ViewHandle LoadView(const std::string& viewName, host::ScriptFramework_BLL* caller = nullptr,
                          bool closeCaller = false, host::ViewParamsPtr params = nullptr,
                          BoxCallback onOpen = {},
                          const std::optional<ReturnViewData>& returnView = std::nullopt);
// The registry row, or none (with the line "Can not find view " and the name).
const pb::game_view_data* GetViewData(const std::string& viewName);
// Fires and clears the one-shot callback kept under the screen's name; nothing without one.
void BLL_RunCallback(host::ScriptFramework_BLL* view, const host::Value& value = {});
ReturnViewData GetReturnViewData(const std::string& viewName, bool isNeedLoad);
// The open screen of that name, or none.
host::ViewHandle FindView(const std::string& viewName);
// The open screen's logic of type T, or none.
template <class T>
T* FindScreen(const std::string& viewName) {
  host::ViewHandle view = FindView(viewName);
  return view ? dynamic_cast<T*>(view->script()) : nullptr;
}
// Releases every screen not in GameValue's ExcludeViewName.
void ReleaseAllViewExclude();

// --- message boxes and toast ---
MessageBoxDataPtr GetMessageBoxDefaultData(int type = 0, const std::string& title = "",
                                           const std::string& info = "");
// Refills the open message box, or opens one. A box playing its exit counts as closed.
void ShowMessageBox(const MessageBoxDataPtr& record);
// Opens the quit box with the record.
void ShowMessageBoxEsc(const MessageBoxDataPtr& record);
// Closes the open message box (not while its exit animation runs).
void ReleaseMessageBox();
// One toast at a time: the current one closes first.
host::ViewHandle ShowSMessageBox(const std::string& text, double seconds = 1, bool isShowCollider = false);
void SMessageBox_Release();

// --- the loading screen ---
void LoadingShow(host::ViewParamsPtr params = nullptr);
void LoadingPrepareDismiss(BoxCallback callback = {}, const host::Value& userData = {});
void LoadingPrepareDismiss_PVP();
void LoadingPrepareDismiss_PVE();
void LoadingDismiss();
// A loading screen that waits for what will not come (the network error is waiting on it)
// runs out and closes; one closing already, and its callback, are left as they are. A closing
// request made after it went runs its callback at once.
void LoadingGiveWay();
// Closes the screen (with returnFirst the host returns to the previous screen first); the host
// then calls its _Destroy. A closed or absent screen is ignored.
void ReleaseView(host::ScriptFramework_BLL* view, bool returnFirst = false);
void ReleaseView(const host::ViewHandle& view, bool returnFirst = false);
// The click-sound rule every screen runs before it dispatches a click: the control's own sound
// when it names one, else the default click, and only when the control asks for a sound.
void PlayControllerSound(const host::ScriptFramework_Controller& controller);

// --- asset bundles, forwarded to the memory manager ---
void LoadAssetbundle(const std::string& path);
void ReleaseAssetbundle(const std::string& path, bool force = false);
void SetAssetbundleKey(const std::string& key);
void ReleaseAssetbundleByKey(const std::string& key);
void LockAssetbundleByName(const std::string& path);
void LockAssetbundleForever(const std::string& path);

// --- delayed calls and deferred actions ---
// fn(param) once after `seconds` of game time. Pending calls survive the screen that made them.
void CallDelay(std::function<void(const host::Value&)> fn, const host::Value& param, double seconds);
void CallDelay(std::function<void()> fn, double seconds);
// Cancels every pending delayed call of the whole program, whoever made it.
void DeleteCallDelay();
// Runs fn (with param when given) after the current host call returns.
void AttachAction(std::function<void(const host::Value&)> fn, const host::Value& param);
void AttachAction(std::function<void()> fn);

// --- per-frame functions and the shared ticker ---
// The name is the function's identity: one registration per (name, event).
inline constexpr const char* kTickerName = "GameLib.UpdateFunction";
bool AddUpdateFunction(const std::string& name, std::function<void()> fn, host::FrameEvent kind);
// Always empties the ticker's slot. Removes the function from FixedUpdate and LateUpdate; from
// Update it removes nothing (the shared ticker stays; stopping it means emptying its slot).
void RemoveUpdateFunction(const std::string& name, host::FrameEvent kind);
bool IsUpdateFunctionRegistered(const std::string& name, host::FrameEvent kind);
// The same with the registry's names of the three events.
constexpr host::FrameEvent ToFrameEvent(GameData::UpdateType kind) {
  switch (kind) {
    case GameData::UpdateType::FixedUpdate:
      return host::FrameEvent::FixedUpdate;
    case GameData::UpdateType::LateUpdate:
      return host::FrameEvent::LateUpdate;
    default:
      return host::FrameEvent::Update;
  }
}
inline bool AddUpdateFunction(const std::string& name, std::function<void()> fn, GameData::UpdateType kind) {
  return AddUpdateFunction(name, std::move(fn), ToFrameEvent(kind));
}
inline void RemoveUpdateFunction(const std::string& name, GameData::UpdateType kind) {
  RemoveUpdateFunction(name, ToFrameEvent(kind));
}
// Empties the slot and registers UpdateFunction with Update unless it is registered already.
void AddAndInit();
// The slot takes the callback (none empties it); elapsed 0; the start delay becomes `delay`.
void InitUpdateFunction(std::function<void()> callback = {}, double delay = 0);
// Run by the Update event: once a real second, or every frame once a start delay has passed.
void UpdateFunction();

// --- texts and tables ---
// Every maximal run of characters outside the separator set, in order; no empty pieces.
std::vector<std::string> Split(std::string_view text, std::string_view separators);
// Each "<Pn>" (n from 1 to the number of values) replaced by the n-th value as text; other
// placeholders stay. A text that is not a text, or a missing list, gives "".
std::string ReplaceString(std::string_view text, const std::vector<std::string>& values);
std::string ReplaceString(const host::Value& text, const host::Value& values);
// Minutes, seconds and hundredths of a race time, "mm:ss:hh"; a negative time is 00:00:00.
std::string TransMatchTime(int64_t milliseconds);

// UTF-8 by the lead-byte walk. Positions and character numbers count from 1.
// Bytes of the character whose lead byte is at bytePos: 0 past the end; 2, 3, 4 for the
// multi-byte leads; 1 for ASCII and for any byte that cannot lead (0, 128-191, 248-255).
int SubStringGetByteCount(std::string_view text, int64_t bytePos);
int64_t getStringCharCount(std::string_view text);
int64_t SubStringGetTotalIndex(std::string_view text);
// Byte position where character n begins: 1 for n <= 1, the length plus 1 past the end.
int64_t SubStringGetTrueIndex(std::string_view text, int64_t n);
// Characters first to last, both included; negative positions count from the end (-1 is the
// last), first 0 acts as 1, no last means to the end. Out of range gives what lies inside.
std::string SubStringUTF8(std::string_view text, int64_t first, std::optional<int64_t> last = std::nullopt);
// More than 7 characters: the first 6 and "..."; otherwise the text.
std::string ReturnText(std::string_view text);

bool IsNullOrEmpty(const host::Value& value);  // none or ""
bool IsEmptyString(const host::Value& value);  // none, false or ""
// True for a table without entries; anything else that is not a table gives true with a line.
bool IsTableEmpty(const host::Value& value);
int64_t tableCount(const host::Value& table);
bool IsInTable_key(const host::Value& key, const host::Value& table);
// The elements of a host list in order (empty for none).
host::ValueList ConvertListToTable(const host::Value& hostList);

// --- small host helpers ---
int64_t RandomInRange(int64_t min, int64_t max);
void SetTimeScale(double scale);
// Colour from eight hex digits RRGGBBAA, each pair over 255. A short text keeps what it has:
// missing colour pairs read 0 and a missing alpha 255; a pair that is not hex reads 0.
host::Color HexToColor(std::string_view text);
std::string GetMD5Hash(std::string_view text);
// The digest of the three values' texts joined with nothing between them.
std::string GetSafetyCheckMD5Hash(const host::ValueList& values);
bool IsNameFormateCorrect(std::string_view text);
// Computer-driven players have ids below 10000.
bool JudgeRobot(int64_t playerId);

// --- device preferences ---
void PlayerPrefs_Set(const std::string& key, const std::string& value);
void PlayerPrefs_Set(const std::string& key, int64_t value);
inline void PlayerPrefs_Set(const std::string& key, const char* value) {
  PlayerPrefs_Set(key, std::string(value));
}
inline void PlayerPrefs_Set(const std::string& key, int value) {
  PlayerPrefs_Set(key, static_cast<int64_t>(value));
}
int64_t PlayerPrefs_GetInt(const std::string& key, int64_t def = 0);
std::string PlayerPrefs_GetString(const std::string& key, const std::string& def = "");
void PlayerPrefs_DeleteKey(const std::string& key);

// --- objects, pools and the scene graph ---
// A new instance of the prefab under the parent, named `name` (kept when empty), at the local
// position and scale, no rotation.
host::GameObjectPtr CreateObject(const host::GameObject& prefab, const std::string& name,
                                 host::GameObject* parent, host::Vector3 position = {},
                                 host::Vector3 scale = {1, 1, 1});
host::GameObjectPtr CreateObjectFromBundle(const std::string& bundlePath, bool mainAsset,
                                           const std::string& objectName, const std::string& instanceName,
                                           host::GameObject* parent, host::Vector3 position = {},
                                           host::Vector3 scale = {1, 1, 1});
std::optional<std::string> GetScriptStringBufferFromBundle(const std::string& bundle,
                                                           const std::string& asset, bool flag = false);
void ChangeSpriteBundle(const std::string& bundle, const std::string& atlas, host::GameObject* sprite);
// Sets the type when given and runs the animation; onEnd when it ends.
void PlayerAnimation(host::ViewAnimation* animation, std::optional<std::string> type = std::nullopt,
                     std::function<void()> onEnd = {});
host::GameObjectPtr Object_LoadFromPool(const std::string& pool, const std::string& name);
host::GameObjectPtr Object_LoadFromPool_Reset(const std::string& pool, const std::string& name,
                                              host::GameObject* parent, host::Vector3 position = {},
                                              host::Vector3 scale = {1, 1, 1}, host::Vector3 angles = {});
// Every listed camera gets the first camera's depth plus 1.
void UpdateCameraDepth(host::GameObject* camera, const std::vector<host::GameObject*>& cameras);

// Sets the object's own active state, only when present and different.
void SetGameObjectActive(host::GameObject* obj, bool active);
void SetGameObjectActive(const host::Component* component, bool active);
void SetGameObjectActive(const host::GameObjectPtr& obj, bool active);
void DeactivateTransformChild(host::GameObject* parent, bool active);
std::pair<bool, host::GameObject*> HaveChildInTransform(host::GameObject* parent);
void ClearTransformChild(host::GameObject* parent, host::ScriptFramework_BLL* view);
void ClearTransformOneChild(host::GameObject* parent, const std::string& name,
                            host::ScriptFramework_BLL* view);
void DelControllerAndTransform(host::GameObject* obj, host::ScriptFramework_BLL* view);
host::GameObject* RefreshGrid(host::GameObject* obj, int perLine, double cellWidth, double cellHeight);

// --- tutorial hooks ---
host::ViewHandle Show_NewGuide(const host::Value& steps);
host::ViewHandle Show_GuideTalkInfo(int64_t dialogueId, int64_t backgroundType, std::function<void()> onEnd);
int64_t GetCurrentGuideCode();
bool Guide_Continue();
void Guide_ForceQuit();
void Guide_AddReflectObject(const std::string& key, host::GameObjectPtr obj);
host::GameObjectPtr Guide_GetReflectObject(const std::string& key);
void Guide_ClearReflectObject();

// --- interface texts ---
void ChangeChineseString();
void ChangeChineseSprite(const std::optional<std::string>& spriteName, host::GameObject* sprite);
std::string GetChineseString(const std::string& text);

// --- checks and reports ---
// Whether the feature of that unlock code is open at the story-career progress. Codes are
// texts: a number never finds a row.
bool IsShowNewFuncitonByCode(std::string_view code);
bool IsShowNewFuncitonByCode(const host::Value& code);
inline bool IsShowNewFuncitonByCode(const char* code) {
  return IsShowNewFuncitonByCode(std::string_view(code));
}
inline bool IsShowNewFuncitonByCode(const std::string& code) {
  return IsShowNewFuncitonByCode(std::string_view(code));
}
inline bool IsShowNewFuncitonByCode(int64_t) {
  return false;
}
// Opens the level-up popup over the screen when the levels differ.
void IsShowLevel(host::ScriptFramework_BLL* screen, int64_t oldLevel, int64_t newLevel);
// kind 1 lobby entered, 2 driver created, 3 level-up; only in the channel-SDK build.
void SetData_SDK(int kind);
void CallAndroidSDKRole();
int64_t GetGameMsgCount();
int64_t GetRacingMsgCount();

// --- gestures, animation keys, outfit slots ---
enum class EventType { Swipe = 1, PinchMove = 2, FullDragMove = 3, HalfDragMove = 4 };
void AddTouchGesturesEvent(EventType kind, bool on, host::GestureHandler handler,
                           host::GameObject* dragArea = nullptr, host::Vector3 offset = {0, 0.6, 0},
                           host::Vector3 scale = {1, 1, 1});
// The animation items of the action text ("|"-joined ids; default the player's) refreshed into
// the animation player, then the key played on the target. Ids without a row are skipped.
void PlayAnimationByKey(host::GameObject* target, const std::string& key,
                        const std::optional<std::string>& actionText = std::nullopt);
// The outfit slot (0 to 39) of a picture path, -1 when the host does not know it.
int GetIntByClothesIdentifier_PDKEnum(const std::string& picturePath);

}  // namespace GameLib
}  // namespace paddock
