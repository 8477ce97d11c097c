// The load order of the shared modules. Loading the start-up module loads these, each once,
// in this fixed order; a module that does work when it loads (creating its state, setting a
// counter) registers that work under its name with PADDOCK_ON_MODULE_LOAD in its own file.
// The order carries two load-time dependencies: GameData before GameValue (two GameValue
// defaults come from GameData) and GameValue before SLoadingTools (which resets a GameValue
// counter). Screen modules are not in the order; they come with their screens.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace paddock::RequireManager {

struct Module {
  std::string_view name;
  std::string_view folder;
};

// The fixed order, 65 modules in 14 groups.
const std::vector<Module>& LoadOrder();

// Registers work a module does when it loads (run in registration order after the module's
// own built-in work).
bool OnLoad(std::string_view module, std::function<void()> work);

// Loads every module of the order once for the current client; later calls do nothing.
void Load();
bool IsLoaded();
// The modules in the order they were loaded.
const std::vector<std::string>& Loaded();

}  // namespace paddock::RequireManager

#define PADDOCK_REQUIRE_CAT2(a, b) a##b
#define PADDOCK_REQUIRE_CAT(a, b) PADDOCK_REQUIRE_CAT2(a, b)
// Work the named module does when the start-up loads it.
#define PADDOCK_ON_MODULE_LOAD(module, work)                                                  \
  [[maybe_unused]] static const bool PADDOCK_REQUIRE_CAT(paddock_module_on_load_, __LINE__) = \
      ::paddock::RequireManager::OnLoad(module, work)
