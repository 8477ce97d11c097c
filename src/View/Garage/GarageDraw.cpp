/*
 * Puts texts, sprites, fills, pictures and button looks onto the garage's objects, getting the
 * component each one needs through GetOrCreate. A null object makes a setter do nothing and FillOf
 * return 0, so callers can pass on a lookup's result unchecked.
 */
#include "View/Garage/GarageDraw.h"

#include <utility>

#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "host/Models.h"
#include "host/Race.h"
#include "host/Script.h"
#include "host/Ui.h"

namespace paddock::GarageDraw {

void SetText(host::GameObject* o, const std::string& text) {
  if (auto* label = o ? o->GetOrCreate<host::UILabel>() : nullptr) label->text = text;
}

void SetSprite(host::GameObject* o, const std::string& sprite) {
  if (auto* s = o ? o->GetOrCreate<host::UISprite>() : nullptr) s->spriteName = sprite;
}

void SetFill(host::GameObject* o, double fill) {
  if (auto* s = o ? o->GetOrCreate<host::UISprite>() : nullptr) s->fillAmount = fill;
}

double FillOf(host::GameObject* o) {
  auto* s = o ? o->GetOrCreate<host::UISprite>() : nullptr;
  return s ? s->fillAmount : 0;
}

void DrawIcon(host::GameObject* o, const std::string& picture) {
  auto* texture = o ? o->GetOrCreate<host::UITexture>() : nullptr;
  if (!texture) return;
  host::GameObjectPtr asset = GameFunction::LoadObjectFromAB(
      kOwner, "Icon/" + picture, GameFunction::ObjectType::Texture, "", true, true, true);
  // When the load gives nothing, the texture keeps the picture it had.
  if (asset) texture->mainTexture = asset->name();
}

void SetLook(host::GameObject* button, bool selected) {
  if (!button) return;
  Show(button->Find("Normal"), !selected);
  Show(button->Find("Selected"), selected);
}

// A paramInt of 0 counts as unset: a control that already holds 7 keeps it when 12 is asked for.
// The object comes back even when null, so the call can wrap a lookup.
host::GameObject* Control(host::GameObject* o, int id, std::string param) {
  auto* c = o ? o->GetOrCreate<host::ScriptFramework_Controller>() : nullptr;
  if (!c) return o;
  if (c->paramInt == 0) c->paramInt = id;
  if (!param.empty() && c->paramString.empty()) c->paramString = std::move(param);
  return o;
}

std::string Grade(int64_t carId) {
  auto* config = Host().Find<host::CarItemConfig>();
  const host::CarConfigInfo* info = config ? config->GetCarConfigInfoByCarId(carId) : nullptr;
  return info ? info->m_carQuality : std::string();
}

}  // namespace paddock::GarageDraw
