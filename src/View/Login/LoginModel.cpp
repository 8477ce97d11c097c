/*
 * Picks the login screen's controls from nested object lists and gives its buttons their click
 * ids.
 */
#include "View/Login/LoginModel.h"

#include "Framework/Collector.h"

namespace paddock {
namespace {

// A missing object or one without an input gives null, which the screen reads as empty text.
host::UIInput* Input(host::GameObject* o) {
  return o ? o->GetOrCreate<host::UIInput>() : nullptr;
}

}  // namespace

LoginModel::LoginModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                       const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  host::GameObject* login = Obj(0);
  objBack = Entry(login, 0);
  inputAccount = Input(Entry(login, 1));
  inputPassword = Input(Entry(login, 2));
  host::GameObject* reg = Obj(1);
  objRegister = Entry(reg, 0);
  inputRegisterAccount = Input(Entry(reg, 1));
  inputRegisterPassword = Input(Entry(reg, 2));
  inputRegisterPasswordRepeated = Input(Entry(reg, 3));
  animationRoot = Obj(2);
  // The screen's click controls, zero-based, in button order; the SDK buttons are 7 and 8.
  host::GameObject* controls = Obj(3);
  // Ids are the position plus one, to match LoginBLL::Button: position 0 becomes register_ (1) and
  // position 7 becomes sdkLogin (8). An id already set to something other than 0 is kept.
  for (size_t i = 0; i < 10; ++i) {
    if (host::GameObject* b = Entry(controls, i)) {
      if (auto* c = b->GetOrCreate<host::ScriptFramework_Controller>(); c && c->paramInt == 0)
        c->paramInt = static_cast<int>(i) + 1;
    }
  }
  btn_sdkLogin = Entry(controls, 7);
  btn_sdkEnter = Entry(controls, 8);
}

}  // namespace paddock
