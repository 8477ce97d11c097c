/*
 * Chooses the outfit to build and passes it to the cloth loader, with the caller's callback
 * wrapped in an error guard.
 */
#include "Tools/RoleGenerateTools.h"

#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/ScreenHelpers.h"
#include "host/Race.h"

namespace paddock::RoleGenerateTools {

void LoadRoleOnly(std::function<void(host::ActorView* figure, const host::Value& userData)> onLoaded,
                  host::Value userData, std::optional<std::string> clothesString) {
  auto done = [onLoaded](host::ActorView* figure, const host::Value& ud) {
    HostEdge("RoleGenerateTools.LoadRoleOnly", [&] {
      if (onLoaded) onLoaded(figure, ud);
    });
  };
  // An empty text still counts as given; only nullopt selects the own clothes.
  if (clothesString) {
    GameFunction::LaodClothData(*clothesString, done, std::move(userData));
    return;
  }
  std::vector<std::string> own;
  // With no own player the load still runs, with an empty list.
  if (const auto& me = Me()) own = me->PlayerClothes;
  GameFunction::LaodClothData(own, done, std::move(userData));
}

}  // namespace paddock::RoleGenerateTools
