// The host's scene manager (the race scenes by id), the link control (word filter,
// reconnect and heartbeat), the web transport (its exit switch and the image cache) and the
// picture holder screens put downloaded pictures on, as the script layer uses them.
// Stand-ins: sim/SimScene*.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/GameObject.h"
#include "host/Ui.h"

namespace host {

// A scene of the host's scene manager.
class HostScene {
 public:
  virtual ~HostScene() = default;
  virtual void LoadScene(int64_t arg) = 0;  // starts the scene (the common race: its race)
  // Shows or hides the race camera (the second flag is passed as the callers pass it).
  virtual void ShowHideRaceCamera(bool show, bool flag) {
    raceCameraShown = show;
    raceCameraCalls.push_back({show, flag});
  }
  bool raceCameraShown = true;
  std::vector<std::pair<bool, bool>> raceCameraCalls;
};

class SceneManager {
 public:
  virtual ~SceneManager() = default;
  // The scene of that id (`enumSceneId`), or none.
  virtual HostScene* GetSceneById(int64_t id) = 0;
};

// Scene ids of the host (`enumSceneId`).
enum class SceneId : int64_t { CommonRace = 1 };

// The host's link control and word filter (`GlobalManager`).
class GlobalManager {
 public:
  virtual ~GlobalManager() = default;
  // The text with every refused word masked by "*".
  virtual std::string DeleteIllegal(const std::string& text) = 0;
  virtual void StopReconnectListening() = 0;
  virtual void StopHeartRev() = 0;
  // The host watches the logic link and reconnects (the login asks for it after each login).
  virtual void StartReconnectListening() { ++reconnectListeningStarts; }
  int reconnectListeningStarts = 0;
  // The heartbeat on the game server, started at the hand-over from the login gateway.
  virtual void StartHeartRev() { ++heartRevStarts; }
  int heartRevStarts = 0;
  // The host's own configuration (the game settings' control type among it) is stored in the
  // device preferences; the control type as its name ("Gravity", "TouchType", "TwoSides",
  // "LeftHand") under this key.
  static constexpr const char* CONFIG_CONTROL_TYPE = "CONFIG_CONTROL_TYPE";
  virtual void SaveLocalConfig() = 0;
};

// A picture download in progress; after Cancel its callback never runs.
class ImageRequest {
 public:
  virtual ~ImageRequest() = default;
  virtual void Cancel() = 0;
};
using ImageRequestPtr = std::shared_ptr<ImageRequest>;

// The host's web transport: its exit switch (`iExitHttp`; what a value means is the host's) and
// its image cache. A picture is asked for by its name alone: the host maps the name to its own
// download address and cache file, so no path is built from the name here.
class HttpUtil {
 public:
  virtual ~HttpUtil() = default;
  int64_t iExitHttp = 0;

  // The texture (an object named after the picture), or none when it cannot be had; called
  // later, never from inside this call.
  using ImageLoaded = std::function<void(GameObjectPtr texture)>;
  virtual ImageRequestPtr LoadImageFromCacheOrDownload(const std::string& name, ImageLoaded loaded,
                                                       bool keepInMemory) = 0;
};

// The picture holder of a banner: `OwnTexture` shows the picture put on it.
struct TextureTemplateViewCtrl : Component {
  UITexture* OwnTexture() const { return gameObject ? gameObject->GetOrCreate<UITexture>() : nullptr; }
};

}  // namespace host
