/*
 * Reads the two levels from the popup's parameters and binds its labels, pictures, animation and
 * close control by their place in the object list.
 */
#include "View/LevelUp/LevelUpModel.h"

namespace paddock {

LevelUpModel::LevelUpModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                           const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  if (tableParams) {
    // A value that does not convert to an integer becomes 0, the same level as without parameters.
    oldlevel = tableParams->table["oldlevel"].toInt().value_or(0);
    nowlevel = tableParams->table["nowlevel"].toInt().value_or(0);
  }
  lable_oldlevel = Get<host::UILabel>(kOldLabel);
  lable_nowlevel = Get<host::UILabel>(kNowLabel);
  icon_old = Get<host::UITexture>(kOldIcon);
  icon_now = Get<host::UITexture>(kNowIcon);
  animation_Main = Get<host::Animation>(kAnimation);
  Button(kClose, type_Main_Close);
}

}  // namespace paddock
