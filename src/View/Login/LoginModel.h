// The login screen's controls and the values of the current attempt.
#pragma once

#include <string>

#include "Framework/Screen.h"
#include "host/Ui.h"

namespace paddock {

class LoginModel : public Model {
 public:
  LoginModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
             const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // The current attempt and the last registration; the password lives only here and in the
  // own-player record, never in the device preferences or a printed line.
  std::string codeAccount, codePassword;
  std::string registerAccount, registerPassword;
  // The last successful channel-SDK answer.
  std::string uid, username, token, cid;

  host::GameObject* objBack = nullptr;
  host::UIInput* inputAccount = nullptr;
  host::UIInput* inputPassword = nullptr;
  host::GameObject* objRegister = nullptr;
  host::UIInput* inputRegisterAccount = nullptr;
  host::UIInput* inputRegisterPassword = nullptr;
  host::UIInput* inputRegisterPasswordRepeated = nullptr;
  host::GameObject* animationRoot = nullptr;
  host::GameObject* btn_sdkLogin = nullptr;
  host::GameObject* btn_sdkEnter = nullptr;
};

}  // namespace paddock
