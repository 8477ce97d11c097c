/*
 * Runs the two making benches: parts made from a recipe, and components composed from chosen
 * parts. On the parts bench one row of buttons serves twice, first for the kinds and then, from
 * the second button on, for the recipes of the chosen kind. On the component bench the order is
 * kind, slot, backpack entry, then compose. The choices live in the model's Current_Controller
 * fields and in the table_data of buttons and slots, which RecipeId and OnClick_BuJianHeCheng read
 * back. Both benches show their result through ShowModels, which leaves at most one model visible.
 */
#include "View/Garage/GarageMaking.h"

#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "ConfigTables/item_peiparts_hc.pb.h"
#include "Data/TableHelpers.h"
#include "Framework/Collector.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageDraw.h"

namespace paddock {

namespace {

using G = GarageModel;
using GarageDraw::Control;
using GarageDraw::SetLook;
using GarageDraw::SetText;

// One component kind: its label, how many part slots it has, and the sum of the slots of the kinds
// before it.
struct Kind {
  std::string_view label;
  int slots;
  int offset;
};
// Rows stand in kind order, kind 1 first. Each offset is the previous offset plus the previous
// slots: kind 3 has 6 + 3 = 9 and kind 4 has 9 + 2 = 11. Changing a slot count therefore means
// changing all later offsets.
constexpr Kind kKinds[] = {{"发动机", 6, 0},    {"涡轮", 3, 6},      {"轮胎", 2, 9},   {"氮气装置", 3, 11},
                           {"转向装置", 3, 14}, {"排气装置", 3, 17}, {"变速箱", 4, 20}};

// Kinds count from 1. Zero, which callers use for a parameter that doesn't parse, gives null here
// like any other number out of range.
const Kind* KindOf(int kind) {
  return kind >= 1 && kind <= G::kKinds ? &kKinds[kind - 1] : nullptr;
}

// Both looks of a two-look button carry the label.
void LabelBoth(host::GameObject* button, const std::string& text) {
  if (!button) return;
  SetText(button->Find("Normal"), text);
  SetText(button->Find("Selected"), text);
}

// Reads the number a button carries as text; empty when there is no controller or the text is no
// number.
std::optional<int64_t> ParamOf(const host::GameObject* o) {
  const host::ScriptFramework_Controller* c = G::Ctl(o);
  return c ? host::Value(c->paramString).toInt() : std::nullopt;
}

// The six material pairs and the price of a recipe row.
struct Need {
  int64_t id, count;
};
// The order of the pairs is the order of the slots they are drawn in. An unused pair is passed on
// as it is, and DrawNeeds hides its slot.
std::array<Need, 6> Materials(const pb::item_peiparts_hc& r) {
  return {{{r.item_peihc_needling1id(), r.item_peihc_needling1num()},
           {r.item_peihc_needling2id(), r.item_peihc_needling2num()},
           {r.item_peihc_needling3id(), r.item_peihc_needling3num()},
           {r.item_peihc_needling4id(), r.item_peihc_needling4num()},
           {r.item_peihc_needling5id(), r.item_peihc_needling5num()},
           {r.item_peihc_needling6id(), r.item_peihc_needling6num()}}};
}

}  // namespace

std::string_view GarageMaking::KindLabel(int kind) {
  const Kind* k = KindOf(kind);
  return k ? k->label : std::string_view();
}
// An unknown kind has no slots, so a loop over them simply does nothing.
int GarageMaking::SlotsOf(int kind) {
  const Kind* k = KindOf(kind);
  return k ? k->slots : 0;
}
// The 0 for an unknown kind is also the true offset of kind 1, so the result can't be used to tell
// whether a kind is valid.
int GarageMaking::RecipeOffset(int kind) {
  const Kind* k = KindOf(kind);
  return k ? k->offset : 0;
}

GarageModel& GarageMaking::M() {
  return bll_.M();
}

// Looks up the bench's controls by their place in the collectors, so it has to run before the
// other methods use them. The material slots start at entry 2 and the price is entry 8, which
// leaves room for six.
void GarageMaking::Bind(GarageModel& m) {
  host::GameObject* parts = m.objZhiZaoPeiJian;
  objTitle = Entry(parts, 0);
  labelTitle = Entry(parts, 1);
  for (size_t i = 0; i < materialSlots.size(); ++i) materialSlots[i] = Entry(parts, 2 + i);
  labelPrice = Entry(parts, 8);
  iconPrice = Entry(parts, 9);
  btnZuZhuang = Control(Entry(parts, 10), G::type_MakeUp_ZuZhuang);
  obj_Back2_UIRoot2D_ZuZhuang = Entry(parts, 11);
  // Each button's parameter is its index plus one. On the first page that is the kind; on the
  // recipe page the same number, less one, gives the position of the recipe's model.
  for (size_t k = 0; k < btnKinds.size(); ++k)
    btnKinds[k] = Control(Entry(parts, 12 + k), G::type_MakeUp_PeiJianSimple, std::to_string(k + 1));
  btnHeCheng = Control(Entry(m.objZhiZaoBuJian, 0), G::type_MakeUp_BuJianHeCheng);
}

// ---------------------------------------------------------------------------------------------
// The parts bench

void GarageMaking::SetObjsState_ZuZhuangJian(int mode, host::ScriptFramework_Controller* control) {
  // Mode 1 shows the kinds, mode 2 the recipes of the kind clicked, mode 3 the recipe clicked.
  // Mode 3 relies on partKind and the recipe ids that mode 2 left behind.
  switch (mode) {
    case 1:
      for (size_t k = 0; k < btnKinds.size(); ++k) {
        Show(btnKinds[k], true);
        SetLook(btnKinds[k], false);
        LabelBoth(btnKinds[k], std::string(KindLabel(static_cast<int>(k) + 1)));
      }
      Show(objTitle, false);
      for (host::GameObject* slot : materialSlots) Show(slot, false);
      Show(btnZuZhuang, false);
      bll_.SetObjStateByRoomId(G::ZuZhuangJian_1);
      Show(obj_Back2_UIRoot2D_ZuZhuang, false);
      return;
    case 2: {
      const std::string kind = control ? control->paramString : std::string();
      Show(objTitle, true);
      Show(btnKinds[0], false);
      // The first recipe is chosen from the start, matching the one InitSamplePeiJianData draws.
      SetLook(btnKinds[1], true);
      for (host::GameObject* slot : materialSlots) Show(slot, true);
      Show(btnZuZhuang, true);
      bll_.SetObjStateByRoomId(G::ZuZhuangJian_2);
      SetText(labelTitle, std::string(KindLabel(static_cast<int>(host::Value(kind).toInt().value_or(0)))));
      InitSamplePeiJianData(kind);
      // The start button remembers the kind on show, which RecipeId later compares with the
      // recipe's own kind.
      if (auto* start = G::Ctl(btnZuZhuang)) start->paramString = kind;
      return;
    }
    case 3: {
      if (!control || !control->gameObject) return;
      for (size_t i = 1; i < btnKinds.size(); ++i) SetLook(btnKinds[i], false);
      SetLook(control->gameObject, true);
      InitSamplePeiJianItemData(control->gameObject);
      // The button's parameter is one more than its index: the first recipe's button carries 2 and
      // gives position 1, the same model that opening the page shows.
      const int position = static_cast<int>(host::Value(control->paramString).toInt().value_or(1)) - 1;
      ShowModels(false, partKind, position, false);
      return;
    }
    default:
      return;
  }
}

// Spreads the kind's recipes over the buttons after the first, then draws the first recipe. All of
// these buttons are hidden beforehand, so those beyond the recipe count don't show an earlier
// kind's recipe.
void GarageMaking::InitSamplePeiJianData(const std::string& kindText) {
  GarageModel& m = M();
  const int kind = static_cast<int>(host::Value(kindText).toInt().value_or(0));
  partKind = kind;
  for (size_t i = 1; i < btnKinds.size(); ++i) Show(btnKinds[i], false);
  // A kind without recipes leaves no recipe chosen, so nothing of another kind is made.
  m.Current_Controller_ItemPei.reset();
  if (kind < 1 || kind > G::kKinds) return;
  const auto& group = m.table_PeiJianHC[static_cast<size_t>(kind - 1)];
  // Recipe i goes on button i + 1, so four recipes use buttons 1 to 4. Recipes beyond the last
  // button are left out.
  for (size_t i = 0; i < group.size() && i + 1 < btnKinds.size(); ++i) {
    host::GameObject* button = btnKinds[i + 1];
    Show(button, true);
    LabelBoth(button, group[i]->item_peihc_name());
    if (auto* c = G::Ctl(button))
      c->table_data = host::Value(host::Record{{"item_PeiHC_ID", group[i]->item_peihc_id()}});
  }
  if (!group.empty()) InitSamplePeiJianItemData(btnKinds[1]);
  ShowModels(false, kind, 1, false);
}

// Only the id is kept on the button; the row is looked up on each call. Null when the button has
// no controller, no id or an id without a row.
const pb::item_peiparts_hc* GarageMaking::RecipeOf(const host::GameObject* button) const {
  const host::ScriptFramework_Controller* c = G::Ctl(button);
  std::optional<int64_t> id = c ? c->table_data["item_PeiHC_ID"].toInt() : std::nullopt;
  return id ? TableHelpers::RecipeRow(*id) : nullptr;
}

void GarageMaking::InitSamplePeiJianItemData(host::GameObject* button) {
  GarageModel& m = M();
  const pb::item_peiparts_hc* recipe = RecipeOf(button);
  // Without a recipe the earlier choice and its drawing stay as they are.
  if (!recipe) return;
  m.Current_Controller_ItemPei = button->self();
  DrawNeeds(*recipe, materialSlots, m.tableData_LingJian, labelPrice, iconPrice);
}

// Draws the price and up to six materials, one per slot, and stops at the shorter of the two
// lists. Without an inventory list every amount held shows as 0.
void GarageMaking::DrawNeeds(const pb::item_peiparts_hc& recipe, std::span<host::GameObject* const> slots,
                             const std::optional<GarageInventoryList>& held, host::GameObject* labelPrice,
                             host::GameObject* iconPrice) {
  SetText(labelPrice, "x" + std::to_string(recipe.item_peihc_needpricenum()));
  if (const host::TemplateItemInfo* currency = GameFunction::TemplateOf(recipe.item_peihc_needpriceid()))
    GarageDraw::DrawIcon(iconPrice, currency->m_pic);
  const auto needs = Materials(recipe);
  for (size_t n = 0; n < needs.size() && n < slots.size(); ++n) {
    host::GameObject* slot = slots[n];
    const host::TemplateItemInfo* info = GameFunction::TemplateOf(needs[n].id);
    // A material without a template can't be drawn, so its slot is hidden rather than left with
    // the last recipe's picture.
    if (!info) {
      Show(slot, false);
      continue;
    }
    const std::string need = std::to_string(needs[n].count);
    GarageDraw::DrawIcon(Entry(slot, 0), info->m_pic);
    // Written first as the text for a material not held. With 5 needed and a record of 3, the loop
    // below turns "0/5" into "3/5".
    SetText(Entry(slot, 1), "0/" + need);
    Show(slot, needs[n].count > 0);
    if (!held) continue;
    // With several records of one material the last one shows; counts are not added.
    for (const GarageInventoryItem& h : *held)
      if (h.itemTemplateId == needs[n].id) SetText(Entry(slot, 1), std::to_string(h.count) + "/" + need);
  }
}

// Gives the id of the recipe to make, or nothing when none is chosen or the choice doesn't match
// the page.
std::optional<int64_t> GarageMaking::RecipeId() const {
  const pb::item_peiparts_hc* recipe = RecipeOf(bll_.state()->Current_Controller_ItemPei.get());
  // The start button holds the kind on show; a recipe of another kind is not the one shown.
  if (!recipe || ParamOf(btnZuZhuang) != recipe->item_peihc_type1()) return std::nullopt;
  return recipe->item_peihc_id();
}

// ---------------------------------------------------------------------------------------------
// The component bench

void GarageMaking::SetObjsState_BuJian(host::GameObject* kindButton) {
  // Choosing a kind starts the component over, even when it is the same kind again: all slots lose
  // their parts and are hidden, then those of the kind come back.
  GarageModel& m = M();
  if (!kindButton) return;
  m.Current_Controller_ItemBuJian = kindButton->self();
  for (host::GameObject* b : m.table_btnBuJian) SetLook(b, false);
  SetLook(kindButton, true);
  for (size_t i = 0; i < m.table_Collector_btnBuJian.size(); ++i) {
    host::GameObject* slot = m.table_Collector_btnBuJian[i];
    // The stored part must go with the picture, since composing reads table_data and would
    // otherwise send a part picked for the former kind.
    if (auto* c = G::Ctl(slot)) c->table_data = host::Value(host::Record{});
    Show(slot, false);
    GarageDraw::DrawIcon(Entry(slot, 0), "level_1");
    GarageDraw::DrawIcon(Entry(slot, 1), "cheku_select" + std::to_string(i + 1));
    Show(Entry(slot, 1), true);
    Show(Entry(slot, 2), false);
  }
  const int kind = static_cast<int>(ParamOf(kindButton).value_or(0));
  // Kind 3 shows the first two slots, kind 1 the first six. Which slots are active also tells
  // OnClick_BuJianHeCheng which ones must be filled.
  for (int i = 0; i < SlotsOf(kind); ++i) Show(m.table_Collector_btnBuJian[static_cast<size_t>(i)], true);
  ShowModels(true, kind, 0, false);
}

void GarageMaking::OnClick_SelectBuJian(host::ScriptFramework_Controller& slot) {
  GarageModel& m = M();
  if (!slot.gameObject) return;
  // Remembers the slot the next backpack entry goes into, then lists the parts by the chosen kind
  // and this slot's number.
  m.Current_Controller_SelectBuJian = slot.gameObject->self();
  bll_.backPack().InitBackPackListData(GarageModel::kParts, ParamOf(m.Current_Controller_ItemBuJian.get()),
                                       host::Value(slot.paramString).toInt());
}

void GarageMaking::OnClick_SelectBuJianItem(host::ScriptFramework_Controller& entry) {
  GarageModel& m = M();
  const GarageInventoryItem* item = m.BackPackItemOf(entry.gameObject);
  if (!item || item->inventoryType != GarageModel::kParts) return GarageBLL::Toast("请选取零件");
  host::GameObject* slot = m.Current_Controller_SelectBuJian.get();
  if (!slot) return GarageBLL::Toast("请先选取零件类型");
  if (const host::TemplateItemInfo* info = GameFunction::TemplateOf(item->itemTemplateId))
    GarageDraw::DrawIcon(Entry(slot, 1), info->m_pic);
  // The whole item is stored on the slot, replacing an earlier pick; composing later takes its
  // itemTemplateId.
  if (auto* c = G::Ctl(slot)) c->table_data = item->ToValue();
  // The slot is let go after one pick, so another entry clicked without choosing a slot gets the
  // toast instead of overwriting this one.
  m.Current_Controller_SelectBuJian.reset();
  Show(m.objBackPack, false);
}

void GarageMaking::OnClick_BuJianHeCheng() {
  GarageModel& m = M();
  const int kind = static_cast<int>(ParamOf(m.Current_Controller_ItemBuJian.get()).value_or(0));
  if (kind < 1 || kind > G::kKinds) return;
  std::vector<int64_t> parts;
  for (host::GameObject* slot : m.table_Collector_btnBuJian) {
    // Hidden slots belong to larger kinds and are passed over. The first visible slot without a
    // part ends the attempt before anything is recorded or sent.
    if (!slot || !slot->activeSelf()) continue;
    const host::ScriptFramework_Controller* c = G::Ctl(slot);
    std::optional<int64_t> id = c ? c->table_data["itemTemplateId"].toInt() : std::nullopt;
    if (!id) return GarageBLL::Toast("请选取完所有零件");
    parts.push_back(*id);
  }
  const int64_t target = G::IdBuJian(1, kind);
  // Recorded before the request goes out, so the target and its parts are in place however soon a
  // reply comes.
  m.table_HeChengBuJianNeeds = GarageModel::HeChengBuJianNeeds{target, parts};
  host::ValueList list;
  for (int64_t id : parts) list.emplace_back(id);
  bll_.Request_GARAGEINVENTORY_ComposeItem(Protocal::MAIN_GARAGEINVENTORY,
                                           Protocal::GARAGEINVENTORY_ComposeBuItem,
                                           {host::Value(target), host::Value(std::move(list))});
}

// ---------------------------------------------------------------------------------------------
// Models

void GarageMaking::ShowModels(bool component, int kind, int index, bool hideAll) {
  GarageModel& m = M();
  // Every group is cleared, not just the one of this kind, because the model last shown may belong
  // to another kind or to the other bench.
  for (const auto& group : m.table_ctorModel) {
    auto* c = group ? group->GetComponent<host::ObjectCollector>() : nullptr;
    if (!c) continue;
    for (const auto& model : c->list) Show(model.get(), false);
  }
  if (hideAll || kind < 1 || kind > G::kKinds) return;
  const auto& group = m.table_ctorModel[static_cast<size_t>(kind - 1)];
  auto* c = group ? group->GetComponent<host::ObjectCollector>() : nullptr;
  // Entry 0 of a group is the component and the parts follow from 1: kind 2 at position 3 shows
  // entry 3 of the second group. A negative index counts as 0, and one past the end shows nothing.
  const size_t at = component ? 0 : static_cast<size_t>(std::max(index, 0));
  if (c && at < c->list.size()) Show(c->list[at].get(), true);
}

}  // namespace paddock
