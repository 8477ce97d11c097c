// Attribute rows as tables of (parts with their value texts, rate, display order) -> label,
// bar fill and pair shown; a candidate against the installed rows at four decimals; the
// made-item panel for a part and for a component.
#include <cstdio>

#include "Garage/WorkshopFixture.h"
#include "View/Garage/GarageAttributes.h"

namespace paddock::test {
namespace {

using G = GarageModel;

// Puts small attribute and part tables in place, has GarageAttributes fill rows of controls, then
// reads those controls back as short texts. A summary adds the parts' values by attribute and
// divides each sum by the attribute's maximum to get the bar fill. A comparison is given only the
// candidate and the rows, so the installed part has to be drawn into those rows first. The last
// test sends the same kind of rows through the garage's own panel.
class AttributesTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    // The last number of a row is the maximum that the bar is measured against: attribute 5 has 2,
    // so a value of 0.5 fills 0.25. Attribute 7 has 0 and has to draw an empty bar.
    PutTable("item_attparts", Wire()
                                  .Row(AttributeRow(2, "二", 1))
                                  .Row(AttributeRow(3, "三", 1))
                                  .Row(AttributeRow(5, "五", 2))
                                  .Row(AttributeRow(7, "七", 0)));
    // A part holds attribute ids with value texts, then the ids to show joined by *. The order of
    // 8002 names 5 and 7, which it does not carry, and leaves out its own 3. 8010 to 8013 differ
    // only in the value of attribute 3, for the comparison.
    PutTable("item_peiparts", Wire()
                                  .Row(PartRow(8001, 1, 1, {{3, "0.2"}}, "3"))
                                  .Row(PartRow(8002, 1, 2, {{3, "0.3"}, {2, "0.5"}}, "2*5*7"))
                                  .Row(PartRow(8003, 1, 3, {{3, "abc"}}, "3"))
                                  .Row(PartRow(8004, 1, 1, {{9, "1"}}, "9*3"))
                                  .Row(PartRow(8006, 1, 2, {{3, "0.3"}}, "3"))
                                  .Row(PartRow(8010, 2, 1, {{3, "0.5"}}, "3"))
                                  .Row(PartRow(8011, 2, 1, {{3, "0.50004"}}, "3"))
                                  .Row(PartRow(8012, 2, 1, {{3, "0.4"}}, "3"))
                                  .Row(PartRow(8013, 2, 1, {{3, "0.6"}}, "3"))
                                  .Row(PartRow(8020, 3, 1, {{2, "0.5"}, {0, ""}, {5, "0.5"}}, "2*5")));
  }
  // Every row as "label fill pair", "-" for a hidden row.
  std::vector<std::string> Drawn(const std::vector<host::GameObject*>& rows) {
    std::vector<std::string> out;
    for (host::GameObject* r : rows) {
      if (!Shown(r)) {
        out.push_back("-");
        continue;
      }
      char fill[32];
      std::snprintf(fill, sizeof fill, "%.2f", Bar(r));
      std::string pair = Pair(r);
      out.push_back(Label(r) + " " + fill + (pair.empty() ? "" : " " + pair));
    }
    return out;
  }
};

TEST_F(AttributesTest, SummariesFollowTheLastPartsOrderOrListEverySum) {
  struct Case {
    const char* name;
    std::vector<int64_t> parts;
    double rate;
    bool showOrder;
    std::vector<std::string> rows;
  };
  // With the order shown, 8001 and 8006 give (0.2 + 0.3) * 1.5 = 0.75. For 8001 and 8002 the order
  // "2*5*7" belongs to 8002, so attribute 3 is summed but not drawn, and 2 gives 0.5 * 1.5 = 0.75.
  // In plain mode the sums come in the order the attributes are first met, 3 before 2.
  const Case cases[] = {
      {"two parts of one attribute, raised by the rate", {8001, 8006}, 0.5, true, {"三 0.75", "-", "-"}},
      {"the order of the last part; one not carried, one of maximum 0",
       {8001, 8002},
       0.5,
       true,
       {"二 0.75", "五 0.00", "七 0.00"}},
      {"plain mode lists every sum without the rate", {8001, 8002}, 0.5, false, {"三 0.50", "二 0.50", "-"}},
      {"a value that is no number", {8003}, 0, true, {"三 0.00", "-", "-"}},
      {"an attribute without a row", {8004}, 0, true, {" 0.00", "三 0.00", "-"}},
      {"ids 0 and parts the table lacks", {0, 999999}, 0, true, {"-", "-", "-"}},
      {"no parts at all", {}, 0, false, {"-", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rows = Rows(3);
    GarageAttributes::GetAllAttsByItemID(c.parts, rows, c.showOrder, c.rate);
    EXPECT_EQ(Drawn(rows), c.rows);
  }
}

TEST_F(AttributesTest, ACandidateIsComparedWithTheInstalledRowsAtFourDecimals) {
  struct Case {
    int64_t candidate;
    std::string row;
    double pairFill, innerFill;
  };
  // 0.50004 rounds to 0.5000 and counts as unchanged. Otherwise the outer fill is the larger of
  // the two values and the inner one the smaller: 0.5 over 0.4 for a loss, 0.6 over 0.5 for a
  // gain. The row's main bar stays at the installed 0.50.
  const Case cases[] = {
      {8011, "三 0.50", 0, 0}, {8012, "三 0.50 down", 0.5, 0.4}, {8013, "三 0.50 up", 0.6, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.candidate);
    auto rows = Rows(2);
    GarageAttributes::GetAllAttsByItemID({8010}, rows, true, 0);
    GarageAttributes::GetAllAttsByItemIDExpect({c.candidate}, rows, 0);
    EXPECT_EQ(Drawn(rows), (std::vector<std::string>{c.row, "-"}));
    const std::string pair = Pair(rows[0]);
    EXPECT_EQ(Shown(Piece(rows[0], 1)), pair.empty()) << "the plain bar shows only when nothing changes";
    if (pair.empty()) continue;
    // Piece 2 holds the bars for a loss and piece 3 those for a gain; the inner bar is the first
    // piece of either.
    host::GameObject* shown = Piece(rows[0], pair == "down" ? 2 : 3);
    EXPECT_DOUBLE_EQ(FillOf(shown), c.pairFill);
    EXPECT_NEAR(FillOf(Piece(shown, 0)), c.innerFill, 1e-9);
  }
}

TEST_F(AttributesTest, TheMadeItemPanelShowsAPartsOwnTriplesOrAComponentsSummary) {
  OpenGarage();
  auto& panel = Garage()->workshop().attributes();
  panel.InitPanel_UIRoot2D_ZuZhuangChengGong(12, 8020);
  EXPECT_TRUE(Shown(panel.panel));
  EXPECT_TRUE(Shown(M().btn_Sure_collector_UIRoot2D_Main));
  EXPECT_EQ(TextOf(panel.labelName), "part 8020");
  EXPECT_EQ(TextOf(panel.labelRemark), "remark 8020");
  EXPECT_FALSE(Shown(panel.sprite_Level_UIRoot2D_ZuZhuangChengGong));
  std::vector<host::GameObject*> rows(panel.rows.begin(), panel.rows.end());
  // Triples keep their places here: the id 0 in the middle hides the second row instead of moving
  // attribute 5 up. Attribute 5 draws 0.5 / 2 = 0.25.
  EXPECT_EQ(Drawn(rows), (std::vector<std::string>{"二 0.50", "-", "五 0.25"}));

  // A component is described by this field of the model, so it has to be set before the panel
  // opens; the call itself passes no item id.
  M().table_HeChengBuJianNeeds = GarageModel::HeChengBuJianNeeds{7000013, {8001, 8002}};
  panel.InitPanel_UIRoot2D_ZuZhuangChengGong(13, std::nullopt, 3);
  EXPECT_EQ(TextOf(panel.labelName), "轮胎成品2阶");
  EXPECT_TRUE(Shown(panel.sprite_Level_UIRoot2D_ZuZhuangChengGong));
  EXPECT_EQ(TextureOf(panel.sprite_Level_UIRoot2D_ZuZhuangChengGong), "level_3");
  EXPECT_EQ(TextureOf(panel.picture), "bu_7000013");
  EXPECT_EQ(Drawn(rows), (std::vector<std::string>{"三 0.50", "二 0.50", "-"})) << "no rate on the panel";
  Press(G::type_MakeUp_Sure);
  EXPECT_FALSE(Shown(panel.panel));
  EXPECT_FALSE(Shown(M().btn_Sure_collector_UIRoot2D_Main));
}

}  // namespace
}  // namespace paddock::test
