/*
 * Init_Param copies the parameters and schedules StartCount, which composes the text and puts
 * DrawSecond on the one-second ticker. Clicks and the end of the count all meet in ClickClose.
 * StopCount runs there and again in OnDestroy, so it has to work when called twice or before the
 * count began.
 */
#include "View/TipsTeam/TipsTeamBLL.h"

#include <memory>
#include <utility>

#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "View/Searching/SearchingBLL.h"
#include "View/TipsTeam/TipsTeamParams.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_TipsTeam", TipsTeamBLL);

void TipsTeamBLL::Init_Param() {
  GameValue::Get().teamInviteLocked = true;
  if (auto p = std::dynamic_pointer_cast<TeamInviteParams>(tableParams)) {
    timeValue_ = p->timeValue;
    name_ = p->name;
    viewType_ = p->viewType;
    callBackLeft_ = p->callBackLeft;
    callBackRight_ = p->callBackRight;
  }
  // Real time, like the count itself: a paused game still shows the popup's seconds.
  start_ = TimeCounter::Handle(TimeCounter::Add(0.1, Bind([this](const host::ValueList&) { StartCount(); }),
                                                host::Value(host::Record{}), true, 1));
}

void TipsTeamBLL::StartCount() {
  start_.Reset();
  iTimeValue_ = timeValue_;
  // The <P1> mark stays in the stored text, so DrawText can fill in the current number from the
  // same template at each tick.
  textInfo_ = "[2A3E89][" + name_ + "]邀请你组队比赛" + "\n在[-]<P1>[2A3E89]秒后自动关闭本弹窗[-]";
  DrawText();
  isRun_ = true;
  ticking_ = true;
  GameLib::InitUpdateFunction(Bind([this] { DrawSecond(); }));
}

void TipsTeamBLL::DrawText() {
  model->labelInfo->text =
      GameLib::ReplaceString(std::string_view(textInfo_),
                             std::vector<std::string>{"[DD5631]" + std::to_string(iTimeValue_) + "[-]"});
}

void TipsTeamBLL::DrawSecond() {
  if (!isRun_) return;
  // With a time of 10 the text starts at 10, the first tick shows 9, and the tenth reaches 0 and
  // closes without drawing it.
  if (--iTimeValue_ <= 0) return ClickClose();
  DrawText();
}

void TipsTeamBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case close:
      return ClickClose();
    case left_button:
      return ClickAnswer(callBackLeft_);
    case right_button:
      return ClickAnswer(callBackRight_);
    default:
      return;
  }
}

void TipsTeamBLL::ClickAnswer(std::function<void()>& answer) {
  // The slot is emptied before the call, so a click that arrives during or after the answer finds
  // nothing left to run.
  if (auto fn = std::exchange(answer, nullptr)) fn();
  ClickClose();
}

void TipsTeamBLL::ClickClose() {
  StopCount();
  DestroySelf();
}

void TipsTeamBLL::StopCount() {
  start_.Reset();
  iTimeValue_ = 0;
  isRun_ = false;
  // False when the count never started or was stopped before; returning here leaves alone a ticker
  // slot the popup does not hold.
  if (!std::exchange(ticking_, false)) return;
  GameLib::RemoveUpdateFunction("TipsTeamBLL.DrawSecond", GameData::UpdateType::Update);
  // The ticker's one slot was the searching bar's before the popup took it: a search still
  // running counts on.
  if (GameValue::Get().isMiniSearching) GameLib::InitUpdateFunction([] { SearchingBLL::Draw_Seconds(); });
}

void TipsTeamBLL::OnDestroy() {
  Client* c = Client::CurrentOrNull();
  // Without a current client the game values and the ticker are left untouched.
  if (!c) return;
  StopCount();
  c->Get<GameValue>().teamInviteLocked = false;
  GameFunction::DelTextureAb(std::string(kOwner));
}

}  // namespace paddock
