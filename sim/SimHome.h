// Stand-ins of what the home room, the settings screen and the level-up popup find in their
// scene and prefabs: the home scene Map_PDK_Home with its collector "Collector_Home" (the
// scene's 3D view controller, the driver's stand, the bloom objects, the 3D-mode panel, the
// two model showers and the leave, up and down buttons), the home screen's own 3D view
// controller, the settings screen's choice groups and tab template, and the level-up popup's
// opening and badge-change clips with their events. The 3D view controllers end a camera move
// after a set time of real time, or never.
#pragma once

#include "sim/SimHost.h"
#include "sim/SimSceneLoader.h"

namespace sim {

struct HomeSceneOptions {
  double cameraMoveSeconds = 0.5;  // negative: the scene's 3D view never ends a move
};
// The builder of the home scene (SimSceneLoader defines Map_PDK_Home with the defaults).
SimSceneLoader::Builder HomeScene(Host& host, HomeSceneOptions options = {});

// The home screen's prefab: its own 3D view controller with that camera-move time.
void UseHomePrefab(Host& host, double cameraMoveSeconds = 0.5);

// The settings screen's prefab: the quality marks "71".."74", the control-mode marks
// "81".."84" with their plain looks "Back_81".."Back_84", and the hidden tab template.
void UseAboutPrefab(Host& host);

// The level-up popup's clips: the opening clip "View_LevelUp", which the popup plays by itself
// when it shows and which raises the end event at its end, and the badge-change clip
// "View_LevelUp_01", which raises the begin event `changeBegin` seconds in. A clip left out
// is missing from the prefab.
struct LevelUpClips {
  bool opening = true;
  double openingSeconds = 1.5;
  bool change = true;
  double changeSeconds = 1.2;
  double changeBegin = 0.4;
};
void UseLevelUpPrefab(Host& host, LevelUpClips clips = {});

}  // namespace sim
