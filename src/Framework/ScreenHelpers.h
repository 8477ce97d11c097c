// Small helpers the screens share, written once: showing an object, the own player, a host
// integer list, a scene object by name and the turn a horizontal drag gives a 3D stand.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "host/GameObject.h"
#include "host/Gesture.h"
#include "host/Race.h"
#include "host/Value.h"

namespace paddock {

// Shows or hides an object; nothing for none.
void Show(host::GameObject* obj, bool on);
inline void Show(const host::GameObjectPtr& obj, bool on) {
  Show(obj.get(), on);
}
// Whether the object's own flag shows it; none is not shown.
bool Shown(const host::GameObject* obj);

// The own player of the host's global data; none before the role login.
const std::shared_ptr<host::PlayerInfo>& Me();
// The own player's id; 0 before the role login.
int64_t OwnPlayerId();

// The numbers as a host integer list: the host tools' conversion, a packet list without them.
host::Value IntList(const std::vector<int64_t>& numbers);

// The first object named `name` below root, depth first (nothing is created).
host::GameObject* FindBelow(host::GameObject& root, std::string_view name);
// An object by name anywhere under the engine's scene root; none without the engine.
host::GameObject* FindSceneObject(std::string_view name);

// Whether a drag moves further across than up or down.
bool Horizontal(const host::GestureInfo& drag);
// The turn a drag gives a 3D stand: the host's rotate rate times the drag across.
double DragTurn(const host::GestureInfo& drag);
// Turns a stand about its upright axis by a horizontal drag; a steeper drag or no stand does
// nothing.
void TurnByDrag(host::GameObject* stand, const host::GestureInfo& drag);

}  // namespace paddock
