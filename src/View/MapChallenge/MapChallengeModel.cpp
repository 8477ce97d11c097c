/*
 * Binds the screen's controls by their fixed position in the object list, 0 to 19, and leaves the
 * state fields at their defaults.
 */
#include "View/MapChallenge/MapChallengeModel.h"

namespace paddock {

MapChallengeModel::MapChallengeModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                                     const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  // List position and button id are separate numbers: position 1 goes with id 12.
  Button(0, close);
  Button(1, challenge_start);
  labelStart = Get<host::UILabel>(2);
  labelEnd = Get<host::UILabel>(3);
  gridMaps = Obj(4);
  prefabMap = Obj(5);
  checkMaps = Get<host::CheckedBox>(6);
  labelTickets = Get<host::UILabel>(7);
  labelPool = Get<host::UILabel>(8);
  panelRank = Obj(9);
  rootRows = Obj(10);
  // Only the prefab is taken here; the pointers in `rows` are still null after construction.
  prefabRow = Obj(11);
  labelEmpty = Get<host::UILabel>(12);
  panelOwn = Obj(13);
  ownName = Get<host::UILabel>(14);
  ownTime = Get<host::UILabel>(15);
  ownMapRank = Get<host::UILabel>(16);
  ownShare = Get<host::UILabel>(17);
  ownReward = Get<host::UILabel>(18);
  ownPlayCount = Get<host::UILabel>(19);
}

}  // namespace paddock
