/*
 * Holds gesture handlers, animation keys and picture paths so that tests can drive and inspect
 * them. Each gesture has one slot, which its setter fills or empties and its firing method calls.
 * RefreshAnimation sets the keys that later plays are recorded with, and the picture lookup tries
 * registered paths before it reads the file name.
 */
#include "sim/SimUi.h"

#include "host/Items.h"
#include "sim/SimHost.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::FingerGestures, sim::FingerGestures);
PADDOCK_SIM_COMPONENT(host::AnimationKeyPlayer, sim::AnimationKeyPlayer);
PADDOCK_SIM_COMPONENT(host::SuitConfig_PDK, sim::SuitConfig_PDK);

namespace {
void SetHandler(host::GestureHandler& slot, bool on, host::GestureHandler handler) {
  // Switching off empties the slot, whatever handler was passed along.
  slot = on ? std::move(handler) : host::GestureHandler{};
}
bool Fire(const host::GestureHandler& slot, const host::GestureInfo& info) {
  if (!slot) return false;
  auto copy = slot;  // the handler may switch itself off
  copy(info);
  return true;
}
}  // namespace

void FingerGestures::SetOnFingerSwipeEventHandler(bool on, host::GestureHandler handler) {
  SetHandler(swipe_, on, std::move(handler));
}
void FingerGestures::SetOnPinchMoveEventHandler(bool on, host::GestureHandler handler) {
  SetHandler(pinch_, on, std::move(handler));
}
void FingerGestures::SetOnDragMoveEventHandler(bool on, host::GestureHandler handler) {
  SetHandler(drag_, on, std::move(handler));
}
// There is no on flag here: an empty handler switches the gesture off. The area is kept for
// reading back, and HalfDrag does not test the gesture against it.
void FingerGestures::SetOnDragMoveEventHandler_Half(host::GameObject* area, host::GestureHandler handler,
                                                    host::Vector3 offset, host::Vector3 scale) {
  halfDrag_ = std::move(handler);
  half_ = {area, offset, scale};
}
bool FingerGestures::Swipe(const host::GestureInfo& info) {
  return Fire(swipe_, info);
}
bool FingerGestures::Pinch(const host::GestureInfo& info) {
  return Fire(pinch_, info);
}
bool FingerGestures::Drag(const host::GestureInfo& info) {
  return Fire(drag_, info);
}
bool FingerGestures::HalfDrag(const host::GestureInfo& info) {
  return Fire(halfDrag_, info);
}

void AnimationKeyPlayer::RefreshAnimation(const std::string& keys, const std::string& names) {
  keys_ = keys;
  names_ = names;
}

void AnimationKeyPlayer::PlayAnimationByKey(host::GameObject* target, const std::string& key) {
  // The lobby's player plays for the whole run: only the newest keys are kept.
  if (played_.size() >= kPlayedKept) played_.erase(played_.begin());
  // The keys and names are copied, so a later refresh does not change plays already recorded.
  played_.push_back({target, key, keys_, names_});
}

std::optional<host::ClothesIdentifier_PDK> SuitConfig_PDK::PicPathToIdentifier(
    const std::string& path) const {
  // A registered path wins over anything its name would suggest.
  auto it = paths_.find(path);
  if (it != paths_.end()) return it->second;
  auto slash = path.find_last_of('/');
  std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  // Catalogue pictures of clothes ("icon_PDK_female_ubody_2021") name their part.
  while (last.rfind("icon_", 0) == 0) last.erase(0, 5);
  // For a clothes name SlotOfPart alone decides; a negative slot does not fall through to the
  // member names.
  if (last.rfind("PDK_", 0) == 0) {
    int slot = host::GlobalDefines::SlotOfPart(last);
    if (slot < 0) return std::nullopt;
    return static_cast<host::ClothesIdentifier_PDK>(slot);
  }
  // "Hair_0031" gives "Hair"; without an underscore the whole segment is the stem.
  std::string stem = last.substr(0, last.find('_'));
  for (size_t i = 0; i < std::size(host::kClothesIdentifierNames); ++i) {
    if (stem == host::kClothesIdentifierNames[i]) return static_cast<host::ClothesIdentifier_PDK>(i);
  }
  return std::nullopt;
}

}  // namespace sim
