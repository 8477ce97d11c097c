// The naming popup's controls.
#pragma once

#include "Framework/Screen.h"
#include "host/Login.h"
#include "host/Ui.h"

namespace paddock {

// The pointers are looked up once, in the constructor, and point at parts of the view that this
// class does not own.
class WhatNameModel : public Model {
 public:
  WhatNameModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
      : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
    objName = Obj(0);
    host::GameObject* input = Obj(1);
    inputName = input->GetOrCreate<host::UIInput>();
    // Both components sit on the object at index 1: Click_ChangeName reads the typed name from
    // inputName and copies it to inputLabel before its checks.
    inputLabel = input->GetOrCreate<host::UILabel>();
    delegate = Obj(2)->GetOrCreate<host::ScriptFramework_Delegate>();
    Button(3, 1);  // sign
  }

  host::GameObject* objName = nullptr;
  host::UIInput* inputName = nullptr;
  host::UILabel* inputLabel = nullptr;
  host::ScriptFramework_Delegate* delegate = nullptr;
};

}  // namespace paddock
