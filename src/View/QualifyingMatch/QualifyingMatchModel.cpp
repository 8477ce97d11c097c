/*
 * Binds the screen's listed objects by position to the model's fields and passes the button
 * objects on with ids from the Id enum, so the order of the list and the indexes here must change
 * together.
 */
#include "View/QualifyingMatch/QualifyingMatchModel.h"

#include "Framework/Client.h"

namespace paddock {

QualifyingMatchModel::QualifyingMatchModel(host::GameObjectPtr gameObject,
                                           host::ScriptFramework_BLL* script_bll,
                                           const host::ObjectList& listObject,
                                           host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  seasonData = Host().Find<host::MathData>();
  viewValue["match"] = Obj(0);
  viewValue["room"] = Obj(1);
  buttonMatch = Button(2, match);
  buttonCancel = Button(3, cancel);
  anchorMatching = Obj(4);
  labelTitle = Get<host::UILabel>(5);
  gridPlayer = Obj(6);
  labelTime = Get<host::UILabel>(7);
  prefabPlayer = Obj(8);
  // From here on the buttons are wired by id alone, unlike match and cancel, whose objects are
  // kept.
  Button(9, close);
  Button(10, cancelX);
  Button(11, rank);
  Button(12, locked);
  Button(13, change);
  Button(14, rule);
  Button(15, rewards);
  Button(16, record);
  // 17 to 19 the star marks, 20 the map picture: left as built.
}

}  // namespace paddock
