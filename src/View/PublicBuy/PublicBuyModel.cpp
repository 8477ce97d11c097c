/*
 * Binds the buy dialog's control list to typed pointers and gives its buttons their click ids
 * while the model is built.
 */
#include "View/PublicBuy/PublicBuyModel.h"

#include "View/PublicBuy/PublicBuyBLL.h"

namespace paddock {

PublicBuyModel::PublicBuyModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                               const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  labelName = Get<host::UILabel>(0);
  textureIcon = Get<host::UITexture>(1);
  checkedBox = Get<host::CheckedBox>(2);
  for (int k = 1; k <= kOffers; ++k) {
    Offer& offer = offers[static_cast<size_t>(k - 1)];
    // Offer 3 takes 9, 10 and 11, which ends right before the close button at 12.
    size_t at = static_cast<size_t>(3 * k);
    offer.object = Button(at, PublicBuyBLL::ticket);
    // The three offers share the click id ticket, so this text is what tells them apart.
    offer.object->GetComponent<host::ScriptFramework_Controller>()->paramString = std::to_string(k);
    offer.labelPrice = Get<host::UILabel>(at + 1);
    offer.labelCount = Get<host::UILabel>(at + 2);
  }
  Button(12, PublicBuyBLL::close);
  Button(13, PublicBuyBLL::buy);
  Button(14, PublicBuyBLL::cancel);
}

}  // namespace paddock
