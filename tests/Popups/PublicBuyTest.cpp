/*
 * Checks the purchase dialog for one item, from the chosen offer to the server's answer. Opening
 * fills up to three offers from the shop record and chooses the first; a click on an offer changes
 * index and count, and Buy sends one request. A successful answer shows a toast, closes the dialog
 * and calls the CallBackBuy slot with the quantity, after which the slot is empty. A refusal
 * closes the dialog too but leaves the slot set. Tests prepare the simulated shop and server first
 * and let the clock run with Settle before they look at results.
 */
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "PopupsFixture.h"
#include "View/PublicBuy/PublicBuyBLL.h"
#include "host/Items.h"
#include "sim/Server/Popups.h"
#include "sim/SimPopups.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

class PublicBuyTest : public PopupsTest {
 protected:
  // The slot is cleared first, so that only the test's recorder is in it. The recorder stores -1
  // for a call without arguments, which therefore cannot pass for a quantity.
  void SetUp() override {
    PopupsTest::SetUp();
    GameFunction::CallDelegate().Clear(GameFunction::Slot::CallBackBuy);
    GameFunction::CallDelegate().Set(GameFunction::Slot::CallBackBuy, [this](const host::ValueList& args) {
      bought.push_back(args.empty() ? -1 : args[0].asInt());
      return host::Value();
    });
  }
  sim::SimShopDataManager& shop() {
    return static_cast<sim::SimShopDataManager&>(host.Get<host::ShopDataManager>());
  }
  sim::PopupsServer& serverState() { return server().State<sim::PopupsServer>(); }
  PublicBuyBLL* buy() { return Screen<PublicBuyBLL>("View_PublicBuy"); }
  const PublicBuyModel& m() { return *buy()->state(); }
  void OpenBuy() {
    GameLib::LoadView("View_PublicBuy");
    ASSERT_NE(buy(), nullptr);
  }
  // Offers are numbered from 1, as in the dialog, while the array starts at 0.
  bool Choose(int offer) { return views().ClickObject(*m().offers[static_cast<size_t>(offer - 1)].object); }
  // A ticket control the view does not have (an offer number the dialog was not built for).
  bool ChooseText(const std::string& number) {
    auto* c = views().FindView("View_PublicBuy")->gameObject()->AddChild("odd_offer_" + number);
    // Carries the same ticket id as a real offer, so the click takes the normal path and only the
    // text in paramString differs.
    auto& controller = c->AddComponent<host::ScriptFramework_Controller>();
    controller.paramInt = PublicBuyBLL::ticket;
    controller.paramString = number;
    return views().ClickObject(*c);
  }
  // Lists a field's entries as integers. A field that holds no list gives an empty vector, which
  // then fails the comparison with the expected entry.
  std::vector<int64_t> First(const host::NetPacket& p, std::string_view field) {
    std::vector<int64_t> out;
    if (auto* l = p.GetField(field).asList())
      for (auto& v : *l) out.push_back(v.asInt());
    return out;
  }

  std::vector<int64_t> bought;
};

TEST_F(PublicBuyTest, OpensWithThreeOffersAndTheFirstChosen) {
  OpenBuy();
  EXPECT_EQ(m().labelName->text, "Challenge ticket");
  EXPECT_EQ(m().textureIcon->mainTexture, "item_ticket");
  const char* prices[] = {"20", "90", "160"};
  const char* counts[] = {"1个", "5个", "10个"};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(m().offers[k].labelPrice->text, prices[k]);
    EXPECT_EQ(m().offers[k].labelCount->text, counts[k]);
  }
  // The first offer is chosen without a click, so needCount is its price of 20 and Buy can be
  // pressed at once.
  EXPECT_EQ(m().checkedBox->marked, 1);
  EXPECT_EQ(m().buyIndex, 1);
  EXPECT_EQ(m().buyCount, 1);
  EXPECT_EQ(m().needCount, 20);
}

TEST_F(PublicBuyTest, EachOfferBuysItsShopItemOnceAndHandsBackItsQuantity) {
  struct Case {
    int offer;
    int64_t shopItemId, count;
  };
  // An offer is one shop item that holds several tickets. Offer 2 sends shop item 102 with a count
  // of 1, and 5 is the quantity that is displayed, toasted and handed back.
  for (Case c : {Case{1, 101, 1}, Case{2, 102, 5}, Case{3, 103, 10}}) {
    SCOPED_TRACE(c.offer);
    // The balance is set anew each round, so no round depends on what an earlier purchase left.
    serverState().diamond = 1000;
    bought.clear();
    // A successful purchase empties the slot, so each round has to register the recorder again.
    GameFunction::CallDelegate().Set(GameFunction::Slot::CallBackBuy, [this](const host::ValueList& args) {
      bought.push_back(args.empty() ? -1 : args[0].asInt());
      return host::Value();
    });
    OpenBuy();
    ASSERT_TRUE(Choose(c.offer));
    EXPECT_EQ(m().checkedBox->marked, c.offer);
    EXPECT_EQ(m().buyCount, c.count);
    ASSERT_TRUE(Click("View_PublicBuy", PublicBuyBLL::buy));
    Settle();
    const sim::ServerRequest* req = server().Last(P::MAIN_SHOPPINGMALL, P::STORE_BuyItemByList);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(First(*req->packet, FieldName::shopItemIds), (std::vector<int64_t>{c.shopItemId}));
    EXPECT_EQ(First(*req->packet, FieldName::countList), (std::vector<int64_t>{1}));
    EXPECT_EQ(First(*req->packet, FieldName::templateIds), (std::vector<int64_t>{1}));
    EXPECT_EQ(First(*req->packet, FieldName::frees), (std::vector<int64_t>{0}));
    // The default given to each of these reads differs from the expected value, so a field missing
    // from the packet fails the check.
    EXPECT_FALSE(req->packet->GetField(FieldName::useGold).asBool(true));
    EXPECT_FALSE(req->packet->GetField(FieldName::useTicket).asBool(true));
    EXPECT_EQ(req->packet->GetField(FieldName::single).asInt(-1), 0);
    EXPECT_EQ(bought, (std::vector<int64_t>{c.count}));
    EXPECT_EQ(LastToast(), "Challenge ticketx" + std::to_string(c.count) + " 购买成功");
    EXPECT_FALSE(Open("View_PublicBuy"));
    EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::CallBackBuy));
  }
}

TEST_F(PublicBuyTest, RefusedOrEmptyPurchasesToastCloseAndLeaveTheSlot) {
  using Buy = sim::PopupsServer::Buy;
  struct Case {
    Buy answer;
    int code;
    const char* toast;  // "" none
  };
  // The rows all buy the preselected first offer. The code picks the wording: -1 is short of gold,
  // -2 of diamonds and -12 of coupons, while -3 closes the dialog without a toast.
  const Case cases[] = {
      {Buy::NothingBought, 0, "购买失败"},
      {Buy::NotEnough, -1, "金币不足"},
      {Buy::NotEnough, -2, "钻石不足"},
      {Buy::NotEnough, -12, "点券不足"},
      {Buy::NotEnough, -3, ""},
      {Buy::Failed, 3, "数据异常 购买失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.toast) + " " + std::to_string(c.code));
    serverState().buy = c.answer;
    serverState().notEnoughCode = c.code;
    // Toasts of earlier rows stay in the log, so the count is taken before each round and only its
    // growth is checked.
    size_t toasts = Toasts().size();
    OpenBuy();
    ASSERT_TRUE(Click("View_PublicBuy", PublicBuyBLL::buy));
    Settle();
    EXPECT_FALSE(Open("View_PublicBuy"));
    std::vector<std::string> now = Toasts();
    if (*c.toast) {
      ASSERT_EQ(now.size(), toasts + 1);
      EXPECT_EQ(now.back(), c.toast);
    } else {
      EXPECT_EQ(now.size(), toasts);
    }
    EXPECT_TRUE(bought.empty());
    // A refusal does not use up the slot, which is why the recorder from SetUp serves all rows.
    EXPECT_TRUE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::CallBackBuy));
  }
  EXPECT_TRUE(host.LogContains("61-7 购买失败 数据配置异常 rtCode:3,rtMsg:shop item missing"));
}

TEST_F(PublicBuyTest, WithoutShopRecordOrTemplateNothingIsChosenAndNothingSent) {
  // The passes add up: first the shop record goes, and as nothing here puts it back, the second
  // pass runs without record and template. In both, buyIndex is -1 and Buy answers with a toast
  // asking for a valid quantity instead of sending a request.
  for (bool noTemplate : {false, true}) {
    SCOPED_TRACE(noTemplate);
    if (noTemplate) {
      host.Get<host::ItemTemplateConfig>().m_Defines.erase(1);
    } else {
      shop().records.erase(1);
    }
    OpenBuy();
    EXPECT_EQ(m().buyIndex, -1);
    EXPECT_EQ(m().offers[0].labelPrice->text, "");
    EXPECT_TRUE(
        host.LogContains(noTemplate ? "获得物品错误 model.propId:1" : "获得商品Id错误 model.propId:1"));
    if (noTemplate) {
      EXPECT_EQ(m().labelName->text, "");
    }
    ASSERT_TRUE(Click("View_PublicBuy", PublicBuyBLL::buy));
    EXPECT_EQ(LastToast(), "请正确选择数量");
    Settle();
    EXPECT_EQ(Sent(P::MAIN_SHOPPINGMALL, P::STORE_BuyItemByList), 0);
    Click("View_PublicBuy", PublicBuyBLL::close);
  }
}

TEST_F(PublicBuyTest, FewerOffersAndOddOfferNumbersNeverReadPastTheList) {
  // Only offer 1 keeps a shop item. The numbers below lead to no offer: 2 and 3 lie past the
  // shortened list, 4 past the dialog's three, 0 and -1 before the first, and x and the empty text
  // are not numbers.
  shop().records[1].ShopItemList.resize(1);
  OpenBuy();
  EXPECT_TRUE(m().offers[0].object->activeSelf());
  EXPECT_FALSE(m().offers[1].object->activeSelf());
  EXPECT_FALSE(m().offers[2].object->activeSelf());
  for (const char* number : {"2", "3", "0", "4", "-1", "x", ""}) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(ChooseText(number));
    // A bad number clears the choice instead of keeping the earlier one, so Buy cannot send what
    // was chosen before.
    EXPECT_EQ(m().buyIndex, -1);
    EXPECT_EQ(m().buyCount, 0);
  }
  ASSERT_TRUE(Click("View_PublicBuy", PublicBuyBLL::buy));
  EXPECT_EQ(LastToast(), "请正确选择数量");
  // The cleared state is not final: a valid number makes the choice usable again.
  ASSERT_TRUE(ChooseText("1"));
  EXPECT_EQ(m().buyCount, 1);
}

TEST_F(PublicBuyTest, AnAnswerAfterTheDialogWentChangesNothing) {
  OpenBuy();
  // The answer is held back for 2 seconds. The dialog is released in between, and the 3 seconds of
  // waiting carry the test past the late arrival.
  server().Script(P::MAIN_SHOPPINGMALL, P::STORE_BuyItemByList, sim::ServerRule{.delay = 2});
  ASSERT_TRUE(Click("View_PublicBuy", PublicBuyBLL::buy));
  size_t toasts = Toasts().size();
  GameLib::ReleaseView(views().FindView("View_PublicBuy"));
  Settle(3);
  EXPECT_EQ(Toasts().size(), toasts);
  EXPECT_TRUE(bought.empty());
}

}  // namespace
}  // namespace paddock::test
