/*
 * Draws the pages of a car upgrade from the shown car's record: the upgrade page, the comparison
 * with the next car id, and the success panel. Bind first collects the widgets into page records
 * of one shape, so the same bar and star routines serve the different layouts. InitCarInfo_ShengJi
 * then fills one page by mode, and the upgrade page goes on to the materials and price of the
 * recipe for the car's present star level.
 */
#include "View/Garage/GarageCarUpgrade.h"

#include <string>

#include "ConfigTables/item_peiparts_hc.pb.h"
#include "Data/TableHelpers.h"
#include "Framework/Client.h"
#include "Framework/Collector.h"
#include "Framework/Draw.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageDraw.h"
#include "View/Garage/GarageMaking.h"
#include "host/Items.h"

namespace paddock {

namespace {

using G = GarageModel;
using GarageDraw::Control;
using GarageDraw::SetSprite;
using GarageDraw::SetText;

}  // namespace

// Lit stars start again in each band of five levels: level 5 lights 5, level 6 lights 1, and level
// 13 gives 12 % 5 + 1 = 3.
int GarageCarUpgrade::LitStars(int64_t level) {
  if (level <= 0) return 0;
  // Keeps levels above 25 at five stars; the formula alone would turn 26 into one star.
  if (level >= 25) return 5;
  return static_cast<int>((level - 1) % 5) + 1;
}

int GarageCarUpgrade::StarBand(int64_t level) {
  if (level <= 0) return 0;
  // Levels 1 to 5 are band 0 and 21 to 25 band 4; the minimum holds higher levels at 4.
  return static_cast<int>(std::min<int64_t>((level - 1) / 5, 4));
}

void GarageCarUpgrade::SetStarsStateByLevelNew(host::GameObject* row, int64_t level, int style) {
  if (!row) return;
  const char* lit = style == 2 ? "cheku_003" : "cheku_036";
  const char* unlit = style == 2 ? "cheku_006" : "cheku_035";
  const int n = LitStars(level);
  auto* stars = row->GetOrCreate<host::ObjectCollector>();
  for (size_t i = 0; stars && i < 5; ++i) SetSprite(stars->At(i), static_cast<int>(i) < n ? lit : unlit);
}

GarageModel& GarageCarUpgrade::M() {
  return bll_.M();
}

void GarageCarUpgrade::Bind(GarageModel& m) {
  // The collectors order their entries differently, so each call names the positions; only the six
  // rows must follow one another.
  auto page = [](host::GameObject* p, size_t first, size_t name, size_t badge, size_t stars, size_t band) {
    Page out;
    for (size_t i = 0; i < out.rows.size(); ++i) out.rows[i] = Entry(p, first + i);
    out.name = Entry(p, name);
    out.badge = Entry(p, badge);
    out.stars = Entry(p, stars);
    out.band = Entry(p, band);
    return out;
  };
  host::GameObject* up = m.objShengJiCheLiang;
  upgrade = page(up, 0, 6, 8, 9, 10);
  upgradeRemark = Entry(up, 7);
  for (size_t i = 0; i < materialSlots.size(); ++i) materialSlots[i] = Entry(up, 11 + i);
  labelPrice = Entry(up, 17);
  iconPrice = Entry(up, 18);
  btn_ShengJi_UIRoot2D_MakeUp = Control(Entry(up, 19), G::type_MakeUp_CheLiangShengJi);
  host::GameObject* cmp = m.objShengJiCheLiang2;
  left = page(cmp, 0, 6, 7, 8, 9);
  right = page(cmp, 10, 16, 17, 18, 19);
  compareRemark = Entry(cmp, 20);
  compareLabelPrice = Entry(cmp, 21);
  compareIconPrice = Entry(cmp, 22);
  btnCompareSure = Control(Entry(cmp, 23), G::type_MakeUp_CheLiangShengJi2);
  // Here the band comes before the stars in the collector, hence 9 before 8.
  success = page(m.objShengJiChengGong, 0, 6, 7, 9, 8);
  objImage_UIRoot2D_CheLiangShengJi = Entry(m.objMakeUp, 25);
}

void GarageCarUpgrade::DrawBars(const Page& page, const host::CarVO& car) {
  auto* refit = Host().Find<host::RefitUtily>();
  const auto& labels = GameValue::Get().tblText;
  for (size_t i = 0; i < page.rows.size(); ++i) {
    SetText(Entry(page.rows[i], 0), labels[i]);
    // An empty result, or no RefitUtily, draws an empty bar, so a row never keeps the value of an
    // earlier car.
    std::vector<double> v;
    if (refit) v = refit->GetPerformance(car, static_cast<int>(i + 1), G::table_PerformanceType[i], 0, 0);
    GarageDraw::SetFill(Entry(page.rows[i], 1), v.empty() ? 0 : v[0]);
  }
}

void GarageCarUpgrade::DrawStars(const Page& page, int64_t level) {
  SetStarsStateByLevelNew(page.stars, level, 2);
  // Stars and band together show the level: 13 is three lit stars on "rankbg1_2".
  SetSprite(page.band, "rankbg1_" + std::to_string(StarBand(level)));
}

void GarageCarUpgrade::InitCarInfo_ShengJi(int mode) {
  GarageModel& m = M();
  const auto car = m.carShowCurr;
  // Without a shown car or with an unknown mode the pages stay as they are.
  if (!car || mode < 1 || mode > 3) return;
  const host::TemplateItemInfo* info = GameFunction::TemplateOf(car->car_id);
  const std::string name = info ? info->m_itemName : std::string();
  const std::string badge = "rank_" + GarageDraw::Grade(car->car_id);
  if (mode == 1) {
    DrawBars(upgrade, *car);
    SetText(upgrade.name, name);
    SetText(upgradeRemark, info ? info->m_description : std::string());
    SetSprite(upgrade.badge, badge);
    DrawStars(upgrade, car->starLevel);
    InitSampleCheLiangItemData();
    return;
  }
  if (mode == 3) {
    DrawBars(left, *car);
    // The next step of a car is the following id, so car 1203 is compared with a record made for
    // 1204.
    DrawBars(right, host::CarVO::New(car->car_id + 1));
    SetText(compareRemark, info ? info->m_description : std::string());
    SetText(left.name, name);
    SetSprite(left.badge, badge);
    DrawStars(left, car->starLevel);
    // Without a next car the right column keeps what it showed.
    if (const host::TemplateItemInfo* next = GameFunction::TemplateOf(car->car_id + 1)) {
      SetText(right.name, next->m_itemName);
      SetSprite(right.badge, "rank_" + GarageDraw::Grade(car->car_id + 1));
      DrawStars(right, car->starLevel + 1);
    }
    // The recipe belongs to the car id and its present level, so this is the price of the step
    // about to be taken.
    if (const pb::item_peiparts_hc* recipe = TableHelpers::CarUpgradeRecipe(car->car_id, car->starLevel)) {
      SetText(compareLabelPrice, "x" + std::to_string(recipe->item_peihc_needpricenum()));
      if (const host::TemplateItemInfo* currency = GameFunction::TemplateOf(recipe->item_peihc_needpriceid()))
        GarageDraw::DrawIcon(compareIconPrice, currency->m_pic);
    }
    return;
  }
  // Mode 2 draws carShowCurr as it stands, so the record must carry the new star level before this
  // call.
  DrawBars(success, *car);
  if (info) GarageDraw::DrawIcon(objImage_UIRoot2D_CheLiangShengJi, info->m_pic);
  SetText(success.name, name);
  // The upgrade page's badge is set along with the panel's own, so the two agree.
  SetSprite(upgrade.badge, badge);
  SetSprite(success.badge, badge);
  DrawStars(success, car->starLevel);
  Show(m.btn_Sure_collector_UIRoot2D_Main, true);
  Show(m.objShengJiChengGong, true);
}

void GarageCarUpgrade::InitSampleCheLiangItemData() {
  GarageModel& m = M();
  // Hidden first and shown again only after a recipe was drawn, so a car without a further step
  // offers no upgrade button.
  Show(btn_ShengJi_UIRoot2D_MakeUp, false);
  const pb::item_peiparts_hc* recipe =
      m.carShowCurr ? TableHelpers::CarUpgradeRecipe(m.carShowCurr->car_id, m.carShowCurr->starLevel)
                    : nullptr;
  if (!recipe) {
    for (host::GameObject* slot : materialSlots) Show(slot, false);
    return;
  }
  // The same routine draws the needs of the making pages; a change there also shows here.
  GarageMaking::DrawNeeds(*recipe, materialSlots, m.tableData_LingJian, labelPrice, iconPrice);
  Show(btn_ShengJi_UIRoot2D_MakeUp, true);
}

}  // namespace paddock
