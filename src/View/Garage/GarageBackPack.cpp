/*
 * Stores the garage's inventory lists as they arrive and draws a chosen one as the workshop
 * backpack. A reply enters at ParseData_list, which replaces the held list and refreshes the open
 * room if it depends on one. Clicks come from GarageBLL and either change the room or reach
 * InitBackPackListData, which drops the old selection, replaces the scroll view, filters the items
 * with Listed and fills each entry with DrawEntry. Lists, entries and selection all live in the
 * shared GarageModel. Entries are registered as click controllers, so they must be unregistered
 * before their objects are destroyed.
 */
#include "View/Garage/GarageBackPack.h"

#include <string>
#include <utility>

#include "ConfigTables/item_buparts_sj.pb.h"
#include "ConfigTables/item_peiparts.pb.h"
#include "Data/TableHelpers.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageDraw.h"
#include "host/Analytics.h"
#include "host/Garage.h"
#include "host/Items.h"
#include "host/Ui.h"

namespace paddock {

namespace {

using G = GarageModel;

using GameFunction::TemplateOf;
using GarageDraw::SetLook;
using GarageDraw::SetText;
using TableHelpers::PartRow;

using GarageDraw::DrawIcon;

}  // namespace

GarageModel& GarageBackPack::M() {
  return bll_.M();
}

// ---------------------------------------------------------------------------------------------
// Inventory replies

void GarageBackPack::ParseData_list(const host::NetPacket& packet) {
  GarageModel& m = M();
  auto [list, type] = GarageModel::Parse_data(packet);
  // ListOf yields null for a type the model doesn't hold. That list is dropped with a log line,
  // but the room refresh below still runs.
  if (std::optional<GarageInventoryList>* held = m.ListOf(type)) {
    *held = std::move(list);
  } else {
    GameLib::Print("GarageBLL.ParseData_list() a list of type " + std::to_string(type) + " is not kept");
  }
  if (type == G::kPendants) {
    if (m.Current_Room_ID == G::GuaJianJian) bll_.refit().InitList_GuaJian();
    // Before the car is known the drawing of the car tints the button.
    if (m.carShowCurr) bll_.car().TintButtons();
  }
  // The type isn't consulted: whichever list arrives, these three rooms are drawn again. Other
  // rooms show new items only when they next read the list.
  switch (m.Current_Room_ID) {
    case G::ZuZhuangJian_2:
      bll_.workshop().InitSamplePeiJianItemData(m.Current_Controller_ItemPei.get());
      break;
    case G::ZhiZaoBuJian:
      bll_.workshop().SetObjsState_BuJian(m.Current_Controller_ItemBuJian.get());
      break;
    case G::ShengJiCheLiang:
      Click_MakeUp_ShengJiCheLiang();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Workshop entries

void GarageBackPack::Click_MakeUp_ZhiZao() {
  GameLib::Guide_Continue();
  bll_.SetObjStateByRoomId(G::ZhiZaoJian);
}

void GarageBackPack::Click_MakeUp_ZhiZaoBuJian() {
  GameLib::Guide_Continue();
  bll_.SetObjStateByRoomId(G::ZhiZaoBuJian);
}

void GarageBackPack::Click_MakeUp_ZhiZaoPeiJian() {
  bll_.SetObjStateByRoomId(G::ZhiZaoPeiJian);
}

void GarageBackPack::Click_MakeUp_AnZhuangBuJian() {
  bll_.SetObjStateByRoomId(G::AnZhuangBuJian);
}

void GarageBackPack::Click_MakeUp_ShengJiBuJian() {
  bll_.SetObjStateByRoomId(G::ShengJiBuJian);
}

// Also called by ParseData_list to redraw the room by entering it again, so the quality test stays
// with the button handler in GarageBLL.
void GarageBackPack::Click_MakeUp_ShengJiCheLiang() {
  bll_.SetObjStateByRoomId(G::ShengJiCheLiang);
}

// ---------------------------------------------------------------------------------------------
// The backpack

void GarageBackPack::OnClick_BackPack() {
  // The first list shown depends on the room and is unfiltered. A room not named here opens no
  // backpack, though the analytics event is still sent.
  switch (M().Current_Room_ID) {
    case G::ZuZhuangJian_1:
    case G::ZuZhuangJian_2:
    case G::ZhiZaoPeiJian:
    case G::ShengJiCheLiang:
      InitBackPackListData(G::kMaterials);
      break;
    case G::ZhiZaoJian:
    case G::AnZhuangBuJian:
    case G::ShengJiBuJian:
      InitBackPackListData(G::kComponents);
      break;
    case G::ZhiZaoBuJian:
      InitBackPackListData(G::kParts);
      break;
    default:
      break;
  }
  GameFunction::SendDataAmbush(host::AmbushEvent::EnterCheKu_Bags);
}

// Decides whether an item belongs in the list. Without a kind everything passes, and materials and
// pendants pass even with one, because only parts and components are matched by kind.
bool GarageBackPack::Listed(int64_t type, const GarageInventoryItem& item, std::optional<int64_t> kind,
                            std::optional<int64_t> slot) const {
  if (!kind) return true;
  if (type == G::kParts) {
    const pb::item_peiparts* row = PartRow(item.itemTemplateId);
    if (!row || row->item_pei_type1() != *kind) return false;
    // Both sides are optional numbers and must be equal: a part for slot 3 is refused for slot 2
    // and also when no slot is given.
    if (host::Value(row->item_pei_type2()).toInt() != slot) return false;
    // A part placed in a slot of the component bench is not offered again while it is the
    // only one of its entry.
    for (host::GameObject* s : bll_.state()->table_Collector_btnBuJian) {
      const host::ScriptFramework_Controller* c = GarageModel::Ctl(s);
      if (!c) continue;
      const host::Value& placed = c->table_data;
      // The count is the one in the placed button's data: 1 hides the entry, while 2 keeps it on
      // offer.
      if (placed["itemTemplateId"].toInt() == item.itemTemplateId && placed["count"].toInt() == 1)
        return false;
    }
    return true;
  }
  if (type == G::kComponents) {
    // A component's kind is read from the first part it was made of. One without parts can't be
    // classified, so a filtered list leaves it out.
    if (!item.hcitems || item.hcitems->empty()) return false;
    const pb::item_peiparts* row = PartRow(item.hcitems->front().itemId);
    return row && row->item_pei_type1() == *kind;
  }
  return true;
}

// Throws away the old scroll view and copies a new one from the template, so no entry or scroll
// position carries over.
void GarageBackPack::ReplaceScrollView() {
  GarageModel& m = M();
  // The controllers are removed while their objects still exist; after the destruction below the
  // script would be left with controllers of dead entries.
  for (const auto& e : m.backPackEntries)
    if (m.script_bll && e.obj) m.script_bll->RemoveController(*e.obj);
  m.backPackEntries.clear();
  if (m.scrollView_BackPack) m.scrollView_BackPack->Destroy();
  m.scrollView_BackPack.reset();
  // Both point into the destroyed view. Clearing them now means that each early return leaves
  // null, which InitBackPackListData tests before drawing.
  m.item_BackPack = nullptr;
  m.grid_BackPack = nullptr;
  host::GameObject* copy = m.scrollView_BackPackTemplate.get();
  if (!copy) return;
  host::GameObjectPtr scroll = GameLib::CreateObject(*copy, kScrollName, copy->parent());
  if (!scroll) return;
  if (auto* panel = scroll->GetOrCreate<host::UIPanel>()) panel->clipOffset = {0, -3};
  scroll->localPosition = {413, -10, 0};
  scroll->SetActive(true);
  m.scrollView_BackPack = scroll;
  const auto& children = scroll->children();
  // Child 0 is the entry to copy and child 1 the grid that receives the copies. With fewer
  // children both stay null and the backpack opens without entries.
  if (children.size() >= 2) {
    m.item_BackPack = children[0].get();
    m.grid_BackPack = children[1]->GetOrCreate<host::UIGrid>();
  }
}

// Fills one entry's collector: 0 level frame, 1 picture, 2 count, 3 name, 4 description, 5 stars.
// The item must have a template, since info is used unchecked; the caller skips items without one.
void GarageBackPack::DrawEntry(int64_t type, const GarageInventoryItem& item, host::GameObject& entry) {
  const host::TemplateItemInfo* info = TemplateOf(item.itemTemplateId);
  auto* parts = entry.GetOrCreate<host::ObjectCollector>();
  auto at = [parts](size_t i) { return parts ? parts->At(i) : nullptr; };
  DrawIcon(at(1), info->m_pic);
  SetText(at(2), "x" + std::to_string(item.count));
  SetText(at(3), info->m_itemName);
  SetText(at(4), info->m_description);
  host::GameObject* stars = at(5);
  Show(stars, type == G::kComponents);
  if (type == G::kMaterials) DrawIcon(at(0), "level_1");
  if (type != G::kComponents) return;
  const int64_t level = item.starlevel.value_or(0);
  int64_t quality = 5;  // a component without upgrade rows
  // The table is keyed by 32-bit numbers. Without the range test, id 4294967297 would be cut to 1
  // and take another item's quality.
  if (std::in_range<int32_t>(item.itemTemplateId) && std::in_range<int32_t>(level)) {
    if (const auto* rows =
            Tables::Get().Data_item_buparts_sj.Find(static_cast<int32_t>(item.itemTemplateId))) {
      if (const pb::item_buparts_sj* row = rows->Find(static_cast<int32_t>(level)))
        quality = row->item_busj_pinzhi();
    }
  }
  DrawIcon(at(0), "level_" + std::to_string(quality));
  auto* row = stars ? stars->GetOrCreate<host::ObjectCollector>() : nullptr;
  // Level 3 gives stars 0 to 2 the first sprite and stars 3 and 4 the second. Level 0 lights none,
  // and a level above 5 simply lights all five.
  for (size_t i = 0; row && i < 5; ++i) {
    if (auto* sprite = row->At(i) ? row->At(i)->GetOrCreate<host::UISprite>() : nullptr)
      sprite->spriteName = static_cast<int64_t>(i) < level ? "cheku_009" : "cheku_012";
  }
}

void GarageBackPack::InitBackPackListData(int64_t type, std::optional<int64_t> kind,
                                          std::optional<int64_t> slot) {
  GarageModel& m = M();
  // The selections refer to entries that are about to be destroyed, so they are dropped before the
  // list is rebuilt.
  m.controller_SelectBuItem_AnZhuang.reset();
  m.table_SelectBuItem_ShengJi.clear();
  m.table_SelectobjBuItem_ShengJi.clear();

  const std::optional<GarageInventoryList>* held = m.ListOf(type);
  // Button i stands for type kMaterials + i, so the buttons must keep the order of the type
  // numbers.
  for (size_t i = 0; i < m.table_btnBackPack.size(); ++i)
    SetLook(m.table_btnBackPack[i], type == G::kMaterials + static_cast<int64_t>(i));
  Show(m.btn_ShengJiBuJian_BackPack, type == G::kComponents && m.Current_Room_ID == G::ShengJiBuJian);
  Show(m.btn_AnZhuang_BackPack, type == G::kComponents && m.Current_Room_ID == G::AnZhuangBuJian);

  ReplaceScrollView();
  size_t n = 0;
  // A list that hasn't arrived is treated like an empty one and leaves n at 0.
  if (held && *held && m.item_BackPack && m.grid_BackPack) {
    for (const GarageInventoryItem& item : **held) {
      if (!Listed(type, item, kind, slot) || !TemplateOf(item.itemTemplateId)) continue;
      // Counted before the copy is made, so the number, which also names the entry, is that of
      // matching items even if a copy fails.
      ++n;
      host::GameObjectPtr entry =
          GameLib::CreateObject(*m.item_BackPack, std::to_string(n), m.grid_BackPack->gameObject);
      if (!entry) continue;
      entry->SetActive(true);
      // The entry gets its own copy of the item, which stays valid when a later reply replaces the
      // held list.
      auto record = std::make_shared<const GarageInventoryItem>(item);
      if (auto* control = entry->GetOrCreate<host::ScriptFramework_Controller>()) {
        control->paramInt = G::type_BackPack_Item;
        control->table_data = record->ToValue();
      }
      if (m.script_bll) m.script_bll->AddController(*entry);
      m.backPackEntries.push_back({entry, record});
      DrawEntry(type, item, *entry);
    }
  }
  if (m.grid_BackPack) m.grid_BackPack->Reposition();
  // Three entries stay fixed; scrolling is enabled from the fourth.
  if (auto* scroll =
          m.scrollView_BackPack ? m.scrollView_BackPack->GetOrCreate<host::UIScrollView>() : nullptr)
    scroll->enabled = n > 3;
  // Only parts and components explain an empty result. The panel opens in every case.
  if (n == 0) {
    if (type == G::kParts) GarageBLL::Toast("零件不足，请去制造间制造");
    if (type == G::kComponents) GarageBLL::Toast("成品不足，请去制造间制造");
  }
  Show(m.objBackPack, true);
}

}  // namespace paddock
