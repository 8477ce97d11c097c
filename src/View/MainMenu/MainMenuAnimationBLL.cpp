/*
 * Drives the hall camera between four areas and in and out of their inner screens, and keeps
 * groups, arrows, bars and marks in step with it. A move sets its state, plays a clip and leaves
 * the rest to an end handler, reached through a camera hook for turns and a delay of the clip's
 * length for flights. The shared flags isLocked, lockedTX and inScreenMark decide which moves may
 * start. End handlers release them before firing the one-shot slot that waits for the move.
 * InitData must run first, since the other methods use the model and hub it stores.
 */
#include "View/MainMenu/MainMenuAnimationBLL.h"

#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Other/MainMenuRedPoint.h"
#include "Other/ManagerSoundBLL.h"
#include "Tools/GameAniCtl.h"
#include "Tools/GameRoleCtrl.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "View/ChatMini/ChatMiniBLL.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/MainMenu/MainMenuModel.h"
#include "View/NewGuid/NewGuidBLL.h"

namespace paddock {

namespace {

constexpr double kBirdDelay = 0.3;

GameValue& GV() {
  return GameValue::Get();
}

// Runs a one-shot slot of the hall when set, emptied before the call.
void FireSlot(GameValue::Callback& slot) {
  // Emptying first lets the callback put a new one into the same slot without it being wiped
  // afterwards, and keeps a nested call from running the old one twice.
  if (!slot) return;
  auto fn = std::exchange(slot, nullptr);
  fn();
}

host::AnimationFunction* HooksOf(host::Animation* camera) {
  if (!camera || !camera->gameObject) return nullptr;
  host::GameObject* o = camera->gameObject;
  // An existing hook component is reused, so repeated turns replace its callbacks instead of
  // stacking components on the camera.
  if (auto* f = o->GetComponent<host::AnimationFunction>()) return f;
  return &o->AddComponent<host::AnimationFunction>();
}

}  // namespace

// Both pointers are borrowed and kept as given; nothing here frees them.
void MainMenuAnimationBLL::InitData(MainMenuModel* model, MainMenuBLL* hub) {
  model_ = model;
  hub_ = hub;
}

bool MainMenuAnimationBLL::Running() const {
  return model_ && hub_ && hub_->alive();
}

std::string MainMenuAnimationBLL::Neighbour(const std::string& area, host::EnumDirection direction) {
  int i = MainMenuModel::AreaIndex(area);
  // An unknown area counts as index 0. Step 3 is one step back around the ring of four: from index
  // 0, LEFT gives 1 and RIGHT gives (0 + 3) % 4 = 3.
  if (i < 0) i = 0;
  int step = direction == host::EnumDirection::LEFT ? 1 : 3;
  return MainMenuModel::enumArea[static_cast<size_t>((i + step) % 4)];
}

bool MainMenuAnimationBLL::JudgePlayAnimation(host::Animation* animation, const std::string& clip,
                                              ClipDone done, const host::Value& data) {
  const host::AnimationClip* c = animation ? animation->GetClip(clip) : nullptr;
  // False means that nothing was played and done will not be called, so a caller that relies on
  // done has to finish the move itself.
  if (!c) return false;
  animation->Play(clip);
  if (done && hub_) {
    // The end is timed by the clip's length, not reported by the animation, so done still runs if
    // another clip has replaced this one meanwhile.
    GameLib::CallDelay(hub_->Bind([done, clip, data] { done(clip, data); }), c->length);
  }
  return true;
}

// ------------------------------------------------------------------ groups, arrows, boxes

void MainMenuAnimationBLL::ShowHideActive(bool on, const std::string& area) {
  auto& m = *model_;
  Show(m.arrowPanel, on);
  for (const char* letter : MainMenuModel::enumArea) {
    std::string l = letter;
    Show(m.objArea[l], on && l == area);
    // Inner-screen groups are hidden whatever the arguments; a caller that wants one shows it
    // after this call.
    Show(m.objArea[l + "_TX"], false);
  }
  if (on) SetScreenArrow();
}

void MainMenuAnimationBLL::SetScreenArrow() {
  auto& m = *model_;
  auto open = [&m](const std::string& letter) {
    int i = MainMenuModel::AreaIndex(letter);
    return i >= 0 && m.screenArrowState[static_cast<size_t>(i)];
  };
  // Arrows and drags run opposite ways: dragging LEFT brings in the area on the right, so the
  // right arrow asks for the LEFT neighbour and the left arrow for the RIGHT one.
  Show(m.objLeftArrow, open(Neighbour(m.areaCurr, host::EnumDirection::RIGHT)));
  Show(m.objRightArrow, open(Neighbour(m.areaCurr, host::EnumDirection::LEFT)));
}

void MainMenuAnimationBLL::SetBoxActive(bool on) {
  auto& m = *model_;
  Show(m.boxRole, on);
  Show(m.boxPhone, on);
  Show(m.boxCar, on && GameLib::IsShowNewFuncitonByCode("29"));
}

void MainMenuAnimationBLL::SetSelectSprite(const std::optional<std::string>& letter) {
  // At most the mark with the given key stays lit; no letter puts them all out.
  for (auto& [key, mark] : model_->spriteShortcut) Show(mark, letter && *letter == key);
}

void MainMenuAnimationBLL::SetBirdActive(bool on) {
  auto& m = *model_;
  if (!GameLib::IsShowNewFuncitonByCode("24")) {
    Show(m.objBird, false);
    return;
  }
  if (m.birdEffect) {
    // Switching the effect off and on again restarts it, when the mascot is being hidden as well
    // as when it is being shown.
    Show(m.birdEffect.get(), false);
    Show(m.birdEffect.get(), true);
  }
  MainMenuModel* model = model_;
  // The mascot itself changes 0.3 seconds after the effect starts, so code right after this call
  // still sees its former state.
  GameLib::CallDelay(hub_->Bind([model, on] { Show(model->objBird, on); }), kBirdDelay);
}

void MainMenuAnimationBLL::ShowBars(bool on) {
  GameFunction::ShowHideAnchorTop(on);
  GameFunction::ShowHideMiniChat(on);
  GameFunction::ShowHideTeamUI(on);
}

void MainMenuAnimationBLL::ShowCameras(bool on) {
  hub_->SetCameraActive(on);
}

// ------------------------------------------------------------------ turning the hall

void MainMenuAnimationBLL::CallDragEnd(host::EnumDirection direction) {
  auto& m = *model_;
  // No turn may start during another turn, during a flight or inside an inner screen.
  if (m.isLocked || m.lockedTX || m.inScreenMark) return;
  std::string from = m.areaCurr;
  std::string to = Neighbour(from, direction);
  if (!m.screenArrowState[static_cast<size_t>(MainMenuModel::AreaIndex(to))]) {
    GameLib::Print("MainMenuAnimationBLL.CallDragEnd: area " + to + " is closed");
    return;
  }
  // Set only once the turn is certain, so a drag towards a closed area leaves no guide step
  // waiting. AinmationEnd fires it.
  if (GameLib::Guide_Continue()) GV().table_action.action_daTing_cameraRoteEnd = NewGuidBLL::ContinueHook();
  ShowHideActive(false);
  host::Animation* camera = m.animCamera();
  if (auto* hooks = HooksOf(camera)) {
    hooks->onCallBegin = hub_->Bind([this](const std::string& state) { AinmationBegin(state); });
    hooks->onCallEnd = hub_->Bind([this](const std::string& area) { AinmationEnd(area); });
  }
  // The current area changes at the start of the turn, so the arrows set below already fit the
  // destination. GameValue's AreaPanelNumber follows only in AinmationEnd.
  m.areaCurr = to;
  // The clip name is the prefix, the letter left and the letter reached, so each direction between
  // two areas has a clip of its own.
  std::string clip = std::string(MainMenuModel::animationPrefix) + from + to;
  bool played = camera && camera->Play(clip);
  SceneManagerBLL_DaTing::SetBoardActive(to == "A");
  SetScreenArrow();
  if (!played) {
    // Without the clip no hook would ever end the turn.
    GameLib::Print_Force("MainMenuAnimationBLL.CallDragEnd: the hall camera has no clip " + clip +
                         ", the turn ends at once");
    AinmationEnd(to);
  }
}

void MainMenuAnimationBLL::AinmationBegin(const std::string& state) {
  auto& m = *model_;
  if (state == host::HallCameraEvent::Playing) {
    SetBirdActive(false);
    m.isLocked = true;
    GameFunction::ShowHideMiniChat(false);
    for (auto* p : m.areaPanel) Show(p, false);
    GameFunction::ShowHideAnchorTop(false);
    GameFunction::ShowHideTeamUI(false);
  } else {
    // Any state other than Playing unlocks and brings back the top and team bars only; the mini
    // chat and the area panels wait for AinmationEnd.
    m.isLocked = false;
    GameFunction::ShowHideAnchorTop(true);
    GameFunction::ShowHideTeamUI(true);
  }
}

void MainMenuAnimationBLL::AinmationEnd(const std::string& area) {
  auto& m = *model_;
  int index = MainMenuModel::AreaIndex(area);
  if (index < 0) {
    GameLib::Print("MainMenuAnimationBLL.AinmationEnd: no area " + area);
    return;
  }
  GV().AreaPanelNumber = area;
  // The turn's clip gives way to the area's resting clip, named by its single letter.
  if (host::Animation* camera = m.animCamera()) camera->Play(MainMenuModel::animationPrefix + area);
  m.isLocked = false;
  SetBirdActive(true);
  ChatMiniBLL::ChangeSprite(area);
  // The bars stay away while the first load or a pending walk-in is still going on.
  if (!GV().LoadFirstMark && !m.walkInPending) ShowBars(true);
  for (size_t i = 0; i < m.areaPanel.size(); ++i) Show(m.areaPanel[i], static_cast<int>(i) == index);
  SetBoxActive(area == "A");
  ShowHideActive(true, area);
  SetSelectSprite(std::nullopt);
  Show(m.offsetHead, area == "A");
  // Fired last, so the callback finds the hall unlocked and the new area's panel, boxes and arrows
  // already set.
  FireSlot(GV().table_action.action_daTing_cameraRoteEnd);
}

// ------------------------------------------------------------------ inner screens

void MainMenuAnimationBLL::Click_CameraTX(const std::string& name) {
  auto& m = *model_;
  if (GameLib::Guide_Continue())
    GV().table_action.action_daTing_cameraEnterInEnd = NewGuidBLL::ContinueHook();
  if (m.isLocked || m.lockedTX) return;
  // This entry opens the shop through the hub, with no camera flight and no lock taken.
  if (name == "C_TX") {
    hub_->Click_Shopping();
    return;
  }
  if (m.objArea.find(name) == m.objArea.end()) {
    GameLib::Print("MainMenuAnimationBLL.Click_CameraTX: no inner screen " + name);
    return;
  }
  // Held for the whole flight: it refuses turns, close-ups and a second flight until EnterInEnd
  // clears it.
  m.lockedTX = true;
  Show(m.arrowPanel, false);
  Show(m.objArea[m.areaCurr], false);
  SetBoxActive(false);
  Show(m.offsetHead, false);
  Show(m.objRed["phone"], false);
  SetSelectSprite(m.areaCurr);
  std::string clip = MainMenuModel::animationPrefix + name;
  if (!JudgePlayAnimation(m.animCamera(), clip,
                          [this, name](const std::string&, const host::Value&) { EnterInEnd(name); })) {
    GameLib::Print_Force("MainMenuAnimationBLL.Click_CameraTX: the hall camera has no clip " + clip +
                         ", the flight ends at once");
    EnterInEnd(name);
  }
}

void MainMenuAnimationBLL::EnterInEnd(const std::string& name) {
  auto& m = *model_;
  // The hall counts as being in an inner screen only from arrival on; during the flight lockedTX
  // alone guards it.
  m.inScreenMark = true;
  if (host::Animation* camera = m.animCamera()) camera->Play(MainMenuModel::animationPrefix + name + "_idle");
  Show(m.objArea[name], true);
  Show(m.objArrowTX, true);
  m.lockedTX = false;
  FireSlot(GV().table_action.action_daTing_cameraEnterInEnd);
}

void MainMenuAnimationBLL::Click_BackTX() {
  auto& m = *model_;
  std::string area = GV().AreaPanelNumber;
  // AreaPanelNumber names the area whose inner screen is open; the current area stands in when it
  // holds no valid letter.
  if (MainMenuModel::AreaIndex(area) < 0) area = m.areaCurr;
  m.lockedTX = true;
  Show(m.objArrowTX, false);
  Show(m.objArea[area + "_TX"], false);
  SetBoxActive(area == "A");
  // Area A's hall view has a shortcut mark of its own, "H", as the letter "A" marks its inner
  // screen. The other areas' hall views have none.
  SetSelectSprite(area == "A" ? std::optional<std::string>("H") : std::nullopt);
  std::string clip = MainMenuModel::animationPrefix + area + "_TX_End";
  if (!JudgePlayAnimation(m.animCamera(), clip,
                          [this, area](const std::string&, const host::Value&) { EnterOutEnd(area); })) {
    GameLib::Print_Force("MainMenuAnimationBLL.Click_BackTX: the hall camera has no clip " + clip +
                         ", the flight ends at once");
    EnterOutEnd(area);
  }
}

void MainMenuAnimationBLL::EnterOutEnd(const std::string& area) {
  auto& m = *model_;
  if (host::Animation* camera = m.animCamera()) camera->Play(MainMenuModel::animationPrefix + area);
  Show(m.objArea[area], true);
  Show(m.arrowPanel, true);
  SetScreenArrow();
  Show(m.offsetHead, area == "A");
  m.inScreenMark = false;
  m.lockedTX = false;
  // The phone's red point was hidden on the way in and is asked for afresh here, so changes made
  // meanwhile show.
  m.phoneRedCurr = MainMenuRedPoint::GetPhoneRedCurr();
  Show(m.objRed["phone"], m.phoneRedCurr);
  FireSlot(GV().table_action.action_daTing_cameraEnterOutEnd);
}

// ------------------------------------------------------------------ mascot and shortcuts

void MainMenuAnimationBLL::Click_Bird() {
  auto& m = *model_;
  if (m.birdClickMark) {
    GameLib::Print_Force("MainMenuAnimationBLL.Click_Bird: the mascot is flying");
    return;
  }
  ManagerSoundBLL::PlayMavoTalk(ManagerSoundBLL::Click);
  MainMenuModel* model = model_;
  if (m.birdActive) {
    m.birdActive = false;
    Show(m.objShortcut, false);
    // The shortcuts go before the flight home begins, whereas on the way out they appear only on
    // arrival.
    if (JudgePlayAnimation(m.animBird, "ToPositionOld", [model](const std::string&, const host::Value&) {
          model->birdClickMark = false;
        })) {
      m.birdClickMark = true;
    }
    return;
  }
  bool played = JudgePlayAnimation(m.animBird, "ToPositionTarget",
                                   [this, model](const std::string&, const host::Value&) {
                                     model->birdActive = true;
                                     Show(model->objShortcut, true);
                                     model->birdClickMark = false;
                                     // The mark is chosen on arrival, from where the camera is
                                     // then and not where it was at the click.
                                     if (model->inScreenMark) {
                                       SetSelectSprite(GV().AreaPanelNumber);
                                     } else if (model->areaCurr == "A") {
                                       SetSelectSprite("H");
                                     } else {
                                       SetSelectSprite(std::nullopt);
                                     }
                                   });
  if (played) {
    // Raised only if a clip really started, because only that clip's end lowers it; without a clip
    // the mascot would stay blocked for good.
    m.birdClickMark = true;
    GameFunction::SendDataAmbush(host::AmbushEvent::DayClickMavo);
  }
}

void MainMenuAnimationBLL::Click_ShortCut(const host::ScriptFramework_Controller& entry) {
  auto& m = *model_;
  auto& gv = GV();
  std::string target = entry.paramString;
  m.birdActive = false;
  Show(m.objShortcut, false);
  JudgePlayAnimation(m.animBird, "ToPositionOld", {});
  ManagerSoundBLL::PlayMavoTalk(ManagerSoundBLL::Select);
  host::Animation* camera = m.animCamera();
  // "H" leads straight to area A's hall view: no flight is played, so flags, groups, panels and
  // marks are all set here at once.
  if (target == "H") {
    m.inScreenMark = false;
    m.isLocked = false;
    gv.AreaPanelNumber = "A";
    m.areaCurr = "A";
    SceneManagerBLL_DaTing::SetBoardActive(true);
    if (camera) camera->Play(std::string(MainMenuModel::animationPrefix) + "A");
    Show(m.objArea["A_TX"], false);
    Show(m.objArrowTX, false);
    ShowHideActive(true, "A");
    ChatMiniBLL::ChangeSprite("A");
    for (size_t i = 0; i < m.areaPanel.size(); ++i) Show(m.areaPanel[i], i == 0);
    SetSelectSprite("H");
    SetBoxActive(true);
    Show(m.offsetHead, true);
    return;
  }
  int index = MainMenuModel::AreaIndex(target);
  if (index < 0) {
    GameLib::Print("MainMenuAnimationBLL.Click_ShortCut: no target " + target);
    return;
  }
  SceneManagerBLL_DaTing::SetBoardActive(target == "A");
  Show(m.offsetHead, false);
  if (m.inScreenMark) {
    // Choosing the inner screen already open changes nothing further; the mascot has been sent
    // home by then.
    if (target == gv.AreaPanelNumber) return;
    Show(m.objArrowTX, false);
    // Has to come before AreaPanelNumber is overwritten below, as it still names the inner screen
    // being left.
    Show(m.objArea[gv.AreaPanelNumber + "_TX"], false);
  } else {
    SetBoxActive(false);
  }
  m.isLocked = true;
  for (auto* p : m.areaPanel) Show(p, false);
  gv.AreaPanelNumber = target;
  m.areaCurr = target;
  ChatMiniBLL::ChangeSprite(target);
  // Every group goes, the one of the area left behind too.
  ShowHideActive(false);
  for (size_t i = 0; i < m.areaPanel.size(); ++i) Show(m.areaPanel[i], static_cast<int>(i) == index);
  SetScreenArrow();
  // The shop takes the place of an inner screen here, so the hall is left unlocked in its normal
  // view and the slot at the end is not fired.
  if (target == "C") {
    m.inScreenMark = false;
    m.isLocked = false;
    m.lockedTX = false;
    hub_->Click_Shopping();
    return;
  }
  m.inScreenMark = true;
  m.isLocked = false;
  // Cuts straight to the idle clip that a flight would end on, so no end handler is needed and the
  // remaining state is set right here.
  if (camera) camera->Play(MainMenuModel::animationPrefix + target + "_TX_idle");
  Show(m.objArea[target + "_TX"], true);
  Show(m.objArrowTX, true);
  SetSelectSprite(target);
  m.lockedTX = false;
  FireSlot(gv.table_action.action_daTing_birdEnterInEnd);
}

// ------------------------------------------------------------------ close-ups

void MainMenuAnimationBLL::ClickCarTX() {
  auto& m = *model_;
  if (m.inScreenMark || m.isAnimationCar || m.isLocked || m.lockedTX) return;
  // Blocks a second close-up until the callback below clears it. Cameras and bars go off here and
  // come back in that same callback, so both must stay paired.
  m.isAnimationCar = true;
  ShowCameras(false);
  ShowBars(false);
  MainMenuModel* model = model_;
  SceneManagerBLL_DaTing::ClickCarTX(hub_->Bind([this, model] {
    GameAniCtl::Stop_CarAnimation(true);
    model->isAnimationCar = false;
    ShowCameras(true);
    ShowBars(true);
    if (host::Animation* driver = GameRoleCtrl::GetCurRoleAnimation()) {
      // The engine's cross-fade lands on the stand-by clip.
      driver->Play(GV().STANDBY_0);
    }
  }));
}

void MainMenuAnimationBLL::ClickRoleTX() {
  auto& m = *model_;
  if (m.inScreenMark || m.isAnimationRole || m.isLocked || m.lockedTX) return;
  m.isAnimationRole = true;
  ShowCameras(false);
  ShowBars(false);
  MainMenuModel* model = model_;
  // Works like the car close-up, but hands the current role's animation to the scene and has no
  // car animation to stop afterwards.
  SceneManagerBLL_DaTing::ClickRoleTX(GameRoleCtrl::GetCurRoleAnimation(), hub_->Bind([this, model] {
    model->isAnimationRole = false;
    ShowCameras(true);
    ShowBars(true);
  }));
}

}  // namespace paddock
