/*
 * Tracks camera moves into and out of the 3D view without moving a camera. Enter and exit both run
 * through Move, which records the request and times it; EndMove then fires the callback, reached
 * from the timer, from FinishMove or directly when there is no clock. Other objects are held by
 * weak handles, so a destroyed one reads as null.
 */
#include "host/View3D.h"

namespace host {

namespace {

// An object marked destroyed counts as gone even while something still owns it. The result is a
// bare pointer that does not keep the object alive.
GameObject* Live(const std::weak_ptr<GameObject>& weak) {
  auto obj = weak.lock();
  return obj && !obj->destroyed() ? obj.get() : nullptr;
}

std::weak_ptr<GameObject> Handle(GameObject* obj) {
  return obj ? obj->self() : std::weak_ptr<GameObject>();
}

}  // namespace

GameObject* UI3DModelShower::AnchorGameObject() const {
  return Live(anchor_);
}

void UI3DModelShower::SetAnchorGameObject(GameObject* anchor) {
  anchor_ = Handle(anchor);
}

// A pending move end finds the component gone through `alive_`; the clock is not touched
// here, since it may be gone already.
UI3DBgSubViewCtrl::~UI3DBgSubViewCtrl() = default;

UI3DModelShower* UI3DBgSubViewCtrl::ModelShower() const {
  GameObject* owner = Live(shower_);
  return owner ? owner->GetComponent<UI3DModelShower>() : nullptr;
}

void UI3DBgSubViewCtrl::SetModelShower(UI3DModelShower* shower) {
  shower_ = Handle(shower ? shower->gameObject : nullptr);
}

GameObject* UI3DBgSubViewCtrl::Camera2D() const {
  return Live(camera2D_);
}

void UI3DBgSubViewCtrl::SetCamera2D(GameObject* camera) {
  camera2D_ = Handle(camera);
}

void UI3DBgSubViewCtrl::Enter3DView() {
  Move("enter", true);
}

void UI3DBgSubViewCtrl::Exit3DView() {
  Move("exit", false);
}

void UI3DBgSubViewCtrl::Move(const char* action, bool in3D) {
  UI3DModelShower* shower = ModelShower();
  GameObject* anchor = shower ? shower->AnchorGameObject() : nullptr;
  calls.push_back({action, anchor ? anchor->name() : std::string()});
  // The flag flips when the move starts, not when it ends.
  in3D_ = in3D;
  // A new move replaces the one still running.
  if (clock && timer_) clock->Cancel(timer_);
  // Zero means no timer is pending. A replaced move never reports its end, as its timer was
  // cancelled.
  timer_ = 0;
  moving_ = true;
  if (moveSeconds < 0) return;
  if (!clock) {
    EndMove();
    return;
  }
  std::weak_ptr<int> alive = alive_;
  timer_ = clock->Schedule(moveSeconds, true, [this, alive] {
    // This must come before any member is touched, since `this` may already be freed.
    if (alive.expired()) return;
    timer_ = 0;
    if (gameObject && gameObject->destroyed()) return;
    EndMove();
  });
}

bool UI3DBgSubViewCtrl::FinishMove() {
  if (!moving_) return false;
  if (clock && timer_) clock->Cancel(timer_);
  timer_ = 0;
  EndMove();
  return true;
}

void UI3DBgSubViewCtrl::EndMove() {
  // Cleared before the callback runs, so the callback can start a new move.
  moving_ = false;
  ++movesEnded;
  auto done = onCallMoveCameraEnd;  // the callback may replace itself
  if (done) done();
}

}  // namespace host
