/*
 * Loads each prefab of kEffects and parents it to the collector anchor at the same index, so the
 * order of the table and the order of the anchors must match.
 */
#include "View/MainMenu/MainMenuEffect.h"

#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "host/Ui.h"

namespace paddock::MainMenuEffect {

void Init(host::GameObject& collector) {
  auto* anchors = collector.GetOrCreate<host::ObjectCollector>();
  for (size_t i = 0; i < kEffects.size(); ++i) {
    const Entry& e = kEffects[i];
    host::GameObject* anchor = anchors ? anchors->At(i) : nullptr;
    host::GameObjectPtr effect;
    // Catching inside the loop leaves effect null for a failed prefab, so the check below logs it
    // and moves on.
    try {
      effect = GameFunction::LoadObjectFromAB(e.key, e.path, GameFunction::ObjectType::Prefab, e.key);
    } catch (const ScriptError& error) {
      GameLib::Print(std::string("MainMenuEffect: ") + error.what());
    }
    if (!effect || !anchor) {
      GameLib::Print(std::string("MainMenuEffect: no effect ") + e.key);
      continue;
    }
    GameFunction::ResetTransform(*effect, anchor);
  }
}

}  // namespace paddock::MainMenuEffect
