/*
 * Loads the lobby scene in the simulated host and drives its controller by the calls the hub
 * makes. The usual order is LoadLobby, InitData, ArmHub, FirstEntryDriver and FireArrival:
 * InitData leaves one wait overlay up, and the arrival takes it down and, in area A, starts the
 * camera and walk-in clips. Time moves only when a test advances the host, so the checks can fall
 * just before or just after a clip's end. Callbacks are counted, to show that they come once and
 * still come when a clip is absent. The rest covers the scene's release, the story check, the
 * lights and the close-ups.
 */
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Tools/GameRoleModel.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "WayInFixture.h"
#include "host/Engine.h"
#include "host/Ui.h"
#include "sim/SimLoginScene.h"
#include "sim/SimMemory.h"

namespace paddock::test {
namespace {

namespace Lobby = SceneManagerBLL_DaTing;

class LobbySceneTest : public WayInTest {
 protected:
  // Loading takes some frames, and M() dereferences the model without a check, so this has to come
  // before M() and before FirstEntryDriver.
  void LoadLobby() {
    SceneLoader::Load(SceneLoader::kLobbyScene);
    host.RunFrames(5);
    ASSERT_TRUE(Lobby::Model());
  }
  SceneManagerModel_DaTing& M() { return *Lobby::Model(); }
  host::GameObject* HallItem(size_t i) {
    return M().listObjects[2]->GetComponent<host::ObjectCollector>()->At(i);
  }
  // A count and not a flag, so that an overlay opened twice would show as 2.
  int Overlay() { return SLoadingTools::Count(); }

  // What the hub hangs on the crane flight's end, counted.
  int cameraActive = 0, finalOver = 0;
  // The callbacks go into global slots and capture this, so they must not be called once the
  // fixture is gone.
  void ArmHub() {
    GameFunction::CallDelegate().Set(GameFunction::Slot::MainMenuCameraActive, [this] { ++cameraActive; });
    GameValue::Get().table_action.action_daTing_ViewFinalOver = [this] { ++finalOver; };
  }
  // A driver loaded as the first-entry model: its root and its animated child.
  host::GameObjectPtr figure;
  // Puts the driver under the role parent of the loaded model and makes it known in two places:
  // the animated child in GameFunction's state, the root in GameRoleModel. The root is also kept
  // in figure, so a test can see where it is hung later.
  void FirstEntryDriver() {
    figure = host::GameObject::Create("Figure", Lobby::Model()->obj_mm_roleParent.get());
    host::GameObject* animated = figure->AddChild("Animated");
    auto& anim = animated->AddComponent<host::Animation>();
    // Ties the clip's time to the host, so that Advance moves it.
    anim.clock = &host;
    anim.AddClip("walk", 1, true);
    GameFunction::State().animationRoleOnceObject = animated->self();
    Client::Current().Get<GameRoleModel>().RoleTransform.MainScene = figure;
  }
  void FireArrival() { GameFunction::CallDelegate().FireOnce(GameFunction::Slot::DaTingRoleAnimation); }
};

TEST_F(LobbySceneTest, FirstEntryInAreaAFliesTheCraneAndEndsItOnce) {
  LoadLobby();
  EXPECT_TRUE(GameValue::Get().LoadFirstMark);
  Lobby::InitData(Lobby::SceneType::MainMenu);
  EXPECT_EQ(Overlay(), 1);
  ArmHub();
  FirstEntryDriver();
  FireArrival();
  EXPECT_EQ(Overlay(), 0);  // dismissed right after both clips started
  EXPECT_TRUE(M().animationCamera->IsPlaying("Camer_KC"));
  EXPECT_TRUE(M().animationMove->IsPlaying(Lobby::kWalkInClip));
  // Just past the walk-in: the driver has already moved to the hall's static parent while the
  // crane flight is still under way, so the hub has heard nothing yet.
  host.Advance(sim::LobbyClips::kWalkIn + 0.1);
  EXPECT_EQ(figure->parent(), GameFunction::State().menuBLL->parentStaticRoleHall.lock().get());
  EXPECT_EQ(cameraActive, 0);
  // Together with the step before, this comes to kCrane + 0.1, just past the end of the flight.
  host.Advance(sim::LobbyClips::kCrane - sim::LobbyClips::kWalkIn);
  EXPECT_EQ(cameraActive, 1);
  EXPECT_EQ(finalOver, 1);
  // Ten more seconds, to catch a second call of either callback.
  host.Advance(10);
  EXPECT_EQ(cameraActive, 1);
  EXPECT_EQ(finalOver, 1);
}

TEST_F(LobbySceneTest, OtherAreasOnlyDismissTheOverlay) {
  // Has to be set before the scene loads, since LoadFirstMark is already settled when LoadLobby
  // returns.
  GameValue::Get().AreaPanelNumber = "B";
  LoadLobby();
  EXPECT_FALSE(GameValue::Get().LoadFirstMark);
  Lobby::InitData(Lobby::SceneType::MainMenu);
  ArmHub();
  FireArrival();
  EXPECT_EQ(Overlay(), 0);
  EXPECT_FALSE(M().animationCamera->isPlaying());
  host.Advance(10);
  // Outside area A no flight starts, so its end callbacks must not come either.
  EXPECT_EQ(cameraActive + finalOver, 0);
}

TEST_F(LobbySceneTest, TheHallIsBuiltOncePerSceneLife) {
  LoadLobby();
  Lobby::InitData(Lobby::SceneType::MainMenu);
  // The repeated call must add neither a second overlay nor a second reference to the sound pool;
  // a second reference would keep the pool in memory after the release below.
  Lobby::InitData(Lobby::SceneType::MainMenu);
  EXPECT_EQ(Overlay(), 1);
  EXPECT_EQ(sim::Memory(host).RefCount(Lobby::kSoundPool), 1);
  EXPECT_TRUE(M().gameObject->FindChild(Lobby::kSoundPool));
  // The scene goes: the pool's reference goes with it, the controller's slots too.
  SceneLoader::Release(SceneLoader::kLobbyScene, true);
  host.RunFrames(5);
  EXPECT_EQ(sim::Memory(host).RefCount(Lobby::kSoundPool), 0);
  EXPECT_FALSE(GameValue::Get().table_action.action_daTing_closeUILight);
  // Unlike the slot above, this one stays set after the release.
  EXPECT_TRUE(GameValue::Get().table_action.action_daTing_showHideParentCamera);
  EXPECT_FALSE(GameValue::Get().table_class.SceneManagerBLL_DaTing);
  // Calls after the scene went do no harm.
  bool done = false;
  // The callback still runs although there is no car left to film, so a caller waiting for it is
  // not stuck.
  Lobby::ClickCarTX([&] { done = true; });
  Lobby::MM_ShowHide(true);
  Lobby::InitData(Lobby::SceneType::MainMenu);
  EXPECT_TRUE(done);
}

// A clip the lobby lacks completes its step at once: no overlay left to time out into the
// network-error logout, and the hub's end-of-flight calls still come.
TEST_F(LobbySceneTest, MissingClipsNeverLeaveTheOverlayOrTheHubWaiting) {
  struct Case {
    const char* what;
    // Runs after InitData and before the arrival, so the scene is complete when it is set up and
    // lacks the part only when the clips should start.
    std::function<void(SceneManagerModel_DaTing&)> spoil;
  };
  const Case cases[] = {
      {"no crane clip", [](SceneManagerModel_DaTing& m) { m.animationCamera->RemoveClip("Camer_KC"); }},
      {"no walk-in clip",
       [](SceneManagerModel_DaTing& m) { m.animationMove->RemoveClip(Lobby::kWalkInClip); }},
      {"no camera animation", [](SceneManagerModel_DaTing& m) { m.animationCamera = nullptr; }},
      {"no mover animation", [](SceneManagerModel_DaTing& m) { m.animationMove = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cameraActive = finalOver = 0;
    GameValue::Get().AreaPanelNumber = "A";
    // Each case needs a fresh scene, because the one before took a clip or an animation out of the
    // model.
    SceneLoader::Release(SceneLoader::kLobbyScene, true);
    host.RunFrames(3);
    LoadLobby();
    Lobby::InitData(Lobby::SceneType::MainMenu);
    ArmHub();
    FirstEntryDriver();
    c.spoil(M());
    FireArrival();
    EXPECT_LE(Overlay(), 0);
    // Past the full crane time, so the counts hold whether the step ended at once or the flight
    // was played out.
    host.Advance(sim::LobbyClips::kCrane + 0.5);
    EXPECT_EQ(cameraActive, 1);
    EXPECT_EQ(finalOver, 1);
    // Gives a forgotten overlay the time to run out, which would set the flag checked next.
    host.Advance(16);
    EXPECT_FALSE(GameValue::Get().table_tempValue.isShowMsgBox_NetError);
  }
}

TEST_F(LobbySceneTest, GainCarStoryOrTheNoStoryCallback) {
  LoadLobby();
  for (bool bound : {false, true}) {
    SCOPED_TRACE(bound);
    trigger().Clear();
    // The binding is keyed by the player's best car level and "DaTing". Without it only the first
    // callback may run.
    if (bound)
      trigger().Bind("IsTriggerGainCar", {GameFunction::GetBestCarLevel(), "DaTing"},
                     {std::vector<int64_t>{9}});
    std::vector<std::string> calls;
    // Makes callbacks that note their name in calls, so the comparison covers the order as well as
    // the number.
    auto note = [&calls](const char* what) {
      return [&calls, what](const host::Value&) { calls.push_back(what); };
    };
    Lobby::MM_CheckStory(note("none"), note("start"), note("end"));
    if (bound) {
      ASSERT_TRUE(GameValue::Get().table_action.action_story_continue);  // the story waits on its screen
      GameValue::Get().table_action.action_story_continue();
      host.Drain();  // the story's end runs the finish callback after its own clean-up
      EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
    } else {
      EXPECT_EQ(calls, std::vector<std::string>{"none"});
    }
  }
}

TEST_F(LobbySceneTest, LightsStandsAndCloseUps) {
  LoadLobby();
  Lobby::InitData(Lobby::SceneType::SelectSex);
  EXPECT_FALSE(M().objLight_carModel->activeSelf());
  EXPECT_FALSE(M().objLight_playerModel->activeSelf());
  // The first argument picks the female stands, the second counts from 1: stand 3 is index 2 in
  // the arrays below.
  Lobby::SetSelectParent(2, 3);
  auto stands = Lobby::GetParentTransform();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(stands.male[i]->activeSelf());
    EXPECT_EQ(stands.female[i]->activeSelf(), i == 2);
    EXPECT_FALSE(stands.cameras[i]->activeSelf());
    EXPECT_FALSE(stands.cameraParents[i]->activeSelf());
  }
  EXPECT_EQ(Lobby::GetSelectParent(2, 3), stands.female[2].get());

  Lobby::InitData(Lobby::SceneType::MainMenu);
  // The argument says whether to hide, so false turns the UI light on, and the player light goes
  // off with it.
  Lobby::MM_HideUILight(false);
  EXPECT_TRUE(M().objLight_uiModel->activeSelf());
  EXPECT_FALSE(M().objLight_playerModel->activeSelf());
  Lobby::MM_ShowHide(false);
  EXPECT_FALSE(M().camera_mainMenu->activeSelf());
  // Showing the main menu brings back more than the camera: the lights swap again, player light on
  // and UI light off.
  Lobby::MM_ShowHide(true);
  EXPECT_TRUE(M().camera_mainMenu->activeSelf());
  EXPECT_TRUE(M().objLight_playerModel->activeSelf());
  EXPECT_FALSE(M().objLight_uiModel->activeSelf());

  int closeUps = 0;
  Lobby::ClickCarTX([&] { ++closeUps; });
  EXPECT_TRUE(M().animationCar->IsPlaying("Camer_CarTX"));
  // Checked 0.2 before the clip's end and, after the next step, 0.2 past it.
  host.Advance(sim::LobbyClips::kCarCloseUp - 0.2);
  EXPECT_EQ(closeUps, 0);
  host.Advance(0.4);
  EXPECT_EQ(closeUps, 1);
  // Without the clip the callback comes within the call itself, so no time is advanced before the
  // next check.
  M().animationCar->RemoveClip("Camer_CarTX");
  Lobby::ClickCarTX([&] { ++closeUps; });
  EXPECT_EQ(closeUps, 2);

  // The driver close-up: the camera's two clips around the driver's; a driver without the
  // chosen clip is logged and skipped; without a camera animation it is over at once.
  Lobby::ClickRoleTX(nullptr, [&] { ++closeUps; });
  host.Advance(sim::LobbyClips::kRoleCloseUp + 0.1);
  EXPECT_TRUE(host.LogContains("SceneManagerBLL_DaTing.ClickRoleTX 大厅 人物动画 获取失败 randomName:Show"));
  // The two camera clips last twice kRoleCloseUp. The steps so far add up to 0.2 short of that,
  // and the next 0.4 goes 0.2 beyond it.
  host.Advance(sim::LobbyClips::kRoleCloseUp - 0.3);
  EXPECT_EQ(closeUps, 2);
  host.Advance(0.4);
  EXPECT_EQ(closeUps, 3);
  M().animationCamera = nullptr;
  Lobby::ClickRoleTX(nullptr, [&] { ++closeUps; });
  EXPECT_EQ(closeUps, 4);
}

}  // namespace
}  // namespace paddock::test
