/*
 * Takes the box's controls from the object list by fixed positions 0 to 6, so the list's order
 * must match; the ids given to the two buttons must equal Close and Skip in GuideTalkInfoBLL.
 */
#include "View/Guide/GuideTalkInfoModel.h"

#include "Framework/Client.h"

namespace paddock {

GuideTalkData& GuideTalkData::Get() {
  return Client::Current().Get<GuideTalkData>();
}

GuideTalkInfoModel::GuideTalkInfoModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                                       const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  Panel = Obj(0);
  Role1 = Obj(1);
  Role2 = Obj(2);
  Panel_Btn = Obj(3);
  obj_Btn_Close = Button(4, 0);
  obj_Btn_Collider = Button(5, 1);
  obj_Collider = Obj(6);
}

}  // namespace paddock
