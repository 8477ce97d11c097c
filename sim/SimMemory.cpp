/*
 * Keeps the books of bundle loading: Take marks a path loaded on first use and adds a reference
 * under a group key, while the release calls remove references and leave it to UnloadIfFree to
 * drop the bundle. AddRes charges the key in force, an asynchronous load the key settled when it
 * was requested. Locks are not references; they keep a bundle loaded once its references are gone.
 */
#include "sim/SimMemory.h"

#include <algorithm>
#include <memory>

#include "sim/SimBundles.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::Manager_Memory, SimMemory);

SimMemory& Memory(Host& host) {
  // The cast is unchecked and holds only while the host's Manager_Memory is a SimMemory.
  return static_cast<SimMemory&>(host.Get<host::Manager_Memory>());
}

SimMemory::SimMemory(Host& host) : host_(host) {}

void SimMemory::SetMissing(const std::string& path, bool missing) {
  if (missing) {
    missing_.insert(path);
  } else {
    missing_.erase(path);
  }
}

bool SimMemory::Exists(const std::string& path) const {
  if (path.empty() || missing_.count(path)) return false;
  if (exists_) return exists_(path);
  // Data bundles carry their contents in the bundle file store: one it lacks is missing.
  // Other bundles hold engine assets only and always load.
  static const std::string kData = "_Xml";
  bool data =
      path.size() >= kData.size() && path.compare(path.size() - kData.size(), kData.size(), kData) == 0;
  return !data || host_.Get<Bundles>().HasBundle(path);
}

// A path that is already loaded skips the Exists test, so marking it missing has no effect until
// it is unloaded. A failed load adds no reference.
bool SimMemory::Take(const std::string& path, const std::string& key) {
  if (!loaded_.count(path)) {
    if (!Exists(path)) {
      Record("LoadFailed " + path);
      return false;
    }
    loaded_.insert(path);
    ++loads_[path];
    Record("Load " + path);
  }
  ++refs_[path][key];
  return true;
}

bool SimMemory::AddRes(const std::string& path) {
  Record("AddRes " + path);
  return Take(path, key_);
}

// References keep a bundle even under force, which is why ReleaseRes clears them first. A forever
// lock also withstands force, while a plain lock gives way and is removed with the bundle.
void SimMemory::UnloadIfFree(const std::string& path, bool force) {
  if (!loaded_.count(path) || RefCount(path) > 0) return;
  if (forever_.count(path)) return;
  if (locked_.count(path)) {
    if (!force) return;
    locked_.erase(path);
  }
  loaded_.erase(path);
  refs_.erase(path);
  Record("Unload " + path);
}

void SimMemory::ReleaseRes(const std::string& path, bool force) {
  Record(std::string("ReleaseRes ") + path + (force ? " force" : ""));
  auto it = refs_.find(path);
  if (it != refs_.end()) {
    auto& byKey = it->second;
    if (force) {
      byKey.clear();
    } else {
      // One reference, preferably one taken under the key in force.
      auto k = byKey.find(key_);
      if (k == byKey.end() || k->second == 0) {
        // Without a reference under the current key, takes one from the first other key in name
        // order, so a release after a key change still lowers the total.
        k = std::find_if(byKey.begin(), byKey.end(), [](auto& e) { return e.second > 0; });
      }
      if (k != byKey.end() && --k->second <= 0) byKey.erase(k);
    }
  }
  UnloadIfFree(path, force);
}

void SimMemory::setAttrResKey(const std::string& key) {
  Record("attrResKey " + key);
  key_ = key;
}

void SimMemory::ReleaseResByKey(const std::string& key) {
  Record("ReleaseResByKey " + key);
  // Paths are gathered first because UnloadIfFree erases from refs_, which would invalidate the
  // iterator of the loop over it.
  std::vector<std::string> touched;
  for (auto& [path, byKey] : refs_) {
    if (byKey.erase(key)) touched.push_back(path);
  }
  for (auto& path : touched) UnloadIfFree(path, false);
}

void SimMemory::LockRes(const std::string& path) {
  Record("LockRes " + path);
  locked_.insert(path);
}

void SimMemory::LockResForever(const std::string& path, bool forever) {
  Record(std::string("LockResForever ") + path + (forever ? "" : " off"));
  if (forever) {
    // Only the first lock enters the order list; locking again neither duplicates the path nor
    // moves it.
    if (forever_.insert(path).second) foreverOrder_.push_back(path);
  } else {
    forever_.erase(path);
    foreverOrder_.erase(std::remove(foreverOrder_.begin(), foreverOrder_.end(), path), foreverOrder_.end());
    UnloadIfFree(path, false);
  }
}

void SimMemory::SetSafeRelease(const std::string& path, bool safe) {
  Record(std::string("SetSafeRelease ") + path + (safe ? "" : " off"));
  if (safe) {
    safe_.insert(path);
  } else {
    safe_.erase(path);
  }
}

void SimMemory::LoadAssetsAsync(const std::string& path, LoadCallback callback, host::Value userData,
                                const std::string& key) {
  Record("LoadAssetsAsync " + path);
  auto f = framesByPath_.find(path);
  int frames = f != framesByPath_.end() ? f->second : defaultFrames_;
  // Leaves before pending_ rises, so PendingAsync does not include such a load.
  if (frames < 0) return;  // never completes
  // Settled now, so a setAttrResKey call during the load does not move its reference to another
  // key.
  std::string holder = key.empty() ? key_ : key;
  ++pending_;
  // Counts frames down with next-frame calls, so the load never completes inside this call.
  auto step = std::make_shared<std::function<void(int)>>();
  // The function refers to itself weakly, since a shared pointer in its own captures would keep it
  // alive for good. The scheduled calls own it between frames.
  std::weak_ptr<std::function<void(int)>> weak = step;
  *step = [this, path, holder, cb = std::move(callback), ud = std::move(userData), weak](int left) {
    // With 3 frames the scheduled calls receive 3, 2 and 1, and the third one completes the load.
    // A count of 0 is raised to 1 below.
    if (left > 1) {
      if (auto s = weak.lock()) host_.Schedule(-1, true, [s, left] { (*s)(left - 1); });
      return;
    }
    --pending_;
    host::AssetBundlePtr bundle;
    // Existence is tested at completion, so a bundle marked missing during the wait fails too. The
    // callback still runs then, with a null bundle.
    if (Take(path, holder)) bundle = std::make_shared<host::AssetBundle>(host::AssetBundle{path});
    Record(std::string("AsyncDone ") + path + (bundle ? "" : " failed"));
    if (cb) cb(bundle, ud);
  };
  host_.Schedule(-1, true, [step, frames] { (*step)(std::max(frames, 1)); });
}

bool SimMemory::IsLoaded(const std::string& path) const {
  return loaded_.count(path) != 0;
}

int SimMemory::RefCount(const std::string& path) const {
  auto it = refs_.find(path);
  if (it == refs_.end()) return 0;
  int n = 0;
  for (auto& [k, c] : it->second) n += c;
  return n;
}

int SimMemory::RefCount(const std::string& path, const std::string& key) const {
  auto it = refs_.find(path);
  if (it == refs_.end()) return 0;
  auto k = it->second.find(key);
  return k == it->second.end() ? 0 : k->second;
}

std::vector<std::string> SimMemory::Loaded() const {
  return {loaded_.begin(), loaded_.end()};
}

std::vector<std::string> SimMemory::LockedForever() const {
  return foreverOrder_;
}

int SimMemory::LoadCount(const std::string& path) const {
  auto it = loads_.find(path);
  return it == loads_.end() ? 0 : it->second;
}

}  // namespace sim
