// Object pools preloaded from their bundles under the host's pool parent, once per name.
#pragma once

#include <map>
#include <string>

#include "host/GameObject.h"

namespace paddock {

struct PoolManagerState {
  struct Pool {
    host::GameObjectPtr obj;
    std::string strObjName;
  };
  std::map<std::string, Pool, std::less<>> pools;  // by pool name
};

namespace PoolManager {

PoolManagerState& State();
// Makes the bundle's object of that name under the pool parent, once; a bundle without it is
// reported and nothing is listed, so a later call tries again.
void LoadPoolObject(const std::string& name);
// Only logs: the pool object stays made and listed.
void ReleasePool(const std::string& name);

}  // namespace PoolManager
}  // namespace paddock
