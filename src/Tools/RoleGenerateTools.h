// One driver figure at a time from an outfit text.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/Models.h"
#include "host/Value.h"

namespace paddock::RoleGenerateTools {

// Builds a figure from the outfit (default the own player's PlayerClothes); the callback gets
// the figure and the user data.
void LoadRoleOnly(std::function<void(host::ActorView* figure, const host::Value& userData)> onLoaded,
                  host::Value userData = {}, std::optional<std::string> clothesString = std::nullopt);

}  // namespace paddock::RoleGenerateTools
