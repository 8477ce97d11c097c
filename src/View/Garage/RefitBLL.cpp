/*
 * Lists the held pendants of one type and fits a picked one by sending the car's whole dress
 * string. The tab's paramString links the steps: it filters the list, is copied to the entries,
 * and is read by Click_GuaItem as the mount point to fill. A tab click passes the refusals first,
 * while a direct call to InitList_GuaJian goes straight to the list. The reply refreshes the car's
 * record, then dresses the lift car from it.
 */
#include "View/Garage/RefitBLL.h"

#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "ConfigTables/item_guaparts.pb.h"
#include "Data/FieldName.h"
#include "Data/TableHelpers.h"
#include "Framework/Collector.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Tools/CarGenerateTools.h"
#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageDraw.h"
#include "host/Analytics.h"
#include "host/Garage.h"
#include "host/Items.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

namespace {

namespace AE = host::AmbushEvent;
namespace P = Protocal;
using G = GarageModel;
constexpr size_t kSlots = 22;
using namespace GarageDraw;

// A null button or one without a "Selected" child counts as not selected.
bool Selected(host::GameObject* button) {
  host::GameObject* look = button ? button->Find("Selected") : nullptr;
  return look && look->activeSelf();
}

}  // namespace

GarageModel& RefitBLL::M() {
  return bll_.M();
}

void RefitBLL::InitPartType(GarageModel& m) {
  Show(m.table_btnGua[1], false);
  // The first tab is opened through its click handler, so the car's grade is checked on entering
  // the room too, and a refused car gets the message at once.
  if (auto* first = GarageModel::Ctl(m.table_btnGua[0])) Click_GuaType(*first);
}

void RefitBLL::Click_GuaType(host::ScriptFramework_Controller& control) {
  if (control.paramString == "3") {
    GameLib::ShowSMessageBox("该功能尚未开启");
    return;
  }
  if (!M().carShowCurr || Grade(M().carShowCurr->car_id) != "A") {
    GameLib::ShowSMessageBox("该车无法安装挂件");
    return;
  }
  // A click on the open tab ends here, without clearing and building the list again.
  if (Selected(control.gameObject)) return;
  InitList_GuaJian(control.gameObject);
}

void RefitBLL::InitList_GuaJian() {
  InitList_GuaJian(M().table_btnGua[0]);
}

void RefitBLL::InitList_GuaJian(host::GameObject* typeButton) {
  GarageModel& m = M();
  for (host::GameObject* b : m.table_btnGua) SetLook(b, false);
  SetLook(typeButton, true);
  // The old entries go first, as the names of the new ones start from "1" again.
  if (m.grid_Gua && !m.grid_Gua->children().empty()) GameLib::ClearTransformChild(m.grid_Gua, m.script_bll);
  auto* scroll = m.scrollView_Gua ? m.scrollView_Gua->GetOrCreate<host::UIScrollView>() : nullptr;
  if (scroll) scroll->ResetPosition();
  const host::ScriptFramework_Controller* tab = GarageModel::Ctl(typeButton);
  const std::string type = tab ? tab->paramString : std::string();
  const std::optional<int64_t> mainType = host::Value(type).toInt();
  size_t n = 0;
  if (m.tableData_GuaJian && m.item_Gua && m.grid_Gua && mainType) {
    for (const GarageInventoryItem& pendant : *m.tableData_GuaJian) {
      const pb::item_guaparts* row = TableHelpers::PendantRow(pendant.itemTemplateId);
      if (!row || row->item_gua_maintype() != *mainType) continue;
      // Counted before the entry is made: if creating one fails, its number is skipped in the
      // names but still counts towards scrolling.
      ++n;
      host::GameObjectPtr item = GameLib::CreateObject(*m.item_Gua, std::to_string(n), m.grid_Gua);
      if (!item) continue;
      item->localScale = {1, 1, 1};
      item->SetActive(true);
      if (auto* control = item->GetOrCreate<host::ScriptFramework_Controller>()) {
        // Click_GuaItem depends on these fields: paramString gives the mount point, and table_data
        // gives the itemId of the held item, which is not the template id used for the icon and
        // texts.
        control->paramInt = G::type_Refit_GuaItem;
        control->paramString = type;
        control->table_data = pendant.ToValue();
      }
      if (m.script_bll) m.script_bll->AddController(*item);
      const host::TemplateItemInfo* info = GameFunction::TemplateOf(pendant.itemTemplateId);
      if (info) DrawIcon(Entry(item.get(), 1), info->m_pic);
      SetText(Entry(item.get(), 2), "x" + std::to_string(pendant.count));
      SetText(Entry(item.get(), 3), info ? info->m_itemName : std::string());
      SetText(Entry(item.get(), 4), info ? info->m_description : std::string());
    }
  }
  if (auto* grid = m.grid_Gua ? m.grid_Gua->GetOrCreate<host::UIGrid>() : nullptr) grid->Reposition();
  // Five matching pendants leave scrolling off; a sixth turns it on.
  if (scroll) scroll->enabled = n > 5;
  Show(m.scrollView_Gua, true);
}

void RefitBLL::Click_GuaItem(host::ScriptFramework_Controller& control) {
  GarageModel& m = M();
  const std::optional<int64_t> itemId = control.table_data["itemId"].toInt();
  const std::optional<int64_t> slot = host::Value(control.paramString).toInt();
  // The range check also protects the index below, where slot 1 is entry 0 and slot 22 the last.
  if (!m.carShowCurr || !itemId || !slot || *slot < 1 || *slot > static_cast<int64_t>(kSlots)) {
    GameLib::PrintRed("RefitBLL.Click_GuaItem() no pendant or mount point: \"" + control.paramString + "\"");
    return;
  }
  std::vector<std::string> slots = GameLib::Split(GameLib::GetServerValue_CarPartsList(*m.carShowCurr), "|");
  // The list is brought to exactly 22 entries, filled up with "0" or cut. With "7|0" held, fitting
  // item 42 at slot 2 sends "7|42" followed by twenty "|0", so the other mount points keep their
  // pendants.
  slots.resize(kSlots, "0");
  slots[static_cast<size_t>(*slot - 1)] = std::to_string(*itemId);
  std::string dress;
  for (size_t i = 0; i < slots.size(); ++i) dress += (i ? "|" : "") + slots[i];
  bll_.Request_GARAGEINVENTORY_ComposeItem(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpdatePartDress,
                                           {host::Value(dress)});
}

void RefitBLL::Parse_UpdatePartDress(const host::NetPacket& packet) {
  GarageModel& m = M();
  // A reply without a result counts as a failure, since an empty optional differs from 0.
  if (packet.GetField(FieldName::result).toInt() != 0) {
    GameFunction::SendDataAmbush(AE::CheKu_PendantFailed);
    return GarageBLL::Toast("更换挂件失败");
  }
  GarageBLL::Toast("装载成功");
  if (auto* garage = Host().Find<host::GarageViewModel>()) garage->ResponseCarInfo(packet, 1);
  bll_.RefreshCar(packet.GetField(FieldName::car_id).toInt().value_or(0));
  // This must follow RefreshCar, or the lift car would be dressed from the old record.
  if (m.transformCar && m.carShowCurr)
    GameLib::LoadPartInfo(m.transformCar, m.transformCar->name(), std::to_string(OwnPlayerId()),
                          m.carShowCurr.get());
  GameFunction::SendDataAmbush(AE::CheKu_PendantSuccess);
}

}  // namespace paddock
