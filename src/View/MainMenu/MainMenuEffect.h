// The hub's decoration effects: eighteen prefabs, each placed under the anchor of the same
// position in the hub's effect collector and owned by its key.
#pragma once

#include <array>

#include "host/GameObject.h"

namespace paddock::MainMenuEffect {

struct Entry {
  const char* key;
  const char* path;
};
inline constexpr std::array<Entry, 18> kEffects{{
    {"task", "PDK/Effect/Effect_UI_DT_renwu"},
    {"rank", "PDK/Effect/Effect_UI_DT_bang"},
    {"pve", "PDK/Effect/Effect_UI_DT_shengya"},
    {"task_TX", "PDK/Effect/Effect_UI_DT_renwu_TX"},
    {"rank_TX", "PDK/Effect/Effect_UI_DT_bang_TX"},
    {"pve_TX", "PDK/Effect/Effect_UI_DT_shengya_TX"},
    {"match", "PDK/Effect/Effect_UI_DT_pipei"},
    {"season", "PDK/Effect/Effect_UI_DT_shaiji"},
    {"map", "PDK/Effect/Effect_UI_DT_ditu"},
    {"match_TX", "PDK/Effect/Effect_UI_DT_pipei_TX"},
    {"season_TX", "PDK/Effect/Effect_UI_DT_shaiji_TX"},
    {"map_TX", "PDK/Effect/Effect_UI_DT_ditu_TX"},
    {"shop", "PDK/Effect/Effect_UI_DT_shop"},
    {"shop_", "PDK/Effect/Effect_UI_DT_shop"},
    {"garage", "PDK/Effect/Effect_UI_DT_cheku"},
    {"home", "PDK/Effect/Effect_UI_DT_home"},
    {"garage_TX", "PDK/Effect/Effect_UI_DT_cheku_TX"},
    {"home_TX", "PDK/Effect/Effect_UI_DT_home_TX"},
}};

// Places the effects under the collector's anchors, in order; an effect that cannot be made
// is left out with a log line and the others still go up.
void Init(host::GameObject& collector);

}  // namespace paddock::MainMenuEffect
