/*
 * Runs the wait for a match: a one-second timer moves the clock, the search watch notices a lost
 * link, and the team store's match delegate brings the cancel's result or notice to CloseView.
 * Init_Data puts the handler into the shared slot and OnDestroy takes it out again. A search that
 * ends by cancel goes through SameClose, which resets the search state in GameValue before it
 * sends a waiting player back to the lobby.
 */
#include "View/PVPSearching/PVPSearchingBLL.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Logic/PacketReader.h"
#include "Other/PublicTeamData.h"
#include "Tools/MatchEnter.h"
#include "Tools/SLoadingTools.h"
#include "View/PVPSearching/PVPSearchingParams.h"
#include "View/Searching/SearchingBLL.h"
#include "host/Engine.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_PVPSearching", PVPSearchingBLL);

namespace {
constexpr const char* kSearchingText = "匹配中...";
}

void PVPSearchingBLL::Init_Data() {
  GameValue& gv = GameValue::Get();
  auto params = std::dynamic_pointer_cast<PVPSearchingParams>(tableParams);
  const bool mini = params && params->mini;
  // A search that starts here (the lobby's answer, a member pulled in) is a new search: the
  // previous match's notice no longer holds back the automatic cancel.
  if (!mini) SearchingBLL::State().isReceivedData = false;
  // Read at opening so that SameClose can put the top bar back the way it was.
  model->topWasShown = GameFunction::IsAnchorTopShow();
  if (mini || gv.isMiniSearching) SearchingBLL::SetSelfActived(false);
  // A new allocation for this opening gives the tag its own address, so OnDestroy can tell its
  // handler from one set later and leaves that one in place.
  delegateTag_ = std::make_shared<const int>(0);
  PublicTeamData::State().TeamMatchDelegate =
      MatchEnter::TaggedHandler{delegateTag_, Bind([this](const host::NetPacketPtr& p) { CloseView(p); })};
}

void PVPSearchingBLL::Init_View() {
  PVPSearchingModel& m = *model;
  m.timer = TimeCounter::Handle(TimeCounter::Add(1, Bind([this](const host::ValueList&) { Draw_Seconds(); }),
                                                 host::Value(host::Record{}), true, -1));
  m.timerCount = 0;
  m.isRun = true;
  m.labelStatus->text = kSearchingText;
  m.labelTime->text = "00:00";
  if (auto* anim = m.objSearching->GetOrCreate<host::Animation>()) anim->Play("UI_pipei_D_idle");
  m.searchWatch.Await();
}

void PVPSearchingBLL::OnDestroy() {
  if (!Client::CurrentOrNull()) return;
  ResetCount();
  model->timer.Reset();
  model->searchWatch.Stop();
  model->cancelWatch.Reset();
  auto& slot = PublicTeamData::State().TeamMatchDelegate;
  if (MatchEnter::Holds(slot, delegateTag_)) slot = nullptr;
}

void PVPSearchingBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case PVPSearchingModel::cancel:
      Click_Cancel();
      break;
    case PVPSearchingModel::close:
      Click_Close();
      break;
    default:
      break;
  }
}

void PVPSearchingBLL::Draw_Seconds() {
  PVPSearchingModel& m = *model;
  // The timer runs on until OnDestroy, so a tick after ResetCount must not count up from the
  // zeroed time.
  if (!m.isRun) return;
  ++m.timerCount;
  m.labelStatus->text = kSearchingText;
  m.labelTime->text = GameFunction::GetTimeString(m.timerCount);
}

void PVPSearchingBLL::ResetCount() {
  model->isRun = false;
  model->timerCount = 0;
  model->labelTime->text = GameFunction::GetTimeString(0);
}

void PVPSearchingBLL::PlaySccessAnimation() {
  if (!alive()) return;
  model->searchWatch.Stop();  // the match came
  model->cancelWatch.Reset();
  if (auto* anim = model->objSearching->GetOrCreate<host::Animation>()) anim->Play("UI_pipei_D_play");
}

void PVPSearchingBLL::Click_Cancel() {
  if (model->searchWatch.LinkLost()) return;
  MatchEnter::CancelByRule();
}

void PVPSearchingBLL::Click_Close() {
  // Otherwise close does nothing: the search goes on.
  (void)model->searchWatch.LinkLost();
}

void PVPSearchingBLL::CancelSent() {
  if (alive()) model->cancelWatch.Sent();
}

// A null packet closes at once. A cancel result closes only with code 0: a missing code reads as
// -1, so the search stays open and the message is shown. A notice closes in either case.
void PVPSearchingBLL::CloseView(const host::NetPacketPtr& packet) {
  if (!alive()) return;
  GameFunction::CallDelegate().Clear(GameFunction::Slot::CallResultToSeaching);
  if (!packet) {
    SameClose();
    return;
  }
  PacketReader r(packet);
  if (r.sub() == Protocal::ROOM_NewCancelMatchResult) {
    model->cancelWatch.Answered();
    if (r.ToInt(FieldName::rtCode, -1) == 0) {
      SameClose();
    } else {
      GameLib::ShowSMessageBox(r.AsText(FieldName::rtMsg));
    }
    return;
  }
  if (r.sub() == Protocal::ROOM_NewCancelMatchNotice) {
    SameClose();
    // SameClose has already called DestroySelf, so from here on only the packet is read, not the
    // model.
    if (r.Has(FieldName::lostId) && r.ToInt(FieldName::lostId) > 0)
      GameLib::ShowSMessageBox("[" + r.AsText(FieldName::lostName) + "]暂时掉线 已经取消匹配");
  }
}

void PVPSearchingBLL::SameClose() {
  GameValue& gv = GameValue::Get();
  gv.RoomRandom = false;
  gv.enumModeText.clear();
  gv.isMiniSearching = false;
  // ResetCount and topWasShown both use the model, so they come before DestroySelf.
  ResetCount();
  GameFunction::ShowHideAnchorTop(model->topWasShown);
  DestroySelf();
  if (gv.isPassiveSearchingMark) {
    gv.isPassiveSearchingMark = false;
    GameLib::LoadView("View_PVPMatch");
    SLoadingTools::Dismiss();
  }
}

}  // namespace paddock
