// Touch gestures, animation keys and outfit slots as the facade reaches them: the finger-gesture
// kit's four handler setters and the drag-area component, the driver animation player (keys
// refreshed from item rows, then played by key on a target) and the outfit configuration that
// turns a picture path into an outfit slot member.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/GameObject.h"

namespace host {

struct GestureInfo {
  Vector3 position;  // where the finger is, screen pixels
  Vector3 delta;     // movement since the last event (swipe: the whole swipe)
  double pinchDelta = 0;
};
using GestureHandler = std::function<void(const GestureInfo&)>;

class FingerGestures {
 public:
  virtual ~FingerGestures() = default;
  virtual void SetOnFingerSwipeEventHandler(bool on, GestureHandler handler) = 0;
  virtual void SetOnPinchMoveEventHandler(bool on, GestureHandler handler) = 0;
  virtual void SetOnDragMoveEventHandler(bool on, GestureHandler handler) = 0;
  // Drags inside one area only; offset and scale place the area's hit box.
  virtual void SetOnDragMoveEventHandler_Half(GameObject* area, GestureHandler handler, Vector3 offset,
                                              Vector3 scale) = 0;
};

// The area a half-screen drag listens on (`ScreenOnDrag`).
struct ScreenOnDrag : Component {};

// The driver animation player.
class AnimationKeyPlayer {
 public:
  virtual ~AnimationKeyPlayer() = default;
  // Keys and clip names, each entry preceded by "*", in matching order.
  virtual void RefreshAnimation(const std::string& keys, const std::string& names) = 0;
  virtual void PlayAnimationByKey(GameObject* target, const std::string& key) = 0;
};

// Outfit slot members, in the host's order.
enum class ClothesIdentifier_PDK {
  ABody,
  UBody,
  LBody,
  Shoes,
  Face,
  Crown,
  Hair,
  Forehead,
  Eye,
  Ear,
  Mouth,
  Mask,
  Chin,
  Lfly,
  Rfly,
  Wing,
  Packbag,
  Lshoulder,
  Rshoulder,
  Tail,
  Larmbands,
  Rarmbands,
  Lelbow,
  Relbow,
  Lwrist,
  Rwrist,
  LHold,
  RHold,
  Lring,
  Rring,
  Lwaist,
  Rwaist,
  Lthigh,
  Rthigh,
  Lknee,
  RKnee,
  Lcalf,
  Rcalf,
  Lankle,
  Rankle,
};

// The names of the slot members, in the same order.
inline constexpr std::string_view kClothesIdentifierNames[] = {
    "ABody",   "UBody",     "LBody",     "Shoes", "Face",      "Crown",     "Hair",   "Forehead",
    "Eye",     "Ear",       "Mouth",     "Mask",  "Chin",      "Lfly",      "Rfly",   "Wing",
    "Packbag", "Lshoulder", "Rshoulder", "Tail",  "Larmbands", "Rarmbands", "Lelbow", "Relbow",
    "Lwrist",  "Rwrist",    "LHold",     "RHold", "Lring",     "Rring",     "Lwaist", "Rwaist",
    "Lthigh",  "Rthigh",    "Lknee",     "RKnee", "Lcalf",     "Rcalf",     "Lankle", "Rankle"};

class SuitConfig_PDK {
 public:
  virtual ~SuitConfig_PDK() = default;
  // The slot member a picture path stands for; none for a path the host does not know.
  virtual std::optional<ClothesIdentifier_PDK> PicPathToIdentifier(const std::string& path) const = 0;
};

}  // namespace host
