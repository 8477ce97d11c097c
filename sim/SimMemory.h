// Stand-in memory manager: bundle bookkeeping by name (references per group key, locks,
// safe release) with scriptable loads. A data bundle (a name ending in "_Xml") loads when the
// bundle file store carries it; every other bundle loads unless a test marks it missing;
// asynchronous loads complete after a scriptable number of frames, fail, or never complete.
// Every call is recorded so tests and the transcript can read back what was asked.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/Memory.h"
#include "sim/SimHost.h"

namespace sim {

class SimMemory : public host::Manager_Memory {
 public:
  explicit SimMemory(Host& host);

  // host::Manager_Memory
  bool AddRes(const std::string& path) override;
  void ReleaseRes(const std::string& path, bool force) override;
  const std::string& attrResKey() const override { return key_; }
  void setAttrResKey(const std::string& key) override;
  void ReleaseResByKey(const std::string& key) override;
  void LockRes(const std::string& path) override;
  void LockResForever(const std::string& path, bool forever) override;
  void SetSafeRelease(const std::string& path, bool safe) override;
  void LoadAssetsAsync(const std::string& path, LoadCallback callback, host::Value userData,
                       const std::string& key) override;
  bool IsLoaded(const std::string& path) const override;

  // --- script ---
  // A missing bundle fails every load, at once or asynchronous.
  void SetMissing(const std::string& path, bool missing = true);
  // Frames an asynchronous load takes (default 1); per bundle overrides the default; a
  // negative count never completes.
  void SetAsyncFrames(int frames) { defaultFrames_ = frames; }
  void SetAsyncFrames(const std::string& path, int frames) { framesByPath_[path] = frames; }
  // Besides the missing list, asks this (when set, in place of the data-bundle rule) whether
  // a bundle exists.
  void SetExists(std::function<bool(const std::string&)> exists) { exists_ = std::move(exists); }

  // --- read back ---
  int RefCount(const std::string& path) const;
  int RefCount(const std::string& path, const std::string& key) const;
  bool IsLocked(const std::string& path) const { return locked_.count(path) != 0; }
  bool IsLockedForever(const std::string& path) const { return forever_.count(path) != 0; }
  bool IsSafeRelease(const std::string& path) const { return safe_.count(path) != 0; }
  std::vector<std::string> Loaded() const;         // in name order
  std::vector<std::string> LockedForever() const;  // in the order the locks were taken
  int LoadCount(const std::string& path) const;    // times read from storage
  int PendingAsync() const { return pending_; }
  // One line per call or effect, e.g. "AddRes Shader", "Unload Data_Xml".
  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { std::vector<std::string>().swap(calls_); }

 private:
  bool Exists(const std::string& path) const;
  bool Take(const std::string& path, const std::string& key);
  void UnloadIfFree(const std::string& path, bool force);
  void Record(std::string line) { calls_.push_back(std::move(line)); }

  Host& host_;
  std::string key_ = "Default";
  std::map<std::string, std::map<std::string, int>> refs_;  // path -> key -> references
  std::set<std::string> loaded_;
  std::set<std::string> locked_;
  std::set<std::string> forever_;
  std::vector<std::string> foreverOrder_;
  std::set<std::string> safe_;
  std::set<std::string> missing_;
  std::map<std::string, int> loads_;
  std::map<std::string, int> framesByPath_;
  int defaultFrames_ = 1;
  int pending_ = 0;
  std::function<bool(const std::string&)> exists_;
  std::vector<std::string> calls_;
};

// The stand-in memory manager of a sim host.
SimMemory& Memory(Host& host);

}  // namespace sim
