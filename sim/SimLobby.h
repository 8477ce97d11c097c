// Stand-ins of the host facilities the lobby hub calls: the view manager's resource-version
// fetch (its answer scriptable: success, version, delay, or none at all) and the hall camera's turn and
// inner-screen clips on the lobby scene, whose turn clips call the camera's begin hook with
// "Playing" at their start and its end hook with the area reached at their end.
#pragma once

#include <string>
#include <vector>

#include "host/GameObject.h"
#include "host/Lobby.h"
#include "sim/SimHost.h"

namespace sim {

class SimHotdataVersion : public host::HotdataVersion {
 public:
  explicit SimHotdataVersion(Host& host) : host_(host) {}
  void GetServerHotdataVersion(Answer answer) override;

  // --- script ---
  bool success = true;
  host::Value version = 1;  // as the server writes it; the client's own version by default
  double delay = 0.2;       // real seconds until the answer
  bool never = false;       // no answer at all

  int asked = 0;

 private:
  Host& host_;
};

// Clip lengths of the hall camera, seconds.
struct HallClips {
  static constexpr double kTurn = 1.0;       // "Camer_AB" and the other seven pairs
  static constexpr double kInner = 0.8;      // "Camer_A_TX" .. "Camer_D_TX", and their "_End"
  static constexpr double kResting = 2.0;    // "Camer_A" .. "Camer_D" (looping)
  static constexpr double kInnerIdle = 2.0;  // "Camer_A_TX_idle" .. (looping)
};

// The mascot's clips, seconds.
struct MascotClips {
  static constexpr double kOut = 0.5;   // "ToPositionTarget"
  static constexpr double kBack = 0.5;  // "ToPositionOld"
};
// Gives the hub's prefab what the packaged one carries (the mascot's clips, the red dots
// hidden) on every later opening of View_MainMenu.
void UseHubPrefab(Host& host);

// Adds the hall clips (and the clip-event receiver) to a lobby camera's animation.
void DressHallCamera(host::GameObject& camera);
// Dresses every camera of a lobby scene's hall collector.
void DressHall(host::GameObject& lobbyRoot);

}  // namespace sim
