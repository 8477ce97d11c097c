// Session part (shop): from the hub into the shop; the dress goods, two clothes tried on the
// driver, the basket bought with its rows and totals and the tips popup with the validity,
// the driver's full view in and out, then the car tab, a car picked, shown with its badge
// and bought, the car's full view, the car effect, and the way back to the hub.
#include <cstdio>
#include <string>

#include "Framework/GameLib.h"
#include "HallWalk.h"
#include "RewardPopup.h"
#include "Session.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/PublicEffect/PublicEffectBLL.h"
#include "View/ShoppingMall/ShoppingMallBLL.h"
#include "View/TipsItem/TipsItemBLL.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimShop.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
using paddock::ShoppingMallBLL;
using paddock::ShoppingMallModel;

constexpr const char* kShop = "View_ShoppingMall";

// Looked up on every call and not cached, because the screen can open or close whenever the host
// advances. Null means the shop is not there.
ShoppingMallBLL* Shop() {
  return GL::FindScreen<ShoppingMallBLL>(kShop);
}
// Dereferences without a check, so the shop must be open; the wait conditions below test Shop()
// before they call this.
const ShoppingMallModel& M() {
  return *Shop()->state();
}

// Each name brings its own leading space, and so does " none", so the result can follow a colon
// directly. Goods without an item record appear as their template id.
std::string Names(const ShoppingMallModel& m) {
  std::string out;
  for (const auto& r : m.cells)
    out += " " + (r.item ? r.item->m_itemName : std::to_string(r.goods.templateId));
  return out.empty() ? " none" : out;
}

bool Shown(const host::GameObject* o) {
  return o && o->activeSelf();
}

// A total whose icon is hidden is left out, so with only the first icon shown the text holds one
// amount, followed by that icon's texture name in brackets.
std::string Totals(const ShoppingMallModel& m) {
  std::string out;
  for (size_t i = 0; i < 2; ++i) {
    if (!Shown(m.totalIcons[i]->gameObject)) continue;
    out += " " + m.totalLabels[i]->text + " (" + m.totalIcons[i]->mainTexture + ")";
  }
  return out;
}

// Waits for the shop's controller lock to clear. False means that the lock held, or the shop was
// absent, for the whole wait.
bool Idle(Session& s) {
  return sim::RunUntil(
      s.host, [] { return Shop() && !M().isLockAllController(); }, 5);
}

// With `part` the click goes to that child of the cell instead of the cell itself. A missing cell
// or child gives false and nothing is clicked.
bool ClickCell(Session& s, int64_t index, const char* part = nullptr) {
  host::GameObject* cell = M().Cell(index);
  if (cell && part) cell = cell->Find(part);
  return cell && sim::ViewManager::Of(s.host).ClickObject(*cell);
}

std::string Position(const host::Vector3& v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.3f, %.2f)", v.x, v.y, v.z);
  return text;
}

// The full view of the stage on show, and the way out of it.
bool FullView(Session& s, const char* what) {
  // The tab now open decides which stage is used, the car's or the driver's; `what` only supplies
  // the wording. Callers must therefore be on the matching tab.
  auto& views = sim::ViewManager::Of(s.host);
  const bool car = M().iMainType == ShoppingMallModel::kCar;
  host::UI3DBgSubViewCtrl& view =
      car ? *M().script_UI3DBgSubViewCtrl_Car : *M().script_UI3DBgSubViewCtrl_Role;
  views.Click(kShop, ShoppingMallModel::type_Main_Enter3D);
  // Entering counts as done only if the controller has recorded a camera call and the flat
  // interface is hidden. The first test also guards the back() below.
  if (view.calls.empty() || Shown(M().obj_UI2D)) {
    s.out.Line(std::string("no full view of the ") + what);
    return false;
  }
  const std::string anchor = view.calls.back().anchor;
  s.out.Item(std::string("full view of the ") + what + (anchor.empty() ? "" : ", centred on " + anchor) +
             "; the shop's interface hidden");
  s.host.Advance(1);
  views.Click(kShop, ShoppingMallModel::type_Main_CloseEnter3D);
  views.Click(kShop, ShoppingMallModel::type_Main_CloseEnter3D);  // a second press does nothing
  // The interface being visible is not enough: isClose3Ding must clear too, so that the stand's
  // position is read after the exit has finished.
  if (!sim::RunUntil(
          s.host, [] { return Shop() && Shown(M().obj_UI2D) && !M().isClose3Ding; }, 3)) {
    s.out.Line("the full view did not end");
    return false;
  }
  host::GameObject* stand = car ? M().obj_CarParent_3D : M().Stand(M().Sex);
  // One recorded call is taken off for the way in. With one call in and one out, size 2 prints as
  // 1; a second press that moved the camera again would show here as 2.
  s.out.Item("left it: the stand back at " + Position(stand->localPosition) + ", " +
             std::to_string(view.calls.size() - 1) + " camera move out, the interface back");
  return true;
}

bool BuyClothes(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  // Two goods of different outfit slots: the first two of the list.
  if (M().cells.size() < 2 || !ClickCell(s, 0) || !ClickCell(s, 1)) {
    s.out.Line("fewer than two dress goods to try on");
    return false;
  }
  s.host.Advance(0.5);
  std::string basket;
  // The basket is keyed by outfit slot, and the same slot number picks the entry in the Working
  // list of the current sex, so each line pairs the goods with what the driver now wears there.
  for (const auto& [slot, item] : M().table_TryPlayerClothes)
    basket += " " + item->m_itemName + "@" + std::to_string(slot) + " wearing " +
              M().Working(M().Sex).at(static_cast<size_t>(slot));
  s.out.Item("tried on:" + basket);
  host::GameObject* driver = M().Driver(M().Sex);
  s.out.Item("on the stand: " + (driver ? driver->name() : std::string("no driver")));
  views.Click(kShop, ShoppingMallModel::type_Main_BuyAll);
  // This panel comes up only in some runs. Going on from it has to lead to the same detail panel
  // as the direct path, which the next check covers.
  if (Shown(M().collector_Panel_BuyGoOn2)) {
    s.out.Item("a tried goods is owned for good: go on");
    views.Click(kShop, ShoppingMallModel::type_Main_GoOnBuy2);
  }
  if (!Shown(M().collector_Panel_2D_BuyAllDetail)) {
    s.out.Line("the buy-all panel did not open");
    return false;
  }
  std::string rows;
  for (const auto& [slot, row] : M().rows)
    rows += " " + (row.item ? row.item->m_itemName : std::string("?")) + " " + row.price->text;
  s.out.Item("buy-all:" + rows + "; totals:" + Totals(M()));
  views.Click(kShop, ShoppingMallModel::type_Main_SureBuyAll);
  if (!sim::RunUntil(
          s.host, [&views] { return views.IsOpen("View_TipsItem"); }, 3)) {
    s.out.Line("no tips popup after the purchase");
    return false;
  }
  auto* tips = GL::FindScreen<paddock::TipsItemBLL>("View_TipsItem");
  // The popup is open before it accepts input, so doNotClick is waited out before the labels are
  // read and close is clicked.
  sim::RunUntil(
      s.host, [tips] { return !tips->state()->doNotClick; }, 10);
  // ShownRewards reads the popup's live labels, so it has to run before the click that closes it.
  s.out.Item("bought: " + ShownRewards(*tips));
  views.Click("View_TipsItem", paddock::TipsItemBLL::close);
  s.host.Advance(0.5);
  return Shop() != nullptr;
}

// Runs from the dress tab: opening the car tab first shows the player's own car, then the last car
// in the list is picked, viewed and bought. Each Idle() wait lets a load finish before carRecord
// and the badge are read.
bool BuyCar(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  views.Click(kShop, ShoppingMallModel::type_Main_Car);
  if (!Idle(s)) {
    s.out.Line("the player's car did not load");
    return false;
  }
  s.out.Item("car tab:" + Names(M()) + "; on the stand: car " + std::to_string(M().carRecord->car_id) +
             ", badge " + M().texture_caeLevel->mainTexture);
  // The empty test comes first so that size minus one cannot become -1; with five cells the index
  // is 4.
  if (M().cells.empty() || !ClickCell(s, static_cast<int64_t>(M().cells.size()) - 1) || !Idle(s)) {
    s.out.Line("no shop car to pick");
    return false;
  }
  s.out.Item("picked: car " + std::to_string(M().carRecord->car_id) + ", badge " +
             M().texture_caeLevel->mainTexture);
  if (!FullView(s, "car")) return false;
  // Same last cell as the pick above, but its Buy child is pressed, which brings up the purchase
  // dialog whose visible options are listed next.
  ClickCell(s, static_cast<int64_t>(M().cells.size()) - 1, "Buy");
  std::string options;
  for (const auto& o : M().table_price_Panel_BuyDetails)
    if (Shown(o.object)) options += " " + o.label->text + " " + o.price->text;
  s.out.Item("purchase dialog: " + M().buyName->text + ":" + options);
  views.Click(kShop, ShoppingMallModel::type_Main_BuySure);
  if (!sim::RunUntil(
          s.host, [&views] { return views.IsOpen("View_PublicEffect"); }, 3)) {
    s.out.Line("no car effect after the purchase");
    return false;
  }
  s.host.Advance(2);
  auto* effect = GL::FindScreen<paddock::PublicEffectBLL>("View_PublicEffect");
  // A missing effect screen or car is printed as "no car" and does not fail the part; only a
  // missing shop afterwards does.
  auto car = effect ? effect->state()->car : nullptr;
  s.out.Item("car effect: " + (car ? car->name() : std::string("no car")));
  views.Click("View_PublicEffect", paddock::PublicEffectBLL::close);
  s.host.Advance(0.5);
  return Shop() != nullptr;
}

bool ShopWalk(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  if (!sim::RunUntil(
          s.host, [] { return HubReady(); }, 30)) {
    s.out.Line("no hub to start from");
    return false;
  }
  sim::UseShopPrefab(s.host);
  // Area C holds the shop: the hall turns there, then into its inner screen.
  if (!TurnHallTo(s, "C")) return false;
  paddock::MainMenuModel* m = Hub()->state();
  // A closed entry is a valid state of the hub, not a failure: returning true lets the later parts
  // play on.
  if (!m->btnShop || !m->btnShop->activeSelf()) {
    s.out.Line("the shop entry is closed");
    return true;
  }
  views.ClickObject(*m->btnShop);
  // The click may open the shop at once or only move the hall to its inner screen, so either ends
  // the wait. In the second case the area's own shop button is clicked below.
  sim::RunUntil(
      s.host, [] { return Shop() || (Hub() && Hub()->state()->inScreenMark && !Hub()->state()->isLocked); },
      5);
  if (!Shop() && Hub()) {
    if (host::GameObject* entry = Hub()->state()->objArea["C_TX"]->Find("ButtonShop"))
      views.ClickObject(*entry);
  }
  // The screen can exist before its goods have arrived, and BuyClothes needs cells to click, so
  // both are waited for.
  if (!sim::RunUntil(
          s.host, [] { return Shop() && !M().cells.empty(); }, 5)) {
    s.out.Line("the shop shows no goods");
    return false;
  }
  s.out.Line(std::string("shop open, hub ") + (views.IsOpen("View_MainMenu") ? "still open" : "closed"));
  s.out.Item("dress goods:" + Names(M()));
  // The order matters: the driver's full view must come before BuyCar, which switches to the car
  // tab and so changes the stage FullView would pick. The first failure skips the rest.
  if (!BuyClothes(s) || !FullView(s, "driver") || !BuyCar(s)) return false;
  views.Click(kShop, ShoppingMallModel::type_Main_Close);
  if (!sim::RunUntil(
          s.host, [] { return HubReady(); }, 10)) {
    s.out.Line("no way back to the hub");
    return false;
  }
  s.out.Line("back in the hub");
  return true;
}

// Order 380 follows the season pass at 370, which ends in the hub where this walk begins.
PADDOCK_SIM_SESSION_PART(380, "the shop", ShopWalk);

}  // namespace
}  // namespace simapp
