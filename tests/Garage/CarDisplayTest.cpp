// The car display and the camera screens: the screen index wraps, the lifts hand the car over
// (or only play their clips without a car), the lock follows its cause (a car id not above 0,
// a failed load, a missing clip, a car list without a driven car leave the garage clickable),
// the guide's continuation fires once after the move, the panel and the grade tints.
#include <algorithm>
#include <functional>
#include <optional>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameValue.h"
#include "Garage/GarageFixture.h"
#include "Other/PublicBaseLowHigh.h"
#include "Tools/CarGenerateTools.h"
#include "View/NewGuid/NewGuidBLL.h"
#include "host/Ui.h"
#include "sim/SimMemory.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
using G = GarageModel;

class CarDisplayTest : public GarageTest {
 protected:
  host::GameObject* CarHolder() { return M().transformCar ? M().transformCar->parent() : nullptr; }
  host::GameObject* LiftA() { return M().table_anim_diPanA.trans_carParent.get(); }
  host::GameObject* LiftB() { return M().table_anim_diPanB.trans_carParent.get(); }
  const std::vector<std::string>& Played(const G::Lift& l) { return l.anim->played(); }
  host::Color ColourOf(host::GameObject* o) { return o->GetComponent<host::UISprite>()->color; }
};

TEST_F(CarDisplayTest, TheScreenIndexWrapsAndTheScreensShowWhenTheMoveHasRun) {
  OpenGarage();
  GarageModel& m = M();
  Press(G::type_Screen_A2D);
  EXPECT_TRUE(m.isLockAllController()) << "the move into the showcase locks";
  EXPECT_EQ(m.iScreenIndex, 1) << "the stands fill first";
  host.Advance(0.3);
  EXPECT_EQ(m.iScreenIndex, 4);
  EXPECT_TRUE(m.isLockAllController());
  EXPECT_FALSE(Shown(m.table_screen[0]));
  EXPECT_FALSE(Shown(m.table_screen[4]));
  EXPECT_FALSE(Shown(m.obj_UIRoot3D1));
  EXPECT_FALSE(Shown(m.table_screen[3]));
  host.Advance(1.1);
  EXPECT_FALSE(m.isLockAllController());
  EXPECT_TRUE(Shown(m.table_screen[3]));
  EXPECT_TRUE(Shown(m.table_screen[4]));
  EXPECT_FALSE(Shown(m.obj_UIRoot3D1));
  Press(G::type_Screen_D2A);
  EXPECT_EQ(m.iScreenIndex, 1);
  EXPECT_FALSE(m.isLockAllController()) << "other moves do not lock";
  host.Advance(1.1);
  EXPECT_TRUE(Shown(m.table_screen[0]));
  EXPECT_TRUE(Shown(m.obj_UIRoot3D1));
  EXPECT_EQ(m.animCamera->played(), (std::vector<std::string>{"Camer_CK_A_D", "Camer_CK_D_A"}));
}

TEST_F(CarDisplayTest, TheLiftsHandTheCarOver) {
  OpenGarage();
  GarageModel& m = M();
  ASSERT_EQ(CarHolder(), LiftA());
  // A to B: lift A opens, then the car goes to lift B, which closes.
  Press(G::type_Screen_A2B);
  EXPECT_EQ(CarHolder(), LiftA());
  EXPECT_EQ(Played(m.table_anim_diPanA).back(), "CK_open_A");
  host.Advance(0.6);
  EXPECT_EQ(CarHolder(), LiftB());
  EXPECT_EQ(Played(m.table_anim_diPanB).back(), "CK_close_B");
  host.Advance(1);
  // B to C and C to B: the car stays, then moves to lift B at once without the open clip.
  Press(G::type_Screen_B2C);
  host.Advance(1.1);
  EXPECT_EQ(CarHolder(), LiftB());
  const size_t openA =
      std::count(Played(m.table_anim_diPanA).begin(), Played(m.table_anim_diPanA).end(), "CK_open_A");
  Press(G::type_Screen_C2B);
  host.RunFrames(2);
  EXPECT_EQ(CarHolder(), LiftB());
  EXPECT_EQ(std::count(Played(m.table_anim_diPanA).begin(), Played(m.table_anim_diPanA).end(), "CK_open_A"),
            openA);
  host.Advance(1.1);
  // B to A: lift B opens, the car comes back to lift A.
  Press(G::type_Screen_B2A);
  EXPECT_EQ(Played(m.table_anim_diPanB).back(), "CK_open_B");
  host.Advance(0.6);
  EXPECT_EQ(CarHolder(), LiftA());
  EXPECT_EQ(Played(m.table_anim_diPanA).back(), "CK_close_A");
  EXPECT_EQ(m.transformCar->localPosition, (host::Vector3{}));
}

TEST_F(CarDisplayTest, WithoutACarTheMovesOnlyPlayTheirClips) {
  lobby().carListResult = 1;  // no car comes
  OpenGarage();
  GarageModel& m = M();
  ASSERT_EQ(m.transformCar, nullptr);
  Press(G::type_Screen_A2B);
  host.Advance(2);
  EXPECT_EQ(m.iScreenIndex, 2);
  EXPECT_EQ(Played(m.table_anim_diPanA).back(), "CK_open_A");
  EXPECT_EQ(Played(m.table_anim_diPanB).back(), "CK_close_B");
  EXPECT_EQ(m.transformCar, nullptr);
  EXPECT_EQ(client.errorCount(), 0);
}

TEST_F(CarDisplayTest, TheLockNeverOutlivesItsCause) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool car;  // a model stands on lift A afterwards
  };
  const Case cases[] = {
      {"car id 0", [this] { Cars({0}); }, false},
      {"failed load", [this] { sim::Memory(host).SetMissing(CarGenerateTools::GetCarPath(1004)); }, false},
      {"no driven car", [this] { Cars({}); }, false},
      {"a load that takes a while", [this] { sim::Memory(host).SetAsyncFrames(20); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    OpenGarage(3);
    EXPECT_FALSE(M().isLockAllController());
    EXPECT_EQ(M().transformCar != nullptr, c.car);
    Press(G::type_Main_Paint);
    EXPECT_NE(Toasts(), 0) << "a click is answered";
    CloseGarage();
    sim::Memory(host).SetMissing(CarGenerateTools::GetCarPath(1004), false);
    sim::Memory(host).SetAsyncFrames(1);
    Cars({1004});
  }
}

TEST_F(CarDisplayTest, AMissingCameraClipLeavesTheScreenAsItWasAndUnlocked) {
  for (const char* clip : {"Camer_CK_A_B", "Camer_CK_A_D"}) {
    SCOPED_TRACE(clip);
    scene().missingClips = {clip};
    OpenGarage();
    GarageModel& m = M();
    const int errors = client.errorCount();
    Press(std::string(clip) == "Camer_CK_A_B" ? G::type_Screen_A2B : G::type_Screen_A2D);
    host.Advance(0.3);  // the move into the showcase comes once its stands are filled
    EXPECT_EQ(client.errorCount(), errors + 1);
    EXPECT_TRUE(host.LogContains(
        std::string("GarageBLL.PlayScreenAnimation() Can not get animation clip!~ ") + clip));
    EXPECT_EQ(m.iScreenIndex, 1);
    EXPECT_FALSE(m.isLockAllController());
    EXPECT_TRUE(Shown(m.table_screen[0]));
    EXPECT_TRUE(Shown(m.table_screen[4]));
    EXPECT_TRUE(Shown(m.obj_UIRoot3D1));
    EXPECT_TRUE(Shown(m.baseLowHigh->objHigh.get()));
    EXPECT_EQ(CarHolder(), LiftA());
    CloseGarage();
  }
  // A missing lift clip is checked before anything moves too.
  scene().missingClips = {"CK_open_A"};
  OpenGarage();
  Press(G::type_Screen_A2B);
  EXPECT_TRUE(host.LogContains("GarageBLL.PlayDiPanAnimation() Can not get animation clip!~ CK_open_A"));
  EXPECT_EQ(M().iScreenIndex, 1);
}

TEST_F(CarDisplayTest, AGuideHandsItsContinuationToTheMoveOnce) {
  OpenGarage();
  // An open guide whose second step waits for the move.
  auto step = [this](size_t slot, GameData::GuideContinueType type) {
    GuideStep s;
    s.IsHuiTui = true;
    s.iContinueType = type;
    GuideTarget t;
    t.objMove = t.objBorderParent = M().script_collector_teach->At(slot)->self();
    t.objCamera = M().obj_teach_camera1->self();
    s.table_moveObjectGroup.push_back(t);
    return s;
  };
  GuideStep quit;
  quit.itype = GameData::GuideType::QuitGuid;
  GameLib::Show_NewGuide(ToValue({step(2, GameData::GuideContinueType::Click),
                                  step(6, GameData::GuideContinueType::WaitTrigger), quit}));
  host.Advance(0.2);
  const NewGuidModel& guide = NewGuidBLL::Current()->state();
  Press(G::type_Screen_A2B);
  EXPECT_EQ(guide.iIndex, 1);
  EXPECT_TRUE(GameValue::Get().table_action.action_garage_onScreenAnimFinished);
  host.Advance(1.1);
  EXPECT_FALSE(GameValue::Get().table_action.action_garage_onScreenAnimFinished);
  EXPECT_EQ(guide.iIndex, 2) << "the move's end entered the waiting step once";
  // Without a guide nothing is handed over.
  GameLib::ReleaseView(GameLib::FindView("View_NewGuide"));
  Press(G::type_Screen_B2A);
  EXPECT_FALSE(GameValue::Get().table_action.action_garage_onScreenAnimFinished);
  host.Advance(1.1);
}

TEST_F(CarDisplayTest, ThePanelShowsTheCarAndTheButtonsFollowTheGrade) {
  struct Case {
    int64_t car;
    bool owned;
    int pendants;  // -1 none arrived
    bool paintWhite;
    std::optional<bool> pendantWhite;  // none: as it was
  };
  const Case cases[] = {
      {1004, true, 2, true, true},   {1004, true, 0, true, false},          {1003, true, 2, true, false},
      {1002, true, 2, false, false}, {1004, false, -1, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    Cars({c.car});
    lobby().cars[0].owned = c.owned;
    if (c.pendants >= 0)
      stock().lists[GarageModel::kPendants].resize(static_cast<size_t>(c.pendants),
                                                   sim::GarageInventoryServer::Item(2011, 1));
    if (c.pendants < 0)
      server().Script(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_GetInventoryInfo, {.drop = true});
    OpenGarage();
    GarageModel& m = M();
    host::GameObject* pendant = m.btn_NewRefit_collector_UIRoot2D_Main;
    EXPECT_EQ(m.labelTime_UIRoot3D1_Main->text, c.owned ? "永久" : "暂未拥有");
    EXPECT_DOUBLE_EQ(ColourOf(m.btn_Paint).r, c.paintWhite ? 1 : 180.0 / 255.0);
    if (c.pendantWhite) {
      EXPECT_DOUBLE_EQ(ColourOf(pendant).r, *c.pendantWhite ? 1 : 180.0 / 255.0);
      if (!pendant->children().empty()) {
        EXPECT_EQ(pendant->children().front()->GetComponent<host::UILabel>()->color, ColourOf(pendant));
      }
    } else {
      auto* sprite = pendant->GetComponent<host::UISprite>();
      EXPECT_TRUE(!sprite || sprite->color == host::Color{}) << "not drawn before its list came";
    }
    CloseGarage();
    server().ClearScripts();
    stock() = sim::GarageInventoryServer{};
  }
}

TEST_F(CarDisplayTest, TheArmLocksUntilItsOpenClipRanThenIdlesAndCallsBack) {
  OpenGarage();
  GarageModel& m = M();
  int called = 0;
  Garage()->car().PlayAnimation_ShouBi(
      m.table_anim_shouBi, [&called] { ++called; }, true);
  EXPECT_TRUE(m.isLockAllController());
  EXPECT_EQ(m.table_anim_shouBi.anim->played().back(), "open");
  host.Advance(0.9);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(m.isLockAllController());
  EXPECT_EQ(m.table_anim_shouBi.anim->played().back(), "idle");
  // An arm without its open clip calls back on the next frame.
  m.table_anim_jiXieShou.anim->RemoveClip("open");
  Garage()->car().PlayAnimation_ShouBi(
      m.table_anim_jiXieShou, [&called] { ++called; }, true);
  host.RunFrames(2);
  EXPECT_EQ(called, 2);
  EXPECT_FALSE(m.isLockAllController());
}

}  // namespace
}  // namespace paddock::test
