// The sound service on the sim: music channel and track changes with the bundle kept for
// three seconds, pooled effects with ids, callbacks and the sweep, story lines on game time,
// the mascot's lines and voice effects with their play types.
#include <functional>

#include "Framework/GameValue.h"
#include "Other/ManagerSoundBLL.h"
#include "Presentation/PresentationFixture.h"
#include "host/Tools.h"

namespace paddock::test {
namespace {

namespace S = ManagerSoundBLL;

// Drives the sound service through its functions and checks its shared state together with the
// sim's pools, bundles and audio sources. SetUp calls New after the base set-up, so each case
// begins with a fresh service. Time matters throughout: At moves to an absolute real time for the
// music timers, while Advance lets effects, voices and story lines run out. Finish callbacks
// append to a local list or raise a counter, which shows both whether and when they ran.
class SoundTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    S::New();
  }
  // Usable once a BackMusic_Play call has taken the channel object from its pool; before that, and
  // when the pool has no such object, audioBack is empty and must not be read through this.
  host::AudioSource& Channel() { return *S::State().audioBack; }
  bool Loaded(const std::string& track) { return memory().IsLoaded("Sound_" + track); }
  // Real seconds since the case's start.
  void At(double seconds) { host.Advance(seconds - host.realtimeSinceStartup()); }
};

TEST_F(SoundTest, MusicPlaysOnThePooledChannelAndObeysTheSwitch) {
  S::BackMusic_Play("Music_Back_02", 0.8, false);
  EXPECT_EQ(S::State().currentTrack, "Music_Back_02");
  ASSERT_TRUE(S::State().audioBack);
  EXPECT_TRUE(Channel().isPlaying());
  EXPECT_EQ(Channel().clip->name, "Music_Back_02");
  EXPECT_EQ(Channel().volume, 0.8);
  EXPECT_FALSE(Channel().loop);
  EXPECT_EQ(pools().SpawnCount("Sound_Shared", "Back_Music"), 1);
  EXPECT_TRUE(engine().IsKeptOnLoad(*S::State().audioBackObject));

  // The same track again only sets the volume.
  int plays = Channel().PlayCount();
  S::BackMusic_Play("Music_Back_02", 0.5);
  EXPECT_EQ(Channel().PlayCount(), plays);
  EXPECT_EQ(Channel().volume, 0.5);
  EXPECT_FALSE(Channel().loop);

  S::OnApplicationPause();
  EXPECT_FALSE(Channel().isPlaying());
  S::OnApplicationResume();
  EXPECT_TRUE(Channel().isPlaying());

  S::SetState_SoundBack(false);
  EXPECT_FALSE(Channel().isPlaying());
  EXPECT_FALSE(S::State().currentTrack);
  // A request made while music is off is dropped, not remembered, so switching on again picks a
  // random track instead of this one.
  S::BackMusic_Play("Music_Back_03");
  EXPECT_FALSE(S::State().currentTrack);  // nothing while music is off
  S::SetState_SoundBack(true);            // on again: a random track at once
  ASSERT_TRUE(S::State().currentTrack);
  EXPECT_EQ(Channel().volume, 0.5);
  EXPECT_TRUE(Channel().loop);
}

TEST_F(SoundTest, UnforcedReshufflesAreTenSecondsApartAndForcedOnesDoNotMoveTheGuard) {
  At(1);
  S::BackMusic_Random();
  S::BackMusic_Stop();
  At(6);
  S::BackMusic_Random();
  EXPECT_FALSE(S::State().currentTrack);
  // Forcing ignores the guard set at 1 s and leaves it there. The next free reshuffle is therefore
  // due at 1 + 10 = 11 s, between the two tries below; had this call moved the guard to 6 s, the
  // try at 11.1 s would be refused until 16 s.
  S::BackMusic_Random(true);
  EXPECT_TRUE(S::State().currentTrack);
  S::BackMusic_Stop();
  At(10.9);
  S::BackMusic_Random();
  EXPECT_FALSE(S::State().currentTrack);  // still within 10 s of the first
  At(11.1);
  S::BackMusic_Random();
  EXPECT_TRUE(S::State().currentTrack);
}

TEST_F(SoundTest, AStoppedTrackKeepsItsBundleThreeSecondsAfterTheLastStopOrReuse) {
  // Stopping at 1 s would let the bundle go at 4 s, but the reuse at 3 s cancels that. The change
  // of track at 4 s starts a new wait, which ends at 4 + 3 = 7 s, between the checks at 6.9 and
  // 7.1 s.
  S::BackMusic_Play("Music_Back_01");
  At(1);
  S::BackMusic_Stop();
  At(3);
  S::BackMusic_Play("Music_Back_01");  // within 3 s: reused, not loaded again
  EXPECT_EQ(memory().LoadCount("Sound_Music_Back_01"), 1);
  EXPECT_TRUE(Channel().isPlaying());
  At(4);
  S::BackMusic_Play("Music_Back_04");  // stops 01: 3 more seconds for it
  At(6.9);
  EXPECT_TRUE(Loaded("Music_Back_01"));
  At(7.1);
  EXPECT_FALSE(Loaded("Music_Back_01"));
  EXPECT_TRUE(Loaded("Music_Back_04"));
  EXPECT_EQ(S::State().table_soundBackName_delete["Music_Back_01"], 0);
}

TEST_F(SoundTest, EffectsGetIdsFinishAtTheSweepAndGoBackToTheirPool) {
  std::vector<std::string> finished;
  auto cb = [&](const host::Value& ud) { finished.push_back(ud.asString()); };
  int64_t a = S::SoundEffect_Play("Sound_2D_ButtonClick", "Sound_Shared", cb, nullptr, host::Value("a"));
  // Long enough to be still playing when it is removed by id, so its return to the pool comes from
  // the removal and not from its end.
  pools().DefineSound("Sound_Story_Effect", "Long_Hit", 5);
  int64_t b = S::SoundEffect_Play("Long_Hit", "Sound_Story_Effect", cb, nullptr, host::Value("b"));
  EXPECT_EQ(a, 101);
  EXPECT_EQ(b, 102);
  host.Advance(0.5);
  EXPECT_TRUE(finished.empty());  // the click has ended; its callback waits for the sweep
  // Brings the total to 1.1 s, past the first sweep. The click is called back and returned there,
  // while the longer effect is left alone.
  host.Advance(0.6);
  EXPECT_EQ(finished, std::vector<std::string>{"a"});
  EXPECT_EQ(pools().returns(), std::vector<std::string>{"Sound_Shared/Sound_2D_ButtonClick"});
  // Removed by id: stopped and handed back now, its callback at the next sweep.
  S::SoundEffect_Remove(b);
  EXPECT_EQ(pools().returns().back(), "Sound_Story_Effect/Long_Hit");
  host.Advance(1.05);
  EXPECT_EQ(finished, (std::vector<std::string>{"a", "b"}));
  // Handed back once: the sweep does not hand back what was removed.
  EXPECT_EQ(std::count(pools().returns().begin(), pools().returns().end(), "Sound_Story_Effect/Long_Hit"), 1);
  EXPECT_LE(S::State().list_soundEffect_buffer.size(), 3u);

  // Ids run up to 100000 and then start over at 100, so an old id can come round again. The value
  // 0 stays outside that range and means that nothing was played.
  S::State().iCounter_id = 99999;
  EXPECT_EQ(S::SoundEffect_Play("Sound_2D_ButtonClick", "Sound_Shared"), 100000);
  EXPECT_EQ(S::SoundEffect_Play("Sound_2D_ButtonClick", "Sound_Shared"), 100);
}

TEST_F(SoundTest, AFinishCallbackMayClearTheListDuringTheSweep) {
  int calls = 0;
  S::SoundEffect_Play("Sound_2D_ButtonClick", "Sound_Shared", [&](const host::Value&) {
    ++calls;
    // Empties the list while the sweep is working through it, so the sweep must not depend on the
    // list staying as it was. The second effect still has to get its callback in this same pass
    // and go back to its pool, which gives two calls and no active objects.
    S::SoundEffect_ClearList();
  });
  S::SoundEffect_Play("Sound_Story_Hit", "Sound_Story_Effect", [&](const host::Value&) { ++calls; });
  host.Advance(1.1);
  EXPECT_EQ(calls, 2);  // the running sweep finished the cleared one too
  EXPECT_EQ(pools().ActiveCount(), 0);
  EXPECT_TRUE(S::State().list_soundEffect_main.empty());
}

TEST_F(SoundTest, WithEffectsOffNothingPlaysAndNoCallbackEverRuns) {
  S::SetState_SoundEffect(false);
  EXPECT_FALSE(host.Get<host::ConstValue>().isSoundEffectOn);
  int calls = 0;
  auto cb = [&](const host::Value&) { ++calls; };
  EXPECT_EQ(S::SoundEffect_Play("Sound_2D_ButtonClick", "Sound_Shared", cb), 0);
  S::PlayStoryTalk("Talk_001", nullptr, cb);
  // A real parent is passed because a null one raises an error of its own; here the switch alone
  // should stop the line.
  S::PlayStoryTalkFromAB("Line_01", &engine().SceneRoot(), cb);
  S::PlayMavoTalk(S::Click);
  EXPECT_EQ(S::VoiceEffect_Play("Guide_Voice_01", "Sound_Guide", 1), nullptr);
  host.Advance(10);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(pools().spawns().empty());
}

TEST_F(SoundTest, AnEffectMissingFromItsPoolStopsWithAnError) {
  try {
    S::SoundEffect_Play("Nope", "Sound_Shared");
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "ManagerSoundBLL.SoundEffect_Play() can not find sound effect Nope");
  }
  // A missing voice is logged and gives null where a missing effect throws, so callers of
  // VoiceEffect_Play have to check the result.
  EXPECT_EQ(S::VoiceEffect_Play("Nope", "Sound_Guide", 2), nullptr);
  EXPECT_TRUE(host.LogContains("ManagerSoundBLL.VoiceEffect_Play() can not find Voice effect Nope"));
}

TEST_F(SoundTest, MissingPoolObjectsStopWithAnErrorNamingThem) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* error;
  };
  pools().Undefine("Sound_Story_Talk", "Talk_001");
  // All four clips must go, because the first one played is picked at random and a single one left
  // could be found.
  for (const char* clip : {"bird01_push_001", "bird01_push_002", "bird01_push_003", "bird01_push_004"})
    pools().Undefine("Sound_Mavo", clip);
  const std::vector<Case> cases{
      {"story line", [] { S::PlayStoryTalk("Talk_001", nullptr, nullptr); },
       "ManagerSoundBLL.PlayStoryTalk() can not find story talk Talk_001"},
      {"mascot clip", [] { S::PlayMavoTalk(S::Click); },
       "ManagerSoundBLL.PlayMavoTalk() can not find bird01_push_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      // Compares the start of the message only, since the number of the mascot clip at its end
      // varies with the random pick.
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
  }
  // A line that could not start must not leave the service marked as playing.
  EXPECT_FALSE(S::State().storyTalk.isPlaying);
}

TEST_F(SoundTest, AMissingMusicBundleOrChannelLeavesTheMusicSilent) {
  memory().SetMissing("Sound_Music_Back_02");
  S::BackMusic_Play("Music_Back_02");
  EXPECT_TRUE(host.LogContains("ManagerSoundBLL.BackMusic_Play() no music bundle Sound_Music_Back_02"));
  EXPECT_EQ(S::State().currentTrack, "Music_Back_02") << "the failed track stays current";
  EXPECT_FALSE(Channel().isPlaying());
  // The next track plays on the same channel.
  S::BackMusic_Play("Music_Back_03");
  EXPECT_TRUE(Channel().isPlaying());
  EXPECT_EQ(Channel().clip->name, "Music_Back_03");

  // No channel object in the pool: only the line.
  S::New();
  pools().Undefine("Sound_Shared", "Back_Music");
  S::BackMusic_Play("Music_Back_03");
  EXPECT_TRUE(host.LogContains("ManagerSoundBLL.Play_BackMusic() audioBack is nil!~"));
  EXPECT_FALSE(S::State().audioBack);
  EXPECT_FALSE(S::State().currentTrack);
}

TEST_F(SoundTest, VoicePlayTypesDecideWhatPlaysBeside) {
  struct Case {
    std::vector<int> before;  // voices already playing, by play type
    int type;
    bool plays;
    size_t registeredAfter;
  };
  // Type 0 is refused beside two running voices, and type 1 removes them and plays alone. Type 2
  // joins what is playing, so one voice becomes two. Type 3 plays when nothing else does and is
  // refused beside a single voice. Type 4 is refused while another 4 plays, but replaces voices of
  // type 2, so two become one.
  for (const Case& c : std::vector<Case>{{{2, 2}, 0, false, 2},
                                         {{2, 2}, 1, true, 1},
                                         {{2}, 2, true, 2},
                                         {{2}, 3, false, 1},
                                         {{}, 3, true, 1},
                                         {{4}, 4, false, 1},
                                         {{2, 2}, 4, true, 1}}) {
    S::VoiceEffect_RemoveAll();
    for (int t : c.before) ASSERT_TRUE(S::VoiceEffect_Play("Guide_Voice_01", "Sound_Guide", t));
    host::GameObjectPtr v = S::VoiceEffect_Play("Guide_Voice_02", "Sound_Guide", c.type);
    EXPECT_EQ(v != nullptr, c.plays) << "type " << c.type;
    EXPECT_EQ(S::State().table_VoiceEffect_main.size(), c.registeredAfter) << "type " << c.type;
    if (v) {
      auto* voice = v->GetComponent<host::VoiceEffect>();
      // The table is keyed by the id stored in the voice component, so both must agree for the
      // voice to be found again.
      EXPECT_EQ(S::State().table_VoiceEffect_main.count(voice->iId), 1u);
    }
  }
  // A voice that has ended hands itself back.
  S::VoiceEffect_RemoveAll();
  host::GameObjectPtr v = S::VoiceEffect_Play("Guide_Voice_03", "Sound_Guide", 2);
  host.Advance(2.1);
  EXPECT_TRUE(S::State().table_VoiceEffect_main.empty());
  EXPECT_FALSE(v->activeSelf());
}

TEST_F(SoundTest, StoryLinesRunOnGameTimeAndANewLineEndsTheOldOne) {
  std::vector<std::string> ended;
  auto cb = [&](const host::Value& ud) { ended.push_back(ud.asString()); };
  host.setTimeScale(0.5);
  S::PlayStoryTalk("Talk_001", nullptr, cb, host::Value("one"));
  // Kept now because the second line replaces the source in the shared state, and the check that
  // the old one was stopped needs it.
  auto* first = S::State().storyTalk.audioSource;
  S::PlayStoryTalk("Talk_002", nullptr, cb, host::Value("two"));
  EXPECT_EQ(ended, std::vector<std::string>{"one"});
  EXPECT_FALSE(first->isPlaying());
  host.Advance(4.9);  // 2.5 s of game time at half speed
  EXPECT_EQ(ended.size(), 1u);
  // Now 5.1 s of real time, or 2.55 s of game time, have passed. The earlier check stood at 4.9 x
  // 0.5 = 2.45 s, just short of the end.
  host.Advance(0.2);
  EXPECT_EQ(ended, (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(S::State().storyTalk.isPlaying);
  S::StopStoryTalk();  // nothing playing: no second call
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(SoundTest, BundleLinesLoadPlayAndReleaseTheirBundle) {
  std::vector<std::string> ended;
  auto cb = [&](const host::Value& ud) { ended.push_back(ud.asString()); };
  try {
    S::PlayStoryTalkFromAB("Line_01", nullptr, cb);
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "ManagerSoundBLL.PlayStoryTalkFromAB() transParent is nil!~");
  }
  host::GameObjectPtr stage = host::GameObject::Create("stage");
  // The last argument is the folder in front of the bundle name, giving Story/Talk/Line_01. The
  // load takes frames, so the line appears under its parent after the two below.
  S::PlayStoryTalkFromAB("Line_01", stage.get(), cb, host::Value("line"), "Story");
  host.RunFrames(2);
  ASSERT_NE(stage->FindChild("Line_01"), nullptr);
  EXPECT_TRUE(memory().IsLoaded("Story/Talk/Line_01"));
  host.Advance(3.1);
  EXPECT_EQ(ended, std::vector<std::string>{"line"});
  EXPECT_FALSE(memory().IsLoaded("Story/Talk/Line_01"));

  // A line whose bundle is missing lets its caller go on.
  memory().SetMissing("Story/Talk/Line_02");
  S::PlayStoryTalkFromAB("Line_02", stage.get(), cb, host::Value("missing"), "Story");
  host.RunFrames(2);
  EXPECT_EQ(ended.back(), "missing");

  S::PlayStoryTalkFromAB("Line_03", stage.get(), cb, host::Value("stopped"), "Story");
  host.RunFrames(2);
  // Stopping early ends the line as its natural end would: the callback runs and the bundle is
  // released, both before this call returns.
  S::StopStoryTalkFromAB();
  EXPECT_EQ(ended.back(), "stopped");
  EXPECT_FALSE(memory().IsLoaded("Story/Talk/Line_03"));
}

TEST_F(SoundTest, MascotLinesCycleFromARandomStart) {
  std::vector<std::string> lines;
  // Nine plays cover the rest of the first cycle and the whole run after it for each possible
  // start. If the first clip is 3, the second is 4, the third begins a new cycle at any clip, and
  // the order is then checked up to 4.
  for (int i = 0; i < 9; ++i) {
    S::PlayMavoTalk(S::Click);
    lines.push_back(pools().spawns().back());
  }
  // Reads the last character of the spawn record as the clip number, which works because the
  // numbers have one digit.
  auto clip = [](const std::string& spawn) { return spawn.back() - '0'; };
  int start = clip(lines[0]);
  for (int i = 1; i < 5 - start; ++i) EXPECT_EQ(clip(lines[i]), start + i) << i;
  // After the fourth clip of the kind a new cycle begins, then runs in order to 4.
  int restart = clip(lines[5 - start]);
  // Stops once clip 4 has been seen, since the clip after it is again a random start and has no
  // fixed successor to check.
  for (int i = 5 - start + 1; i < 9 && clip(lines[i - 1]) < 4; ++i)
    EXPECT_EQ(clip(lines[i]), clip(lines[i - 1]) + 1);
  EXPECT_GE(restart, 1);
  // A later line stops the last one of either kind.
  host::AudioSource* last = S::State().mavo[S::Click].audioSource;
  // The first of these calls has to silence the click line although it is of the other kind.
  S::PlayMavoTalk(S::Select);
  S::PlayMavoTalk(S::Select);
  EXPECT_FALSE(last->isPlaying());
  EXPECT_EQ(pools().spawns().back().rfind("Sound_Mavo/bird01_choice_", 0), 0u);
}

}  // namespace
}  // namespace paddock::test
