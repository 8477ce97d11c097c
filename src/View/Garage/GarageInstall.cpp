/*
 * Runs the component panel of the garage: the kind shown, the component picked for installing, the
 * ones picked for a level-up, and the before-and-after view of an install. Bind looks up the
 * panel's objects and has to come first, since the other methods draw into them.
 * SetObjsState_BuJian then stores the chosen kind button, from which Kind and InstalledOf work out
 * what the shown car carries. It also leaves the level-up's terms on the confirm button, where
 * OnClick_SelectShengJiItem reads them back.
 */
#include "View/Garage/GarageInstall.h"

#include <algorithm>
#include <string>

#include "ConfigTables/item_buparts_sj.pb.h"
#include "Data/TableHelpers.h"
#include "Framework/Client.h"
#include "Framework/Collector.h"
#include "Framework/Draw.h"
#include "Framework/ScreenHelpers.h"
#include "View/Garage/GarageAttributes.h"
#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageDraw.h"
#include "host/Models.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

namespace {

using G = GarageModel;
using GarageDraw::Control;
using GarageDraw::DrawIcon;
using GarageDraw::SetLook;
using GarageDraw::SetSprite;
using GarageDraw::SetText;

// The two backgrounds of a backpack entry, by which a pick is shown.
constexpr const char* kUnpicked = "g_di_028";
constexpr const char* kPicked = "g_di_028_01";

// Whether a component template is one of a kind's five tier ids.
bool OfKind(int64_t chipId, int64_t kind) {
  // A kind has one template id per tier, so a component matches whatever its tier.
  for (int tier = 1; tier <= G::kTiers; ++tier)
    if (chipId == G::IdBuJian(tier, static_cast<int>(kind))) return true;
  return false;
}

// Empty without a player or a current car, so a comparison with one grade simply fails.
std::string CurrentCarGrade() {
  const auto& me = Me();
  const auto& car = me ? me->currentCar : nullptr;
  return car ? GarageDraw::Grade(car->car_id) : std::string();
}

void SetEntrySprite(host::GameObject* entry, const char* sprite) {
  SetSprite(entry, sprite);
}

}  // namespace

GarageModel& GarageInstall::M() {
  return bll_.M();
}

// The indexes are the order of the objects in the prefab's collectors and must change together
// with it. On the success panel, 0 to 6 are the left column, the values before the install, and 7
// to 13 the right one, the values after it.
void GarageInstall::Bind(GarageModel& m) {
  host::GameObject* p = m.objAnZhuangBuJian;
  frame = Entry(p, 0);
  picture = Entry(p, 1);
  stars = Entry(p, 2);
  expBox = Entry(p, 3);
  expBar = Entry(p, 4);
  expLabel = Entry(p, 5);
  labelNeed = Entry(p, 6);
  labelPrice = Entry(p, 7);
  iconPrice = Entry(p, 8);
  btnXuanZe = Control(Entry(p, 9), G::type_MakeUp_XuanZeBuJian);
  btn_QueRenGengHuan_UIRoot2D_MakeUp = Control(Entry(p, 10), G::type_MakeUp_QueRenGengHuan);
  for (size_t i = 0; i < table_obj_Shuxing.size(); ++i) table_obj_Shuxing[i] = Entry(p, 11 + i);
  for (size_t i = 0; i < 7; ++i) {
    table_objleftShuxing_AnZhuangChengGong[i] = Entry(m.objAnZhuangChengGong, i);
    table_objrightShuxing_AnZhuangChengGong[i] = Entry(m.objAnZhuangChengGong, 7 + i);
  }
}

// The kind is the number in the selected button's paramString. There is no value before a button
// is selected or when the text is no number; callers then use 0.
std::optional<int64_t> GarageInstall::Kind() const {
  const host::ScriptFramework_Controller* c = G::Ctl(bll_.state()->Current_Controller_ItemBuJian.get());
  return c ? host::Value(c->paramString).toInt() : std::nullopt;
}

double GarageInstall::RateOf(int64_t templateId, int64_t level) {
  const pb::item_buparts_sj* row = TableHelpers::ComponentLevelRow(templateId, level);
  return row ? row->item_busj_rate() : 1;
}

// Collects the parts of the shown car's component of one kind, with the rate of its level. Zeros
// in Solt_array are empty places and are left out.
GarageInstall::Installed GarageInstall::InstalledOf(int64_t kind) const {
  Installed out;
  const auto& car = bll_.state()->carShowCurr;
  if (!car) return out;
  for (const host::CarSlot& slot : car->PartSolt) {
    if (!OfKind(slot.ChipId, kind)) continue;
    out.any = true;
    for (int64_t part : slot.Solt_array)
      if (part != 0) out.parts.push_back(part);
    out.rate = RateOf(slot.ChipId, slot.Level);
  }
  return out;
}

void GarageInstall::SetObjsState_BuJian(host::GameObject* kindButton) {
  GarageModel& m = M();
  if (!kindButton) return;
  // Stored before anything is drawn, because Kind below reads the selection from here.
  m.Current_Controller_ItemBuJian = kindButton->self();
  for (host::GameObject* b : m.table_btnBuJian) SetLook(b, false);
  SetLook(kindButton, true);
  // A grade B car keeps only the first three kind buttons.
  if (CurrentCarGrade() == "B")
    for (size_t k = 3; k < m.table_btnBuJian.size(); ++k) Show(m.table_btnBuJian[k], false);

  // The room decides which of two buttons shows: the level-up one in ShengJiBuJian, the choosing
  // one elsewhere.
  const bool levelUp = m.Current_Room_ID == G::ShengJiBuJian;
  Show(btnXuanZe, true);
  Show(expBox, false);
  DrawIcon(frame, "level_1");
  DrawIcon(picture, "level_1");
  Show(stars, false);
  Show(btn_QueRenGengHuan_UIRoot2D_MakeUp, levelUp);
  Show(btnXuanZe, !levelUp);
  Show(m.btn_BackPack_collector_UIRoot2D_Main, false);
  // No level-up is offered until an installed component of this kind says otherwise: the
  // buttons never keep what the previous kind put there.
  auto* change = G::Ctl(btn_QueRenGengHuan_UIRoot2D_MakeUp);
  if (change) change->paramString = "0";
  auto* confirm = G::Ctl(m.btn_ShengJiBuJian_BackPack);
  if (confirm) {
    confirm->paramString.clear();
    confirm->table_data = host::Value();
  }
  bool drawn = false;  // a component of the kind with its upgrade row

  const int64_t kind = Kind().value_or(0);
  const auto& car = m.carShowCurr;
  // Without a shown car the loop runs over an empty list, drawn stays false and the fallback after
  // the loop applies.
  for (const host::CarSlot& slot : car ? car->PartSolt : std::vector<host::CarSlot>{}) {
    if (!OfKind(slot.ChipId, kind)) continue;
    const pb::item_buparts_sj* row = TableHelpers::ComponentLevelRow(slot.ChipId, slot.Level);
    DrawIcon(frame, "level_" + std::to_string(row ? row->item_busj_pinzhi() : 5));
    if (const host::TemplateItemInfo* info = GameFunction::TemplateOf(slot.ChipId))
      DrawIcon(picture, info->m_pic);
    for (size_t i = 0; i < 5; ++i) {
      host::GameObject* star = Entry(stars, i);
      // At level 3, stars 0 to 2 get cheku_003 and stars 3 and 4 get cheku_006.
      SetSprite(star, static_cast<int>(i) < slot.Level ? "cheku_003" : "cheku_006");
      Show(star, true);
    }
    if (auto* grid = stars ? stars->GetOrCreate<host::UIGrid>() : nullptr) grid->Reposition();
    Show(stars, true);
    if (!row) {
      // Without its upgrade row the component shows no experience and no cost: no level-up.
      drawn = false;
      SetText(labelNeed, "");
      SetText(labelPrice, "");
      continue;
    }
    drawn = true;
    Show(expBox, true);
    const int64_t need = row->item_busj_exp();
    // A need of 0 draws a full bar and avoids a division by zero; otherwise 30 of 120 experience
    // fills 0.25.
    GarageDraw::SetFill(expBar, need == 0 ? 1.0 : static_cast<double>(slot.Exp) / static_cast<double>(need));
    SetText(expLabel, std::to_string(slot.Exp) + "/" + std::to_string(need));
    const host::TemplateItemInfo* currency = GameFunction::TemplateOf(row->item_busj_needpriceid());
    const std::string price = "x" + std::to_string(row->item_busj_needpricenum());
    // The terms of the level-up travel on the button: kind 2 with item 845 gives "2|845". In the
    // record, itemTemplateId limits which items may be picked and needNum how many.
    if (confirm) {
      confirm->paramString = std::to_string(kind) + "|" + std::to_string(slot.ItemId);
      confirm->table_data =
          host::Value(host::Record{{"ItemId", slot.ItemId},
                                   {"itemTemplateId", slot.ChipId},
                                   {"needNum", static_cast<int64_t>(row->item_busj_needitemnum())}});
    }
    host::GameObject* b = m.btn_ShengJiBuJian_BackPack;
    // Entry 0 is the count of picked items, rewritten on every pick; entry 1 is the count needed.
    SetText(Entry(b, 0), "0");
    SetText(Entry(b, 1), std::to_string(row->item_busj_needitemnum()));
    if (currency) DrawIcon(Entry(b, 2), currency->m_pic);
    SetText(Entry(b, 3), price);
    SetText(labelNeed, std::to_string(row->item_busj_needitemnum()));
    SetText(labelPrice, price);
    if (currency) DrawIcon(iconPrice, currency->m_pic);
    // A component is full at level 5 or when its row needs no experience, and then loses its
    // level-up button. Otherwise the button carries "1" once the experience is enough: with a need
    // of 120, 120 gives "1" and 119 gives "0".
    if (need == 0 || slot.Level >= 5) {
      SetText(expLabel, "已满级");
      Show(btn_QueRenGengHuan_UIRoot2D_MakeUp, false);
    } else if (change) {
      change->paramString = need <= slot.Exp ? "1" : "0";
    }
  }
  // Covers a missing car, a kind with nothing installed and a component without its upgrade row.
  // The confirm data is cleared again because an earlier slot in the loop may have filled it.
  if (!drawn) {
    if (levelUp) Show(btn_QueRenGengHuan_UIRoot2D_MakeUp, false);
    if (change) change->paramString = "0";
    if (confirm) {
      confirm->paramString.clear();
      confirm->table_data = host::Value();
    }
  }
  const Installed installed = InstalledOf(kind);
  GarageAttributes::GetAllAttsByItemID(installed.parts, table_obj_Shuxing, true, installed.rate);
  Show(m.objBackPack, false);
}

// Holds at most one component for installing. A click on the picked entry drops the pick, and a
// click on another one moves it.
void GarageInstall::OnClick_SelectBuJianItem(host::ScriptFramework_Controller& entry) {
  GarageModel& m = M();
  const GarageInventoryItem* item = m.BackPackItemOf(entry.gameObject);
  if (!item || item->inventoryType != GarageModel::kComponents) return GarageBLL::Toast("请选取成品");
  if (m.controller_SelectBuItem_AnZhuang.get() == entry.gameObject) {
    SetEntrySprite(entry.gameObject, kUnpicked);
    m.controller_SelectBuItem_AnZhuang.reset();
  } else {
    // On the first pick there is no earlier entry, and SetSprite ignores the null.
    SetEntrySprite(m.controller_SelectBuItem_AnZhuang.get(), kUnpicked);
    m.controller_SelectBuItem_AnZhuang = entry.gameObject->self();
    SetEntrySprite(entry.gameObject, kPicked);
  }
  // Runs after picking and dropping alike, so the attributes follow the current pick.
  TestAnZhuangBuJian();
}

void GarageInstall::OnClick_SelectShengJiItem(host::ScriptFramework_Controller& entry) {
  GarageModel& m = M();
  const GarageInventoryItem* item = m.BackPackItemOf(entry.gameObject);
  if (!item || item->inventoryType != GarageModel::kComponents) return;
  host::GameObject* b = m.btn_ShengJiBuJian_BackPack;
  const host::ScriptFramework_Controller* confirm = G::Ctl(b);
  const host::Value none;
  const host::Value& data = confirm ? confirm->table_data : none;
  // When the button holds no template id, the empty optional equals no item's id, so the item is
  // refused.
  if (data["itemTemplateId"].toInt() != item->itemTemplateId) {
    GarageBLL::Toast("升级成品只消耗相同品质（颜色）的成品");
  } else {
    // The two lists run in parallel, id and entry at the same index, so each insertion or removal
    // is made in both.
    auto& picks = m.table_SelectBuItem_ShengJi;
    auto& objs = m.table_SelectobjBuItem_ShengJi;
    auto at = std::find(picks.begin(), picks.end(), item->itemId);
    if (at == picks.end()) {
      picks.push_back(item->itemId);
      objs.push_back(entry.gameObject->self());
    } else {
      objs.erase(objs.begin() + (at - picks.begin()));
      picks.erase(at);
    }
    const int64_t need = data["needNum"].toInt().value_or(0);
    // One pick too many pushes out the oldest: with a need of 2, picks 11 and 12 followed by 13
    // leave 12 and 13. With a need of 0 the new pick goes straight away.
    if (static_cast<int64_t>(picks.size()) > need && !picks.empty()) {
      picks.erase(picks.begin());
      objs.erase(objs.begin());
    }
    // All entries are unmarked first, so one that was dropped or pushed out loses its mark.
    for (const auto& e : m.backPackEntries) SetEntrySprite(e.obj.get(), kUnpicked);
    for (const auto& o : objs) SetEntrySprite(o.get(), kPicked);
  }
  SetText(Entry(b, 0), std::to_string(m.table_SelectBuItem_ShengJi.size()));
}

// Previews the picked component's parts at the rate of its star level, a missing level counting as
// 0. With no pick, the attributes go back to those of the installed component.
void GarageInstall::TestAnZhuangBuJian() {
  GarageModel& m = M();
  const GarageInventoryItem* chosen = m.BackPackItemOf(m.controller_SelectBuItem_AnZhuang.get());
  if (chosen) {
    std::vector<int64_t> parts;
    if (chosen->hcitems)
      for (const auto& p : *chosen->hcitems) parts.push_back(p.itemId);
    GarageAttributes::GetAllAttsByItemIDExpect(parts, table_obj_Shuxing,
                                               RateOf(chosen->itemTemplateId, chosen->starlevel.value_or(0)));
    return;
  }
  const Installed installed = InstalledOf(Kind().value_or(0));
  GarageAttributes::GetAllAttsByItemID(installed.parts, table_obj_Shuxing, true, installed.rate);
}

// Expects installing to hold the component just put in; without it the right column is computed
// from no parts at rate 1.
void GarageInstall::ShowInstallSuccess() {
  GarageModel& m = M();
  std::vector<int64_t> parts;
  double rate = 1;
  if (installing) {
    if (installing->hcitems)
      for (const auto& p : *installing->hcitems) parts.push_back(p.itemId);
    rate = RateOf(installing->itemTemplateId, installing->starlevel.value_or(0));
  }
  GarageAttributes::GetAllAttsByItemID(parts, table_objrightShuxing_AnZhuangChengGong, true, rate);
  // The car record is not refreshed yet: it still holds what was installed before.
  const Installed before = InstalledOf(Kind().value_or(0));
  GarageAttributes::GetAllAttsByItemID(before.parts, table_objleftShuxing_AnZhuangChengGong, true,
                                       before.rate);
  Show(m.objAnZhuangChengGong, true);
}

}  // namespace paddock
