/*
 * Simulates scene loading, settings storage, word masking and image downloads. Loading the common
 * race scene records its argument and hands control to the race logic. An image request looks up
 * its scripted outcome, then reschedules itself on the host clock until it calls back with a
 * texture or null.
 */
#include "sim/SimScene.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "host/Race.h"
#include "host/Tools.h"
#include "sim/SimRace.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::SceneManager, SceneManager);
PADDOCK_SIM_COMPONENT(host::GlobalManager, GlobalManager);
PADDOCK_SIM_COMPONENT(host::HttpUtil, HttpUtil);

SceneManager::SceneManager(Host& host) : host_(host) {}

HttpUtil& HttpUtil::Of(Host& host) {
  return static_cast<HttpUtil&>(host.Get<host::HttpUtil>());
}

// Counts the frames down on the host clock; a cancelled request drops its callback.
class HttpUtil::Request : public host::ImageRequest, public std::enable_shared_from_this<Request> {
 public:
  Request(HttpUtil& owner, std::string name, ImageLoaded loaded)
      : owner_(owner), name_(std::move(name)), loaded_(std::move(loaded)) {}
  void Cancel() override {
    // An empty callback means the request was already delivered or dropped, so a late cancel is
    // not counted.
    if (!loaded_) return;
    ++owner_.cancelled;
    // The cancel is counted even when honoursCancel is off, but the callback then stays and still
    // runs.
    if (owner_.honoursCancel) loaded_ = nullptr;
  }
  void Tick(int framesLeft, bool fails) {
    if (!loaded_) return;
    if (framesLeft > 0) {
      owner_.host_.Schedule(
          0, true, [self = shared_from_this(), framesLeft, fails] { self->Tick(framesLeft - 1, fails); });
      return;
    }
    // Emptying the member before the call makes a Cancel from inside the callback do nothing.
    ImageLoaded loaded = std::exchange(loaded_, nullptr);
    loaded(fails ? nullptr : host::GameObject::Create(name_));
  }

 private:
  HttpUtil& owner_;
  std::string name_;
  ImageLoaded loaded_;
};

std::string HttpUtil::CacheFileOf(const std::string& name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  char out[32];
  std::snprintf(out, sizeof out, "img_%016llx", static_cast<unsigned long long>(h));
  return out;
}

host::ImageRequestPtr HttpUtil::LoadImageFromCacheOrDownload(const std::string& name, ImageLoaded loaded,
                                                             bool) {
  asked.push_back(name);
  cacheFiles.push_back(CacheFileOf(name));
  auto it = images.find(name);
  // The outcome is fixed here; later edits to images do not affect a request under way.
  const Image image = it == images.end() ? byDefault : it->second;
  auto request = std::make_shared<Request>(*this, name, std::move(loaded));
  // At least one frame is waited, so the callback never runs before the caller has its handle. The
  // default of 2 goes through Tick(2) and Tick(1), then delivers in Tick(0). A request marked
  // never is not ticked at all, though it can still be cancelled.
  if (!image.never) request->Tick(std::max(image.frames, 1), image.fails);
  return request;
}

host::HostScene* SceneManager::GetSceneById(int64_t id) {
  if (id == static_cast<int64_t>(host::SceneId::CommonRace) && hasCommonRace) return &common_;
  return nullptr;
}

void SceneManager::CommonRace::LoadScene(int64_t arg) {
  m_.started.push_back(arg);
  auto* race = dynamic_cast<RaceLogic*>(&m_.host_.Get<host::RaceManager>());
  // With a different race manager the start is only recorded.
  if (race) race->StartRace();
}

GlobalManager::GlobalManager(Host& host) : refused{"badword", "违禁词"}, host_(host) {}

void GlobalManager::SaveLocalConfig() {
  ++configSaves;
  // Doubles as the fallback for a control type that no case matches.
  const char* name = "LeftHand";
  switch (host_.Get<host::GlobalData>().GameSettings.controlType) {
    case host::ControlType::Gravity:
      name = "Gravity";
      break;
    case host::ControlType::TouchType:
      name = "TouchType";
      break;
    case host::ControlType::TwoSides:
      name = "TwoSides";
      break;
    case host::ControlType::LeftHand:
      break;
  }
  host_.Get<host::ScriptTools>().PlayerPrefs_Set(CONFIG_CONTROL_TYPE, std::string(name));
}

std::string GlobalManager::DeleteIllegal(const std::string& text) {
  std::string out = text;
  for (const std::string& w : refused) {
    // An empty word would match at every position without moving forward, and the loop would not
    // end.
    if (w.empty()) continue;
    size_t p = 0;
    while ((p = out.find(w, p)) != std::string::npos) {
      out.replace(p, w.size(), std::string(w.size(), '*'));
      // Stepping past the mask keeps a listed word made of asterisks from matching its own
      // replacement forever. The length is unchanged: "badword" becomes seven asterisks.
      p += w.size();
    }
  }
  return out;
}

}  // namespace sim
