/*
 * Resolves the start screen's controls by their position in the object list and gives the four
 * fixed buttons their click ids, so the order in the layout is a contract with this constructor.
 */
#include "View/Preload/PreloadModel.h"

#include "Framework/Collector.h"

namespace paddock {
namespace {

// Passes null through, so a missing entry becomes a null control that the users of the model test
// for.
template <class T>
T* Widget(host::GameObject* o) {
  return o ? o->GetOrCreate<T>() : nullptr;
}

}  // namespace

PreloadModel::PreloadModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                           const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  host::GameObject* first = Obj(0);
  label_version = Widget<host::UILabel>(Entry(first, 0));
  labelServer = Widget<host::UILabel>(Entry(first, 1));
  objPanel = Entry(first, 2);
  objServerPanel = Entry(first, 3);
  gridLeft = Entry(first, 4);
  checkBoxLeft = Entry(first, 5);
  gridCenter = Entry(first, 6);
  checkBoxCenter = Entry(first, 7);
  spriteState = Widget<host::UISprite>(Entry(first, 8));
  texture = Widget<host::UITexture>(Entry(first, 9));
  objLabel = Entry(first, 10);
  labelRecommendName = Widget<host::UILabel>(Entry(first, 11));
  spriteRecommendState = Widget<host::UISprite>(Entry(first, 12));
  host::GameObject* second = Obj(1);
  prefabLeftItem = Entry(second, 0);
  prefabItem = Entry(second, 1);
  animationRoot = Obj(2);
  // The screen's buttons: enter, close, show the list, the left-hand list's button.
  host::GameObject* buttons = Obj(3);
  // Same values as enter, close, show_server and button_left in PreloadBLL::Button, matched by
  // position: the fourth entry gets 11. Only a controller still at 0 is numbered; an id already
  // set is kept.
  const int ids[] = {1, 2, 3, 11};
  for (size_t i = 0; i < std::size(ids); ++i) {
    if (host::GameObject* b = Entry(buttons, i))
      if (auto* c = b->GetOrCreate<host::ScriptFramework_Controller>(); c && c->paramInt == 0)
        c->paramInt = ids[i];
  }
}

}  // namespace paddock
