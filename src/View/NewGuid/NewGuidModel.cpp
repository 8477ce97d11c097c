/*
 * Binds the guide overlay's fields to positions 0 to 4 of the view's object list; list and numbers
 * must change together.
 */
#include "View/NewGuid/NewGuidModel.h"

namespace paddock {

NewGuidModel::NewGuidModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                           const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  obj_black = Obj(0);
  obj_Teach = Obj(1);
  obj_btn_freeClick = Button(2, 0);
  camera = Get<host::Camera>(3);
  transMoveObjParent = Obj(4);
}

}  // namespace paddock
