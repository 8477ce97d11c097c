/*
 * Plays one story at a time for the current client: a trigger asks the host whether a story is
 * due, stores the caller's callbacks and starts it. The start cuts the story's table rows into
 * groups, then either brings in a scene and opens the story screen later, or opens the screen at
 * once. NextStoryGroup hands out the groups in order and sends the end report when none is left.
 * All steps share one state record, whose generation number tells late callbacks that their story
 * is over. Release comes last, because it empties the callbacks and the scene key that earlier
 * steps read.
 */
#include "Tools/StoryManager.h"

#include <string>
#include <utility>

#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Tools/SceneLoader.h"
#include "host/Models.h"
#include "host/Script.h"
#include "host/Story.h"

namespace paddock {
namespace StoryManager {
namespace {

StoryManagerState& State() {
  return Client::Current().Get<StoryManagerState>();
}

// Indexed directly by action id, so the entries must keep the order of ActionType, with slot 0
// left empty: kActionNames[3] is ShowDialog. A new action needs its name at the matching position
// and kActionCount raised with it.
constexpr std::string_view kActionNames[kActionCount + 1] = {"",
                                                             "LoadScene",
                                                             "CreateDialog",
                                                             "ShowDialog",
                                                             "CreateLiHui",
                                                             "PlayAnim_LiHhuiEnter",
                                                             "PlayAnim_LiHhuiQuit",
                                                             "PlayAnim_LiHhui",
                                                             "SetWaitAnim_LiHui",
                                                             "ShowBlackScreen",
                                                             "HideBlackScreen",
                                                             "LoadView",
                                                             "CreateNpc",
                                                             "SetPosition_Npc",
                                                             "SetRotation_Npc",
                                                             "SetScale_Npc",
                                                             "SetWaitAnim_Npc",
                                                             "PlayAnim_Npc",
                                                             "PlaySound_BG",
                                                             "PlaySound_Effect",
                                                             "PlaySound_Voice",
                                                             "PlaySpecialEffect",
                                                             "PlaySpecialCamera",
                                                             "RemoveSpecialEffect",
                                                             "DismissLoading",
                                                             "ShowNpc",
                                                             "HideNpc",
                                                             "LoadStoryRoot",
                                                             "LoadLiHuiCamera",
                                                             "PlayAnim_Switch",
                                                             "PlayAnim_Camera",
                                                             "ShowBranchDialog",
                                                             "ShowLiHuiCamera",
                                                             "HideLiHuiCamera",
                                                             "HideAllLiHuiCamera",
                                                             "PlayAnim_NpcMove",
                                                             "LoadNpcHeadSymbol",
                                                             "ShowNpcHeadSymbol",
                                                             "HideNpcHeadSymbol",
                                                             "SetMainStoryRoot",
                                                             "WaitForTime",
                                                             "SetNpcFace",
                                                             "ShowTitle",
                                                             "HideTitle",
                                                             "ShowPangBai",
                                                             "HidePangBai",
                                                             "HideSceneGameObject",
                                                             "SetNpcParent",
                                                             "LoadEffect",
                                                             "CreateCar",
                                                             "ShowCar",
                                                             "HideCar",
                                                             "SetCarParent",
                                                             "PlayAnim_CarMove",
                                                             "LoadNpcItem",
                                                             "ShowHideNpcItem",
                                                             "ShowHideCarAssit",
                                                             "ChangeObjectLayer",
                                                             "SendEndStory",
                                                             "ShowHideEffect",
                                                             "EnterScene",
                                                             "SetTransformValue",
                                                             "LoadTeachBall",
                                                             "ShowHideCurrentView",
                                                             "SetNpcDefaultFace",
                                                             "ShowHideLiHui",
                                                             "OpenCloseHairSprint",
                                                             "SetStoryFinishEvent",
                                                             "TriggerStory",
                                                             "GainCar",
                                                             "ShowGuide",
                                                             "SendGMCommand",
                                                             "ShowHideDialogLiHui"};

// Ids 0 and 1 both read None, matching InitStoryInfo, which treats either value as no condition.
// From 2 on the index equals the ConditionType value.
constexpr std::string_view kConditionNames[kConditionCount + 1] = {"None",
                                                                   "None",
                                                                   "OnFinished_Anim_LiHuiEnter",
                                                                   "OnFinished_Anim_LiHuiQuit",
                                                                   "WaitForTime",
                                                                   "OnFinished_Dialog",
                                                                   "Wait_Trigger",
                                                                   "OnFinished_Anim_Npc",
                                                                   "OnFinished_Sound_Effect",
                                                                   "OnFinished_Sound_Voice",
                                                                   "OnFinished_SpecialEffect",
                                                                   "OnFinished_SpecialCamera",
                                                                   "OnDismissLoading",
                                                                   "OnSelectBranchDialog",
                                                                   "OnFinished_Anim_Switch",
                                                                   "OnFinished_Anim_Camera",
                                                                   "OnFinished_Anim_NpcMove",
                                                                   "OnFinished_Anim_CarMove",
                                                                   "OnFinished_CreateNpc",
                                                                   "OnFinished_CreateLiHui"};

// A callback of a story start that is still the story in play.
bool Live(uint64_t generation) {
  // Example: a start raises the number to 4 and its scene load captures 4. If Release then raises
  // it to 5, the load's callback finds 4 != 5 and does nothing.
  return State().iGeneration == generation;
}

// Each callback is cleared together with its data, so neither can be paired with a leftover from
// another story. Used when a start fails and by Release.
void ForgetCallbacks() {
  auto& st = State();
  st.action_finished = nullptr;
  st.table_finishParams = {};
  st.action_start = nullptr;
  st.table_startData = {};
}

// A broken story row stops the start with the system's error text; the caller hears false
// and goes on, so a content fault never leaves it waiting.
bool StartError(const std::string& text) {
  Client::Current().ReportError("[script error] StoryManager.StartRunStory: " + text);
  return false;
}

void RunFinishAction() {
  auto& st = State();
  // The flag goes up before the send, so a nested or repeated call cannot report the same story
  // twice. It also goes up when the host has no sender, in which case no report is sent.
  if (!st.isEndReported) {
    st.isEndReported = true;
    if (auto* sender = Host().Find<host::StorySender>()) sender->SendEndStory(st.iStoryId);
  }
  GameLib::Print("RunFinishAction() >>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>> Story finished!~");
}

void SetStoryTriggerList(std::vector<host::StoryTriggerRecord> list) {
  auto& st = State();
  // Only a log line: the old list is replaced either way. As the list is kept after a story, the
  // message appears from the second started story on.
  if (!st._listStoryTrigger.empty())
    GameLib::Print_Force("SetStoryTriggerList() _listStoryTrigger has element!~");
  st._listStoryTrigger = std::move(list);
}

// The rows of the current story cut into groups: a LoadScene row stands alone, the row after
// it (and the story's first row) opens a group whatever its condition, and any other row
// with a condition opens a group that the rows without one join.
bool InitStoryInfo() {
  auto& st = State();
  // Reads the record without a bounds check, so the trigger list must not be empty. StartRunStory
  // checks that first and sets the index to 0, which makes the first record of the answer the
  // story that plays.
  st.iStoryId = st._listStoryTrigger[st.iTriggerIndex].StoryId;
  st.table_story_group.clear();
  const std::string id = std::to_string(st.iStoryId);
  const auto* rows = Tables::Get().Data_story_info.Find(std::string_view(id));
  if (!rows || rows->empty()) {
    // A story without rows counts as finished: its end is reported to the host, yet false is
    // returned, so the trigger's caller goes on as if no story had been due.
    RunFinishAction();
    GameLib::Print_Force("StoryManager.InitStoryInfo() No story info find!~~ iStoryId: " + id);
    return false;
  }
  std::vector<std::shared_ptr<StoryGroup>> groups;
  // Starts true so that the first row always creates a group. Without that, a first row with no
  // condition would reach groups.back() on an empty list.
  bool opensGroup = true;
  // Rows are looked up by number from 1 and must have no gaps: three rows numbered 1, 2 and 4 fail
  // at index 3. Example of the cut: LoadScene, then rows with conditions 0, 0, 5 and 1, give the
  // groups {1}, {2, 3} and {4, 5}.
  for (int32_t index = 1; index <= static_cast<int32_t>(rows->size()); ++index) {
    const pb::story_info* row = rows->Find(index);
    if (!row) return StartError("InitStoryInfo() table_data_line is nil!~ >> " + std::to_string(index));
    int32_t condition = row->iconditiontype();
    if (row->iactiontype() == static_cast<int32_t>(ActionType::LoadScene)) {
      groups.push_back(std::make_shared<StoryGroup>(StoryGroup{*row}));
      // Keeps the next row out of the scene's group. StartRunStory consumes a leading LoadScene
      // group whole, so a row that had joined it would never be handed out.
      opensGroup = true;
    } else if (opensGroup || (condition != 0 && condition != static_cast<int32_t>(ConditionType::None))) {
      groups.push_back(std::make_shared<StoryGroup>(StoryGroup{*row}));
      opensGroup = false;
    } else {
      groups.back()->push_back(*row);
    }
  }
  // Stored only after every row was read, so a broken row leaves the story with no groups rather
  // than with half of them.
  st.table_story_group.assign(groups.begin(), groups.end());
  return true;
}

void HideSceneObject(const std::string& sceneKey) {
  auto* paths = Host().Find<host::RacePathManager>();
  // The lobby and a scene without an active track have nothing to hide. The name list then stays
  // empty, so a later ShowHideSceneObject(true) changes nothing either.
  if (sceneKey == SceneLoader::kLobbyScene || !paths || !paths->ActiveInstance()) return;
  // The names must be stored before the call below, which reads them from the state. They stay
  // there so that the same objects can be shown again afterwards.
  State().table_hideObjectName = {"ItemBoxes", "WayPoints"};
  ShowHideSceneObject(false);
}

// The story could not be played after all (its scene or its screen did not come): the
// loading screen goes, the story mode ends and the caller's finish callback runs, so the
// caller goes on. No end report: the story was not seen.
void AbortStory(const std::string& reason) {
  auto& st = State();
  GameLib::Print_Force("StoryManager: story " + std::to_string(st.iStoryId) + " stops, " + reason);
  // Raising the number first turns any load or delayed opening still pending for this story into a
  // no-op.
  ++st.iGeneration;
  // With the key gone, a Release called from the finish callback clears the state but does not
  // release a scene.
  st.table_story.strSceneKey.clear();
  GameValue::Get().isStoryMode = false;
  GameLib::LoadingDismiss();
  // The callback and its parameters are copied into the deferred action, because Release or a new
  // trigger may empty or replace the stored ones before it runs. An empty callback queues nothing.
  if (OnFinish finish = st.action_finished) {
    GameLib::AttachAction([finish, params = st.table_finishParams] { finish(params); });
  }
}

bool OpenStoryView() {
  // The handle is kept in the story record, so the screen stays referenced until Release resets
  // that record. A null handle is the only sign of failure, and the callers decide what follows
  // from it.
  auto& st = State();
  st.table_story.bll_storyView = GameLib::LoadView(kStoryView, nullptr, false, nullptr);
  return st.table_story.bll_storyView != nullptr;
}

// The story screen after the scene (a later call): a story without its screen ends.
void OpenStoryViewLater() {
  // By now the trigger has already returned true to its caller, so a failure can no longer be told
  // by a return value. AbortStory runs the finish callback instead.
  if (!OpenStoryView()) AbortStory("no story screen");
}

// After the scene: the default drivers once per run, then the story screen.
void OnStorySceneLoaded(uint64_t generation, const std::string& sceneKey) {
  // Shared by both paths below. It checks the generation again because loading the drivers may
  // take time, during which the story can be released or another one started.
  auto open = [generation, sceneKey] {
    if (!Live(generation)) return;
    HideSceneObject(sceneKey);
    OpenStoryViewLater();
  };
  if (GameValue::Get().isLoadBufferRole) {
    open();
  } else {
    GameFunction::LoadBufferRole([open](const host::Value&) { open(); }, {});
  }
}

void LoadStoryScene(const std::string& sceneKey) {
  auto& st = State();
  // Set for stories that begin with a scene, before loading starts. AbortStory and Release turn it
  // off again.
  GameValue::Get().isStoryMode = true;
  const uint64_t generation = st.iGeneration;
  GameLib::LoadingShow();
  // The scene is already active, so nothing is loaded and strSceneKey is left alone: Release must
  // not release a scene that the story did not bring in. The screen opens half a second later,
  // under the loading screen.
  if (sceneKey == SceneLoader::GetActiveScene()) {
    HideSceneObject(sceneKey);
    GameLib::CallDelay(
        [generation] {
          if (Live(generation)) OpenStoryViewLater();
        },
        0.5);
    return;
  }
  // Recorded before the load begins, which marks the scene as the story's own for Release.
  // AbortStory clears it again when the load fails.
  st.table_story.strSceneKey = sceneKey;
  // Both callbacks hold copies of the key, since the reference points into a row that may be gone
  // when they run. Either one is ignored once the generation has moved on, so a late failure
  // cannot abort a newer story.
  SceneLoader::Load(
      sceneKey, true,
      [generation, sceneKey](const host::Value&) {
        if (Live(generation)) OnStorySceneLoaded(generation, sceneKey);
      },
      [generation, sceneKey](const host::Value& error) {
        if (Live(generation))
          AbortStory("its scene " + sceneKey + " failed to load (" + error.toDebugString() + ")");
      });
}

// Stores the answer's callbacks and starts its story; a story that does not start leaves no
// callback behind for a later trigger.
bool Trigger(host::StoryTriggerList answer, OnStart onStart, OnFinish onFinish, host::Value startData,
             host::Value finishParams, bool replaceAll) {
  // No story is due. Returning before anything is stored leaves the callbacks of a story in play
  // untouched.
  if (!answer || answer->empty()) return false;
  auto& st = State();
  // With replaceAll an empty callback overwrites too, so an earlier caller's callback cannot run
  // for this story. Without it, a missing callback keeps the stored one together with its
  // parameters.
  if (replaceAll || onFinish) {
    st.action_finished = std::move(onFinish);
    st.table_finishParams = std::move(finishParams);
  }
  if (replaceAll || onStart) {
    st.action_start = std::move(onStart);
    st.table_startData = std::move(startData);
  }
  // The callbacks must be stored before this point, because StartRunStory calls the start callback
  // itself.
  SetStoryTriggerList(std::move(*answer));
  if (StartRunStory()) return true;
  ForgetCallbacks();
  return false;
}

host::StoryTrigger* Service() {
  return Host().Find<host::StoryTrigger>();
}

}  // namespace

std::string_view ActionName(int32_t id) {
  // Ids outside 1 to 72 give an empty name instead of reading past the table.
  return id >= 1 && id <= kActionCount ? kActionNames[id] : std::string_view();
}

std::string_view ConditionName(int32_t id) {
  return id >= 0 && id <= kConditionCount ? kConditionNames[id] : std::string_view();
}

// Like the two triggers after it, passes replaceAll as true: this event begins a new story for a
// new caller. Without the host's trigger service it returns false and leaves the state as it was.
bool TriggerOpenPve(int64_t chapter, int64_t level, OnStart onStart, OnFinish onFinish, host::Value startData,
                    host::Value finishParams) {
  auto* service = Service();
  if (!service) return false;
  return Trigger(service->IsTriggerOpenPve(chapter, level), std::move(onStart), std::move(onFinish),
                 std::move(startData), std::move(finishParams), true);
}

bool TriggerFinishPve(int64_t chapter, int64_t level, int64_t stars, OnStart onStart, OnFinish onFinish,
                      host::Value startData, host::Value finishParams) {
  auto* service = Service();
  if (!service) return false;
  return Trigger(service->IsTriggerFinishPve(chapter, level, stars), std::move(onStart), std::move(onFinish),
                 std::move(startData), std::move(finishParams), true);
}

bool TriggerGainCar(const std::string& level, const std::string& place, OnStart onStart, OnFinish onFinish,
                    host::Value startData, host::Value finishParams) {
  auto* service = Service();
  if (!service) return false;
  return Trigger(service->IsTriggerGainCar(level, place), std::move(onStart), std::move(onFinish),
                 std::move(startData), std::move(finishParams), true);
}

// The one trigger that passes replaceAll as false, so a story chained onto another can leave the
// first caller's finish callback in place to run at the end of the chain.
bool TriggerUnlockSystem(const std::string& code, OnStart onStart, OnFinish onFinish, host::Value startData,
                         host::Value finishParams) {
  auto* service = Service();
  if (!service) return false;
  return Trigger(service->IsTriggerUnlockSystem_Pdk(code), std::move(onStart), std::move(onFinish),
                 std::move(startData), std::move(finishParams), false);
}

bool StartRunStory() {
  auto& st = State();
  if (st._listStoryTrigger.empty()) {
    GameLib::Print_Force("StoryManager.StartRunStory() _listStoryTrigger is empty!~");
    return false;
  }
  st.iTriggerIndex = 0;
  st._iStoryIndex = 1;
  // From here on, callbacks of the previous story are stale, even if this start fails further
  // down.
  ++st.iGeneration;
  // Must come before InitStoryInfo, which may report the end at once for a story without rows.
  // With the flag still up from the last story, that report would be dropped.
  st.isEndReported = false;
  st.table_hideObjectName.clear();
  if (!InitStoryInfo()) return false;
  // Takes the first group to see how the story begins. The index is now 2, which is right after a
  // LoadScene, as the screen then starts with the second group.
  StoryGroupPtr first = NextStoryGroup();
  bool isLoadScene = first && first->front().iactiontype() == static_cast<int32_t>(ActionType::LoadScene);
  if (isLoadScene) {
    const std::string& sceneKey = first->front().stractionparam1();
    if (sceneKey.empty()) return StartError("StoryManager.StartRunStory() Scene name is null");
    LoadStoryScene(sceneKey);
  } else {
    // The first group was only looked at, so the index goes back to 1. This happens before the
    // screen opens, so that its first request gets group 1 and not group 2.
    st._iStoryIndex = 1;
    if (!OpenStoryView()) {
      GameLib::Print_Force("StoryManager: story " + std::to_string(st.iStoryId) + " has no story screen");
      ++st.iGeneration;
      return false;
    }
  }
  // The callback is taken out of the state before it is called, so it runs once and may itself
  // store a new one. isLoadScene is also true when the story's scene was already active and
  // nothing had to load.
  if (OnStart start = std::exchange(st.action_start, nullptr))
    start(isLoadScene, std::exchange(st.table_startData, {}));
  return true;
}

StoryGroupPtr NextStoryGroup() {
  auto& st = State();
  // The index counts from 1: with three groups, 1 to 3 return a group and 4 ends the story. It
  // stays at 4 after that, so further calls return null again without a second report.
  if (st._iStoryIndex > st.table_story_group.size()) {
    RunFinishAction();
    return nullptr;
  }
  // The shared pointer keeps the group alive for its holder even when a new story clears the list.
  return st.table_story_group[st._iStoryIndex++ - 1];
}

// Returns a reference to the stored slot, which Release empties. Code that runs the callback
// should copy it first, as AbortStory does, because the callback may call Release while it is
// running.
const OnFinish& GetFinishAction() {
  return State().action_finished;
}

const host::Value& GetFinishParams() {
  return State().table_finishParams;
}

void Release(bool releaseScene, bool viaEmpty) {
  auto& st = State();
  // The key must be read before the record is reset below. It is empty when the story ran in a
  // scene that was already active or needed none, and then no scene is released.
  if (releaseScene && !st.table_story.strSceneKey.empty())
    SceneLoader::Release(st.table_story.strSceneKey, viaEmpty);
  st.table_story = {};
  GameValue::Get().isStoryMode = false;
  ForgetCallbacks();
  // Scene loads and delayed openings still under way now belong to no story and will do nothing
  // when they arrive.
  ++st.iGeneration;
}

bool TriggerAfterStory() {
  auto& st = State();
  switch (static_cast<EventOnFinished>(st.table_story_params.iEventOnFinished)) {
    case EventOnFinished::Back2DaTing: {
      GameLib::LoadingShow();
      // Waits half a second once, with the time scale ignored, behind the loading screen. Storing
      // the handle removes an earlier timer, so two calls in a row leave only one return to the
      // lobby pending.
      st.backToLobby = TimeCounter::Handle(TimeCounter::Add(
          0.5, [](const host::ValueList&) { GameLib::AttachAction([] { GameFunction::BackToMainMenu(); }); },
          host::Value(host::Record{}), true, 1));
      auto& gv = GameValue::Get();
      gv.LoadFirstMark = false;
      gv.table_tempValue.isSkipDaTingMoveAnim = true;
      // These parameters outlive the story, so the event is used up here. Otherwise the next
      // story's finish would send the player back to the lobby again.
      st.table_story_params.iEventOnFinished = 0;
      return true;
    }
    default:
      // TriggerStory (2) is kept, and nothing acts on it after the story.
      return false;
  }
}

void ShowHideSceneObject(bool isShow) {
  auto* paths = Host().Find<host::RacePathManager>();
  host::GameObject* track = paths ? paths->ActiveInstance() : nullptr;
  if (!track) return;
  for (const std::string& name : State().table_hideObjectName) {
    // A track without an object of that name is skipped, so the list may name more than a given
    // track has.
    if (host::GameObject* obj = track->FindChild(name)) GameLib::SetGameObjectActive(obj, isShow);
  }
}

void ClickTeachBall(const host::ScriptFramework_Controller& control) {
  if (!control.strStoryBallId.empty()) {
    // The slot is copied before the call, so the handler can replace or clear it while it runs. A
    // control without an id skips the handler, but its ball is still hidden below.
    if (auto slot = GameValue::Get().table_action.action_story_onClickTeachBall)
      slot(host::Value(control.strStoryBallId));
  }
  if (auto ball = control.objTeachBall.lock()) GameLib::SetGameObjectActive(ball, false);
}

void ClickTeachBall(const host::GameObject* control) {
  if (const auto* c = control ? control->GetComponent<host::ScriptFramework_Controller>() : nullptr)
    ClickTeachBall(*c);
}

int64_t CurrentStoryId() {
  // Keeps the last story's id after that story has ended, until the next start overwrites it. It
  // is 0 before the first one.
  return State().iStoryId;
}

}  // namespace StoryManager
}  // namespace paddock
