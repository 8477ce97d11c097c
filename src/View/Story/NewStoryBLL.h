// The story player, View_Story. The story runner opens it when a story starts; it asks the
// runner for one group of story rows at a time, tests the condition of the group's first row
// and, when it holds, runs the action of every row of the group in order. Between groups it
// waits for the player's tap or for the end of the work an action started. At the end of the
// story it cleans the stage up, closes itself and runs the caller's finish callback.
//
// The dispatch picks one RunAction_<Name> per action id. The player's core and the actions it
// builds itself live in NewStoryBLL.cpp; the dialogue, screen and game-hook actions in
// NewStoryDialog.cpp. The stage: roots, NPCs and portrait cameras in NewStoryStage.cpp, heads,
// faces, items, cars and effects in NewStoryStageDress.cpp, clips, titles, narration, scene
// objects and timing in NewStoryStageClips.cpp.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "Framework/Screen.h"
#include "View/Story/NewStoryModel.h"
#include "host/Ui.h"

namespace pb {
class story_effect_info;
}

namespace paddock {

class NewStoryBLL : public ScreenOf<NewStoryModel> {
 public:
  enum Button { Continue = 1 };

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

  // One step of the loop: the waiting group again, or the next group.
  void RunStory();
  // The tap.
  void Click_Continue();
  // The condition of the current row.
  bool CheckCondition();
  // The action of the current row.
  void RunAction();
  // The next group from the runner; false at the end of the story or while locked by a
  // network error.
  bool GetNextStoryData();
  // The clean-up: the stage goes, the bundles are released and the screen closes.
  void DestroySelf();

  // A clip on a figure's animation player: looped directly on its animation component, or
  // once through the host with a report. Refused while locked or at the end of the story.
  void PlayRoleAnim(const std::string& clip, host::AnimationPlayer* player,
                    host::AnimationPlayer::OnPlayed callback, host::Value userData, bool isLoop);
  // A clip on an animation component, with callback(userData) after the clip's length; a
  // clip the component lacks plays nothing and never calls back.
  void PlayAnim(host::Animation* animation, const std::string& clip,
                std::function<void(const host::Value&)> callback, host::Value userData);
  // Destroys the race's main camera and game managers, when they exist.
  void DestroySomeRaceObject();
  void AddLoadAssetbundle(const std::string& path);
  void ReleaseAllAssetbundle();
  // Show routines for records that carry isShow and objRoot (portraits, NPCs).
  template <class Records>
  static void HideAll(Records& records) {
    for (auto& [id, r] : records) r.isShow = false;
  }
  template <class Records>
  static void ApplyShow(Records& records) {
    for (auto& [id, r] : records)
      if (r.objRoot) r.objRoot->SetActive(r.isShow);
  }

  // --- the stage, for the actions that work on its records ---
  // The loaded root of that name; a missing (or gone) root stops the row.
  StoryRootRecord& GetStoryRoot(const std::string& prefabName);
  void SetMainStoryRoot(StoryRootRecord& root);
  // The main root, or none.
  StoryRootRecord* MainStoryRoot();
  // The NPC's idle clip, once and without a report, when it has one.
  void PlayAnim_Npc_Idle(const std::string& npcId);
  void ResetNpcFace(const std::string& npcId);
  void ChangeNpcLayer(const std::string& npcId);
  void LoadNpcHeadSymbol(const std::string& npcId, int symbol = 1, bool shown = false, double scale = 1);
  void ShowNpcHeadSymbol(const std::string& npcId, int symbol);
  void HideNpcAllHeadSymbol(const std::string& npcId);

  // Runs a step once the current host call has returned (bound to this opening).
  void RunStoryLater();
  // Plays a story voice from its bundle; its mark is set when it ends (at once while sound
  // effects are off) and, with isAutoRun, the story then runs a step.
  void PlaySound_Voice(const std::string& name, bool isAutoRun = false);
  // The continue hook of a row that waits for a screen or the car-gained effect.
  void ContinueFromTrigger();

  bool isLockedByDestroy() const { return isLockedByDestroy_; }
  const NewStoryModel* state() const { return model.get(); }
  NewStoryModel* GetModel() { return model.get(); }

 protected:
  void Init_View() override;
  void OnDestroy() override;

 private:
  using ActionFn = void (NewStoryBLL::*)();
  using ConditionFn = bool (NewStoryBLL::*)(const pb::story_info& row);

  bool CheckAndRunAction();
  void EndOfStory();
  // NPCs, story roots, hidden scene objects and bundles go.
  void CleanUpStage();
  const pb::story_info& Row() const;
  // A content fault of a row: the group stops and is dropped, the story goes on at the next
  // step.
  [[noreturn]] void StopRow(const std::string& text) const;

  // --- conditions (one per id) ---
  bool CheckCondition_None(const pb::story_info& row);
  bool CheckCondition_Never(const pb::story_info& row);
  bool CheckCondition_WaitForTime(const pb::story_info& row);
  bool CheckCondition_OnFinished_Dialog(const pb::story_info& row);
  bool CheckCondition_Wait_Trigger(const pb::story_info& row);
  bool CheckCondition_OnFinished_Anim_Npc(const pb::story_info& row);
  bool CheckCondition_OnFinished_Sound_Effect(const pb::story_info& row);
  bool CheckCondition_OnFinished_Sound_Voice(const pb::story_info& row);
  bool CheckCondition_OnFinished_SpecialEffect(const pb::story_info& row);
  bool CheckCondition_OnDismissLoading(const pb::story_info& row);
  bool CheckCondition_OnFinished_Anim_Switch(const pb::story_info& row);
  bool CheckCondition_OnFinished_Anim_Camera(const pb::story_info& row);
  bool CheckCondition_OnFinished_Anim_NpcMove(const pb::story_info& row);
  bool CheckCondition_OnFinished_Anim_CarMove(const pb::story_info& row);
  bool CheckCondition_OnFinished_CreateNpc(const pb::story_info& row);
  static const std::array<ConditionFn, StoryManager::kConditionCount + 1>& Conditions();

  // --- actions (one per id) ---
  static const std::array<ActionFn, StoryManager::kActionCount + 1>& Actions();
  void RunAction_Nothing();
  void RunAction_Retired();
  // Built in NewStoryBLL.cpp.
  void RunAction_LoadScene();
  void RunAction_DismissLoading();
  void RunAction_SetStoryFinishEvent();
  void RunAction_TriggerStory();
  // NewStoryDialog.cpp.
  void RunAction_CreateDialog();
  void RunAction_ShowDialog();
  void RunAction_CreateLiHui();
  void RunAction_PlayAnim_LiHhui();
  void RunAction_LoadView();
  void RunAction_PlaySound_BG();
  void RunAction_PlaySound_Effect();
  void RunAction_PlaySound_Voice();
  void RunAction_LoadTeachBall();
  void RunAction_ShowHideCurrentView();
  void RunAction_SetNpcDefaultFace();
  void RunAction_OpenCloseHairSprint();
  void RunAction_GainCar();
  void RunAction_ShowGuide();
  void RunAction_SendGMCommand();
  void RunAction_ShowHideDialogLiHui();
  void OnLiHuiLoaded(host::ActorView* figure, const std::string& id);
  void OnClickTeachBall(const std::string& id);
  // The stage: roots, NPCs and portrait cameras (NewStoryStage.cpp).
  void RunAction_CreateNpc();
  void RunAction_SetPosition_Npc();
  void RunAction_SetRotation_Npc();
  void RunAction_SetScale_Npc();
  void RunAction_SetWaitAnim_Npc();
  void RunAction_PlayAnim_Npc();
  void RunAction_ShowNpc();
  void RunAction_HideNpc();
  void RunAction_LoadStoryRoot();
  void RunAction_LoadLiHuiCamera();
  void RunAction_ShowLiHuiCamera();
  void RunAction_HideLiHuiCamera();
  void RunAction_HideAllLiHuiCamera();
  void RunAction_SetMainStoryRoot();
  void RunAction_SetNpcParent();
  // Heads, faces, items, cars and effects (NewStoryStageDress.cpp).
  void RunAction_LoadNpcHeadSymbol();
  void RunAction_ShowNpcHeadSymbol();
  void RunAction_HideNpcHeadSymbol();
  void RunAction_SetNpcFace();
  void RunAction_LoadNpcItem();
  void RunAction_ShowHideNpcItem();
  void RunAction_CreateCar();
  void RunAction_ShowCar();
  void RunAction_HideCar();
  void RunAction_SetCarParent();
  void RunAction_ShowHideCarAssit();
  void RunAction_LoadEffect();
  void RunAction_ShowHideEffect();
  void RunAction_PlaySpecialEffect();
  void RunAction_RemoveSpecialEffect();
  // Clips, titles, narration, scene objects and timing (NewStoryStageClips.cpp).
  void RunAction_SetWaitAnim_LiHui();
  void RunAction_ShowBlackScreen();
  void RunAction_HideBlackScreen();
  void RunAction_PlayAnim_Switch();
  void RunAction_PlayAnim_Camera();
  void RunAction_PlayAnim_NpcMove();
  void RunAction_PlayAnim_CarMove();
  void RunAction_WaitForTime();
  void RunAction_ShowTitle();
  void RunAction_HideTitle();
  void RunAction_ShowPangBai();
  void RunAction_HidePangBai();
  void RunAction_HideSceneGameObject();
  void RunAction_ChangeObjectLayer();
  void RunAction_SetTransformValue();
  void RunAction_SendEndStory();
  void RunAction_EnterScene();

  // Stage routines shared by the stage files.
  // The NPC of that id still on the stage; else the row stops with the text and the id.
  StoryNpcRecord& NpcOf(const std::string& npcId, const std::string& missingText);
  // Same, and built.
  StoryNpcRecord& BuiltNpcOf(const std::string& npcId, const std::string& missingText,
                             const std::string& loadingText);
  void OnNpcBuilt(const std::string& npcId, host::ActorView* figure);
  void RunNpcClip(const StoryNpcClipRequest& request);
  void OnNpcClipEnded(const host::Value& userData);
  void LoadHeadSymbolNow(StoryNpcRecord& npc, const StoryHeadSymbolRequest& request);
  void LoadNpcItemNow(StoryNpcRecord& npc, const StoryNpcItemRequest& request);
  void OnCarLoaded(const std::string& carId, bool shown, const host::GameObjectPtr& car);
  StoryCarRecord& CarOf(const std::string& carId, const std::string& missingText);
  void PlayTeXie(StorySpecialEffectRecord& effect, const std::string& id, const pb::story_effect_info& row);
  void PlayShake(StorySpecialEffectRecord& effect, const pb::story_effect_info& row);
  void PlayStageClip(host::Animation* animation, std::map<std::string, bool>& marks);
  // The active scene object of that name, or of that path from a top-level object.
  static host::GameObject* FindActiveSceneObject(const std::string& nameOrPath);
  // Stage objects go at the end: NPC anchors, cars, effects, pictures; roots are hidden.
  void CleanUpStageObjects();
  // A row's number: a text that is not a finite number stops the row with the text.
  double NumberOf(const std::string& text, const std::string& action) const;
  // Three numbers (x, y, z) of a row.
  host::Vector3 VectorOf(const std::string& x, const std::string& y, const std::string& z,
                         const std::string& action) const;
  // Whether work that ends later may still touch the stage (the opening lives and its stage
  // was not cleaned up).
  bool StageOpen() const { return alive() && !isCleanedUp_; }

  bool isLockedByDestroy_ = false;
  bool isCleanedUp_ = false;
  std::string resKeyBefore_;  // the asset key in force when the story opened
};

}  // namespace paddock
