// The sample bundle holds the rows readers rely on and keeps the references between tables.
#include <gtest/gtest.h>

#include "Data/GameData.h"
#include "Data/TableHelpers.h"
#include "Framework/TableLoader.h"
#include "Support/SimFixture.h"
#include "host/Items.h"

namespace paddock::test {
namespace {

namespace H = TableHelpers;

// Fills the tables before each test and gives the body the loaded rows through t. SetUp checks the
// client's error count with a fatal assertion, so a non-zero count ends the test before its body
// runs. t is bound while the fixture is constructed, which is before SetUp, so the tests depend on
// LoadAll filling that same object.
class SampleData : public SimTest {
 protected:
  void SetUp() override {
    TableLoader::LoadAll();
    ASSERT_EQ(client.errorCount(), 0);
  }
  Tables& t = Tables::Get();
};

TEST_F(SampleData, NamedFaceRowsAndStoryCharacters) {
  for (int id : {10010, 10011, 20010, 20013}) EXPECT_TRUE(t.Data_role_uvani_info.Find(id)) << id;
  for (int id : {10010, 20010}) EXPECT_TRUE(t.Data_role_uvani_mouth_info.Find(id)) << id;
  for (const auto& npc : t.Data_story_npc_info) {
    const auto& r = *npc.row;
    // An empty text is allowed and skips the lookup; a text that is set has to resolve to a row.
    EXPECT_TRUE(r.strdefaulteye().empty() || H::EyeRowByText(r.strdefaulteye())) << npc.key;
    EXPECT_TRUE(r.strdefaultmouth().empty() || H::MouthRowByText(r.strdefaultmouth())) << npc.key;
  }
  for (const auto& story : t.Data_story_info) EXPECT_TRUE(H::StorySteps(story.key)) << story.key;
  for (const auto& e : t.Data_item_animations) EXPECT_FALSE(H::AnimationPreviewClip(e.key).empty()) << e.key;
}

TEST_F(SampleData, CarsPartsAndColoursReferenceExistingRows) {
  for (int code = 2; code <= 7; ++code) EXPECT_TRUE(H::ColorRow(code)) << code;
  ASSERT_FALSE(t.Data_car_info.empty());
  for (const auto& car : t.Data_car_info) {
    // A car's entry holds its own rows, and the one under 0 is taken as the base. The check is
    // fatal because base is dereferenced below.
    const pb::car_info* base = car.rows.Find(0);
    ASSERT_TRUE(base) << car.key;
    host::CarVO vo;
    // Only the id is set, so the paint has to resolve with the rest of the object left at its
    // defaults.
    vo.car_id = car.key;
    EXPECT_TRUE(H::CarPaint(vo)) << car.key;
    for (int64_t id : H::CarPartsSlots(H::DefaultCarPartsList(*base))) {
      if (id != 0) {
        EXPECT_TRUE(H::PendantRow(id)) << car.key << " " << id;
      }
    }
    // Every pendant prefab has a placement on the car's model and its low-detail model.
    for (const auto& g : t.Data_item_guaparts) {
      for (const auto& p : H::PendantPrefabs(*g.row)) {
        // Tried for each car with each pendant, fitted by default or not. A resource name car_1001
        // gives the lookups car_1001 and car_1001_low(Clone).
        for (std::string model : {base->sresoucename(), base->sresoucename() + "_low(Clone)"}) {
          EXPECT_TRUE(H::FindPartPlacement(model, g.key, p.prefabName).placement) << model << " " << g.key;
        }
      }
    }
  }
  for (const auto& g : t.Data_item_guaparts) {
    EXPECT_GE(g.row->item_gua_maintype(), 1);
    EXPECT_LE(g.row->item_gua_maintype(), 22);
  }
  for (const auto& p : t.Data_item_peiparts) {
    for (const auto& a : H::PartAttributes(*p.row)) EXPECT_TRUE(H::AttributeRow(a.attributeId)) << p.key;
    for (int32_t id : H::PartShownAttributes(*p.row)) EXPECT_TRUE(H::AttributeRow(id)) << p.key;
  }
  for (int id = 1; id <= 39; ++id) EXPECT_TRUE(H::AttributeRow(id)) << id;
}

TEST_F(SampleData, WorkshopRowsAreComplete) {
  for (const auto& c : t.Data_item_buparts) {
    for (int level = 0; level <= 5; ++level)
      EXPECT_TRUE(H::ComponentLevelRow(c.key, level)) << c.key << " " << level;
    const pb::item_buparts& b = *c.row;
    // Only the first three of the six part ids are looked up, and 0 gets no exemption here.
    for (int32_t part : {b.item_bu_needpeiid1(), b.item_bu_needpeiid2(), b.item_bu_needpeiid3()}) {
      EXPECT_TRUE(H::PartRow(part)) << c.key;
    }
  }
  // Recipe ids run 1..n without a gap, so the walk sees every row.
  EXPECT_EQ(H::RecipeWalk().size(), t.Data_item_peiparts_hc.size());
  for (const auto& tab : H::WorkshopTabs()) EXPECT_FALSE(tab.empty());
  EXPECT_TRUE(H::CarUpgradeRecipe(1001, 0));
}

TEST_F(SampleData, SeasonsAndChallengeRows) {
  ASSERT_FALSE(t.Data_season_time.empty());
  // Compared in iteration order: keys 1, 2, 3 pass, while 1, 3 fails at 3 against an expected 2.
  int32_t expect = 1;
  for (const auto& s : t.Data_season_time) {
    EXPECT_EQ(s.key, expect++);  // season numbers without a gap
    const pb::season_time& r = *s.row;
    EXPECT_EQ(r.sstarttime().size(), 19u);
    EXPECT_EQ(r.sovertime().size(), 19u);
    // Both ends count: awards 1 to 30 mean thirty lookups and 30 rows in Data_season_rank. That
    // one table is compared with each season, so the seasons' award ranges must be equally long.
    for (int32_t id = r.istartawardid(); id <= r.ioverawardid(); ++id)
      EXPECT_TRUE(t.Data_season_award.Find(id)) << id;
    EXPECT_TRUE(t.Data_season_hintinfo.Find(r.ihintinfoid()));
    // One level row per award row of the season.
    EXPECT_EQ(static_cast<int32_t>(t.Data_season_rank.size()), r.ioverawardid() - r.istartawardid() + 1);
  }
  // There are as many different keys here as rows, so finding them all means the keys are exactly
  // 1 to n.
  for (size_t k = 1; k <= t.Data_season_buyexp.size(); ++k) EXPECT_TRUE(t.Data_season_buyexp.Find(k)) << k;
  // Every level carries both rewards, each an item of the stand-in catalogue.
  const auto& items = host.Get<host::ItemTemplateConfig>();
  for (const auto& a : t.Data_season_award) {
    for (int32_t item : {a.row->icommonaward(), a.row->ispecialistaward()})
      EXPECT_TRUE(items.GetTemplateItemInfoByTemplateId(item)) << a.key << " " << item;
  }
  ASSERT_FALSE(t.Data_map_challenge.empty());
  for (const auto& m : t.Data_map_challenge) {
    int sum = 0;
    for (int rank = 1; rank <= 10; ++rank) sum += H::MapChallengeShare(*m.row, rank);
    // A total below 100 is allowed: ten shares of 10 pass, ten of 11 make 110 and fail.
    EXPECT_LE(sum, 100) << m.key;
    EXPECT_GT(m.row->expend(), 0);
  }
}

}  // namespace
}  // namespace paddock::test
