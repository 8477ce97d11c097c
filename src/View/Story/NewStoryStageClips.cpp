// The story stage's timing and screen layers: the switch, camera, character and car clips with
// their end marks, the black screen, the title and narration panels, objects of the loaded
// scene, timed waits, a story's end report and the way into the garage.
#include <array>
#include <string>
#include <utility>

#include "Data/TableHelpers.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "View/Story/NewStoryBLL.h"
#include "host/Engine.h"
#include "host/Story.h"
#include "host/Tools.h"

namespace paddock {

namespace {

// Depth first, in child order: a child is compared before its own children are searched. An
// inactive object hides its whole subtree from the search, and the starting object itself is never
// returned.
host::GameObject* FindActiveByName(host::GameObject& root, std::string_view name) {
  for (const auto& c : root.children()) {
    if (!c->activeSelf()) continue;
    if (c->name() == name) return c.get();
    if (host::GameObject* found = FindActiveByName(*c, name)) return found;
  }
  return nullptr;
}

void SetClipMark(std::map<std::string, bool>& marks, const host::Value& userData) {
  marks[userData["strAnimName"].asString()] = true;
}

}  // namespace

// Accepts a bare name, searched through the whole active scene, or a path with slashes, followed
// step by step from the scene root. Null means not found or not active; each caller decides
// whether that stops its row.
host::GameObject* NewStoryBLL::FindActiveSceneObject(const std::string& nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  host::GameObject& scene = Host().Get<host::Engine>().SceneRoot();
  if (nameOrPath.find('/') == std::string::npos) return FindActiveByName(scene, nameOrPath);
  host::GameObject* at = &scene;
  for (std::string_view step : TableHelpers::SplitNonEmpty(nameOrPath, '/')) {
    at = at->FindChild(step);
    // Each step has to be active, so "A/B" is not found while A is hidden, even if B itself is on.
    if (!at || !at->activeSelf()) return nullptr;
  }
  // A text made of slashes alone has no steps and would give the scene root, which callers could
  // then hide or move.
  return at == &scene ? nullptr : at;
}

// Takes the stage down. Objects made for the story are destroyed, while the story roots and the
// story camera are only hidden or put back.
void NewStoryBLL::CleanUpStageObjects() {
  auto& m = *model;
  // Objects gone with a scene change are skipped: nothing of theirs is touched again.
  for (auto& [id, npc] : m.table_npc)
    if (npc.isOnStage()) npc.objRoot->Destroy();
  // With the table empty, a model still on its way finds no record and is destroyed on arrival.
  m.table_npc.clear();
  for (auto& [id, car] : m.table_car)
    if (car.isOnStage()) car.objCar->Destroy();
  m.table_car.clear();
  for (auto& [id, effect] : m.table_effect)
    if (effect.isOnStage()) effect.objRoot->Destroy();
  m.table_effect.clear();
  for (auto& [id, effect] : m.table_specialEffect) {
    // The current picture joins the replaced ones, so one loop destroys them all.
    effect.table_replaced.push_back(effect.objRoot);
    for (auto& picture : effect.table_replaced)
      if (picture && !picture->destroyed()) picture->Destroy();
  }
  m.table_specialEffect.clear();
  auto& cam = m.table_camera_story;
  if (cam.objCameraStory && !cam.objCameraStory->destroyed() && cam.script_tweenRotate) {
    // The tween is stopped before the rotation is restored; a running one could turn the camera
    // away again.
    cam.script_tweenRotate->Stop();
    cam.objCameraStory->localEulerAngles = cam.baseRotation;
  }
  cam = {};
  // Roots are hidden, not destroyed, and their records stay in the table.
  for (auto& [name, root] : m.table_storyRootGroup)
    if (root.isOnStage()) root.objStoryRoot->SetActive(false);
  for (auto& replaced : m.table_storyRootReplaced)
    if (replaced && !replaced->destroyed()) replaced->SetActive(false);
  m.table_storyRootReplaced.clear();
  GameFunction::DelTextureAb(m.strKey_LoadAB);
}

// ---------------------------------------------------------------------------------------------
// Portrait idle, black screen

void NewStoryBLL::RunAction_SetWaitAnim_LiHui() {
  const pb::story_info& row = Row();
  auto it = model->table_liHui_loaded.find(row.stractionparam1());
  if (it == model->table_liHui_loaded.end())
    StopRow("NewStoryBLL.RunAction_SetWaitAnim_LiHui() Li hui is not created >> " + row.stractionparam1());
  it->second.strAnimName_Idle = row.stractionparam2();
  // Plays at once, unlike the NPC's wait clip, which is only stored until the next idle.
  PlayRoleAnim(row.stractionparam2(), it->second.script_AnimationPlayer, nullptr, {}, false);
}

void NewStoryBLL::RunAction_ShowBlackScreen() {
  GameLib::SetGameObjectActive(model->objBlack, true);
}

void NewStoryBLL::RunAction_HideBlackScreen() {
  GameLib::SetGameObjectActive(model->objBlack, false);
}

// ---------------------------------------------------------------------------------------------
// Clips: each kind keeps its own end marks, which no condition clears

void NewStoryBLL::PlayStageClip(host::Animation* animation, std::map<std::string, bool>& marks) {
  const pb::story_info& row = Row();
  const std::string& clip = row.stractionparam1();
  // Written before the null check below, so the mark reads "not ended" even when nothing can play.
  // Playing a clip again also resets its earlier end mark.
  marks[clip] = false;
  if (!animation) return;  // no such animation (no main root yet): the clip never ends
  // Copied for the callback, as the story may stand on another row when the clip ends.
  const bool autoRun = row.iautorun() != 0;
  PlayAnim(
      animation, clip,
      [this, &marks, autoRun](const host::Value& data) {
        // Marked before RunStory, so the rows it runs already see this clip as ended.
        SetClipMark(marks, data);
        if (autoRun) RunStory();
      },
      host::Value(host::Record{{"strAnimName", clip}, {"iAutoRun", static_cast<int64_t>(row.iautorun())}}));
}

void NewStoryBLL::RunAction_PlayAnim_Switch() {
  // Without a switch animation no mark is written at all, whereas the camera, character and car
  // rows still record their clip as not ended.
  if (!model->anim_switchScreen) return;
  PlayStageClip(model->anim_switchScreen, model->table_animState_switch);
}

void NewStoryBLL::RunAction_PlayAnim_Camera() {
  StoryRootRecord* main = MainStoryRoot();
  // A missing main root and a root without this animation both become null, which PlayStageClip
  // treats alike.
  PlayStageClip(main ? main->animCamera : nullptr, model->table_animState_camera);
}

void NewStoryBLL::RunAction_PlayAnim_NpcMove() {
  StoryRootRecord* main = MainStoryRoot();
  // This animates the character root that holds the anchors, so NPCs are carried along; RunNpcClip
  // animates a model itself.
  PlayStageClip(main ? main->animCharacter : nullptr, model->table_animState_npcMove);
}

void NewStoryBLL::RunAction_PlayAnim_CarMove() {
  StoryRootRecord* main = MainStoryRoot();
  PlayStageClip(main ? main->animCar : nullptr, model->table_animState_car);
}

// ---------------------------------------------------------------------------------------------
// Waiting

void NewStoryBLL::RunAction_WaitForTime() {
  std::optional<double> seconds = TableHelpers::ParseDecimal(Row().stractionparam1());
  // Zero and negative times are refused along with unreadable text: "0.5" waits half a second, "0"
  // stops the row.
  if (!seconds || *seconds <= 0) StopRow("NewStoryBLL.RunAction_WaitForTime() Time must large than 0!~");
  // Raised before the delay starts and lowered before RunStory, so the resumed rows do not find
  // the wait still on.
  model->isWaitForTime = true;
  // The end always resumes the story, whatever the row's auto-run says.
  GameLib::CallDelay(Bind([this] {
                       model->isWaitForTime = false;
                       RunStory();
                     }),
                     *seconds);
}

// ---------------------------------------------------------------------------------------------
// Title and narration

void NewStoryBLL::RunAction_ShowTitle() {
  auto& title = model->table_title;
  const std::string& text = Row().stractionparam1();
  auto& tools = Host().Get<host::AppTools>();
  // The text is divided over two labels, either of which may be absent. Both are filled before the
  // panel is switched on, so the previous title does not show.
  if (title.label_title1) title.label_title1->text = tools.SubString(text, 0, 1);
  if (title.label_title2) title.label_title2->text = tools.SubString(text, 1, 0);
  GameLib::SetGameObjectActive(title.objRoot, true);
}

void NewStoryBLL::RunAction_HideTitle() {
  GameLib::SetGameObjectActive(model->table_title.objRoot, false);
}

void NewStoryBLL::RunAction_ShowPangBai() {
  const pb::story_info& row = Row();
  const std::string& slotText = row.stractionparam2();
  // An empty slot text means slot 1. The value is checked before anything is hidden, so a bad row
  // leaves the current narration on screen.
  const double slot = slotText.empty() ? 1 : NumberOf(slotText, "NewStoryBLL.RunAction_ShowPangBai()");
  if (slot != 1 && slot != 2)
    StopRow("NewStoryBLL.RunAction_ShowPangBai() Slot must be 1 or 2!~ " + slotText);
  // Clears both slots first, so that only the chosen one is visible when the panel comes back.
  RunAction_HidePangBai();
  auto& panel = model->table_pangBai;
  auto& s = panel.slots[slot == 1 ? 0 : 1];
  if (s.label_pangBai) s.label_pangBai->text = row.stractionparam1();
  GameLib::SetGameObjectActive(s.objRoot, true);
  GameLib::SetGameObjectActive(panel.objRoot, true);
}

void NewStoryBLL::RunAction_HidePangBai() {
  auto& panel = model->table_pangBai;
  GameLib::SetGameObjectActive(panel.objRoot, false);
  // The slots are switched off along with the panel; otherwise an old one would reappear the next
  // time the panel is shown.
  for (auto& s : panel.slots) GameLib::SetGameObjectActive(s.objRoot, false);
}

// ---------------------------------------------------------------------------------------------
// Scene objects

void NewStoryBLL::RunAction_HideSceneGameObject() {
  host::GameObject* obj = FindActiveSceneObject(Row().stractionparam1());
  // An object that is absent or already hidden is no fault for this row, unlike the two rows
  // below.
  if (!obj) return;
  obj->SetActive(false);
  // The handle is kept because FindActiveSceneObject skips inactive objects and could not find
  // this one again.
  model->table_sceneObjectHideByAction.push_back(obj->self());
}

void NewStoryBLL::RunAction_ChangeObjectLayer() {
  const pb::story_info& row = Row();
  host::GameObject* obj = FindActiveSceneObject(row.stractionparam1());
  if (!obj)
    StopRow("NewStoryBLL.RunAction_ChangeObjectLayer() Can not find object!~ " + row.stractionparam1());
  // A false result is taken as an unknown layer name and stops the row.
  if (!Host().Get<host::AppTools>().ChangeLayer(*obj, row.stractionparam2()))
    StopRow("NewStoryBLL.RunAction_ChangeObjectLayer() Can not find layer!~ " + row.stractionparam2());
}

void NewStoryBLL::RunAction_SetTransformValue() {
  const pb::story_info& row = Row();
  host::GameObject* obj = FindActiveSceneObject(row.stractionparam1());
  if (!obj)
    StopRow("NewStoryBLL.RunAction_SetTransformValue Can not find object in scene!~ " +
            row.stractionparam1());
  auto& tools = Host().Get<host::AppTools>();
  const std::string& cut = Host().Get<host::ConstValue>().strCutKey2;
  // All three are read before any is set.
  auto read = [&](const std::string& text) -> std::optional<host::Vector3> {
    // An empty text leaves that part of the transform unchanged, so a row can set the scale alone.
    // Any other text must split into exactly three numbers.
    if (text.empty()) return std::nullopt;
    std::vector<std::string> parts = tools.SplitString(text, cut);
    if (parts.size() != 3)
      StopRow("NewStoryBLL.RunAction_SetTransformValue Need three numbers!~ " + row.stractionparam1() +
              " \"" + text + "\"");
    return VectorOf(parts[0], parts[1], parts[2], "NewStoryBLL.RunAction_SetTransformValue");
  };
  std::optional<host::Vector3> position = read(row.stractionparam2());
  std::optional<host::Vector3> rotation = read(row.stractionparam3());
  std::optional<host::Vector3> scale = read(row.stractionparam4());
  if (position) obj->localPosition = *position;
  if (rotation) obj->setEulerAngles(*rotation);
  if (scale) obj->localScale = *scale;
}

// ---------------------------------------------------------------------------------------------
// Story end report, garage

void NewStoryBLL::RunAction_SendEndStory() {
  const std::string& text = Row().stractionparam1();
  if (text.empty()) StopRow("NewStoryBLL.RunAction_SendEndStory() Param story id is nil!~ ");
  std::optional<int64_t> id = TableHelpers::ParseInt(text);
  // Does not fall back to 0 as StoryRows::Integer does, since that would report the end of story
  // 0.
  if (!id) StopRow("NewStoryBLL.RunAction_SendEndStory() Not a number >> \"" + text + "\"");
  Host().Get<host::StorySender>().SendEndStory(*id);
}

void NewStoryBLL::RunAction_EnterScene() {
  const std::string& where = Row().stractionparam1();
  // Only "Garage" leads anywhere; "Home" stops the row, and any other text does nothing.
  if (where == "Garage") {
    auto& slot = GameValue::Get().table_action.action_story_goToGarage;
    if (!slot) StopRow("NewStoryBLL.RunAction_EnterScene() Can not enter garage!~");
    // The slot is emptied before the call, so the way into the garage is used once, and a new one
    // set during the call is not wiped afterwards.
    auto goToGarage = std::exchange(slot, nullptr);
    goToGarage();
    // The story goes on over the garage; the next step runs as soon as this row's call returns.
    RunStoryLater();
  } else if (where == "Home") {
    StopRow("NewStoryBLL.RunAction_EnterScene() Action enter home not implement!~");
  }
}

}  // namespace paddock
