#include "View/TipsTeam/TipsTeamBLL.h"

#include <memory>
#include <utility>

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "View/TipsTeam/TipsTeamParams.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_TipsTeam", TipsTeamBLL);

void TipsTeamBLL::Init_Param() {
  GameValue::Get().teamInviteLocked = true;
  if (auto p = std::dynamic_pointer_cast<TeamInviteParams>(tableParams)) {
    iTimeValue_ = p->timeValue;
    name_ = p->name;
    callBackLeft_ = p->callBackLeft;
    callBackRight_ = p->callBackRight;
  }
  DrawText();
  ticker_ = TimeCounter::Handle(TimeCounter::Add(1, Bind([this](const host::ValueList&) { DrawSecond(); }),
                                                 host::Value(host::Record{}), true, -1));
}

void TipsTeamBLL::DrawText() {
  model->labelInfo->text =
      "[" + name_ + "]邀请你组队比赛\n" + std::to_string(iTimeValue_) + "秒后自动关闭本弹窗";
}

void TipsTeamBLL::DrawSecond() {
  if (--iTimeValue_ <= 0) return ClickClose();
  DrawText();
}

void TipsTeamBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case close:
      return ClickClose();
    case left_button:
      return Answer(callBackLeft_);
    case right_button:
      return Answer(callBackRight_);
    default:
      return;
  }
}

void TipsTeamBLL::Answer(std::function<void()>& answer) {
  if (auto fn = std::exchange(answer, nullptr)) fn();
  ClickClose();
}

void TipsTeamBLL::ClickClose() {
  iTimeValue_ = 0;
  ticker_.Reset();
  DestroySelf();
}

void TipsTeamBLL::OnDestroy() {
  ticker_.Reset();
  if (Client* c = Client::CurrentOrNull()) c->Get<GameValue>().teamInviteLocked = false;
}

}  // namespace paddock
