// The login screen View_Login: account and password with registration, or the channel SDK;
// the game-server hand-over and role login; the routing after role login.
#pragma once

#include <string>

#include "Dal/LoginDal.h"
#include "View/Login/LoginModel.h"

namespace paddock {

class LoginBLL : public ScreenOf<LoginModel> {
 public:
  enum Button {
    register_ = 1,
    login = 2,
    close = 3,
    registerOver = 4,
    accountRegister = 5,
    passwordRegister = 6,
    passwordRepetitionRegister = 7,
    sdkLogin = 8,
    sdkEnter = 9,
    back = 10
  };

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  LoginModel* GetModel() { return model.get(); }

  // The channel SDK's answer.
  void CallBack(const std::string& text);
  void Click_EnterGame();
  void Click_RegisterSend();
  void CallBack_ReceiveAccount(const PacketPtr& packet);
  void CallBack_FailAccount(const PacketPtr& packet);
  void Parse_Data(const host::NetPacket& packet);
  void Parse_RoleOver(const PacketPtr& packet);
  void Judge_LoadState();
  // After the career data: the guide race, or the lobby with the hub or the chapter screen.
  // `caller` is this screen's host object, or none when the screen is gone.
  static void OnEnterGame(host::ScriptFramework_BLL* caller);
  void Load_SelectSex(const std::string& accountName);
  void MessageBox();
  void BackToPreload();

 protected:
  void Init_MsgCallback() override;
  void Init_View() override;
  void OnDestroy() override;

 private:
  void StartSdkLogin();
  void OnLoginOk(const PacketPtr& packet);
  bool ServerUnderMaintenance() const;
  LoginDal::Slot accountSlot_, errorSlot_;
};

}  // namespace paddock
