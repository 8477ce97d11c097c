// What the host's object pools can hand out, asked before taking an object: a pool that lacks
// a name hands out nothing (`ObjectManager`, host/Engine.h, takes and gives back).
#pragma once

#include <string>

namespace host {

class PoolContents {
 public:
  virtual ~PoolContents() = default;
  virtual bool HasObject(const std::string& pool, const std::string& name) const = 0;
};

}  // namespace host
