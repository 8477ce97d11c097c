// The prologue: nine voiced lines that move on by themselves or by taps once the hint shows,
// the ambient beds, then the career-start story or the track tutorial race.
#include <algorithm>

#include "Other/ManagerSoundBLL.h"
#include "Story/StoryFixture.h"
#include "View/Prestory/PrestoryBLL.h"
#include "host/Analytics.h"
#include "sim/SimAnalytics.h"
#include "sim/SimRace.h"

namespace paddock::test {
namespace {

// The helpers read the prologue's own model and the simulated services. P() dereferences the
// screen, so it may be used only while Prologue() is not null; the prologue can close itself when
// a story loads a scene.
class PrologueTest : public StoryTest {
 protected:
  void OpenPrologue() {
    GameLib::LoadView("View_Prestory");
    ASSERT_TRUE(Prologue());
  }
  PrestoryBLL* Prologue() { return GameLib::FindScreen<PrestoryBLL>("View_Prestory"); }
  const PrestoryModel& P() { return Prologue()->state(); }
  bool TapPrologue() { return views().Click("View_Prestory", PrestoryBLL::next); }
  int Asked() {
    return static_cast<int>(
        std::count(trigger().asked.begin(), trigger().asked.end(), "IsTriggerOpenPve(-1, -1)"));
  }
  // An unchecked downcast, as in Events: it holds because the test host supplies the simulated
  // service. The count keeps growing through a test, so a second round must compare with an
  // earlier value.
  int Races() {
    return static_cast<sim::DriverLicenseService&>(host.Get<host::DriverLicenseService>()).goToRaceCalls;
  }
  const std::vector<std::string>& Events() {
    return static_cast<sim::SimAnalytics&>(host.Get<host::DataAmbush>()).events();
  }
  // Runs until line `line` shows; the seconds it took.
  double UntilLine(int line) {
    double start = host.realtimeSinceStartup();
    for (int frame = 0; frame < 30 * 60 && Prologue() && P().storyIndex < line; ++frame) host.RunFrames(1);
    return host.realtimeSinceStartup() - start;
  }
  bool Active(PrestoryModel::Sound s) { return P().tableSound[s]->gameObject->activeSelf(); }
  double Volume(PrestoryModel::Sound s) { return P().tableSound[s]->volume; }
};

TEST_F(PrologueTest, UntappedLinesFollowTheirVoicesThenTheTutorialRaceStarts) {
  bool cameraOff = false;
  // Set before opening, since the screen calls this action while it opens and then drops it.
  gv().table_action.action_daTing_showHideParentCamera = [&](bool on) { cameraOff = !on; };
  OpenPrologue();
  EXPECT_TRUE(cameraOff);
  EXPECT_FALSE(gv().table_action.action_daTing_showHideParentCamera);
  EXPECT_TRUE(P().objDialog->activeSelf());
  EXPECT_TRUE(GameLib::FindView("View_Prestory")->gameObject()->FindChild("Pool_Sound_Prestory"));
  EXPECT_EQ(P().storyIndex, 1);
  EXPECT_EQ(P().currName, "man01_movie_001");
  EXPECT_EQ(P().labelDialog->text, gv().storyText[0].line);
  EXPECT_TRUE(P().storyBack[0]->activeSelf());
  EXPECT_FALSE(P().storyBack[1]->activeSelf());
  EXPECT_TRUE(Active(PrestoryModel::chopper));
  EXPECT_DOUBLE_EQ(Volume(PrestoryModel::chopper), 0.8);
  // Line 1: a voice of 3.2 s (started 0.1 s late) and a pause of 0.5 s.
  EXPECT_NEAR(UntilLine(2), 3.8, 0.1);
  EXPECT_FALSE(Active(PrestoryModel::chopper));
  EXPECT_TRUE(Active(PrestoryModel::cheer));
  EXPECT_DOUBLE_EQ(Volume(PrestoryModel::cheer), 0.2);
  UntilLine(5);
  // Line 5: a voice of 3.6 s and a pause of 2 s.
  EXPECT_NEAR(UntilLine(6), 5.7, 0.1);
  EXPECT_DOUBLE_EQ(Volume(PrestoryModel::walk), 0.6);
  UntilLine(9);
  EXPECT_TRUE(Active(PrestoryModel::seawind));
  EXPECT_DOUBLE_EQ(Volume(PrestoryModel::seawind), 0.6);
  EXPECT_EQ(Asked(), 0);
  host.Advance(6);
  EXPECT_EQ(Asked(), 1);
  EXPECT_EQ(Races(), 1) << "no story: the track tutorial race";
  // More time after the end must not ask for the story a second time.
  host.Advance(10);
  EXPECT_EQ(Asked(), 1);
}

TEST_F(PrologueTest, TapsAreTakenOnceTheHintShowsAndACutVoiceAdvancesNothing) {
  // Voices of 4 s: the hint (fourth tick) comes while line 1's voice still plays.
  gv().storyText[0].voice = "Prestory_001";
  gv().storyText[1].voice = "Prestory_002";
  OpenPrologue();
  host.Advance(3.5);
  EXPECT_FALSE(P().isClickMark);
  TapPrologue();
  EXPECT_EQ(P().storyIndex, 1) << "no hint yet";
  // 3.5 + 0.55 = 4.05 s: just past the fourth tick at 4 s, and just before the voice ends at 4.1
  // s. The tap has to fall in that gap to cut a voice that is still playing.
  host.Advance(0.55);
  ASSERT_TRUE(P().isClickMark);
  EXPECT_TRUE(P().objButton->activeSelf());
  ASSERT_TRUE(TapPrologue());
  EXPECT_EQ(P().storyIndex, 2);
  EXPECT_EQ(P().currName, "Prestory_002");
  EXPECT_FALSE(P().objButton->activeSelf());
  EXPECT_FALSE(P().isClickMark);
  EXPECT_EQ(P().timerCount, 0);
  // Line 1's voice was cut: its end, a pause later, finds another voice current.
  host.Advance(1);
  EXPECT_EQ(P().storyIndex, 2);
  EXPECT_NEAR(UntilLine(3), 3.6, 0.1) << "line 2 runs its own voice and pause";
}

TEST_F(PrologueTest, WithSoundOffTheLinesMoveOnlyByTapsAndTheEndIsAskedOnce) {
  ManagerSoundBLL::SetState_SoundEffect(false);
  OpenPrologue();
  for (int line = 1; line <= 9; ++line) {
    SCOPED_TRACE(line);
    // The tick count starts again with each line: nothing is tappable at 3.5 s, and at 4.1 s the
    // fourth tick has brought the hint.
    host.Advance(3.5);
    EXPECT_EQ(P().storyIndex, line) << "no voice ends the line";
    host.Advance(0.6);
    ASSERT_TRUE(P().isClickMark);
    ASSERT_TRUE(TapPrologue());
  }
  EXPECT_EQ(Asked(), 1);
  // Taps after the ninth line must start neither a second query nor a second race.
  for (int tap = 0; tap < 3; ++tap) TapPrologue();
  EXPECT_EQ(Asked(), 1);
  EXPECT_EQ(Races(), 1);
}

TEST_F(PrologueTest, TheCareerStartStoryPlaysAndReleasesThePrologueOnlyWhenItLoadsAScene) {
  for (bool loadsScene : {true, false}) {
    SCOPED_TRACE(loadsScene);
    views().ReleaseAllViewExclude({});
    std::vector<Row> rows;
    // The scene row is the only difference between the two rounds, so it alone decides whether the
    // prologue is released while the story plays.
    if (loadsScene) rows.push_back({.action = A(AT::LoadScene), .p1 = "Map_PDK_DaTing"});
    rows.push_back({.action = A(AT::CreateDialog), .p1 = "d"});
    Story(loadsScene ? "31" : "32", rows);
    trigger().Clear();
    Bind("IsTriggerOpenPve", {"-1", "-1"}, {loadsScene ? 31 : 32});
    ManagerSoundBLL::SetState_SoundEffect(false);
    OpenPrologue();
    for (int line = 1; line <= 9; ++line) {
      host.Advance(4.1);
      TapPrologue();
    }
    host.Advance(1);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Events().back(), PrestoryBLL::kStartEvent);
    EXPECT_EQ(Prologue() == nullptr, loadsScene);
    // Taken before the story's last tap, because the first round's race is still in the count
    // during the second.
    int races = Races();
    ASSERT_TRUE(Tap());
    host.Drain();
    EXPECT_FALSE(Playing());
    EXPECT_EQ(Events().back(), PrestoryBLL::kEndEvent);
    EXPECT_EQ(Races(), races + 1) << "then the track tutorial race";
    ManagerSoundBLL::SetState_SoundEffect(true);
  }
}

}  // namespace
}  // namespace paddock::test
