/*
 * Resolves the loading screen's widgets from fixed positions in its object list, then hides the
 * grid and blanks two labels until the screen fills them. CardOf does the same for one card
 * holder, whose six places may have to be made first.
 */
#include "View/Loading/LoadingModel.h"

namespace paddock {

namespace {
// Null comes back only for a null object; otherwise the component is fetched, or added when the
// fetch finds none.
template <class T>
T* WidgetOf(host::GameObject* o) {
  if (!o) return nullptr;
  if (T* t = o->GetOrCreate<T>()) return t;
  return &o->AddComponent<T>();
}
}  // namespace

LoadingModel::LoadingModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                           const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  slider = Get<host::UISlider>(0);
  labelRandom = Get<host::UILabel>(1);
  labelMap = Get<host::UILabel>(2);
  objGrid = Obj(3);
  prefabItem = Obj(4);
  sprite_white_r = Get<host::UITexture>(5);
  labelKing = Get<host::UILabel>(6);
  labelMy = Get<host::UILabel>(7);
  mapTexture = Get<host::UITexture>(8);
  gridStars = Obj(9);
  prefabStar = Obj(10);
  objMap = Obj(11);
  objVs = Obj(12);
  labelNull = Get<host::UILabel>(13);
  objAnimation = Obj(14);
  objCircle = Obj(15);
  labelMode = Get<host::UILabel>(16);
  objKing = Obj(17);
  objGrid->SetActive(false);
  labelRandom->text.clear();
  labelMap->text.clear();
  // The cast gives null for a missing record or one of another kind. The empty record lets readers
  // dereference params unchecked, and its unset map_name means no race card.
  params = std::dynamic_pointer_cast<LoadingParams>(tableParams);
  if (!params) params = std::make_shared<LoadingParams>();
}

LoadingModel::Card LoadingModel::CardOf(host::GameObject& holder) {
  Card c;
  auto* list = holder.GetOrCreate<host::ObjectCollector>();
  if (!list) list = &holder.AddComponent<host::ObjectCollector>();
  auto at = [&](size_t i) -> host::GameObject* {
    host::GameObject* o = list->At(i);
    // The calls below go from 0 to 5, so with an empty list each one adds a single child, card0 to
    // card5.
    if (!o) {
      // A hand-made holder without its list: make the six places in order.
      while (list->list.size() <= i)
        list->list.push_back(holder.AddChild("card" + std::to_string(list->list.size()))->self());
      o = list->list[i].get();
    }
    return o;
  };
  c.levelFrame = WidgetOf<host::UITexture>(at(0));
  c.name = WidgetOf<host::UILabel>(at(1));
  c.level = WidgetOf<host::UILabel>(at(2));
  c.head = WidgetOf<host::UITexture>(at(3));
  c.grade = WidgetOf<host::UITexture>(at(4));
  c.sex = WidgetOf<host::UISprite>(at(5));
  return c;
}

}  // namespace paddock
