// Readings over the tables: parts lists, paint, recipes, part layouts, faces, animation items,
// stories and challenge prizes, each answering absent on a broken reference.
#include <gtest/gtest.h>

#include <algorithm>

#include "Data/TableHelpers.h"
#include "Framework/TableLoader.h"
#include "Support/SimFixture.h"
#include "Tables/Wire.h"
#include "sim/SimBundles.h"
#include "sim/SimMemory.h"

namespace paddock::test {
namespace {

namespace H = TableHelpers;

// Tests write rows in wire form into entries of the simulated data bundle, run the loader, then
// ask the TableHelpers readings for answers drawn from the decoded tables. Rows must be put before
// Load(), because the loader fills the tables once and a later pass does nothing. Entries a test
// leaves alone keep their sample rows, and several tests rely on those. The TableHelpersParse
// tests need neither host nor tables, since they turn one text into a value. Broken input is
// expected to come back as null, an empty optional, empty text or a zero, depending on the
// reading.
class TableHelpersTest : public SimTest {
 protected:
  // Replaces an entry of the data bundle; LoadAll() then decodes it with the sample rest.
  void Put(const char* entry, const Wire& rows) {
    // The whole entry is replaced, not merged: sample rows of that entry are gone afterwards, so a
    // test must write each row it wants to find there.
    host.Get<sim::Bundles>().Put("Data_Xml", entry, rows.str());
  }
  // The zero error count also demands that each row put carries its key field, since a keyless row
  // is logged as an error. A failed ASSERT here leaves this helper alone; the calling test still
  // runs on.
  void Load() {
    TableLoader::LoadAll();
    ASSERT_EQ(client.errorCount(), 0);
  }
  // Colour 0 stands for no colour of its own, so paint falls back to the base row. Of each pendant
  // slot just the first member, the id, is filled.
  static host::CarVO Car(int64_t id, int64_t color = 0, std::vector<int64_t> pendants = {}) {
    host::CarVO c;
    c.car_id = id;
    c.car_color = color;
    for (int64_t p : pendants) c.PendantSolt.push_back({p, 0, 0, {}});
    return c;
  }
  static Wire Pendant(int id, int slot) { return Wire().Int32(1, id).Int32(2, slot); }
};

// Builds the expected 22-field list with "0" in unfilled slots: {{2, "1003"}} gives
// "0|1003|0|...|0". Slots count from 1 and must lie in 1..22, as the index is not range-checked; a
// later pair for the same slot overwrites the earlier one.
std::string Slots(std::vector<std::pair<int, std::string>> filled) {
  std::vector<std::string> s(22, "0");
  for (auto& [slot, id] : filled) s[static_cast<size_t>(slot - 1)] = id;
  std::string out;
  // The parentheses matter: + binds tighter than ?:, so without them every field after the first
  // would add a bare "|" and lose its id.
  for (size_t i = 0; i < s.size(); ++i) out += (i ? "|" : "") + s[i];
  return out;
}

// Mount fields 6 to 27 map to slots 1 to 22, so the slot is the field number minus 5: field 10 is
// slot 5. In "|1003" the empty first piece is passed over instead of leaving the slot at 0. The
// second row, type 1 with id 9999, must not show up, because the defaults come from the type 0
// row.
TEST_F(TableHelpersTest, PartsListTakesFirstIdOfEachMountFieldThenFittedPendants) {
  // leftN2 (slot 1) "1001|1002", front (slot 2) "|1003", lefthang (slot 5) "1005", driverbehind (22) "1022".
  Put("car_info", Wire()
                      .Row(Wire()
                               .Int32(1, 7)
                               .Int32(2, 0)
                               .Int32(4, 3)
                               .Bytes(6, "1001|1002")
                               .Bytes(7, "|1003")
                               .Bytes(10, "1005")
                               .Bytes(27, "1022"))
                      .Row(Wire().Int32(1, 7).Int32(2, 1).Bytes(6, "9999")));
  // Defaults 1003, 1005 and 1022 have no row here and still appear in the result: ids from the car
  // row are taken as they stand, while fitted pendants need a row to learn their slot.
  Put("item_guaparts", Wire()
                           .Row(Pendant(1001, 1))
                           .Row(Pendant(2005, 5))
                           .Row(Pendant(2006, 5))
                           .Row(Pendant(2023, 23))
                           .Row(Pendant(2000, 0)));
  Load();
  const std::string defaults = Slots({{1, "1001"}, {2, "1003"}, {5, "1005"}, {22, "1022"}});
  EXPECT_EQ(H::DefaultCarPartsList(*H::CarBaseRow(7)), defaults);
  EXPECT_EQ(H::CarPartsList(Car(7)), defaults);
  // A fitted pendant of slot 5 replaces the default; the later of two for one slot stays; pendants
  // without a row or with a slot outside 1..22 are left out.
  EXPECT_EQ(H::CarPartsList(Car(7, 0, {2005})), Slots({{1, "1001"}, {2, "1003"}, {5, "2005"}, {22, "1022"}}));
  EXPECT_EQ(H::CarPartsList(Car(7, 0, {2005, 2006, 4242, 2023, 2000})),
            Slots({{1, "1001"}, {2, "1003"}, {5, "2006"}, {22, "1022"}}));
  EXPECT_EQ(H::CarPartsList(Car(8)), std::nullopt);  // no base row
}

// Reading the list keeps positions: an empty or unreadable piece becomes 0 but still takes up its
// slot, so in "1|x||4" the 4 lands at index 3. Short lists are filled up with 0 and pieces after
// the 22nd are dropped.
TEST(TableHelpersParse, PartsSlotsFromListsOfAnyLength) {
  struct Case {
    std::string list;
    std::vector<std::pair<size_t, int64_t>> set;  // slot index from 0 -> id; the rest 0
  } cases[] = {
      {"", {}},
      {"5|0|7", {{0, 5}, {2, 7}}},
      {"1|x||4", {{0, 1}, {3, 4}}},
      {Slots({{1, "11"}, {22, "22"}}), {{0, 11}, {21, 22}}},
      {Slots({{1, "11"}, {22, "22"}}) + "|23|24", {{0, 11}, {21, 22}}},
  };
  for (const auto& c : cases) {
    // The braces zero the array, so a case names just its non-zero places. Indexes here start at
    // 0, unlike the slot numbers given to Slots().
    std::array<int64_t, 22> want{};
    for (auto [i, v] : c.set) want[i] = v;
    EXPECT_EQ(H::CarPartsSlots(c.list), want) << c.list;
  }
}

// A colour is exactly eight hex digits in either case, two each for red, green, blue and alpha,
// each pair divided by 255. The last pair of "FF000080" is hex 80, so alpha is 128 / 255. Seven or
// nine digits, or one wrong digit, give no colour at all.
TEST(TableHelpersParse, ColourTexts) {
  struct Case {
    const char* text;
    std::optional<host::Color> want;
  } cases[] = {
      {"FF000080", host::Color{1, 0, 0, 128 / 255.0}},
      {"00ff00FF", host::Color{0, 1, 0, 1}},
      {"FF00008", std::nullopt},
      {"FF0000800", std::nullopt},
      {"GG000080", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(H::ParseColor(c.text), c.want) << c.text;
}

// The colour id comes from the car if it is non-zero, otherwise from field 4 of the base row, and
// is then looked up in color_info. Car(7) thus takes colour 3, while Car(7, 4) takes colour 4.
TEST_F(TableHelpersTest, PaintFollowsCarColourOrBaseRowAndIsAbsentOnBrokenReference) {
  Put("car_info", Wire()
                      .Row(Wire().Int32(1, 7).Int32(2, 0).Int32(4, 3))
                      .Row(Wire().Int32(1, 8).Int32(2, 0).Int32(4, 99)));
  Put("color_info", Wire()
                        .Row(Wire().Int32(1, 3).Bytes(2, "0000FFFF"))
                        .Row(Wire().Int32(1, 4).Bytes(2, "FF000080"))
                        .Row(Wire().Int32(1, 5).Bytes(2, "red")));
  Load();
  EXPECT_EQ(H::CarPaint(Car(7)), (host::Color{0, 0, 1, 1}));
  EXPECT_EQ(H::CarPaint(Car(7, 4)), (host::Color{1, 0, 0, 128 / 255.0}));
  EXPECT_EQ(H::CarPaint(Car(8)), std::nullopt);     // iColorCode 99 has no colour row
  // There is no second fallback: a bad colour of the car's own is not replaced by base colour 3.
  EXPECT_EQ(H::CarPaint(Car(7, 5)), std::nullopt);  // unreadable colour
  EXPECT_EQ(H::CarPaint(Car(9)), std::nullopt);     // no car row
  // Car 9 has no base row, yet its own colour 4 is enough, so a missing row matters just when the
  // colour is 0.
  EXPECT_EQ(H::CarPaint(Car(9, 4)), (host::Color{1, 0, 0, 128 / 255.0}));
}

// The walk asks for ids 1, 2, 3 and so on, whatever the row order in the entry, and ends at the
// missing 3. The upgrade search is not bound by that gap: of recipes 2 and 4, both for 1001 at
// star 0, it answers 4.
TEST_F(TableHelpersTest, RecipeWalkStopsAtFirstGapAndUpgradeTakesHighestId) {
  auto recipe = [](int id, int templ, int tab, int star) {
    return Wire().Int32(1, id).Int32(2, templ).Int32(4, tab).Int32(5, star);
  };
  Put("item_peiparts_hc", Wire()
                              .Row(recipe(2, 1001, 3, 0))
                              .Row(recipe(1, 4011, 1, 0))
                              .Row(recipe(4, 1001, 3, 0))
                              .Row(recipe(5, 4012, 1, 0)));
  Load();
  auto walk = H::RecipeWalk();
  ASSERT_EQ(walk.size(), 2u);
  EXPECT_EQ(walk[0]->item_peihc_id(), 1);
  EXPECT_EQ(walk[1]->item_peihc_id(), 2);
  auto tabs = H::WorkshopTabs();
  // Tabs are numbered from 1 in the rows and from 0 in the result, so tab 3 is tabs[2]. Recipe 4
  // is left out of that one too, because the tabs are filled from the walk.
  EXPECT_EQ(tabs[0].size(), 1u);  // recipe 5 lies behind the gap
  EXPECT_EQ(tabs[2].size(), 1u);
  ASSERT_TRUE(H::CarUpgradeRecipe(1001, 0));
  EXPECT_EQ(H::CarUpgradeRecipe(1001, 0)->item_peihc_id(), 4);
  EXPECT_EQ(H::CarUpgradeRecipe(1001, 1), nullptr);
  EXPECT_EQ(H::CarUpgradeRecipe(1002, 0), nullptr);
}

// "(Clone)", which Unity appends to instantiated objects, is cut off before the name serves as an
// entry name. A "_low" model keeps its suffix in the entry name and passes it on to the prefab
// path, with or without "(Clone)" behind it.
TEST(TableHelpersParse, LayoutEntryNamesAndPrefabPaths) {
  struct Case {
    const char* model;
    const char* entry;
    const char* prefabPath;
  } cases[] = {
      {"car_1001", "car_1001", "Race/CarParts/wing"},
      {"car_1001(Clone)", "car_1001", "Race/CarParts/wing"},
      {"car_1001_low(Clone)", "car_1001_low", "Race/CarParts/wing_low"},
      {"car_1001_low", "car_1001_low", "Race/CarParts/wing_low"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(H::LayoutEntryName(c.model), c.entry) << c.model;
    EXPECT_EQ(H::PendantPrefabPath("wing", c.model), c.prefabPath) << c.model;
  }
}

// Nodes and prefabs pair by position. In row 1 the empty second prefab is dropped together with
// its node "rear"; "c" does not move up to take that node. Row 2 shows that an empty node list
// does not suppress the prefab.
TEST_F(TableHelpersTest, PendantPrefabsPairWithTheirNodes) {
  Put("item_guaparts", Wire()
                           .Row(Wire().Int32(1, 1).Bytes(4, "front|rear").Bytes(5, "a||c"))
                           .Row(Wire().Int32(1, 2).Bytes(4, "").Bytes(5, "solo")));
  Load();
  auto two = H::PendantPrefabs(*H::PendantRow(1));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].parentName, "front");
  EXPECT_EQ(two[0].prefabName, "a");
  EXPECT_EQ(two[1].parentName, "");  // the third prefab has no node: it hangs on the model
  EXPECT_EQ(two[1].prefabName, "c");
  ASSERT_EQ(H::PendantPrefabs(*H::PendantRow(2)).size(), 1u);
}

TEST_F(TableHelpersTest, PlacementIsDecodedOnDemandLastMatchWinsAndBundleIsReleased) {
  auto point = [](float x) { return Wire().Float(1, x).Float(2, 0).Float(3, 0); };
  Wire layout;
  // Three parts share id 2011, and the first and third also share the prefab name. The last match
  // must win, so the expected position is 3 and not 1; it is also the one part with an effect
  // position.
  layout.Message(1, Wire().Int32(1, 2011).Message(2, point(1)).Bytes(8, "gua_a"))
      .Message(1, Wire().Int32(1, 2011).Message(2, point(2)).Bytes(8, "gua_b"))
      .Message(1, Wire().Int32(1, 2011).Message(2, point(3)).Bytes(8, "gua_a").Message(5, point(9)));
  host.Get<sim::Bundles>().Put("PartsData_Xml", "car_x_low", layout.str());
  Load();
  // The cast is unchecked and holds as long as the fixture's host registers the simulated memory
  // manager.
  auto& memory = static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>());

  auto found = H::FindPartPlacement("car_x_low(Clone)", 2011, "gua_a");
  EXPECT_TRUE(found.entryFound);
  ASSERT_TRUE(found.placement);
  EXPECT_EQ(found.placement->position().x(), 3.0f);
  EXPECT_EQ(found.placement->effect_position().x(), 9.0f);
  // The lookup has to give back what it loaded: a reference left behind would keep the layout
  // bundle in memory after each placement.
  EXPECT_EQ(memory.RefCount("PartsData_Xml"), 0);
  EXPECT_FALSE(memory.IsLoaded("PartsData_Xml"));
  auto calls = memory.calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "AddRes PartsData_Xml"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ReleaseRes PartsData_Xml force"), calls.end());

  // The two answers are kept apart so that a caller can tell a layout lacking this prefab from a
  // model without a layout.
  auto noPrefab = H::FindPartPlacement("car_x_low", 2011, "gua_c");
  EXPECT_TRUE(noPrefab.entryFound);
  EXPECT_FALSE(noPrefab.placement);
  auto noEntry = H::FindPartPlacement("car_y", 2011, "gua_a");
  EXPECT_FALSE(noEntry.entryFound);
  EXPECT_FALSE(noEntry.placement);
  // The count is back at 0 after the failed lookups too, so the release does not depend on a
  // match.
  EXPECT_EQ(memory.RefCount("PartsData_Xml"), 0);

  // An entry that does not decode is answered like one that does not exist.
  host.Get<sim::Bundles>().Put("PartsData_Xml", "car_bad", "\x0a\x09");
  EXPECT_FALSE(H::FindPartPlacement("car_bad", 2011, "gua_a").entryFound);

  // The sample layouts place every prefab of the sample pendants on every sample model.
  const pb::item_guaparts* sample = H::PendantRow(2131);
  // This row comes from the sample, since item_guaparts was not replaced in this test. The ASSERT
  // guards the dereference in the loop.
  ASSERT_TRUE(sample);
  for (const auto& p : H::PendantPrefabs(*sample)) {
    EXPECT_TRUE(H::FindPartPlacement("car_1001_low(Clone)", 2131, p.prefabName).placement) << p.prefabName;
  }
}

// Attributes sit in groups of id, mode and amount text: fields 10 to 12, 14 to 16 and 18 to 20.
// The middle group has id 0 and is skipped although its mode and amount are filled. Mode 1 reads
// as add, mode 2 does not.
TEST_F(TableHelpersTest, PartAttributesSkipEmptyIdsAndShowListInOrder) {
  Put("item_peiparts", Wire()
                           .Row(Wire()
                                    .Int32(1, 1)
                                    .Int32(10, 4)
                                    .Int32(11, 1)
                                    .Bytes(12, "1.5")
                                    .Int32(14, 0)
                                    .Int32(15, 1)
                                    .Bytes(16, "9")
                                    .Int32(18, 7)
                                    .Int32(19, 2)
                                    .Bytes(20, "x")
                                    .Bytes(22, "7*4**z*12"))
                           .Row(Wire().Int32(1, 2)));
  Load();
  auto attrs = H::PartAttributes(*H::PartRow(1));
  ASSERT_EQ(attrs.size(), 2u);
  EXPECT_EQ(attrs[0].attributeId, 4);
  EXPECT_TRUE(attrs[0].add);
  EXPECT_DOUBLE_EQ(attrs[0].amount, 1.5);
  EXPECT_EQ(attrs[1].attributeId, 7);
  EXPECT_FALSE(attrs[1].add);
  // The amount text "x" is no number and reads as 0, but the attribute itself stays in the list.
  EXPECT_DOUBLE_EQ(attrs[1].amount, 0.0);
  // "7*4**z*12" keeps the order of the text and loses its empty and unreadable pieces. Id 12
  // remains although no group of the row carries it, so the shown list is not checked against the
  // attributes.
  EXPECT_EQ(H::PartShownAttributes(*H::PartRow(1)), (std::vector<int32_t>{7, 4, 12}));
  EXPECT_TRUE(H::PartAttributes(*H::PartRow(2)).empty());
}

// Runs on the sample rows alone, so 424242 must stay unused as an id there. The form of the answer
// follows the return type: null for rows, an empty optional for lists and paint, empty text for a
// clip.
TEST_F(TableHelpersTest, BrokenReferencesAnswerAbsent) {
  Load();
  EXPECT_EQ(H::CarBaseRow(424242), nullptr);
  EXPECT_EQ(H::ColorRow(424242), nullptr);
  EXPECT_EQ(H::PendantRow(424242), nullptr);
  EXPECT_EQ(H::AttributeRow(424242), nullptr);
  EXPECT_EQ(H::PartRow(424242), nullptr);
  EXPECT_EQ(H::ComponentRow(424242), nullptr);
  EXPECT_EQ(H::RecipeRow(424242), nullptr);
  EXPECT_EQ(H::ComponentLevelRow(5001, 6), nullptr);
  EXPECT_EQ(H::ComponentLevelRow(424242, 0), nullptr);
  EXPECT_EQ(H::EyeRowByText("424242"), nullptr);
  EXPECT_EQ(H::StorySteps("no such story"), std::nullopt);
  EXPECT_EQ(H::AnimationPreviewClip(424242), "");
  EXPECT_EQ(H::CarPartsList(Car(424242)), std::nullopt);
  EXPECT_EQ(H::CarPaint(Car(424242)), std::nullopt);
}

TEST_F(TableHelpersTest, DefaultFacesAndFaceIdsGivenAsText) {
  Load();
  EXPECT_EQ(H::DefaultFaceId(host::SexFemale), 10010);
  EXPECT_EQ(H::DefaultFaceId(host::SexMale), 20010);
  ASSERT_TRUE(H::DefaultEyeRow(host::SexFemale));
  EXPECT_EQ(H::DefaultEyeRow(host::SexFemale)->icode(), 10010);
  EXPECT_EQ(H::DefaultMouthRow(host::SexMale)->icode(), 20010);
  // Compares pointers: the text lookup must reach the very row in the table, not an equal copy.
  EXPECT_EQ(H::EyeRowByText("10010"), H::DefaultEyeRow(host::SexFemale));
  EXPECT_EQ(H::MouthRowByText("20010"), H::DefaultMouthRow(host::SexMale));
  // The whole text must be a number. Parsing that stops at the first bad character would accept
  // "10010x", and one that skips blanks would accept " 10010".
  for (const char* bad : {"", "abc", "10010x", " 10010"}) EXPECT_EQ(H::EyeRowByText(bad), nullptr) << bad;
}

// Item 2 adds its pair first, then item 1 its two; the empty pieces, the unknown 77 and the
// unreadable x add nothing. Keys and names stay parallel, so index 1 pairs HallShow with Wave.
TEST_F(TableHelpersTest, ActionStringJoinsItemsInOrderSkippingEmptyAndUnknown) {
  Put("item_animations", Wire()
                             .Row(Wire().Int32(1, 1).Bytes(3, "HallShow*HomeShow").Bytes(4, "Wave*Bow"))
                             .Row(Wire().Int32(1, 2).Bytes(3, "EndRaceShow").Bytes(4, "Cheer")));
  Load();
  auto a = H::ParseActionString("2||1|77|x|");
  EXPECT_EQ(a.keys, (std::vector<std::string>{"EndRaceShow", "HallShow", "HomeShow"}));
  EXPECT_EQ(a.names, (std::vector<std::string>{"Cheer", "Wave", "Bow"}));
  EXPECT_TRUE(H::ParseActionString("").keys.empty());
  // The preview takes the first of the names split at "*".
  EXPECT_EQ(H::AnimationPreviewClip(1), "Wave");
}

// Steps are looked up by index from 1, so the row order 3, 1, 2 does not matter. Story 8 has steps
// 1, 2 and 4: unlike the recipe walk, which keeps what precedes a gap, the whole story is refused.
TEST_F(TableHelpersTest, StoryStepsRunInIndexOrderAndAHoleMakesStoryUnplayable) {
  auto step = [](const char* id, int index) {
    return Wire().Bytes(1, id).Int32(2, index).Bytes(8, std::to_string(index));
  };
  Put("story_info", Wire()
                        .Row(step("7", 3))
                        .Row(step("7", 1))
                        .Row(step("7", 2))
                        .Row(step("8", 1))
                        .Row(step("8", 2))
                        .Row(step("8", 4)));
  Load();
  auto steps = H::StorySteps("7");
  ASSERT_TRUE(steps);
  ASSERT_EQ(steps->size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ((*steps)[i]->istoryindex(), i + 1);
  EXPECT_EQ(H::StorySteps("8"), std::nullopt);
  // Story ids are text, so "07" is not story 7.
  EXPECT_EQ(H::StorySteps("07"), std::nullopt);
}

TEST_F(TableHelpersTest, ChallengePrizeByRankShare) {
  Wire row = Wire().Int32(1, 1);
  // Fields 8 to 17 hold the shares of ranks 1 to 10. Rank 1 gets 15, rank 2 gets 50, and the
  // others their own rank number, so a reading shifted by one field changes the result.
  for (int k = 1; k <= 10; ++k) row.Int32(7 + k, k == 1 ? 15 : k == 2 ? 50 : k);
  Put("map_challenge", Wire().Row(row));
  Load();
  const pb::map_challenge& r = *Tables::Get().Data_map_challenge.Find(1);
  // The prize is pool * percent / 100, rounded down: 99 * 50 / 100 is 49.5 and gives 49. Ranks
  // outside 1..10, including 0 and negative ones, win 0 and read no field.
  struct Case {
    int64_t rank, pool, prize;
  } cases[] = {{1, 1000, 150}, {2, 99, 49}, {10, 1000, 100}, {11, 1000, 0}, {0, 1000, 0}, {-1, 1000, 0}};
  for (const auto& c : cases) EXPECT_EQ(H::MapChallengePrize(r, c.rank, c.pool), c.prize) << c.rank;
}

}  // namespace
}  // namespace paddock::test
