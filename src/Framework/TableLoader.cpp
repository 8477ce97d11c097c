/*
 * Fills the client's Tables from the data bundle in one pass. LoadAll supplies a reader of
 * entries, and DecodeAll walks the tables with a Pass, in which an entry is read, decoded onto its
 * own arena, keyed and recorded as one TableResult. Bad data becomes text in that result and the
 * walk goes on, so the report has one result per table, in load order. LoadAll then sharpens those
 * texts with the damage the host knows of, reports them and releases the bundle. The loaded flag
 * in Tables, set by DecodeAll and tested by LoadAll, stops a second load.
 */
#include "Framework/TableLoader.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <map>

#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "host/Memory.h"
#include "host/ViewManager.h"

namespace paddock::TableLoader {

namespace gp = google::protobuf;

// Counts tables, not rows: a table with 40 rows lacking their key adds 1, although it is not
// empty.
int LoadReport::problems() const {
  return static_cast<int>(
      std::count_if(tables.begin(), tables.end(), [](const TableResult& t) { return !t.problem.empty(); }));
}

// Makes the text for TableResult::problem, where an empty string means no problem, so the last
// return must stay empty. The bad key field comes first because keying stops there, before a row
// is counted. With keys iCode and iType and 3 rows lacking either, the text begins "3 row(s)
// without key field iCode, iType".
std::string KeyingIssues::Describe(std::string_view rowType, std::string_view key1,
                                   std::string_view key2) const {
  std::string keys(key1);
  if (!key2.empty()) keys += std::string(", ") + std::string(key2);
  if (badKeyField)
    return "key field " + keys + " is not a key field of " + std::string(rowType) + "; the table stays empty";
  if (rowsWithoutKey > 0) {
    return std::to_string(rowsWithoutKey) + " row(s) without key field " + keys +
           ", filed under 0 or the empty text";
  }
  return {};
}

namespace detail {

// Finds the field ReadKey will read, or null when it cannot serve as the key. The checks are
// needed because protobuf's reflection getters abort on a repeated field or one of another type.
// CPPTYPE_INT32 covers int32, sint32 and sfixed32, while uint32, int64 and enum fields are
// refused; CPPTYPE_STRING covers bytes as well as string.
const gp::FieldDescriptor* KeyField(const gp::Descriptor* row, std::string_view name, bool text) {
  const gp::FieldDescriptor* f = row->FindFieldByName(std::string(name));
  if (!f || f->is_repeated()) return nullptr;
  auto want = text ? gp::FieldDescriptor::CPPTYPE_STRING : gp::FieldDescriptor::CPPTYPE_INT32;
  return f->cpp_type() == want ? f : nullptr;
}

gp::ArenaOptions ArenaFor(size_t bytes) {
  // Decoded rows take a few times their wire size; start near that so a table is a handful
  // of blocks rather than hundreds.
  gp::ArenaOptions o;
  // 100 bytes give 400, raised to 1024; 100,000 bytes give 400,000; 3 MiB would give 12 MiB and is
  // cut to 8 MiB.
  size_t start = std::clamp<size_t>(bytes * 4, 1024, size_t{8} << 20);
  o.start_block_size = start;
  // Later blocks may grow to 1 MiB, or to the start size where that is larger, so the maximum is
  // never below the first block.
  o.max_block_size = std::max<size_t>(start, size_t{1} << 20);
  return o;
}

}  // namespace detail

namespace {

// State of one DecodeAll call. Tables and reader are held by reference and must outlive it; the
// report is its own and grows by one result per Single or Double call.
struct Pass {
  Tables& tables;
  const EntryReader& read;
  LoadReport report;

  // Reads and decodes one entry; null (with the problem noted) when missing or corrupt.
  template <class Wrapper>
  std::shared_ptr<const Wrapper> Entry(TableResult& r) {
    // The view may die at the next read, so it is decoded at once; parsing copies what the rows
    // need.
    std::optional<std::string_view> bytes = read(r.entry);
    if (!bytes) {
      r.problem =
          "entry \"" + std::string(r.entry) + "\" is missing from the data bundle; the table stays empty";
      return nullptr;
    }
    auto wrapper = Decode<Wrapper>(*bytes);
    if (!wrapper) {
      r.problem = "entry \"" + std::string(r.entry) + "\" does not decode as " +
                  Wrapper::descriptor()->name() + "; the table stays empty";
      return nullptr;
    }
    // Set before keying, so a table refused for its key field still shows its decoded rows, with 0
    // keys.
    r.rows = static_cast<size_t>(wrapper->items_size());
    return wrapper;
  }

  // The key type is taken from the target, so the table's declaration decides whether an int32 or
  // a text field is wanted. TableResult keeps views of name and entry, which must therefore
  // outlive the report; the string literals DecodeAll passes do.
  template <class Wrapper, class Table>
  void Single(Table& target, std::string_view entry, std::string_view name, std::string_view key) {
    TableResult r;
    r.table = name;
    r.entry = entry;
    // On null the target is left untouched and r.problem already says why.
    if (auto w = Entry<Wrapper>(r)) {
      KeyingIssues issues;
      // Rows are not copied: the table points into the decoded message and shares its ownership,
      // so the arena outlives w.
      target = SetAssetBundleDataKey<typename Table::key_type>(w, key, &issues);
      // Equal keys collapse into one, so 10 rows with 9 keys mean that one row gave way to a later
      // one.
      r.keys = target.size();
      r.problem = issues.Describe(Wrapper::descriptor()->name(), key);
    }
    report.tables.push_back(std::move(r));
  }

  template <class Wrapper, class K1, class K2, class Row>
  void Double(DoubleKeyedTable<K1, K2, Row>& target, std::string_view entry, std::string_view name,
              std::string_view key1, std::string_view key2) {
    TableResult r;
    r.table = name;
    r.entry = entry;
    if (auto w = Entry<Wrapper>(r)) {
      KeyingIssues issues;
      target = SetAssetBundleDataKey_DoubleKey<K1, K2>(w, key1, key2, &issues);
      // Counts groups, not rows: the key pairs (1,1), (1,2) and (2,1) give 2.
      r.keys = target.size();
      // A row lacking both of its keys is counted once, not twice.
      r.problem = issues.Describe(Wrapper::descriptor()->name(), key1, key2);
    }
    report.tables.push_back(std::move(r));
  }
};

}  // namespace

// Does not test loaded itself, so a direct second call decodes everything again; the guard is in
// LoadAll.
LoadReport DecodeAll(Tables& t, const EntryReader& read) {
  Pass p{t, read, {}};
  p.report.tables.reserve(26);
  // The fixed load order. Key names come from the key-name tables, including their
  // deviations: both face tables use the mouth table's list, the season tables lists named
  // after their schema modules.
  p.Double<pb::story_info_ARRAY>(t.Data_story_info, "story_info", "Data_story_info",
                                 DataKey_story_info["strStoryId"], DataKey_story_info["iStoryIndex"]);
  p.Single<pb::story_effect_info_ARRAY>(t.Data_story_effect_info, "story_effect_info",
                                        "Data_story_effect_info", DataKey_story_effect_info["strCode"]);
  p.Single<pb::story_npc_info_ARRAY>(t.Data_story_npc_info, "story_npc_info", "Data_story_npc_info",
                                     DataKey_story_npc_info["strCode"]);
  p.Single<pb::text_info_ARRAY>(t.Data_text_info, "text_info", "Data_text_info",
                                DataKey_text_info["strCode"]);
  p.Double<pb::car_info_ARRAY>(t.Data_car_info, "car_info", "Data_car_info", DataKey_car_info["iCode"],
                               DataKey_car_info["iType"]);
  p.Single<pb::color_info_ARRAY>(t.Data_color_info, "color_info", "Data_color_info",
                                 DataKey_color_info["iCode"]);
  p.Single<pb::item_guaparts_ARRAY>(t.Data_item_guaparts, "item_guaparts", "Data_item_guaparts",
                                    DataKey_item_guaparts["item_Gua_ID"]);
  p.Single<pb::item_attparts_ARRAY>(t.Data_item_attparts, "item_attparts", "Data_item_attparts",
                                    DataKey_item_attparts["item_attparts_ID"]);
  p.Single<pb::item_buparts_ARRAY>(t.Data_item_buparts, "item_buparts", "Data_item_buparts",
                                   DataKey_item_buparts["item_Bu_ID"]);
  p.Single<pb::item_lingparts_ARRAY>(t.Data_item_lingparts, "item_lingparts", "Data_item_lingparts",
                                     DataKey_item_lingparts["item_Ling_ID"]);
  p.Single<pb::item_peiparts_ARRAY>(t.Data_item_peiparts, "item_peiparts", "Data_item_peiparts",
                                    DataKey_item_peiparts["item_Pei_ID"]);
  p.Single<pb::item_peiparts_hc_ARRAY>(t.Data_item_peiparts_hc, "item_peiparts_hc", "Data_item_peiparts_hc",
                                       DataKey_item_peiparts_hc["item_PeiHC_ID"]);
  p.Double<pb::item_buparts_sj_ARRAY>(t.Data_item_buparts_sj, "item_buparts_sj", "Data_item_buparts_sj",
                                      DataKey_item_buparts_sj["item_BuSJ_ID"],
                                      DataKey_item_buparts_sj["item_BuSJ_Level"]);
  p.Single<pb::item_animations_ARRAY>(t.Data_item_animations, "item_animations", "Data_item_animations",
                                      DataKey_item_animations["item_Ani_ID"]);
  p.Double<pb::show_before_map_ARRAY>(t.Data_show_before_map, "show_before_map", "Data_show_before_map",
                                      DataKey_show_before_map["iMapId"], DataKey_show_before_map["iModel"]);
  p.Single<pb::role_uvani_info_ARRAY>(t.Data_role_uvani_info, "role_uvani_info", "Data_role_uvani_info",
                                      DataKey_role_uvani_mouth_info_pb["iCode"]);
  p.Single<pb::role_uvani_mouth_info_ARRAY>(t.Data_role_uvani_mouth_info, "role_uvani_mouth_info",
                                            "Data_role_uvani_mouth_info",
                                            DataKey_role_uvani_mouth_info_pb["iCode"]);
  // From here to season_hintinfo the entry name ends in _PDK while the table name does not. The
  // damage lookup in LoadAll goes by the entry name, so the two must not be swapped.
  p.Single<pb::season_rank_ARRAY>(t.Data_season_rank, "season_rank_PDK", "Data_season_rank",
                                  season_rank_pb["id"]);
  p.Single<pb::season_award_ARRAY>(t.Data_season_award, "season_award_PDK", "Data_season_award",
                                   season_award_pb["id"]);
  p.Single<pb::season_time_ARRAY>(t.Data_season_time, "season_time_PDK", "Data_season_time",
                                  season_time_pb["id"]);
  p.Single<pb::season_buyexp_ARRAY>(t.Data_season_buyexp, "season_buyexp_PDK", "Data_season_buyexp",
                                    season_buyexp_pb["id"]);
  p.Single<pb::season_hintinfo_pdk_ARRAY>(t.Data_season_hintinfo, "season_hintinfo_PDK",
                                          "Data_season_hintinfo", season_hintinfo_pb["id"]);
  p.Single<pb::game_view_data_ARRAY>(t.ViewData, "game_view_data", "ViewData",
                                     DataKey_game_view_data["bundleName"]);
  p.Single<pb::goto_other_view_ARRAY>(t.Data_goto_view, "goto_other_view", "Data_goto_view",
                                      DataKey_goto_other_view["viewId"]);
  p.Single<pb::unlock_view_ARRAY>(t.Data_unlock_view, "unlock_view", "Data_unlock_view",
                                  DataKey_unlock_view["sCode"]);
  p.Single<pb::map_challenge_ARRAY>(t.Data_map_challenge, "map_challenge", "Data_map_challenge",
                                    DataKey_map_challenge["index"]);
  // Set whatever the problems were, so a later LoadAll does not retry a failed entry.
  t.loaded = true;
  // The report is a member of p, which a plain return would copy.
  return std::move(p.report);
}

LoadReport LoadAll() {
  Client& client = Client::Current();
  Tables& tables = client.Get<Tables>();
  // The empty report stands for "already loaded"; its problems() is 0.
  if (tables.loaded) return {};
  host::Host& host = client.host();
  const std::string bundle(GameData::Name_Assetbundle::Data_Xml);
  // Owns the bytes behind the view the reader returns, so it must live outside the lambda. Each
  // read replaces the last, which keeps at most one entry's bytes here.
  std::optional<std::string> held;
  LoadReport report = DecodeAll(tables, [&](std::string_view entry) -> std::optional<std::string_view> {
    held = GameLib::GetScriptStringBufferFromBundle(bundle, std::string(entry), false);
    if (!held) return std::nullopt;
    return std::string_view(*held);
  });
  held.reset();
  // The host names what it holds damaged: a damaged table says why it is empty, and a damaged
  // entry no table reads is reported on its own.
  std::map<std::string, std::string> damaged;
  // Without this manager the map stays empty and the texts from the pass stand.
  if (auto* views = host.Find<host::Manager_BLL>()) damaged = views->DamagedAssets(bundle);
  for (TableResult& t : report.tables) {
    auto it = damaged.find(std::string(t.entry));
    // A damaged entry whose table shows no problem stays in the map and is reported by the last
    // loop.
    if (it == damaged.end() || t.problem.empty()) continue;
    t.problem = "entry \"" + it->first + "\" is damaged in the data bundle (" + it->second +
                "); the table stays empty";
    // Erased only after the text is built, since that reads both halves of the pair.
    damaged.erase(it);
  }
  // Runs after the merge, so a table gives one line, with the closer cause.
  for (const TableResult& t : report.tables) {
    if (!t.problem.empty()) client.ReportError("[tables] " + std::string(t.table) + ": " + t.problem);
  }
  for (const auto& [entry, why] : damaged)
    client.ReportError("[tables] entry \"" + entry + "\" of the data bundle is damaged (" + why + ")");
  // The decoded rows are all that is kept: the bundle's bytes go at once.
  if (auto* memory = host.Find<host::Manager_Memory>()) memory->ReleaseRes(bundle, true);
  return report;
}

// The report can be dropped because LoadAll has already passed the problems to the client.
void LoadAssetBundleData() {
  LoadAll();
}

}  // namespace paddock::TableLoader
