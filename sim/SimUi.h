// Stand-ins for the gesture kit, the driver animation player and the outfit configuration.
// Each records what it was handed, so a test can fire a gesture or read the keys played.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/Gesture.h"

namespace sim {

class Host;

class FingerGestures : public host::FingerGestures {
 public:
  explicit FingerGestures(Host&) {}
  void SetOnFingerSwipeEventHandler(bool on, host::GestureHandler handler) override;
  void SetOnPinchMoveEventHandler(bool on, host::GestureHandler handler) override;
  void SetOnDragMoveEventHandler(bool on, host::GestureHandler handler) override;
  void SetOnDragMoveEventHandler_Half(host::GameObject* area, host::GestureHandler handler,
                                      host::Vector3 offset, host::Vector3 scale) override;

  // Fires a gesture at the handler in force; false when none is on.
  bool Swipe(const host::GestureInfo& info);
  bool Pinch(const host::GestureInfo& info);
  bool Drag(const host::GestureInfo& info);
  bool HalfDrag(const host::GestureInfo& info);

  struct HalfArea {
    host::GameObject* area = nullptr;
    host::Vector3 offset;
    host::Vector3 scale;
  };
  const HalfArea& halfArea() const { return half_; }

 private:
  host::GestureHandler swipe_, pinch_, drag_, halfDrag_;
  HalfArea half_;
};

class AnimationKeyPlayer : public host::AnimationKeyPlayer {
 public:
  explicit AnimationKeyPlayer(Host&) {}
  void RefreshAnimation(const std::string& keys, const std::string& names) override;
  void PlayAnimationByKey(host::GameObject* target, const std::string& key) override;

  struct Played {
    host::GameObject* target;
    std::string key;
    std::string keys;   // the refreshed keys in force
    std::string names;  // the refreshed clip names in force
  };
  const std::vector<Played>& played() const { return played_; }

 private:
  std::string keys_, names_;
  static constexpr size_t kPlayedKept = 256;
  std::vector<Played> played_;
};

// Knows a picture path when its last segment is a slot member's name, alone or followed by
// "_" (".../Hair_0031"), or when a test put it in.
class SuitConfig_PDK : public host::SuitConfig_PDK {
 public:
  explicit SuitConfig_PDK(Host&) {}
  std::optional<host::ClothesIdentifier_PDK> PicPathToIdentifier(const std::string& path) const override;
  void Put(const std::string& path, host::ClothesIdentifier_PDK id) { paths_[path] = id; }

 private:
  std::map<std::string, host::ClothesIdentifier_PDK> paths_;
};

}  // namespace sim
