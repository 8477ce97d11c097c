#include "View/Preload/PreloadModel.h"

namespace paddock {
namespace {

host::GameObject* At(host::GameObject* collectorObject, size_t i) {
  auto* c = collectorObject ? collectorObject->GetOrCreate<host::ObjectCollector>() : nullptr;
  return c ? c->At(i) : nullptr;
}
template <class T>
T* Widget(host::GameObject* o) {
  return o ? o->GetOrCreate<T>() : nullptr;
}

}  // namespace

PreloadModel::PreloadModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                           const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  host::GameObject* first = Obj(0);
  label_version = Widget<host::UILabel>(At(first, 0));
  labelServer = Widget<host::UILabel>(At(first, 1));
  objPanel = At(first, 2);
  objServerPanel = At(first, 3);
  gridLeft = At(first, 4);
  checkBoxLeft = At(first, 5);
  gridCenter = At(first, 6);
  checkBoxCenter = At(first, 7);
  spriteState = Widget<host::UISprite>(At(first, 8));
  texture = Widget<host::UITexture>(At(first, 9));
  objLabel = At(first, 10);
  labelRecommendName = Widget<host::UILabel>(At(first, 11));
  spriteRecommendState = Widget<host::UISprite>(At(first, 12));
  host::GameObject* second = Obj(1);
  prefabLeftItem = At(second, 0);
  prefabItem = At(second, 1);
  animationRoot = Obj(2);
  // The screen's buttons: enter, close, show the list, the left-hand list's button.
  host::GameObject* buttons = Obj(3);
  const int ids[] = {1, 2, 3, 11};
  for (size_t i = 0; i < std::size(ids); ++i) {
    if (host::GameObject* b = At(buttons, i))
      if (auto* c = b->GetOrCreate<host::ScriptFramework_Controller>(); c && c->paramInt == 0)
        c->paramInt = ids[i];
  }
}

}  // namespace paddock
