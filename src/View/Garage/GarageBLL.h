// The garage (View_Garage) over the garage scene Map_PDK_Garage: one screen over one model
// (GarageModel), whose features are components owning one concern each and sharing the model
// by reference: the rooms with their titles and back order, the car display with the four
// camera screens, the inventory with the workshop backpack, and the benches of the workshop,
// the change of car and close-up, the line-up, paint, pendants and guides. The screen itself
// holds the lifecycle, the click lock and the click dispatcher, and the garage protocol: one
// request builder and the routing of every garage reply (GarageMessages.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Logic/Network.h"
#include "Tools/ReplyWatch.h"
#include "View/Garage/GarageBackPack.h"
#include "View/Garage/GarageCarDisplay.h"
#include "View/Garage/GarageChangeCar.h"
#include "View/Garage/GarageGuides.h"
#include "View/Garage/GarageLineUp.h"
#include "View/Garage/GarageModel.h"
#include "View/Garage/GarageRooms.h"
#include "View/Garage/GarageWorkshop.h"
#include "View/Garage/PaintBLL.h"
#include "View/Garage/RefitBLL.h"
#include "host/Value.h"

namespace paddock {

// One argument of a garage request: a number, a text or a list of numbers.
using GarageRequestArg = host::Value;

class GarageBLL : public ScreenOf<GarageModel> {
 public:
  static constexpr const char* kViewName = "View_Garage";
  using Controller = host::ScriptFramework_Controller;

  GarageBLL();
  ~GarageBLL() override;

  // --- the garage protocol (GarageMessages.cpp) ---
  // Builds and sends every garage request: the fields of the request row of (main, sub) from
  // the arguments (a pair without a row goes out without fields, and no answer is awaited).
  void Request_GARAGEINVENTORY_ComposeItem(int main, int sub, const std::vector<GarageRequestArg>& args = {});
  // The one packet callback of both garage main ids.
  void CallBack_Garage(const PacketPtr& packet);
  // A request the host sent for the garage awaits its garage answer too.
  void AwaitAnswer() { replies_.Sent(); }
  // Both the shown and the driven car become the record of that id in the host's car list;
  // an id not in the list leaves both as they were.
  void RefreshCar(int64_t carId);

  // --- rooms, the hook of the private chat, the guides ---
  void SetObjStateByRoomId(std::optional<int> roomId = std::nullopt, Controller* controller = nullptr) {
    rooms_.SetObjStateByRoomId(roomId, controller);
  }
  void SetTitleName() { rooms_.SetTitleName(); }
  void Click_BackMain() { rooms_.Click_BackMain(); }
  void ShowHideView(bool on);
  // Enters the paint room (the paint button and a paint reply).
  void Click_Paint() { SetObjStateByRoomId(GarageModel::PeiQiJian); }
  void CheckGuide() { guides_.CheckGuide(); }

  // --- the click lock ---
  [[nodiscard]] GarageLock::Hold Lock() { return model->lock.Take(); }
  bool Locked() const { return model && model->isLockAllController(); }

  // The model and the components, for each other and for tests.
  GarageModel& M() { return *model; }
  const GarageModel* state() const { return model.get(); }
  GarageRooms& rooms() { return rooms_; }
  GarageCarDisplay& car() { return car_; }
  GarageBackPack& backPack() { return backPack_; }
  GarageWorkshop& workshop() { return workshop_; }
  GarageChangeCar& changeCar() { return changeCar_; }
  GarageLineUp& lineUp() { return lineUp_; }
  PaintBLL& paint() { return paint_; }
  RefitBLL& refit() { return refit_; }
  GarageGuides& guides() { return guides_; }

  // The toast every garage refusal and failure shows (time 2).
  static void Toast(const std::string& text);

 protected:
  void Init_MsgCallback() override;
  void Init_Data() override;
  void Init_View() override;
  void OnDestroy() override;
  // The lock check and the click sound come first (a locked click plays none), then Dispatch.
  bool PlaysClickSound() const override { return false; }
  void _OnClick_Event(Controller& controller) override;

 private:
  void Dispatch(Controller& controller);

  // One handler per button id (the dispatch table is in GarageBLL.cpp).
  void OnMainCar(Controller&);
  void OnChangeCarRoom(Controller&);
  void OnDriveState(Controller&);
  void OnPaint(Controller&);
  void OnMakeUp(Controller&);
  void OnMakeUp2(Controller&);
  void OnZhiZaoBuJian(Controller&);
  void OnAnZhuangBuJian(Controller&);
  void OnShengJiCheLiang(Controller&);
  void OnPeiJianSimple(Controller&);
  void OnXuanZeBuJian(Controller&);
  void OnQueRenGengHuan(Controller&);
  void OnBackPack(Controller&);
  void OnBackPackLingJian(Controller&);
  void OnBackPackPeiJian(Controller&);
  void OnBackPackBuJian(Controller&);
  void OnBackPackItem(Controller&);
  void OnZuZhuang(Controller&);
  void OnMakeUpSure(Controller&);
  void OnBuJianSimple(Controller&);
  void OnBuJianSelect(Controller&);
  void OnBuJianHeCheng(Controller&);
  void OnCheLiangShengJi(Controller&);
  void OnNewRefit(Controller&);
  void OnPaintSure(Controller&);
  void OnPaintColor(Controller&);
  void OnGuaType(Controller&);
  void OnGuaItem(Controller&);
  void OnScreenB2A(Controller&);
  void OnScreenC2B(Controller&);
  void OnScreenD2C(Controller&);
  void OnScreenA2D(Controller&);
  void OnScreenA2B(Controller&);
  void OnScreenB2C(Controller&);
  void OnScreenC2D(Controller&);
  void OnScreenD2A(Controller&);
  void OnChangeCarSure(Controller&);
  void OnChangeCarSample(Controller&);
  void OnTurnLeft(Controller&);
  void OnTurnRight(Controller&);
  void OnChooseCar(Controller&);
  void OnShouCangCancel(Controller&);
  void OnShouCangSave(Controller&);
  void OnShouCangSelect(Controller&);
  void OnCheLiangShengJi2(Controller&);
  void OnShengJiBuJian(Controller&);
  void OnShengJiBuJianSure(Controller&);
  void OnAnZhuangSure(Controller&);
  void OnCloseAnZhuangChengGong(Controller&);
  void OnShowCarTX(Controller&);
  void OnZhiZaoPeiJian(Controller&);
  void OnBack(Controller&);

  // The quality letter of the shown car ("" without a car or a configuration).
  std::string Quality() const;
  // The kind (1 to 7) of the chosen component-kind button, or none.
  std::optional<int64_t> ChosenKind() const;

  // One handler per garage reply (GarageMessages.cpp).
  void Parse_GarageData(const PacketPtr& packet);
  void Parse_ChangeCar(const PacketPtr& packet);
  void Parse_CarInfo(const PacketPtr& packet);
  void Parse_ChangeColor(const PacketPtr& packet);
  void ParseData_list(const PacketPtr& packet);
  void Parse_ComposeItem(const PacketPtr& packet);
  void Parse_ComposeBuItem(const PacketPtr& packet);
  void Parse_UpdatePartDress(const PacketPtr& packet);
  void Parse_AssembleParts(const PacketPtr& packet);
  void Parse_UpgradeCar(const PacketPtr& packet);
  void Parse_UpBuItem(const PacketPtr& packet);

  GarageRooms rooms_;
  GarageCarDisplay car_;
  GarageBackPack backPack_;
  GarageWorkshop workshop_;
  GarageChangeCar changeCar_;
  GarageLineUp lineUp_;
  PaintBLL paint_;
  RefitBLL refit_;
  GarageGuides guides_;
  Subscriptions packetCallbacks_;
  // The garage's requests go out without the wait overlay: answers that never come still end
  // in the network-error box.
  ReplyWatch replies_;
  // Identifies the hook this opening put into CallGarageActived.
  std::shared_ptr<const int> hookTag_;
};

}  // namespace paddock
