/*
 * Binds the popup's controls and takes the level and the close callback from either kind of
 * parameter record; with no record both stay empty.
 */
#include "View/SeasonLevelUp/SeasonLevelUpModel.h"

#include "View/SeasonLevelUp/SeasonLevelUpParams.h"

namespace paddock {

SeasonLevelUpModel::SeasonLevelUpModel(host::GameObjectPtr gameObject_,
                                       host::ScriptFramework_BLL* script_bll_,
                                       const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  objPanel = Obj(0);
  animation_Main = Get<host::Animation>(0);
  animationFunction = Get<host::AnimationFunction>(0);
  LevelLabel = Get<host::UILabel>(1);
  Button(2, 1);  // close
  if (auto* p = dynamic_cast<const SeasonLevelUpParams*>(tableParams.get())) {
    items = p->items;
    callBack = p->callBack;
  } else if (tableParams) {
    // Opened by name with a loose record.
    items = tableParams->table["items"];
    // The lambda holds its own copy of the value, not the reference into the table. A value that
    // cannot be called leaves callBack empty, which the close checks for.
    const host::Value& cb = tableParams->table["callBack"];
    if (cb.isCallable()) callBack = [cb] { cb.call(); };
  }
}

}  // namespace paddock
