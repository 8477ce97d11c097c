// Driver figures: the strict load queue, the lobby driver's action clips, outfits of figures
// and race drivers, and the face sheets started by the host's face actions.
#include "Data/PlayerPrefsKey.h"
#include "Framework/GameLib.h"
#include "Presentation/PresentationFixture.h"
#include "Tools/GameAniModel.h"
#include "Tools/GameRoleCtrl.h"
#include "Tools/GameRoleModel.h"
#include "Tools/QueueLoaderTools.h"
#include "Tools/RoleGenerateTools.h"

namespace paddock::test {
namespace {

// Drives the driver figure code against a simulated host in which figures and face textures arrive
// some frames after they are asked for. A test calls a tool, checks what must not have happened
// yet, runs frames or advances time, then reads the recorded builds, clothes, clips or face calls.
// The load queue is reached through static functions, so its lock and items are shared by whoever
// uses it.
class DriverModelTest : public PresentationTest {
 protected:
  GameRoleModel& role() { return client.Get<GameRoleModel>(); }
  // A figure made the lobby driver.
  host::ActorView* LobbyDriver(const std::string& outfit) {
    // Two models must agree on the driver: the role model gets the scene object, the animation
    // model the actor on it. The returned pointer is borrowed from the figure.
    auto figure = figures().MakeFigure(outfit, true);
    role().RoleTransform.MainScene = figure;
    auto* actor = figure->GetComponent<host::ActorView>();
    client.Get<GameAniModel>().RoleData.Set(actor);
    return actor;
  }
  host::Animation& DriverAnimation() { return *GameRoleCtrl::GetCurRoleAnimation(false); }
  QueueLoaderTools::QueueLoadItem Item(int sex, std::vector<std::string>* seen) {
    QueueLoaderTools::QueueLoadItem item;
    item.iSex = sex;
    item.userData = host::Value(sex == host::SexMale ? "male" : "female");
    // The callback keeps the raw pointer to seen, so that vector must outlive the queue's run. A
    // failed build arrives as a null figure and is noted as (none) after the item's own text.
    item.action_onLoadOver = [seen](host::ActorView* figure, const host::Value& ud) {
      seen->push_back(ud.asString() + (figure ? "" : " (none)"));
    };
    return item;
  }
  // Demands the exact message, not a part of it. Returning without an error fails the test, and an
  // exception of another type passes through to the test framework.
  static void ExpectError(const std::function<void()>& fn, const std::string& text) {
    try {
      fn();
      ADD_FAILURE() << "no error, expected " << text;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.what(), text);
    }
  }
};

TEST_F(DriverModelTest, TheQueueBuildsOneFigureAfterAnotherAndFinishesUnlocked) {
  std::vector<std::string> seen;
  QueueLoaderTools::Add(QueueLoaderTools::RoleDefault, Item(host::SexMale, &seen));
  QueueLoaderTools::Add(QueueLoaderTools::Car, Item(host::SexMale, &seen));  // accepted, ignored
  QueueLoaderTools::Add(QueueLoaderTools::RoleDefault, Item(host::SexFemale, &seen));
  int finished = 0;
  // Start asks for the first build before it returns, and the queue is locked from then on, so the
  // Add below must throw.
  QueueLoaderTools::Start(
      [&](const host::Value& data) {
        ++finished;
        EXPECT_EQ(data.asString(), "lobby");
        // Lock and list are cleared before the callback runs; refilling the queue from inside a
        // finished callback depends on this.
        EXPECT_FALSE(QueueLoaderTools::IsLocked());
        EXPECT_EQ(QueueLoaderTools::Count(), 0u);
      },
      host::Value("lobby"));
  ASSERT_EQ(figures().builds().size(), 1u);  // the female build waits for the male one
  EXPECT_EQ(figures().builds()[0].outfit, figures().DefaultMalePicPath());
  ExpectError([&] { QueueLoaderTools::Add(QueueLoaderTools::RoleDefault, Item(host::SexMale, &seen)); },
              "QueueLoaderTools.Add() QueueLoaderTools is Locked!~");
  // Three frames complete the male build and start the next one. That the second build is the
  // female one shows that the Car item between them was passed over.
  host.RunFrames(3);
  ASSERT_EQ(figures().builds().size(), 2u);
  EXPECT_EQ(figures().builds()[1].outfit, figures().DefaultFemalePicPath());
  // Compares frames, since two builds running side by side could also give the right outfits in
  // the right order.
  EXPECT_GE(figures().builds()[1].frameAsked, figures().builds()[0].frameDone);
  host.RunFrames(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"male", "female"}));
  EXPECT_EQ(finished, 1);
}

TEST_F(DriverModelTest, AFinishedCallbackMayFillAndRestartTheQueue) {
  std::vector<std::string> seen;
  int second = 0;
  QueueLoaderTools::Add(QueueLoaderTools::RoleDefault, Item(host::SexMale, &seen));
  QueueLoaderTools::Start([&](const host::Value&) {
    // Add would throw if the first run still held the lock, and the new callback would be lost if
    // the first run cleared its own only after calling it.
    QueueLoaderTools::Add(QueueLoaderTools::RoleDefault, Item(host::SexFemale, &seen));
    QueueLoaderTools::Start([&](const host::Value&) { ++second; });
  });
  host.RunFrames(8);
  EXPECT_EQ(seen, (std::vector<std::string>{"male", "female"}));
  EXPECT_EQ(second, 1);
  EXPECT_EQ(client.errorCount(), 0);
}

TEST_F(DriverModelTest, AFailedFigureStillMovesTheQueueOn) {
  // Makes the male default outfit fail. The queue must still report that item and go on, or the
  // female item would wait behind a lock for good.
  figures().failing.insert("PDK_male_default");
  std::vector<std::string> seen;
  QueueLoaderTools::Add(QueueLoaderTools::RoleDefault, Item(host::SexMale, &seen));
  QueueLoaderTools::Add(QueueLoaderTools::RoleDefault, Item(host::SexFemale, &seen));
  int finished = 0;
  QueueLoaderTools::Start([&](const host::Value&) { ++finished; });
  host.RunFrames(8);
  EXPECT_EQ(seen, (std::vector<std::string>{"male (none)", "female"}));
  EXPECT_EQ(finished, 1);
}

TEST_F(DriverModelTest, TheQueueRefusesWhatItCannotRun) {
  // None of the three refusals may leave the queue locked, for a lock with nothing running would
  // block later Add calls. Next fails here because no finished callback is set.
  ExpectError([] { QueueLoaderTools::Add(7, {}); }, "QueueLoaderTools.Add() Unknown type!~ 7");
  ExpectError([] { QueueLoaderTools::Start({}); },
              "QueueLoaderTools.SetCallback() action_onFinished is nil!~");
  ExpectError([] { QueueLoaderTools::Next(); },
              "QueueLoaderTools.OnFinish() Callback action_onQueueLoadOver is nil!~");
  EXPECT_FALSE(QueueLoaderTools::IsLocked());
}

TEST_F(DriverModelTest, ActionClipsRunOnceThenTheStandbyReturns) {
  // The clip lasts 1.5, so the two advances probe both sides of its end: 1.4 is still inside, 1.6
  // is past it.
  figures().clipLengths["MainAct_0"] = 1.5;
  figures().missingClips = {"Show1_0"};
  LobbyDriver(GameRoleModel{}.MoNiBaseClothes.Male);
  GameRoleCtrl::Click_Change_Animation("MainAct_0");
  // False means an action is under way and the button is held back; it turns true again when the
  // standby clip returns.
  EXPECT_FALSE(role().isPlayAni);
  EXPECT_EQ(role().Ani_index, 2);
  EXPECT_EQ(DriverAnimation().current(), "MainAct_0");
  host.Advance(1.4);
  EXPECT_FALSE(role().isPlayAni);
  host.Advance(0.2);
  EXPECT_TRUE(role().isPlayAni);
  EXPECT_EQ(DriverAnimation().current(), "Standby_0");

  // A missing clip plays nothing and the button comes back on the next frame.
  GameRoleCtrl::Click_Change_Animation("Show1_0");
  EXPECT_EQ(DriverAnimation().current(), "Standby_0");
  // The standby clip is still the current one by name, but playback has stopped, so current()
  // alone does not tell that something is playing.
  EXPECT_FALSE(DriverAnimation().isPlaying());
  host.RunFrames(1);
  EXPECT_TRUE(role().isPlayAni);
  EXPECT_TRUE(host.LogContains("no clip Show1_0"));

  GameRoleCtrl::ResetTheHallElement();
  EXPECT_EQ(GameRoleCtrl::GetCurRoleAnimation(true), nullptr);
  EXPECT_EQ(role().Ani_index, 1);
}

TEST_F(DriverModelTest, OutfitsComeFromTheOwnPlayersSavedTextOnly) {
  const std::string saved = "PDK_male_ubody_1002*PDK_male_hair_1001";
  EXPECT_FALSE(GameRoleCtrl::GetPalyerCurSaveinPC_Clothes("Key_Role_Clothes"));
  GameLib::PlayerPrefs_Set(PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_Role_Clothes), saved);
  EXPECT_EQ(GameRoleCtrl::GetPalyerCurSaveinPC_Clothes("Key_Role_Clothes"), saved);

  host::GameObjectPtr holderObject = host::GameObject::Create("race driver");
  auto& holder = holderObject->AddComponent<host::PlayerClothes_PDK>();
  holder._playerClothes = "host's";
  // Another player's id leaves the host's clothes as they are; the saved text belongs to the own
  // player and would dress a rival wrongly.
  GameRoleCtrl::HostAction_SetRaceRoleClothes(&holder, 1, kOwnId + 1, host::SexMale);
  EXPECT_EQ(holder._playerClothes, "host's");
  GameRoleCtrl::HostAction_SetRaceRoleClothes(&holder, 1, kOwnId, host::SexMale);
  EXPECT_EQ(holder._playerClothes, saved);

  host::ActorView* figure = LobbyDriver(GameRoleModel{}.MoNiBaseClothes.Male);
  GameRoleCtrl::TryClothes_PDK(figure, saved, false);
  // The suffix _low goes on each piece between the stars, so both parts carry it, not just the end
  // of the text.
  EXPECT_EQ(figure->clothes, "PDK_male_ubody_1002_low*PDK_male_hair_1001_low");
  GameRoleCtrl::RestoreTry_PDK(figure);
  EXPECT_EQ(figure->clothes, GameRoleModel{}.MoNiBaseClothes.Male);
}

TEST_F(DriverModelTest, SingleLoadsBuildTheOwnOutfitByDefault) {
  // No outfit is passed to the loader, so the player's list is used: its two pieces are joined
  // with a star, and the figure built from them is female.
  host.Get<host::GlobalData>().playerInfo->PlayerClothes = {"PDK_female_ubody_1001", "PDK_female_hair_1001"};
  host::ActorView* got = nullptr;
  RoleGenerateTools::LoadRoleOnly(
      [&](host::ActorView* f, const host::Value& ud) {
        got = f;
        EXPECT_EQ(ud.asInt(), 3);
      },
      host::Value(3));
  host.RunFrames(3);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->attrSex, host::SexFemale);
  EXPECT_EQ(figures().builds().back().outfit, "PDK_female_ubody_1001*PDK_female_hair_1001");
}

TEST_F(DriverModelTest, FaceActionsStartTheRowsSheetOnTheFace) {
  struct Case {
    const char* label;
    const char* outfit;
    std::function<void(host::ActorView&)> act;
    bool eye;
    std::string index;
    double wait;
    bool flag;
    const char* texture;
  };
  auto eyeOf = [](host::ActorView& a) { return a.actorGenerate.textureUV_PDK_eye; };
  auto mouthOf = [](host::ActorView& a) { return a.actorGenerate.textureUV_PDK_Mouth; };
  const char* female = GameRoleModel{}.MoNiBaseClothes.Female;
  const char* male = GameRoleModel{}.MoNiBaseClothes.Male;
  // The first two cases call the same action with different numbers: 0 ends at the female blink
  // sheet, 20010 at the male default sheet.
  for (const Case& c : std::vector<Case>{
           {"default eye female", female,
            [&](host::ActorView& a) { GameRoleCtrl::HostAction_SetRoleDefaultEyeUV(eyeOf(a), 0); }, true,
            "0*1*2*1*0", 5, true, "eye_female_blink"},
           {"default eye male row", male,
            [&](host::ActorView& a) { GameRoleCtrl::HostAction_SetRoleDefaultEyeUV(eyeOf(a), 20010); }, true,
            "0*1*2*3*2*1*0", 4, true, "eye_male_default"},
           {"eye male, flag of the row", male,
            [&](host::ActorView& a) { GameRoleCtrl::HostAction_SetRoleEyeUVIcon(eyeOf(a)); }, true,
            "0*1*2*1*0", 4, false, "eye_male_blink"},
           {"mouth female", female,
            [&](host::ActorView& a) { GameRoleCtrl::HostAction_SetRoleMouthUVIcon(mouthOf(a)); }, false,
            "0*1*2*3", 1, true, "mouth_female_default"},
           {"story mouth", male,
            [&](host::ActorView& a) { GameRoleCtrl::LoadMouth(mouthOf(a), 20011, false, 20010); }, false,
            "0*1*2*3", 4, false, "mouth_male_talk"}}) {
    auto figure = figures().MakeFigure(c.outfit, true);
    auto& actor = *figure->GetComponent<host::ActorView>();
    c.act(actor);
    host::TextureUV_PDK* face = c.eye ? eyeOf(actor) : mouthOf(actor);
    EXPECT_TRUE(face->calls.empty()) << c.label;  // the sheet texture loads first
    host.RunFrames(3);
    ASSERT_TRUE(face->last) << c.label;
    // The order is part of the check: whatever sheet is running is stopped before the new one is
    // initialised, and starting comes last.
    std::vector<std::string> calls =
        c.eye ? std::vector<std::string>{"refreshEye", "stop", "initEye", "startEye"}
              : std::vector<std::string>{"refreshMouth", "stop", "initMouth", "startMouth"};
    EXPECT_EQ(face->calls, calls) << c.label;
    EXPECT_EQ(face->last->index, c.index) << c.label;
    EXPECT_EQ(face->last->wait, c.wait) << c.label;
    EXPECT_EQ(face->last->flag, c.flag) << c.label;
    EXPECT_EQ(face->last->sheetWidth, "4") << c.label;
    // The texture must reach every material of the face renderer; one left out would keep showing
    // its old texture.
    for (auto& m : face->gameObject->GetComponent<host::Renderer>()->materials()) {
      ASSERT_TRUE(m->mainTexture) << c.label;
      EXPECT_EQ(m->mainTexture->name, c.texture) << c.label;
    }
  }
}

TEST_F(DriverModelTest, AMissingSheetRowOrTextureStartsNothing) {
  auto figure = figures().MakeFigure(GameRoleModel{}.MoNiBaseClothes.Male, true);
  auto& actor = *figure->GetComponent<host::ActorView>();
  // Two different ways to fail: no row exists for 12345, while row 20013 is found but its texture
  // cannot be loaded. Both are logged, leave the face untouched and raise no client error.
  GameRoleCtrl::InitNewMouthUVIcon(actor.actorGenerate.textureUV_PDK_Mouth, nullptr, 12345);
  memory().SetMissing("Role/Face/eye_male_blink");
  GameRoleCtrl::InitEyeUVIcon(actor.actorGenerate.textureUV_PDK_eye, nullptr, 20013, 4);
  host.RunFrames(3);
  EXPECT_TRUE(actor.actorGenerate.textureUV_PDK_Mouth->calls.empty());
  EXPECT_TRUE(actor.actorGenerate.textureUV_PDK_eye->calls.empty());
  EXPECT_TRUE(host.LogContains("no mouth sheet row 12345"));
  EXPECT_TRUE(host.LogContains("face sheet texture missing Role/Face/eye_male_blink"));
  EXPECT_EQ(client.errorCount(), 0);
}

}  // namespace
}  // namespace paddock::test
