/*
 * Shows the toast's text, sets its collider and closes it again. The timer started in OnInit and a
 * tap on the close control both lead to DestroySelf_Later, which releases the screen through
 * held_. OnInit sets that pointer and OnDestroy clears it.
 */
#include "View/SMessageBox/SMessageBoxBLL.h"

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "host/Time.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_SMessageBox", SMessageBoxBLL);

SMessageBoxModel::SMessageBoxModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                                   const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  label_info = Get<host::UILabel>(kInfo);
  obj_collider = Obj(kCollider);
  obj_close = Model::Button(kClose, close);
}

void SMessageBoxBLL::OnInit() {
  held_ = script_bll;
  // With no parameters, or parameters of another type, the toast keeps the label's own text, the
  // one-second delay and the hidden collider.
  if (auto* p = dynamic_cast<SMessageBoxParams*>(tableParams.get())) {
    model->delayTime = p->delayTime;
    model->isShowCollider = p->isShowCollider;
    model->label_info->text = p->text_info;
  }
  Client::Current().WriteLog("[view] toast " + model->label_info->text);
  GameLib::SetGameObjectActive(model->obj_collider, model->isShowCollider);
  // It goes by itself through its close control, on real time.
  auto& time = Host().Get<host::TimeService>();
  time.Schedule(model->delayTime, true, Bind([this] { DestroySelf_Later(); }));
}

void SMessageBoxBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == SMessageBoxModel::close) DestroySelf_Later();
}

// After OnDestroy has cleared held_, a late call does nothing, so a tap that closed the toast
// first does not lead to a release through a stale pointer.
void SMessageBoxBLL::DestroySelf_Later() {
  if (!held_) return;
  GameLib::ReleaseView(held_);
}

void SMessageBoxBLL::OnDestroy() {
  auto& slot = GameValue::Get().script_bll_sMessageBox;
  if (slot.get() == held_) slot = nullptr;  // never the slot of a toast that replaced this one
  held_ = nullptr;
}

}  // namespace paddock
