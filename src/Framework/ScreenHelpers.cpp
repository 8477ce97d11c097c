/*
 * Null-tolerant helpers over the host's objects, data and gestures. Services that may be absent
 * are looked up with Host().Find, and each lookup has a fallback, so callers may use these before
 * login or without an engine. The drag helpers build on each other: TurnByDrag asks Horizontal
 * first, then adds DragTurn's angle.
 */
#include "Framework/ScreenHelpers.h"

#include <cmath>

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "host/Engine.h"
#include "host/Net.h"
#include "host/Tools.h"

namespace paddock {

void Show(host::GameObject* obj, bool on) {
  GameLib::SetGameObjectActive(obj, on);
}

bool Shown(const host::GameObject* obj) {
  return obj && obj->activeSelf();
}

const std::shared_ptr<host::PlayerInfo>& Me() {
  // Me returns a reference, so the fallback needs static storage; a local empty pointer would
  // dangle.
  static const std::shared_ptr<host::PlayerInfo> none;
  auto* global = Host().Find<host::GlobalData>();
  return global ? global->playerInfo : none;
}

int64_t OwnPlayerId() {
  const auto& me = Me();
  return me ? me->PlayerId : 0;
}

host::Value IntList(const std::vector<int64_t>& numbers) {
  if (auto* tools = Host().Find<host::AppTools>()) return tools->TranslateTableIntToList(numbers);
  return host::NetPacket::IntList(numbers);
}

host::GameObject* FindBelow(host::GameObject& root, std::string_view name) {
  // A child's whole subtree is searched before its next sibling, so a deep match under the first
  // child beats a direct second child. Root's own name is not tested.
  for (const auto& c : root.children()) {
    if (c->name() == name) return c.get();
    if (host::GameObject* f = FindBelow(*c, name)) return f;
  }
  return nullptr;
}

host::GameObject* FindSceneObject(std::string_view name) {
  auto* engine = Host().Find<host::Engine>();
  return engine ? FindBelow(engine->SceneRoot(), name) : nullptr;
}

bool Horizontal(const host::GestureInfo& drag) {
  // Strictly greater: a drag of (5, -5) is not horizontal, (-6, 5) is.
  return std::abs(drag.delta.x) > std::abs(drag.delta.y);
}

double DragTurn(const host::GestureInfo& drag) {
  return GameLib::State().fRotateRate * drag.delta.x;
}

void TurnByDrag(host::GameObject* stand, const host::GestureInfo& drag) {
  if (stand && Horizontal(drag)) stand->localEulerAngles.y += DragTurn(drag);
}

}  // namespace paddock
