// The lobby scene's native side in the sim: the scene's objects (menu component, role-creation
// stands and cameras, the hall's spots, cameras and lights, the shadow receiver and the board)
// with their clips, and the runner of scene-side script modules: when a scene becomes active
// the previous scene's module gets _OnDestroy and the new scene's module _Init with the root
// and the object list.
#pragma once

#include <memory>
#include <string>

#include "host/GameObject.h"
#include "host/Login.h"
#include "sim/SimHost.h"

namespace sim {

class SimSceneLoader;

// Clip lengths of the lobby scene, seconds.
struct LobbyClips {
  static constexpr double kCrane = 6.0;       // "Camer_KC"
  static constexpr double kWalkIn = 4.0;      // the mover's walk-in
  static constexpr double kCarCloseUp = 2.0;  // "Camer_CarTX"
  static constexpr double kRoleCloseUp = 1.0;
  static constexpr double kStandCamera = 1.5;
};

// Fills a lobby scene root; returns the object list the scene hands to its module.
host::ObjectList BuildLobbyScene(Host& host, host::GameObject& root);

// Hooks the lobby's builder and the scene-side runner into the scene loader.
void InstallSceneScripts(Host& host, SimSceneLoader& loader);

}  // namespace sim
