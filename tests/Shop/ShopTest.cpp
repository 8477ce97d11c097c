// The shop: the goods list by tab and sub-type, the try-on basket and the sex switch, the
// stage (car loads, emotes, drags, raise and lower), and buying one goods or the basket with
// the replies. A male own player in the default outfit, driving car 301; the stand-in
// server answers the catalogue and the purchases.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Support/Boot.h"
#include "Support/Probes.h"
#include "Support/SimFixture.h"
#include "Tools/CarGenerateTools.h"
#include "View/ShoppingMall/ShoppingMallBLL.h"
#include "host/Items.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Lobby.h"
#include "sim/Server/Popups.h"
#include "sim/Server/Shop.h"
#include "sim/SimMemory.h"
#include "sim/SimModels.h"
#include "sim/SimShop.h"
#include "sim/SimUi.h"
#include "sim/SimViewManager.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using B = ShoppingMallBLL;
using SM = ShoppingMallModel;
using Record = ShoppingMallModel::ClickRecord;

// Adds nothing to ProbeScreen. The registration below needs a type of its own to tie to the name
// "ShopProbe_MainMenu", and the close tests read openings of View_MainMenu from ProbeLog.
class ShopProbe : public ProbeScreen {};
PADDOCK_REGISTER_SCREEN("ShopProbe_MainMenu", ShopProbe);

// Loading, finding and releasing the screen all go by this one view name.
constexpr const char* kShop = "View_ShoppingMall";

// Reads the first child of the button, whatever the name suggests. The button must have a child
// with a UISprite, since neither step checks for null.
std::string NthSprite(const host::GameObject* button) {
  return button->children().front()->GetComponent<host::UISprite>()->spriteName;
}

// Fixture that boots the simulated host, signs in a male player and drives the shop as a finger
// would, by clicking objects found through the screen's model. The helpers read the model afresh
// on every call, so they follow a reopened shop. Server requests are counted over the whole test,
// so a test that buys more than once compares with an earlier count.
class ShopTest : public SimTest {
 protected:
  // The player, its outfit and its car are in place before a test opens the shop, which reads the
  // sex, the outfit and the car from them.
  void SetUp() override {
    RunStartUp(host);
    ConnectGateway(host, "10.0.2.1", 9200);
    me = std::make_shared<host::PlayerInfo>();
    me->PlayerId = 880002;
    me->Sex = host::SexMale;
    me->PlayerClothes = host::GlobalDefines::DefaultMalePicPathArray();
    me->currentCar = std::make_shared<host::CarVO>(host::CarVO::New(301));
    // The fixture and the global data share one player object, so a later change through `me`,
    // such as another car id, is what the shop sees at its next opening.
    host.Get<host::GlobalData>().playerInfo = me;
    ProbeRegistry("ShopProbe", {"MainMenu"});
    GameLib::State().DebugMode = true;
  }

  // The half second covers the catalogue's answer and the delay before the list is filled; at 0.05
  // s the list is still empty. Calling it again in the same test gives a fresh opening that asks
  // the catalogue anew.
  void OpenShop() {
    GameLib::LoadView(kShop);
    host.Advance(0.5);
  }
  // Null once the shop is closed, which is how the close tests see that the screen has gone.
  ShoppingMallBLL* Shop() { return GameLib::FindScreen<ShoppingMallBLL>(kShop); }
  // Dereferences the screen without a check, so it may be called only while the shop is open.
  const ShoppingMallModel& M() { return *Shop()->state(); }
  // Clicks the first listed object whose controller carries the id. An empty `param` accepts any
  // parameter, so ids shared by several buttons, such as type_Main_DressType, need one. True means
  // that the click was delivered, not that the shop acted on it: a locked shop drops a delivered
  // click.
  bool Click(int id, const std::string& param = "") {
    for (const auto& o : M().listObject) {
      auto* c = o->GetComponent<host::ScriptFramework_Controller>();
      if (c && c->paramInt == id && (param.empty() || c->paramString == param))
        return views().ClickObject(*o);
    }
    return false;
  }
  // Goes from the template id to the record and from the record's index to its object. Null if the
  // goods are not on the current tab.
  host::GameObject* CellOf(int64_t templateId) {
    for (const auto& r : M().cells)
      if (r.goods.templateId == templateId) return M().Cell(r.index);
    return nullptr;
  }
  // Clicks the whole cell, or with `part` a named child such as "Buy". A missing cell or child
  // gives false instead of a crash.
  bool ClickCell(int64_t templateId, const char* part = nullptr) {
    host::GameObject* cell = CellOf(templateId);
    if (cell && part) cell = cell->Find(part);
    return cell && views().ClickObject(*cell);
  }
  // False also for goods that are not listed, so a test must list the goods first if it wants to
  // tell "not marked" from "not there".
  bool Marked(int64_t templateId) {
    host::GameObject* cell = CellOf(templateId);
    return cell && cell->Find("Try")->activeSelf();
  }
  // The table is keyed by outfit slot; sorting by template id frees the expected values from the
  // table's order.
  std::vector<int64_t> Basket() {
    std::vector<int64_t> out;
    for (const auto& [slot, goods] : M().table_TryPlayerClothes_ShopMallInfo) out.push_back(goods.templateId);
    std::sort(out.begin(), out.end());
    return out;
  }
  // The part the working outfit of the sex on preview wears at a slot.
  std::string Worn(int slot) { return M().Working(M().Sex).at(slot); }
  // Kept in the order of the list, unlike Basket(), so comparisons also fix the order in which the
  // goods are shown.
  std::vector<int64_t> Listed() {
    std::vector<int64_t> out;
    for (const auto& r : M().cells) out.push_back(r.goods.templateId);
    return out;
  }
  const sim::ServerRequest* LastBuy() { return server().Last(P::MAIN_SHOPPINGMALL, P::STORE_BuyItemByList); }
  int Buys() { return server().Count(P::MAIN_SHOPPINGMALL, P::STORE_BuyItemByList); }
  // A field that is missing or is not a list gives an empty vector, which then fails against a
  // non-empty expectation.
  std::vector<int64_t> Ints(const sim::ServerRequest& r, std::string_view field) {
    std::vector<int64_t> out;
    if (const host::ValueList* l = r.packet->GetField(field).asList())
      for (const auto& v : *l) out.push_back(v.asInt());
    return out;
  }
  // Looks for the text anywhere in the log, so a toast also matches a longer one that begins with
  // it: "购买失败" is found in "购买失败,货币不足". The reply test therefore runs the shorter one first.
  bool Toasted(const std::string& text) const { return host.LogContains("[view] toast " + text); }
  // Pushes account data that no one asked for, as the server does when a balance changes, and
  // waits until the shop has handled it.
  void Account() {
    auto p = host::NetPacket::New();
    p->SetFieldInt(F::Gold, 100);
    server().Push(P::MAIN_ACCOUNT, P::ACCOUNT_SendBasicInfo, p, 0);
    host.Advance(0.3);
  }

  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  // The cast holds because the simulated host registers its own subclass under the host's type;
  // the subclass adds HalfDrag, which feeds a drag in.
  sim::FingerGestures& Gestures() {
    return static_cast<sim::FingerGestures&>(host.Get<host::FingerGestures>());
  }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  std::shared_ptr<host::PlayerInfo> me;
};

// Male goods of the stand-in catalogue: tops 2022, bottoms 2032, shoes 2042, wings 2062,
// hair 2052 (owned for good); female goods 2021 to 2061.
TEST_F(ShopTest, OpeningAsksTheCatalogueAndListsTheDressTabAfterItsDelay) {
  // Loads the view directly instead of through OpenShop, because the moment between the requests
  // and the filled list is what is checked first.
  GameLib::LoadView(kShop);
  host.Advance(0.05);
  EXPECT_EQ(server().Count(P::MAIN_SHOPPINGMALL, P::STORE_GetDiscount), 1);
  EXPECT_EQ(server().Count(P::MAIN_SHOPPINGMALL, P::STORE_GetCatalogList), 1);
  EXPECT_TRUE(M().cells.empty());
  host.Advance(0.5);
  EXPECT_EQ(Listed(), (std::vector<int64_t>{2022, 2032, 2042, 2062, 2052}));
  EXPECT_FALSE(Shown(M().emptyTip));
  EXPECT_FALSE(M().goodsList->GetComponent<host::UIScrollView>()->enabled);  // 5 goods
  EXPECT_EQ(M().goodsList->name(), "Panel_ScrollViewGoods");
  host::GameObject* cell = CellOf(2022);
  EXPECT_EQ(cell->Find("Price")->GetComponent<host::UILabel>()->text, "30");
  EXPECT_EQ(cell->Find("Name")->GetComponent<host::UILabel>()->text, "疾风夹克");
  // The class badge belongs to the car tab, and the buy button waits until its cell is clicked.
  EXPECT_FALSE(Shown(cell->Find("Rank")));
  EXPECT_FALSE(Shown(cell->Find("Buy")));
  // The screen never sends an equip request.
  EXPECT_EQ(server().Count(P::MAIN_INVENTROY, P::INVENTORY_EquipItem), 0);
}

// The cases share one opening, so each starts from the tab the one before left. The sub-type cases
// come first, while the dress tab still shows their bar; the last case comes back from a tab
// without the bar.
TEST_F(ShopTest, TabsAndSubTypesListTheirGoods) {
  OpenShop();
  struct Case {
    int id;
    std::string param;
    std::vector<int64_t> goods;
    // Whether the sub-type bar shows; it belongs to the dress tab and its sub-types.
    bool bar;
  };
  const Case cases[] = {
      {SM::type_Main_DressType, "1", {2022, 2032, 2042}, true},  // "1" asks "2|3|4"
      {SM::type_Main_DressType, "8", {2062}, true},
      {SM::type_Main_DressType, "9", {}, true},
      {SM::type_Main_Car, "", {1002, 1003}, false},
      {SM::type_Main_AboutCar, "", {1, 4001}, false},
      {SM::type_Main_Show, "", {6001, 6003}, false},
      {SM::type_Main_Dress, "", {2022, 2032, 2042, 2062, 2052}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.param);
    ASSERT_TRUE(Click(c.id, c.param));
    host.Advance(0.2);
    EXPECT_EQ(Listed(), c.goods);
    // The tip must follow the list in both directions: sub-type "9" has no goods and shows it,
    // while every other row hides it.
    EXPECT_EQ(Shown(M().emptyTip), c.goods.empty());
    EXPECT_EQ(Shown(M().subTypeBar), c.bar);
  }
  // The car tab shows the class badge on each cell.
  ASSERT_TRUE(Click(SM::type_Main_Car));
  host.Advance(0.2);
  host::GameObject* rank = CellOf(1003)->Find("Rank");
  EXPECT_TRUE(Shown(rank));
  EXPECT_EQ(rank->GetComponent<host::UITexture>()->mainTexture.find("rank_B") != std::string::npos, true);
}

TEST_F(ShopTest, AListOfSevenScrollsOneOfSixDoesNotAndAnEmptyOneShowsTheTip) {
  // Both templates are defined up front, but their goods join the catalogue one at a time. With
  // the five male dress goods already there, the list grows to six and then to seven, the two
  // sides of the scrolling limit.
  auto& items = host.Get<host::ItemTemplateConfig>().m_Defines;
  items[2072] = {2072, "甲", "", "icon_PDK_male_ubody_2072", 2, 2};
  items[2082] = {2082, "乙", "", "icon_PDK_male_ubody_2082", 2, 2};
  // A reference to the server's live catalogue. A change reaches the shop at the next opening, so
  // an OpenShop follows each edit.
  auto& catalogue = server().State<sim::ShopServer>().catalogue;
  catalogue.push_back({2072, 2, false, {}});  // without price options
  OpenShop();
  EXPECT_EQ(M().cells.size(), 6u);
  EXPECT_FALSE(M().goodsList->GetComponent<host::UIScrollView>()->enabled);
  // Goods without a price option are still listed, but without price and currency icon. The check
  // on 2022 shows that the icon is hidden for that cell and not for the whole list.
  EXPECT_FALSE(Shown(CellOf(2072)->Find("Price")));
  EXPECT_FALSE(Shown(CellOf(2072)->Find("Currency")));
  EXPECT_TRUE(Shown(CellOf(2022)->Find("Currency")));
  catalogue.push_back({2082, 2, false, {{7003, 1, 10, -2, 0}}});
  OpenShop();
  EXPECT_EQ(M().cells.size(), 7u);
  EXPECT_TRUE(M().goodsList->GetComponent<host::UIScrollView>()->enabled);
  EXPECT_FALSE(Shown(M().emptyTip));
  catalogue.clear();
  OpenShop();
  EXPECT_TRUE(M().cells.empty());
  EXPECT_FALSE(M().goodsList->GetComponent<host::UIScrollView>()->enabled);
  EXPECT_TRUE(Shown(M().emptyTip));
}

TEST_F(ShopTest, TheBasketKeepsOneGoodsPerSlotForTheSexOnPreview) {
  const std::string top = "PDK_male_ubody_2022";
  struct Step {
    const char* what;
    // Template ids and button ids share this table, and zero is the mark that tells a cell click
    // from a button click.
    int id;  // 0: a cell click on `goods`
    std::string param;
    int64_t goods;
  };
  // `basket` and `topWorn` come from the model, `marked` from the cells. They are separate because
  // they can differ: after the own sex button the basket is empty while the cell of 2022 keeps its
  // mark.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int64_t> basket;
    std::string topWorn;
    std::vector<int64_t> marked;
  };
  // Index 1 of the default outfit is the part worn when nothing is tried on at the top's slot.
  const std::string baseTop = host::GlobalDefines::DefaultMalePicPathArray()[1];
  const Case cases[] = {
      {"two try-ons", {{"top", 0, "", 2022}, {"shoes", 0, "", 2042}}, {2022, 2042}, top, {2022, 2042}},
      {"a repeat takes it off", {{"top", 0, "", 2022}, {"top again", 0, "", 2022}}, {}, baseTop, {}},
      {"a sub-type keeps the basket",
       {{"top", 0, "", 2022}, {"clothing", SM::type_Main_DressType, "1", 0}},
       {2022},
       top,
       {2022}},
      {"the dress tab empties it",
       {{"top", 0, "", 2022}, {"dress", SM::type_Main_Dress, "", 0}},
       {},
       baseTop,
       {}},
      // The driver and the marks keep their look until the next try-on.
      {"the own sex button empties it",
       {{"top", 0, "", 2022}, {"male", SM::type_Main_Male, "", 0}},
       {},
       baseTop,
       {2022}},
      {"the other sex empties it",
       {{"top", 0, "", 2022}, {"female", SM::type_Main_Female, "", 0}, {"male", SM::type_Main_Male, "", 0}},
       {},
       baseTop,
       {}},
  };
  // Ties the goods to the slot that Worn(1) reads below. If 2022 went to another slot, the
  // `topWorn` values would say nothing about it.
  ASSERT_EQ(GameLib::GetIntByClothesIdentifier_PDKEnum("icon_PDK_male_ubody_2022"), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new opening starts with an empty basket. Without it the shoes of the first case would
    // still be in the basket of the second, which expects none.
    OpenShop();
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.what);
      ASSERT_TRUE(s.id == 0 ? ClickCell(s.goods) : Click(s.id, s.param));
      host.Advance(0.2);
    }
    EXPECT_EQ(Basket(), c.basket);
    // Reads the working outfit in the model, not the figure on the stage, so the default top is
    // expected even where the driver still wears the tried one.
    EXPECT_EQ(Worn(1), c.topWorn);
    std::vector<int64_t> marked;
    // Collected in list order and from listed goods alone, so after the switch to the "1" sub-type
    // tops, bottoms and shoes are what is looked at.
    for (int64_t id : Listed())
      if (Marked(id)) marked.push_back(id);
    EXPECT_EQ(marked, c.marked);
  }
}

TEST_F(ShopTest, TheSexSwitchShowsTheOtherSexInTheHostDefaultAndBack) {
  OpenShop();
  ASSERT_TRUE(Click(SM::type_Main_Female));
  host.Advance(0.5);
  EXPECT_EQ(M().Sex, host::SexFemale);
  // The list is replaced as a whole: none of the male goods stays.
  EXPECT_EQ(Listed(), (std::vector<int64_t>{2021, 2031, 2041, 2051, 2061}));
  EXPECT_EQ(NthSprite(M().btn_Female), "UI5_set_swich_on");
  EXPECT_EQ(NthSprite(M().btn_Male), "UI5_set_swich_off");
  host::GameObject* female = M().Driver(host::SexFemale);
  ASSERT_NE(female, nullptr);
  EXPECT_TRUE(Shown(female));
  EXPECT_FALSE(Shown(M().Driver(host::SexMale)));
  EXPECT_EQ(Worn(1), host::GlobalDefines::DefaultFemalePicPathArray()[1]);
  // Buying on a tried goods of the other sex: refused, and the goods come off again.
  ASSERT_TRUE(ClickCell(2021));
  // Trying on goods of the sex on preview is allowed even though the own player is male; the
  // refusal comes at the purchase.
  ASSERT_EQ(Basket(), (std::vector<int64_t>{2021}));
  ASSERT_TRUE(ClickCell(2021, "Buy"));
  EXPECT_TRUE(Toasted("性别不符，无法购买"));
  EXPECT_TRUE(Basket().empty());
  // Tried on again because the refusal has emptied the basket. Otherwise the buy-all click would
  // meet an empty basket and not goods of the wrong sex.
  ASSERT_TRUE(ClickCell(2021));
  ASSERT_TRUE(Click(SM::type_Main_BuyAll));
  // Covers both refusals, the single purchase and the basket, since the count runs from the start
  // of the test.
  EXPECT_EQ(Buys(), 0);
  EXPECT_FALSE(Shown(M().collector_Panel_2D_BuyAllDetail));
}

TEST_F(ShopTest, AccountPacketsRedrawOnlyWhileNoPurchaseIsPending) {
  struct Case {
    bool pending;
    int tab;
    std::vector<int64_t> basket;
  };
  const Case cases[] = {{false, SM::type_Main_Dress, {}}, {true, SM::type_Main_Dress, {2022}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pending);
    OpenShop();
    // Picks a sub-type with three goods so that a redraw can be seen: it goes back to the full
    // dress list of five, while a skipped one leaves the three.
    ASSERT_TRUE(Click(SM::type_Main_DressType, "1"));
    ASSERT_TRUE(ClickCell(2022));
    // Sets the flag directly, without sending a purchase, so no reply arrives to clear it during
    // the check.
    if (c.pending) const_cast<ShoppingMallModel&>(M()).isBuying = true;
    Account();
    EXPECT_EQ(Basket(), c.basket);
    EXPECT_EQ(Listed().size(), c.pending ? 3u : 5u);  // redrawn: sub-type "0" again
  }
  // A sex button while a purchase is pending changes the sex but redraws nothing.
  const_cast<ShoppingMallModel&>(M()).isBuying = true;
  // The click takes effect in the model at once: the sex changes and the basket empties. The male
  // button still showing its "on" sprite proves that the drawing was skipped.
  ASSERT_TRUE(Click(SM::type_Main_Female));
  EXPECT_EQ(M().Sex, host::SexFemale);
  EXPECT_TRUE(Basket().empty());
  EXPECT_EQ(NthSprite(M().btn_Male), "UI5_set_swich_on");
}

TEST_F(ShopTest, GoodsWithoutTemplateOrSlotAreNotTriedOn) {
  auto& catalogue = server().State<sim::ShopServer>().catalogue;
  // One of two ways to have no slot: here the template is missing altogether. The goods below have
  // a template, but an icon name from which no slot can be derived.
  catalogue.insert(catalogue.begin(), {9999, 2, false, {{7001, 1, 10, -2, 0}}});  // no template
  host.Get<host::ItemTemplateConfig>().m_Defines[2099] = {2099, "怪帽", "", "icon_hat", 2, 0};
  catalogue.insert(catalogue.begin(), {2099, 2, false, {{7002, 1, 10, -2, 0}}});  // no slot
  OpenShop();
  ASSERT_NE(CellOf(9999), nullptr);
  ASSERT_NE(CellOf(2099), nullptr);
  // Only the template's sex filter knows the goods without one: it lists them on its tab.
  for (int64_t id : {int64_t{9999}, int64_t{2099}}) {
    if (!CellOf(id)) continue;
    SCOPED_TRACE(id);
    ASSERT_TRUE(ClickCell(id));
    // Neither half of a try-on may happen: no entry in the basket and no mark on the cell,
    // although the click itself was delivered.
    EXPECT_TRUE(Basket().empty());
    EXPECT_FALSE(Marked(id));
  }
  EXPECT_TRUE(host.LogContains("ShoppingMallBLL: goods 9999 give no outfit slot and are not tried on"));
}

// --- the stage ---

TEST_F(ShopTest, CarLoadsLockClicksUntilTheyEndAndNeverLockClose) {
  // The cast reaches the controls of the simulated loader, which set how many frames a load takes
  // and which bundles are missing.
  auto& memory = static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>());
  struct Case {
    const char* name;
    int frames;          // the car bundle's load, -1 never
    bool missing;        // the bundle is missing: the load fails
    // 0 stands for a player without a current car; then no load starts and so nothing is locked.
    int64_t currentCar;  // the player's car
    bool locked;         // after 0.5 s
    bool carShown;
  };
  // The lock must end when a load succeeds and also when it fails. It stays for as long as a load
  // is running, even one that never ends.
  const Case cases[] = {
      {"a missing bundle", 2, true, 301, false, false},
      {"a load of 20 frames", 20, false, 301, true, false},
      {"a load of 2 frames", 2, false, 301, false, true},
      {"a load that never ends", -1, false, 301, true, false},
      {"no current car", 2, false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memory.SetAsyncFrames(c.frames);
    // Set in every case, true or false, so that the missing bundle of the first case does not
    // carry over into the next ones.
    memory.SetMissing(CarGenerateTools::GetCarPath(1001), c.missing);
    me->currentCar->car_id = c.currentCar;
    OpenShop();
    ASSERT_TRUE(Click(SM::type_Main_Car));
    // Half a second is about 15 frames at 30 a second: a load of 2 frames has ended, one of 20 is
    // still running.
    host.Advance(0.5);
    EXPECT_EQ(M().isLockAllController(), c.locked);
    EXPECT_EQ(Shown(M().transformCar), c.carShown);
    EXPECT_EQ(Shown(M().texture_caeLevel->gameObject), c.carShown);
    // Locked: a tab click is dropped, a drag still turns the stands.
    const double angle = M().obj_CarParent_3D->localEulerAngles.y;
    // The click is delivered in both situations, hence the plain assertion; whether the shop
    // obeyed it shows in iMainType on the next line.
    ASSERT_TRUE(Click(SM::type_Main_Dress));
    EXPECT_EQ(M().iMainType, c.locked ? SM::kCar : SM::kDress);
    host::GestureInfo drag;
    drag.delta = {4, 0, 0};
    Gestures().HalfDrag(drag);
    EXPECT_NE(M().obj_CarParent_3D->localEulerAngles.y, angle);
    if (c.locked) {
      // Close always works, and a load that lands afterwards does nothing.
      const int hubs = ProbeLog::Get().Count("View_MainMenu");
      ASSERT_TRUE(Click(SM::type_Main_Close));
      // About 30 frames, enough for the load of 20 to land after the screen has gone; about 5 of
      // its frames were left.
      host.Advance(1);
      EXPECT_EQ(Shop(), nullptr);
      EXPECT_EQ(ProbeLog::Get().Count("View_MainMenu"), hubs + 1);
    }
  }
  EXPECT_TRUE(host.LogContains("ShoppingMallBLL: the car did not load"));
  // A player without a car must be handled before a car path is asked for, so the case with id 0
  // leaves no complaint about the id.
  EXPECT_FALSE(host.LogContains("CarId is wrong"));
}

// Load numbers start again with each opening: a load of a closed opening that lands while the
// next opening's first load is in flight leaves that one locked.
TEST_F(ShopTest, ACarLoadOfAClosedOpeningLeavesTheNextOpeningsLoadInFlight) {
  auto& memory = static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>());
  // 60 frames are about two seconds, long enough for the shop to be closed and opened again before
  // the load lands.
  memory.SetAsyncFrames(60);
  OpenShop();
  ASSERT_TRUE(Click(SM::type_Main_Car));
  ASSERT_TRUE(M().isLockAllController());
  ASSERT_TRUE(Click(SM::type_Main_Close));
  // Changed only after the first load has started. That one keeps its 60 frames, while the second
  // opening's load never ends, so an unlock could come only from the first.
  memory.SetAsyncFrames(-1);
  GameLib::LoadView(kShop);
  host.Advance(0.3);
  ASSERT_TRUE(Click(SM::type_Main_Car));
  ASSERT_TRUE(M().isLockAllController());
  host.Advance(3);  // the first opening's load has landed
  EXPECT_TRUE(M().isLockAllController());
  // The late car must not be put on the new opening's stand either.
  EXPECT_EQ(M().transformCar, nullptr);
  ASSERT_TRUE(Click(SM::type_Main_Dress));
  EXPECT_EQ(M().iMainType, SM::kCar) << "the tab click is still refused";
}

TEST_F(ShopTest, ACarShowsWithItsLayerAndBadgeAndHidesTheDrivers) {
  OpenShop();
  ASSERT_TRUE(Click(SM::type_Main_Car));
  host.Advance(0.5);
  ASSERT_NE(M().transformCar, nullptr);
  EXPECT_FALSE(Shown(M().Driver(host::SexMale)));
  // The sex buttons leave with the drivers, as there is no driver on the car stage to switch.
  EXPECT_FALSE(Shown(M().btn_Male));
  auto& engine = host.Get<host::Engine>();
  EXPECT_EQ(engine.LayerToName(M().transformCar->layer), "CarModel");
  EXPECT_NE(M().texture_caeLevel->mainTexture.find("rank_D"), std::string::npos);  // car 301
  ASSERT_TRUE(ClickCell(1003));
  // The lock is set within the click, before a frame has run, so a second click in the same frame
  // is already refused.
  EXPECT_TRUE(M().isLockAllController());
  host.Advance(0.5);
  EXPECT_EQ(M().carRecord->car_id, 1003);
  EXPECT_NE(M().texture_caeLevel->mainTexture.find("rank_B"), std::string::npos);
  EXPECT_TRUE(Shown(CellOf(1003)->Find("Buy")));
  // The car shown before must leave the stand when the new one lands, or the two would stand
  // inside each other.
  EXPECT_EQ(M().obj_CarParent_3D->children().size(), 1u);  // one car on the stand
  // The props tab: the car hides, the driver shows, a cell opens its details.
  ASSERT_TRUE(Click(SM::type_Main_AboutCar));
  EXPECT_FALSE(Shown(M().transformCar));
  EXPECT_TRUE(Shown(M().Driver(host::SexMale)));
  EXPECT_FALSE(Shown(M().texture_caeLevel->gameObject));
  ASSERT_TRUE(ClickCell(1));
  EXPECT_TRUE(Shown(M().detailsPanel));
  // On the props tab a click opens the details panel instead of a try-on, and the cell gets no buy
  // button.
  EXPECT_FALSE(Shown(CellOf(1)->Find("Buy")));
  EXPECT_EQ(M().detailsName->text, "Challenge ticket");
}

TEST_F(ShopTest, DragsTurnEveryStandAndRaiseAndLowerStopAtTheirRange) {
  OpenShop();
  // The test writes positions, angles and the tab straight into the model, which the fixture hands
  // out as const.
  auto& m = const_cast<ShoppingMallModel&>(M());
  // Two values the shop would not have set itself, so that it shows which of them the tab click
  // puts back: the 30 goes, the 5 stays.
  m.obj_MaleRoleParent_3D->localEulerAngles = {5, 30, 0};
  Click(SM::type_Main_Dress);  // the stage switch resets the vertical angles only
  EXPECT_EQ(m.obj_MaleRoleParent_3D->localEulerAngles.x, 5);
  EXPECT_EQ(m.obj_MaleRoleParent_3D->localEulerAngles.y, m.actorMaleRole_localEulerAngles_Y);
  // Measured on the car stand although the dress tab is on, because a drag turns the hidden stand
  // too.
  const double start = m.obj_CarParent_3D->localEulerAngles.y;
  host::GestureInfo drag;
  drag.delta = {10, 3, 0};
  Gestures().HalfDrag(drag);
  // A drag of 10 to the right takes 10 from the angle. The next drag is mostly vertical, 3 across
  // and 10 up, and turns nothing.
  EXPECT_EQ(m.obj_CarParent_3D->localEulerAngles.y, start - 10);
  drag.delta = {3, 10, 0};
  Gestures().HalfDrag(drag);
  EXPECT_EQ(m.obj_CarParent_3D->localEulerAngles.y, start - 10);

  struct Case {
    bool car;
    std::string direction;
    // `from` lies 0.01 inside the limit and `to` is the limit itself, so the very first step
    // already crosses it.
    double from, to;
  };
  const Case cases[] = {{false, "up", 1.19, 1.2},
                        {false, "down", 0.01, 0},
                        {true, "up", 2.79, 2.8},
                        {true, "down", 2.16, 2.15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.car ? "car " : "driver ") + c.direction);
    // Sets the tab directly, since the tab decides which stand the raise and lower buttons move;
    // no car has to be loaded for it.
    m.iMainType = c.car ? SM::kCar : SM::kDress;
    host::GameObject* stand = c.car ? m.obj_CarParent_3D : m.obj_MaleRoleParent_3D.get();
    stand->localPosition.y = c.from;
    // A held button is one click per frame. Thirty frames without a limit would travel about 0.5,
    // far past `to`.
    for (int i = 0; i < 30; ++i) {
      const double before = stand->localPosition.y;
      Click(SM::type_Main_LongTap, c.direction);
      EXPECT_LE(std::abs(stand->localPosition.y - before), 0.5 * host.deltaTime() + 1e-9);
      host.RunFrames(1);
    }
    const double end = stand->localPosition.y;
    // The limit is checked before a step, not after it, so the stand may end up to one step
    // beyond. From 1.19 a step of 0.5/30, about 0.0167, gives 1.2067; that is past 1.2, and the
    // next click does nothing.
    EXPECT_NEAR(end, c.to, 0.5 / 30 + 1e-9);
    EXPECT_TRUE(c.direction == "up" ? end >= c.to : end <= c.to);
  }
  m.isClose3Ding = true;
  const double h = m.obj_MaleRoleParent_3D->localPosition.y;
  m.iMainType = SM::kDress;
  Click(SM::type_Main_LongTap, "down");
  EXPECT_EQ(m.obj_MaleRoleParent_3D->localPosition.y, h);
}

// The full view with 0.5-s camera moves: in, then out with the stand's 0.3-s move first.
TEST_F(ShopTest, TheFullViewLeavesOncePerPressAndShowsTheInterfaceOnlyWhenTheCameraIsBack) {
  // `home` is where the stand must be after the leave, and `anchor` names the bone the camera is
  // given on the way in; the car has none.
  struct Case {
    const char* name;
    bool car;
    host::Vector3 home;
    const char* anchor;
  };
  const Case cases[] = {{"driver", false, B::kRoleHome, "Bip Neck"}, {"car", true, B::kCarHome, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before OpenShop, because the shop takes its camera moves from this prefab when it
    // is built.
    sim::UseShopPrefab(host, 0.5);
    OpenShop();
    if (c.car) {
      ASSERT_TRUE(Click(SM::type_Main_Car));
      host.Advance(0.5);
    }
    const ShoppingMallModel& m = M();
    // Driver and car have a camera control each. The one not on the stage is watched as well,
    // since pressing the button must not move it.
    host::UI3DBgSubViewCtrl& view =
        c.car ? *m.script_UI3DBgSubViewCtrl_Car : *m.script_UI3DBgSubViewCtrl_Role;
    host::UI3DBgSubViewCtrl& other =
        c.car ? *m.script_UI3DBgSubViewCtrl_Role : *m.script_UI3DBgSubViewCtrl_Car;
    host::GameObject* stand = c.car ? m.obj_CarParent_3D : m.obj_MaleRoleParent_3D.get();
    const double start = stand->localEulerAngles.y;
    host::GestureInfo drag;
    drag.delta = {10, 0, 0};
    Gestures().HalfDrag(drag);
    // Height and angle are both disturbed, but they are put right at different times: the angle on
    // the way in, the height by the stand's move on the way out.
    stand->localPosition.y += 0.1;

    EXPECT_FALSE(Click(SM::type_Main_CloseEnter3D));  // the leave button waits on the hidden back layer
    ASSERT_TRUE(Click(SM::type_Main_Enter3D));
    EXPECT_EQ(stand->localEulerAngles.y, start);
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_EQ(view.calls[0].action, "enter");
    EXPECT_EQ(view.calls[0].anchor, c.anchor);
    EXPECT_TRUE(other.calls.empty());
    EXPECT_FALSE(Shown(M().obj_UI2D));
    EXPECT_TRUE(Shown(M().obj_UI2DBack));
    host.Advance(0.6);  // the move in ended: it shows nothing
    EXPECT_FALSE(Shown(M().obj_UI2D));

    // A second press and a raise during the stand's move do nothing.
    ASSERT_TRUE(Click(SM::type_Main_CloseEnter3D));
    // A third of the way through the stand's move of 0.3 s. The second press is delivered here and
    // must neither start the move again nor send the camera back early.
    host.Advance(0.1);
    EXPECT_TRUE(Click(SM::type_Main_CloseEnter3D));
    const double height = stand->localPosition.y;
    Click(SM::type_Main_LongTap, "up");
    EXPECT_EQ(stand->localPosition.y, height);
    EXPECT_EQ(view.calls.size(), 1u);
    // 0.35 s after the press: the stand's move of 0.3 s has ended and the camera's way back has
    // just begun.
    host.Advance(0.25);
    ASSERT_EQ(view.calls.size(), 2u);
    EXPECT_EQ(view.calls[1].action, "exit");
    EXPECT_EQ(stand->GetComponent<host::TweenPosition>(), nullptr);
    EXPECT_NEAR(stand->localPosition.x, c.home.x, 1e-9);
    EXPECT_NEAR(stand->localPosition.y, c.home.y, 1e-9);
    EXPECT_NEAR(stand->localPosition.z, c.home.z, 1e-9);
    EXPECT_FALSE(Shown(M().obj_UI2D));  // the camera is still on its way back
    // The flag covers the whole leave, the stand's move and the camera's, and drops when the
    // interface is back.
    EXPECT_TRUE(M().isClose3Ding);
    // 0.85 s after the press, just past the 0.3 s of the stand plus the 0.5 s of the camera.
    host.Advance(0.5);
    EXPECT_TRUE(Shown(M().obj_UI2D));
    EXPECT_FALSE(Shown(M().obj_UI2DBack));
    EXPECT_FALSE(M().isClose3Ding);
    EXPECT_EQ(view.calls.size(), 2u);

    // The next way in runs no end of the last leave.
    ASSERT_TRUE(Click(SM::type_Main_Enter3D));
    host.Advance(1);
    EXPECT_FALSE(Shown(M().obj_UI2D));
    // In, out and in again. The same number would be too high if the end of the earlier leave ran
    // once more.
    EXPECT_EQ(view.movesEnded, 3);
  }
}

TEST_F(ShopTest, TheFullViewKeepsTheFirstDriversNeckAfterASexSwitchAndALeaveOutlivesNoScreen) {
  OpenShop();
  const ShoppingMallModel& m = M();
  ASSERT_TRUE(Click(SM::type_Main_Enter3D));
  host::GameObject* neck = m.script_UI3DModelShower_Role->AnchorGameObject();
  ASSERT_NE(neck, nullptr);
  // Walks up the parents to show that the neck belongs to the male stand; reaching the root
  // without meeting it leaves `holder` null.
  const host::GameObject* holder = neck;
  while (holder && holder != m.obj_MaleRoleParent_3D.get()) holder = holder->parent();
  EXPECT_NE(holder, nullptr);
  ASSERT_TRUE(Click(SM::type_Main_CloseEnter3D));
  host.Advance(0.5);
  ASSERT_TRUE(Shown(M().obj_UI2D));
  ASSERT_TRUE(Click(SM::type_Main_Female));
  host.Advance(0.5);
  ASSERT_NE(M().Driver(host::SexFemale), nullptr);
  ASSERT_TRUE(Click(SM::type_Main_Enter3D));
  // Compares the object itself: the anchor is chosen at the first entry and is not looked up again
  // for the female driver.
  EXPECT_EQ(m.script_UI3DModelShower_Role->AnchorGameObject(), neck);
  // The leave now moves the female stand; the shop closes before it ends.
  ASSERT_TRUE(Click(SM::type_Main_CloseEnter3D));
  // The moving stand follows the sex on preview, unlike the anchor above, so the tween sits on the
  // female stand alone.
  EXPECT_NE(m.obj_FeMaleRoleParent_3D->GetComponent<host::TweenPosition>(), nullptr);
  EXPECT_EQ(m.obj_MaleRoleParent_3D->GetComponent<host::TweenPosition>(), nullptr);
  ASSERT_TRUE(Click(SM::type_Main_Close));
  // Outlasts the stand's move, so its end comes when there is no screen left to show an interface
  // on.
  host.Advance(1);
  EXPECT_EQ(Shop(), nullptr);
}

TEST_F(ShopTest, AnEmoteReturnsToStandbyAfterItsOwnClipAndLeavesOtherDelayedCallsAlone) {
  auto& figures = sim::SimFigures::Of(host);
  // The lengths are given to the figures before the shop opens, and the clips are added below to
  // the driver's own animation once it exists. Both must name the same lengths, as the return to
  // standby is timed by them.
  figures.clipLengths["Hall_Wave"] = 2;
  figures.clipLengths["Shop_Spin"] = 1;
  OpenShop();
  ASSERT_TRUE(Click(SM::type_Main_Show));
  host::GameObject* driver = M().Driver(host::SexMale);
  ASSERT_NE(driver, nullptr);
  auto* anim = driver->children().front()->GetComponent<host::Animation>();
  anim->AddClip("Hall_Wave", 2);
  anim->AddClip("Shop_Spin", 1);
  bool foreign = false;
  // A delayed call that is not the shop's. Dropping the first emote's return must not drop this
  // one as well.
  GameLib::CallDelay([&foreign] { foreign = true; }, 1.5);
  ASSERT_TRUE(ClickCell(6001));  // "Hall_Wave", 2 s
  EXPECT_EQ(anim->current(), "Hall_Wave");
  EXPECT_FALSE(Shown(M().script_btn_Enter3D));
  host.Advance(0.5);
  ASSERT_TRUE(ClickCell(6003));  // "Shop_Spin", 1 s: the first return is dropped
  // 1.7 s after the first click. The second emote began at 0.5 s and ended at 1.5 s, so standby is
  // already back, while the first would have returned at 2 s.
  host.Advance(1.2);
  EXPECT_EQ(anim->current(), B::kStandby);
  EXPECT_TRUE(Shown(M().script_btn_Enter3D));
  const size_t played = anim->played().size();
  // Goes to 2.7 s, past the 2 s at which the dropped return would have played standby a second
  // time.
  host.Advance(1);
  EXPECT_EQ(anim->played().size(), played);  // no late return of the first emote
  EXPECT_TRUE(foreign);
  // Goods without an animation row play nothing and keep the 3D-view button.
  host.Get<host::ItemTemplateConfig>().m_Defines[6009] = {6009, "无", "", "emote_6009", 15};
  server().State<sim::ShopServer>().catalogue.push_back({6009, 15, false, {{7009, 1, 5, -2, 0}}});
  OpenShop();
  ASSERT_TRUE(Click(SM::type_Main_Show));
  ASSERT_TRUE(ClickCell(6009));
  EXPECT_TRUE(Shown(M().script_btn_Enter3D));
  EXPECT_TRUE(host.LogContains("ShoppingMallBLL: no emote to play for goods 6009"));
}

// --- purchase ---

TEST(ShopLabels, OptionAndTipsLabelsByValidityCountAndTab) {
  struct Case {
    int64_t hours, count;
    int tab;
    std::string option, tips;
  };
  // The hours are divided by 24: 168 gives 7 days and 36 gives 1.5, with the fraction kept. 0
  // hours means for good. The two props rows are labelled by their count, while the tips text
  // still goes by the hours.
  const Case cases[] = {
      {0, 1, SM::kDress, "永久", "(永久)"},     {168, 1, SM::kDress, "7天", "(7天)"},
      {36, 1, SM::kEmotes, "1.5天", "(1.5天)"}, {720, 1, SM::kCar, "30天", "(30天)"},
      {0, 5, SM::kProps, "5个", "(永久)"},      {168, 10, SM::kProps, "10个", "(7天)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    host::ShopItem option;
    option.m_validDate = c.hours;
    option.m_count = c.count;
    EXPECT_EQ(ShoppingMallBLL::OptionLabel(option, c.tab), c.option);
    EXPECT_EQ(ShoppingMallBLL::ValidityText(c.hours), c.tips);
  }
}

TEST_F(ShopTest, RequestsCarryTheChosenOptionsOrAreRefusedWithNothingSent) {
  auto& catalogue = server().State<sim::ShopServer>().catalogue;
  catalogue.push_back({4002, 4, false, {}});  // a prop without options
  struct Case {
    const char* name;
    int tab;
    int64_t goods;
    std::string option;  // "" buy-all of the goods tried on
    std::vector<int64_t> ids, counts, templates;
    // The flag expected in the request. In the rows with a single goods it depends on the option
    // bought: 2022 is sent without it for its first option and with it for its second.
    bool useGold;
    // Three states: a null pointer expects a request, "" expects silence, and a text expects that
    // toast with nothing sent.
    const char* refusal;  // toast, "" none, nullptr: sent
  };
  // Where the option asked for does not exist, the first one is sent: 6001 has no third option, so
  // choosing "3" still sends 6220, and 4001 sends its single 6210.
  const Case cases[] = {
      {"diamonds for seven days", SM::type_Main_Dress, 2022, "1", {6100}, {1}, {2022}, false, nullptr},
      {"gold for good", SM::type_Main_Dress, 2022, "2", {6101}, {1}, {2022}, true, nullptr},
      {"a car for gold", SM::type_Main_Car, 1003, "1", {6202}, {1}, {1003}, true, nullptr},
      {"a ticket pack", SM::type_Main_AboutCar, 1, "2", {102}, {1}, {1}, false, nullptr},
      {"a missing third option", SM::type_Main_Show, 6001, "3", {6220}, {1}, {6001}, false, nullptr},
      {"one option only", SM::type_Main_AboutCar, 4001, "2", {6210}, {1}, {4001}, true, nullptr},
      {"no option", SM::type_Main_AboutCar, 4002, "1", {}, {}, {}, false, ""},
      {"buy-all of two", SM::type_Main_Dress, 2022, "", {6100, 6106}, {1, 1}, {2022, 2042}, true, nullptr},
      {"buy-all of nothing", SM::type_Main_Dress, 0, "", {}, {}, {}, false, "请选择要购买的商品"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenShop();
    ASSERT_TRUE(Click(c.tab));
    host.Advance(0.5);
    // Earlier cases have already bought, so each one counts from here.
    const int before = Buys();
    if (c.option.empty()) {
      // The goods field only says whether to fill the basket here; the two goods tried on are
      // always 2022 and 2042.
      if (c.goods) {
        ASSERT_TRUE(ClickCell(2022));
        ASSERT_TRUE(ClickCell(2042));
      }
      ASSERT_TRUE(Click(SM::type_Main_BuyAll));
      if (!c.refusal) {
        EXPECT_TRUE(Shown(M().collector_Panel_2D_BuyAllDetail));
        EXPECT_EQ(M().rows.size(), 2u);
        EXPECT_EQ(M().totalLabels[0]->text, "60");
        EXPECT_FALSE(Shown(M().totalIcons[1]->gameObject));
      }
      Click(SM::type_Main_SureBuyAll);
    } else {
      const ShoppingMallModel& m = M();
      const Record* record = nullptr;
      for (const auto& r : m.cells)
        if (r.goods.templateId == c.goods) record = &r;
      ASSERT_NE(record, nullptr);
      // Props show no buy button: the purchase starts from the record as the button would.
      host::ScriptFramework_Controller buy;
      // The handler finds the goods through the record's index in table_data, so the hand-made
      // controller must carry it as the real button does.
      buy.paramInt = SM::type_Main_BuyItem;
      buy.table_data = host::Value(record->index);
      Shop()->_OnClick_Controller(buy);
      if (!c.refusal) {
        EXPECT_TRUE(Shown(M().collector_Panel_BuyDetails));
        EXPECT_EQ(M().script_btn_BuySure_Panel_Main->paramString, "1");
        const size_t options = record->goods.ShopItemList.size();
        // The panel has three price places; those beyond the goods' own options stay hidden.
        for (size_t k = 0; k < 3; ++k)
          EXPECT_EQ(Shown(M().table_price_Panel_BuyDetails[k].object), k < options);
      }
      // The result is not checked because the place may be hidden. The click then does nothing,
      // and the preset "1" remains the choice.
      Click(SM::type_Main_PriceType, c.option);
      Click(SM::type_Main_BuySure);
    }
    // Long enough for the request to go out but too short for the reply, so the pending flag can
    // still be seen below.
    host.Advance(0.05);
    if (c.refusal) {
      EXPECT_EQ(Buys(), before);
      if (*c.refusal) {
        EXPECT_TRUE(Toasted(c.refusal));
      }
      continue;
    }
    ASSERT_EQ(Buys(), before + 1);
    const sim::ServerRequest& r = *LastBuy();
    // Basket goods are sent in the order of the table, so ids and templates are sorted before they
    // are compared.
    std::vector<int64_t> ids = Ints(r, F::shopItemIds), templates = Ints(r, F::templateIds);
    std::sort(ids.begin(), ids.end());
    std::sort(templates.begin(), templates.end());
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(Ints(r, F::countList), c.counts);
    EXPECT_EQ(templates, c.templates);
    // The fallback is the opposite of the expected value, so a request without the field fails.
    // The two checks below use the same device with true and -1.
    EXPECT_EQ(r.packet->GetField(F::useGold).asBool(!c.useGold), c.useGold);
    EXPECT_FALSE(r.packet->GetField(F::useTicket).asBool(true));
    EXPECT_EQ(r.packet->GetField(F::single).asInt(-1), 0);
    EXPECT_EQ(Ints(r, F::frees), std::vector<int64_t>(c.ids.size(), 0));
    EXPECT_TRUE(M().isBuying);
    host.Advance(0.5);
    EXPECT_FALSE(M().isBuying);
  }
}

TEST_F(ShopTest, GoodsOwnedForGoodAskFirstAndAPendingPurchaseSendsNothingMore) {
  OpenShop();
  ASSERT_TRUE(me->HasForeverItem(2052));  // the catalogue's answer says so
  ASSERT_TRUE(ClickCell(2052));
  ASSERT_TRUE(ClickCell(2052, "Buy"));
  EXPECT_TRUE(Shown(M().collector_Panel_BuyGoOn));
  EXPECT_FALSE(Shown(M().collector_Panel_BuyDetails));
  ASSERT_TRUE(Click(SM::type_Main_GoOnBuy1));
  EXPECT_TRUE(Shown(M().collector_Panel_BuyDetails));
  EXPECT_FALSE(Shown(M().collector_Panel_BuyGoOn));
  ASSERT_TRUE(Click(SM::type_Main_BuySure));
  // The first press has set the pending flag, so this one is delivered and sends nothing; the
  // count stays at 1 before and after the reply.
  ASSERT_TRUE(Click(SM::type_Main_BuySure));  // before the reply
  host.Advance(0.05);
  EXPECT_EQ(Buys(), 1);
  host.Advance(0.5);
  EXPECT_EQ(Buys(), 1);

  // The basket: the second confirmation first, then the panel with its rows.
  OpenShop();
  ASSERT_TRUE(ClickCell(2052));
  ASSERT_TRUE(ClickCell(2022));
  ASSERT_TRUE(ClickCell(2042));
  ASSERT_TRUE(Click(SM::type_Main_BuyAll));
  EXPECT_TRUE(Shown(M().collector_Panel_BuyGoOn2));
  EXPECT_FALSE(Shown(M().collector_Panel_2D_BuyAllDetail));
  ASSERT_TRUE(Click(SM::type_Main_GoOnBuy2));
  EXPECT_EQ(M().rows.size(), 3u);
  EXPECT_FALSE(Shown(M().collector_Panel_BuyGoOn2));
  EXPECT_TRUE(Shown(M().paymentTick));
  // The tick starts on, which means paying with gold; one press turns it off.
  ASSERT_TRUE(Click(SM::type_Main_UsePaymentMethod));
  EXPECT_FALSE(M().isUsingGold);
  // A row's second option: gold for good, so the totals hold two currencies.
  host::GameObject* row = M().rows.begin()->second.object;
  ASSERT_TRUE(views().ClickObject(*row->Find("Option2")));
  EXPECT_TRUE(Shown(M().totalIcons[1]->gameObject));
  std::vector<std::string> totals{M().totalLabels[0]->text, M().totalLabels[1]->text};
  // Sorted as text, so "1500" comes before "60". Which currency takes the first label is left
  // open.
  std::sort(totals.begin(), totals.end());
  EXPECT_EQ(totals, (std::vector<std::string>{"1500", "60"}));
  // Deleting rows: the grid is laid out again, the last one closes the panel; the basket
  // keeps the goods, so the panel shows them all again.
  for (int left = 3; left > 0; --left) {
    host::GameObject* first = M().rows.begin()->second.object;
    ASSERT_TRUE(views().ClickObject(*first->Find("Delete")));
    EXPECT_EQ(M().table_PriceCollector.size(), static_cast<size_t>(left - 1));
    EXPECT_EQ(Shown(M().collector_Panel_2D_BuyAllDetail), left > 1);
    // Waits past the 0.2 s after which the list scrolls back, so that each deletion's scroll is
    // counted on its own.
    host.Advance(0.3);
  }
  // Scrolled back at the opening and 0.2 s after each of the two deletions that kept it.
  EXPECT_EQ(M().buyAllList->GetComponent<host::UIScrollView>()->resetCount, 3);
  EXPECT_EQ(Basket().size(), 3u);
  ASSERT_TRUE(Click(SM::type_Main_BuyAll));
  ASSERT_TRUE(Click(SM::type_Main_GoOnBuy2));
  EXPECT_EQ(M().rows.size(), 3u);
  ASSERT_TRUE(Click(SM::type_Main_SureBuyAll));
  ASSERT_TRUE(Click(SM::type_Main_SureBuyAll));
  host.Advance(0.05);
  // One from the single purchase and one from the basket; the second press on the confirmation
  // added none.
  EXPECT_EQ(Buys(), 2);
}

TEST_F(ShopTest, RepliesShowTheTipsOrTheCarEffectOrAToastAndClearThePendingFlag) {
  using Buy = sim::PopupsServer::Buy;
  // `answer` scripts the server's reply, `toast` is the text expected on a failure, and `car`
  // tells which window a success opens.
  struct Case {
    const char* name;
    Buy answer;
    int tab;
    int64_t goods;
    const char* toast;  // nullptr: bought
    bool car;
  };
  const Case cases[] = {
      {"clothes", Buy::Bought, SM::type_Main_Dress, 2022, nullptr, false},
      {"a car", Buy::Bought, SM::type_Main_Car, 1003, nullptr, true},
      {"61-7", Buy::Failed, SM::type_Main_Dress, 2022, "购买失败", false},
      {"61-8", Buy::NotEnough, SM::type_Main_Dress, 2022, "购买失败,货币不足", false},
      // The server sells it as a car; without a template it is an unknown item.
      {"an item without a template", Buy::Bought, SM::type_Main_Car, 9999, nullptr, false},
  };
  // Sold under the car tab but without an item template, so the kind of the reply cannot be read
  // from the tab: it must open the item tips, not the car effect.
  server().State<sim::ShopServer>().catalogue.push_back({9999, 1, false, {{7010, 1, 10, -2, 0}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().State<sim::PopupsServer>().buy = c.answer;
    OpenShop();
    ASSERT_TRUE(Click(c.tab));
    host.Advance(0.5);
    ASSERT_TRUE(ClickCell(c.goods));
    // On the car tab the cell click starts a load that locks the shop; the buy click would be
    // dropped if it came before the load ended.
    host.Advance(0.5);
    ASSERT_TRUE(ClickCell(c.goods, "Buy"));
    // Taken just before the purchase, because the shop asks for the car list again after buying a
    // car and not after other goods.
    const int carLists = server().Count(P::MAIN_GARAGE, P::GARAGE_GetCarList);
    ASSERT_TRUE(Click(SM::type_Main_BuySure));
    host.Advance(0.5);
    EXPECT_FALSE(M().isBuying);
    EXPECT_EQ(views().IsOpen("View_SLoading"), false);
    if (c.toast) {
      EXPECT_TRUE(Toasted(c.toast));
      EXPECT_TRUE(Shown(M().collector_Panel_BuyDetails));
      // A failed purchase leaves the details panel open for another try, so the shop is released
      // here to give the next case a clean start.
      GameLib::ReleaseView(views().FindView(kShop));
      continue;
    }
    EXPECT_FALSE(Shown(M().collector_Panel_BuyDetails));
    EXPECT_EQ(views().IsOpen("View_PublicEffect"), c.car);
    EXPECT_EQ(views().IsOpen("View_TipsItem"), !c.car);
    EXPECT_EQ(server().Count(P::MAIN_GARAGE, P::GARAGE_GetCarList), carLists + (c.car ? 1 : 0));
    if (c.car) {
      // The server's own list must hold the new car once; a purchase handled twice would show
      // here.
      const auto& cars = server().State<sim::LobbyServer>().cars;
      EXPECT_EQ(std::count_if(cars.begin(), cars.end(), [&](const auto& car) { return car.id == c.goods; }),
                1)
          << "it joins the car list";
    }
    // Closes the window this case opened, so that the next case's IsOpen checks do not find it.
    GameLib::ReleaseView(views().FindView(c.car ? "View_PublicEffect" : "View_TipsItem"));
  }
}

// The requests go out without the wait overlay: a reply that never comes (the server hung up,
// or kept silent) still reaches the network-error box, 15 s after the latest request.
class ShopLostReplyTest : public ShopTest, public ::testing::WithParamInterface<int> {};

// Each parameter is one request whose reply is lost. The catalogue request ends in a disconnect
// and the other two in silence, and both must lead to the same box.
TEST_P(ShopLostReplyTest, RaisesTheNetworkErrorBoxWithoutAnOverlay) {
  const char* kNetBox = "[view] box 提示: 网络连接异常，请重新登录";
  const int sub = GetParam();
  sim::ServerRule rule;
  rule.disconnect = sub == P::STORE_GetCatalogList;
  rule.drop = !rule.disconnect;
  server().Script(P::MAIN_SHOPPINGMALL, sub, rule);
  // The discount and catalogue requests go out during the opening, so the rule has to be in place
  // before it.
  OpenShop();
  if (sub == P::STORE_BuyItemByList) {
    ASSERT_TRUE(ClickCell(2022));
    ASSERT_TRUE(ClickCell(2022, "Buy"));
    ASSERT_TRUE(Click(SM::type_Main_BuySure));
  }
  // The time-out is 15 s. For the opening's requests 0.5 s has already passed, which makes 14.5 s
  // here and 16 s after the next wait; for the purchase it is 14 s and 15.5 s. Both stay on the
  // right side of 15.
  host.Advance(14);
  EXPECT_FALSE(host.LogContains(kNetBox)) << "not before the time-out";
  host.Advance(1.5);
  EXPECT_TRUE(host.LogContains(kNetBox));
  EXPECT_FALSE(host.LogContains("[view] open View_Sloading")) << "no wait overlay";
}

// Two requests of the opening and the one of the purchase; the last needs the extra clicks in the
// test to be sent at all.
INSTANTIATE_TEST_SUITE_P(Requests, ShopLostReplyTest,
                         ::testing::Values(P::STORE_GetDiscount, P::STORE_GetCatalogList,
                                           P::STORE_BuyItemByList));

}  // namespace
}  // namespace paddock::test
