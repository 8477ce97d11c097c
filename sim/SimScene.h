// Stand-ins of the host's scene manager (the common race scene starts the scripted race
// logic), the link control with its word filter, and the transport's exit switch and image cache.
#pragma once

#include <cstdint>
#include <map>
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

// The image cache: a picture arrives after `frames` frames, fails (no texture) or never
// answers, by name; names not scripted arrive after the default. Read back: the names asked
// for and the downloads cancelled.
class HttpUtil : public host::HttpUtil {
 public:
  explicit HttpUtil(Host& host) : host_(host) {}
  static HttpUtil& Of(Host& host);

  struct Image {
    int frames = 2;
    bool fails = false;
    bool never = false;
  };
  std::map<std::string, Image> images;
  Image byDefault;
  bool honoursCancel = true;  // false: a cancelled download still calls back

  host::ImageRequestPtr LoadImageFromCacheOrDownload(const std::string& name, ImageLoaded loaded,
                                                     bool keepInMemory) override;
  // The cache file of a picture: a digest of the server's name, so the name never picks a path.
  static std::string CacheFileOf(const std::string& name);
  std::vector<std::string> asked;
  std::vector<std::string> cacheFiles;  // in the order asked
  int cancelled = 0;

 private:
  class Request;
  Host& host_;
};

}  // namespace sim
