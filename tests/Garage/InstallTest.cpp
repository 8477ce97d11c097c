// The assembly room's benches: grade -> benches and kinds; the installed component's display
// and what the level-up bench offers (full experience, top level, a missing upgrade row, a
// kind with nothing installed); pick sequences -> picks and count; and the install path
// (the request after the arm clip, clicks dropped meanwhile, one car-info request, the
// before column).
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Garage/WorkshopFixture.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using G = GarageModel;
using host::Value;

// Tests for the two benches of the assembly room. The helpers set what the server reports as
// installed and read the controllers that carry a bench's state, since paramString is what the
// confirm press works from.
class InstallTest : public WorkshopTest {
 protected:
  GarageInstall& Bench() { return Garage()->workshop().install(); }
  // Car 1004 (grade A) with an engine component (item 777) of level `level` and experience
  // `exp` made of part 4011.
  void EngineOnCar(int64_t level, int64_t exp, int64_t chip = 7000001) {
    // Replaces the whole list of car 1004, so the other kinds have nothing installed. The chip
    // also decides the kind: 7000001 belongs to the first bench button, 7000007 to the seventh.
    lobby().components[1004] = {{chip, level, {4011, 0}, exp, 777}};
  }
  // One character for each kind button, in button order: "+" for shown and "-" for hidden.
  // "+++----" means that the first three of seven are shown.
  std::string Kinds() {
    std::string out;
    for (host::GameObject* b : M().table_btnBuJian) out += Shown(b) ? "+" : "-";
    return out;
  }
  const host::ScriptFramework_Controller& Change() {
    return *G::Ctl(Bench().btn_QueRenGengHuan_UIRoot2D_MakeUp);
  }
  const host::ScriptFramework_Controller& Confirm() { return *G::Ctl(M().btn_ShengJiBuJian_BackPack); }
};

TEST_F(InstallTest, TheGradeDecidesTheBenchesAndTheKinds) {
  struct Case {
    int64_t car;
    bool enters;
    const char* kinds;
  };
  for (const Case& c : {Case{1004, true, "+++++++"}, Case{1003, true, "+++----"}, Case{1002, false, ""}}) {
    // Each car tries both benches, because the two share the grade rule but refuse with different
    // texts.
    for (int button : {G::type_MakeUp_AnZhuangBuJian, G::type_MakeUp_ShengJiBuJian}) {
      SCOPED_TRACE(std::to_string(c.car) + " " + std::to_string(button));
      Cars({c.car});
      // The server's list and the player's own car must name the same car, and Cars sets only the
      // first.
      me->currentCar->car_id = c.car;
      OpenGarage();
      Press(G::type_Main_MakeUp2);
      // Drops the toasts of the opening, so the check below can only match a toast of this press.
      host.ClearLog();
      Press(button);
      if (!c.enters) {
        // A refusal leaves the player in the room that the previous press entered.
        EXPECT_EQ(M().Current_Room_ID, G::ZhiZaoJian);
        EXPECT_TRUE(Toasted(button == G::type_MakeUp_AnZhuangBuJian ? "该车无法安装成品"
                                                                    : "只有B级以上赛车才能安装成品"));
      } else {
        EXPECT_EQ(M().Current_Room_ID,
                  button == G::type_MakeUp_AnZhuangBuJian ? G::AnZhuangBuJian : G::ShengJiBuJian);
        EXPECT_EQ(Kinds(), std::string(c.kinds));
        // The button that picks a component belongs to the install bench and must be hidden on the
        // level-up bench, which is drawn from the same objects.
        EXPECT_EQ(Shown(Bench().btnXuanZe), button == G::type_MakeUp_AnZhuangBuJian);
      }
      CloseGarage();
    }
  }
}

// Compares the offer on both sides of each limit. With 200 needed, 199 leaves the change button's
// parameter at "0" and 200 turns it to "1"; the button itself is shown in both cases. At the top
// level and without an upgrade row it is hidden. Each case then turns to a kind with nothing
// installed, to prove that no value of the kind drawn before is left.
TEST_F(InstallTest, TheLevelUpBenchOffersWhatTheInstalledComponentAllows) {
  struct Case {
    const char* name;
    int64_t level, exp, chip;
    bool change;
    const char* param;  // the change button's text parameter
    const char* label;  // the experience label
    const char* frame;
  };
  // Level rows of the sample: level 1 needs 200, level 3 needs 400, level 5 none.
  const Case cases[] = {
      {"experience short", 1, 199, 7000001, true, "0", "199/200", "level_1"},
      {"experience exactly full", 1, 200, 7000001, true, "1", "200/200", "level_1"},
      {"top level", 5, 0, 7000001, false, "0", "已满级", "level_3"},
      {"no upgrade row", 0, 50, 7000007, false, "0", "", "level_5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineOnCar(c.level, c.exp, c.chip);
    OpenGarage();
    Press(G::type_Main_MakeUp2);
    Press(G::type_MakeUp_ShengJiBuJian);
    // Chip 7000007 sits under the seventh button, index 6. The other cases use the engine at index
    // 0.
    Click(M().table_btnBuJian[c.chip == 7000007 ? 6 : 0]);
    EXPECT_EQ(Shown(Bench().btn_QueRenGengHuan_UIRoot2D_MakeUp), c.change);
    EXPECT_EQ(Change().paramString, c.param);
    // An empty expected label means that the text isn't checked, not that it must be empty.
    if (*c.label) {
      EXPECT_EQ(TextOf(Bench().expLabel), c.label);
    }
    EXPECT_EQ(TextureOf(Bench().frame), c.frame);
    int lit = 0;
    for (size_t i = 0; i < 5; ++i) lit += SpriteOf(Piece(Bench().stars, i)) == "cheku_003";
    // Lit stars equal the level, so the level 0 case expects none.
    EXPECT_EQ(lit, c.level);
    if (c.chip == 7000001) {
      // Part id and installed item id, joined by a bar. The level-up request sends the same two
      // values as separate fields.
      EXPECT_EQ(Confirm().paramString, "1|777");
      EXPECT_EQ(Confirm().table_data["needNum"].toInt(), c.level < 5 ? 1 : 0);
      EXPECT_TRUE(Shown(Bench().table_obj_Shuxing[0])) << "the installed part's attributes";
    } else {
      EXPECT_EQ(Confirm().paramString, "") << "nothing to level up without the upgrade row";
    }
    // A kind with nothing installed keeps nothing of the kind drawn before.
    Click(M().table_btnBuJian[1]);
    // Button 1 has no component in any of these cases. A parameter kept from the engine here would
    // let the confirm press level up the wrong item.
    EXPECT_FALSE(Shown(Bench().btn_QueRenGengHuan_UIRoot2D_MakeUp));
    EXPECT_EQ(Change().paramString, "0");
    EXPECT_EQ(Confirm().paramString, "");
    EXPECT_EQ(TextureOf(Bench().frame), "level_1");
    EXPECT_FALSE(Shown(Bench().table_obj_Shuxing[0]));
    host.ClearLog();
    Press(G::type_MakeUp_ShengJiBuJianSure);
    EXPECT_TRUE(Toasted("请添加将要消耗的成品"));
    // The refusal happens on the device: the toast alone isn't enough, no request may reach the
    // server.
    EXPECT_EQ(server().Count(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpBuItem), 0);
    CloseGarage();
  }
}

TEST_F(InstallTest, PicksKeepTheNewestOfTheInstalledTemplateUpToTheNeed) {
  // Sets up a level-up that takes two components, so the picks can be short of the need, meet it
  // and run over it.
  PutTable("item_buparts_sj", Wire().Row(LevelRow(7000001, 1, 2, 0.1f, 100, 2)));
  EngineOnCar(1, 100);
  stock().lists[GarageModel::kComponents] = {{7000001, 1, 1301, 0, 0, std::vector<int64_t>{4011}},
                                             {7000001, 1, 1302, 0, 0, std::vector<int64_t>{4011}},
                                             {7000001, 1, 1303, 0, 0, std::vector<int64_t>{4011}},
                                             {7000011, 1, 1304, 0, 0, std::vector<int64_t>{4011}}};
  OpenGarage();
  Press(G::type_Main_MakeUp2);
  Press(G::type_MakeUp_ShengJiBuJian);
  Click(Bench().btn_QueRenGengHuan_UIRoot2D_MakeUp);
  GarageModel& m = M();
  ASSERT_EQ(m.backPackEntries.size(), 4u);
  EXPECT_TRUE(Shown(m.btn_ShengJiBuJian_BackPack));
  auto entry = [&](size_t i) { return m.backPackEntries[i].obj.get(); };
  struct Step {
    size_t entry;
    std::vector<int64_t> picks;
    bool refused = false;
  };
  // Traced with a need of two: 1301 and 1302 fill the list, 1303 pushes out the oldest, 1301, a
  // second click on 1302 takes it back, and the entry of the other template changes nothing.
  const Step steps[] = {{0, {1301}}, {1, {1301, 1302}}, {2, {1302, 1303}}, {1, {1303}}, {3, {1303}, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.entry);
    host.ClearLog();
    Click(entry(s.entry));
    EXPECT_EQ(m.table_SelectBuItem_ShengJi, s.picks);
    EXPECT_EQ(Toasted("升级成品只消耗相同品质（颜色）的成品"), s.refused);
    // The confirm button's label must follow the list after every click, including the refused
    // one.
    EXPECT_EQ(TextOf(Piece(m.btn_ShengJiBuJian_BackPack, 0)), std::to_string(s.picks.size()));
  }
  EXPECT_EQ(SpriteOf(entry(2)), "g_di_028_01");
  EXPECT_EQ(SpriteOf(entry(1)), "g_di_028");
  host.ClearLog();
  Press(G::type_MakeUp_ShengJiBuJianSure);
  EXPECT_TRUE(Toasted("请添加将要消耗的成品")) << "one of two";
  // 1303 is still picked, so adding 1301 reaches the two that are needed.
  Click(entry(0));
  Press(G::type_MakeUp_ShengJiBuJianSure);
  host.Advance(0.1);
  const host::NetPacket* sent = Sent(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpBuItem);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->GetField(F::Garage_partId).toInt(), 1);
  // The request names the installed component, 777, and not one of the components picked to be
  // used up.
  EXPECT_EQ(sent->GetField(F::inventoryItemId).toInt(), 777);
  // The server levels the component up: the bench shows the new level.
  host.Advance(2);
  EXPECT_TRUE(Toasted("升级成功"));
  EXPECT_EQ(m.carShowCurr->PartSolt.at(0).Level, 2);
}

// Follows one install from pick to result. The request must wait for the arm clip, clicks are
// dropped while the clip runs, and the success panel compares with the values from before the
// install, although the car information that replaces them has already come.
TEST_F(InstallTest, InstallingPlaysTheArmThenAsksOnceForTheCar) {
  EngineOnCar(0, 0);
  // 1401 is made of part 4012 while the installed component has 4011, so the preview has a
  // difference to show. 1402 is of another kind and must not be listed.
  stock().lists[GarageModel::kComponents] = {{7000001, 1, 1401, 0, 0, std::vector<int64_t>{4012}},
                                             {7000002, 1, 1402, 0, 0, std::vector<int64_t>{4021}}};
  OpenGarage();
  GarageModel& m = M();
  Press(G::type_Main_MakeUp2);
  Press(G::type_MakeUp_AnZhuangBuJian);
  // Kept now because the bench is redrawn later. The success panel's left column is compared with
  // this value.
  const double installed = Bar(Bench().table_obj_Shuxing[0]);
  EXPECT_GT(installed, 0) << "part 4011 of the installed engine";
  host.ClearLog();
  Press(G::type_MakeUp_AnZhuangSure);
  EXPECT_TRUE(Toasted("请选取成品"));
  Click(Bench().btnXuanZe);
  ASSERT_EQ(m.backPackEntries.size(), 1u) << "components of the engine kind only";
  Click(m.backPackEntries[0].obj.get());
  EXPECT_EQ(SpriteOf(m.backPackEntries[0].obj.get()), "g_di_028_01");
  // A text at either of the first two attributes is enough; the test doesn't fix which one
  // differs.
  EXPECT_NE(Pair(Bench().table_obj_Shuxing[0]) + Pair(Bench().table_obj_Shuxing[1]), "")
      << "the preview compares";
  // Marks the end of the requests so far, so that those of the opening don't count.
  const size_t from = server().received().size();
  Press(G::type_MakeUp_AnZhuangSure);
  EXPECT_FALSE(Shown(m.objBackPack));
  EXPECT_TRUE(Garage()->Locked());
  // The lock has to drop this press. Leaving the room during the clip would take away the bench
  // that the reply is shown on.
  Press(G::type_Main_Close);
  EXPECT_EQ(m.Current_Room_ID, G::AnZhuangBuJian) << "dropped during the clip";
  host.RunFrames(3);
  EXPECT_EQ(Requests(from), std::vector<std::string>{}) << "nothing before the clip ends";
  host.Advance(1);
  const host::NetPacket* sent = Sent(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_AssembleParts);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->GetField(F::Garage_partId).toInt(), 1);
  // Here the item id is that of the new component, 1401. In a level-up the same field holds the
  // one already installed.
  EXPECT_EQ(sent->GetField(F::inventoryItemId).toInt(), 1401);
  EXPECT_EQ(sent->GetField(F::car_id).toInt(), 1004);
  host.Advance(2);
  EXPECT_TRUE(Toasted("安装成功"));
  EXPECT_EQ(server().Count(P::MAIN_GARAGE, P::GARAGE_RequestCarInfo), 1);
  EXPECT_TRUE(Shown(m.objAnZhuangChengGong));
  EXPECT_DOUBLE_EQ(Bar(Bench().table_objleftShuxing_AnZhuangChengGong[0]), installed) << "before the install";
  EXPECT_EQ(m.carShowCurr->PartSolt.at(0).ItemId, 1401) << "the car information came";
  Press(G::type_MakeUp_CloseAnZhuangChengGong);
  EXPECT_FALSE(Shown(m.objAnZhuangChengGong));
  EXPECT_TRUE(Shown(m.obj_Black_Main));
}

TEST_F(InstallTest, AComponentOfAnotherKindIsRefused) {
  stock().lists[GarageModel::kComponents] = {{7000002, 1, 1402, 0, 0, std::vector<int64_t>{4011}}};
  OpenGarage();
  Press(G::type_Main_MakeUp2);
  Press(G::type_MakeUp_AnZhuangBuJian);
  // Opened this way the backpack also lists other kinds, while the bench's own choose button lists
  // the engine kind only. The kind must therefore be checked again at the confirm press.
  Press(G::type_BackPack_BuJian);
  ASSERT_EQ(M().backPackEntries.size(), 1u);
  Click(M().backPackEntries[0].obj.get());
  host.ClearLog();
  Press(G::type_MakeUp_AnZhuangSure);
  EXPECT_TRUE(Toasted("请选取正确类型的成品"));
  // The refusal comes before the arm clip, so no lock may be left behind.
  EXPECT_FALSE(Garage()->Locked());
}

}  // namespace
}  // namespace paddock::test
