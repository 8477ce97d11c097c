// The shop: goods in four tabs (dress with twelve sub-types, cars, car props, emotes), dress
// goods tried on a driver of either sex into a try-on basket, cars shown with their parts and
// class badge, emotes played on the driver, a stage the drag turns, the raise button lifts
// and the full 3D view shows close up, and purchases of one goods or of the basket with their
// price options. The shop never changes what the player wears and sends no equip request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Dal/LoginDal.h"
#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Logic/Network.h"
#include "Logic/PacketReader.h"
#include "Tools/ReplyWatch.h"
#include "View/ShoppingMall/ShoppingMallModel.h"
#include "host/Gesture.h"

namespace paddock {

class ShoppingMallBLL : public ScreenOf<ShoppingMallModel> {
 public:
  using Button = ShoppingMallModel::controller_type;
  static constexpr const char* kStandby = "Standby_0";
  static constexpr double kLiftSpeed = 0.5;  // units per second
  static constexpr double kRoleLow = 0, kRoleHigh = 1.2, kCarLow = 2.15, kCarHigh = 2.8;
  // Leaving the full view: the stand moves back for this long before the camera leaves.
  static constexpr double kLeaveSeconds = 0.3;
  static constexpr host::Vector3 kRoleHome{-1.11, 0.3, 0}, kCarHome{-0.67, 2.512, 2.49};

  // Hours as days: whole numbers without decimals (168 gives "7", 36 gives "1.5").
  static std::string Days(int64_t hours);
  // A price option's label: on the car-prop tab its count and "个", else "永久" for good or
  // the days and "天".
  static std::string OptionLabel(const host::ShopItem& option, int mainType);
  // The tips text of a bought item of a car, clothes or emote: "(永久)" or "(<days>天)".
  static std::string ValidityText(int64_t hours);

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  // A click while a car loads is dropped without its sound (Close still goes through).
  bool PlaysClickSound() const override { return !model || !model->isLockAllController(); }
  void CallBack_ShoppingMall(const PacketPtr& packet);
  void ChangeSexOK(const PacketPtr& packet);

  const ShoppingMallModel* state() const { return model.get(); }

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  // --- tabs and the goods list ---
  void OpenDress();
  void OpenCar();
  void OpenOther(int mainType);
  void MarkTab(int mainType);
  void ChooseSubType(int number);
  void ResetGrid_Dress();
  void SetSampleItemData(host::GameObject& cell, const ShoppingMallModel::ClickRecord& record);
  void UpdateDataGrid_Dress();
  void OnClick_Main_Item(int64_t index);
  void TryOn(host::GameObject& cell, const ShoppingMallModel::ClickRecord& record);
  void ReInitDefaultClothes();
  void RequestChangeSex(int sex);
  void Redraw();
  void ShowDetails(const host::TemplateItemInfo* item);
  void Click_Close();
  const ShoppingMallModel::ClickRecord* RecordOf(const host::ScriptFramework_Controller& controller) const;

  // --- the stage ---
  void SetCarOrRoleState(bool car);
  void LoadCar(int64_t carId, host::CarVO record);
  void OnCarLoadOver(uint64_t load, const host::GameObjectPtr& car);
  void PlayEmote(const ShoppingMallModel::ClickRecord& record);
  void ResetAngles();
  void OnDragMove(const host::GestureInfo& gesture);
  void Click_LongTap(const std::string& direction);
  void Click_Enter3D();
  void Click_CloseEnter3D();
  void LeaveAfterTween(bool car, const std::weak_ptr<host::GameObject>& stand);
  void OnCameraMoveEnd(host::UI3DBgSubViewCtrl& view);

  // --- purchase ---
  void OnClick_Main_BuyItem(const ShoppingMallModel::ClickRecord& record);
  void OnClick_Main_PriceType(int number);
  void OnClick_Main_BuySure();
  void InitBuyALLDetails(bool checkSex);
  void AddBuyAllRow(host::GameObject& grid, host::GameObject& templ, int slot, const host::ShopGoods& goods,
                    const host::TemplateItemInfo* item);
  void OnClick_SelectType(const host::ScriptFramework_Controller& controller);
  void OnClick_DeleteItem(const host::ScriptFramework_Controller& controller);
  void OnClick_Main_BuyAllSure();
  void OnClick_UsePaymentMethod();
  void CountAllMoney();
  void BuyItemByList(const std::vector<int64_t>& shopItemIds, const std::vector<int64_t>& counts,
                     const std::vector<int64_t>& templateIds, bool useGold, bool useTicket, int64_t single,
                     const std::vector<int64_t>& frees);
  void Receive_BuyOK(const PacketReader& reply);
  void Receive_BuyFailed(const char* toast);

  static constexpr const char* kResKey = "ShoppingMall";
  Subscription shopCallback_;
  LoginDal::Slot account_;
  // The requests go out without the wait overlay: the screen keeps its time-out itself.
  ReplyWatch replies_;
  std::string resKey_;  // the key in force before the shop
};

}  // namespace paddock
