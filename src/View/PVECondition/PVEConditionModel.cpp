/*
 * Binds the pre-race screen's controls by their fixed positions in the object list, so a change to
 * the list's order must be matched here.
 */
#include "View/PVECondition/PVEConditionModel.h"

namespace paddock {

PVEConditionModel::PVEConditionModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                                     const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  Button(0, close);
  Button(1, start);
  labelTitle = Get<host::UILabel>(2);
  labelMap = Get<host::UILabel>(3);
  for (size_t i = 0; i < 3; ++i) labelConditions[i] = Get<host::UILabel>(4 + i);
  labelStory = Get<host::UILabel>(7);
  textureMap = Get<host::UITexture>(8);
  // Stars take positions 9 to 11, directly after the map picture at 8.
  for (size_t i = 0; i < 3; ++i) stars[i] = Obj(9 + i);
}

}  // namespace paddock
