// The seven-day sign-in popup (View_SignIn), opened by the hub over itself with a
// CallBackRed: it asks for the sign-in status itself, draws the seven days with their states
// and rewards, names the big rewards of days 2, 3 and 7 and shows the next of them as a car
// turned by drags and zoomed by pinches; today's cell signs in; closing calls CallBackRed.
#pragma once

#include <cstdint>

#include "Logic/Network.h"
#include "Tools/ReplyWatch.h"
#include "View/SignIn/SignInModel.h"
#include "host/Gesture.h"

namespace paddock {

class SignInBLL : public ScreenOf<SignInModel> {
 public:
  using Button = SignInModel::controller_type;
  static constexpr const char* kExpiredText = "已过期，无法签到";
  static constexpr const char* kFailedText = "签到失败";
  static constexpr const char* kOwner = "SignInBLL";
  static constexpr double kMinScale = 0.5;
  static constexpr double kMaxScale = 0.7;

  void CallBack_RequestStatus(const PacketPtr& packet);
  void OnDragMove(const host::GestureInfo& gesture);
  void OnPinchMove(const host::GestureInfo& gesture);
  // The holder's next scale for a pinch delta.
  static double PinchScale(double scale, double delta);
  // The big-reward tip (0, 1, 2 for days 2, 3, 7) that today selects.
  static size_t SelectedTip(int64_t today);

  const SignInModel* state() const { return model.get(); }
  host::GameObject* car() const { return car_.get(); }

 protected:
  void Init_MsgCallback() override;
  void Init_Param() override;
  void Init_Data() override;
  void OnDestroy() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 private:
  void Receive_Status(const PacketPtr& packet);
  void Receive_SignIn(const PacketPtr& packet);
  void DrawDays();
  void DrawBigRewards();
  void OnCarLoadOver(uint64_t load, const host::GameObjectPtr& car, const host::Value& record);
  void Click_Day(const std::string& dayText);
  void Click_Close();
  void ShowItemTips(int64_t day);

  Subscription callback_;
  ReplyWatch replies_;  // the status and sign requests go without the wait overlay
  uint64_t carLoad_ = 0;
  host::GameObjectPtr car_;
};

}  // namespace paddock
