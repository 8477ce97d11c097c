// The garage protocol: the request rows every garage request is built from, the routing of
// every garage reply, and the reply handlers with their result codes, toasts and analytics.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/Network.h"
#include "Logic/PacketReader.h"
#include "Tools/CarGenerateTools.h"
#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageDraw.h"
#include "host/Analytics.h"
#include "host/Garage.h"
#include "host/Items.h"
#include "host/Race.h"

namespace paddock {

namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace AE = host::AmbushEvent;

// --- requests ---

enum class Write { Int, Field };  // SetFieldInt or SetField
// ShownCar and Picks are read from the model at the moment of sending, so callers do not pass them
// as arguments, and they must be up to date in the model before the request is made.
enum class From { Arg, ShownCar, OwnPlayer, Text, Picks };

// One field of a request. The rows are filled by position, so a row that needs text must also give
// a value for arg, as the RequestCarInfo row does with 0.
struct FieldRow {
  std::string_view name;
  Write write;
  From from;
  size_t arg = 0;              // From::Arg: the argument's position (from 0)
  std::string_view text = {};  // From::Text
};

// One request, found by its main and sub id. The fields are written to the packet in the order
// listed, and an empty ambushBefore means that no event is sent with it.
struct RequestRow {
  int main;
  int sub;
  std::vector<FieldRow> fields;
  std::string_view ambushBefore = {};  // sent just before the packet
};

// The table is built on the first call and lives until the program ends, so the sender can keep a
// pointer to one of its rows. A new garage request needs a row here, otherwise it goes out without
// fields.
const std::vector<RequestRow>& Requests() {
  static const std::vector<RequestRow> rows{
      {P::MAIN_GARAGE, P::GARAGE_GetCarList, {}},
      {P::MAIN_GARAGEINVENTORY,
       P::GARAGEINVENTORY_GetInventoryInfo,
       {{F::inventoryType, Write::Field, From::Arg, 0}}},
      {P::MAIN_GARAGEINVENTORY,
       P::GARAGEINVENTORY_ComposeItem,
       {{F::Garage_itemHcId, Write::Int, From::Arg, 0}}},
      {P::MAIN_GARAGEINVENTORY,
       P::GARAGEINVENTORY_ComposeBuItem,
       {{F::Garage_targetItem, Write::Int, From::Arg, 0}, {F::Garage_itemList, Write::Field, From::Arg, 1}},
       AE::CheKu_Makeparts},
      {P::MAIN_GARAGEINVENTORY,
       P::GARAGEINVENTORY_AssembleParts,
       {{F::Garage_partId, Write::Int, From::Arg, 0},
        {F::inventoryItemId, Write::Int, From::Arg, 1},
        {F::car_id, Write::Int, From::ShownCar}}},
      {P::MAIN_GARAGEINVENTORY,
       P::GARAGEINVENTORY_UpBuItem,
       {{F::car_id, Write::Int, From::ShownCar},
        {"itemIds", Write::Field, From::Picks},
        {F::Garage_partId, Write::Int, From::Arg, 0},
        {F::inventoryItemId, Write::Int, From::Arg, 1}}},
      {P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpgradeCar, {{F::car_id, Write::Int, From::ShownCar}}},
      {P::MAIN_GARAGEINVENTORY,
       P::GARAGEINVENTORY_UpdatePartDress,
       {{F::car_id, Write::Int, From::ShownCar}, {F::Garage_partstring, Write::Field, From::Arg, 0}}},
      {P::MAIN_GARAGE,
       P::GARAGE_RequestChangeColor,
       {{F::car_id, Write::Int, From::ShownCar},
        {F::Garage_CarColor, Write::Int, From::Arg, 0},
        {F::Garage_ColorRGB, Write::Int, From::Arg, 0}}},
      {P::MAIN_GARAGE,
       P::GARAGE_RequestCarInfo,
       {{F::Garage_PlayerID, Write::Field, From::OwnPlayer},
        {F::Garage_CarID, Write::Field, From::ShownCar},
        {F::Garage_Msg, Write::Field, From::Text, 0, "RequestCarInfo"}}},
  };
  return rows;
}

// An integer list argument as the host list the wire carries.
std::optional<host::Value> IntList(const host::Value& v) {
  // A value that is not a list gives none, which the sender treats as a missing field.
  const host::ValueList* l = v.asList();
  if (!l) return std::nullopt;
  std::vector<int64_t> ints;
  for (const host::Value& e : *l) {
    std::optional<int64_t> n = e.toInt();
    // One element that is not an integer rejects the whole list. Dropping it instead would send a
    // shorter list than the player picked.
    if (!n) return std::nullopt;
    ints.push_back(*n);
  }
  return host::NetPacket::IntList(ints);
}

// The value a request field is filled from (nil when it is missing).
host::Value FieldValue(const FieldRow& f, const GarageModel& m, const std::vector<host::Value>& args) {
  // A missing argument or a missing shown car is not reported here. It comes back as an empty
  // value, and the sender's check then stops the request and logs the field's name.
  switch (f.from) {
    case From::Arg:
      return f.arg < args.size() ? args[f.arg] : host::Value();
    case From::ShownCar:
      return m.carShowCurr ? host::Value(m.carShowCurr->car_id) : host::Value();
    case From::OwnPlayer:
      return host::Value(OwnPlayerId());
    case From::Text:
      return host::Value(f.text);
    case From::Picks:
      return host::NetPacket::IntList(m.table_SelectBuItem_ShengJi);
  }
  return {};
}

// --- replies ---

// The reply's result as a number; a missing or non-numeric result reads as none.
std::optional<int64_t> Result(const host::NetPacket& p, std::string_view field) {
  // An empty optional compares unequal to 0, so the handlers' test "result != 0" also takes a
  // reply without a readable result as a failure.
  return p.GetField(field).toInt();
}

// Failure texts by result 1, 2 and 4, and for any other failure.
struct FailureTexts {
  std::string_view one, two, four, other;
  // Only 1, 2 and 4 have their own text. A result of 3, or no result at all, falls through to the
  // last one.
  std::string_view For(std::optional<int64_t> result) const {
    if (result == 1) return one;
    if (result == 2) return two;
    if (result == 4) return four;
    return other;
  }
};
// The four texts are given by position: result 1, 2, 4, then any other. Swapping two of them would
// compile and show the wrong reason.
const FailureTexts kComposeItem{"货币不足,组装失败", "道具不足,组装失败", "数据异常，组装失败",
                                "数据异常，组装失败"};
const FailureTexts kComposeBuItem{"货币不足,组装失败", "零件不足，请去制造间制造", "数据异常，组装失败",
                                  "数据异常，组装失败"};
const FailureTexts kUpgrade{"货币不足,升级失败", "道具不足,升级失败", "过期车辆,升级失败",
                            "数据异常，升级失败"};
const FailureTexts kAssemble{"安装失败", "安装失败", "安装失败", "安装失败"};

void Ambush(std::string_view event) {
  GameFunction::SendDataAmbush(event);
}

void ToastText(std::string_view text) {
  GarageBLL::Toast(std::string(text));
}

// Can be null when the host has no such view model, so the callers test it before use.
host::GarageViewModel* Garage() {
  return Host().Find<host::GarageViewModel>();
}

// A reply without a car id reads as 0. RefreshCar then changes nothing unless a listed car has the
// id 0.
int64_t CarIdOf(const host::NetPacket& p) {
  return p.GetField(F::car_id).toInt().value_or(0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Requests

void GarageBLL::Request_GARAGEINVENTORY_ComposeItem(int main, int sub,
                                                    const std::vector<GarageRequestArg>& args) {
  // The packet is filled locally and leaves only after every field of the row has passed its
  // check. The early return below therefore drops the whole request, with its analytics event and
  // its count in replies_.
  auto packet = host::NetPacket::New();
  const RequestRow* row = nullptr;
  // The scan does not stop at the first match, so if two rows ever shared the same ids, the later
  // one would be used.
  for (const RequestRow& r : Requests())
    if (r.main == main && r.sub == sub) row = &r;
  const std::string ids = std::to_string(main) + "-" + std::to_string(sub);
  // Ids without a row are not an error: the packet is sent empty, and replies_ is not told about
  // it.
  if (row) {
    for (const FieldRow& f : row->fields) {
      host::Value value = FieldValue(f, *model, args);
      // A request without a value it needs is not sent: the server would act on nothing.
      bool ok = true;
      // A list is replaced by its checked wire form before it is written. For example, a
      // ComposeBuItem list of three item ids passes, but the same list with a word in it stops the
      // request.
      if (value.isList()) {
        std::optional<host::Value> list = IntList(value);
        ok = list.has_value();
        if (list) value = *list;
      }
      // Read after the list step, so an Int field given a list or any other value that does not
      // convert to a number is refused.
      std::optional<int64_t> number = value.toInt();
      if (f.write == Write::Int) ok = ok && number.has_value();
      if (f.write == Write::Field) ok = ok && (value.isNumber() || value.isString() || value.isList());
      if (!ok) {
        GameLib::PrintRed(
            "GarageBLL.Request_GARAGEINVENTORY_ComposeItem() " + ids + " lacks " + std::string(f.name),
            GameLib::Shown::Always);
        return;
      }
      if (f.write == Write::Int) {
        packet->SetFieldInt(f.name, *number);
      } else {
        packet->SetField(f.name, value);
      }
    }
    // Sent only now, when all fields have passed, so a refused request leaves no event behind.
    if (!row->ambushBefore.empty()) Ambush(row->ambushBefore);
  }
  Network::GSend(packet, main, sub);
  // The counterpart of Answered() in CallBack_Garage. Requests that have no row are left out of
  // this tracking.
  if (row) replies_.Sent();
}

// ---------------------------------------------------------------------------------------------
// Replies

void GarageBLL::CallBack_Garage(const PacketPtr& packet) {
  using Fn = void (GarageBLL::*)(const PacketPtr&);
  // Each handler has the same signature, so a new reply only needs a row here and a method.
  // Replies whose ids are not in the map are dropped before replies_ is touched.
  static const std::map<std::pair<int, int>, Fn> table{
      {{P::MAIN_GARAGE, P::GARAGE_ResponseCarIdListOK}, &GarageBLL::Parse_GarageData},
      {{P::MAIN_GARAGE, P::GARAGE_RequestChangCurrCarOk}, &GarageBLL::Parse_ChangeCar},
      {{P::MAIN_GARAGE, P::GARAGE_ResponseCarInfo}, &GarageBLL::Parse_CarInfo},
      {{P::MAIN_GARAGE, P::GARAGE_ResponseChangeColorOk}, &GarageBLL::Parse_ChangeColor},
      {{P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_GetInventoryInfoOK}, &GarageBLL::ParseData_list},
      {{P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeItemOK}, &GarageBLL::Parse_ComposeItem},
      {{P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeBuItemOK}, &GarageBLL::Parse_ComposeBuItem},
      {{P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpdatePartDressOK}, &GarageBLL::Parse_UpdatePartDress},
      {{P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_AssemblePartsOK}, &GarageBLL::Parse_AssembleParts},
      {{P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpgradeCarOK}, &GarageBLL::Parse_UpgradeCar},
      {{P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpBuItemOK}, &GarageBLL::Parse_UpBuItem},
  };
  // The handlers use both the packet and the model without testing them again, so this check has
  // to stay ahead of the dispatch.
  if (!packet || !model) return;
  // Any other sub id of the two main ids (the post-race item level-up among them) is not ours.
  auto it = table.find({packet->protocolMain, packet->protocolSub});
  if (it == table.end()) return;
  // Marked before the handler runs, because a handler can send a request of its own, as
  // Parse_AssembleParts does. That request's Sent() then comes after this reply has been settled.
  replies_.Answered();
  (this->*(it->second))(packet);
}

// Points the shown and the driven car at the view model's own object for this id. Both stay as
// they were when the view model is missing or no car matches.
void GarageBLL::RefreshCar(int64_t carId) {
  auto* garage = Garage();
  if (!garage) return;
  for (const auto& car : garage->AllCarVOList) {
    if (car && car->car_id == carId) {
      model->carShowCurr = car;
      model->carDrivingCurr = car;
      return;
    }
  }
}

void GarageBLL::Parse_GarageData(const PacketPtr& packet) {
  car_.Parse_GarageData(*packet);
}

void GarageBLL::Parse_ChangeCar(const PacketPtr& packet) {
  changeCar_.Parse_ChangeCar(*packet);
}

// The packet itself is not read. The shown car is fetched again by its id from the view model's
// list, and the component page is redrawn from that.
void GarageBLL::Parse_CarInfo(const PacketPtr&) {
  GarageModel& m = *model;
  if (m.carShowCurr) RefreshCar(m.carShowCurr->car_id);
  // Without a chosen kind there is no component page to draw again.
  if (m.Current_Controller_ItemBuJian) workshop_.SetObjsState_BuJian(m.Current_Controller_ItemBuJian.get());
  GameLib::SetGameObjectActive(m.objBackPack, false);
}

void GarageBLL::Parse_ChangeColor(const PacketPtr& packet) {
  paint_.Parse_ChangeColor(*packet);
}

void GarageBLL::ParseData_list(const PacketPtr& packet) {
  backPack_.ParseData_list(*packet);
}

void GarageBLL::Parse_ComposeItem(const PacketPtr& packet) {
  std::optional<int64_t> result = Result(*packet, F::result);
  if (result != 0) {
    ToastText(kComposeItem.For(result));
    Ambush(AE::CheKu_AssemblyFailed);
    return;
  }
  // Read now and captured by value, so the success panel does not need the packet once the arm
  // animation has been started.
  const int64_t id = packet->GetField(F::Garage_targetItem).toInt().value_or(0);
  car_.PlayAnimation_ShouBi(
      model->table_anim_shouBi,
      [this, id] { workshop_.InitPanel_UIRoot2D_ZuZhuangChengGong(GarageModel::kParts, id); }, true);
  Ambush(AE::CheKu_AssemblySuccess);
}

void GarageBLL::Parse_ComposeBuItem(const PacketPtr& packet) {
  // Unlike the quality below, a missing target does not stay empty: the callback stores 0 for it.
  const std::optional<int64_t> target = packet->GetField("targetItem").toInt();
  std::optional<int64_t> result = Result(*packet, F::result);
  if (result != 0) {
    ToastText(kComposeBuItem.For(result));
    Ambush(AE::CheKu_MakepartsFailed);
    return;
  }
  const std::optional<int64_t> quality = packet->GetField(F::Garage_new_quality).toInt();
  car_.PlayAnimation_ShouBi(
      model->table_anim_shouBi,
      [this, target, quality] {
        auto& needs = model->table_HeChengBuJianNeeds;
        // The record may not exist yet, and the target needs a place to be stored. It is written
        // before the panel call so that the panel can find it.
        if (!needs) needs = GarageModel::HeChengBuJianNeeds{};
        needs->target = target.value_or(0);
        workshop_.InitPanel_UIRoot2D_ZuZhuangChengGong(GarageModel::kComponents, std::nullopt, quality);
      },
      true);
  Ambush(AE::CheKu_MakepartsSuccess);
}

void GarageBLL::Parse_UpdatePartDress(const PacketPtr& packet) {
  refit_.Parse_UpdatePartDress(*packet);
}

void GarageBLL::Parse_AssembleParts(const PacketPtr& packet) {
  if (Result(*packet, F::result) != 0) {
    Ambush(AE::Cheku_InstallPartsFailed);
    ToastText(kAssemble.For(Result(*packet, F::result)));
    return;
  }
  workshop_.ShowInstallSuccess();
  Ambush(AE::CheKu_InstallPartsSuccess);
  // Asks for the car's data again after the install. The reply comes back through Parse_CarInfo,
  // which refreshes the car and hides the backpack. Without a shown car this request is refused
  // and logged.
  Request_GARAGEINVENTORY_ComposeItem(P::MAIN_GARAGE, P::GARAGE_RequestCarInfo);
  Toast("安装成功");
}

void GarageBLL::Parse_UpgradeCar(const PacketPtr& packet) {
  GarageModel& m = *model;
  std::optional<int64_t> result = Result(*packet, F::result);
  if (result != 0) {
    Ambush(AE::CheKu_RiseCarFailed);
    ToastText(kUpgrade.For(result));
    return;
  }
  // Both are hidden before the mechanical arm starts, not in its callback. The rest of the success
  // work waits for the callback.
  GameLib::SetGameObjectActive(m.obj_Black_Main, false);
  GameLib::SetGameObjectActive(m.objShengJiCheLiang2, false);
  car_.PlayAnimation_ShouBi(
      m.table_anim_jiXieShou,
      [this, packet] {
        Toast("升级成功");
        // The view model gets the reply before RefreshCar looks through its list, so the model
        // picks up the car as it stands after the update. The order must stay.
        if (auto* garage = Garage()) garage->ResponseCarInfo(*packet, 2);
        RefreshCar(CarIdOf(*packet));
        Click_BackMain();
        workshop_.InitCarInfo_ShengJi(2);
        Ambush(AE::CheKu_RiseCarSuccess);
      },
      true);
}

// Component upgrade. No animation is played here, so the toast, the car update and the redraw all
// happen inside the handler, unlike in Parse_UpgradeCar.
void GarageBLL::Parse_UpBuItem(const PacketPtr& packet) {
  GarageModel& m = *model;
  std::optional<int64_t> result = Result(*packet, F::result);
  if (result != 0) {
    ToastText(kUpgrade.For(result));
    Ambush(AE::CheKu_RunPartsFailed);
    return;
  }
  Toast("升级成功");
  if (auto* garage = Garage()) garage->ResponseCarInfo(*packet, 1);
  RefreshCar(CarIdOf(*packet));
  if (m.Current_Controller_ItemBuJian) workshop_.SetObjsState_BuJian(m.Current_Controller_ItemBuJian.get());
  Ambush(AE::CheKu_RunPartsSuccess);
}

}  // namespace paddock
