// StoryManager, the story runner. At a game event the screen in charge asks whether a story is
// bound to it (TriggerOpenPve, TriggerFinishPve, TriggerGainCar, TriggerUnlockSystem); the
// runner asks the host's story-trigger service, cuts the story's story_info rows into groups,
// loads or enters the story's scene, opens the story player View_Story and hands it one group
// at a time (NextStoryGroup). Past the last group it reports the end of the story to the
// host's story sender; the player then runs the caller's finish callback, in which the caller
// calls TriggerAfterStory (the career screens) and Release.
//
// One story plays at a time; all of it runs on the host's script thread. Its state is
// StoryManagerState, one per client.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ConfigTables/story_info.pb.h"
#include "Tools/TimeCounter.h"
#include "host/Login.h"
#include "host/Value.h"
#include "host/ViewManager.h"

namespace host {
class GameObject;
struct ScriptFramework_Controller;
}  // namespace host

namespace paddock {

namespace StoryManager {

// What a row does; the player's dispatch gives each one's effect.
enum class ActionType : int32_t {
  LoadScene = 1,
  CreateDialog = 2,
  ShowDialog = 3,
  CreateLiHui = 4,
  PlayAnim_LiHhuiEnter = 5,
  PlayAnim_LiHhuiQuit = 6,
  PlayAnim_LiHhui = 7,
  SetWaitAnim_LiHui = 8,
  ShowBlackScreen = 9,
  HideBlackScreen = 10,
  LoadView = 11,
  CreateNpc = 12,
  SetPosition_Npc = 13,
  SetRotation_Npc = 14,
  SetScale_Npc = 15,
  SetWaitAnim_Npc = 16,
  PlayAnim_Npc = 17,
  PlaySound_BG = 18,
  PlaySound_Effect = 19,
  PlaySound_Voice = 20,
  PlaySpecialEffect = 21,
  PlaySpecialCamera = 22,
  RemoveSpecialEffect = 23,
  DismissLoading = 24,
  ShowNpc = 25,
  HideNpc = 26,
  LoadStoryRoot = 27,
  LoadLiHuiCamera = 28,
  PlayAnim_Switch = 29,
  PlayAnim_Camera = 30,
  ShowBranchDialog = 31,
  ShowLiHuiCamera = 32,
  HideLiHuiCamera = 33,
  HideAllLiHuiCamera = 34,
  PlayAnim_NpcMove = 35,
  LoadNpcHeadSymbol = 36,
  ShowNpcHeadSymbol = 37,
  HideNpcHeadSymbol = 38,
  SetMainStoryRoot = 39,
  WaitForTime = 40,
  SetNpcFace = 41,
  ShowTitle = 42,
  HideTitle = 43,
  ShowPangBai = 44,
  HidePangBai = 45,
  HideSceneGameObject = 46,
  SetNpcParent = 47,
  LoadEffect = 48,
  CreateCar = 49,
  ShowCar = 50,
  HideCar = 51,
  SetCarParent = 52,
  PlayAnim_CarMove = 53,
  LoadNpcItem = 54,
  ShowHideNpcItem = 55,
  ShowHideCarAssit = 56,
  ChangeObjectLayer = 57,
  SendEndStory = 58,
  ShowHideEffect = 59,
  EnterScene = 60,
  SetTransformValue = 61,
  LoadTeachBall = 62,
  ShowHideCurrentView = 63,
  SetNpcDefaultFace = 64,
  ShowHideLiHui = 65,
  OpenCloseHairSprint = 66,
  SetStoryFinishEvent = 67,
  TriggerStory = 68,
  GainCar = 69,
  ShowGuide = 70,
  SendGMCommand = 71,
  ShowHideDialogLiHui = 72,
};
inline constexpr int32_t kActionCount = 72;

// What a group waits for; 0 counts as None.
enum class ConditionType : int32_t {
  None = 1,
  OnFinished_Anim_LiHuiEnter = 2,
  OnFinished_Anim_LiHuiQuit = 3,
  WaitForTime = 4,
  OnFinished_Dialog = 5,
  Wait_Trigger = 6,
  OnFinished_Anim_Npc = 7,
  OnFinished_Sound_Effect = 8,
  OnFinished_Sound_Voice = 9,
  OnFinished_SpecialEffect = 10,
  OnFinished_SpecialCamera = 11,
  OnDismissLoading = 12,
  OnSelectBranchDialog = 13,
  OnFinished_Anim_Switch = 14,
  OnFinished_Anim_Camera = 15,
  OnFinished_Anim_NpcMove = 16,
  OnFinished_Anim_CarMove = 17,
  OnFinished_CreateNpc = 18,
  OnFinished_CreateLiHui = 19,
};
inline constexpr int32_t kConditionCount = 19;

// What a caller does after the story, through TriggerAfterStory.
enum class EventOnFinished : int64_t { None = 0, Back2DaTing = 1, TriggerStory = 2 };

// Codes of story_effect_info.strEffectType, compared as text.
struct SpecialEffectType {
  static constexpr std::string_view TeXie = "1";
  static constexpr std::string_view ShakeScreen = "2";
  static constexpr std::string_view BlackScreen = "3";
};

// The names of an action or condition id as the vocabularies spell them; "" for an unknown id
// (0 is None for conditions).
std::string_view ActionName(int32_t id);
std::string_view ConditionName(int32_t id);

inline constexpr const char* kStoryView = "View_Story";
inline constexpr const char* kLobbyPlace = "DaTing";

// One group: a row with a condition and the rows without one after it, in row order.
using StoryGroup = std::vector<pb::story_info>;
using StoryGroupPtr = std::shared_ptr<const StoryGroup>;

using OnStart = std::function<void(bool isLoadScene, const host::Value& startData)>;
using OnFinish = std::function<void(const host::Value& finishParams)>;

// Each trigger asks the host which stories are bound to the event and returns whether one
// started; false means no story is due and the caller goes on at once. The start callback
// runs once inside the trigger call; the finish callback runs after the story ended, as a
// deferred action after the player's own clean-up.
bool TriggerOpenPve(int64_t chapter, int64_t level, OnStart onStart, OnFinish onFinish,
                    host::Value startData = {}, host::Value finishParams = {});
bool TriggerFinishPve(int64_t chapter, int64_t level, int64_t stars, OnStart onStart, OnFinish onFinish,
                      host::Value startData = {}, host::Value finishParams = {});
// `level` is the quality letter of the player's best car ("D" to "S"), `place` "DaTing".
bool TriggerGainCar(const std::string& level, const std::string& place, OnStart onStart, OnFinish onFinish,
                    host::Value startData = {}, host::Value finishParams = {});
// Replaces the stored finish callback (with its parameters) only when one is given, and the
// start callback (with its data) only when one is given: a chained story without callbacks
// keeps the first caller's.
bool TriggerUnlockSystem(const std::string& code, OnStart onStart = {}, OnFinish onFinish = {},
                         host::Value startData = {}, host::Value finishParams = {});

// Starts the story of the stored trigger list; true when started. Called by the triggers.
bool StartRunStory();
// The next group, advancing; past the last group the end report is sent and none returned.
StoryGroupPtr NextStoryGroup();
const OnFinish& GetFinishAction();
const host::Value& GetFinishParams();
// Ends the story's hold on its scene: a scene the runner loaded for it is released when asked
// (through "Empty" with viaEmpty); the story record, the story-mode flag and the stored
// callbacks are cleared in every case.
void Release(bool releaseScene, bool viaEmpty);
// Runs the finish event the story left behind; true when it took over (back to the lobby).
bool TriggerAfterStory();
// Shows or hides the race-track objects hidden for the story, under the active track.
void ShowHideSceneObject(bool isShow);
// The garage hands a clicked scene control over: a teach ball's id goes to the story's
// teach-ball slot, and the ball itself is hidden.
void ClickTeachBall(const host::ScriptFramework_Controller& control);
// The same for a clicked object: its clickable control, when it has one.
void ClickTeachBall(const host::GameObject* control);

// The id of the story in play (for the end report and log lines).
int64_t CurrentStoryId();

}  // namespace StoryManager

// The runner's state, one per client.
struct StoryManagerState {
  std::vector<host::StoryTriggerRecord> _listStoryTrigger;  // never cleared after a story
  size_t iTriggerIndex = 0;
  int64_t iStoryId = 0;
  std::vector<StoryManager::StoryGroupPtr> table_story_group;
  size_t _iStoryIndex = 1;  // the next group, from 1

  StoryManager::OnFinish action_finished;
  host::Value table_finishParams;
  StoryManager::OnStart action_start;
  host::Value table_startData;

  struct StoryRecord {
    std::string strSceneKey;  // the scene the runner loaded for the story, if any
    host::ViewHandle bll_storyView;
  };
  StoryRecord table_story;
  std::vector<std::string> table_hideObjectName;  // race-track objects hidden for the story

  struct StoryParams {
    int64_t iEventOnFinished = 0;
    std::array<std::string, 4> table_event_params;
  };
  StoryParams table_story_params;  // lives across stories

  // One number per story start (and release): a scene load or delayed opening that belongs
  // to an earlier story arrives late and finds another number.
  uint64_t iGeneration = 0;
  bool isEndReported = true;  // the end report of the story in play went out (nothing to report yet)
  TimeCounter::Handle backToLobby;
};

}  // namespace paddock
