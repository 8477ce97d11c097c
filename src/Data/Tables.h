// The decoded configuration tables of the running client. Start-up step 4 fills them once
// (TableLoader::LoadAssetBundleData); afterwards they are only read, by key:
//
//   const pb::car_info* base = Tables::Get().Data_car_info.Find(carId, 0);
//   const pb::game_view_data* view = Tables::Get().ViewData.Find("View_MainMenu");
//
// Before the pass (and for a table whose entry was missing or corrupt) a table is empty and
// every lookup finds nothing. Rows are shared and read-only.
#pragma once

#include "ConfigTables/car_info.pb.h"
#include "ConfigTables/color_info.pb.h"
#include "ConfigTables/game_view_data.pb.h"
#include "ConfigTables/goto_other_view.pb.h"
#include "ConfigTables/item_animations.pb.h"
#include "ConfigTables/item_attparts.pb.h"
#include "ConfigTables/item_buparts.pb.h"
#include "ConfigTables/item_buparts_sj.pb.h"
#include "ConfigTables/item_guaparts.pb.h"
#include "ConfigTables/item_lingparts.pb.h"
#include "ConfigTables/item_peiparts.pb.h"
#include "ConfigTables/item_peiparts_hc.pb.h"
#include "ConfigTables/map_challenge.pb.h"
#include "ConfigTables/role_uvani_info.pb.h"
#include "ConfigTables/role_uvani_mouth_info.pb.h"
#include "ConfigTables/season_award.pb.h"
#include "ConfigTables/season_buyexp.pb.h"
#include "ConfigTables/season_hintinfo_pdk.pb.h"
#include "ConfigTables/season_rank.pb.h"
#include "ConfigTables/season_time.pb.h"
#include "ConfigTables/show_before_map.pb.h"
#include "ConfigTables/story_effect_info.pb.h"
#include "ConfigTables/story_info.pb.h"
#include "ConfigTables/story_npc_info.pb.h"
#include "ConfigTables/text_info.pb.h"
#include "ConfigTables/unlock_view.pb.h"
#include "Data/TablesKeyNames.h"
#include "Data/TablesKeyed.h"

namespace paddock {

class Client;

struct Tables {
  // The tables of the current client.
  static Tables& Get();

  DoubleKeyedTable<Text, int32_t, pb::story_info> Data_story_info;  // [strStoryId][iStoryIndex]
  TextTable<pb::story_effect_info> Data_story_effect_info;
  TextTable<pb::story_npc_info> Data_story_npc_info;
  TextTable<pb::text_info> Data_text_info;
  DoubleKeyedTable<int32_t, int32_t, pb::car_info> Data_car_info;  // [iCode][iType]
  IntTable<pb::color_info> Data_color_info;
  IntTable<pb::item_guaparts> Data_item_guaparts;
  IntTable<pb::item_attparts> Data_item_attparts;
  IntTable<pb::item_buparts> Data_item_buparts;
  IntTable<pb::item_lingparts> Data_item_lingparts;
  IntTable<pb::item_peiparts> Data_item_peiparts;
  IntTable<pb::item_peiparts_hc> Data_item_peiparts_hc;
  DoubleKeyedTable<int32_t, int32_t, pb::item_buparts_sj>
      Data_item_buparts_sj;  // [item_BuSJ_ID][item_BuSJ_Level]
  IntTable<pb::item_animations> Data_item_animations;
  DoubleKeyedTable<int32_t, int32_t, pb::show_before_map> Data_show_before_map;  // [iMapId][iModel]
  IntTable<pb::role_uvani_info> Data_role_uvani_info;
  IntTable<pb::role_uvani_mouth_info> Data_role_uvani_mouth_info;
  IntTable<pb::season_rank> Data_season_rank;
  IntTable<pb::season_award> Data_season_award;
  IntTable<pb::season_time> Data_season_time;
  IntTable<pb::season_buyexp> Data_season_buyexp;
  IntTable<pb::season_hintinfo_pdk> Data_season_hintinfo;
  TextTable<pb::game_view_data> ViewData;  // the screen registry, by bundleName
  TextTable<pb::goto_other_view> Data_goto_view;
  TextTable<pb::unlock_view> Data_unlock_view;
  IntTable<pb::map_challenge> Data_map_challenge;

  // Whether the start-up pass has run (it runs once per client).
  bool loaded = false;
};

}  // namespace paddock
