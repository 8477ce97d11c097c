/*
 * Leads the player through a list of guide steps laid over another screen. A timer started in
 * OnInit ends in Init_Data, which installs NextStep as the shared continue action and enters step
 * 1 through Continue. From then on NextStep puts lifted targets back if the running step asks for
 * it and enters the next step, unless that one waits for a trigger. Lifting takes two halves:
 * RunAction_BlackScreen records and detaches the targets, MoveObjectGroup places them on a later
 * timer call. model->iIndex counts from 1, table_moveObjectData.table_data from 0. OnDestroy
 * returns what is still lifted and clears the shared guide state.
 */
#include "View/NewGuid/NewGuidBLL.h"

#include <string>
#include <utility>

#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "host/Engine.h"
#include "host/Ui.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_NewGuide", NewGuidBLL);

namespace {

constexpr const char* kViewName = "View_NewGuide";
constexpr const char* kLobbyObjects = "CollectorsDaTing_X";
constexpr double kStartDelay = 0.1;

std::string CodeKey() {
  return PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_CurrentGuideCode);
}

// A target's object or camera: the one given, else the registry's under its key.
host::GameObjectPtr Resolve(host::GameObjectPtr& given, const std::string& key) {
  // The object found is written back through the reference, so the step keeps it and PutBack later
  // works on the very same one.
  if (!given && !key.empty()) given = GameLib::Guide_GetReflectObject(key);
  if (given && given->destroyed()) return nullptr;
  return given;
}

bool Gone(const host::GameObjectPtr& obj) {
  return !obj || obj->destroyed();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entry points

NewGuidBLL* NewGuidBLL::Current() {
  // A screen that is found but no longer alive counts as closed.
  NewGuidBLL* open = GameLib::FindScreen<NewGuidBLL>(kViewName);
  return open && open->alive() ? open : nullptr;
}

void NewGuidBLL::TriggerContinue() {
  if (NewGuidBLL* open = Current()) open->Continue();
}

std::function<void()> NewGuidBLL::ContinueHook() {
  NewGuidBLL* open = Current();
  if (!open) return [] {};
  return open->Bind([open] { open->Continue(); });
}

void NewGuidBLL::ForceQuit() {
  if (NewGuidBLL* open = Current()) open->Quit();
}

void NewGuidBLL::OnStartGuide(int64_t code) {
  GameLib::PlayerPrefs_Set(CodeKey(), code);
}

void NewGuidBLL::OnEndGuide(int64_t code) {
  // -1 stands for no guide in progress. A missing or different code is only logged and the stored
  // one is cleared regardless: with 7 stored, ending 5 prints the mismatch and still leaves -1.
  int64_t stored = GameLib::GetCurrentGuideCode();
  if (stored == -1) {
    GameLib::PrintRed("NewGuidBLL.OnEndGuide() There is no guide code!~");
  } else if (stored != code) {
    GameLib::PrintRed("NewGuidBLL.OnEndGuide() iGuideCode not match, param value is [" +
                      std::to_string(code) + "], PlayerPrefs value is [" + std::to_string(stored) + "]");
  }
  GameLib::PlayerPrefs_Set(CodeKey(), int64_t{-1});
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void NewGuidBLL::OnInit() {
  auto& gv = GameValue::Get();
  // This flag and IsShieldTeamWindow stay set for as long as the overlay exists; OnDestroy clears
  // both.
  gv.isShowGuide = true;
  model->steps = StepsFromValue(tableParams ? tableParams->table : host::Value());
  model->iIndex = 0;
  Counter_Start();
  gv.IsShieldTeamWindow = true;
}

void NewGuidBLL::Counter_Start() {
  model->iCounterKey =
      TimeCounter::Handle(TimeCounter::Add(kStartDelay, Bind([this](const host::ValueList&) { Init_Data(); }),
                                           host::Value(host::Record{}), true, 0));
}

void NewGuidBLL::Init_Data() {
  model->iCounterKey.Reset();
  if (model->steps.empty()) {
    // Nothing to lead through: the dim layer would stay up for good.
    GameLib::PrintRed("NewGuidBLL.Init_Data() the step list is empty");
    DestroySelf();
    return;
  }
  // In place before step 1 runs, so nothing that step puts on screen can ask to continue too
  // early.
  GameValue::Get().table_action.action_guideContinue = Bind([this] { NextStep(); });
  Continue();
}

void NewGuidBLL::OnDestroy() {
  // Both timers are dropped before PutBackAll: a placing that ran afterwards would show the step's
  // lobby objects again.
  model->iCounterKey.Reset();
  model->iNextFrameKey.Reset();
  // The guided screen's controls must not go with the lift layer.
  PutBackAll();
  auto& gv = GameValue::Get();
  gv.isShowGuide = false;
  gv.table_action.action_guideContinue = nullptr;
  GameLib::Guide_ClearReflectObject();
  gv.IsShieldTeamWindow = false;
}

// ---------------------------------------------------------------------------------------------
// Steps

void NewGuidBLL::Continue() {
  auto& m = *model;
  // Counted up before the range check, so a call after the last of 3 steps leaves iIndex at 4 and
  // runs nothing; NextStep then stops at its own check.
  ++m.iIndex;
  GameLib::Print("NewGuidBLL.TriggerContinue() >>> model.iIndex " + std::to_string(m.iIndex) + " / " +
                 std::to_string(m.steps.size()));
  if (m.iIndex < 1 || m.iIndex > static_cast<int>(m.steps.size())) return;
  ContinueGuide(m.steps[static_cast<size_t>(m.iIndex - 1)]);
}

void NewGuidBLL::ContinueGuide(GuideStep& step) {
  // Codes are stored before the action is chosen, because a quit step ends in DestroySelf.
  SendCode(step);
  if (step.iStartGuideCode) OnStartGuide(*step.iStartGuideCode);
  if (step.iEndGuideCode) OnEndGuide(*step.iEndGuideCode);
  // An unset value means the dim layer is shown; only an explicit false keeps it off.
  if (!step.isShowBG) step.isShowBG = true;
  GameLib::SetGameObjectActive(model->obj_black, *step.isShowBG);
  const int index = model->iIndex - 1;
  switch (step.itype) {
    case GameData::GuideType::BlackScreen:
      RunAction_BlackScreen(index);
      return;
    case GameData::GuideType::Chat:
      // Chat and quit steps switch the dim layer off again whatever isShowBG says; the two
      // black-screen kinds leave it as set above.
      GameLib::SetGameObjectActive(model->obj_black, false);
      RunAction_Chat(step);
      return;
    case GameData::GuideType::QuitGuid:
      GameLib::SetGameObjectActive(model->obj_black, false);
      RunAction_QuitGuid(step);
      return;
    case GameData::GuideType::BlackScreenAndChat:
      RunAction_BlackScreenAndChat(index);
      return;
  }
}

void NewGuidBLL::NextStep() {
  auto& m = *model;
  // Comes before the wait check, so while the guide waits for its trigger the targets are already
  // back in the guided screen.
  if (m.table_moveObjectData.IsHuiTui) HuiTui();
  size_t next = static_cast<size_t>(m.iIndex);  // zero-based position of the step after the running one
  if (m.iIndex < 0 || next >= m.steps.size()) return;
  if (m.steps[next].iContinueType == GameData::GuideContinueType::WaitTrigger) {
    GameLib::Print("NewGuidBLL.NextStep() Wait for trigger");
    return;
  }
  Continue();
}

void NewGuidBLL::Quit() {
  auto& m = *model;
  // Set to one before the end, so that NextStep looks at the last step: with 5 steps iIndex
  // becomes 4, steps[4] is examined and Continue raises the index to 5. An empty list gives -1,
  // which NextStep turns away.
  m.iIndex = static_cast<int>(m.steps.size()) - 1;
  NextStep();
  auto& gv = GameValue::Get();
  // The shared slot is emptied before the release, so code that runs during it finds no dialogue
  // to close a second time.
  if (auto talk = std::exchange(gv.bll_talk, nullptr)) GameLib::ReleaseView(talk);
}

void NewGuidBLL::RunAction_BlackScreen(int index) {
  auto& m = *model;
  GuideStep& step = m.steps[static_cast<size_t>(index)];
  // Recorded before anything is lifted; MoveObjectGroup, HuiTui and PutBackAll find the step to
  // work on only through this index.
  m.table_moveObjectData = {index, step.IsHuiTui};
  if (!step.hasMoveObjectGroup) {
    GameLib::PrintRed("Key table_moveObjectGroup is nil!~");
    GameLib::ShowSMessageBox("移动物体列表为null!~");
    return;
  }
  for (GuideTarget& t : step.table_moveObjectGroup) {
    host::GameObjectPtr cameraObj = Resolve(t.objCamera, t.strRefKey_camera);
    host::GameObjectPtr move = Resolve(t.objMove, t.strRefKey_move);
    host::Camera* camera = cameraObj ? cameraObj->GetOrCreate<host::Camera>() : nullptr;
    // A skipped target keeps isLifted false, so placing and putting back pass over it while the
    // rest of the group goes on.
    if (!move || !camera) {
      GameLib::PrintRed("NewGuidBLL.RunAction_BlackScreen() a target without its object or camera");
      continue;
    }
    // Parent, local position and screen point have to be read before SetParent takes the target
    // out of its place; PutBack and MoveObjectGroup rely on them. The screen point comes from the
    // target's own camera.
    t.objParent = move->parent() ? move->parent()->self() : nullptr;
    t.v3LocalPosition = move->localPosition;
    t.pos_world2Screen = camera->WorldToScreenPoint(move->position());
    move->SetParent(gameObject.get());
    move->SetActive(false);
    t.isLifted = true;
  }
  if (step.isFreeClick) GameLib::SetGameObjectActive(m.obj_btn_freeClick, *step.isFreeClick);
  SetColliders(step, false);
  // Placed once the guided screen's frame is drawn; the key is this overlay's own.
  m.iNextFrameKey = TimeCounter::Handle(TimeCounter::Add(
      -1, Bind([this](const host::ValueList&) { MoveObjectGroup(); }), host::Value(host::Record{}), true, 1));
}

void NewGuidBLL::MoveObjectGroup() {
  auto& m = *model;
  m.iNextFrameKey.Reset();
  // The index is checked again because this runs from a timer, apart from the call that recorded
  // it.
  int index = m.table_moveObjectData.table_data;
  if (index < 0 || index >= static_cast<int>(m.steps.size())) return;
  GuideStep& step = m.steps[static_cast<size_t>(index)];
  for (GuideTarget& t : step.table_moveObjectGroup) {
    if (!t.isLifted || Gone(t.objMove)) continue;
    host::GameObject& move = *t.objMove;
    // The point taken through the target's own camera is turned back into a world position through
    // the overlay's camera, so the target appears at the same spot on the screen although another
    // camera draws it.
    move.setPosition(m.camera->ScreenToWorldPoint(t.pos_world2Screen));
    move.SetParent(m.transMoveObjParent, true);
    move.localScale = {1, 1, 1};
    host::GameObjectPtr holder = t.objBorderParent;
    // Resolve stores the holder in the target, where PutBack looks for it to hide it again.
    if (!holder && !t.strRefKey_BorderParent.empty())
      holder = Resolve(t.objBorderParent, t.strRefKey_BorderParent);
    if (!Gone(holder)) {
      if (!t.hasBorderType) {
        GameLib::PrintRed("iBorderType not set!~");
      } else if (t.iBorderType == GameData::GuideBorderType::Circle) {
        // Only a circle border gets a pointing hand. A missing border type is logged, and the
        // holder is shown all the same.
        t.objBall = GetHand(holder.get());
      }
      holder->SetActive(true);
    }
    // Hidden since RunAction_BlackScreen, the target becomes visible only here, when position,
    // parent and scale are final.
    move.SetActive(false);
    move.SetActive(true);
  }
  ShowHideObjects(true);
}

// Copies the hand template under the border holder and clears its rotation. The result may be
// null; PutBack then has no hand to take away.
host::GameObjectPtr NewGuidBLL::GetHand(host::GameObject* parent) {
  host::GameObjectPtr hand = GameLib::CreateObject(*model->obj_Teach, model->obj_Teach->name(), parent);
  if (hand) {
    hand->localEulerAngles = {};
    hand->SetActive(true);
  }
  return hand;
}

void NewGuidBLL::HuiTui() {
  auto& m = *model;
  // Dropped first, so a second continue during the same step does not put the group back again.
  m.table_moveObjectData.IsHuiTui = false;
  int index = m.table_moveObjectData.table_data;
  if (index < 0 || index >= static_cast<int>(m.steps.size())) return;
  GuideStep& step = m.steps[static_cast<size_t>(index)];
  for (GuideTarget& t : step.table_moveObjectGroup) PutBack(t);
  if (step.isFreeClick) GameLib::SetGameObjectActive(m.obj_btn_freeClick, false);
  SetColliders(step, true);
  ShowHideObjects(false);
}

void NewGuidBLL::PutBack(GuideTarget& t) {
  // HuiTui and PutBackAll can both reach the same target; the flag lets only the first of them
  // move it.
  if (!t.isLifted) return;
  t.isLifted = false;
  if (Gone(t.objMove)) return;
  host::GameObjectPtr parent = t.objParent.lock();
  if (Gone(parent)) return;  // nothing to go back to
  host::GameObject& move = *t.objMove;
  move.SetParent(parent.get());
  // Set after SetParent, since the stored position is relative to the old parent.
  move.localPosition = t.v3LocalPosition;
  move.SetActive(false);
  move.SetActive(true);
  if (!Gone(t.objBall)) {
    // The hand moves under the overlay, so it does not stay behind in the guided screen's tree.
    t.objBall->SetActive(false);
    t.objBall->SetParent(gameObject.get());
  }
  // The holder can be the target itself; hiding it then would hide the object that was just put
  // back.
  if (!Gone(t.objBorderParent) && t.objBorderParent != t.objMove) t.objBorderParent->SetActive(false);
}

void NewGuidBLL::PutBackAll() {
  // Goes through all steps, because a step without IsHuiTui leaves its targets lifted when the
  // next one starts.
  for (GuideStep& step : model->steps)
    for (GuideTarget& t : step.table_moveObjectGroup) PutBack(t);
  int index = model->table_moveObjectData.table_data;
  if (index >= 0 && index < static_cast<int>(model->steps.size())) {
    SetColliders(model->steps[static_cast<size_t>(index)], true);
    ShowHideObjects(false);
  }
}

void NewGuidBLL::SetColliders(const GuideStep& step, bool on) {
  for (const host::GameObjectPtr& control : step.table_closeController)
    if (!Gone(control)) control->AddComponent<host::BoxCollider>().enabled = on;
}

void NewGuidBLL::ShowHideObjects(bool show) {
  auto& m = *model;
  int index = m.table_moveObjectData.table_data;
  if (index < 0 || index >= static_cast<int>(m.steps.size())) return;
  const GuideStep& step = m.steps[static_cast<size_t>(index)];
  // Returns before the scene lookup, so a step that names no objects does not log an error where
  // the lobby root is absent. A path not found under the root is skipped silently.
  if (step.table_showObjects.empty()) return;
  auto* engine = Host().Find<host::Engine>();
  host::GameObject* root = engine ? engine->SceneRoot().FindChild(kLobbyObjects) : nullptr;
  if (!root) {
    GameLib::PrintRed(std::string("NewGuidBLL.ShowHideObjects() Can not find ") + kLobbyObjects);
    return;
  }
  for (const std::string& path : step.table_showObjects)
    if (host::GameObject* o = root->Find(path)) o->SetActive(show);
}

void NewGuidBLL::RunAction_Chat(const GuideStep& step) {
  GameLib::Show_GuideTalkInfo(step.ChatId, step.bgtype, Bind([this] { NextStep(); }));
}

void NewGuidBLL::RunAction_BlackScreenAndChat(int index) {
  // Targets are recorded and detached before the dialogue opens, so its close, which calls
  // NextStep, finds a group to put back.
  RunAction_BlackScreen(index);
  RunAction_Chat(model->steps[static_cast<size_t>(index)]);
}

void NewGuidBLL::RunAction_QuitGuid(GuideStep& step) {
  if (step.callback) {
    // Called from a local copy, which stays valid even if the callback changes or frees the step
    // that holds it.
    auto callback = step.callback;
    callback();
  }
  DestroySelf();
}

void NewGuidBLL::Click_FreeClick() {
  GameLib::Guide_Continue();
}

void NewGuidBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == FreeClick) Click_FreeClick();
}

}  // namespace paddock
