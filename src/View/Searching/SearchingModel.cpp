/*
 * Fetches the bar's controls from the object list by position, so that list's order must match the
 * indexes 0 to 3 used here.
 */
#include "View/Searching/SearchingModel.h"

namespace paddock {

SearchingModel::SearchingModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                               const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  labelStatus = Get<host::UILabel>(0);
  labelCount = Get<host::UILabel>(1);
  objEffectAnchor = Obj(2);
  buttonEnter = Button(3, enter);
}

}  // namespace paddock
