// GameFunction: the game flow. The host's action channel (CallFromHost) and the race hand-off
// in both directions, the named one-shot delegate slots through which screens hand work to
// each other, the moves between the big states of the client (lobby, races, logout, link
// jumps), the persistent-view switches and popup openers, and the role-login data with the
// driver models. The drawing helpers of the same module are in Draw.h; the two view switches
// of the screen facade (ShowHideAnchorTop, ShowHideMiniChat) in GameFunctionViews.h.
// Everything works on the current client; the module's own state is GameFunctionState.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Other/ChatRecords.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Models.h"
#include "host/Race.h"
#include "host/Script.h"
#include "host/Value.h"
#include "host/ViewManager.h"

namespace host {
class NetPacket;
}

namespace paddock {

// The named one-shot callback slots (CallDelegate). A slot holds one function; a module tests
// it, calls it and, for the slots used once, empties it right after the call. Only the
// slot names below exist; any other name is refused with a debug line.
class DelegateSlots {
 public:
  using Fn = std::function<host::Value(const host::ValueList&)>;

  static const std::vector<std::string>& Names();  // the 21 slot names
  static bool Known(std::string_view name);

  // Stores fn (an empty fn empties the slot). False for an unknown name.
  bool Set(std::string_view name, Fn fn);
  // Convenience for slots without arguments.
  bool Set(std::string_view name, std::function<void()> fn);
  void Clear(std::string_view name);
  bool IsSet(std::string_view name) const;
  // The function a slot holds, or none (an owner tests it to clear only its own handler).
  const Fn* Peek(std::string_view name) const;
  // Calls the slot when set; returns whether it ran. Repeated slots stay set.
  bool Fire(std::string_view name, const host::ValueList& args = {});
  // Calls the slot when set and empties it (emptied before the call, so the callee may set it
  // again for a later call).
  bool FireOnce(std::string_view name, const host::ValueList& args = {});

 private:
  std::map<std::string, Fn, std::less<>> slots_;
};

// The scene's menu object (`menuBLL`): set by the lobby scene's model and the home room.
struct SceneMenu {
  std::weak_ptr<host::GameObject> transform;       // the menu object; "Collector_Home" in the home room
  std::weak_ptr<host::GameObject> parentRoleHall;  // the hall's driver parent
  std::weak_ptr<host::GameObject> parentStaticRoleHall;
  std::function<void(bool)> HideCamera;
};

// The return record of BackToMainMenu.
struct ReturnToMenu {
  std::string view;                 // registry name to open instead of View_MainMenu ("" = the hub)
  host::ViewParamsPtr tableParams;  // its parameters (an empty record when absent)
};

// What GetSectionData answers.
struct SectionData {
  int64_t section = 1;                       // chapter to open
  std::vector<host::SectionIndex> sections;  // the chapter index list, in chapter order
  int64_t styleId = 0;
  int64_t cardId = 0;
};

// The module's state, one per client.
struct GameFunctionState {
  // Race end (online races): the race-end record, replaced at each online race end, and the
  // winner's player id (-1 until a race names one; reset at every online race end).
  host::Value OnShowGameResult_tbl = host::Value(host::Record{});
  int64_t winnerId = -1;
  host::GameObjectPtr finishRig;  // the finish camera rig, until the result screen has started

  // Guide-race scene callbacks.
  std::function<void()> CallBackSccess;
  std::function<void()> CallBackError;

  DelegateSlots CallDelegate;

  // Flow.
  std::optional<std::string> strUserInfo_SDK;  // a channel-SDK answer kept across a logout
  std::shared_ptr<SceneMenu> menuBLL;
  host::GameObjectPtr lightCarModel;
  ChatLines TableChatData;          // the chat lines by channel, filled by the chat store
  host::Value TablePrefabItem;      // drawn chat items by channel
  bool chatRememberTeamUI = false;  // team bar state while the chat panel hides it

  // Role: the animation of the first lobby driver.
  host::GameObjectPtr animationRoleOnceObject;
  host::Animation* animationRoleOnce() const;

  GameFunctionState();
};

namespace GameFunction {

GameFunctionState& State();
DelegateSlots& CallDelegate();

// Slot names.
namespace Slot {
inline constexpr const char* Section = "Section";
inline constexpr const char* CallResultToSeaching = "CallResultToSeaching";
inline constexpr const char* StartShadowsGame = "StartShadowsGame";
inline constexpr const char* CallShadowsData = "CallShadowsData";
inline constexpr const char* CloseLoading = "CloseLoading";
inline constexpr const char* DaTingRoleAnimation = "DaTingRoleAnimation";
inline constexpr const char* ShowHideMainCamera = "ShowHideMainCamera";
inline constexpr const char* MainMenuCameraActive = "MainMenuCameraActive";
inline constexpr const char* PrivateChat = "PrivateChat";
inline constexpr const char* ChatReceive = "ChatReceive";
inline constexpr const char* ChatPrivateReceive = "ChatPrivateReceive";
inline constexpr const char* ChatOtherReceive = "ChatOtherReceive";
inline constexpr const char* ChatFriendData = "ChatFriendData";
inline constexpr const char* ChatDelPrefab = "ChatDelPrefab";
inline constexpr const char* InputText = "InputText";
inline constexpr const char* RefreshFriendList = "RefreshFriendList";
inline constexpr const char* PersonInfoCallBack = "PersonInfoCallBack";
inline constexpr const char* PersonInfoDelCallBack = "PersonInfoDelCallBack";
inline constexpr const char* CallGarageActived = "CallGarageActived";
inline constexpr const char* CallHomeActived = "CallHomeActived";
inline constexpr const char* CallBackBuy = "CallBackBuy";
}  // namespace Slot

// ---------------------------------------------------------------------------------------------
// Host action channel and race hand-off

// Entry points the host calls (each guarded at the host edge).
void CallFromHost(const host::HostActionRecord& record);
void OverShadowsData();
void LoadViewPauseShadow();
void Parse_CarData(const host::NetPacket& packet);

// The functions the by-name action CallGameFunction reaches (every zero-argument function of
// the module), by name.
const std::map<std::string, std::function<void()>, std::less<>>& ZeroArgumentFunctions();

using SceneError = std::function<void(const host::Value& error)>;
// Enters a race map: the map id defaults to the room's map, the map record to the host's
// record of that id.
void LoadScene(std::function<void()> onSuccess = {}, SceneError onError = {},
               std::optional<int64_t> mapId = std::nullopt,
               std::optional<host::MapRecord> map = std::nullopt);
void OnEnterGame();
void OnShowGameResult();
void Finish_GameToResult(const host::HostActionRecord& record, host::RaceMode mode, int64_t modeInt);
void Quit_InGameMode(host::RaceMode mode);
void QuitTeachGuide();

// ---------------------------------------------------------------------------------------------
// Scene and mode flow

void LoadOnceAfterLogin();
using UserCallback = std::function<void(const host::Value& userData)>;
void EnterScene_DaTing(UserCallback onLoaded, SceneError onError = {}, host::Value userData = {});
void LoadBufferRole(UserCallback onAllLoaded, host::Value userData = {});
void BackToMainMenu(host::ScriptFramework_BLL* caller = nullptr,
                    std::optional<ReturnToMenu> ret = std::nullopt);
void OnQuitPVE_Base();
void OnQuitPVE_Finish(host::ScriptFramework_BLL* caller = nullptr, bool closeCaller = false);
void Quit2PPreload();
// The network-error box and the settings screen log out through this.
void Logout(std::optional<std::string> sdkUserText = std::nullopt);
void OnLogoutReset();
void EnterGuidePVE(host::ScriptFramework_BLL* caller = nullptr);
// Starts the host's common race scene on the loaded race map; false (with a red line naming
// `who`) when the host has none.
bool LoadCommonRaceScene(std::string_view who);
void EnterSearchingView(const host::NetPacket& packet);
bool IsMiniSearching();
SectionData GetSectionData();
void ReleaseGameMain();
void HideMemoryView();
void DelMenuBLL();
void SetStorySceneLight(bool on);

// Persistent views (the top bar and mini chat switches are in GameFunctionViews.h).
void ShowHideTeamUI(bool on);
void ShowHideChat(bool on);
void ShowHideNoticePublic(bool on, const std::string& text = "");
void SetChatAndPrivateChat(std::optional<std::string> panel = std::nullopt);
bool IsChatViewShow();
bool IsMiniChatShow();
bool IsAnchorTopShow();
bool IsTeamViewShow();

// Popup openers.
host::ViewHandle ShowPublicEffect(host::ScriptFramework_BLL* caller, const host::Value& enumType,
                                  std::function<void()> funcEnterScene, host::Value info = {});
host::ViewHandle TipsItemWindow(host::ScriptFramework_BLL* caller, host::Value items,
                                std::function<void()> callBack = {}, host::Value tipType = {});
// The car-obtained effect for a car.
host::ViewHandle ShowCarObtained(host::ScriptFramework_BLL* caller, int64_t carId,
                                 std::function<void()> callBack = {});
// What obtaining items shows: the car-obtained effect when a car is among them, else the
// item tips window with the entries.
struct ObtainedItems {
  std::optional<int64_t> car;
  host::Value tips;
  host::Value tipType = {};
  std::function<void()> afterEffect = {};
  std::function<void()> afterTips = {};
};
host::ViewHandle ShowObtained(host::ScriptFramework_BLL* caller, ObtainedItems items);
host::ViewHandle SeasonLevelUpWindow(host::ScriptFramework_BLL* caller, host::Value items,
                                     std::function<void()> callBack = {});
host::ViewHandle HelpWindow(host::ScriptFramework_BLL* caller, const std::string& title,
                            const std::string& hint, std::function<void()> callBack = {});
host::ViewHandle NoticeWindow(host::ScriptFramework_BLL* caller, host::Value items,
                              std::function<void()> callBack = {});
host::ViewHandle ClickSendOtherPlayer(std::optional<int64_t> playerId, std::function<void()> callBack = {});
void ClickDelSend(int64_t friendId);

// Link jump: code AABB as a number or a text.
void GoToOtherView(const host::Value& code, host::Value param = {});

// ---------------------------------------------------------------------------------------------
// Role login data and driver models

void Parse_RoleData(const host::NetPacket& reply);
std::pair<int, int> GetRoleDefaultFaceId(int sex);
int GetSexInt(int sex);
using OnFigure = std::function<void(host::ActorView* figure, const host::Value& userData)>;
void InitClothData(int sex, int64_t outfitIndex = 1001, OnFigure onLoaded = {});
void LaodClothData(const std::string& outfit, OnFigure onLoaded, host::Value userData = {});
void LaodClothData(const std::vector<std::string>& outfit, OnFigure onLoaded, host::Value userData = {});
void LoadRoleDefaultClothesBySex(int sex, OnFigure onLoaded, host::Value userData = {});
void LoadAndRefreshRoleInScene(host::GameObjectPtr parent, bool refresh,
                               std::optional<std::vector<std::string>> outfit = std::nullopt,
                               OnFigure onLoaded = {});
void LoadOverOnce(host::ActorView* figure, const host::Value& userData);
void LoadRoleOver(host::ActorView* figure, const host::Value& userData);
void FinishedLoad();
void LoadRoleShadow(host::GameObject& driver);
std::string GetClothesPath(const std::string& part);
void LockRoleAssetbundle();
void LockCarAssetbundle();

}  // namespace GameFunction
}  // namespace paddock
