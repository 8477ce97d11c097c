/*
 * Turns one part-experience message into part items spread over two row grids and a single slot.
 * DrawCarItem takes the message out of the shared GameFinished state, creates an item for an entry
 * and hands it to DrawPart, which looks up the upgrade row and fills the controls collected on the
 * item. The model keeps the created items and their clips in entry order.
 */
#include "View/PVPGameResult/ResultCarPartsBLL.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Data/FieldName.h"
#include "Data/Tables.h"
#include "Framework/Draw.h"
#include "Framework/GameFinished.h"
#include "Framework/GameLib.h"
#include "Logic/PacketReader.h"
#include "View/PVPGameResult/PVPGameResultModel.h"

namespace paddock::ResultCarPartsBLL {

namespace F = FieldName;

namespace {

void DrawTexture(host::GameObject* holder, const std::string& path) {
  auto* texture = holder ? holder->GetOrCreate<host::UITexture>() : nullptr;
  host::GameObjectPtr tex = GameFunction::LoadTextureAb(kOwner, path);
  if (texture && tex) texture->mainTexture = tex->name();
}

// One part entry drawn into its item.
void DrawPart(PVPGameResultModel& m, host::GameObject& item, const PacketReader& entry) {
  const int64_t star = entry.ToInt(F::Garage_starlevel);
  const int64_t templateId = entry.ToInt(F::inventoryItemTemplateId);
  const int64_t exp = entry.ToInt(F::Garage_itemexp);
  // A part without an upgrade row for its level (no rows at all, or a level beyond them)
  // reads the fallback need and quality.
  int64_t need = kFallbackNeed;
  int64_t quality = kFallbackQuality;
  // The row found by template and star level gives both the bar's full mark and the quality frame:
  // with a need of 120 and an experience of 30 the text below is 30/120 and the bar stands at
  // 0.25.
  if (const auto* row = Tables::Get().Data_item_buparts_sj.Find(templateId, star)) {
    need = row->item_busj_exp();
    quality = row->item_busj_pinzhi();
  }
  auto* parts = item.GetOrCreate<host::ObjectCollector>();
  auto part = [&](size_t k) { return parts ? parts->At(k) : nullptr; };
  if (std::optional<host::TemplateItemInfo> info = GameFunction::GetItemInfoById(templateId)) {
    for (int64_t s = 1; s <= 5; ++s)
      GameLib::SetGameObjectActive(part(static_cast<size_t>(s - 1)), s <= star);
    if (auto* name = part(5) ? part(5)->GetOrCreate<host::UILabel>() : nullptr) name->text = info->m_itemName;
    auto* text = part(6) ? part(6)->GetOrCreate<host::UILabel>() : nullptr;
    auto* bar = part(7) ? part(7)->GetOrCreate<host::UISlider>() : nullptr;
    if (star >= 5) {
      if (text) text->text = "已满级";
      if (bar) bar->value = 1;
    } else {
      if (text) text->text = std::to_string(exp) + "/" + std::to_string(need);
      // The clamp keeps an experience above the need at a full bar, and a need of zero or less
      // fills the bar instead of being divided by.
      if (bar)
        bar->value =
            need > 0 ? std::clamp(static_cast<double>(exp) / static_cast<double>(need), 0.0, 1.0) : 1;
    }
    DrawTexture(part(8), "Icon/" + info->m_pic);
  } else {
    GameLib::PrintRed("部件信息错误 _itemTemplateId:" + std::to_string(templateId));
  }
  DrawTexture(part(9), "Icon/level_" + std::to_string(quality));
  if (auto* clip = item.GetOrCreate<host::Animation>()) m.tableAnimations.animPart.push_back(clip);
  item.SetActive(true);
}

}  // namespace

void DrawCarItem(PVPGameResultModel& m) {
  auto& kept = GameFinished::State().ResultPvpData;
  // Taking the message and leaving null behind in one step empties the store before the early
  // returns below, so a second call draws nothing until a new message is kept.
  PacketPtr message = std::exchange(kept, nullptr);
  if (!message) return;
  PacketReader r(message);
  if (!r.Has("soltNum")) return;
  const int64_t slots = r.ToInt("soltNum");
  m.isHaveParts = slots != 0;
  if (slots == 0) return;
  std::vector<PacketReader> entries = r.Records(F::Garage_partsolt);
  bool secondRow = false;
  for (size_t i = 0; i < entries.size(); ++i) {
    host::GameObject* parent = i < 3 ? m.objPartGrid[0] : i < 6 ? m.objPartGrid[1] : m.objPartSlot7;
    secondRow = secondRow || (i >= 3 && i < 6);
    host::GameObjectPtr item = GameLib::CreateObject(*m.objPartItem, "Item_" + std::to_string(i), parent);
    if (!item) continue;
    // The seventh slot gets no grid refresh below, so its item is put at the slot's origin by
    // hand; entries 0 to 5 are laid out by RefreshGrid.
    if (i >= 6) item->localPosition = {};
    m.partItems.push_back(item);
    DrawPart(m, *item, entries[i]);
  }
  GameLib::RefreshGrid(m.objPartGrid[0], 0, kCellWidth, 0);
  if (secondRow) GameLib::RefreshGrid(m.objPartGrid[1], 0, kCellWidth, 0);
}

}  // namespace paddock::ResultCarPartsBLL
