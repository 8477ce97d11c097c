/*
 * Opens, tracks and closes simulated screens, serves bundle assets and delivers clicks to screen
 * scripts. LoadViewByData builds a screen's objects, creates its script and calls _Init; Release
 * takes the screen off the open list, calls _Destroy and puts off freeing the script. Screens are
 * shared pointers in open_, so a handle may outlive its entry there, and isReleased tells such a
 * screen from an open one. Exceptions derived from std::exception that a script throws in _Init,
 * _Destroy or a click are logged and go no further.
 */
#include "sim/SimViewManager.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "host/Engine.h"
#include "host/Race.h"
#include "host/Ui.h"
#include "sim/SimBundles.h"
#include "sim/SimHost.h"
#include "sim/SimModels.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::Manager_BLL, sim::ViewManager);

// One screen as its script sees it. A control belongs to it by hanging under the root, by being
// added at run time or by naming it as owner, and stops counting once RemoveController has taken
// it out.
class ViewManager::View : public host::ScriptFramework_BLL {
 public:
  ViewManager* mgr = nullptr;
  std::string name;
  host::ViewRow row;
  host::GameObjectPtr root;
  host::ObjectList list;
  std::unique_ptr<host::ScriptBLL> bll;
  bool isReleased = false;
  bool controlsOn = true;
  std::vector<host::GameObjectPtr> prefabControllers;  // made on the first ask
  size_t controllerCount = 16;
  // Controls added at run time, oldest first (with their set), and prefab controls taken
  // out (weakly: a freed object's address may come back for a new control).
  std::vector<host::GameObjectPtr> added;
  std::unordered_set<const host::GameObject*> addedSet;
  bool addedDirty = false;  // an entry of `added` left the set and waits for the compaction
  std::unordered_map<const host::GameObject*, std::weak_ptr<host::GameObject>> removed;
  std::vector<std::weak_ptr<host::GameObject>> owned;  // controls that report to this screen
  host::Value returnData;

  host::GameObjectPtr gameObject() const override { return root; }
  const host::ObjectList& listObject() const override { return list; }
  const std::string& attrViewName() const override { return name; }
  // Already null while _Destroy runs, because Release sets the flag first.
  host::ScriptBLL* script() const override { return isReleased ? nullptr : bll.get(); }
  bool released() const override { return isReleased; }
  host::ObjectList listController() override {
    // The controls are made once. Destroyed ones keep their place in the vector and are filtered
    // out below, so they are not made anew.
    if (prefabControllers.empty() && root) {
      for (size_t i = 0; i < controllerCount; ++i) {
        host::GameObject* c = root->AddChild("Controller_" + std::to_string(i));
        c->AddComponent<host::ScriptFramework_Controller>();
        prefabControllers.push_back(c->self());
      }
    }
    // Has to come before `added` is copied, which may still hold controls that were taken out.
    Prune();
    host::ObjectList out;
    for (auto& c : prefabControllers)
      if (!c->destroyed() && Controls(*c)) out.push_back(c);
    out.insert(out.end(), added.begin(), added.end());
    return out;
  }
  void AddController(host::GameObject& control) override {
    // Adding a control cancels an earlier removal, so one that was taken out can be clicked again.
    removed.erase(&control);
    if (control.destroyed()) return;
    if (addedSet.insert(&control).second) added.push_back(control.self());
  }
  void RemoveController(host::GameObject& control) override {
    // An added control leaves only the set here, which needs no search through the vector; Prune
    // drops the entry itself later.
    if (addedSet.erase(&control)) {
      addedDirty = true;
      return;
    }
    if (Controls(control)) removed[&control] = control.self();
  }
  // Controls whose objects are gone leave both lists.
  void Prune() {
    std::erase_if(added, [this](const host::GameObjectPtr& o) {
      // When the flag is set, an entry missing from the set is one that RemoveController took out.
      bool gone = o->destroyed() || (addedDirty && !addedSet.count(o.get()));
      if (gone) addedSet.erase(o.get());
      return gone;
    });
    addedDirty = false;
    std::erase_if(removed, [](const auto& e) {
      auto o = e.second.lock();
      return !o || o->destroyed();
    });
  }
  void OpenCloseController(bool on) override { controlsOn = on; }
  void _SetReturnViewData(const host::Value& record) override { returnData = record; }
  // Goes back to the screen named in the record. If it is open, it is just made active; if not,
  // and isNeedLoad is set, it is loaded again from the row of its earlier opening with empty
  // parameters. A name that was not opened before does nothing.
  void _ReturnToPrevView() override {
    std::string target = returnData["strName"].asString();
    if (target.empty() || !mgr) return;
    if (auto open = mgr->FindView(target)) {
      open->gameObject()->SetActive(true);
      return;
    }
    auto it = mgr->rowsSeen_.find(target);
    if (returnData["isNeedLoad"].asBool() && it != mgr->rowsSeen_.end()) {
      auto params = std::make_shared<host::ViewParams>();
      params->isEmpty = true;
      mgr->LoadViewByData(it->second, nullptr, false, params);
    }
  }
  // A removal counts only while its weak pointer still leads to this very object. When the old
  // object was freed and a new one got its address, the lock gives null and the new control is
  // accepted.
  bool Controls(const host::GameObject& obj) const {
    auto it = removed.find(&obj);
    return it == removed.end() || it->second.lock().get() != &obj;
  }
  // Clears only owners that still point here, since a control may have passed to another screen.
  // Afterwards no control on the list points to a screen about to go.
  void Disown() {
    for (auto& weak : owned)
      if (auto obj = weak.lock())
        if (auto* c = obj->GetComponent<host::ScriptFramework_Controller>(); c && c->owner == this)
          c->owner = nullptr;
    owned.clear();
  }
  // Marks the controls under the screen's root that report to no screen yet as its own.
  void Own(host::GameObject& under) {
    for (auto* c : under.GetComponentsInChildren<host::ScriptFramework_Controller>()) {
      if (c->owner || !c->gameObject) continue;
      c->owner = this;
      owned.push_back(c->gameObject->self());
    }
  }
};

ViewManager::ViewManager(Host& host) : host_(host) {
  uiRoot_ = host::GameObject::Create("UI Root");
  pool_ = host::GameObject::Create("Pool");
  console_ = host::GameObject::Create("Console");
  console_->SetActive(false);
  // Prefabs with more controls than the default list holds.
  listSizes_["View_ShoppingMall"] = 70;
  // The chat holds its two collectors; its panels add their own objects to the list.
  listSizes_["View_Chat"] = 2;
  listSizes_["View_PersonalInfo"] = 67;
}

// Screens still open when the host goes are dropped without _Destroy: the client that would
// run it is gone by then.
ViewManager::~ViewManager() {
  for (auto& v : open_) v->isReleased = true;
  open_.clear();
}

ViewManager& ViewManager::Of(Host& host) {
  return static_cast<ViewManager&>(host.Get<host::Manager_BLL>());
}

// The pointer is only compared and not followed, so a caller may pass one whose screen has closed
// and gets null.
std::shared_ptr<ViewManager::View> ViewManager::Find(const host::ScriptFramework_BLL* view) const {
  for (auto& v : open_) {
    if (v.get() == view) return v;
  }
  return nullptr;
}

host::ViewHandle ViewManager::HandleOf(const host::ScriptFramework_BLL* view) const {
  return Find(view);
}

// At most one open screen should match, as LoadViewByData releases an old instance before it adds
// a new one.
host::ViewHandle ViewManager::FindView(const std::string& viewName) const {
  for (auto& v : open_) {
    if (v->name == viewName) return v;
  }
  return nullptr;
}

std::vector<std::string> ViewManager::OpenViewNames() const {
  std::vector<std::string> out;
  for (auto& v : open_) out.push_back(v->name);
  return out;
}

// Opens a screen in a fixed order: the old instance goes, objects are made, the prefab setup runs,
// the caller closes if asked, then the script is created and started. The handle returned may
// belong to a screen that its own _Init has already closed.
host::ViewHandle ViewManager::LoadViewByData(const host::ViewRow& row, host::ScriptFramework_BLL* caller,
                                             bool closeCaller, host::ViewParamsPtr params) {
  if (row.bundleName.empty()) {
    host_.WriteLog("[view] a registry row without a name opens nothing");
    return nullptr;
  }
  // One instance per screen: a second opening replaces the first.
  if (auto old = std::static_pointer_cast<View>(FindView(row.bundleName))) Release(old);

  auto view = std::make_shared<View>();
  view->mgr = this;
  view->name = row.bundleName;
  view->row = row;
  // Rows outlast their screens, so that _ReturnToPrevView can open one again from its name alone.
  rowsSeen_[row.bundleName] = row;
  view->root = host::GameObject::Create(row.bundleName, uiRoot_.get());
  view->root->setAutoCreate(true);
  auto size = listSizes_.find(row.bundleName);
  // Without an entry in listSizes_ a screen gets 64 objects, Obj_0 to Obj_63.
  size_t count = size == listSizes_.end() ? 64 : size->second;
  view->list.reserve(count);
  for (size_t i = 0; i < count; ++i)
    view->list.push_back(view->root->AddChild("Obj_" + std::to_string(i))->self());
  if (auto setup = setups_.find(row.bundleName); setup != setups_.end())
    setup->second(*view->root, view->list);

  // The caller goes first, so what the newcomer registers is never undone by the caller.
  if (closeCaller && caller) {
    if (auto c = Find(caller)) Release(c);
  }

  view->bll = host::ScriptRegistry::Instance().Create(row.bundleName);
  if (!params) {
    params = std::make_shared<host::ViewParams>();
    params->isEmpty = true;
  }
  // Listed before _Init, so that the script can find or release its own screen during that call;
  // ReleaseView ignores a screen that is not in open_.
  open_.push_back(view);
  opened_.push_back(row.bundleName);
  host_.WriteLog("[view] open " + row.bundleName);
  if (!view->bll) {
    host_.WriteLog("[view] " + row.bundleName + " has no screen script");
    return view;
  }
  try {
    view->bll->_Init(view->root, view.get(), view->list, params);
  } catch (const std::exception& e) {
    // The screen stays open after a failed _Init.
    host_.WriteLog("[script error] " + row.bundleName + "._Init: " + e.what());
  }
  // Comes after _Init so that controls the script made there are claimed too. A screen closed
  // during _Init must not claim any, because its Disown has already run.
  if (!view->isReleased) view->Own(*view->root);
  return view;
}

// The flag is set before _Destroy, so a script that releases its own screen there returns at once.
// The screen is also off the open list by then, while its objects last until _Destroy has
// returned.
void ViewManager::Release(const std::shared_ptr<View>& view) {
  if (!view || view->isReleased) return;
  view->isReleased = true;
  view->Disown();
  // The caller must pass a pointer of its own and not a reference into open_: erasing shifts the
  // elements, and `view` is still needed below.
  open_.erase(std::remove(open_.begin(), open_.end(), view), open_.end());
  closed_.push_back(view->name);
  host_.WriteLog("[view] close " + view->name);
  if (view->bll) {
    try {
      view->bll->_Destroy();
    } catch (const std::exception& e) {
      host_.WriteLog("[script error] " + view->name + "._Destroy: " + e.what());
    }
  }
  view->root->Destroy();
  // The script may be running the call that released it: it goes once that call returned.
  std::shared_ptr<host::ScriptBLL> bll(std::move(view->bll));
  // The task does nothing itself; its captures keep the script and the screen alive until the host
  // drops it.
  host_.Defer([bll, view] {});
}

void ViewManager::ReleaseView(host::ScriptFramework_BLL* view) {
  Release(Find(view));
}

void ViewManager::ReleaseAllViewExclude(const std::vector<std::string>& keep) {
  // Release changes open_, and a _Destroy may close further screens, so the loop walks a copy,
  // newest first. Screens closed along the way are skipped by Release, and ones opened meanwhile
  // are not in the copy.
  auto snapshot = open_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (std::find(keep.begin(), keep.end(), (*it)->name) != keep.end()) continue;
    Release(*it);
  }
}

// An entry with an empty name marks the whole bundle as missing, any other just that one asset.
bool ViewManager::IsMissing(const std::string& path, const std::string& name) const {
  return missing_.count({path, ""}) || missing_.count({path, name});
}

host::GameObjectPtr ViewManager::GetBundleMainAsset(const std::string& path) {
  if (IsMissing(path, "")) return nullptr;
  return Asset(path, "", [&] {
    // Model assets (car bodies, parts, effects, clips) come from the model catalogue.
    if (auto model = ModelCatalog::Of(host_).MainAsset(path)) return model;
    // A path the catalogue does not know gives a blank object named after its last segment:
    // "a/b/Car" becomes "Car".
    auto slash = path.find_last_of('/');
    auto obj = host::GameObject::Create(slash == std::string::npos ? path : path.substr(slash + 1));
    obj->setAutoCreate(true);
    return obj;
  });
}

host::GameObjectPtr ViewManager::GetObjectFromBundle(const std::string& path, const std::string& name) {
  if (IsMissing(path, name)) return nullptr;
  return Asset(path, name, [&] {
    if (auto model = ModelCatalog::Of(host_).NamedAsset(path, name)) return model;
    auto obj = host::GameObject::Create(name);
    obj->setAutoCreate(true);
    return obj;
  });
}

// Gives one shared object per path and name, made on the first request. Callers get the asset
// itself, so changes to it show up for everyone who asks later. When make returns null, the next
// request tries again.
host::GameObjectPtr ViewManager::Asset(const std::string& path, const std::string& name,
                                       const std::function<host::GameObjectPtr()>& make) {
  host::GameObjectPtr& asset = assets_[{path, name}];
  if (asset && asset->destroyed()) {
    // An engine keeps its assets; a script that destroyed one used it as an instance.
    host_.WriteLog("[view] asset " + path + (name.empty() ? "" : ":" + name) + " was destroyed by a script");
    asset.reset();
  }
  if (!asset) asset = make();
  return asset;
}

host::GameObjectPtr ViewManager::LoadUIObjectByDependencies(const std::string& bundle, bool,
                                                            const std::string& objectName,
                                                            host::GameObject* parent) {
  host::GameObjectPtr asset = GetObjectFromBundle(bundle, objectName);
  if (!asset) return nullptr;
  // Works on an instance, so that the script can change or destroy it without touching the cached
  // asset.
  host::GameObjectPtr obj = host_.Get<host::Engine>().Instantiate(*asset, parent);
  obj->setName(objectName);
  return obj;
}

// A sprite is represented by its name alone; only a missing mark makes the lookup fail.
std::optional<std::string> ViewManager::GetAtlasFromBundle(const std::string& path, const std::string& name) {
  if (IsMissing(path, name)) return std::nullopt;
  return name;
}

std::optional<std::string> ViewManager::GetScriptStringBufferFromBundle(const std::string& bundle,
                                                                        const std::string& asset, bool) {
  // The missing mark wins even when the bundle holds the bytes.
  if (IsMissing(bundle, asset)) return std::nullopt;
  if (const std::string* bytes = host_.Get<Bundles>().Find(bundle, asset)) return *bytes;
  return std::nullopt;
}

std::map<std::string, std::string> ViewManager::DamagedAssets(const std::string& bundle) const {
  return host_.Get<Bundles>().Damaged(bundle);
}

void ViewManager::CallDelay(std::function<void()> fn, double seconds) {
  // The task needs its own id to leave delays_, but the id is known only once Schedule returns.
  // The shared cell carries it over, which relies on Schedule not running the task at once.
  auto key = std::make_shared<uint64_t>(0);
  *key = host_.Schedule(seconds, false, [this, key, fn = std::move(fn)] {
    // Taken off before fn runs, so a DeleteCallDelay inside fn no longer meets this call, and a
    // new CallDelay there is added to a list already tidied.
    delays_.erase(std::remove(delays_.begin(), delays_.end(), *key), delays_.end());
    fn();
  });
  delays_.push_back(*key);
}

void ViewManager::DeleteCallDelay() {
  // Cancels the waiting calls of the whole manager, not those of one screen.
  for (uint64_t k : delays_) host_.Cancel(k);
  delays_.clear();
}

void ViewManager::UpdatePerformance(bool) {
  performanceUpdates.push_back(host_.Get<host::GlobalData>().GameSettings.performanType);
}

size_t ViewManager::pendingDelayCount() const {
  return delays_.size();
}

void ViewManager::Attach(std::function<void()> fn) {
  host_.Defer(std::move(fn));
}

// Hands a click to the script of a screen already chosen. False means the tap did not reach the
// script; true means it was delivered, even if the script threw.
bool ViewManager::ClickControl(View& view, host::ScriptFramework_Controller& control) {
  if (view.isReleased || !view.controlsOn || !view.bll) return false;
  if (auto* box = control.gameObject ? control.gameObject->GetComponent<host::BoxCollider>() : nullptr;
      box && !box->enabled) {
    return false;  // its collider is off: the tap does not reach it
  }
  auto keep = Find(&view);  // the click may close the screen
  try {
    view.bll->_OnClick_Controller(control);
  } catch (const std::exception& e) {
    host_.WriteLog("[script error] " + view.name + "._OnClick_Controller: " + e.what());
  }
  return true;
}

// Clicks the first visible control whose paramInt matches. Candidates are those under the root,
// then the added ones, then owned ones hanging elsewhere. The first match decides the result, so
// when its collider is off no further control is tried.
bool ViewManager::Click(const std::string& viewName, int paramInt) {
  auto view = std::static_pointer_cast<View>(FindView(viewName));
  if (!view || !view->controlsOn) return false;
  std::vector<host::ScriptFramework_Controller*> controls =
      view->root->GetComponentsInChildren<host::ScriptFramework_Controller>();
  // Drops controls taken out since the last pass, which would otherwise still be candidates.
  view->Prune();
  for (auto& extra : view->added) {
    for (auto* c : extra->GetComponentsInChildren<host::ScriptFramework_Controller>()) controls.push_back(c);
  }
  // Its own controls that hang elsewhere for now (lifted by a guide).
  for (auto& weak : view->owned) {
    auto obj = weak.lock();
    if (!obj) continue;
    auto* c = obj->GetComponent<host::ScriptFramework_Controller>();
    if (c && c->owner == view.get() && std::find(controls.begin(), controls.end(), c) == controls.end())
      controls.push_back(c);
  }
  for (auto* c : controls) {
    host::GameObject* obj = c->gameObject;
    // Hidden controls are passed over, so several may share a paramInt as long as the wanted one
    // is the first that is shown.
    if (!obj || obj->destroyed() || !obj->activeInHierarchy() || c->paramInt != paramInt) continue;
    if (c->owner && c->owner != view.get() && Find(c->owner)) continue;  // another screen's, lifted here
    if (!view->Controls(*obj)) continue;
    // Keeps the object, and with it the control, alive if the script destroys it during the click.
    host::GameObjectPtr keepObj = obj->self();
    return ClickControl(*view, *c);
  }
  return false;
}

// Lists each paramInt once, in the order found. Hidden controls count here, unlike in Click.
std::vector<int> ViewManager::ButtonIds(const std::string& viewName) const {
  auto view = std::static_pointer_cast<View>(FindView(viewName));
  std::vector<int> ids;
  if (!view) return ids;
  auto collect = [&](host::GameObject& root) {
    for (auto* c : root.GetComponentsInChildren<host::ScriptFramework_Controller>()) {
      host::GameObject* obj = c->gameObject;
      if (!obj || obj->destroyed() || !view->Controls(*obj)) continue;
      if (std::find(ids.begin(), ids.end(), c->paramInt) == ids.end()) ids.push_back(c->paramInt);
    }
  };
  collect(*view->root);
  // A const method cannot prune, so entries that have left the set are skipped by hand.
  for (auto& extra : view->added)
    if (view->addedSet.count(extra.get())) collect(*extra);
  return ids;
}

// Clicks one given control and works out its screen: the owner if that is still open, otherwise
// the first open screen that has the control under its root or in its added list. A control taken
// out of that screen gives false.
bool ViewManager::ClickObject(host::GameObject& control) {
  auto* c = control.GetComponent<host::ScriptFramework_Controller>();
  if (!c || control.destroyed() || !control.activeInHierarchy()) return false;
  if (c->owner) {
    if (auto owner = Find(c->owner)) {
      if (!owner->Controls(control)) return false;
      host::GameObjectPtr keepObj = control.self();
      return ClickControl(*owner, *c);
    }
  }
  for (auto& v : open_) {
    bool inside = false;
    // Walks up the parents, so a control at any depth below the root counts.
    for (const host::GameObject* o = &control; o; o = o->parent()) {
      if (o == v->root.get()) inside = true;
    }
    v->Prune();
    // Only the added object itself is compared here, not what hangs under it.
    for (auto& extra : v->added) {
      if (extra.get() == &control) inside = true;
    }
    if (!inside) continue;
    if (!v->Controls(control)) return false;
    // `v` refers into open_, which the click may change, so the screen is held by a copy.
    auto keep = v;
    host::GameObjectPtr keepObj = control.self();
    return ClickControl(*keep, *c);
  }
  return false;
}

}  // namespace sim
