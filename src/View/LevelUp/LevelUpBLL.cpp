#include "View/LevelUp/LevelUpBLL.h"

#include "Framework/GameLib.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_LevelUp", LevelUpBLL);

LevelUpModel::LevelUpModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                           const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  label_old = Get<host::UILabel>(kOld);
  label_now = Get<host::UILabel>(kNow);
  Model::Button(kClose, close);
}

void LevelUpBLL::Init_View() {
  const host::Value& t = tableParams->table;
  model->label_old->text = std::to_string(t["oldlevel"].asInt());
  model->label_now->text = std::to_string(t["nowlevel"].asInt());
  GameLib::BLL_RunCallback(script_bll);
}

void LevelUpBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == LevelUpModel::close) DestroySelf();
}

}  // namespace paddock
