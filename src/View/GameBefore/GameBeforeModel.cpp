/*
 * Takes the showcase's controls out of the host's object list by fixed position, then finds each
 * card's parts by child path, so both the list order and the child names must match the scene.
 * Cards and portraits are stored from 0, while touches carry the card number from 1.
 */
#include "View/GameBefore/GameBeforeModel.h"

#include <string>
#include <utility>

namespace paddock {

namespace {
// A missing child yields null, while a child without the component goes through GetOrCreate. The
// card itself must exist.
template <class T>
T* Part(host::GameObject* card, const char* name) {
  host::GameObject* o = card->Find(name);
  return o ? o->GetOrCreate<T>() : nullptr;
}
}  // namespace

GameBeforeModel::GameBeforeModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                                 const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  root3D = Obj(0);
  prefabHolder = Obj(1);
  cameraMain = Obj(2);
  animation_Open = Get<host::Animation>(3);
  animation_Part1 = Get<host::Animation>(4);
  animation_Part2 = Get<host::Animation>(5);
  animation_Add = Get<host::Animation>(6);
  effectHeart2 = Obj(7);
  for (int i = 0; i < kSeats; ++i) {
    Card& c = table_roleCollector[i];
    // Six cards fill positions 8 to 13, which is why the portraits start at 14.
    c.root = Obj(8 + i);
    c.levelFrame = Part<host::UITexture>(c.root, "levelFrame");
    c.level = Part<host::UILabel>(c.root, "levelFrame/level");
    c.head = Part<host::UITexture>(c.root, "head");
    c.sex = Part<host::UISprite>(c.root, "sex");
    c.name = Part<host::UILabel>(c.root, "name");
    c.likes = Part<host::UILabel>(c.root, "likes");
    c.quality = Part<host::UITexture>(c.root, "quality");
    c.likeButton = c.root->Find("like");
    c.heart = c.root->Find("like/heart");
    c.pressEffect = c.root->Find("pressEffect");
    c.receivedEffect = c.root->Find("receivedEffect");
    c.hidden = Part<host::UILabel>(c.root, "hidden");
    // Both like controls carry the card's index.
    for (auto [obj, id] : {std::pair{c.root, 3}, std::pair{c.likeButton, 2}}) {
      if (!obj) continue;
      auto* control = obj->GetOrCreate<host::ScriptFramework_Controller>();
      if (!control) continue;
      // A value already set on the control wins; only 0 receives the default.
      if (control->paramInt == 0) control->paramInt = id;
      // For i = 0 this stores "1", in step with the state maps keyed 1-6.
      control->paramString = std::to_string(i + 1);
    }
    table_targetCacheTexture[i] = Get<host::UITexture>(14 + i);
  }
}

}  // namespace paddock
