// The stand-in view manager. It builds the screen a registry row names through the script
// registry, gives it a prefab object tree that creates missing objects on first access (so
// listObject[i] and Find always answer), closes callers before the newcomer's _Init, calls
// _Destroy on release, hands out one asset object per bundle asset (as an engine does), and
// lets a test click a control by id and read back what a screen shows. Each screen opened or closed leaves a
// line on the console (boxes and toasts add
// "[view] box ...", "[view] quit box ..." and "[view] toast ..." with their texts):
//   "[view] open View_X" / "[view] close View_X".
//
// Reach it through the host: host.Get<host::Manager_BLL>() or sim::ViewManager::Of(host).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/ViewManager.h"

namespace sim {

class Host;

class ViewManager : public host::Manager_BLL {
 public:
  explicit ViewManager(Host& host);
  ~ViewManager() override;
  static ViewManager& Of(Host& host);

  // host::Manager_BLL
  host::ViewHandle LoadViewByData(const host::ViewRow& row, host::ScriptFramework_BLL* caller,
                                  bool closeCaller, host::ViewParamsPtr params) override;
  void ReleaseView(host::ScriptFramework_BLL* view) override;
  void ReleaseAllViewExclude(const std::vector<std::string>& keep) override;
  host::ViewHandle FindView(const std::string& viewName) const override;
  host::ViewHandle HandleOf(const host::ScriptFramework_BLL* view) const override;
  host::GameObjectPtr GetBundleMainAsset(const std::string& path) override;
  host::GameObjectPtr GetObjectFromBundle(const std::string& path, const std::string& name) override;
  std::optional<std::string> GetAtlasFromBundle(const std::string& path, const std::string& name) override;
  host::GameObjectPtr LoadUIObjectByDependencies(const std::string& bundle, bool withDependencies,
                                                 const std::string& objectName,
                                                 host::GameObject* parent) override;
  std::optional<std::string> GetScriptStringBufferFromBundle(const std::string& bundle,
                                                             const std::string& asset, bool flag) override;
  std::map<std::string, std::string> DamagedAssets(const std::string& bundle) const override;
  void CallDelay(std::function<void()> fn, double seconds) override;
  void DeleteCallDelay() override;
  void Attach(std::function<void()> fn) override;
  host::GameObject* transParent_Pool() override { return pool_.get(); }
  // The performance type applied last (the game settings' value at each call), and the debug
  // console object, hidden at start.
  void UpdatePerformance(bool flag) override;
  host::GameObject* objConsole() override { return console_.get(); }
  std::vector<int> performanceUpdates;

  // --- for tests and the main job ---
  // Open screens, oldest first.
  std::vector<std::string> OpenViewNames() const;
  bool IsOpen(const std::string& viewName) const { return FindView(viewName) != nullptr; }
  // Clicks the active control with that paramInt on the open screen (also among controls the
  // screen added). False when the screen is not open, its controls are off, or no such control
  // is shown.
  bool Click(const std::string& viewName, int paramInt);
  // The distinct paramInts of the screen's controls (shown or not, its added controls too), in
  // the order its object tree holds them: the button ids its model picked.
  std::vector<int> ButtonIds(const std::string& viewName) const;
  // Clicks that control object, when it belongs to an open screen whose controls are on.
  bool ClickObject(host::GameObject& control);
  // Number of objects in listObject of screens opened later under that name (default 64).
  void SetListSize(const std::string& viewName, size_t count) { listSizes_[viewName] = count; }
  // Asset lookups that answer none from now on (name "" marks the whole bundle missing).
  void SetMissingAsset(const std::string& path, const std::string& name = "") {
    missing_.insert({path, name});
  }
  // Undoes SetMissingAsset for that path and name (the bundle was packaged after all).
  void ClearMissingAsset(const std::string& path, const std::string& name = "") {
    missing_.erase({path, name});
  }
  // Runs on the prefab of every later opening of that name before the screen's _Init, so a
  // test or the main job can give it what the packaged prefab carries (clips and their
  // lengths); none removes it.
  using PrefabSetup = std::function<void(host::GameObject& root, const host::ObjectList& list)>;
  void SetPrefabSetup(const std::string& viewName, PrefabSetup setup) {
    if (setup) {
      setups_[viewName] = std::move(setup);
    } else {
      setups_.erase(viewName);
    }
  }
  // Every screen ever opened, by name, in order (for transcripts and checks).
  const std::vector<std::string>& openedHistory() const { return opened_; }
  const std::vector<std::string>& closedHistory() const { return closed_; }
  void ClearHistory() {
    opened_.clear();
    closed_.clear();
  }
  size_t pendingDelayCount() const;
  host::GameObject& uiRoot() { return *uiRoot_; }

 private:
  class View;
  std::shared_ptr<View> Find(const host::ScriptFramework_BLL* view) const;
  void Release(const std::shared_ptr<View>& view);
  bool IsMissing(const std::string& path, const std::string& name) const;
  // A bundle's asset is one object, made on first ask; scripts make instances of it.
  host::GameObjectPtr Asset(const std::string& path, const std::string& name,
                            const std::function<host::GameObjectPtr()>& make);
  bool ClickControl(View& view, host::ScriptFramework_Controller& control);

  Host& host_;
  host::GameObjectPtr uiRoot_;
  host::GameObjectPtr pool_;
  host::GameObjectPtr console_;
  std::vector<std::shared_ptr<View>> open_;
  std::map<std::string, size_t> listSizes_;
  std::map<std::string, PrefabSetup> setups_;
  std::map<std::string, host::ViewRow> rowsSeen_;
  std::set<std::pair<std::string, std::string>> missing_;
  std::map<std::pair<std::string, std::string>, host::GameObjectPtr> assets_;  // (path, name)
  std::vector<uint64_t> delays_;
  std::vector<std::string> opened_;
  std::vector<std::string> closed_;
};

}  // namespace sim
