// The click dispatcher as a table: (id, grade of the shown car, camera screen, pendant list)
// -> the room it leads to, the toast it shows, the analytics it sends, or nothing; and the
// click lock, which drops a click silently but for its line.
#include <algorithm>
#include <optional>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameValue.h"
#include "Garage/GarageFixture.h"
#include "host/Ui.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

// Sends clicks through the garage's dispatcher and checks the traces they leave: room, toast,
// analytics event, click sound and request to the server. A table covers the ids that need no more
// than a grade, a screen or a parameter; the other tests cover a held lock, the paint price and
// the confirms that need chosen items. Requests are read only after the host has run some frames,
// because they do not reach the server within the click.
class DispatchTest : public GarageTest {};

// None and Empty are different states of the model: no list is there, or one is there with nothing
// in it. Both must refuse the pendant room with the same toast. One leaves the list as the garage
// loaded it.
enum class Pendants { None, Empty, One };

// The defaults describe a click that stays in CheKu and says nothing, so a row spells out its
// fields only up to the last one that differs. An empty toast or event demands that none comes;
// both strings are dereferenced and must not be null.
struct Case {
  const char* name;
  int id;
  int64_t car;  // 1004 A, 1003 B, 1002 C, 1001 D
  // Screen A is 1, B is 2 and D is 4, as in the model's iScreenIndex.
  int screen = 1;
  Pendants pendants = Pendants::One;
  const char* param = "";
  int room = GarageModel::CheKu;  // the room after the click
  const char* toast = "";
  const char* event = "";
};

// Each row gets its own garage, since a click can leave a room or a pending request behind. Grades
// are tested on both sides of their border: paint takes B and refuses C, the car upgrade takes C
// and refuses D, pendants take A and refuse B.
TEST_F(DispatchTest, EachIdLeadsWhereItsGradeAndScreenAllow) {
  using G = GarageModel;
  const Case cases[] = {
      {"paint A", G::type_Main_Paint, 1004, 1, Pendants::One, "", G::PeiQiJian, "", "EnterCheKu_Lacker"},
      {"paint B", G::type_Main_Paint, 1003, 1, Pendants::One, "", G::PeiQiJian, "", "EnterCheKu_Lacker"},
      {"paint C", G::type_Main_Paint, 1002, 1, Pendants::One, "", G::CheKu, "只有B级以上赛车才能进行喷漆"},
      {"upgrade car A", G::type_MakeUp_ShengJiCheLiang, 1004, 1, Pendants::One, "", G::ShengJiCheLiang},
      {"upgrade car C", G::type_MakeUp_ShengJiCheLiang, 1002, 1, Pendants::One, "", G::ShengJiCheLiang},
      {"upgrade car D", G::type_MakeUp_ShengJiCheLiang, 1001, 1, Pendants::One, "", G::CheKu,
       "只有C级以上赛车能够升级"},
      {"install B", G::type_MakeUp_AnZhuangBuJian, 1003, 1, Pendants::One, "", G::AnZhuangBuJian},
      {"install C", G::type_MakeUp_AnZhuangBuJian, 1002, 1, Pendants::One, "", G::CheKu, "该车无法安装成品"},
      {"level component A", G::type_MakeUp_ShengJiBuJian, 1004, 1, Pendants::One, "", G::ShengJiBuJian},
      {"level component C", G::type_MakeUp_ShengJiBuJian, 1002, 1, Pendants::One, "", G::CheKu,
       "只有B级以上赛车才能安装成品"},
      {"pendants A", G::type_Main_NewRefit, 1004, 1, Pendants::One, "", G::GuaJianJian, "",
       "EnterCheKu_Pendant"},
      {"pendants A, none yet", G::type_Main_NewRefit, 1004, 1, Pendants::None, "", G::CheKu,
       "未有可安装挂件"},
      {"pendants A, empty", G::type_Main_NewRefit, 1004, 1, Pendants::Empty, "", G::CheKu, "未有可安装挂件"},
      {"pendants B", G::type_Main_NewRefit, 1003, 1, Pendants::One, "", G::CheKu, "只有A级车才能装载挂件"},
      {"close-up on A", G::type_Main_Car, 1004, 1, Pendants::One, "", G::ShowRoom},
      {"close-up on B", G::type_Main_Car, 1004, 2},
      {"close-up on D", G::type_Main_Car, 1004, 4},
      {"change of car", G::type_Main_LeftArrow, 1001, 1, Pendants::One, "", G::HuanChe, "",
       "EnterCheKu_ChangeCar"},
      {"making room", G::type_Main_MakeUp, 1001, 1, Pendants::One, "", G::ZuZhuangJian_1, "",
       "EnterCheKu_Assembly"},
      {"assembly room", G::type_Main_MakeUp2, 1001, 1, Pendants::One, "", G::ZhiZaoJian, "",
       "EnterCheKu_Make"},
      {"make component", G::type_MakeUp_ZhiZaoBuJian, 1001, 1, Pendants::One, "", G::ZhiZaoBuJian},
      {"make part", G::type_MakeUp_ZhiZaoPeiJian, 1001, 1, Pendants::One, "", G::ZhiZaoPeiJian},
      {"compare upgrade", G::type_MakeUp_CheLiangShengJi, 1004, 1, Pendants::One, "", G::ShengJiCheLiang2},
      {"level without experience", G::type_MakeUp_QueRenGengHuan, 1004, 1, Pendants::One, "0", G::CheKu,
       "磨合经验不足，不可升级"},
      {"level confirm short", G::type_MakeUp_ShengJiBuJianSure, 1004, 1, Pendants::One, "", G::CheKu,
       "请添加将要消耗的成品"},
      {"install confirm, none chosen", G::type_MakeUp_AnZhuangSure, 1004, 1, Pendants::One, "", G::CheKu,
       "请选取成品"},
      {"paint confirm", G::type_Paint_Sure, 1004},
      {"colour", G::type_Paint_changeColor, 1004, 1, Pendants::One, "3"},
      {"pendant tab", G::type_Refit_GuaType, 1004, 1, Pendants::One, "2"},
      {"pendant tab, not yet", G::type_Refit_GuaType, 1004, 1, Pendants::One, "3", G::CheKu,
       "该功能尚未开启"},
      {"pendant tab B", G::type_Refit_GuaType, 1003, 1, Pendants::One, "1", G::CheKu, "该车无法安装挂件"},
      {"pendant item without its pendant", G::type_Refit_GuaItem, 1004},
      {"turn left", G::type_ShouCang_TurnLeft, 1004, 4},
      {"turn right", G::type_ShouCang_TurnRight, 1004, 4},
      {"choose line-up", G::type_ShouCang_ChooseCar, 1004, 4},
      {"save line-up, none chosen", G::type_ShouCangBackPack_Save, 1004, 4, Pendants::One, "", G::CheKu,
       "必须选满5辆赛车，才能保存阵容", "CheKu_CollectDisplayFailed"},
      {"change-car sample without its car", G::type_ChangeCar_Sample, 1004},
      {"change-car confirm without its car", G::type_ChangeCar_Sure, 1004, 1, Pendants::One, "", G::CheKu,
       "暂未获得该车"},
      {"close-up turntable", G::type_ShowCarTX, 1004},
      {"component kind", G::type_MakeUp_BuJianSimple, 1004, 1, Pendants::One, "4"},
      {"component slot", G::type_MakeUp_BuJianSelect, 1004, 1, Pendants::One, "2"},
      {"compose component", G::type_MakeUp_BuJianHeCheng, 1004},
      {"backpack entry", G::type_BackPack_Item, 1004},
      {"recipe in room 1", G::type_MakeUp_PeiJianSimple, 1004, 1, Pendants::One, "2"},
      {"right arrow", G::type_Main_rightArrow, 1004},
      {"drive state", G::type_Main_ChangeDrive, 1004},
      {"compose", G::type_MakeUp_HeCheng, 1004},
      {"item", G::type_MakeUp_Item, 1004},
      {"pendant close", G::type_Refit_GuaClose, 1004},
      {"no such id", 999, 1004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cars({c.car});
    OpenGarage();
    GarageModel& m = M();
    ASSERT_FALSE(m.isLockAllController());
    // The index is set without a camera move, so the row tests only how the dispatcher reads it.
    m.iScreenIndex = c.screen;
    if (c.pendants == Pendants::None) m.tableData_GuaJian.reset();
    if (c.pendants == Pendants::Empty) m.tableData_GuaJian.emplace();
    // Toasts are counted from zero after this, while events and clicks are compared with the
    // counts taken next.
    host.ClearLog();
    const size_t events = Events().size();
    const int clicks = Clicks();
    Press(c.id, c.param);
    EXPECT_EQ(Clicks(), clicks + 1) << "every click that is not locked sounds";
    EXPECT_EQ(m.Current_Room_ID, c.room);
    if (*c.toast) {
      EXPECT_TRUE(Toasted(c.toast));
      EXPECT_EQ(Toasts(), 1);
    } else {
      EXPECT_EQ(Toasts(), 0);
    }
    std::vector<std::string> sent(Events().begin() + static_cast<long>(events), Events().end());
    if (*c.event) {
      // The named event must come exactly once but may have company, whereas a row without one
      // allows no event at all.
      EXPECT_EQ(std::count(sent.begin(), sent.end(), c.event), 1) << ::testing::PrintToString(sent);
    } else {
      EXPECT_TRUE(sent.empty()) << ::testing::PrintToString(sent);
    }
    host.Advance(1);  // an answer to this click reaches the garage that asked
    CloseGarage();
  }
}

// The price follows the shown car's grade, 300 for the A car and 50 for the B car. The C car is
// refused before any price matters, as the table above shows.
TEST_F(DispatchTest, PaintSetsThePriceOfTheGrade) {
  for (auto [car, price] : {std::pair{int64_t{1004}, "x300"}, std::pair{int64_t{1003}, "x50"}}) {
    Cars({car});
    OpenGarage();
    Press(GarageModel::type_Main_Paint);
    EXPECT_EQ(M().label_Paint_Price->text, price);
    CloseGarage();
  }
}

// One click would change the room and the other would close the garage, so either would show if it
// slipped through the lock.
TEST_F(DispatchTest, ALockedClickIsDroppedWithoutSoundAndWithItsLine) {
  GameLib::State().DebugMode = true;
  OpenGarage();
  host.ClearLog();
  const int clicks = Clicks();
  {
    // The lock lasts as long as this object lives, and the inner block ends it before the final
    // click.
    GarageLock::Hold hold = Garage()->Lock();
    Press(GarageModel::type_Main_Paint);
    Press(GarageModel::type_Main_Close);
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(M().Current_Room_ID, GarageModel::CheKu);
    EXPECT_TRUE(Open(GarageBLL::kViewName));
    EXPECT_TRUE(
        host.LogContains("GarageBLL._OnClick_Controller() Controller is locked by animation!~ Please wait."));
  }
  // The same click now works and the count rises by only one, so the two dropped clicks were not
  // kept for later.
  Press(GarageModel::type_Main_Paint);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(M().Current_Room_ID, GarageModel::PeiQiJian);
}

// The button carries what the confirm needs: needNum is how many components must be chosen, and
// the text is kind and item joined by a bar. One chosen of two gets the toast; with two, "3|77001"
// goes out as part 3 and item 77001 with car 1004.
TEST_F(DispatchTest, TheLevelConfirmSendsKindAndItemWhenEnoughAreChosen) {
  OpenGarage();
  GarageModel& m = M();
  auto* button = GarageModel::Ctl(m.btn_ShengJiBuJian_BackPack);
  ASSERT_NE(button, nullptr);
  button->table_data = host::Value(host::Record{{"needNum", 2}});
  button->paramString = "3|77001";
  m.table_SelectBuItem_ShengJi = {13001};
  const size_t before = server().received().size();
  Press(GarageModel::type_MakeUp_ShengJiBuJianSure);
  EXPECT_TRUE(Toasted("请添加将要消耗的成品"));
  m.table_SelectBuItem_ShengJi = {13001, 13002};
  Press(GarageModel::type_MakeUp_ShengJiBuJianSure);
  host.RunFrames(2);
  ASSERT_EQ(Requests(before), std::vector<std::string>{"23-13"});
  const auto& p = *server().received().back().packet;
  EXPECT_EQ(p.GetField(FieldName::Garage_partId).asInt(), 3);
  EXPECT_EQ(p.GetField(FieldName::inventoryItemId).asInt(), 77001);
  EXPECT_EQ(p.GetField(FieldName::car_id).asInt(), 1004);
  // A button whose text is no pair sends nothing.
  button->paramString = "3";
  Press(GarageModel::type_MakeUp_ShengJiBuJianSure);
  host.RunFrames(2);
  EXPECT_EQ(Requests(before).size(), 1u);
}

// The confirm first compares the chosen component with the current slot. If they match it hides
// the backpack, locks clicks and runs the arm, and the request goes out only after that. The lock
// keeps a second confirm or a change of slot out of the wait.
TEST_F(DispatchTest, TheInstallConfirmChecksTheKindThenSendsAfterTheArmWithClicksLocked) {
  OpenGarage();
  GarageModel& m = M();
  // Room and slot are set by hand in place of the clicks that lead here. Slots count from 0 and
  // kinds from 1, so index 1 is kind 2.
  m.Current_Room_ID = GarageModel::AnZhuangBuJian;
  m.Current_Controller_ItemBuJian = m.table_btnBuJian[1]->self();  // kind 2
  Press(GarageModel::type_BackPack_BuJian);
  ASSERT_EQ(m.backPackEntries.size(), 1u) << "only the kind-2 component";
  m.controller_SelectBuItem_AnZhuang = m.backPackEntries[0].obj;
  // Moving to another slot after the choice makes a mismatch that the filtered backpack would not
  // offer: a kind-2 component for kind 1.
  m.Current_Controller_ItemBuJian = m.table_btnBuJian[0]->self();  // kind 1: not this component's
  Press(GarageModel::type_MakeUp_AnZhuangSure);
  EXPECT_TRUE(Toasted("请选取正确类型的成品"));
  m.Current_Controller_ItemBuJian = m.table_btnBuJian[1]->self();
  const size_t before = server().received().size();
  Press(GarageModel::type_MakeUp_AnZhuangSure);
  EXPECT_FALSE(Shown(m.objBackPack));
  EXPECT_TRUE(m.isLockAllController());
  // Two frames are enough for the level confirm's request to arrive, so five would reveal one that
  // did not wait.
  host.RunFrames(5);
  EXPECT_TRUE(Requests(before).empty()) << "the request waits for the arm";
  host.Advance(1);
  EXPECT_FALSE(m.isLockAllController());
  ASSERT_EQ(Requests(before), std::vector<std::string>{"23-1"});
  const auto& p = *server().received().back().packet;
  EXPECT_EQ(p.GetField(FieldName::Garage_partId).asInt(), 2);
  EXPECT_EQ(p.GetField(FieldName::inventoryItemId).asInt(), 13002);
  EXPECT_EQ(p.GetField(FieldName::car_id).asInt(), 1004);
}

}  // namespace
}  // namespace paddock::test
