/*
 * A sign click checks the typed name locally, sends it and starts a time-out. The verdict arrives
 * through the error slot, where code 0 means accepted, so CallBack_Fail also holds the success
 * path: it stores the name, resumes the waiting story step and closes. A refused name leaves the
 * popup open for another try.
 */
#include "View/WhatName/WhatNameBLL.h"

#include "Common/Protocal.h"
#include "Data/Const.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/Network.h"
#include "Tools/SLoadingTools.h"
#include "host/Race.h"

namespace paddock {
namespace {
namespace P = Protocal;
namespace F = FieldName;
constexpr const char* kOnlyLettersText = "只能输入中文、英文、数字";
}  // namespace

void WhatNameBLL::Init_MsgCallback() {
  accountSlot_ = LoginDal::Slot(P::MAIN_ACCOUNT, [this](const PacketPtr& p) { CallBack_Receive(p); });
  errorSlot_ = LoginDal::Slot(P::MAIN_ERROR, [this](const PacketPtr& p) { CallBack_Fail(p); });
}

void WhatNameBLL::Init_View() {
  GameLib::SetGameObjectActive(model->objName, false);
  if (model->delegate) {
    // objName stays hidden from the opening until the delegate runs action01.
    model->delegate->action01 = Bind([this] { GameLib::SetGameObjectActive(model->objName, true); });
  }
  if (model->inputName) model->inputName->value.clear();
}

void WhatNameBLL::OnDestroy() {
  accountSlot_.Reset();
  errorSlot_.Reset();
  replyTimeout_.Reset();
  // The action captures this, so it must not outlive the screen.
  if (model->delegate) model->delegate->action01 = nullptr;
}

void WhatNameBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == sign) Click_ChangeName();
}

void WhatNameBLL::Click_ChangeName() {
  std::string name = model->inputName ? model->inputName->value : std::string();
  if (name.empty()) {
    GameLib::ShowSMessageBox(kOnlyLettersText, 1);
    return;
  }
  // JudgeIllegal is handed the label as well as the name, so the label gets the typed text first.
  if (model->inputLabel) model->inputLabel->text = name;
  if (GameFunction::JudgeIllegal(name, model->inputLabel)) {
    GameLib::ShowSMessageBox("含有非法字符 请正确填写昵称", 2);
    return;
  }
  if (!GameLib::IsNameFormateCorrect(name)) {
    GameLib::ShowSMessageBox(kOnlyLettersText, 1);
    return;
  }
  GameFunction::SendDataAmbush("CharaName");
  auto packet = host::NetPacket::New();
  packet->SetField(F::newName, name);
  // The success path reads just a code from the reply, so the name has to be remembered here.
  sentName_ = name;
  Network::GSend(packet, P::MAIN_ACCOUNT, P::ACCOUNT_GiveName);
  // Nothing else would notice a reply that never comes: the player would wait on the popup.
  replyTimeout_ = TimeCounter::Handle(TimeCounter::Add(
      SLoadingTools::iTime_SLoadingTimeout, Bind([](const host::ValueList&) { Network::OnNetError_Logic(); }),
      host::Value(host::Record{}), true, 1));
}

void WhatNameBLL::CallBack_Receive(const PacketPtr&) {}

void WhatNameBLL::CallBack_Fail(const PacketPtr& packet) {
  // Any other sub-code leaves the time-out running.
  if (!packet || packet->protocolSub != P::ERROR_COMMON) return;
  replyTimeout_.Reset();
  // A code that cannot be read as an integer becomes -1 and counts as a refusal.
  int64_t code = packet->GetField(F::Error_code).toInt().value_or(-1);
  if (code != 0) {
    GameFunction::SendDataAmbush("CharaNameFailed");
    return;
  }
  // The story that goes on may speak the new name.
  if (const auto& me = Me(); me && !sentName_.empty()) me->PlayerName = sentName_;
  auto& slot = GameValue::Get().table_action.action_story_continue;
  if (slot) {
    // Emptied before the call, so a continuation that next() files for a later step is not wiped
    // out.
    auto next = std::exchange(slot, nullptr);
    next();
  }
  DestroySelf();
}

PADDOCK_REGISTER_SCREEN("View_WhatName", WhatNameBLL);

}  // namespace paddock
