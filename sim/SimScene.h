// Stand-ins of the host's scene manager (the common race scene starts the scripted race
// logic), the link control with its word filter, and the transport's exit switch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/Scene.h"
#include "sim/SimHost.h"

namespace sim {

class SceneManager : public host::SceneManager {
 public:
  explicit SceneManager(Host& host);
  host::HostScene* GetSceneById(int64_t id) override;
  bool hasCommonRace = true;     // scriptable: a host without the common race scene
  std::vector<int64_t> started;  // LoadScene arguments of the common race scene

 private:
  class CommonRace : public host::HostScene {
   public:
    explicit CommonRace(SceneManager& m) : m_(m) {}
    void LoadScene(int64_t arg) override;

   private:
    SceneManager& m_;
  };
  Host& host_;
  CommonRace common_{*this};
};

// SaveLocalConfig writes the game settings' control type under CONFIG_CONTROL_TYPE.
class GlobalManager : public host::GlobalManager {
 public:
  explicit GlobalManager(Host& host);
  // Every occurrence of a listed word becomes one "*" per byte.
  std::vector<std::string> refused;
  std::string DeleteIllegal(const std::string& text) override;
  void StopReconnectListening() override { ++reconnectStops; }
  void StopHeartRev() override { ++heartStops; }
  int reconnectStops = 0;
  int heartStops = 0;
  void SaveLocalConfig() override;
  int configSaves = 0;

 private:
  Host& host_;
};

class HttpUtil : public host::HttpUtil {
 public:
  explicit HttpUtil(Host&) {}
};

}  // namespace sim
