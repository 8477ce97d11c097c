/*
 * Binds the object list to fields by position and gives the day cells and the close button their
 * click ids, so the indexes here must follow the list's order.
 */
#include "View/SignIn/SignInModel.h"

namespace paddock {

SignInModel::SignInModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                         const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  for (int d = 1; d <= kDays; ++d) {
    host::GameObject* cell = Button(static_cast<size_t>(d - 1), type_Main_DressType);
    auto* c = cell->GetComponent<host::ScriptFramework_Controller>();
    // A day already set in the prefab wins; Click_Day later parses this text.
    if (c->paramString.empty()) c->paramString = std::to_string(d);
    cells[static_cast<size_t>(d - 1)] = cell;
  }
  // The tips follow the cells, at 7 to 9.
  for (size_t t = 0; t < tips.size(); ++t) tips[t] = Obj(kDays + t);
  texture_caeLevel = Get<host::UITexture>(10);
  obj_CarParent_3D = Obj(11);
  dragBox = Obj(12);
  Button(13, type_Main_Close);
}

}  // namespace paddock
