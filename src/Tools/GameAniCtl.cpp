/*
 * Drives the car show as a ring of one-shot timers, in which each step does its part and schedules
 * the next. Standing leads to anchor jets, then part effects, then for a transforming car the
 * restore clip, and back to standing. The steps check that the car is still there, so the ring
 * ends by itself once it is gone. All state sits in the client's GameAniModel, whose CarCountTime
 * holds the key of the pending timer.
 */
#include "Tools/GameAniCtl.h"

#include "Framework/Client.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameAniModel.h"
#include "Tools/TimeCounter.h"

namespace paddock::GameAniCtl {

namespace {

constexpr const char* kAnchorJet = "N2GasJet";

GameAniModel& M() {
  return Client::Current().Get<GameAniModel>();
}

// A missing animation or clip counts as 0 seconds, so the next step is not held up by it.
double ClipLength(const char* clip) {
  const host::AnimationClip* c = M().CurAimation ? M().CurAimation->GetClip(clip) : nullptr;
  return c ? c->length : 0;
}

// Only keys above 0 are removed. Setting -1 afterwards makes a second call do nothing.
void RemoveTimer() {
  if (M().CarCountTime > 0) TimeCounter::Remove(M().CarCountTime);
  M().CarCountTime = -1;
}

// The shared pointer can outlast the object in the scene, so destroyed() is asked too; CarView is
// a raw pointer and must not be used after that.
bool HasCar() {
  auto& m = M();
  return m.CarView && m.CarTransform && !m.CarTransform->destroyed();
}

// Overwrites the key without cancelling the old timer. That works because callers are steps whose
// own timer has just fired, or Start_CarAnimation after RemoveTimer.
void After(double seconds, void (*step)()) {
  // One-shot, real time, not paused.
  M().CarCountTime = TimeCounter::Add(
      seconds, [step](const host::ValueList&) { step(); }, host::Value(host::Record{}), true, 0);
}

void StandStep();
void EffectsStep();
void RestoreStep();

void TransformStep() {
  if (!HasCar()) return;
  PlayDefaultEffect();
  if (M().isAcar) {
    M().CurAimation->Play(M().Data_CarAni_Info.PDK_bian);
    After(ClipLength(M().Data_CarAni_Info.PDK_bian), EffectsStep);
  } else {
    After(1, EffectsStep);
  }
}

void EffectsStep() {
  if (!HasCar()) return;
  GameLib::ShowEffectToParts(M().CarTransform.get(), true);
  if (M().isAcar) {
    // A transforming car's round takes 3 + 3 + 3 = 9 seconds plus both clip lengths; another car's
    // takes 3 + 1 + 2 = 6.
    After(3, RestoreStep);
  } else {
    After(2, StandStep);
  }
}

void RestoreStep() {
  if (!HasCar()) return;
  GameLib::ShowEffectToParts(M().CarTransform.get(), false);
  ReSetEffect();
  if (M().CurAimation) M().CurAimation->Play(M().Data_CarAni_Info.PDK_huanyuan);
  After(ClipLength(M().Data_CarAni_Info.PDK_huanyuan) + 3, StandStep);
}

void StandStep() {
  if (!M().CarView) return;
  ReSetEffect();
  if (M().CurAimation) After(3, TransformStep);
}

}  // namespace

void Start_CarAnimation(const host::GameObjectPtr& car, host::GameObject*, bool) {
  auto& m = M();
  m.CurAimation = nullptr;
  m.isAcar = false;
  m.CarTransform = car;
  RemoveTimer();
  m.CarView = car ? car->GetComponent<host::CarView>() : nullptr;
  auto* ctl = car ? car->GetComponent<host::CarAnimationController>() : nullptr;
  if (ctl) m.CurAimation = ctl->_animation;
  // Past this line ctl cannot be null, since CurAimation is set only from it. A car without an
  // animation never enters the loop.
  if (!m.CurAimation) return;
  m.isAcar = m.CurAimation->HasClip(m.Data_CarAni_Info.PDK_bian);
  ctl->Temp_SetCarState(false);
  After(3, TransformStep);
}

void Stop_CarAnimation(bool reset) {
  // Without the flag only the timer goes: jets, part effects and the current clip stay as they
  // are.
  if (reset && M().CarTransform) {
    GameLib::ShowEffectToParts(M().CarTransform.get(), false);
    Reset();
  }
  RemoveTimer();
}

void PlayDefaultEffect() {
  ReSetEffect();
  auto& m = M();
  if (!m.CarView || !m.CarTransform) return;
  // One holder per anchor, made a child of the car so that the anchor's position applies in the
  // car's own space.
  for (const host::N2GasAnchor& anchor : m.CarView->BigN2GasAnchors) {
    host::GameObjectPtr holder = host::GameObject::Create(kAnchorJet, m.CarTransform.get());
    holder->localPosition = anchor.Position;
    holder->localEulerAngles = {};
    holder->localScale = {1, 1, 1};
    GameLib::InitEffectToParts(holder.get());
    holder->SetActive(true);
    m.table_EffectObj.push_back(holder);
  }
}

void Reset() {
  ReSetEffect();
  if (M().CurAimation) M().CurAimation->Play(M().Data_CarAni_Info.PDK_idle);
}

void ReSetEffect() {
  for (auto& holder : M().table_EffectObj) {
    if (holder) holder->Destroy();
  }
  M().table_EffectObj.clear();
}

}  // namespace paddock::GameAniCtl
