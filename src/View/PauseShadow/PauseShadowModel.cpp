/*
 * Wires the popup's three buttons, at positions 0 to 2, to their click ids and keeps no pointers
 * to them.
 */
#include "View/PauseShadow/PauseShadowModel.h"

namespace paddock {

PauseShadowModel::PauseShadowModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                                   const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  Button(0, close);
  Button(1, continue_);
  Button(2, exit);
}

}  // namespace paddock
