/*
 * Offers one item in up to three package sizes and buys the chosen one. Init_Data looks up the
 * item and its shop record, fills the slots and selects the first; ChooseOffer keeps the selection
 * in the model, and Click_buy turns it into a request. The answer arrives in ReceiveShop, which
 * reports the result, tells a waiting caller about a success and closes the window.
 */
#include "View/PublicBuy/PublicBuyBLL.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/SLoadingTools.h"
#include "host/Items.h"
#include "host/Net.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_PublicBuy", PublicBuyBLL);

// Subscribes to the whole shop protocol, so messages for other shop actions arrive as well and
// ReceiveShop has to sort them out.
void PublicBuyBLL::Init_MsgCallback() {
  shopCallback_ =
      Network::SubscribeMsgCallback<&PublicBuyBLL::ReceiveShop>(Protocal::MAIN_SHOPPINGMALL, this);
}

// Two lookups in a row: propId leads to the item template, whose id leads to the shop record. If
// either fails, the reason is printed and no offer is selected here.
void PublicBuyBLL::Init_Data() {
  auto& host = Host();
  const std::string id = std::to_string(model->propId);
  const host::TemplateItemInfo* item = nullptr;
  if (auto* items = host.Find<host::ItemTemplateConfig>()) {
    auto it = items->m_Defines.find(model->propId);
    if (it != items->m_Defines.end()) item = &it->second;
  }
  if (!item) {
    model->labelName->text.clear();
    GameLib::Print("获得物品错误 model.propId:" + id);
    return;
  }
  model->itemName = item->m_itemName;
  model->labelName->text = item->m_itemName;
  if (host::GameObjectPtr tex = GameFunction::LoadTextureAb(kOwner, "Icon/" + item->m_pic))
    model->textureIcon->mainTexture = tex->name();

  auto* shop = host.Find<host::ShopDataManager>();
  const host::ShopRecord* record = shop ? shop->GetItemInfoByTemplateId(item->m_templateId) : nullptr;
  if (!record) {
    GameLib::Print("获得商品Id错误 model.propId:" + id);
    return;
  }
  model->listShopItem = record->ShopItemList;
  // Built for three offers; the slots of offers the record lacks stay hidden.
  for (size_t k = 0; k < model->offers.size(); ++k) {
    PublicBuyModel::Offer& slot = model->offers[k];
    bool has = k < model->listShopItem->size();
    GameLib::SetGameObjectActive(slot.object, has);
    if (!has) continue;
    const host::ShopItem& offer = (*model->listShopItem)[k];
    slot.labelPrice->text = std::to_string(offer.m_currencyNeeded);
    slot.labelCount->text = std::to_string(offer.m_count) + "个";
  }
  // Comes last because ChooseOffer reads listShopItem. With an empty record it ends with no
  // selection.
  ChooseOffer(1);
}

// Clears the old choice first, so a number without an offer leaves buyIndex at -1 and Click_buy
// refuses. Numbers count from 1: choosing 2 reads entry 1 of the list and stores buyIndex 2.
void PublicBuyBLL::ChooseOffer(int number) {
  model->checkedBox->ClickShowOne(number);
  model->needCount = 0;
  model->buyCount = 0;
  model->buyIndex = -1;
  if (!model->listShopItem || number < 1 || number > PublicBuyModel::kOffers ||
      static_cast<size_t>(number) > model->listShopItem->size()) {
    return;
  }
  const host::ShopItem& offer = (*model->listShopItem)[static_cast<size_t>(number - 1)];
  model->needCount = offer.m_currencyNeeded;
  model->buyCount = offer.m_count;
  model->buyIndex = number;
}

void PublicBuyBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case close:
    case cancel:
      DestroySelf();
      break;
    case buy:
      Click_buy();
      break;
    case ticket: {
      // The slot number comes as text. "2" selects the second offer, while "0" or something that
      // is no number becomes -1 and clears the selection.
      std::optional<int64_t> n = host::Value(controller.paramString).toInt();
      ChooseOffer(n && *n >= 1 && *n <= PublicBuyModel::kOffers ? static_cast<int>(*n) : -1);
      break;
    }
    default:
      break;
  }
}

void PublicBuyBLL::Click_buy() {
  // Also stops an offer whose count is 0. The player's balance is not compared with the price
  // here; a shortage comes back as STORE_NotEnoughCurrency.
  if (model->buyCount == 0 || model->buyIndex == -1) {
    GameLib::ShowSMessageBox("请正确选择数量");
    return;
  }
  if (!model->listShopItem) return;
  const host::ShopItem& offer = (*model->listShopItem)[static_cast<size_t>(model->buyIndex - 1)];
  SLoadingTools::Show();
  auto packet = host::NetPacket::New();
  packet->SetField(FieldName::shopItemIds, IntList({offer.m_shopItemId}));
  // Counts packages, not pieces: for an offer of 10 pieces the request still says 1, while the
  // success message shows buyCount, x10.
  packet->SetField(FieldName::countList, IntList({1}));
  packet->SetField(FieldName::templateIds, IntList({model->propId}));
  packet->SetField(FieldName::useGold, false);
  packet->SetField(FieldName::useTicket, false);
  packet->SetFieldInt(FieldName::single, 0);
  packet->SetField(FieldName::frees, IntList({0}));
  Network::GSend(packet, Protocal::MAIN_SHOPPINGMALL, Protocal::STORE_BuyItemByList);
}

// The three answers to a purchase fall through to DestroySelf, failures included. Other messages
// return early and leave the window and the loading display alone.
void PublicBuyBLL::ReceiveShop(const PacketPtr& packet) {
  if (!packet || !model) return;
  switch (packet->protocolSub) {
    case Protocal::STORE_BuyItemByListOK: {
      SLoadingTools::Dismiss();
      const host::ValueList* bought = packet->GetField(FieldName::shopItemList).asList();
      // An OK answer with a missing or empty item list is reported as a failed purchase, and the
      // callback is not fired.
      if (bought && !bought->empty()) {
        GameLib::ShowSMessageBox(model->itemName + "x" + std::to_string(model->buyCount) + " 购买成功");
        // Hands the number of pieces to whoever waits for the purchase, before the window closes.
        GameFunction::CallDelegate().FireOnce(GameFunction::Slot::CallBackBuy,
                                              {host::Value(model->buyCount)});
      } else {
        GameLib::ShowSMessageBox("购买失败");
      }
      break;
    }
    case Protocal::STORE_NotEnoughCurrency: {
      SLoadingTools::Dismiss();
      int64_t code = packet->GetField(FieldName::rtCode).asInt();
      // Only these three codes have a text; with another code the window closes without a message.
      if (code == -1) GameLib::ShowSMessageBox("金币不足");
      if (code == -2) GameLib::ShowSMessageBox("钻石不足");
      if (code == -12) GameLib::ShowSMessageBox("点券不足");
      break;
    }
    case Protocal::STORE_BuyItemFailed: {
      SLoadingTools::Dismiss();
      GameLib::Print(
          "61-7 购买失败 数据配置异常 rtCode:" + packet->GetField(FieldName::rtCode).toDebugString() +
          ",rtMsg:" + packet->GetField(FieldName::rtMsg).asString());
      GameLib::ShowSMessageBox("数据异常 购买失败");
      break;
    }
    default:
      return;
  }
  DestroySelf();
}

// Ends the subscription with the window, since the callback is bound to this object.
void PublicBuyBLL::OnDestroy() {
  shopCallback_.Reset();
}

}  // namespace paddock
