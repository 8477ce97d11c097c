// The change of car: list positions as a table of (driven car's index, list size) ->
// positions and label; the item's grade, stars, band and marks; the refusal, the replies (the
// last confirmed car is driven, whatever was shown since) and leaving the list; the close-up:
// drag deltas -> turn, the way back with its tween, a back tap during the clip, the handlers
// that go with the screen; the 3D view's back by open panel.
#include <cmath>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Garage/GarageFixture.h"
#include "Other/PublicBaseLowHigh.h"
#include "host/Ui.h"
#include "sim/Server/GarageCar.h"
#include "sim/SimUi.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
using host::Value;

// Drives the change-car list, the turntable close-up and the free 3D view through the garage's own
// click handling, with simulated senders and gestures behind it. The helpers arrange a known set
// of cars, read the items straight out of the grid and tap them. Host time is then advanced before
// the model is read, since replies, clips and tweens come later than the click that starts them.
class ChangeCarTest : public GarageTest {
 protected:
  // The garage's cars (ids, owned unless listed in `notOwned`), the driven one by id.
  void Garage(std::vector<int64_t> ids, int64_t driven) {
    // The driven car is recorded twice, on the lobby server and in the player's own record, and
    // both must name the same id before the garage opens.
    Cars(ids);
    lobby().drivenCar = driven;
    me->currentCar->car_id = driven;
  }
  using GarageTest::Garage;
  std::vector<host::GameObject*> Items() {
    std::vector<host::GameObject*> out;
    for (const auto& c : M().grid_ChangeCar->children()) out.push_back(c.get());
    return out;
  }
  host::ScriptFramework_Controller& Ctl(host::GameObject* o) {
    return *o->GetComponent<host::ScriptFramework_Controller>();
  }
  host::GameObject* Piece(host::GameObject* o, size_t i) {
    return o->GetComponent<host::ObjectCollector>()->At(i);
  }
  // Both looks are checked, so an item that shows the two at once, or neither, does not count as
  // selected.
  bool Selected(host::GameObject* item) {
    return Shown(item->Find("Selected")) && !Shown(item->Find("Normal"));
  }
  // Taps a list item as the host does.
  void Tap(host::GameObject* item) { Garage()->_OnClick_Controller(Ctl(item)); }
  void EnterList() {
    Press(G::type_Main_LeftArrow);
    host.Advance(1);
  }
  sim::FingerGestures& gestures() {
    return static_cast<sim::FingerGestures&>(host.Get<host::FingerGestures>());
  }
  std::vector<int64_t>& asked() {
    return static_cast<sim::PersonInfoSender&>(host.Get<host::PersonInfoSender>()).asked;
  }
};

// The driven car moves to position 1 and the others keep the index they had in the garage's list
// as their name. For {1001, 1002, 1004, 1003} with 1004 driven, index 2 goes to the front, which
// leaves the names 0, 1, 3 at positions 2, 3, 4.
TEST_F(ChangeCarTest, TheListPutsTheDrivenCarFirstAndNumbersTheRestInListOrder) {
  struct Case {
    std::vector<int64_t> ids;
    int64_t driven;
    std::vector<std::string> positions;  // of the items in grid order
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {{1004}, 1004, {"1"}, {"item2"}},
      {{1001, 1002, 1004, 1003}, 1004, {"1", "2", "3", "4"}, {"item2", "0", "1", "3"}},
      {{1004, 1001, 1002}, 1004, {"1", "2", "3"}, {"item2", "1", "2"}},
      {{1001, 1002, 1004}, 1004, {"1", "2", "3"}, {"item2", "0", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids.size());
    Garage(c.ids, c.driven);
    OpenGarage();
    EnterList();
    std::vector<std::string> positions, names;
    for (host::GameObject* item : Items()) {
      positions.push_back(Ctl(item).paramString);
      names.push_back(item->name());
      EXPECT_EQ(Ctl(item).paramInt, G::type_ChangeCar_Sample);
    }
    EXPECT_EQ(positions, c.positions);
    EXPECT_EQ(names.size(), c.names.size());
    for (size_t i = 1; i < names.size(); ++i) EXPECT_EQ(names[i], c.names[i]);
    EXPECT_TRUE(Selected(Items().front()));
    EXPECT_EQ(M().labelNumber_UIRoot3D1_Main->text, "1/" + std::to_string(c.ids.size()));
    EXPECT_FALSE(Shown(M().btn_ChangeCar_Sure)) << "the driven car needs no change";
    // With a single car the last item is also the first, so it stays selected and the confirm
    // button stays hidden.
    Tap(Items().back());
    host.Advance(1);
    EXPECT_EQ(M().labelNumber_UIRoot3D1_Main->text, c.positions.back() + "/" + std::to_string(c.ids.size()));
    EXPECT_TRUE(Selected(Items().back()));
    EXPECT_EQ(Selected(Items().front()), c.ids.size() == 1);
    EXPECT_EQ(Shown(M().btn_ChangeCar_Sure), c.ids.size() > 1);
    CloseGarage();
  }
}

// Band and stars follow the level in steps of five: for level 12, (12 - 1) / 5 gives band 2 and 12
// - 2 * 5 gives two lit stars, while level 25 still belongs to band 4 with all five lit. The marks
// depend on ownership and end time alone, and an end time of 0 does not count as run out.
TEST_F(ChangeCarTest, AnItemShowsGradeStarsBandAndWhetherTheCarCanBeDriven) {
  struct Case {
    int star;
    bool owned;
    int64_t endTime;  // 1: run out
    const char* band;
    int lit;
    bool marks;
  };
  const Case cases[] = {
      {0, true, 0, "rankbg_0", 0, false},           {5, true, 0, "rankbg_0", 5, false},
      {6, false, 0, "rankbg_1", 1, true},           {25, true, 1, "rankbg_4", 5, true},
      {12, true, 4102444800, "rankbg_2", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    // Only the second car, 1003, is varied. The driven 1004 goes to the front, so the last item is
    // the one under test.
    Garage({1004, 1003}, 1004);
    lobby().cars[1].starLevel = c.star;
    lobby().cars[1].owned = c.owned;
    lobby().cars[1].endTime = c.endTime;
    OpenGarage();
    EnterList();
    host::GameObject* item = Items().back();
    EXPECT_EQ(SpriteOf(Piece(item, 0)), "rank_B");
    EXPECT_EQ(SpriteOf(Piece(item, 5)), "rank_B");
    EXPECT_EQ(SpriteOf(Piece(item, 3)), c.band);
    EXPECT_EQ(SpriteOf(Piece(item, 4)), c.band);
    for (size_t row : {size_t{2}, size_t{6}}) {
      int lit = 0;
      for (size_t i = 0; i < 5; ++i) lit += SpriteOf(Piece(Piece(item, row), i)) == "cheku_036";
      EXPECT_EQ(lit, c.lit);
    }
    EXPECT_EQ(Shown(Piece(item, 8)), c.marks);
    EXPECT_EQ(Shown(Piece(item, 9)), c.marks);
    Tap(item);
    host.Advance(1);
    const double grey = M().btn_ChangeCar_Sure->GetComponent<host::UISprite>()->color.r;
    // The grey is 180 / 255. A grey button still takes the tap, but answers with the toast and
    // asks nothing.
    EXPECT_DOUBLE_EQ(grey, c.marks ? 0.7058823529411765 : 1);
    const size_t sent = asked().size();
    host.ClearLog();
    Garage()->_OnClick_Controller(*GarageModel::Ctl(M().btn_ChangeCar_Sure));
    EXPECT_EQ(Toasted("暂未获得该车"), c.marks);
    EXPECT_EQ(asked().size(), sent + (c.marks ? 0 : 1));
    CloseGarage();
  }
}

// Pins which car a successful answer applies to. The confirmed 1003 has to be remembered apart
// from the driven car, because that pointer can move while the request is under way; the paint
// answer in between moves it to 1002.
TEST_F(ChangeCarTest, TheReplyDrivesTheLastConfirmedCarAndLeavingShowsIt) {
  Garage({1004, 1003, 1002}, 1004);
  OpenGarage();
  GarageModel& m = M();
  EnterList();
  Tap(Items()[1]);  // 1003
  host.Advance(1);
  EXPECT_EQ(m.carShowCurr->car_id, 1004) << "a sample leaves the shown car";
  Garage()->_OnClick_Controller(*GarageModel::Ctl(m.btn_ChangeCar_Sure));
  EXPECT_EQ(asked(), std::vector<int64_t>{1003});
  // Two frames let the request go out but leave its answer pending, so the paint answer can arrive
  // first.
  host.RunFrames(2);
  EXPECT_EQ(Requests().back(), "22-" + std::to_string(sim::kChangeCarRequestSub));
  // A paint answer of another car re-points the driven car before the change is answered.
  Reply(P::MAIN_GARAGE, P::GARAGE_ResponseChangeColorOk,
        Packet({{"result", Value(0)}, {"car_id", Value(1002)}, {"car_color", Value(3)}}));
  ASSERT_EQ(m.carDrivingCurr->car_id, 1002);
  host.Advance(1);  // the change's own answer
  EXPECT_EQ(me->currentCar->car_id, 1003);
  EXPECT_EQ(lobby().drivenCar, 1003);
  EXPECT_EQ(m.carShowCurr->car_id, 1003);
  // Compares pointers, not ids: with a shared object, later edits to the garage's driven car would
  // show in the player's record.
  EXPECT_NE(me->currentCar, m.carDrivingCurr) << "the host's record is a copy";
  EXPECT_FALSE(Shown(m.btn_ChangeCar_Sure));
  EXPECT_EQ(Events().back(), "CheKu_ChangeCarSuccess");
  Garage()->SetObjStateByRoomId(G::HuanChe);  // opened again: the new driven car is first
  host.Advance(1);
  EXPECT_EQ((*Ctl(Items().front()).table_data.asList())[0]["car_id"].toInt(), 1003);
  // A refused change keeps both cars.
  server().State<sim::GarageCarServer>().results[sim::kChangeCarRequestSub] = 1;
  // Item 1 is now 1004, since 1003 has moved to the front. A car switched ahead of the refusing
  // answer would show in the two ids checked below.
  Tap(Items()[1]);
  host.Advance(1);
  Garage()->_OnClick_Controller(*GarageModel::Ctl(m.btn_ChangeCar_Sure));
  host.Advance(1);
  EXPECT_TRUE(Toasted("驾驶车辆失败"));
  EXPECT_EQ(me->currentCar->car_id, 1003);
  EXPECT_EQ(m.carShowCurr->car_id, 1003);
  Press(G::type_Main_Close);
  host.Advance(1);
  EXPECT_EQ(m.Current_Room_ID, G::CheKu);
  EXPECT_EQ(m.labelNumber_UIRoot3D1_Main->text, "1/3");
  EXPECT_EQ(m.transformCar->GetComponent<host::CarView>()->CarId, 1003) << "the driven car on lift A";
}

// Drag tells whether a handler took the movement, which is how the test sees the handler come and
// go. It is there only after the entry clip, and it is gone once the lift is home, before the exit
// clip has run.
TEST_F(ChangeCarTest, DragsTurnTheLiftOnlyWhenMostlySideways) {
  OpenGarage();
  GarageModel& m = M();
  EXPECT_FALSE(gestures().Drag({{}, {10, 0, 0}})) << "no drag handler before the close-up";
  Press(G::type_ShowCarTX);
  EXPECT_TRUE(m.isEnterTx);
  EXPECT_FALSE(Shown(m.obj_UIRoot3D1));
  EXPECT_FALSE(Shown(m.table_screen[4]));
  EXPECT_EQ(SpriteOf(m.btn_Back_UIRoot2D_Main), "g_fanhui_001");
  EXPECT_FALSE(gestures().Drag({{}, {10, 0, 0}})) << "not during the clip";
  host.Advance(1.1);
  EXPECT_TRUE(Shown(m.table_screen[4]));
  struct Case {
    host::Vector3 delta;
    double turn;
  };
  // The turn is minus a fifth of the sideways delta, and only if that is strictly larger than the
  // vertical one: 10 gives -2 and -5 gives 1. The tie {3, 3} turns nothing, yet the handler still
  // takes the drag.
  const Case cases[] = {{{10, 0, 0}, -2}, {{-5, 1, 0}, 1}, {{0, 8, 0}, 0}, {{3, 3, 0}, 0}, {{-3, -4, 0}, 0}};
  for (const Case& c : cases) {
    const double z = m.transTxRotate->localEulerAngles.z;
    EXPECT_TRUE(gestures().Drag({{}, c.delta}));
    EXPECT_DOUBLE_EQ(m.transTxRotate->localEulerAngles.z - z, c.turn);
  }
  // The way back: the lift turns home in 0.3 s, then the close-up ends.
  m.transTxRotate->localEulerAngles = {270, 0, 40};
  Press(G::type_Main_Close);
  // Half of the 0.3 s tween, so the angle lies strictly between 40 and 0. The next step brings the
  // total to 0.35 s, past its end.
  host.Advance(0.15);
  EXPECT_TRUE(m.isEnterTx);
  EXPECT_GT(m.transTxRotate->localEulerAngles.z, 0);
  EXPECT_LT(m.transTxRotate->localEulerAngles.z, 40);
  host.Advance(0.2);
  EXPECT_FALSE(m.isEnterTx);
  EXPECT_EQ(m.transTxRotate->localEulerAngles, (host::Vector3{270, 0, 0}));
  EXPECT_EQ(m.transTxRotate->GetComponent<host::TweenRotation>(), nullptr);
  EXPECT_FALSE(gestures().Drag({{}, {10, 0, 0}}));
  EXPECT_EQ(SpriteOf(m.btn_Back_UIRoot2D_Main), "g_fanhui_001_01");
  EXPECT_FALSE(Shown(m.obj_UIRoot3D1)) << "until the exit clip ran";
  host.Advance(1.1);
  EXPECT_TRUE(Shown(m.obj_UIRoot3D1));
  EXPECT_TRUE(Shown(m.table_screen[0]));
  EXPECT_TRUE(Shown(m.table_screen[4]));
  EXPECT_TRUE(Shown(m.baseLowHigh->objHigh.get()));
}

// The back tap at 0.2 s comes before the entry clip has ended, so the end of that clip must not
// attach a drag handler to a close-up already left.
TEST_F(ChangeCarTest, ABackTapDuringTheCloseUpClipLeavesNoDragHandler) {
  OpenGarage();
  GarageModel& m = M();
  Press(G::type_ShowCarTX);
  host.Advance(0.2);
  Press(G::type_Main_Close);
  host.Advance(3);
  EXPECT_FALSE(m.isEnterTx);
  EXPECT_FALSE(gestures().Drag({{}, {10, 0, 0}}));
  EXPECT_TRUE(Shown(m.obj_UIRoot3D1));
  // A close-up that outlives its screen: neither its drag nor its steps reach the next garage.
  Press(G::type_ShowCarTX);
  host.Advance(1.1);
  ASSERT_TRUE(gestures().Drag({{}, {10, 0, 0}}));
  CloseGarage();
  EXPECT_FALSE(gestures().Drag({{}, {10, 0, 0}}));
  OpenGarage();
  EXPECT_FALSE(M().isEnterTx);
  EXPECT_FALSE(gestures().Drag({{}, {10, 0, 0}}));
}

// The room to return to follows the panel that is open when the car is clicked. ShowRoom is
// entered at once, but it is left only when the camera's way back has ended.
TEST_F(ChangeCarTest, TheFreeViewOnlyOnScreenAAndItsBackFollowsTheOpenPanel) {
  OpenGarage();
  GarageModel& m = M();
  m.view3DCtrl->moveSeconds = -1;  // moves end when the test says
  struct Case {
    host::GameObject* panel;
    int back;
  };
  const Case cases[] = {{nullptr, G::CheKu}, {m.objPaint, G::PeiQiJian}, {m.objRefit, G::GuaJianJian}};
  for (const Case& c : cases) {
    Garage()->SetObjStateByRoomId(G::CheKu);
    // Only the panel is switched on and the room id stays at CheKu, so the way back cannot come
    // from the id.
    if (c.panel) GameLib::SetGameObjectActive(c.panel, true);
    Press(G::type_Main_Car);
    EXPECT_EQ(m.Current_Room_ID, G::ShowRoom);
    EXPECT_FALSE(Shown(m.obj_UIRoot3D1));
    EXPECT_EQ(m.view3DCtrl->ModelShower(), m.modelShower);
    EXPECT_EQ(m.view3DCtrl->calls.back().action, "enter");
    ASSERT_TRUE(m.view3DCtrl->FinishMove());
    EXPECT_TRUE(Shown(m.obj_UIRoot3D1)) << "the panel is back once the camera arrived";
    Press(G::type_Main_Close);
    EXPECT_EQ(m.view3DCtrl->calls.back().action, "exit");
    EXPECT_EQ(m.Current_Room_ID, G::ShowRoom);
    ASSERT_TRUE(m.view3DCtrl->FinishMove());
    EXPECT_EQ(m.Current_Room_ID, c.back);
  }
  m.iScreenIndex = 2;
  Garage()->SetObjStateByRoomId(G::CheKu);
  Press(G::type_Main_Car);
  EXPECT_EQ(m.Current_Room_ID, G::CheKu) << "the car is no button on screen B";
  // A move that ends after the garage closed calls nothing of it.
  m.iScreenIndex = 1;
  Press(G::type_Main_Car);
  host::UI3DBgSubViewCtrl* ctrl = m.view3DCtrl;
  // ctrl is a raw pointer used after the garage has closed, so the menu object is held here across
  // the close.
  host::GameObjectPtr keep = m.menuBLL;
  CloseGarage();
  EXPECT_TRUE(ctrl->FinishMove());
  // Three rows with an enter and an exit make six, and the move finished after the close is the
  // seventh. The refused click on screen B adds none.
  EXPECT_EQ(ctrl->movesEnded, 7);
}

}  // namespace
}  // namespace paddock::test
