// Opening and closing the garage: the requests it sends, the camera set it chooses, what it
// shows when the car has come, the chat hook, the ways in and out, and that nothing reaches
// it once it closed.
#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameValue.h"
#include "Garage/GarageFixture.h"
#include "Logic/Network.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "View/AnchorTop/AnchorTopBLL.h"
#include "host/Models.h"
#include "host/Ui.h"
#include "sim/SimMemory.h"
#include "sim/SimModels.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;

class OpenCloseTest : public GarageTest {};

TEST_F(OpenCloseTest, OpeningAsksForTheCarListThenTheFourInventoriesWithoutTheOverlay) {
  // The server's record already holds packets from before the garage, so the loop below starts at
  // this index.
  const size_t before = server().received().size();
  // Only 0.05 seconds pass here, enough for the requests to go out. The car and the room are
  // checked after the two further seconds below.
  OpenGarage(0.05);
  std::vector<std::string> garage;
  std::vector<int64_t> types;
  for (size_t i = before; i < server().received().size(); ++i) {
    const auto& r = server().received()[i];
    // Traffic of other main ids is skipped, so only the order among the garage's own requests is
    // fixed.
    if (r.main != P::MAIN_GARAGE && r.main != P::MAIN_GARAGEINVENTORY) continue;
    garage.push_back(std::to_string(r.main) + "-" + std::to_string(r.sub));
    // The four inventory requests share one main and sub id and look alike as "23-7". The type
    // field is therefore collected on its own to prove which list is asked for, and in what order.
    if (r.main == P::MAIN_GARAGEINVENTORY) types.push_back(r.packet->GetField(F::inventoryType).asInt(-1));
  }
  EXPECT_EQ(garage, (std::vector<std::string>{"22-1", "23-7", "23-7", "23-7", "23-7"}));
  EXPECT_EQ(types, (std::vector<int64_t>{GarageModel::kMaterials, GarageModel::kParts,
                                         GarageModel::kComponents, GarageModel::kPendants}));
  EXPECT_FALSE(SLoadingTools::IsOpen());

  host.Advance(2);
  GarageModel& m = M();
  ASSERT_TRUE(m.carShowCurr);
  EXPECT_EQ(m.carShowCurr->car_id, 1004);
  // This compares pointers: the shown car and the driven car must be one record, not two with the
  // same id.
  EXPECT_EQ(m.carDrivingCurr, m.carShowCurr);
  ASSERT_TRUE(m.transformCar);
  // The loaded car hangs on the node of the animated platform, while the car tools keep the
  // scene's own carParent, checked in the next step.
  EXPECT_EQ(m.transformCar->parent(), m.table_anim_diPanA.trans_carParent.get());
  EXPECT_EQ(CarGenerateTools::ParentTransform(), m.carParent.get());
  // The lock taken while the screen comes up must be released by now, or later clicks would be
  // dropped.
  EXPECT_FALSE(m.isLockAllController());
  EXPECT_EQ(m.labelName_UIRoot3D1_Main->text, "Car 1004");
  EXPECT_EQ(m.labelTime_UIRoot3D1_Main->text, "永久");
  EXPECT_EQ(m.label_NameBig->text, "车库");
  EXPECT_EQ(m.label_NameBig->spacingX, 12);
  EXPECT_EQ(m.label_NameSmall->text, "GARAGE");
  EXPECT_EQ(m.Current_Room_ID, G::CheKu);
  EXPECT_EQ(m.iScreenIndex, 1);
  EXPECT_TRUE(Shown(m.obj_UIRoot3D1));
  EXPECT_FALSE(GameFunction::IsAnchorTopShow());
  EXPECT_FALSE(GameFunction::IsMiniChatShow());
  EXPECT_EQ(GameData::Get().ViewCurrent, GameData::ViewType::Garage);
  // Counted rather than searched for, so that an entry event sent twice fails as well.
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "EnterCheKu"), 1);
  EXPECT_EQ(m.table_anim_diPanB.anim->played().front(), "CK_stand_B");
  EXPECT_NE(m.transform->FindChild("Pool_Sound_CarColor"), nullptr);
  for (auto* list : {&m.tableData_LingJian, &m.tableData_PeiJian, &m.tableData_BuJian, &m.tableData_GuaJian})
    EXPECT_TRUE(list->has_value());
  // The performance bars show the host's values with their labels.
  auto* bar = m.table_Performance[5]->GetComponent<host::UIProgressBar>();
  EXPECT_DOUBLE_EQ(bar->value, 1.0);
  EXPECT_EQ(m.table_Performance[0]->FindChild("Label")->GetComponent<host::UILabel>()->text, "直线速度");
}

// The counter is written at opening from the cars held at that moment. The first opening finds
// none and shows "1/0". The list it asks for then leaves three cars in the host model, so the
// second opening shows "1/3".
TEST_F(OpenCloseTest, TheCounterReadsTheCarsTheHostModelHoldsWhenTheScreenOpens) {
  OpenGarage();
  EXPECT_EQ(M().labelNumber_UIRoot3D1_Main->text, "1/0") << "nothing had asked for the cars before";
  Garage()->Click_BackMain();
  host.Advance(3);
  OpenGarage();
  EXPECT_EQ(M().labelNumber_UIRoot3D1_Main->text, "1/3");
}

TEST_F(OpenCloseTest, TheSceneCameraFollowsTheBloomSwitch) {
  for (bool bloom : {true, false}) {
    SCOPED_TRACE(bloom);
    // The switch has to be set before the opening, because the camera is chosen while the screen
    // opens.
    host.Get<host::GlobalConfig>().DaTingCameraBloom = bloom;
    OpenGarage();
    GarageModel& m = M();
    EXPECT_EQ(Shown(m.cameraBloom.get()), bloom);
    EXPECT_EQ(Shown(m.cameraNoBloom.get()), !bloom);
    EXPECT_EQ(m.transCamera, bloom ? m.cameraBloom : m.cameraNoBloom);
    // Camera moves play on this component, so it must belong to the camera chosen above and not to
    // the inactive one.
    EXPECT_EQ(m.animCamera, m.transCamera->GetComponent<host::Animation>());
    // Closing lets the next pass open a new garage and choose its camera again.
    CloseGarage();
  }
}

TEST_F(OpenCloseTest, TheChatHookHidesAndShowsTheWholeScreenAndChangesNothingElse) {
  OpenGarage();
  // Moving to the second screen first gives the test a state that differs from a new opening. A
  // hook that entered the room again would put the index back to 1.
  Press(G::type_Screen_A2B);
  host.Advance(2);
  GarageModel& m = M();
  auto& slots = GameFunction::CallDelegate();
  ASSERT_TRUE(slots.IsSet(GameFunction::Slot::CallGarageActived));
  slots.Fire(GameFunction::Slot::CallGarageActived, {host::Value(false)});
  EXPECT_FALSE(m.gameObject->activeSelf());
  slots.Fire(GameFunction::Slot::CallGarageActived, {host::Value(true)});
  EXPECT_TRUE(m.gameObject->activeSelf());
  EXPECT_EQ(m.iScreenIndex, 2);
  EXPECT_EQ(m.Current_Room_ID, G::CheKu);
  EXPECT_TRUE(m.tableData_BuJian.has_value());
}

TEST_F(OpenCloseTest, BackInTheMainRoomLoadsTheLobbyAndOpensTheHubInItsPlace) {
  OpenGarage();
  // The bundle path is taken while the garage is still open, and is used after the lobby has
  // loaded to check that the car's bundle stayed locked.
  const std::string carBundle = CarGenerateTools::GetCarPath(me->currentCar->car_id);
  Press(G::type_Main_Close);
  EXPECT_TRUE(Open("View_Loading"));
  auto* top = dynamic_cast<AnchorTopBLL*>(GameValue::Get().TableStaticBLL.AnchorTopBLL->script());
  ASSERT_NE(top, nullptr);
  // The top bar's back button must already be fully opaque while the loading screen is up, so this
  // is checked before time runs on.
  EXPECT_DOUBLE_EQ(top->state()->objBack->GetComponent<host::UISprite>()->color.a, 1);
  host.Advance(4);
  EXPECT_TRUE(Open("View_MainMenu"));
  EXPECT_FALSE(Open(GarageBLL::kViewName));
  EXPECT_EQ(SceneLoader::GetActiveScene(), "Map_PDK_DaTing");
  EXPECT_TRUE(sim::Memory(host).IsLocked(carBundle));
  // The garage scene is gone, so the car tools must not keep a transform that belonged to it.
  EXPECT_EQ(CarGenerateTools::ParentTransform(), nullptr);
}

TEST_F(OpenCloseTest, NothingReachesTheGarageOnceItClosed) {
  auto& net = Network::State();
  // Counted before the opening: the release has to bring the number of callbacks back to exactly
  // this value.
  const size_t callbacks =
      net.MsgCallbacks->Count(P::MAIN_GARAGE) + net.MsgCallbacks->Count(P::MAIN_GARAGEINVENTORY);
  OpenGarage();
  // A camera move, an arm and a car load are still under way when the screen goes.
  Press(G::type_Screen_A2B);
  // The continuation fails the test if it ever runs, so an arm still moving at the release must be
  // dropped together with its callback.
  Garage()->car().PlayAnimation_ShouBi(
      M().table_anim_shouBi, [] { ADD_FAILURE() << "the arm's continuation ran"; }, true);
  Garage()->car().LoadCar(M().carShowCurr);
  GameLib::SetGameObjectActive(Garage()->state()->objMain, true);
  // The guide action is set for the next press only and cleared before the release. The check on
  // action_garage_onScreenAnimFinished then shows that the release leaves no action of the garage
  // behind.
  GameValue::Get().table_action.action_guideContinue = [] {};
  Press(G::type_Screen_B2C);
  GameValue::Get().table_action.action_guideContinue = nullptr;
  // No time passes between the presses and this release, so the camera move, the arm and the car
  // load are cut off midway.
  GameLib::ReleaseView(Garage()->script_bll);
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::CallGarageActived));
  EXPECT_FALSE(GameValue::Get().table_action.action_garage_onScreenAnimFinished);
  EXPECT_EQ(net.MsgCallbacks->Count(P::MAIN_GARAGE) + net.MsgCallbacks->Count(P::MAIN_GARAGEINVENTORY),
            callbacks);
  EXPECT_EQ(CarGenerateTools::ParentTransform(), nullptr);
  const int toasts = Toasts();
  const int errors = client.errorCount();
  // In an open garage, result 1 in either of these replies raises a failure toast. An unchanged
  // toast count therefore shows that no handler was reached.
  Reply(P::MAIN_GARAGE, P::GARAGE_ResponseCarIdListOK, Packet({{"Garage_Result", host::Value(1)}}));
  Reply(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeItemOK, Packet({{"result", host::Value(1)}}));
  // Five seconds give the interrupted arm, camera move and car load time to finish, if any of them
  // were still alive.
  host.Advance(5);
  EXPECT_EQ(Toasts(), toasts);
  EXPECT_EQ(client.errorCount(), errors);
}

TEST_F(OpenCloseTest, ClosingLeavesAHookAnotherScreenPutInTheSlot) {
  OpenGarage();
  int fired = 0;
  // This replaces the hook the garage put in the slot at opening. The release may clear the slot
  // only while it still holds the garage's own hook.
  GameFunction::CallDelegate().Set(GameFunction::Slot::CallGarageActived, [&fired] { ++fired; });
  GameLib::ReleaseView(Garage()->script_bll);
  EXPECT_TRUE(GameFunction::CallDelegate().Fire(GameFunction::Slot::CallGarageActived));
  EXPECT_EQ(fired, 1);
}

TEST_F(OpenCloseTest, AGarageLinkThatOpensAnotherScreenFindsNoGarageHook) {
  OpenGarage();
  Garage()->Click_BackMain();
  host.Advance(4);
  ASSERT_TRUE(Open("View_MainMenu"));
  // The garage scene is up again without the garage: the chat hook must reach nothing.
  SceneLoader::Load(std::string(GameData::Data_Scene::Map_PDK_Garage));
  host.RunFrames(5);
  // Fire returns false when the slot is empty, which shows that leaving for the lobby removed the
  // hook.
  EXPECT_FALSE(
      GameFunction::CallDelegate().Fire(GameFunction::Slot::CallGarageActived, {host::Value(false)}));
}

TEST_F(OpenCloseTest, WithoutItsSceneTheGarageOpensWithoutA3DSideAndNamesWhatIsMissing) {
  // The view is loaded directly, with no garage scene before it, so the lookups of scene objects
  // find nothing.
  GameLib::LoadView(GarageBLL::kViewName);
  host.Advance(2);
  ASSERT_TRUE(Open(GarageBLL::kViewName));
  EXPECT_TRUE(host.LogContains("GarageModel: the scene object Collector_Garage is missing"));
  EXPECT_EQ(M().carParent, nullptr);
  EXPECT_EQ(client.errorCount(), 0);
  // These presses reach for the car, the camera or the arms. Without the scene each has to pass
  // without an error, and so does the release at the end.
  Press(G::type_Main_Paint);
  Press(G::type_MakeUp_AnZhuangSure);
  Press(G::type_Screen_A2B);
  EXPECT_EQ(M().iScreenIndex, 1) << "no camera to move";
  Press(G::type_MakeUp_BackPack);
  host.Advance(2);
  GameLib::ReleaseView(Garage()->script_bll);
  EXPECT_EQ(client.errorCount(), 0);
}

}  // namespace
}  // namespace paddock::test
