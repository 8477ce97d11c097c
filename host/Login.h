// The host's login side as the script layer uses it: the server configuration and its server
// records, the login service that talks to the login gateway, the build's SDK switches and
// the story-trigger service. Their inner working is the host's; these calls fix
// what passes and what the script layer relies on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/GameObject.h"

namespace host {

// States of a server in the host's server configuration (numbers as the configuration writes
// them).
enum class ServerState : int { NORMAL = 0, NEW = 1, FULL = 2, MAINTENANCE = 3, RECOMMEND = 4 };

// The text form of a state ("MAINTENANCE"); states are compared by it where the host's
// values may come in as numbers or texts.
inline const char* ServerStateText(ServerState s) {
  switch (s) {
    case ServerState::NORMAL:
      return "NORMAL";
    case ServerState::NEW:
      return "NEW";
    case ServerState::FULL:
      return "FULL";
    case ServerState::MAINTENANCE:
      return "MAINTENANCE";
    case ServerState::RECOMMEND:
      return "RECOMMEND";
  }
  return "NORMAL";
}

// One server of the host's server configuration.
struct ServerVo {
  int64_t ServerId = 0;
  std::string ServerName;
  ServerState State = ServerState::NORMAL;
  std::vector<std::string> ServersURL;  // login gateway addresses
  std::vector<int> ServersPort;         // and their ports
  std::string ShadowUrl;                // ghost-race service of the server

  std::string GetServersURL(size_t i) const { return i < ServersURL.size() ? ServersURL[i] : std::string(); }
  int GetServersPort(size_t i) const { return i < ServersPort.size() ? ServersPort[i] : 0; }
};

class ServerListConfig {
 public:
  virtual ~ServerListConfig() = default;
  // Every configured server, or nothing when the host has no list at all.
  virtual std::optional<std::vector<ServerVo>> GetAllServerList() = 0;
  // Servers this device logged in to before, most recent first (possibly none).
  virtual std::vector<ServerVo> GetLoginedServerList() = 0;
  // Remembers the currently chosen server (the gateway link's ServerID) as the most recent.
  virtual void SaveLoginServerVo() = 0;
  // The record of the chosen server, or nothing when none was chosen.
  virtual std::optional<ServerVo> GetCurrentServerVo() = 0;
};

// The host's login service: connects to the login gateway of the chosen server (the address
// the start screen left in AppTools) and sends the login or registration; answers arrive as
// packets (10-21 or 100-100).
class LoginUtily {
 public:
  virtual ~LoginUtily() = default;
  // Account road: account name and password; isRegister sends a registration.
  virtual void Login(const std::string& account, const std::string& password, bool isRegister) = 0;
  // Channel-SDK road: user id, token and channel id.
  virtual void Login(const std::string& uid, const std::string& token, const std::string& cid,
                     bool isRegister) = 0;
  // Keeps the last login for the host; a password, if kept at all, goes only to the
  // platform's protected storage.
  virtual void SaveLogin(const std::string& serverName, const std::string& account,
                         const std::string& password, bool isBuilding, bool isNotAccountOperate) = 0;
  // Asks the login gateway for the game server of `server`; answered by 110-2.
  virtual void SendLoginServerInfo(const ServerVo& server, const std::string& userKey) = 0;
  // Whether the account's real-name check is done.
  virtual void SetHasSendIdCard(bool done) = 0;
  virtual bool HasSendIdCard() const = 0;
};

// Which kind of build the host is (channel SDK or not).
class EnvUtil {
 public:
  virtual ~EnvUtil() = default;
  virtual bool IsSdk() const = 0;
};

// The host's channel-SDK session.
class CommonSdkInstance {
 public:
  virtual ~CommonSdkInstance() = default;
  virtual std::string Uid() const = 0;  // the SDK user id of the logged-in user
};

// One record of the story-trigger service's answer: the story bound to the event.
struct StoryTriggerRecord {
  int64_t StoryId = 0;
};
// The service's answer to a game event: nothing, or a list (possibly empty) of records.
using StoryTriggerList = std::optional<std::vector<StoryTriggerRecord>>;

// The host's story-trigger service: the guide race flag and the stories bound to game events.
// Which story is due, and whether a story already played is offered again, is the host's.
class StoryTrigger {
 public:
  virtual ~StoryTrigger() = default;
  // Whether the guide race is still due for this role.
  virtual bool IsTriggerEnterGuide() = 0;
  // Opening a career level (the login asks with -1, -1; the track tutorial's end with 0, 0).
  virtual StoryTriggerList IsTriggerOpenPve(int64_t chapter, int64_t level) = 0;
  // Finishing a career level with that many stars.
  virtual StoryTriggerList IsTriggerFinishPve(int64_t chapter, int64_t level, int64_t stars) = 0;
  // Owning a car of the best quality letter `level` ("D" to "S") at `place` ("DaTing").
  virtual StoryTriggerList IsTriggerGainCar(const std::string& level, const std::string& place) = 0;
  // A feature's unlock code, as text ("1001").
  virtual StoryTriggerList IsTriggerUnlockSystem_Pdk(const std::string& code) = 0;
};

// A scene-side script module: the native side of a scene runs it, calling _Init with the
// scene's root and its object list when the scene starts and _OnDestroy when the scene is
// unloaded. Modules register under the scene's name.
class SceneScript {
 public:
  virtual ~SceneScript() = default;
  virtual void _Init(GameObjectPtr root, const ObjectList& objects) = 0;
  virtual void _OnDestroy() = 0;
};

class SceneScriptRegistry {
 public:
  using Factory = std::function<std::unique_ptr<SceneScript>()>;
  static SceneScriptRegistry& Instance() {
    static SceneScriptRegistry registry;
    return registry;
  }
  void Register(const std::string& sceneName, Factory factory) { factories_[sceneName] = std::move(factory); }
  std::unique_ptr<SceneScript> Create(const std::string& sceneName) const {
    auto it = factories_.find(sceneName);
    return it == factories_.end() ? nullptr : it->second();
  }

 private:
  std::map<std::string, Factory> factories_;
};

// The lobby scene's menu component (the host type "MainMenuBLL" on the scene's first object):
// the hall driver's parent spots, the scene's 2D backdrop and the hall camera switches.
struct MainMenuBLL : Component {
  GameObject* parentRoleHall = nullptr;
  GameObject* parentStaticRoleHall = nullptr;
  GameObject* objBackUI = nullptr;  // the scene's 2D backdrop
  std::vector<GameObject*> cameras;
  int currentCamera = 0;
  void SetCameraActive(int index) {
    currentCamera = index;
    for (size_t i = 0; i < cameras.size(); ++i)
      if (cameras[i]) cameras[i]->SetActive(static_cast<int>(i) == index);
  }
  int GetCameraCurr() const { return currentCamera; }
  void HideCamera() {
    for (GameObject* c : cameras)
      if (c) c->SetActive(false);
  }
};

// The bloom effect of a camera.
struct CameraBloom : Component {
  bool enabled = true;
};

// The lobby's mesh shadow receiver: objects registered with it cast their shadow on its mesh.
struct MeshShadowReceiver : Component {
  GameObject* meshTree = nullptr;
  std::vector<std::weak_ptr<GameObject>> casters;
  void Register(GameObject& obj) { casters.push_back(obj.self()); }
};

// A prefab's animation-event receiver (`ScriptFramework_Delegate`): its clip events fire the
// slots the screen set.
struct ScriptFramework_Delegate : Component {
  std::function<void()> action01;
  // The host: the clip reached the event of slot 1.
  bool FireAction01() {
    if (!action01) return false;
    auto fn = action01;
    fn();
    return true;
  }
};

}  // namespace host
