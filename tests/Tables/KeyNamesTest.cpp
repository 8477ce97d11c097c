// Key-name tables and the load order's deviations: the face tables keyed through the mouth
// table's list, the season entries with their "_PDK" names and plain messages, the challenge's
// percent_ names.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include "Framework/TableLoader.h"
#include "Support/SimFixture.h"
#include "Tables/Wire.h"
#include "sim/SimBundles.h"

namespace paddock::test {
namespace {

namespace gp = google::protobuf;

// Checks the key-name lists against the protobuf messages they describe, then checks through a
// real loading pass that entries end up in the right tables. The first test needs no host: it
// walks each list and looks every field name up in the message's descriptor. The TableDeviations
// tests put marked rows into the data bundle, call LoadAll() and read the markers back from
// Tables, so the bundle must be filled before the pass. A list and its descriptor are paired by
// hand here, so a new table needs its own pair.
struct Names {
  const KeyNameTable& table;
  const gp::Descriptor* row;
};

// The pairs follow the messages really decoded, not the names: season_hintinfo_pb goes with
// season_hintinfo_pdk, while the other season lists go with messages of their plain name.
TEST(TableKeyNames, EntriesNameTheirOwnFieldsWithTheKnownExceptions) {
  const Names all[] = {
      {DataKey_game_view_data, pb::game_view_data::descriptor()},
      {DataKey_goto_other_view, pb::goto_other_view::descriptor()},
      {DataKey_unlock_view, pb::unlock_view::descriptor()},
      {DataKey_story_info, pb::story_info::descriptor()},
      {DataKey_color_info, pb::color_info::descriptor()},
      {DataKey_car_info, pb::car_info::descriptor()},
      {DataKey_item_guaparts, pb::item_guaparts::descriptor()},
      {DataKey_story_effect_info, pb::story_effect_info::descriptor()},
      {DataKey_story_npc_info, pb::story_npc_info::descriptor()},
      {DataKey_text_info, pb::text_info::descriptor()},
      {DataKey_item_attparts, pb::item_attparts::descriptor()},
      {DataKey_item_buparts, pb::item_buparts::descriptor()},
      {DataKey_item_lingparts, pb::item_lingparts::descriptor()},
      {DataKey_item_peiparts, pb::item_peiparts::descriptor()},
      {DataKey_item_peiparts_hc, pb::item_peiparts_hc::descriptor()},
      {DataKey_item_buparts_sj, pb::item_buparts_sj::descriptor()},
      {DataKey_item_animations, pb::item_animations::descriptor()},
      {DataKey_show_before_map, pb::show_before_map::descriptor()},
      {DataKey_role_uvani_info_pb, pb::role_uvani_info::descriptor()},
      {DataKey_role_uvani_mouth_info_pb, pb::role_uvani_mouth_info::descriptor()},
      {season_rank_pb, pb::season_rank::descriptor()},
      {season_award_pb, pb::season_award::descriptor()},
      {season_time_pb, pb::season_time::descriptor()},
      {season_buyexp_pb, pb::season_buyexp::descriptor()},
      {season_hintinfo_pb, pb::season_hintinfo_pdk::descriptor()},
      {DataKey_map_challenge, pb::map_challenge::descriptor()},
  };
  std::vector<std::string> notFields;
  for (const Names& n : all) {
    for (const KeyName& k : n.table.entries()) {
      // An entry is the name asked for and a field is the name it leads to. They may differ in one
      // place, "coed" leading to "code" in the view table; any other difference fails one of these
      // three checks.
      if (k.entry != k.field) {
        EXPECT_EQ(n.table.name(), "DataKey_game_view_data");
        EXPECT_EQ(k.entry, "coed");
        EXPECT_EQ(k.field, "code");
      }
      // Names without a field are collected instead of failing at once, so that the comparison
      // after the loop can demand exactly the one known exception. A new mismatch then shows up as
      // table.entry.
      if (!n.row->FindFieldByName(std::string(k.field))) {
        notFields.push_back(std::string(n.table.name()) + "." + std::string(k.entry));
      }
    }
  }
  // A listed entry the link rows do not carry.
  EXPECT_EQ(notFields, std::vector<std::string>{"DataKey_goto_other_view.iPage2"});

  // The eye table's list has no key entry: the loader keys both face tables through the mouth list.
  EXPECT_FALSE(DataKey_role_uvani_info_pb.Find("iCode"));
  // Find answers with the field name, or with nothing for an unlisted entry. Since the eye list
  // lacks "iCode", keying the eye table through its own list would find no key field.
  EXPECT_EQ(DataKey_role_uvani_mouth_info_pb.Find("iCode"), "iCode");
  // The prize shares rely on these ten names being present and unchanged; the check after the loop
  // makes sure that the list ends at ten.
  for (int rank = 1; rank <= 10; ++rank) {
    std::string name = "percent_" + std::to_string(rank);
    EXPECT_EQ(DataKey_map_challenge.Find(name), name);
  }
  EXPECT_FALSE(DataKey_map_challenge.Find("percent_11"));
  // Evaluated by the compiler, so the list has to remain usable in constant expressions.
  static_assert(DataKey_game_view_data["coed"] == "code");
}

// Adds nothing to the base fixture; it groups the tests that need a host and a client apart from
// the plain one above.
class TableDeviations : public SimTest {};

TEST_F(TableDeviations, EntriesSixteenToTwentyTwoDecodeUnderTheirNamesAndMessages) {
  // All entries are stored before LoadAll(), which reads the bundle once; anything put later would
  // not reach the tables.
  auto& store = host.Get<sim::Bundles>();
  // Key 77 in field 1 and a marker in the second field of each row message.
  store.Put("Data_Xml", "role_uvani_info", Wire().Row(Wire().Int32(1, 77).Bytes(2, "eye")).str());
  store.Put("Data_Xml", "role_uvani_mouth_info", Wire().Row(Wire().Int32(1, 77).Bytes(2, "mouth")).str());
  store.Put("Data_Xml", "season_rank_PDK", Wire().Row(Wire().Int32(1, 77).Int32(2, 18)).str());
  store.Put("Data_Xml", "season_award_PDK", Wire().Row(Wire().Int32(1, 77).Int32(2, 19)).str());
  store.Put("Data_Xml", "season_time_PDK",
            Wire().Row(Wire().Int32(1, 77).Bytes(2, "2026/01/01 00:00:00")).str());
  store.Put("Data_Xml", "season_buyexp_PDK", Wire().Row(Wire().Int32(1, 77).Int32(2, 21)).str());
  store.Put("Data_Xml", "season_hintinfo_PDK", Wire().Row(Wire().Int32(1, 77).Bytes(2, "hint")).str());
  // Entries under the plain names are not read.
  store.Put("Data_Xml", "season_rank", Wire().Row(Wire().Int32(1, 78)).str());
  // Key 78 exists under the plain names alone, so finding it after the pass would mean that the
  // wrong entry had been read.
  store.Put("Data_Xml", "season_hintinfo", Wire().Row(Wire().Int32(1, 78)).str());
  TableLoader::LoadAll();
  ASSERT_EQ(client.errorCount(), 0);
  Tables& t = Tables::Get();
  // Key 77 is the same in all seven tables, so finding it shows that the key field was recognised,
  // while the marker shows which entry the row came from. A swap of the two face entries would be
  // seen just by "eye" and "mouth".
  ASSERT_TRUE(t.Data_role_uvani_info.Find(77));
  EXPECT_EQ(t.Data_role_uvani_info.Find(77)->sname(), "eye");
  EXPECT_EQ(t.Data_role_uvani_mouth_info.Find(77)->sname(), "mouth");
  EXPECT_EQ(t.Data_season_rank.Find(77)->ineedexptonext(), 18);
  EXPECT_EQ(t.Data_season_award.Find(77)->icommonaward(), 19);
  EXPECT_EQ(t.Data_season_time.Find(77)->sstarttime(), "2026/01/01 00:00:00");
  EXPECT_EQ(t.Data_season_buyexp.Find(77)->ibuyexp(), 21);
  EXPECT_EQ(t.Data_season_hintinfo.Find(77)->sseasoninfo(), "hint");
  // One row in total: the "_PDK" entry replaced the sample rows, and the plain entry was not
  // merged in.
  EXPECT_EQ(t.Data_season_rank.size(), 1u);
  EXPECT_EQ(t.Data_season_rank.Find(78), nullptr);
  EXPECT_EQ(t.Data_season_hintinfo.Find(78), nullptr);
}

// Covers a text first key and integer first keys. Of the four story rows, the first and the last
// share the pair ("7", 1), so "d" replaces "a", while "07" opens a group of its own because text
// keys are compared character by character.
TEST_F(TableDeviations, DoubleKeyedTablesOfThePass) {
  auto& store = host.Get<sim::Bundles>();
  store.Put("Data_Xml", "story_info",
            Wire()
                .Row(Wire().Bytes(1, "7").Int32(2, 1).Bytes(8, "a"))
                .Row(Wire().Bytes(1, "7").Int32(2, 2).Bytes(8, "b"))
                .Row(Wire().Bytes(1, "07").Int32(2, 1).Bytes(8, "c"))
                .Row(Wire().Bytes(1, "7").Int32(2, 1).Bytes(8, "d"))
                .str());
  store.Put("Data_Xml", "item_buparts_sj",
            Wire()
                .Row(Wire().Int32(1, 5001).Int32(3, 0).Int32(9, 100))
                .Row(Wire().Int32(1, 5001).Int32(3, 5))
                .str());
  store.Put("Data_Xml", "show_before_map",
            Wire().Row(Wire().Int32(1, 101).Int32(2, 2).Bytes(3, "cam")).str());
  TableLoader::LoadAll();
  ASSERT_EQ(client.errorCount(), 0);
  Tables& t = Tables::Get();
  EXPECT_EQ(t.Data_story_info.Find("7", 1)->stractionparam1(), "d");
  EXPECT_EQ(t.Data_story_info.Find("7", 2)->stractionparam1(), "b");
  EXPECT_EQ(t.Data_story_info.Find("07", 1)->stractionparam1(), "c");
  // Counts distinct second keys, not rows: three rows carry "7", but two of them share index 1.
  EXPECT_EQ(t.Data_story_info.Find("7")->size(), 2u);
  EXPECT_EQ(t.Data_item_buparts_sj.Find(5001, 0)->item_busj_exp(), 100);
  // The second row has no field 9, and an absent protobuf integer reads as 0. The row itself is
  // present, unlike level 3 below, which gives null.
  EXPECT_EQ(t.Data_item_buparts_sj.Find(5001, 5)->item_busj_exp(), 0);
  // Levels need not be contiguous: 3 lies between the stored 0 and 5 and is not rounded to a
  // neighbour.
  EXPECT_EQ(t.Data_item_buparts_sj.Find(5001, 3), nullptr);
  EXPECT_EQ(t.Data_show_before_map.Find(101, 2)->strcamerapos(), "cam");
}

}  // namespace
}  // namespace paddock::test
