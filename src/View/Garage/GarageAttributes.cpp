/*
 * Turns part ids into named attribute bars for the garage. Part attributes are summed per id,
 * scaled against the attribute's configured maximum and written into the caller's rows. The
 * expectation view compares its result with the fill that the plain view left in the same rows, so
 * the plain view has to be drawn first. The assembly panel reuses the plain view for a component
 * but reads a single part's attributes straight from its table row.
 */
#include "View/Garage/GarageAttributes.h"

#include <cstdio>
#include <string>
#include <utility>

#include "ConfigTables/item_attparts.pb.h"
#include "ConfigTables/item_peiparts.pb.h"
#include "Data/TableHelpers.h"
#include "Framework/Collector.h"
#include "Framework/Draw.h"
#include "Framework/ScreenHelpers.h"
#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageDraw.h"

namespace paddock {

namespace {

namespace H = TableHelpers;
using GarageDraw::SetFill;
using GarageDraw::SetText;

// The summed attributes of some parts, in the order first met, and the display order of the
// last part walked.
struct Gathered {
  // A vector rather than a map, because the unsorted display lists attributes in the order they
  // were met.
  std::vector<std::pair<int32_t, double>> sums;
  std::vector<int32_t> order;
  double Sum(int32_t id) const {
    for (const auto& [a, v] : sums)
      if (a == id) return v;
    return 0;
  }
};

// Two parts giving 10 and 15 of the same attribute yield one entry of 25. Zero ids are skipped as
// empty places.
Gathered Gather(const std::vector<int64_t>& partIds) {
  Gathered g;
  for (int64_t id : partIds) {
    if (id == 0) continue;
    const pb::item_peiparts* part = H::PartRow(id);
    if (!part) continue;  // a part the table lacks adds nothing
    for (const H::PartAttribute& a : H::PartAttributes(*part)) {
      auto it =
          std::find_if(g.sums.begin(), g.sums.end(), [&](const auto& s) { return s.first == a.attributeId; });
      if (it == g.sums.end()) {
        g.sums.emplace_back(a.attributeId, a.amount);
      } else {
        it->second += a.amount;
      }
    }
    // Replaced, not merged, on each pass: the last part found in the table decides which
    // attributes are shown and in what order, while the sums still cover all the parts.
    g.order = H::PartShownAttributes(*part);
  }
  return g;
}

std::string NameOf(int64_t attributeId) {
  const pb::item_attparts* row = H::AttributeRow(attributeId);
  return row ? row->item_attparts_name() : std::string();
}

// A row that compares nothing shows no falling or rising pair.
void HidePairs(host::GameObject* row) {
  Show(Entry(row, 2), false);
  Show(Entry(row, 3), false);
}

// Fixed text for comparing fills: 0.50001 and 0.50004 both become "0.5000" and so count as equal.
std::string Four(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

}  // namespace

// A sum of 30 against a maximum of 120 gives 0.25. The result is not capped here, so a sum above
// the maximum returns more than 1.
double GarageAttributes::Fill(int64_t attributeId, double sum) {
  const pb::item_attparts* row = H::AttributeRow(attributeId);
  // Without a row or a maximum the bar stays empty rather than dividing by zero.
  if (!row || row->item_attparts_maxvalue() == 0) return 0;
  return sum / static_cast<double>(row->item_attparts_maxvalue());
}

void GarageAttributes::Bind(host::GameObject* p) {
  panel = p;
  labelName = Entry(p, 0);
  labelRemark = Entry(p, 1);
  picture = Entry(p, 2);
  sprite_Level_UIRoot2D_ZuZhuangChengGong = Entry(p, 3);
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = Entry(p, 4 + i);
}

// With showOrder, rows follow the last part's display order and sums are raised by rate: 50 of 100
// at rate 0.2 fills 0.6. Without it, rows follow the order first met and rate is ignored.
// Attributes beyond the given rows are dropped.
void GarageAttributes::GetAllAttsByItemID(const std::vector<int64_t>& partIds,
                                          std::span<host::GameObject* const> rows, bool showOrder,
                                          double rate) {
  const Gathered g = Gather(partIds);
  for (host::GameObject* row : rows) {
    Show(row, false);
    SetFill(Entry(row, 1), 0);
    // The expectation view may have hidden this bar, so it is shown again inside the still hidden
    // row.
    Show(Entry(row, 1), true);
  }
  if (showOrder) {
    for (size_t p = 0; p < g.order.size() && p < rows.size(); ++p) {
      const int32_t a = g.order[p];
      host::GameObject* row = rows[p];
      SetText(Entry(row, 0), NameOf(a));
      SetFill(Entry(row, 1), Fill(a, g.Sum(a) * (1 + rate)));
      HidePairs(row);
      Show(row, true);
    }
    return;
  }
  for (size_t i = 0; i < g.sums.size() && i < rows.size(); ++i) {
    const auto& [a, sum] = g.sums[i];
    SetText(Entry(rows[i], 0), NameOf(a));
    SetFill(Entry(rows[i], 1), Fill(a, sum));
    HidePairs(rows[i]);
    Show(rows[i], true);
  }
}

// Draws what the parts would give against what the rows show now. The plain bar's fill is only
// read here, never written, so the call can be repeated for other candidates against the same
// baseline.
void GarageAttributes::GetAllAttsByItemIDExpect(const std::vector<int64_t>& partIds,
                                                std::span<host::GameObject* const> rows, double rate) {
  const Gathered g = Gather(partIds);
  for (host::GameObject* row : rows) {
    Show(row, false);
    Show(Entry(row, 1), false);  // keeps its fill: the installed component's value
  }
  for (size_t p = 0; p < g.order.size() && p < rows.size(); ++p) {
    const int32_t a = g.order[p];
    host::GameObject* row = rows[p];
    const double next = Fill(a, g.Sum(a) * (1 + rate));
    // The current value is taken by row position, not by attribute id, so the rows must already
    // hold the same attributes in the same order.
    const double current = GarageDraw::FillOf(Entry(row, 1));
    SetText(Entry(row, 0), NameOf(a));
    host::GameObject* falling = Entry(row, 2);
    host::GameObject* rising = Entry(row, 3);
    Show(falling, false);
    Show(rising, false);
    // The outer bar takes the larger value and its child the smaller one. Going from 0.6 to 0.4,
    // the falling bar is 0.6 with 0.4 inside; going from 0.4 to 0.6, the rising bar is 0.6 with
    // 0.4 inside.
    SetFill(falling, current);
    SetFill(Entry(falling, 0), next);
    SetFill(rising, next);
    SetFill(Entry(rising, 0), current);
    // Compared as shown, at four decimals.
    const std::string n = Four(next), c = Four(current);
    if (n == c) {
      Show(Entry(row, 1), true);
    } else if (next < current) {
      Show(falling, true);
    } else {
      Show(rising, true);
    }
    Show(row, true);
  }
}

// Fills the panel for one part or for the component being assembled, then shows it. An absent part
// id is looked up as 0, and a part without a table row leaves empty texts and no attribute rows.
void GarageAttributes::InitPanel_UIRoot2D_ZuZhuangChengGong(int kind, std::optional<int64_t> partId,
                                                            std::optional<int64_t> quality) {
  const GarageModel& m = *bll_.state();
  Show(m.btn_Sure_collector_UIRoot2D_Main, true);
  if (kind == GarageModel::kParts) {
    const int64_t t = partId.value_or(0);
    const pb::item_peiparts* part = H::PartRow(t);
    SetText(labelName, part ? part->item_pei_name() : std::string());
    SetText(labelRemark, part ? part->item_pei_remark() : std::string());
    Show(sprite_Level_UIRoot2D_ZuZhuangChengGong, false);
    if (const host::TemplateItemInfo* info = GameFunction::TemplateOf(t))
      GarageDraw::DrawIcon(picture, info->m_pic);
    for (host::GameObject* row : rows) Show(row, false);
    if (part) {
      // The pointers refer to strings owned by the table row, which avoids copying them. Row k
      // reads triple k, so the panel may have at most three rows.
      const std::pair<int32_t, const std::string*> triples[] = {
          {part->item_pei_attribute1id(), &part->item_pei_attribute1value()},
          {part->item_pei_attribute2id(), &part->item_pei_attribute2value()},
          {part->item_pei_attribute3id(), &part->item_pei_attribute3value()}};
      for (size_t k = 0; k < rows.size(); ++k) {
        const auto& [id, value] = triples[k];
        // An unused attribute keeps its row hidden without moving later ones up: ids 3, 0, 7 show
        // the first and third rows.
        if (id == 0) continue;
        SetText(Entry(rows[k], 0), NameOf(id));
        SetFill(Entry(rows[k], 1), Fill(id, H::ParseDecimal(*value).value_or(0)));
        HidePairs(rows[k]);
        Show(rows[k], true);
      }
    }
  } else if (kind == GarageModel::kComponents) {
    const auto& needs = m.table_HeChengBuJianNeeds;
    // With no assembly needs recorded, the target is 0 and the part list below is empty, which
    // leaves all attribute rows hidden.
    const int64_t c = needs ? needs->target : 0;
    const host::TemplateItemInfo* info = GameFunction::TemplateOf(c);
    SetText(labelName, info ? info->m_itemName : std::string());
    SetText(labelRemark, info ? info->m_description : std::string());
    Show(sprite_Level_UIRoot2D_ZuZhuangChengGong, true);
    // The icon name is built from the quality, so 3 gives "level_3" and an absent quality gives
    // "level_0".
    GarageDraw::DrawIcon(sprite_Level_UIRoot2D_ZuZhuangChengGong,
                         "level_" + std::to_string(quality.value_or(0)));
    if (info) GarageDraw::DrawIcon(picture, info->m_pic);
    GetAllAttsByItemID(needs ? needs->parts : std::vector<int64_t>{}, rows, false, 0);
  }
  Show(panel, true);
}

}  // namespace paddock
