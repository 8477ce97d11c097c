#include "host/Garage.h"

#include <memory>

namespace host {

void UI3DBgSubViewCtrl::Enter3DView() {
  ++enterCount;
  Move(true);
}

void UI3DBgSubViewCtrl::Exit3DView() {
  ++exitCount;
  Move(false);
}

void UI3DBgSubViewCtrl::Move(bool in) {
  inView_ = in;
  moving_ = true;
  uint64_t generation = ++generation_;
  auto end = [this, generation] {
    if (generation != generation_) return;  // a later move replaced this one
    moving_ = false;
    std::function<void()> fn = onCallMoveCameraEnd;  // the handler may set itself again
    if (fn) fn();
  };
  if (!clock) {
    end();
    return;
  }
  // The engine drops the component with its object; a move still under way then ends unseen.
  std::weak_ptr<GameObject> owner = gameObject ? gameObject->self() : nullptr;
  clock->Schedule(moveSeconds, false, [owner, end] {
    auto o = owner.lock();
    if (o && !o->destroyed()) end();
  });
}

}  // namespace host
