// The host's memory manager: reference-counted asset bundles held by name, group keys for
// later loads, locks, and asynchronous loads that complete on a later frame.
//
// Bookkeeping rules the system relies on:
// - AddRes takes one reference under the group key in force (attrResKey) and loads the
//   bundle when it is not loaded; the bundle unloads when its last reference goes.
// - ReleaseRes drops one reference (force: all of them). A bundle locked with LockRes stays
//   loaded through ordinary releases and goes with a forced one; a bundle locked forever
//   stays until the program ends, whatever is released.
// - ReleaseResByKey drops every reference taken under that key.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Value.h"

namespace host {

// A loaded bundle as handed to load callbacks. Its assets are reached through the view
// manager by the bundle's name.
struct AssetBundle {
  std::string name;
};
using AssetBundlePtr = std::shared_ptr<const AssetBundle>;

class Manager_Memory {
 public:
  virtual ~Manager_Memory() = default;

  // Loads the bundle when needed and takes one reference; false (nothing taken) when the
  // bundle cannot be loaded.
  virtual bool AddRes(const std::string& path) = 0;
  virtual void ReleaseRes(const std::string& path, bool force) = 0;

  // Group key under which later loads take their references; "Default" at start.
  virtual const std::string& attrResKey() const = 0;
  virtual void setAttrResKey(const std::string& key) = 0;
  virtual void ReleaseResByKey(const std::string& key) = 0;

  virtual void LockRes(const std::string& path) = 0;
  virtual void LockResForever(const std::string& path, bool forever) = 0;
  // Assets taken from the bundle outlive its unloading.
  virtual void SetSafeRelease(const std::string& path, bool safe) = 0;

  // Loads the bundle on a later frame and then calls callback(bundle, userData); the bundle
  // is null when the load failed. A reference is taken under `key`, or under attrResKey when
  // the key is empty. Never calls back during this call.
  using LoadCallback = std::function<void(AssetBundlePtr bundle, const Value& userData)>;
  virtual void LoadAssetsAsync(const std::string& path, LoadCallback callback, Value userData,
                               const std::string& key) = 0;

  // Whether the bundle is loaded now; the view manager answers assets only of loaded bundles.
  virtual bool IsLoaded(const std::string& path) const = 0;
};

}  // namespace host
