// Rooms: the back order as a table of (room, backpack open, close-up view on) -> the next
// room, its title, its back sprite and the top bar; what entering a room shows; the camera
// of the pendant room; the teach ball of the change-car room.
#include "Framework/GameFunction.h"
#include "Framework/GameValue.h"
#include "Garage/GarageFixture.h"
#include "Tools/CarGenerateTools.h"
#include "View/AnchorTop/AnchorTopBLL.h"
#include "host/Ui.h"

namespace paddock::test {
namespace {

class RoomsTest : public GarageTest {
 protected:
  // The top bar is a view of its own, outside the garage, so its alpha is read through the static
  // view's script.
  double TopBarAlpha() {
    auto* top = dynamic_cast<AnchorTopBLL*>(GameValue::Get().TableStaticBLL.AnchorTopBLL->script());
    return top->state()->objBack->GetComponent<host::UISprite>()->color.a;
  }
};

TEST_F(RoomsTest, BackWalksTheFixedOrder) {
  using G = GarageModel;
  // The first three fields set up the state before Back is pressed, and the other four are what
  // must be seen after it.
  struct Case {
    int room;
    bool backPack;
    bool closeUp;
    int next;
    const char* title;
    const char* sprite;
    bool topBar;
  };
  // Each row is one press. Read in a chain they give the whole way out: ShengJiCheLiang2 leads to
  // ShengJiCheLiang, that to ZhiZaoJian, and that to CheKu, three presses in all.
  const Case cases[] = {
      {G::ShengJiCheLiang2, false, false, G::ShengJiCheLiang, "升级车辆", "g_fanhui_001", true},
      {G::ShengJiCheLiang, false, false, G::ZhiZaoJian, "组装间", "g_fanhui_001", true},
      {G::AnZhuangBuJian, false, false, G::ZhiZaoJian, "组装间", "g_fanhui_001", true},
      {G::ShengJiBuJian, false, false, G::ZhiZaoJian, "组装间", "g_fanhui_001", true},
      {G::ZhiZaoJian, false, false, G::CheKu, "车库", "g_fanhui_001_01", false},
      {G::ZuZhuangJian_2, false, false, G::ZhiZaoPeiJian, "制造零件", "g_fanhui_001", true},
      {G::ZhiZaoPeiJian, false, false, G::ZuZhuangJian_1, "制造间", "g_fanhui_001", true},
      {G::ZhiZaoBuJian, false, false, G::ZuZhuangJian_1, "制造间", "g_fanhui_001", true},
      {G::ZuZhuangJian_1, false, false, G::CheKu, "车库", "g_fanhui_001_01", false},
      {G::PeiQiJian, false, false, G::CheKu, "车库", "g_fanhui_001_01", false},
      {G::GuaJianJian, false, false, G::CheKu, "车库", "g_fanhui_001_01", false},
      {G::HuanChe, false, false, G::CheKu, "车库", "g_fanhui_001_01", false},
      {G::ShowRoom, false, false, G::CheKu, "车库", "g_fanhui_001_01", false},
      // The backpack closes first, in every room; the close-up view is left before any room.
      {G::AnZhuangBuJian, true, false, G::AnZhuangBuJian, "安装成品", "g_fanhui_001", true},
      {G::ZhiZaoBuJian, true, false, G::ZhiZaoBuJian, "制造成品", "g_fanhui_001", true},
      {G::CheKu, true, false, G::CheKu, "车库", "g_fanhui_001_01", false},
      {G::CheKu, false, true, G::CheKu, "车库", "g_fanhui_001_01", false},
  };
  OpenGarage();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GarageModel::RoomKey(c.room)) + (c.backPack ? " backpack" : "") +
                 (c.closeUp ? " close-up" : ""));
    GarageBLL& g = *Garage();
    GarageModel& m = M();
    // The room is set directly, so a row does not depend on where the row before it ended.
    g.SetObjStateByRoomId(c.room);
    host.Advance(1);  // the change-car list puts its first car on the lift
    // Opened after the room is entered, so that entering cannot change what the row asks for.
    if (c.backPack) GameLib::SetGameObjectActive(m.objBackPack, true);
    // Switched on by hand for every row, so that finding it hidden later proves that Back redrew
    // the preview.
    GameLib::SetGameObjectActive(g.workshop().install().table_obj_Shuxing[0], true);
    // The flag alone stands for the close-up here; no camera move leads into it.
    m.isEnterTx = c.closeUp;
    Press(GarageModel::type_Main_Close);
    // The way out of the close-up takes time, so the results are read a second later.
    host.Advance(1);
    EXPECT_EQ(m.Current_Room_ID, c.next);
    EXPECT_EQ(m.label_NameBig->text, c.title);
    EXPECT_EQ(SpriteOf(m.btn_Back_UIRoot2D_Main), c.sprite);
    EXPECT_EQ(GameFunction::IsAnchorTopShow(), c.topBar);
    // Holds for every row: the backpack is either closed by this press or was not open.
    EXPECT_FALSE(Shown(m.objBackPack));
    if (c.backPack && c.room == G::AnZhuangBuJian) {
      // The preview is drawn again for the installed parts: none on this car.
      EXPECT_FALSE(Shown(Garage()->workshop().install().table_obj_Shuxing[0]));
    }
    if (c.closeUp) {
      EXPECT_FALSE(m.isEnterTx) << "the way back ends in the close-up's exit";
      // The rotation must be back at its rest angles with no tween left on the object, or a
      // leftover tween could go on turning it.
      EXPECT_EQ(m.transTxRotate->localEulerAngles, (host::Vector3{270, 0, 0}));
      EXPECT_EQ(m.transTxRotate->GetComponent<host::TweenRotation>(), nullptr);
    }
    // A failure ends the loop, since the rows after it need the same garage.
    ASSERT_TRUE(Open(GarageBLL::kViewName));
  }
}

TEST_F(RoomsTest, TitlesSpacingAndTheBlackMaskFollowTheRoom) {
  using G = GarageModel;
  struct Case {
    int room;
    const char* title;
    bool mask;
  };
  // The order matters for the mask: the first four rooms show it and the fifth does not, so
  // ZhiZaoBuJian also proves that a mask already shown is taken away again.
  const Case cases[] = {
      {G::ShengJiCheLiang, "升级车辆", true}, {G::ShengJiCheLiang2, "升级车辆", true},
      {G::AnZhuangBuJian, "安装成品", true},  {G::ShengJiBuJian, "升级成品", true},
      {G::ZhiZaoBuJian, "制造成品", false},   {G::ZhiZaoJian, "组装间", false},
      {G::ZuZhuangJian_1, "制造间", false},   {G::ZuZhuangJian_2, "制造零件", false},
      {G::ZhiZaoPeiJian, "制造零件", false},  {G::PeiQiJian, "喷漆间", false},
      {G::GuaJianJian, "挂件间", false},      {G::HuanChe, "换车", false},
  };
  OpenGarage();
  GarageModel& m = M();
  EXPECT_DOUBLE_EQ(TopBarAlpha(), 0.7);
  for (const Case& c : cases) {
    SCOPED_TRACE(GarageModel::RoomKey(c.room));
    Garage()->SetObjStateByRoomId(c.room);
    EXPECT_EQ(m.label_NameBig->text, c.title);
    EXPECT_EQ(m.label_NameBig->spacingX, 1);
    EXPECT_EQ(m.label_NameSmall->text, "");
    EXPECT_EQ(Shown(m.obj_Black_Main), c.mask);
    EXPECT_EQ(SpriteOf(m.btn_Back_UIRoot2D_Main), "g_fanhui_001");
    // HuanChe is the one room in this table that hides the top bar.
    EXPECT_EQ(GameFunction::IsAnchorTopShow(), c.room != G::HuanChe);
  }
  // The close-up keeps the title of the room it was entered from.
  Garage()->SetObjStateByRoomId(G::PeiQiJian);
  // ShowRoom has no title of its own, so the text set by PeiQiJian must survive the change, while
  // the back sprite does change to the one the main room uses.
  Garage()->SetObjStateByRoomId(G::ShowRoom);
  EXPECT_EQ(m.label_NameBig->text, "喷漆间");
  EXPECT_EQ(SpriteOf(m.btn_Back_UIRoot2D_Main), "g_fanhui_001_01");
  for (host::GameObject* b : m.CarButtons()) EXPECT_FALSE(Shown(b));
}

// With a panel open, Back from ShowRoom returns to that panel's room. With none open it goes to
// CheKu, as the table of the back order shows.
TEST_F(RoomsTest, LeavingTheCloseUpGoesToThePanelThatIsOpenAfterTheCameraMove) {
  using G = GarageModel;
  OpenGarage();
  GarageModel& m = M();
  for (auto [from, panel] : {std::pair{G::PeiQiJian, m.objPaint}, std::pair{G::GuaJianJian, m.objRefit}}) {
    // Without this step the paint panel of the first pass could still be open in the second and
    // send Back to the wrong room.
    Garage()->SetObjStateByRoomId(G::CheKu);  // hides both panels
    Garage()->SetObjStateByRoomId(from);
    Garage()->SetObjStateByRoomId(G::ShowRoom);
    // The panel stays open under the close-up, and this is how the way back is known.
    EXPECT_TRUE(Shown(panel));
    Press(G::type_Main_Close);
    // No time has run since the press, so the room must still be the old one; the second that
    // follows lets the camera finish.
    EXPECT_EQ(m.Current_Room_ID, G::ShowRoom) << "until the camera has moved";
    host.Advance(1);
    EXPECT_EQ(m.Current_Room_ID, from);
    EXPECT_FALSE(m.view3DCtrl->calls.empty());
    EXPECT_EQ(m.view3DCtrl->calls.back().action, "exit");
  }
}

TEST_F(RoomsTest, RoomsShowTheirUnlockedButtonsOnly) {
  auto& pve = GameValue::Get().PVE_Data;
  // Set before the garage opens, because the buttons of the main room are chosen when it is
  // entered.
  pve.iSectionCurr = 1;
  pve.iLevelCurr = 4;  // 14: "5" and "22" open; "12", "14", "17", "26", "27", "28" closed
  OpenGarage();
  GarageModel& m = M();
  EXPECT_FALSE(Shown(m.btn_Paint));
  EXPECT_TRUE(Shown(m.btn_XiuXian));
  EXPECT_FALSE(Shown(m.btn_Refit));
  EXPECT_TRUE(Shown(m.btn_CD));
  EXPECT_TRUE(Shown(m.btn_BC));
  EXPECT_TRUE(Shown(m.btn_DC));
  EXPECT_FALSE(Shown(m.btn_CB));
  EXPECT_FALSE(Shown(m.btn_ZuZhuangJian));
  EXPECT_FALSE(Shown(m.btn_ZhiZaoJian));
  // The same progress applies in the inner rooms: of the two buttons here one is closed and the
  // other open.
  Garage()->SetObjStateByRoomId(GarageModel::ZuZhuangJian_1);
  EXPECT_FALSE(Shown(m.btn_ZhiZaoBuJian));
  EXPECT_TRUE(Shown(m.btn_ZhiZaoPeiJian));
  Garage()->SetObjStateByRoomId(GarageModel::ZhiZaoJian);
  EXPECT_FALSE(Shown(m.btn_AnZhuangBuJian));
  EXPECT_FALSE(Shown(m.btn_ShengJiBuJian));
  EXPECT_FALSE(Shown(m.btn_ShengJiCheLiang));
  // The level stays 4, so the progress is now 34 and past all the ids that were closed at 14.
  pve.iSectionCurr = 3;
  // The room is entered again because that is when its buttons are chosen; changing the progress
  // alone does not redraw them.
  Garage()->SetObjStateByRoomId(GarageModel::ZhiZaoJian);
  EXPECT_TRUE(Shown(m.btn_AnZhuangBuJian));
  EXPECT_TRUE(Shown(m.btn_ShengJiCheLiang));
}

TEST_F(RoomsTest, TheMainRoomPlacesTheCameraOnScreenBAndShowsThePanelOnScreenA) {
  OpenGarage();
  GarageModel& m = M();
  m.iScreenIndex = 2;
  // Hidden by hand first, so that the panel seen further down must have been shown by entering the
  // room.
  GameLib::SetGameObjectActive(m.obj_UIRoot3D1, false);
  Garage()->SetObjStateByRoomId(GarageModel::CheKu);
  EXPECT_EQ(m.transCamera->localPosition, (host::Vector3{1.3, 0.58, -2.84}));
  EXPECT_EQ(m.transCamera->localEulerAngles, (host::Vector3{0, -175, 0}));
  // On screen 2 the camera is placed but the panel stays hidden; the same call with screen 1 shows
  // it.
  EXPECT_FALSE(Shown(m.obj_UIRoot3D1));
  // iScreenIndex counts from 1 and table_screen from 0, so screen 2 is entry 1.
  EXPECT_TRUE(Shown(m.table_screen[1]));
  m.iScreenIndex = 1;
  Garage()->SetObjStateByRoomId(GarageModel::CheKu);
  EXPECT_TRUE(Shown(m.obj_UIRoot3D1));
  // Leaving the main room moves the camera away from its screen position and hides the screen that
  // was in use.
  Garage()->SetObjStateByRoomId(GarageModel::ZuZhuangJian_1);
  EXPECT_EQ(m.transCamera->localPosition, (host::Vector3{-1.463, 1.879, -6.44}));
  EXPECT_FALSE(Shown(m.table_screen[0]));
}

TEST_F(RoomsTest, LeavingThePendantRoomBringsBackTheSceneCameraOfTheOpening) {
  // Must be set before the garage opens, since the opening chooses between the two scene cameras
  // by it.
  host.Get<host::GlobalConfig>().DaTingCameraBloom = false;
  OpenGarage();
  GarageModel& m = M();
  Garage()->SetObjStateByRoomId(GarageModel::GuaJianJian);
  // The pendant room switches off the camera chosen at the opening, so Back has to switch it on
  // again.
  EXPECT_FALSE(Shown(m.cameraNoBloom.get()));
  Press(GarageModel::type_Main_Close);
  EXPECT_EQ(m.Current_Room_ID, GarageModel::CheKu);
  EXPECT_TRUE(Shown(m.cameraNoBloom.get())) << "no black scene after the pendant room";
  // The other camera must stay off: turning both on would also avoid a black scene but would
  // ignore the setting.
  EXPECT_FALSE(Shown(m.cameraBloom.get()));
}

TEST_F(RoomsTest, TheChangeCarRoomHandsItsOpenerToTheTeachBallAndBackRedrawsTheCar) {
  OpenGarage();
  GarageModel& m = M();
  auto* control = m.btn_ChangeCar->GetComponent<host::ScriptFramework_Controller>();
  ASSERT_NE(control, nullptr);
  // The ball id sits on the button's controller, so it can only reach the action if the clicked
  // object is handed along.
  control->strStoryBallId = "ball_change_car";
  std::vector<std::string> taps;
  GameValue::Get().table_action.action_story_onClickTeachBall = [&taps](const host::Value& id) {
    taps.push_back(id.asString());
  };
  // A real click is needed here, as setting the room directly would have no opener to pass on.
  ASSERT_TRUE(views().ClickObject(*m.btn_ChangeCar));
  // Cleared at once, because the action lives in a global and holds a reference to the local taps.
  GameValue::Get().table_action.action_story_onClickTeachBall = nullptr;
  host.Advance(1);  // the list's first car, the driven one, on the lift
  EXPECT_EQ(m.Current_Room_ID, GarageModel::HuanChe);
  EXPECT_EQ(taps, std::vector<std::string>{"ball_change_car"}) << "the opener reaches the teach ball";
  EXPECT_TRUE(Shown(m.objChangeCar));
  // Kept so that the old car can still be asked whether it was destroyed after the model has moved
  // on to a new one.
  host::GameObjectPtr before = m.transformCar;
  Press(GarageModel::type_Main_Close);
  EXPECT_TRUE(m.isLockAllController()) << "the car loads again";
  // rfind from position 0 tests the start of the text alone: the first car is selected, and the
  // total after the slash is left open.
  EXPECT_EQ(m.labelNumber_UIRoot3D1_Main->text.rfind("1/", 0), 0u);
  host.Advance(1);
  EXPECT_FALSE(m.isLockAllController());
  // Back builds a new car object and destroys the old one, so a pointer to the car must not be
  // kept across it.
  EXPECT_NE(m.transformCar, before);
  EXPECT_TRUE(before->destroyed());
}

TEST_F(RoomsTest, BackInThePaintRoomShowsTheStoredColourAgain) {
  OpenGarage();
  GarageModel& m = M();
  Garage()->SetObjStateByRoomId(GarageModel::PeiQiJian);
  GameLib::LoadCarMat(m.transformCar, m.carShowCurr.get(), 3);  // a colour only tried
  // Hidden by hand, so that finding the car active right after the press proves that Back showed
  // it.
  m.transformCar->SetActive(false);
  Press(GarageModel::type_Main_Close);
  EXPECT_TRUE(m.transformCar->activeSelf()) << "painted and shown with its own colour";
  EXPECT_EQ(m.Current_Room_ID, GarageModel::CheKu);
}

}  // namespace
}  // namespace paddock::test
