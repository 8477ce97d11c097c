// The drawing steps the garage's car features share: showing an object, a label's text, a
// sprite, a piece of a collector, the two looks of a list item or tab, an item icon, and the
// grade and the own player they draw from.
#pragma once

#include <cstdint>
#include <string>

#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "host/GameObject.h"
#include "host/Models.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock::GarageCarDraw {

inline void Show(host::GameObject* o, bool on) {
  GameLib::SetGameObjectActive(o, on);
}

inline host::GameObject* Piece(host::GameObject* o, size_t i) {
  auto* c = o ? o->GetOrCreate<host::ObjectCollector>() : nullptr;
  return c ? c->At(i) : nullptr;
}

inline void SetText(host::GameObject* o, const std::string& text) {
  if (auto* label = o ? o->GetOrCreate<host::UILabel>() : nullptr) label->text = text;
}

inline void SetSprite(host::GameObject* o, const std::string& name) {
  if (auto* sprite = o ? o->GetOrCreate<host::UISprite>() : nullptr) sprite->spriteName = name;
}

// Two looks: the "Normal" child shown, or the "Selected" one.
inline void SetLook(host::GameObject* o, bool selected) {
  if (!o) return;
  Show(o->Find("Normal"), !selected);
  Show(o->Find("Selected"), selected);
}

// The texture at "Icon/" + picture, loaded under the garage's owner key and released at once.
inline void DrawIcon(host::GameObject* o, const std::string& picture) {
  auto* texture = o ? o->GetOrCreate<host::UITexture>() : nullptr;
  if (!texture) return;
  host::GameObjectPtr icon = GameFunction::LoadObjectFromAB(
      "GarageBLL", "Icon/" + picture, GameFunction::ObjectType::Texture, "", true, true, true);
  if (icon) texture->mainTexture = icon->name();
}

// The grade letter of a car ("" without its configuration).
inline std::string Grade(int64_t carId) {
  auto* config = Host().Find<host::CarItemConfig>();
  const host::CarConfigInfo* info = config ? config->GetCarConfigInfoByCarId(carId) : nullptr;
  return info ? info->m_carQuality : std::string();
}

inline int64_t OwnPlayerId() {
  auto* global = Host().Find<host::GlobalData>();
  return global && global->playerInfo ? global->playerInfo->PlayerId : 0;
}

}  // namespace paddock::GarageCarDraw
