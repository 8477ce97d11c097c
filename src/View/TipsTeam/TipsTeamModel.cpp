/*
 * Binds the controls by their position in the view's list and gives each button the id that
 * TipsTeamBLL::_OnClick_Event switches on, so list order and indexes must change together.
 */
#include "View/TipsTeam/TipsTeamModel.h"

#include "View/TipsTeam/TipsTeamBLL.h"

namespace paddock {

TipsTeamModel::TipsTeamModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                             const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  labelInfo = Get<host::UILabel>(0);
  Button(1, TipsTeamBLL::close);
  Button(2, TipsTeamBLL::left_button);
  Button(3, TipsTeamBLL::right_button);
}

}  // namespace paddock
