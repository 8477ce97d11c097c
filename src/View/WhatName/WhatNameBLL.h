// The naming popup: a story step opens it and waits; the player's name is checked, sent, and
// once the server accepts it the story goes on and the popup closes. The request goes out
// without the wait overlay, so the popup keeps the overlay's time-out itself: no reply within
// 15 s (a lost link) raises the network-error box.
#pragma once

#include <string>

#include "Dal/LoginDal.h"
#include "Tools/TimeCounter.h"
#include "View/WhatName/WhatNameModel.h"

namespace paddock {

class WhatNameBLL : public ScreenOf<WhatNameModel> {
 public:
  enum Button { sign = 1 };

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  WhatNameModel* GetModel() { return model.get(); }
  void Click_ChangeName();
  void CallBack_Receive(const PacketPtr& packet);
  void CallBack_Fail(const PacketPtr& packet);

 protected:
  void Init_MsgCallback() override;
  void Init_View() override;
  void OnDestroy() override;

 private:
  LoginDal::Slot accountSlot_, errorSlot_;
  TimeCounter::Handle replyTimeout_;
  std::string sentName_;  // the name the server is asked to accept
};

}  // namespace paddock
