// The workshop's attribute summaries and the made-item success panel: the summed attributes
// of a component's parts drawn as rows of bars (plain, or in the display order of the last
// part raised by the level rate), a candidate compared with what the rows show, and the panel
// that shows a newly made part or component.
//
// An attribute row is a collector of four pieces: 0 the name label, 1 the value bar (a filled
// sprite), 2 the falling pair (its fill the current value, its piece 0 the new, lower one),
// 3 the rising pair (its fill the new, higher value, its piece 0 the current one).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/GameObject.h"

namespace paddock {

class GarageBLL;

class GarageAttributes {
 public:
  explicit GarageAttributes(GarageBLL& bll) : bll_(bll) {}

  // The made-item success panel (panel_UIRoot2D_ZuZhuangChengGong): 0 name, 1 remark,
  // 2 picture, 3 level badge, 4 to 6 the three attribute rows.
  void Bind(host::GameObject* panel);

  // Draws the summary of the parts (item_peiparts keys; 0 skipped) into the rows.
  static void GetAllAttsByItemID(const std::vector<int64_t>& partIds, std::span<host::GameObject* const> rows,
                                 bool showOrder, double rate);
  // Compares a candidate's parts (with its rate) with what the rows show now, which a
  // display-order GetAllAttsByItemID drew before.
  static void GetAllAttsByItemIDExpect(const std::vector<int64_t>& partIds,
                                       std::span<host::GameObject* const> rows, double rate);
  // Fills and shows the made-item panel: kind 12 a made part (its template id), kind 13 the
  // last made component (table_HeChengBuJianNeeds) with its new quality.
  void InitPanel_UIRoot2D_ZuZhuangChengGong(int kind, std::optional<int64_t> partId = std::nullopt,
                                            std::optional<int64_t> quality = std::nullopt);

  // The bar fill of a sum against an attribute's maximum: 0 without a row or a maximum.
  static double Fill(int64_t attributeId, double sum);

  host::GameObject* panel = nullptr;
  host::GameObject* labelName = nullptr;
  host::GameObject* labelRemark = nullptr;
  host::GameObject* picture = nullptr;
  host::GameObject* sprite_Level_UIRoot2D_ZuZhuangChengGong = nullptr;
  std::array<host::GameObject*, 3> rows{};

 private:
  GarageBLL& bll_;
};

}  // namespace paddock
