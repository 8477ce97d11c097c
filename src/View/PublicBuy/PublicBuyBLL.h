// The one-item buy dialog: sells the map-challenge ticket in one of its shop
// offers without leaving the current screen. The opener sets the CallBackBuy
// slot first; a purchase that bought something fires it once with the offer's
// quantity. Every answer closes the dialog.
#pragma once

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Logic/Network.h"
#include "View/PublicBuy/PublicBuyModel.h"

namespace paddock {

class PublicBuyBLL : public ScreenOf<PublicBuyModel> {
 public:
  enum Button { close = 1, buy = 2, cancel = 3, ticket = 4 };
  static constexpr const char* kOwner = "PublicBuyBLL";

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  void ReceiveShop(const PacketPtr& packet);
  const PublicBuyModel* state() const { return model.get(); }

 protected:
  void Init_MsgCallback() override;
  void Init_Data() override;
  void OnDestroy() override;

 private:
  void ChooseOffer(int number);
  void Click_buy();

  Subscription shopCallback_;
};

}  // namespace paddock
