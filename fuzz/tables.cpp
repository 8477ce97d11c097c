// Arbitrary bytes for any table entry never crash the loader. The first input byte picks the
// entry (one of the 26 start-up entries, or a part layout); the rest is its content. Every
// other entry is missing, so the missing-entry path runs too. The decoded rows are walked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Data/TableHelpers.h"
#include "Framework/TableLoader.h"

namespace {

const char* const kEntries[] = {
    "story_info",      "story_effect_info",     "story_npc_info",   "text_info",        "car_info",
    "color_info",      "item_guaparts",         "item_attparts",    "item_buparts",     "item_lingparts",
    "item_peiparts",   "item_peiparts_hc",      "item_buparts_sj",  "item_animations",  "show_before_map",
    "role_uvani_info", "role_uvani_mouth_info", "season_rank_PDK",  "season_award_PDK", "season_time_PDK",
    "season_buyexp_PDK", "season_hintinfo_PDK", "game_view_data",   "goto_other_view",  "unlock_view",
    "map_challenge",
};
constexpr size_t kCount = sizeof(kEntries) / sizeof(kEntries[0]);

template <class Table>
size_t Walk(const Table& t) {
  size_t n = 0;
  for (const auto& e : t) {
    (void)e;
    ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t pick = data[0] % (kCount + 1);
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  namespace H = paddock::TableHelpers;
  if (pick == kCount) {
    bool decoded = false;
    H::FindPlacementIn(bytes, 2011, "gua_leftN2_1", &decoded);
    return 0;
  }
  paddock::Tables tables;
  auto report = paddock::TableLoader::DecodeAll(tables, [&](std::string_view entry) -> std::optional<std::string_view> {
    if (entry == kEntries[pick]) return bytes;
    return std::nullopt;
  });
  size_t rows = Walk(tables.Data_story_info) + Walk(tables.Data_car_info) + Walk(tables.Data_item_buparts_sj) +
                Walk(tables.Data_show_before_map) + Walk(tables.ViewData) + Walk(tables.Data_text_info) +
                Walk(tables.Data_unlock_view) + Walk(tables.Data_map_challenge);
  for (const auto& e : tables.Data_color_info) H::ParseColor(e.row->svalue());
  for (const auto& e : tables.Data_item_peiparts) {
    H::PartAttributes(*e.row);
    H::PartShownAttributes(*e.row);
  }
  for (const auto& e : tables.Data_item_guaparts) H::PendantPrefabs(*e.row);
  for (const auto& e : tables.Data_car_info) {
    if (const auto* base = e.rows.Find(0)) H::CarPartsSlots(H::DefaultCarPartsList(*base));
  }
  for (const auto& e : tables.Data_map_challenge) {
    for (int rank = 0; rank <= 11; ++rank) H::MapChallengePrize(*e.row, rank, 1000);
  }
  return rows > size ? 1 : 0;  // never: each row takes at least one byte
}
