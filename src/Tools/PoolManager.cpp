/*
 * Keeps a per-client list of pool objects made from bundles, keyed by name. An entry is added only
 * after the object has been made, so a listed name means its creation succeeded.
 */
#include "Tools/PoolManager.h"

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "host/ViewManager.h"

namespace paddock::PoolManager {

PoolManagerState& State() {
  return Client::Current().Get<PoolManagerState>();
}

void LoadPoolObject(const std::string& name) {
  auto& pools = State().pools;
  if (pools.contains(name)) {
    GameLib::Print("PoolManager.LoadPoolObject() " + name + " is already loaded!~");
    return;
  }
  host::GameObject* parent = Host().Get<host::Manager_BLL>().transParent_Pool();
  host::GameObjectPtr obj = GameLib::CreateObjectFromBundle(name, false, name, name, parent);
  if (!obj) {
    GameLib::PrintRed("PoolManager.LoadPoolObject() the bundle " + name + " holds no object " + name,
                      GameLib::Shown::Always);
    return;
  }
  pools[name] = {obj, name};
  GameLib::Print("PoolManager.LoadPoolObject() " + name);
}

// Since the entry stays, a LoadPoolObject call for the same name afterwards reports it as already
// loaded and makes nothing.
void ReleasePool(const std::string& name) {
  GameLib::Print("PoolManager.ReleasePool() " + name);
}

}  // namespace paddock::PoolManager
