// The toast (View_SMessageBox): one line that shows for a few seconds and goes by itself, or
// at once when tapped. One at a time; the facade's slot names the open one.
#pragma once

#include "Framework/GameLibTypes.h"
#include "Framework/Screen.h"
#include "host/Ui.h"

namespace paddock {

class SMessageBoxModel : public Model {
 public:
  enum Index : size_t { kInfo = 0, kCollider = 1, kClose = 2 };
  enum Button : int { close = 1 };
  SMessageBoxModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                   const host::ObjectList& listObject, host::ViewParamsPtr tableParams);
  host::UILabel* label_info;
  host::GameObject* obj_collider;
  host::GameObject* obj_close;
  double delayTime = 1;
  bool isShowCollider = false;
};

class SMessageBoxBLL : public ScreenOf<SMessageBoxModel> {
 protected:
  void OnInit() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  void OnDestroy() override;

 private:
  void DestroySelf_Later();
  host::ScriptFramework_BLL* held_ = nullptr;  // the screen object while the toast holds it
};

}  // namespace paddock
