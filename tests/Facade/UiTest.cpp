/*
 * Checks the simulated UI components and the GameLib functions near them: tweens, typewriter,
 * label size, grid, input and slider, then guide state, saved preferences and hashing. Animated
 * components are configured, started with the host and moved on by advancing its clock. Guide and
 * preference tests go through GameLib and read the result back the same way.
 */
#include <gtest/gtest.h>

#include "Data/PlayerPrefsKey.h"
#include "FacadeSupport.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock::test {
namespace {

class UiTest : public SimTest {};

TEST_F(UiTest, TweensFollowTheClockAndLandExactly) {
  auto obj = host::GameObject::Create("panel");
  auto& move = obj->AddComponent<host::TweenPosition>();
  move.from = {0, 0, 0};
  move.to = {30, -60, 0};
  move.duration = 1;
  int done = 0;
  move.onFinished = [&] { ++done; };
  host.setTimeScale(0);  // ignores the time scale by default
  move.PlayForward(host);
  // 15 frames at 30 per second are half of the 1 s duration, so x is half of 30.
  host.RunFrames(15);
  EXPECT_NEAR(obj->localPosition.x, 15, 0.01);
  host.Advance(1);
  EXPECT_EQ(obj->localPosition, (host::Vector3{30, -60, 0}));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(move.isPlaying());

  auto& fade = obj->AddComponent<host::TweenAlpha>();
  auto& label = obj->AddComponent<host::UILabel>();
  fade.from = 1;
  fade.to = 0;
  fade.duration = 0.5;
  fade.ignoreTimeScale = false;  // on game time: stands still at scale 0
  fade.PlayForward(host);
  host.Advance(1);
  EXPECT_TRUE(fade.isPlaying());
  host.setTimeScale(1);
  host.Advance(0.6);
  // The 0.6 s at scale 1 cover the 0.5 s fade. The tween writes to the label on the same object.
  EXPECT_EQ(label.alpha, 0);

  auto& spin = obj->AddComponent<host::TweenRotation>();
  spin.to = {0, 0, 90};
  spin.duration = 0.3;
  spin.style = host::UITweener::Style::PingPong;
  spin.PlayForward(host);
  // One leg takes 0.3 s, so at 0.35 s the first is finished and counted. A ping-pong tween then
  // turns round and does not stop.
  host.Advance(0.35);
  EXPECT_EQ(spin.finishedCount(), 1);
  EXPECT_TRUE(spin.isPlaying());                // on its way back
  obj->RemoveComponent<host::TweenRotation>();  // a removed tween stops for good
  host.Advance(1);
}

TEST_F(UiTest, TypewriterRevealsByCharacters) {
  auto obj = host::GameObject::Create("line");
  auto& label = obj->AddComponent<host::UILabel>();
  auto& writer = obj->AddComponent<host::TypewriterEffect>();
  writer.charsPerSecond = 10;
  bool finished = false;
  writer.onFinished = [&] { finished = true; };
  writer.Play(host, "欢迎来到车队abcd");  // 10 characters, 1 second
  EXPECT_EQ(label.text, "");
  // At 10 characters per second half a second shows five. Counting bytes would cut a three-byte
  // character apart.
  host.Advance(0.5);
  EXPECT_EQ(label.text, "欢迎来到车");
  EXPECT_FALSE(finished);
  host.Advance(0.6);
  EXPECT_EQ(label.text, "欢迎来到车队abcd");
  EXPECT_TRUE(finished);
  writer.Play(host, "再来一次");
  writer.Finish();
  EXPECT_EQ(label.text, "再来一次");
  EXPECT_FALSE(writer.isActive());
}

TEST_F(UiTest, LabelPrintedSizeUsesAFixedGlyphWidth) {
  host::UILabel label;
  label.fontSize = 24;
  label.spacingX = 2;
  label.text = "[ff0000]中文[-]ab";
  EXPECT_EQ(label.printedCharCount(), 4u);
  // Colour codes take no room, so four characters remain. Spacing lies between them, not after the
  // last: 4 * 24 + 3 * 2 = 102.
  EXPECT_EQ(label.printedSize(), (host::Vector2{4 * 24 + 3 * 2, 24}));
  label.glyphWidth = 10;
  label.spacingX = 0;
  EXPECT_EQ(label.printedSize().x, 40);
  label.text = "";
  EXPECT_EQ(label.printedSize(), (host::Vector2{0, 0}));
}

TEST_F(UiTest, InputGridAndSlider) {
  auto root = host::GameObject::Create("grid");
  for (int i = 0; i < 5; ++i) root->AddChild("cell" + std::to_string(i));
  root->children()[1]->SetActive(false);
  auto& grid = root->AddComponent<host::UIGrid>();
  grid.maxPerLine = 2;
  grid.cellWidth = 50;
  grid.cellHeight = 40;
  grid.Reposition();
  // The hidden cell takes no place, so this cell has index 3. With two per line that is column 1,
  // row 1: x is 50 and y is -40, as rows go down.
  EXPECT_EQ(root->children()[4]->localPosition, (host::Vector3{50, -40, 0}));  // the fourth shown cell

  host::UIInput input;
  input.characterLimit = 3;
  std::string changed;
  input.onChange = [&](const std::string& v) { changed = v; };
  input.Type("车手名字");
  EXPECT_EQ(input.value, "车手名");
  EXPECT_EQ(changed, "车手名");

  host::UISlider slider;
  slider.Set(1.7);
  EXPECT_EQ(slider.value, 1);
}

TEST_F(UiTest, GuideCodePreferenceIsPerPlayer) {
  EXPECT_EQ(GameLib::GetCurrentGuideCode(), -1);
  auto player = std::make_shared<host::PlayerInfo>();
  player->PlayerId = 77;
  host.Get<host::GlobalData>().playerInfo = player;
  // The key is the base name followed by the player id, the same text that GetKeyWithPlayerID
  // builds for the delete below.
  GameLib::PlayerPrefs_Set("Key_CurrentGuideCode77", 400);
  EXPECT_EQ(GameLib::GetCurrentGuideCode(), 400);
  GameLib::PlayerPrefs_DeleteKey(PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_CurrentGuideCode));
  EXPECT_EQ(GameLib::GetCurrentGuideCode(), -1);

  EXPECT_FALSE(GameLib::Guide_Continue());
  int steps = 0;
  GameValue::Get().table_action.action_guideContinue = [&] { ++steps; };
  EXPECT_TRUE(GameLib::Guide_Continue());
  EXPECT_EQ(steps, 1);
  auto target = host::GameObject::Create("target");
  GameLib::Guide_AddReflectObject("garage", target);
  EXPECT_EQ(GameLib::Guide_GetReflectObject("garage"), target);
  // Claims that a guide is showing although no overlay exists. The quit must then leave the
  // registered target alone.
  GameValue::Get().isShowGuide = true;
  GameLib::Guide_ForceQuit();  // no overlay is open: nothing to end
  EXPECT_EQ(GameLib::Guide_GetReflectObject("garage"), target);
}

TEST_F(UiTest, PasswordNeverReachesThePreferences) {
  std::string key(PlayerPrefsKey::KEY_PASSWORD);
  // The refusal covers the plain key, the key with a player id behind it, and numbers as well as
  // text. Reads then return the caller's default, while the account name is still saved.
  GameLib::PlayerPrefs_Set(key, "S3CRET-9q");
  GameLib::PlayerPrefs_Set(key + "77", "S3CRET-9q");
  GameLib::PlayerPrefs_Set(key, 1234);
  GameLib::PlayerPrefs_Set(std::string(PlayerPrefsKey::KEY_ACCOUNT), "racer");
  EXPECT_EQ(GameLib::PlayerPrefs_GetString(key, "none"), "none");
  EXPECT_EQ(GameLib::PlayerPrefs_GetString(key + "77", "none"), "none");
  EXPECT_EQ(GameLib::PlayerPrefs_GetInt(key, -1), -1);
  EXPECT_EQ(GameLib::PlayerPrefs_GetString(std::string(PlayerPrefsKey::KEY_ACCOUNT), ""), "racer");
}

TEST_F(UiTest, DigestOfTheThreeValues) {
  // The values are joined without a separator and then hashed, so this is the well-known MD5 of
  // abc. Numbers join as their digits.
  EXPECT_EQ(GameLib::GetSafetyCheckMD5Hash({"a", "b", "c"}), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(GameLib::GetSafetyCheckMD5Hash({"ab", 7, ""}), GameLib::GetMD5Hash("ab7"));
  GameLib::State().DebugMode = true;
  EXPECT_EQ(GameLib::Object_LoadFromPool_Reset("NoPool", "thing", nullptr), nullptr);
  EXPECT_TRUE(host.LogContains("GameLib.Object_LoadFromPool_Reset() Load object failed!~ thing"));
}

}  // namespace
}  // namespace paddock::test
