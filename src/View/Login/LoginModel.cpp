#include "View/Login/LoginModel.h"

namespace paddock {
namespace {

host::GameObject* At(host::GameObject* collectorObject, size_t i) {
  auto* c = collectorObject ? collectorObject->GetOrCreate<host::ObjectCollector>() : nullptr;
  return c ? c->At(i) : nullptr;
}
host::UIInput* Input(host::GameObject* o) {
  return o ? o->GetOrCreate<host::UIInput>() : nullptr;
}

}  // namespace

LoginModel::LoginModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                       const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  host::GameObject* login = Obj(0);
  objBack = At(login, 0);
  inputAccount = Input(At(login, 1));
  inputPassword = Input(At(login, 2));
  host::GameObject* reg = Obj(1);
  objRegister = At(reg, 0);
  inputRegisterAccount = Input(At(reg, 1));
  inputRegisterPassword = Input(At(reg, 2));
  inputRegisterPasswordRepeated = Input(At(reg, 3));
  animationRoot = Obj(2);
  // The screen's click controls, zero-based, in button order; the SDK buttons are 7 and 8.
  host::GameObject* controls = Obj(3);
  for (size_t i = 0; i < 10; ++i) {
    if (host::GameObject* b = At(controls, i)) {
      if (auto* c = b->GetOrCreate<host::ScriptFramework_Controller>(); c && c->paramInt == 0)
        c->paramInt = static_cast<int>(i) + 1;
    }
  }
  btn_sdkLogin = At(controls, 7);
  btn_sdkEnter = At(controls, 8);
}

}  // namespace paddock
