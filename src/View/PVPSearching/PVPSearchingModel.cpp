/*
 * Binds the searching screen's two labels, its animated object and its two buttons to positions 0
 * to 4 of the object list, giving the buttons their click ids.
 */
#include "View/PVPSearching/PVPSearchingModel.h"

namespace paddock {

PVPSearchingModel::PVPSearchingModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                                     const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  labelStatus = Get<host::UILabel>(0);
  labelTime = Get<host::UILabel>(1);
  objSearching = Obj(2);
  buttonClose = Button(3, close);
  buttonCancel = Button(4, cancel);
}

}  // namespace paddock
