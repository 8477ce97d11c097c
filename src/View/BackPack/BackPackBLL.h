// The home room's wardrobe, in two variants over one model: View_BackPack_Home
// (BackPack_Home_BLL, home button 3, starts on the dress tab) and View_BackPack_Prop
// (BackPack_Prop_BLL, home button 7, starts on the props tab). Clothes and actions are put on
// and taken off with a tap, props looked at and used, the driver's sex changed through the
// server, the driver turned, raised and lowered and seen close up; both close to View_Home.
#pragma once

#include <cstdint>
#include <string>

#include "Dal/LoginDal.h"
#include "Logic/Network.h"
#include "View/BackPack/LBackPackModel.h"
#include "host/Gesture.h"

namespace paddock {

class BackPackBLL : public ScreenOf<LBackPackModel> {
 public:
  using Button = LBackPackModel::controller_type;
  using Tab = LBackPackModel::Tab;
  static constexpr const char* kNotOpenText = "该功能暂未开启";
  static constexpr const char* kUseOkText = "使用礼包成功";
  static constexpr const char* kUseFailedText = "使用礼包错误";
  static constexpr const char* kExpired = "已过期";
  static constexpr const char* kStandby = "Standby_0";
  static constexpr const char* kIconOwner = "ShoppingMallBLL";

  void CallBack_Home_BeiBao(const PacketPtr& packet);
  void ChangeSexOK(const PacketPtr& packet);
  void OnDragMove(const host::GestureInfo& gesture);
  void CallBackLoadRole(host::ActorView* figure);
  void PlayAnimationByTemplateId(const std::optional<host::TemplateItemInfo>& item);

  const LBackPackModel* state() const { return model.get(); }
  bool sexPending() const { return sexPending_; }

 protected:
  // The dress-tab variant (true) or the props-tab variant.
  virtual bool DressVariant() const = 0;

  void Init_MsgCallback() override;
  void Init_View() override;
  void OnDestroy() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 private:
  void OnInitModel();
  void PlayShow();
  void MakeList(const host::BagItemList& list);
  void FillRow(LBackPackModel::RowRecord& record, size_t index);
  bool Listed(const host::PersonInfo_BagItemVo& item) const;
  void MarkTab(host::GameObject* tab);
  void ShowRoles(bool on);
  void OnClick_Main_Dress(host::GameObject* subType);
  void OnClick_Main_Props();
  void OnClick_Main_Action();
  void OnClick_Main_DressType(host::GameObject* subType);
  void OnClick_Main_Item(size_t index);
  void OnClick_Main_SeeDetails(size_t index);
  void OnClick_Main_UseItem(const host::ScriptFramework_Controller& controller);
  void Click_DressTab();
  void Click_SubType(host::GameObject* control);
  void UpdateDataGrid_Dress();
  void RequestPutOnClothes(const host::PersonInfo_BagItemVo& item);
  void RequestTakeoffClothes(const host::PersonInfo_BagItemVo& item);
  void RequestChangeSex(int sex);
  void ChangeSexRefused(const PacketPtr& packet);
  void Receive_Equip();
  void Receive_UseItem(const PacketPtr& packet);
  void Receive_Resolve(const PacketPtr& packet);
  void CallBack_Close();
  void ShowSexSwitches();
  void ShowGlamour();
  void Click_Enter3D();
  void Click_CloseEnter3D();
  void LeaveAfterTween();
  void Click_LongTap(const std::string& direction);
  void OnMoveScrollViewSubDressUp(double step);
  void Click_Close();
  static int64_t IndexOf(const host::ScriptFramework_Controller& controller);

  Subscription inventory_;
  LoginDal::Slot account_;
  LoginDal::Slot accountError_;  // held only while a sex change is pending
  bool sexPending_ = false;
  uint64_t preview_ = 0;  // the action preview whose return to idle is due
};

class BackPack_Home_BLL : public BackPackBLL {
 protected:
  bool DressVariant() const override { return true; }
};

class BackPack_Prop_BLL : public BackPackBLL {
 protected:
  bool DressVariant() const override { return false; }
};

}  // namespace paddock
