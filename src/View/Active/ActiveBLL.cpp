/*
 * Runs the activity screen around a chain of requests. Opening asks for the server's update time,
 * and that reply makes ActiveData request either the whole list or only the states; each of those
 * replies updates the shared store and then rebuilds the view from it. A claim is sent on a click
 * and shown only when its reply arrives. Each request is matched by replies_.Sent() and each
 * handled reply by replies_.Answered(), so the two must stay paired when a request is added.
 */
#include "View/Active/ActiveBLL.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Other/MainMenuRedPoint.h"
#include "Tools/SLoadingTools.h"
#include "View/Active/ActiveData.h"
#include "View/MainMenu/MainMenuParams.h"
#include "host/Models.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Active", ActiveBLL);

namespace {

namespace P = Protocal;
namespace F = FieldName;
using M = ActiveModel;

// This is the same store the ActiveData functions fill, so the screen reads their results here
// after each call.
GameData::ActivityStore& Store() {
  return GameData::Get().ActivityConentTable;
}

void Log(const std::string& text) {
  GameLib::Print("ActiveBLL." + text, 3);
}

// A whole number of the control's text, or none.
std::optional<int64_t> NumberOf(const std::string& text) {
  int64_t n = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, n);
  // The whole text must be the number: "12" gives 12, while "12a", " 12", an empty text and a
  // number too large for 64 bits give none.
  if (ec != std::errc() || at != end) return std::nullopt;
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing

void ActiveBLL::OnInit() {
  callBackRed_ = MainMenuRedPoint::CallBackRedOf(tableParams);
  // Only a hub that opened the screen with its own parameters is remembered; otherwise Go falls
  // back to the handle in GameData.
  if (auto hub = std::dynamic_pointer_cast<HubPopupParams>(tableParams)) curView_ = hub->CurView;
  // Starting from zero makes the next list packet count as the first, which clears the store, even
  // if an earlier opening stopped halfway through a list.
  Store().activityDataIndex = 0;
  RequestActivityUpdateTime();
  replies_.Sent();
  receiver_ = Network::SubscribeMsgCallback<&ActiveBLL::Receive_Data>(P::MAIN_Activity, this);
}

void ActiveBLL::OnDestroy() {
  // Replies are cut off first, before the model's parts are taken down.
  receiver_ = Subscription();
  replies_.Reset();
  // A banner still on its way must not reach the released screen.
  if (model) {
    // The handle is emptied before Cancel runs, so code reached from Cancel finds no pending
    // request.
    if (host::ImageRequestPtr pending = std::exchange(model->handleBgTex, nullptr)) pending->Cancel();
    model->texVC = nullptr;
  }
  curView_.reset();
}

void ActiveBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  // paramInt picks the action, and paramString carries its argument: a position, an act id, an
  // item id or a link code.
  const std::string& param = controller.paramString;
  switch (controller.paramInt) {
    case M::Close:
      return Click_Back();
    case M::Click_LeftActiveButton:
      return Click_LeftActiveButton(param);
    case M::Click_TopCatalogue:
      return Click_TopCatalogue(param);
    case M::Click_GetAward:
      return Click_GetAward(param);
    case M::Jump_ViewButton:
      return Click_Jump(param);
    case M::Click_AwardItem:
      return Click_AwardItem(param);
    default:
      return;
  }
}

void ActiveBLL::Click_Back() {
  GameValue::Get().enumHaveRed.Active = false;
  // The callback is moved out before it runs, so it can run only once.
  if (auto callBack = std::exchange(callBackRed_, nullptr)) callBack();
  if (script_bll) GameLib::ReleaseView(script_bll, false);
  GameFunction::ShowHideMiniChat(true);
}

// ---------------------------------------------------------------------------------------------
// Replies

void ActiveBLL::Receive_Data(const PacketPtr& packet) {
  if (!packet) return;
  switch (packet->protocolSub) {
    case P::ACTIVITY_ResponseUpdateTime:
      Receive_UpdateTime(packet);
      break;
    case P::ACTIVITY_ResponseListOk:
      Receive_List(packet);
      break;
    case P::ACTIVITY_ResponseStatusInfoOk:
      Receive_States(packet);
      break;
    case P::ACTIVITY_ResponseAwardOk:
      Receive_Award(packet);
      break;
    default:
      break;
  }
  // The loading overlay is dismissed for every packet that gets here, whatever its sub-protocol.
  SLoadingTools::Dismiss();
}

void ActiveBLL::Receive_UpdateTime(const PacketPtr& packet) {
  replies_.Answered();
  OnReceiveUpdateTime(packet);
  // OnReceiveUpdateTime sends exactly one request on either of its branches, so one Sent matches
  // both.
  replies_.Sent();
}

void ActiveBLL::Receive_List(const PacketPtr& packet) {
  replies_.Answered();
  OnReceiveActivityFromPkg(packet);
  // More packets of this reply are on their way.
  if (Store().activityDataIndex != 0) replies_.Sent();
  GameLib::SetGameObjectActive(model->Warnning_Label, Store().boxCategoryList.empty());
  // The view is rebuilt after each packet, so the boxes that have arrived can show before the list
  // is complete. The build starts at the first tab and first box.
  LoadActivePrefabViewInit(1, 1, false);
}

void ActiveBLL::Receive_States(const PacketPtr& packet) {
  replies_.Answered();
  OnReceiveActivityUpdate(packet);
  LoadActivePrefabViewInit(1, 1, false);
}

void ActiveBLL::Receive_Award(const PacketPtr& packet) {
  replies_.Answered();
  // An award for an act the store does not know gives none, and then nothing is displayed.
  if (std::optional<ClaimedAct> claimed = OnReceiveGetAward(packet))
    OnReceiveActivityAward(claimed->boxId, claimed->actId);
}

// ---------------------------------------------------------------------------------------------
// Clicks

void ActiveBLL::Click_LeftActiveButton(const std::string& param) {
  if (std::optional<int64_t> i = NumberOf(param)) ClickActiveLeftRefresh(*i);
}

void ActiveBLL::Click_TopCatalogue(const std::string& param) {
  std::optional<int64_t> c = NumberOf(param);
  if (!c) return;
  // The tab is remembered so that RefreshAwardview can return to it; the box position starts again
  // at 1.
  model->index_top = *c;
  LoadActivePrefabViewInit(*c, 1, true);
}

// Only sends the claim. The act's state changes when the reply comes in through OnReceiveGetAward.
void ActiveBLL::Click_GetAward(const std::string& param) {
  std::optional<int64_t> actId = NumberOf(param);
  if (!actId) return;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnPlayerId());
  p->SetFieldInt(F::actId, *actId);
  Network::GSend(p, P::MAIN_Activity, P::ACTIVITY_RequestAward);
  replies_.Sent();
}

void ActiveBLL::Click_AwardItem(const std::string& param) {
  std::optional<int64_t> id = NumberOf(param);
  if (!id) return;
  GameFunction::TipsItemWindow(script_bll, host::Value(*id), {},
                               host::Value(Name(GameValue::EnumTipWindowType::ActiveAward)));
}

// ---------------------------------------------------------------------------------------------
// The award display

void ActiveBLL::OnReceiveActivityAward(int64_t, int64_t actId) {
  auto it = Store().activityActDic.find(actId);
  // Acts missing from the store and acts of type 1 get no award display.
  if (it == Store().activityActDic.end() || it->second->actType == 1) return;
  const host::ActivityAct& act = *it->second;
  std::optional<int64_t> car;
  host::ValueList entries;
  for (const host::ActivityAward& award : act.awardList) {
    // The first award that CarItem recognises becomes the car shown, and later ones are not looked
    // up. The car also stays in the list of entries.
    if (!car) car = GameFunction::CarItem(award.id);
    entries.push_back(host::Value(host::Record{{"id", award.id}, {"count", award.count}}));
  }
  GameFunction::ShowObtained(script_bll, {.car = car,
                                          .tips = host::Value(std::move(entries)),
                                          .tipType = host::Value(Name(GameValue::EnumTipWindowType::Rewards)),
                                          .afterEffect = Bind([this] { RefreshAwardview(); }),
                                          .afterTips = Bind([this] { RefreshAwardview(); })});
}

void ActiveBLL::RefreshAwardview() {
  GameFunction::DelTextureAb(std::string("TipsItemBLL"));
  // This keeps the player's tab and box, unlike the list and state replies, which go back to the
  // first ones.
  LoadActivePrefabViewInit(model->index_top, model->index_left, false);
}

// ---------------------------------------------------------------------------------------------
// Jumps

std::string ActiveBLL::ChangeJumpTipDes(int64_t needLevel) {
  // The two digits of the level become the stage, 25 giving "2-5", but only for the levels listed.
  // Others, such as the 0 passed when there is no unlock row, give an empty text.
  switch (needLevel) {
    case 14:
      return "1-4";
    case 15:
      return "1-5";
    case 21:
      return "2-1";
    case 25:
      return "2-5";
    case 33:
      return "3-3";
    case 35:
      return "3-5";
    case 41:
      return "4-1";
    case 43:
      return "4-3";
    case 55:
      return "5-5";
    default:
      return "";
  }
}

bool ActiveBLL::JumpCodeUsable(const std::string& code) {
  // The first two digits are the link row's key, so "0512" looks up row "05". Each refusal is
  // logged with its reason.
  if (code.size() != 4 ||
      !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Log("Click_Jump not a link code: \"" + code + "\"");
    return false;
  }
  const pb::goto_other_view* row = Tables::Get().Data_goto_view.Find(std::string_view(code).substr(0, 2));
  if (!row) {
    Log("Click_Jump no link row " + code.substr(0, 2));
    return false;
  }
  if (!host::ScriptRegistry::Instance().Has(row->viewname())) {
    Log("Click_Jump link row " + code.substr(0, 2) + " names no screen: " + row->viewname());
    return false;
  }
  return true;
}

void ActiveBLL::Click_Jump(const std::string& param) {
  // The four-character text itself: a leading zero stays and names its own row.
  const std::string code = param;
  if (!JumpCodeUsable(code)) return;
  // The row cannot be null here, because JumpCodeUsable has just found it under the same key.
  const pb::goto_other_view* row = Tables::Get().Data_goto_view.Find(std::string_view(code).substr(0, 2));
  const std::string sCode = row->scode();
  // A row with code "0" is open without asking; any other code has to pass the unlock check.
  if (sCode == "0" || GameLib::IsShowNewFuncitonByCode(sCode)) return Go(code);
  const pb::unlock_view* unlock = Tables::Get().Data_unlock_view.Find(sCode);
  GameLib::ShowSMessageBox((unlock ? unlock->sdes() : std::string()) + kLockedText +
                           ChangeJumpTipDes(unlock ? unlock->ineedlevel() : 0) + kUnlockText);
}

void ActiveBLL::Go(const std::string& code) {
  // The caller is copied first because releasing this screen leads to OnDestroy, which clears
  // curView_. The code is Click_Jump's own copy, so it does not depend on the button being
  // released.
  host::ViewHandle caller = curView_ ? curView_ : GameData::Get().DTBLL;
  if (script_bll) GameLib::ReleaseView(script_bll, false);
  if (caller) GameLib::ReleaseView(caller, false);
  GameFunction::GoToOtherView(host::Value(code));
}

}  // namespace paddock
