/*
 * Keeps one factory per name and runs it anew on each Create call.
 */
#include "host/Script.h"

namespace host {

ScriptRegistry& ScriptRegistry::Instance() {
  // Built on the first call, so registrations from other files' static initialisers find it ready.
  static ScriptRegistry registry;
  return registry;
}

bool ScriptRegistry::Register(const std::string& name, Factory factory) {
  return factories_.emplace(name, std::move(factory)).second;
}

std::unique_ptr<ScriptBLL> ScriptRegistry::Create(const std::string& name) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  return it->second();
}

bool ScriptRegistry::Has(const std::string& name) const { return factories_.count(name) != 0; }

// The map yields names in ascending order, not registration order.
std::vector<std::string> ScriptRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : factories_) out.push_back(k);
  return out;
}

}  // namespace host
