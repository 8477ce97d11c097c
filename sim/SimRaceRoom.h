// Stand-ins of the host's race-room side: the race tools of the application (the race's car
// objects, render textures) and the pre-race camera rig of each race map, a bundle asset
// "Custom/Race/Prefabs/<path>_GameBefore":
//   "camera"      the camera clip "<path>_camera"; child 0 the set with bloom, child 1 the set
//                 without, each with a first child holding a camera;
//   "Car"         the car clip "<path>_car" with the events "onCallBegin" at its start and
//                 "onCallEnd" at its end; children "slot_0".."slot_5";
//   "viewpoints"  six viewpoints, each with a camera, a driver anchor and a car anchor.
// Reach it through the host: sim::RaceRoomTools::Of(host).
#pragma once

#include <string>
#include <vector>

#include "host/RaceRoom.h"
#include "sim/SimHost.h"

namespace sim {

class RaceRoomTools : public host::RaceRoomTools {
 public:
  explicit RaceRoomTools(Host& host);
  static RaceRoomTools& Of(Host& host);

  std::vector<host::GameObjectPtr> RaceRankGameObjects() override;
  host::TexturePtr SetRenderTexture(int width, int height, int depth) override;
  void ReleaseRenderTexture(const host::TexturePtr& texture) override;
  host::Vector3 LastTouchPosition() override { return touch; }
  host::Vector3 touch{640, 360, 0};  // scriptable

  // --- script ---
  double carClipLength = 3.0;     // the rig's drive-by
  double cameraClipLength = 3.0;  // the rig's camera flight
  // Race car objects that RaceRankGameObjects leaves out, by player id.
  std::vector<int64_t> hiddenCars;

  // --- read back ---
  int texturesMade = 0;
  int texturesLive() const { return static_cast<int>(live_.size()); }
  host::GameObjectPtr BuildRig(const std::string& path) const;

 private:
  Host& host_;
  std::vector<host::TexturePtr> live_;
};

}  // namespace sim
