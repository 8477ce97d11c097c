/*
 * Plays a story as a chain of steps, with RunStory as the single entry for each. A step takes a
 * group of rows from StoryManager, tests the condition of its first row and then runs the action
 * of each row through a table of member functions indexed by id. A group whose condition fails
 * stays in the model and is tested again on the next step, which comes from a tap, a continue hook
 * or the end of work an action started. Actions and conditions take their data from the current
 * row and leave marks in the model for later groups to test. Two flags guard the closing: one
 * refuses further steps, the other tells that the stage is already gone.
 */
#include "View/Story/NewStoryBLL.h"

#include <utility>

#include "Data/ABPath.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "View/Story/NewStoryRows.h"
#include "host/Memory.h"
#include "host/Time.h"

namespace paddock {

namespace {

// Added to the elapsed time in Click_Continue so that rounding cannot refuse a tap made exactly at
// the limit: with a limit of 0.5, an elapsed 0.4999995 still counts as reached.
constexpr double kTapSlack = 1e-6;  // the virtual clock counts whole microseconds

}  // namespace

PADDOCK_REGISTER_SCREEN("View_Story", NewStoryBLL);

// ---------------------------------------------------------------------------------------------
// Opening and closing

void NewStoryBLL::Init_View() {
  // Must be down before RunStory at the end of this method, which returns at once while it is set.
  isLockedByDestroy_ = false;
  auto& m = *model;
  // Read before the next line replaces it; CleanUpStage puts it back when the story's own key is
  // still the one in force.
  resKeyBefore_ = Host().Get<host::Manager_Memory>().attrResKey();
  GameLib::SetAssetbundleKey(m.strResKey);
  if (GameFunction::State().menuBLL) GameLib::SetGameObjectActive(SceneManagerBLL_DaTing::GetBackUI(), false);
  m.iStoryState = NewStoryModel::Normal;
  const std::string pool(GameData::Name_Assetbundle::Sound_Story_Effect);
  m.objSoundPool = GameLib::CreateObjectFromBundle(pool, false, "Pool_Sound_Story_Effect",
                                                   "Pool_Sound_Story_Effect", gameObject.get());
  GameLib::UpdateCameraDepth(gameObject.get(), {m.camera3D});
  // Each path is loaded and also noted in the model, because ReleaseAllAssetbundle releases by
  // path only what was noted there.
  for (std::string_view path : {ABPath::Path_Story_PlayerShadow, ABPath::Path_Story_TeachBall}) {
    GameLib::LoadAssetbundle(std::string(path));
    AddLoadAssetbundle(std::string(path));
  }
  // Stays up as long as the screen lives; OnDestroy takes it down, whichever way the screen was
  // closed.
  GameValue::Get().IsShieldTeamWindow = true;
  // Comes last because the first group may run its actions inside this very call, and they need
  // the key, the sound pool and the camera set up above.
  RunStory();
}

// Reached both after DestroySelf and on a release from outside. The lock goes up first, so a step
// still queued finds the story closed; isCleanedUp_ then tells whether the stage has already been
// dealt with.
void NewStoryBLL::OnDestroy() {
  isLockedByDestroy_ = true;
  GameValue::Get().IsShieldTeamWindow = false;
  // Released from outside before its clean-up (a release of all screens): the stage and the
  // bundles still go with the screen.
  if (!isCleanedUp_) {
    CleanUpStage();
    GameValue::Get().table_action.action_story_onClickTeachBall = nullptr;
  }
  // A popup closed later must not resume a closed story, nor a later one.
  GameValue::Get().table_action.action_story_continue = nullptr;
}

// The lock makes a second call do nothing. The stage is cleaned before the view is released, so
// OnDestroy finds isCleanedUp_ set and does not clean up twice.
void NewStoryBLL::DestroySelf() {
  if (isLockedByDestroy_) return;
  isLockedByDestroy_ = true;
  CleanUpStage();
  GameLib::ReleaseView(script_bll);
  GameValue::Get().table_action.action_story_onClickTeachBall = nullptr;
  GameValue::Get().table_action.action_story_continue = nullptr;
}

void NewStoryBLL::CleanUpStage() {
  // Set before any of the work below: CheckAndRunAction reads it to stop its loop, and StageOpen
  // to refuse work that ends late.
  isCleanedUp_ = true;
  auto& m = *model;
  CleanUpStageObjects();
  // The records are weak references, so a scene object destroyed during the story is skipped
  // rather than kept alive or touched.
  for (auto& weak : m.table_sceneObjectHideByAction)
    if (auto obj = weak.lock()) GameLib::SetGameObjectActive(obj, true);
  m.table_sceneObjectHideByAction.clear();
  ReleaseAllAssetbundle();
  // Later loads of other screens are not the story's to release; done here, not when the
  // screen goes, so a chained story that opened meanwhile keeps its own key.
  if (Host().Get<host::Manager_Memory>().attrResKey() == m.strResKey)
    GameLib::SetAssetbundleKey(resKeyBefore_);
}

// ---------------------------------------------------------------------------------------------
// The loop

void NewStoryBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == Continue) Click_Continue();
}

// Makes at most one group run per call. isWaitForMeetCondition picks the branch: when set, the
// group already held is tested again and the runner is not asked; otherwise the next group is
// fetched. Nothing here polls, so a waiting group moves on only when something calls this again.
void NewStoryBLL::RunStory() {
  if (isLockedByDestroy_) {
    GameLib::Print("NewStoryBLL.RunStory() return by isLockedByDestroy");
    return;
  }
  auto& m = *model;
  if (m.isStoryEnded) return;  // the end was found: one end report, one finish callback
  bool ran = HostEdge("NewStoryBLL.RunStory", [&] {
    if (m.isWaitForMeetCondition) {
      if (CheckAndRunAction()) m.isWaitForMeetCondition = false;
      return;
    }
    if (!GetNextStoryData()) return;
    // False means that the condition failed and no row has run, so the whole group can be kept and
    // tried again from its first row.
    if (!CheckAndRunAction()) m.isWaitForMeetCondition = true;
  });
  if (!ran) {
    // A broken row stopped its group: the group is dropped and the next step goes on.
    m.isWaitForMeetCondition = false;
    // Both pointers are cleared together, since the current row points into the group. With the
    // wait flag down as well, the next step fetches a new group instead of repeating the broken
    // one.
    m.table_story_group = nullptr;
    m.table_story_current = nullptr;
  }
}

bool NewStoryBLL::GetNextStoryData() {
  auto& m = *model;
  // Tested before the runner is asked, so no group is taken and lost while the network lock holds.
  if (m.iStoryState == NewStoryModel::LockByNetError) {
    GameLib::Print("NewStoryBLL.GetNextStoryData() return by LockByNetError");
    return false;
  }
  // A null group and an empty one both mean the end of the story.
  m.table_story_group = StoryManager::NextStoryGroup();
  if (!m.table_story_group || m.table_story_group->empty()) {
    EndOfStory();
    return false;
  }
  return true;
}

// Returns true when the group is done with, which includes having no group at all, and false only
// when it must wait. RunStory sets or clears its wait flag from this.
bool NewStoryBLL::CheckAndRunAction() {
  auto& m = *model;
  // A copy of the pointer, so the loop below does not depend on the model's field staying the same
  // while actions run.
  StoryManager::StoryGroupPtr group = m.table_story_group;
  if (!group || group->empty()) return true;
  // The condition test reads its row through this pointer. Only the first row is tested: in a
  // group of three, the condition ids of the second and third are never looked at here.
  m.table_story_current = &group->front();
  if (!CheckCondition()) return false;
  // Actions take no arguments and find their row through Row(), so the pointer moves before each
  // call. An action that throws leaves the loop: the rows before it have taken effect, those after
  // it do not run.
  for (const pb::story_info& row : *group) {
    m.table_story_current = &row;
    RunAction();
    if (isCleanedUp_) break;  // the row closed the story (a chained story): nothing more runs on it
  }
  return true;
}

void NewStoryBLL::EndOfStory() {
  auto& m = *model;
  // Stops later calls of RunStory, while the Destroy state below makes taps do nothing and
  // PlayRoleAnim refuse new clips during the time before the queued close runs.
  m.isStoryEnded = true;
  m.iStoryState = NewStoryModel::Destroy;
  StoryManager::ShowHideSceneObject(true);
  GameLib::AttachAction(Bind([this] { DestroySelf(); }));
  // The callback and its parameters are copied into the closure, which is not bound to this screen
  // as the close above is: it has to run even when the screen has gone.
  if (const StoryManager::OnFinish& finish = StoryManager::GetFinishAction()) {
    GameLib::AttachAction([finish, params = StoryManager::GetFinishParams()] { finish(params); });
  }
}

void NewStoryBLL::Click_Continue() {
  auto& m = *model;
  switch (m.iStoryState) {
    case NewStoryModel::Normal:
      // The slot is emptied before the call, so the stop action runs once even if it leads back
      // here.
      if (auto stop = std::exchange(m.action_stopStoryVoice, nullptr)) stop();
      for (StoryDialogBox& box : m.table_dialogs) GameLib::SetGameObjectActive(box.objSelf, false);
      RunStory();
      return;
    // While a line is being typed, a tap can only complete the text; it does not run a step
    // itself. With a limit of 0.5 and a dialogue shown at 10.0, a tap at 10.3 is ignored and one
    // at 10.5 finishes the typing.
    case NewStoryModel::ShowDialog: {
      if (!m.table_dialogs_current || !m.table_dialogs_current->typewriter) return;
      double now = Host().Get<host::TimeService>().realtimeSinceStartup();
      if (now - m.fDialogShowTime + kTapSlack >= m.fDialogClickDeltaTime)
        m.table_dialogs_current->typewriter->Finish();
      return;
    }
    default:
      return;  // a clip, a screen, the end or a lost network holds the story
  }
}

void NewStoryBLL::RunStoryLater() {
  GameLib::AttachAction(Bind([this] { RunStory(); }));
}

void NewStoryBLL::ContinueFromTrigger() {
  // One-shot; kept alive here, as the slot may be the caller running this.
  auto hook = std::exchange(GameValue::Get().table_action.action_story_continue, nullptr);
  auto& m = *model;
  m.iStoryState = NewStoryModel::Normal;
  // Raised before the step so that a group waiting on condition 6 passes in this same call. If the
  // waiting group tests something else, the mark stays up until a group with condition 6 takes it.
  m.isRunTrigger = true;
  RunStory();
}

// The reference points into the current group, so work that runs later must copy the values it
// needs first, as RunAction_DismissLoading does. Having no current row is an error, not an empty
// row.
const pb::story_info& NewStoryBLL::Row() const {
  if (!model->table_story_current) throw ScriptError("NewStoryBLL: no current story row");
  return *model->table_story_current;
}

void NewStoryBLL::StopRow(const std::string& text) const {
  throw ScriptError(text);
}

// ---------------------------------------------------------------------------------------------
// Conditions

const std::array<NewStoryBLL::ConditionFn, StoryManager::kConditionCount + 1>& NewStoryBLL::Conditions() {
  // The position in the list is the condition id, so entries cannot be reordered or left out. A
  // missing last entry would still compile, as a null member pointer that CheckCondition would
  // then call.
  static const std::array<ConditionFn, StoryManager::kConditionCount + 1> table = {
      &NewStoryBLL::CheckCondition_None,                      // 0 counts as None
      &NewStoryBLL::CheckCondition_None,                      // 1
      &NewStoryBLL::CheckCondition_Never,                     // 2 OnFinished_Anim_LiHuiEnter
      &NewStoryBLL::CheckCondition_Never,                     // 3 OnFinished_Anim_LiHuiQuit
      &NewStoryBLL::CheckCondition_WaitForTime,               // 4
      &NewStoryBLL::CheckCondition_OnFinished_Dialog,         // 5
      &NewStoryBLL::CheckCondition_Wait_Trigger,              // 6
      &NewStoryBLL::CheckCondition_OnFinished_Anim_Npc,       // 7
      &NewStoryBLL::CheckCondition_OnFinished_Sound_Effect,   // 8
      &NewStoryBLL::CheckCondition_OnFinished_Sound_Voice,    // 9
      &NewStoryBLL::CheckCondition_OnFinished_SpecialEffect,  // 10
      &NewStoryBLL::CheckCondition_Never,                     // 11 OnFinished_SpecialCamera
      &NewStoryBLL::CheckCondition_OnDismissLoading,          // 12
      &NewStoryBLL::CheckCondition_Never,                     // 13 OnSelectBranchDialog
      &NewStoryBLL::CheckCondition_OnFinished_Anim_Switch,    // 14
      &NewStoryBLL::CheckCondition_OnFinished_Anim_Camera,    // 15
      &NewStoryBLL::CheckCondition_OnFinished_Anim_NpcMove,   // 16
      &NewStoryBLL::CheckCondition_OnFinished_Anim_CarMove,   // 17
      &NewStoryBLL::CheckCondition_OnFinished_CreateNpc,      // 18
      &NewStoryBLL::CheckCondition_Never,                     // 19 OnFinished_CreateLiHui
  };
  return table;
}

// The id comes from content, so its range is checked before it indexes the table. An id outside
// it, such as -1, goes to the Never test and stops the row instead of waiting for good.
bool NewStoryBLL::CheckCondition() {
  const pb::story_info& row = Row();
  int32_t id = row.iconditiontype();
  ConditionFn test =
      id >= 0 && id <= StoryManager::kConditionCount ? Conditions()[id] : &NewStoryBLL::CheckCondition_Never;
  return (this->*test)(row);
}

bool NewStoryBLL::CheckCondition_None(const pb::story_info&) {
  return true;
}

// Nothing sets what these wait for; such a group would hold the story for ever.
bool NewStoryBLL::CheckCondition_Never(const pb::story_info& row) {
  std::string_view name = StoryManager::ConditionName(row.iconditiontype());
  // StopRow throws, which is why no value is returned after it.
  StopRow("NewStoryBLL.CheckCondition() story " + row.strstoryid() + " row " +
          std::to_string(row.istoryindex()) + ": condition " + std::to_string(row.iconditiontype()) +
          (name.empty() ? "" : " " + std::string(name)) + " can never be met");
}

// Only reads the flag, so the test passes whenever no timed wait is on, whichever row started the
// last one.
bool NewStoryBLL::CheckCondition_WaitForTime(const pb::story_info&) {
  return !model->isWaitForTime;
}

// A dialogue id with no record counts as unfinished and the group waits. The finished mark is not
// reset, so several groups may test the same dialogue.
bool NewStoryBLL::CheckCondition_OnFinished_Dialog(const pb::story_info& row) {
  auto it = model->table_data_dialog.find(row.strconditionparam1());
  return it != model->table_data_dialog.end() && it->second.isFinished;
}

// Takes the mark as it reads it: one trigger lets one group through.
bool NewStoryBLL::CheckCondition_Wait_Trigger(const pb::story_info&) {
  return std::exchange(model->isRunTrigger, false);
}

// The first parameter is the NPC id, the second the clip name. An NPC with no record stops the
// row, whereas a clip that has not ended only makes the group wait.
bool NewStoryBLL::CheckCondition_OnFinished_Anim_Npc(const pb::story_info& row) {
  auto it = model->table_npc.find(row.strconditionparam1());
  if (it == model->table_npc.end())
    StopRow("NewStoryBLL.CheckCondition_OnFinished_Anim_Npc() Npc is not created >> " +
            row.strconditionparam1());
  StoryNpcRecord& npc = it->second;
  // Both the mark and the name must match. If "wave" has ended and the row asks for "sit", the
  // result is false and the record of "wave" is left as it was.
  if (!npc.isAnimFinished || npc.strAnimNameFinished != row.strconditionparam2()) return false;
  // Used up here, so a later group waiting for the same clip needs it to end again.
  npc.isAnimFinished = false;
  npc.strAnimNameFinished.clear();
  return true;
}

namespace {
// A mark that serves one group: reset when the test holds.
bool TakeMark(std::map<std::string, bool>& marks, const std::string& name) {
  auto it = marks.find(name);
  // Looked up with find, so testing a name never seen adds no entry; it just counts as not
  // finished.
  if (it == marks.end() || !it->second) return false;
  it->second = false;
  return true;
}
// Unlike TakeMark, leaves the mark set, so any number of groups can pass on the same finished
// clip.
bool ReadMark(const std::map<std::string, bool>& marks, const std::string& name) {
  auto it = marks.find(name);
  return it != marks.end() && it->second;
}
}  // namespace

bool NewStoryBLL::CheckCondition_OnFinished_Sound_Effect(const pb::story_info& row) {
  return TakeMark(model->table_soundState_effect, row.strconditionparam1());
}

bool NewStoryBLL::CheckCondition_OnFinished_Sound_Voice(const pb::story_info& row) {
  return TakeMark(model->table_soundState_Voice, row.strconditionparam1());
}

// An effect with no record stops the row; an existing one gives up its finished mark to the group
// that passes.
bool NewStoryBLL::CheckCondition_OnFinished_SpecialEffect(const pb::story_info& row) {
  auto it = model->table_specialEffect.find(row.strconditionparam1());
  if (it == model->table_specialEffect.end())
    StopRow("NewStoryBLL.CheckCondition_OnFinished_SpecialEffect() SpecialEffect is not created >> " +
            row.strconditionparam1());
  return std::exchange(it->second.isFinished, false);
}

// The mark is set by RunAction_DismissLoading once its delay is over, before the loading screen
// reports back, and this test does not reset it.
bool NewStoryBLL::CheckCondition_OnDismissLoading(const pb::story_info&) {
  return model->isDismissLoading;
}

bool NewStoryBLL::CheckCondition_OnFinished_Anim_Switch(const pb::story_info& row) {
  return ReadMark(model->table_animState_switch, row.strconditionparam1());
}

bool NewStoryBLL::CheckCondition_OnFinished_Anim_Camera(const pb::story_info& row) {
  return ReadMark(model->table_animState_camera, row.strconditionparam1());
}

bool NewStoryBLL::CheckCondition_OnFinished_Anim_NpcMove(const pb::story_info& row) {
  return ReadMark(model->table_animState_npcMove, row.strconditionparam1());
}

bool NewStoryBLL::CheckCondition_OnFinished_Anim_CarMove(const pb::story_info& row) {
  return ReadMark(model->table_animState_car, row.strconditionparam1());
}

// An NPC with no record simply counts as not loaded and the group waits, unlike the clip condition
// above, which stops the row.
bool NewStoryBLL::CheckCondition_OnFinished_CreateNpc(const pb::story_info& row) {
  auto it = model->table_npc.find(row.strconditionparam1());
  return it != model->table_npc.end() && it->second.isLoadOver;
}

// ---------------------------------------------------------------------------------------------
// Actions

const std::array<NewStoryBLL::ActionFn, StoryManager::kActionCount + 1>& NewStoryBLL::Actions() {
  using B = NewStoryBLL;
  // Indexed by action id under the same rule as the condition table. Ids mapped to Nothing let the
  // group carry on, while those mapped to Retired stop it and drop its remaining rows.
  static const std::array<ActionFn, StoryManager::kActionCount + 1> table = {
      &B::RunAction_Nothing,              // 0
      &B::RunAction_LoadScene,            // 1
      &B::RunAction_CreateDialog,         // 2
      &B::RunAction_ShowDialog,           // 3
      &B::RunAction_CreateLiHui,          // 4
      &B::RunAction_Retired,              // 5 PlayAnim_LiHhuiEnter
      &B::RunAction_Retired,              // 6 PlayAnim_LiHhuiQuit
      &B::RunAction_PlayAnim_LiHhui,      // 7
      &B::RunAction_SetWaitAnim_LiHui,    // 8
      &B::RunAction_ShowBlackScreen,      // 9
      &B::RunAction_HideBlackScreen,      // 10
      &B::RunAction_LoadView,             // 11
      &B::RunAction_CreateNpc,            // 12
      &B::RunAction_SetPosition_Npc,      // 13
      &B::RunAction_SetRotation_Npc,      // 14
      &B::RunAction_SetScale_Npc,         // 15
      &B::RunAction_SetWaitAnim_Npc,      // 16
      &B::RunAction_PlayAnim_Npc,         // 17
      &B::RunAction_PlaySound_BG,         // 18
      &B::RunAction_PlaySound_Effect,     // 19
      &B::RunAction_PlaySound_Voice,      // 20
      &B::RunAction_PlaySpecialEffect,    // 21
      &B::RunAction_Retired,              // 22 PlaySpecialCamera
      &B::RunAction_RemoveSpecialEffect,  // 23
      &B::RunAction_DismissLoading,       // 24
      &B::RunAction_ShowNpc,              // 25
      &B::RunAction_HideNpc,              // 26
      &B::RunAction_LoadStoryRoot,        // 27
      &B::RunAction_LoadLiHuiCamera,      // 28
      &B::RunAction_PlayAnim_Switch,      // 29
      &B::RunAction_PlayAnim_Camera,      // 30
      &B::RunAction_Nothing,              // 31 ShowBranchDialog
      &B::RunAction_ShowLiHuiCamera,      // 32
      &B::RunAction_HideLiHuiCamera,      // 33
      &B::RunAction_HideAllLiHuiCamera,   // 34
      &B::RunAction_PlayAnim_NpcMove,     // 35
      &B::RunAction_LoadNpcHeadSymbol,    // 36
      &B::RunAction_ShowNpcHeadSymbol,    // 37
      &B::RunAction_HideNpcHeadSymbol,    // 38
      &B::RunAction_SetMainStoryRoot,     // 39
      &B::RunAction_WaitForTime,          // 40
      &B::RunAction_SetNpcFace,           // 41
      &B::RunAction_ShowTitle,            // 42
      &B::RunAction_HideTitle,            // 43
      &B::RunAction_ShowPangBai,          // 44
      &B::RunAction_HidePangBai,          // 45
      &B::RunAction_HideSceneGameObject,  // 46
      &B::RunAction_SetNpcParent,         // 47
      &B::RunAction_LoadEffect,           // 48
      &B::RunAction_CreateCar,            // 49
      &B::RunAction_ShowCar,              // 50
      &B::RunAction_HideCar,              // 51
      &B::RunAction_SetCarParent,         // 52
      &B::RunAction_PlayAnim_CarMove,     // 53
      &B::RunAction_LoadNpcItem,          // 54
      &B::RunAction_ShowHideNpcItem,      // 55
      &B::RunAction_ShowHideCarAssit,     // 56
      &B::RunAction_ChangeObjectLayer,    // 57
      &B::RunAction_SendEndStory,         // 58
      &B::RunAction_ShowHideEffect,       // 59
      &B::RunAction_EnterScene,           // 60
      &B::RunAction_SetTransformValue,    // 61
      &B::RunAction_LoadTeachBall,        // 62
      &B::RunAction_ShowHideCurrentView,  // 63
      &B::RunAction_SetNpcDefaultFace,    // 64
      &B::RunAction_Nothing,              // 65 ShowHideLiHui
      &B::RunAction_OpenCloseHairSprint,  // 66
      &B::RunAction_SetStoryFinishEvent,  // 67
      &B::RunAction_TriggerStory,         // 68
      &B::RunAction_GainCar,              // 69
      &B::RunAction_ShowGuide,            // 70
      &B::RunAction_SendGMCommand,        // 71
      &B::RunAction_ShowHideDialogLiHui,  // 72
  };
  return table;
}

// An id outside the table does nothing and the group goes on, in contrast to an unknown condition,
// which stops it.
void NewStoryBLL::RunAction() {
  int32_t id = Row().iactiontype();
  ActionFn action =
      id >= 0 && id <= StoryManager::kActionCount ? Actions()[id] : &NewStoryBLL::RunAction_Nothing;
  (this->*action)();
}

void NewStoryBLL::RunAction_Nothing() {}

void NewStoryBLL::RunAction_Retired() {
  StopRow("NewStoryBLL.RunAction() Action " + std::string(StoryManager::ActionName(Row().iactiontype())) +
          " is useless!~");
}

// The runner loaded the scene when the row opened the story; elsewhere it is an empty step.
void NewStoryBLL::RunAction_LoadScene() {}

void NewStoryBLL::RunAction_DismissLoading() {
  const pb::story_info& row = Row();
  // Copied out of the row because the closures below run after this action has returned, when the
  // current row may be another one.
  const bool autoRun = row.iautorun() != 0;
  // Works in two stages. With a first parameter of "1.5" and auto-run on, the mark goes up after a
  // delay of 1.5, and the next step runs only when the loading screen reports back. Without
  // auto-run, a group waiting on the mark is not woken by it and needs a tap or another step.
  GameLib::CallDelay(Bind([this, autoRun] {
                       model->isDismissLoading = true;
                       GameLib::LoadingPrepareDismiss(Bind([this, autoRun](const host::Value&) {
                                                        if (autoRun) RunStory();
                                                      }),
                                                      {});
                     }),
                     StoryRows::Number(row.stractionparam1()));
}

void NewStoryBLL::RunAction_SetStoryFinishEvent() {
  const pb::story_info& row = Row();
  // An empty first parameter leaves the finish event as it was rather than clearing it.
  if (row.stractionparam1().empty()) return;
  // Kept in the client's story state and not in this screen's model, so the event does not depend
  // on the screen staying open.
  auto& params = Client::Current().Get<StoryManagerState>().table_story_params;
  params.iEventOnFinished = StoryRows::Integer(row.stractionparam1());
  params.table_event_params = {row.stractionparam2(), row.stractionparam3(), row.stractionparam4(),
                               row.stractionparams()};
}

void NewStoryBLL::RunAction_TriggerStory() {
  // A copy of the text, as it is used after DestroySelf has closed this story.
  const std::string code = Row().stractionparam1();
  if (code.empty()) StopRow("NewStoryBLL.RunAction_TriggerStory() Story id is nil!~");
  // The chained story keeps the first caller's finish callback; kept here too for the case
  // where no story is bound to the code.
  StoryManager::OnFinish finish = StoryManager::GetFinishAction();
  host::Value params = StoryManager::GetFinishParams();
  // This story closes before the next one starts, so its clean-up cannot touch the stage, the
  // bundles or the asset key of the new one. It also sets isCleanedUp_, which ends the row loop
  // when this action returns.
  DestroySelf();
  bool isTrigger = StoryManager::TriggerUnlockSystem(code);
  GameLib::Print(std::string("NewStoryBLL.RunAction_TriggerStory() isTrigger: ") +
                 (isTrigger ? "true" : "false"));
  if (!isTrigger) {
    // Nothing follows: the caller is told, as at the end of a story.
    StoryManager::ShowHideSceneObject(true);
    // Captures copies and is not bound to this screen, which is already closed at this point.
    if (finish) GameLib::AttachAction([finish, params] { finish(params); });
  }
}

// ---------------------------------------------------------------------------------------------
// Shared routines of the actions

void NewStoryBLL::PlayRoleAnim(const std::string& clip, host::AnimationPlayer* player,
                               host::AnimationPlayer::OnPlayed callback, host::Value userData, bool isLoop) {
  if (isLockedByDestroy_) return;
  if (!player || model->iStoryState == NewStoryModel::Destroy) return;
  // A looping clip has no end to report, so the callback and its data are not used on this path.
  if (isLoop) {
    if (player->attrAnim) player->attrAnim->Play(clip);
    return;
  }
  host::AnimationPlayer::OnPlayed report;
  // Without a callback the report stays empty instead of wrapping an empty function, which would
  // throw when called.
  if (callback) report = Bind([callback](const host::Value& data) { callback(data); });
  player->PlayAnimationOnce_Script(clip, std::move(report), std::move(userData));
}

void NewStoryBLL::PlayAnim(host::Animation* animation, const std::string& clip,
                           std::function<void(const host::Value&)> callback, host::Value userData) {
  // A null component and an unknown clip are treated alike and return before the callback is
  // scheduled, so a step that depends on the callback would not come.
  const host::AnimationClip* c = animation ? animation->GetClip(clip) : nullptr;
  if (!c) return;
  double length = c->length;
  animation->Play(clip);
  // Timed by the clip's length, not by the animation itself: a clip of length 2.5 calls back 2.5
  // after the start, even if another clip has replaced it meanwhile.
  if (callback) GameLib::CallDelay(Bind([callback, userData] { callback(userData); }), length);
}

void NewStoryBLL::DestroySomeRaceObject() {
  // Unity adds "(Clone)" to the name of an object instantiated from a prefab, so the suffix is
  // part of the name to look for.
  for (std::string_view name : {"RaceMainCamera", "GameManagers(Clone)"}) {
    if (host::GameObject* obj = FindSceneObject(name)) obj->Destroy();
  }
}

void NewStoryBLL::AddLoadAssetbundle(const std::string& path) {
  // Duplicates are kept: a path noted twice is released twice, so call this once for each load.
  model->table_loadAssetbundle.push_back(path);
}

void NewStoryBLL::ReleaseAllAssetbundle() {
  auto& m = *model;
  // The list is emptied as it is taken, so a second call releases nothing again by path. What was
  // loaded under the story's key goes with the call after the loop.
  for (const std::string& path : std::exchange(m.table_loadAssetbundle, {}))
    GameLib::ReleaseAssetbundle(path);
  GameLib::ReleaseAssetbundleByKey(m.strResKey);
}

}  // namespace paddock
