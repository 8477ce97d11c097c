/*
 * Binds the result screen's controls by their fixed positions in the object list.
 */
#include "View/PVEGameResult/PVEGameResultModel.h"

namespace paddock {

PVEGameResultModel::PVEGameResultModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                                       const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  Button(0, close);
  Button(1, start);
  objBox = Obj(2);
  objVictory = Obj(3);
  objFail = Obj(4);
  // Positions 5 and 8 are templates that PVEGameResultBLL copies for each condition row and
  // reward.
  prefabCondition = Obj(5);
  rootConditions = Obj(6);
  gridRewards = Obj(7);
  prefabReward = Obj(8);
}

}  // namespace paddock
