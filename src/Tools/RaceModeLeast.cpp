/*
 * Runs the handler a race-mode screen has put in the client's service slot, or a built-in fallback
 * while that slot is empty.
 */
#include "Tools/RaceModeLeast.h"

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "host/Race.h"

namespace paddock::RaceModeLeast {

RaceModeServices& Services() {
  return Client::Current().Get<RaceModeServices>();
}

void SearchingLoadingShowBack() {
  if (auto& service = Services().SearchingBLL_LoadingShowBack) {
    // Runs a copy, so a handler that replaces or clears its own slot does not destroy the function
    // being executed.
    auto run = service;
    run();
    return;
  }
  auto params = std::make_shared<host::ViewParams>();
  // Without the host's global data the showcase still opens, but its parameters carry no mapId.
  if (auto* global = Host().Find<host::GlobalData>()) {
    params->table.set("mapId", global->RoomDataTmp.roomHallVo.mapId);
  }
  GameLib::LoadView("View_GameBefore", nullptr, false, params);
}

void PVEConditionLoadingShowBack() {
  if (auto& service = Services().PVEConditionBLL_LoadingShowBack) {
    auto run = service;
    run();
    return;
  }
  GameLib::LoadingPrepareDismiss();
  if (auto view = GameLib::FindView("View_PVECondition")) GameLib::ReleaseView(view);
}

}  // namespace paddock::RaceModeLeast
