// The car upgrade: star levels -> lit stars and band in both styles; the upgrade page with
// its recipe's materials or without a recipe; the comparison with the next car id; and the
// upgrade against the stand-in server, succeeding or refused.
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Garage/WorkshopFixture.h"
#include "View/Garage/GarageCarUpgrade.h"
#include "sim/Server/GarageWorkshop.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
using G = GarageModel;

// Page() asks the garage anew on each call, so it follows a garage that was closed and opened
// again.
class UpgradeTest : public WorkshopTest {
 protected:
  GarageCarUpgrade& Page() { return Garage()->workshop().upgrade(); }
  // Counts the stars among the first five pieces of a row. The default sprite is the lit star of
  // style 2; other styles and the unlit stars are counted by passing their sprite.
  int Lit(host::GameObject* row, const char* lit = "cheku_003") {
    int n = 0;
    for (size_t i = 0; i < 5; ++i) n += SpriteOf(Piece(row, i)) == lit;
    return n;
  }
  // Goes in by the buttons as a player does. The second press can be refused, which leaves the
  // garage in ZhiZaoJian.
  void Enter() {
    Press(G::type_Main_MakeUp2);
    Press(G::type_MakeUp_ShengJiCheLiang);
  }
};

TEST_F(UpgradeTest, StarLevelsLightStarsInTheirBand) {
  struct Case {
    int level, lit, band;
  };
  // A band holds five stars. Level 6 is one past the first five, so it lights 1 star in band 1;
  // level 10 fills that band with 5, and 11 starts band 2 with 1. Level 0 lights none and stays in
  // band 0.
  const Case cases[] = {{0, 0, 0},  {1, 1, 0},  {5, 5, 0},  {6, 1, 1},
                        {10, 5, 1}, {11, 1, 2}, {21, 1, 4}, {25, 5, 4}};
  // Both rows are reused for all levels, so going from 5 to 6 also proves that four lit stars are
  // put out again.
  auto rows = Rows(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(GarageCarUpgrade::LitStars(c.level), c.lit);
    EXPECT_EQ(GarageCarUpgrade::StarBand(c.level), c.band);
    GarageCarUpgrade::SetStarsStateByLevelNew(rows[0], c.level, 2);
    GarageCarUpgrade::SetStarsStateByLevelNew(rows[1], c.level);
    EXPECT_EQ(Lit(rows[0]), c.lit);
    // Lit and unlit stars must add up to five, so no piece keeps a sprite of the other style.
    EXPECT_EQ(Lit(rows[0], "cheku_006"), 5 - c.lit);
    EXPECT_EQ(Lit(rows[1], "cheku_036"), c.lit);
    EXPECT_EQ(Lit(rows[1], "cheku_035"), 5 - c.lit);
  }
}

TEST_F(UpgradeTest, ThePageShowsTheRecipeOfTheCarsStarLevelOrNoWayOn) {
  // The cars are set before the garage opens, and each new car below needs the garage closed and
  // opened again.
  Cars({1002});
  OpenGarage();
  Enter();
  ASSERT_EQ(M().Current_Room_ID, G::ShengJiCheLiang);
  auto& page = Page();
  EXPECT_EQ(TextOf(page.upgrade.name), "Car 1002");
  EXPECT_EQ(SpriteOf(page.upgrade.badge), "rank_C");
  EXPECT_EQ(SpriteOf(page.upgrade.band), "rankbg1_0");
  EXPECT_EQ(TextOf(Piece(page.upgrade.rows[0], 0)), "直线速度");
  EXPECT_DOUBLE_EQ(FillOf(Piece(page.upgrade.rows[0], 1)), 0.4) << "the host's performance of the car";
  EXPECT_EQ(TextOf(Piece(page.materialSlots[0], 1)), "12/5");
  EXPECT_EQ(TextOf(Piece(page.materialSlots[1], 1)), "12/5");
  EXPECT_FALSE(Shown(page.materialSlots[2])) << "a count of 0";
  EXPECT_EQ(TextOf(page.labelPrice), "x1000");
  EXPECT_TRUE(Shown(page.btn_ShengJi_UIRoot2D_MakeUp));
  CloseGarage();
  // Car 1004 has no recipe: no materials and no way to the comparison.
  Cars({1004});
  OpenGarage();
  Enter();
  // Page() is asked again, since the reference above was taken from the garage that has been
  // closed.
  for (host::GameObject* slot : Page().materialSlots) EXPECT_FALSE(Shown(slot));
  EXPECT_FALSE(Shown(Page().btn_ShengJi_UIRoot2D_MakeUp));
  CloseGarage();
  // Car 1001 is of grade D.
  Cars({1001});
  OpenGarage();
  host.ClearLog();
  Enter();
  // The first press got through and the second was refused, so the room is the one between them.
  EXPECT_EQ(M().Current_Room_ID, G::ZhiZaoJian);
  EXPECT_TRUE(Toasted("只有C级以上赛车能够升级"));
}

TEST_F(UpgradeTest, TheComparisonShowsTheNextCarWhenItHasATemplate) {
  struct Case {
    int64_t car;
    int star;
    const char* rightName;
    int rightLit;
    const char* rightBand;
  };
  // The right side shows the next car id at one star level more: 5 becomes 6, which is 1 star in
  // band 1, and 4 becomes 5, which is 5 stars in band 0. Car 1004 has no next template, so no star
  // is lit and the band stays empty.
  for (const Case& c : {Case{1002, 5, "Car 1003", 1, "rankbg1_1"}, Case{1003, 4, "Car 1004", 5, "rankbg1_0"},
                        Case{1004, 0, "stale", 0, ""}}) {
    SCOPED_TRACE(c.car);
    Cars({c.car});
    lobby().cars[0].starLevel = c.star;
    OpenGarage();
    Enter();
    auto& page = Page();
    // A marker put in before the comparison opens: it must be overwritten when there is a next car
    // and left alone when there is none.
    page.right.name->GetOrCreate<host::UILabel>()->text = "stale";
    Press(G::type_MakeUp_CheLiangShengJi);
    EXPECT_EQ(M().Current_Room_ID, G::ShengJiCheLiang2);
    EXPECT_TRUE(Shown(M().objShengJiCheLiang2));
    EXPECT_EQ(TextOf(page.left.name), "Car " + std::to_string(c.car));
    EXPECT_EQ(Lit(page.left.stars), GarageCarUpgrade::LitStars(c.star));
    EXPECT_EQ(TextOf(page.right.name), c.rightName);
    EXPECT_EQ(Lit(page.right.stars), c.rightLit);
    EXPECT_EQ(SpriteOf(page.right.band), c.rightBand);
    EXPECT_EQ(TextOf(Piece(page.right.rows[5], 0)), "喷气动力") << "the right bars are drawn in any case";
    CloseGarage();
  }
}

TEST_F(UpgradeTest, TheServerUpgradesTheCarToTheNextIdOrRefuses) {
  Cars({1002});
  OpenGarage();
  Enter();
  Press(G::type_MakeUp_CheLiangShengJi);
  // Makes the server answer this request with result 4, which the garage reports as a refusal.
  server().State<sim::GarageWorkshopServer>().results[P::GARAGEINVENTORY_UpgradeCar] = 4;
  host.ClearLog();
  Press(G::type_MakeUp_CheLiangShengJi2);
  host.Advance(1);
  EXPECT_TRUE(Toasted("过期车辆,升级失败"));
  EXPECT_EQ(Events().back(), "CheKu_RiseCarFailed");
  // A refusal leaves the player on the comparison, so the same button can be pressed again below.
  EXPECT_EQ(M().Current_Room_ID, G::ShengJiCheLiang2);
  // Without a forced result the server carries out the upgrade.
  server().State<sim::GarageWorkshopServer>().results.clear();
  host.ClearLog();
  Press(G::type_MakeUp_CheLiangShengJi2);
  // Half a second is within the arm's play: the garage is locked and success is not yet announced.
  // The two seconds after it let the arm finish.
  host.Advance(0.5);
  EXPECT_TRUE(Garage()->Locked()) << "the installing arm plays";
  EXPECT_FALSE(Toasted("升级成功"));
  host.Advance(2);
  EXPECT_TRUE(Toasted("升级成功"));
  EXPECT_EQ(Events().back(), "CheKu_RiseCarSuccess");
  // Stops the test here if there is no shown car, as the next lines read through it.
  ASSERT_TRUE(M().carShowCurr);
  // The upgrade replaces the car's id, from 1002 to 1003, and does not just raise its stars.
  EXPECT_EQ(M().carShowCurr->car_id, 1003);
  EXPECT_EQ(M().carShowCurr->starLevel, 1);
  EXPECT_EQ(M().Current_Room_ID, G::ShengJiCheLiang) << "one step back";
  auto& page = Page();
  EXPECT_TRUE(Shown(M().objShengJiChengGong));
  EXPECT_EQ(TextOf(page.success.name), "Car 1003");
  EXPECT_EQ(Lit(page.success.stars), 1);
  // The picture must follow the new id as well, or the panel would show the old car under the new
  // name.
  EXPECT_EQ(TextureOf(page.objImage_UIRoot2D_CheLiangShengJi), "car_1003");
  Press(G::type_MakeUp_Sure);
  EXPECT_FALSE(Shown(M().objShengJiChengGong));
}

}  // namespace
}  // namespace paddock::test
