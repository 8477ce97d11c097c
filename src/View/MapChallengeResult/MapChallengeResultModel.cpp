/*
 * Binds the result screen's controls to fixed slots of the prefab's object list, so the numbers
 * here and the prefab's order must change together.
 */
#include "View/MapChallengeResult/MapChallengeResultModel.h"

namespace paddock {

MapChallengeResultModel::MapChallengeResultModel(host::GameObjectPtr gameObject,
                                                 host::ScriptFramework_BLL* script_bll,
                                                 const host::ObjectList& listObject,
                                                 host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  Button(0, close);
  panelMain = Obj(1);
  panelShadow = Obj(2);
  objVictory = Obj(3);
  objFinish = Obj(4);
  // The five lines take slots 5 to 9; a longer array would run into panelRewards at 10.
  for (size_t i = 0; i < lines.size(); ++i) lines[i] = Get<host::UILabel>(5 + i);
  panelRewards = Obj(10);
  gridRewards = Obj(11);
  prefabReward = Obj(12);
}

}  // namespace paddock
