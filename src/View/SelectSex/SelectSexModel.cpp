/*
 * Binds role creation's controls to prefab objects by their position in two collectors, then gives
 * the buttons the ids and values that clicks are told apart by.
 */
#include "View/SelectSex/SelectSexModel.h"

namespace paddock {

SelectSexModel::SelectSexModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                               const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  auto* c = Obj(0)->GetOrCreate<host::ObjectCollector>();
  // Without a collector each lookup gives null, so the pointers below stay null instead of the
  // constructor failing here.
  auto at = [&](size_t i) { return c ? c->At(i) : nullptr; };
  objPanleAction = at(0);
  objArrows = at(1);
  objBoy = at(2);
  objBlocksBoy = at(3);
  objGril = at(4);
  objBlocksGril = at(5);
  checkBoxCloth = at(6);
  if (host::GameObject* o = at(7)) iconMale = o->GetOrCreate<host::UITexture>();
  if (host::GameObject* o = at(8)) iconFemale = o->GetOrCreate<host::UITexture>();
  screenOnDrag = at(9);
  // The screen's buttons: exit, setting, enter, male, female, the three outfits, the arrows.
  auto* b = Obj(1)->GetOrCreate<host::ObjectCollector>();
  struct Spec {
    int id;
    const char* value;
  };
  const Spec buttons[] = {{1, ""},   {2, ""},   {3, ""},   {4, "1"}, {5, "2"},
                          {10, "1"}, {10, "2"}, {10, "3"}, {21, ""}, {22, ""}};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    host::GameObject* o = b ? b->At(i) : nullptr;
    auto* c = o ? o->GetOrCreate<host::ScriptFramework_Controller>() : nullptr;
    // An id already set on the control wins; only a zero id is filled in. The three outfit buttons
    // share id 10 and differ by their value, "1" to "3".
    if (c && c->paramInt == 0) {
      c->paramInt = buttons[i].id;
      c->paramString = buttons[i].value;
    }
  }
}

}  // namespace paddock
