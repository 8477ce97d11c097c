// The sound manager's switches: read from the preferences when it is created, copied into the
// host's settings, and nothing plays before it exists.
#include <gtest/gtest.h>

#include "Data/PlayerPrefsKey.h"
#include "Other/ManagerSoundBLL.h"
#include "Support/SimFixture.h"
#include "host/Race.h"
#include "host/Tools.h"
#include "sim/SimTools.h"

namespace paddock::test {
namespace {

// Creates the sound manager on a host with known preferences and follows its switches, its current
// track and its call record. New() reads the preferences and passes the switches on, and may be
// called again on a live manager. Before the first New() the play calls just write to the log. The
// tests judge playback by currentTrack, so they stop the music before trying whether the next call
// starts it.
class SoundManagerTest : public SimTest {
 protected:
  host::GlobalData global;
  // The host works on this very object: the tests read from it what New() wrote to the settings.
  void SetUp() override { host.Provide<host::GlobalData>(global); }
};

TEST_F(SoundManagerTest, SwitchesComeFromThePreferencesOneOrAbsentMeaningOn) {
  struct Case {
    std::optional<int> music, effects;
    bool musicOn, effectsOn;
  };
  // A missing value or 1 means on, and anything else means off, including 2 and -1. A test for
  // non-zero would get those two wrong.
  for (const Case& c : std::vector<Case>{{std::nullopt, std::nullopt, true, true},
                                         {0, 1, false, true},
                                         {1, 2, true, false},
                                         {-1, 0, false, false}}) {
    auto& tools = sim::ScriptTools(host);
    // The rows share one host, so a value from the row before would hide the case where the
    // preference is absent.
    tools.PlayerPrefs_DeleteKey(std::string(PlayerPrefsKey::KEY_BACKMUSIC));
    tools.PlayerPrefs_DeleteKey(std::string(PlayerPrefsKey::KEY_SOUNDEFFECT));
    if (c.music) tools.PlayerPrefs_Set(std::string(PlayerPrefsKey::KEY_BACKMUSIC), *c.music);
    if (c.effects) tools.PlayerPrefs_Set(std::string(PlayerPrefsKey::KEY_SOUNDEFFECT), *c.effects);
    ManagerSoundState& s = ManagerSoundBLL::New();
    EXPECT_EQ(s.backgroundMusicOn, c.musicOn);
    EXPECT_EQ(s.soundEffectOn, c.effectsOn);
    EXPECT_EQ(global.GameSettings.backgroundMusicOn, c.musicOn);
    EXPECT_EQ(global.GameSettings.soundEffectOn, c.effectsOn);
  }
}

TEST_F(SoundManagerTest, NothingPlaysBeforeNewAndTheEffectSwitchReachesTheHost) {
  ManagerSoundBLL::BackMusic_Random(true);
  ManagerSoundBLL::SoundEffect_Play("Sound_2D_ButtonClick", "Sound_Shared");
  EXPECT_FALSE(ManagerSoundBLL::Exists());
  // The state can be read before New() and shows no track, so the ignored calls left nothing
  // behind to start later.
  EXPECT_FALSE(ManagerSoundBLL::State().currentTrack.has_value());
  EXPECT_TRUE(host.LogContains("before the sound manager exists"));

  ManagerSoundBLL::New();
  ManagerSoundBLL::SetState_SoundEffect(false);
  EXPECT_FALSE(host.Get<host::ConstValue>().isSoundEffectOn);
  ManagerSoundBLL::SetState_SoundBack(true);
  // Switching the music on also starts a track; no separate play call is needed.
  EXPECT_TRUE(ManagerSoundBLL::State().currentTrack.has_value());
  ManagerSoundBLL::BackMusic_Stop();
  EXPECT_FALSE(ManagerSoundBLL::State().currentTrack.has_value());
}

// A client lives for hours of clicks: the call record is off unless a test asks for it, and
// then holds only the newest calls.
TEST_F(SoundManagerTest, TheCallRecordIsKeptOnlyWhenAskedForAndOnlyTheNewest) {
  ManagerSoundBLL::New();
  auto& s = ManagerSoundBLL::State();
  for (int i = 0; i < 10; ++i) ManagerSoundBLL::OnApplicationPause();
  EXPECT_TRUE(s.calls.empty());
  s.recordCalls = true;
  // Three times the limit makes sure that old entries are pushed out. The switch call after the
  // loop is then the newest entry, and the size stays exactly at the limit.
  for (size_t i = 0; i < 3 * ManagerSoundModel::kCallsKept; ++i) ManagerSoundBLL::OnApplicationPause();
  ManagerSoundBLL::SetState_SoundEffect(false);
  ASSERT_EQ(s.calls.size(), ManagerSoundModel::kCallsKept);
  EXPECT_EQ(s.calls.front(), "OnApplicationPause");
  EXPECT_EQ(s.calls.back(), "SetState_SoundEffect off");
  ManagerSoundBLL::New();
  // The reference taken before New() still shows the live state, and recordCalls stays on.
  EXPECT_EQ(s.calls.back(), "New music=on effects=on") << "a new service keeps the record going";
}

TEST_F(SoundManagerTest, UnforcedRandomMusicAtMostOncePerTenRealSeconds) {
  ManagerSoundBLL::New();
  ManagerSoundBLL::BackMusic_Random();
  ManagerSoundBLL::BackMusic_Stop();
  host.Advance(5);
  // Five seconds have passed since the first unforced call, which is less than ten.
  ManagerSoundBLL::BackMusic_Random();  // too soon: ignored
  EXPECT_FALSE(ManagerSoundBLL::State().currentTrack.has_value());
  ManagerSoundBLL::BackMusic_Random(true);  // forced: plays
  EXPECT_TRUE(ManagerSoundBLL::State().currentTrack.has_value());
  ManagerSoundBLL::BackMusic_Stop();
  host.Advance(5.1);
  // It is now 10.1 seconds after the first unforced call but only 5.1 after the forced one. The
  // track starts, so a forced play does not begin the ten-second wait again.
  ManagerSoundBLL::BackMusic_Random();
  EXPECT_TRUE(ManagerSoundBLL::State().currentTrack.has_value());
}

}  // namespace
}  // namespace paddock::test
