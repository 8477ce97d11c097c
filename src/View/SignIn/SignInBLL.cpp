/*
 * Builds the whole popup from one status reply. Init_Data sends the request,
 * CallBack_RequestStatus routes both kinds of reply, and Receive_Status fills the seven day
 * records before DrawDays and DrawBigRewards read them. The marks drawn in today's cell double as
 * the sign-in state: Click_Day reads them to choose between a request and an item tip, and
 * Receive_SignIn switches them once the server agrees. The reward car arrives later through a
 * callback, matched to its request by a running load number.
 */
#include "View/SignIn/SignInBLL.h"

#include <algorithm>
#include <charconv>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Other/MainMenuRedPoint.h"
#include "Tools/CarGenerateTools.h"
#include "host/Engine.h"
#include "host/Items.h"
#include "host/Models.h"
#include "host/Race.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_SignIn", SignInBLL);

namespace {

namespace P = Protocal;
namespace F = FieldName;
using M = SignInModel;

// Returns null for a missing item, for an item that is no car, and when no car table is found. The
// type test comes first so that another item's id is never looked up as a car id.
const host::CarConfigInfo* CarOf(const host::TemplateItemInfo* item) {
  if (!item || !GameFunction::IsOfType(*item, GameFunction::ItemMainType::Car)) return nullptr;
  auto* cars = Host().Find<host::CarItemConfig>();
  return cars ? cars->GetCarConfigInfoByCarId(item->m_templateId) : nullptr;
}

void ShowTexture(host::UITexture* texture, const std::string& path) {
  if (!texture) return;
  // A failed load blanks the texture name, so the previous picture does not stay on show.
  host::GameObjectPtr tex = GameFunction::LoadObjectFromAB(
      SignInBLL::kOwner, path, GameFunction::ObjectType::Texture, "", true, true, true);
  texture->mainTexture = tex ? tex->name() : std::string();
}

// Entry i of a list, 0 past its end.
int64_t At(const std::vector<int64_t>& list, size_t i) {
  return i < list.size() ? list[i] : 0;
}

// Zero means the reward is kept for good; a limit of 7 reads "(7天)".
std::string ValidityText(int64_t timeLimit) {
  return timeLimit == 0 ? "(永久)" : "(" + std::to_string(timeLimit) + "天)";
}

host::Value Tip(GameValue::EnumTipWindowType kind) {
  return host::Value(Name(kind));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing

void SignInBLL::Init_MsgCallback() {
  // The status reply comes in through this subscription, so it has to exist before Init_Data's
  // request can be answered.
  callback_ = Network::SubscribeMsgCallback<&SignInBLL::CallBack_RequestStatus>(P::MAIN_DAILYLOG, this);
}

void SignInBLL::Init_Param() {
  model->CallBackRed = MainMenuRedPoint::CallBackRedOf(tableParams);
}

void SignInBLL::Init_Data() {
  Network::GSend(host::NetPacket::New(), P::MAIN_DAILYLOG, P::DAILYLOG_RequestStatus);
  replies_.Sent();
}

void SignInBLL::OnDestroy() {
  // The subscription goes first, so no reply reaches a screen being torn down. The gesture
  // handlers call into this object and are taken off too, but only while a client still exists.
  callback_.Reset();
  replies_.Reset();
  if (!Client::CurrentOrNull()) return;
  GameLib::AddTouchGesturesEvent(GameLib::EventType::PinchMove, false, nullptr);
  GameLib::AddTouchGesturesEvent(GameLib::EventType::HalfDragMove, false, nullptr);
}

void SignInBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case Button::type_Main_Close:
      return Click_Close();
    case Button::type_Main_DressType:
      return Click_Day(controller.paramString);
    default:  // the id table's other entries serve no control here
      return;
  }
}

void SignInBLL::Click_Close() {
  // The exchange empties the field before the call, so the callback runs at most once even if
  // closing is triggered again.
  if (auto callBack = std::exchange(model->CallBackRed, nullptr)) callBack();
  GameLib::ReleaseView(script_bll);
  GameFunction::ShowHideMiniChat(true);
}

// ---------------------------------------------------------------------------------------------
// The replies

void SignInBLL::CallBack_RequestStatus(const PacketPtr& packet) {
  if (!packet) return;
  switch (packet->protocolSub) {
    case P::DAILYLOG_ResponseStatusOk:
      // Counted as answered before the packet is read, so a refused sign-in also settles its
      // request.
      replies_.Answered();
      return Receive_Status(packet);
    case P::DAILYLOG_ResponseSignInOk:
      replies_.Answered();
      return Receive_SignIn(packet);
    default:
      return;
  }
}

void SignInBLL::Receive_Status(const PacketPtr& packet) {
  SignInModel& m = *model;
  PacketReader r(packet);
  const std::vector<int64_t> ids = r.Ints(F::ids), values = r.Ints(F::values), days = r.Ints(F::days),
                             signs = r.Ints(F::sign_days), vips = r.Ints(F::vips),
                             specials = r.Ints(F::specials);
  m.receiveData.daySigned = r.ToInt("diffdays");
  m.receiveData.hadSigned = r.ToInt(F::Tixing_state) == 1;
  // A second status reply redraws the days; it never adds a second week.
  m.receiveData.listSpecial.clear();
  // Seven records are made whatever the lengths of the reply's lists, and short lists are padded
  // with zeros. DrawDays relies on this when it dereferences DayOf for each day.
  for (size_t i = 0; i < static_cast<size_t>(M::kDays); ++i) {
    M::Day day;
    day.vip = At(vips, i);
    day.itemId = At(ids, i);
    day.itemCount = At(values, i);
    day.isSpecialEffect = At(specials, i) == 1;
    // The reply's value is divided down to whole days: 168 becomes 7.
    day.timeLimit = At(days, i) / 24;
    day.sign_day = At(signs, i);
    m.receiveData.listSpecial.push_back(day);
  }
  // Day clicks are ignored until this is set, because before it there are no records or marks to
  // judge them by.
  m.isInitOver = true;
  DrawDays();
  DrawBigRewards();
}

void SignInBLL::DrawDays() {
  SignInModel& m = *model;
  const int64_t today = m.receiveData.daySigned;
  for (int64_t d = 1; d <= M::kDays; ++d) {
    host::GameObject* cell = m.CellOf(d);
    const M::Day& day = *m.DayOf(d);
    host::GameObject* badge = Entry(cell, M::kBadge);
    // A count of 1 shows no badge. The label is created when the prefab's badge has no child, so
    // the text always has somewhere to go.
    if (day.itemCount > 1 && badge) {
      if (badge->children().empty()) badge->AddChild("Label");
      badge->children().front()->GetOrCreate<host::UILabel>()->text = "x" + std::to_string(day.itemCount);
    }
    Show(badge, day.itemCount > 1);
    // An item the catalogue lacks keeps the prefab's icon.
    if (const host::TemplateItemInfo* item = GameFunction::TemplateOf(day.itemId)) {
      ShowTexture(EntryAs<host::UITexture>(cell, M::kIcon), "Icon/" + item->m_pic);
      // The quality frame is filled for cars only; other items leave it as the prefab has it.
      if (const host::CarConfigInfo* car = CarOf(item))
        ShowTexture(EntryAs<host::UITexture>(cell, M::kQuality), "Icon/rank_" + car->m_carQuality);
    }
    // Exactly one of the four marks is shown per cell. With today at 3, an unsigned day 2 is
    // missed, a signed day 2 is signed, day 3 is signed or today's, and day 4 is future.
    const bool signed_ = day.sign_day == 1;
    Show(Entry(cell, M::kSigned), d <= today && signed_);
    Show(Entry(cell, M::kMissed), d < today && !signed_);
    Show(Entry(cell, M::kToday), d == today && !signed_);
    Show(Entry(cell, M::kFuture), d > today);
  }
}

// Picks the nearest big day not yet past: days 1 and 2 give tip 0 (day 2), day 3 gives tip 1, and
// day 5 gives tip 2 (day 7).
size_t SignInBLL::SelectedTip(int64_t today) {
  if (today == 1 || today == 2) return 0;
  if (today == 3) return 1;
  return 2;
}

void SignInBLL::DrawBigRewards() {
  SignInModel& m = *model;
  const size_t selected = SelectedTip(m.receiveData.daySigned);
  for (size_t t = 0; t < m.tips.size(); ++t) {
    host::GameObject* tip = m.tips[t];
    const bool on = t == selected;
    Show(Entry(tip, M::kNormal), !on);
    Show(Entry(tip, M::kSelected), on);
    const M::Day* day = m.DayOf(M::kBigDays[t]);
    const host::TemplateItemInfo* item = day ? GameFunction::TemplateOf(day->itemId) : nullptr;
    if (!item) continue;  // no name to show
    const std::string text = item->m_itemName + ValidityText(day->timeLimit);
    EntryAs<host::UILabel>(tip, M::kNormalText)->text = text;
    EntryAs<host::UILabel>(tip, M::kSelectedText)->text = text;
  }

  // The car on show belongs to the same big day as the highlighted tip, so both follow from the
  // one index.
  const M::Day* day = m.DayOf(M::kBigDays[selected]);
  const host::TemplateItemInfo* item = day ? GameFunction::TemplateOf(day->itemId) : nullptr;
  const host::CarConfigInfo* car = CarOf(item);
  if (!car) {
    GameLib::PrintRed("SignInBLL: the big reward of day " + std::to_string(M::kBigDays[selected]) +
                      " is no car to show");
  } else {
    ShowTexture(m.texture_caeLevel, "Icon/rank_" + car->m_carQuality);
    host::CarVO record = host::CarVO::New(item->m_templateId);
    // Each load captures its own number. If a second status reply starts load 2 while load 1 is
    // pending, the first result finds 1 against 2 and is dropped.
    const uint64_t load = ++carLoad_;
    CarGenerateTools::LoadCar(item->m_templateId, true, false,
                              Bind([this, load](const host::GameObjectPtr& obj, const host::Value& data) {
                                OnCarLoadOver(load, obj, data);
                              }),
                              record.ToValue(), "", m.obj_CarParent_3D, true);
  }
  // Drags count only on the drag area, while pinches are registered without one. OnDestroy has to
  // remove both kinds.
  GameLib::AddTouchGesturesEvent(GameLib::EventType::HalfDragMove, true,
                                 Bind([this](const host::GestureInfo& g) { OnDragMove(g); }), m.dragBox);
  GameLib::AddTouchGesturesEvent(GameLib::EventType::PinchMove, true,
                                 Bind([this](const host::GestureInfo& g) { OnPinchMove(g); }));
}

void SignInBLL::OnCarLoadOver(uint64_t load, const host::GameObjectPtr& car, const host::Value& data) {
  if (load != carLoad_) return;  // a later status reply loads its own car
  if (!car) {
    GameLib::PrintRed("SignInBLL: the reward car did not load");
    return;
  }
  car_ = car;
  host::GameObject* models = car->FindChild("Models");
  // The loop reads children 0 and 1, so it needs at least two of them. The named effect objects
  // are hidden only among their direct children.
  if (models && models->children().size() > 1) {
    for (size_t k = 0; k < 2; ++k) {
      for (const host::GameObjectPtr& child : models->children()[k]->children())
        if (child->name() == "Effect_chedeng" || child->name() == "effect_chedeng") Show(child.get(), false);
    }
  }
  if (auto* engine = Host().Find<host::Engine>()) {
    const int layer = engine->NameToLayer(GameValue::Get().CAR_MODEL);
    // A negative number means the layer is unknown, and the car then keeps the layer it has.
    if (layer >= 0) engine->SetLayer(*car, layer, true);
  }
  host::CarVO record = host::CarVO::FromValue(data);
  const auto& me = Me();
  // The parts are loaded onto the finished car from the record handed back with it; without a
  // player the id falls back to 0.
  GameLib::LoadPartInfo(car, car->name(), std::to_string(me ? me->PlayerId : 0), &record);
}

void SignInBLL::OnDragMove(const host::GestureInfo& gesture) {
  TurnByDrag(model->obj_CarParent_3D, gesture);
}

// The delta is a percentage of the scale range, doubled: from 0.5 a delta of 10 adds 10 * 2 / 100
// * 0.2 = 0.04 and gives 0.54. The clamp holds the result between 0.5 and 0.7.
double SignInBLL::PinchScale(double scale, double delta) {
  return std::clamp(scale + delta * 2 / 100 * (kMaxScale - kMinScale), kMinScale, kMaxScale);
}

void SignInBLL::OnPinchMove(const host::GestureInfo& gesture) {
  host::GameObject* holder = model->obj_CarParent_3D;
  if (!holder) return;
  // The x scale stands for all three axes, which are written back equal so the car keeps its
  // proportions.
  const double s = PinchScale(holder->localScale.x, gesture.pinchDelta);
  holder->localScale = {s, s, s};
}

// ---------------------------------------------------------------------------------------------
// Day clicks and the sign reply

void SignInBLL::ShowItemTips(int64_t day) {
  const M::Day* d = model->DayOf(day);
  if (!d) return;
  GameFunction::TipsItemWindow(script_bll,
                               host::Value(host::Record{{"itemId", d->itemId}, {"count", d->itemCount}}),
                               nullptr, Tip(GameValue::EnumTipWindowType::ItemDescribe));
}

void SignInBLL::Click_Day(const std::string& dayText) {
  SignInModel& m = *model;
  if (!m.isInitOver) return;
  int64_t d = 0;
  auto [at, ec] = std::from_chars(dayText.data(), dayText.data() + dayText.size(), d);
  // The whole text must be a number from 1 to 7; "3x" or "8" is ignored.
  if (ec != std::errc() || at != dayText.data() + dayText.size() || !m.CellOf(d)) return;
  // Only today's cell can sign in. Any other day just describes its reward.
  if (d != m.receiveData.daySigned) return ShowItemTips(d);
  host::GameObject* cell = m.CellOf(d);
  if (Shown(Entry(cell, M::kFuture))) return;
  if (Shown(Entry(cell, M::kMissed))) {
    GameLib::ShowSMessageBox(kExpiredText, 2);
    return;
  }
  // After a successful sign-in this mark is on, so another click shows the reward and sends
  // nothing.
  if (Shown(Entry(cell, M::kSigned))) return ShowItemTips(d);
  Network::GSend(host::NetPacket::New(), P::MAIN_DAILYLOG, P::DAILYLOG_RequestSignIn);
  replies_.Sent();
}

void SignInBLL::Receive_SignIn(const PacketPtr& packet) {
  SignInModel& m = *model;
  PacketReader r(packet);
  // A reply without a result reads as -1 and so counts as a failure.
  m.SignResultData.result = r.ToInt(F::result, -1);
  m.SignResultData.remain_resign = r.ToInt(F::remain_resign);
  m.SignResultData.resign_dia = r.ToInt(F::resign_dia);
  m.SignResultData.day = r.ToInt("diffdays");
  if (m.SignResultData.result != 0) {
    GameLib::ShowSMessageBox(kFailedText, 2);
    return;
  }
  // The day comes from the reply and not from the stored today, so the marks change on the day the
  // server signed.
  const int64_t d = m.SignResultData.day;
  host::GameObject* cell = m.CellOf(d);
  const M::Day* day = m.DayOf(d);
  if (!cell || !day) {
    GameLib::PrintRed("SignInBLL: signed day " + std::to_string(d) + " is not in the week");
    return;
  }
  // These two marks are switched in place, which spares a new status request and a full redraw.
  Show(Entry(cell, M::kSigned), true);
  Show(Entry(cell, M::kToday), false);
  GameFunction::ShowObtained(script_bll, {.car = GameFunction::CarItem(day->itemId),
                                          .tips = host::Value(host::ValueList{host::Value(
                                              host::Record{{"id", day->itemId}, {"count", day->itemCount}})}),
                                          .tipType = Tip(GameValue::EnumTipWindowType::Rewards)});
}

}  // namespace paddock
