/*
 * Binds the effect popup's control list to the model and picks up the opener's parameter record.
 */
#include "View/PublicEffect/PublicEffectModel.h"

#include "View/PublicEffect/PublicEffectBLL.h"

namespace paddock {

PublicEffectModel::PublicEffectModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                                     const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  objEffectAnchor = Obj(0);
  objBack = Obj(1);
  camera = Get<host::Camera>(2);
  objRevealAnchor = Obj(3);
  objBox = Obj(4);
  objContinue = Obj(5);
  panelRankUp = Obj(6);
  panelRankSame = Obj(7);
  panelRecord = Obj(8);
  panelMapChange = Obj(9);
  panelMapChangeShadow = Obj(10);
  // List position and click id differ: position 14 sends 4 (full_close) and position 15 sends 11
  // (shadow_close).
  Button(11, PublicEffectBLL::close);
  Button(12, PublicEffectBLL::up_rank);
  Button(13, PublicEffectBLL::give_up);
  Button(14, PublicEffectBLL::full_close);
  Button(15, PublicEffectBLL::shadow_close);
  Button(16, PublicEffectBLL::up_shadow);
  // The cast shares ownership with tableParams; a record of another type gives null, and Init_View
  // then leaves enumType empty.
  params = std::dynamic_pointer_cast<PublicEffectParams>(tableParams);
}

}  // namespace paddock
