// The show-room loop on real time: transform, jets and restore for a car that transforms,
// jets alone for one that does not, and the ways the loop ends.
#include "Presentation/PresentationFixture.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameAniCtl.h"
#include "Tools/GameAniModel.h"

namespace paddock::test {
namespace {

// Steps a car's show-room loop through real time and checks at chosen seconds which jets are on
// and which clip was started last. Car loads the model, hangs a hidden part jet holder on it and
// notes the time in start; At then moves the clock to an offset from that moment. The loop
// therefore has to be started right after Car, and the offsets within a case must rise.
class ShowRoomTest : public PresentationTest {
 protected:
  host::GameObjectPtr Car(int64_t carId) {
    host::GameObjectPtr car;
    CarGenerateTools::LoadCar(
        carId, true, false, [&](const host::GameObjectPtr& c, const host::Value&) { car = c; }, {}, "",
        nullptr);
    // The load callback must have run within these frames, as the next statement uses the car.
    host.RunFrames(3);
    // A part jet holder as the dressing hangs it (hidden).
    car->FindChild("Models")
        ->FindChild("leftN2")
        ->AddChild("gua_leftN2_1")
        ->AddChild("EffectTempGuaDian")
        ->SetActive(false);
    start = host.realtimeSinceStartup();
    return car;
  }
  void At(double seconds) { host.Advance(start + seconds - host.realtimeSinceStartup()); }
  static int AnchorJets(host::GameObject& car) {
    int n = 0;
    for (auto& c : car.children()) n += c->name() == "N2GasJet" && !c->destroyed();
    return n;
  }
  static bool PartJetsOn(host::GameObject& car) {
    return GameLib::GetTransFromRoot("EffectTempGuaDian", &car)[0]->activeSelf();
  }
  static std::string LastClip(host::GameObject& car) {
    auto& played = car.GetComponent<host::Animation>()->played();
    // Tells which clip was started last, not whether it still runs, so a finished restore clip is
    // still reported at 12.6 s.
    return played.empty() ? "" : played.back();
  }
  double start = 0;
};

TEST_F(ShowRoomTest, ATransformingCarCyclesTransformJetsAndRestore) {
  auto car = Car(1004);
  GameAniCtl::Start_CarAnimation(car);
  EXPECT_EQ(car->GetComponent<host::CarAnimationController>()->carStateCalls, std::vector<bool>{false});
  struct Step {
    double at;
    int anchors;
    bool partJets;
    const char* clip;
  };
  // transform 2.0 s, restore 1.5 s
  for (const Step& s : {Step{2.9, 0, false, ""}, Step{3.1, 2, false, "PDK_bian"},
                        Step{5.1, 2, true, "PDK_bian"}, Step{8.1, 0, false, "PDK_huanyuan"},
                        Step{12.6, 0, false, "PDK_huanyuan"}, Step{15.7, 2, false, "PDK_bian"}}) {
    At(s.at);
    EXPECT_EQ(AnchorJets(*car), s.anchors) << s.at;
    EXPECT_EQ(PartJetsOn(*car), s.partJets) << s.at;
    EXPECT_EQ(LastClip(*car), s.clip) << s.at;
  }
}

TEST_F(ShowRoomTest, AnOrdinaryCarShowsJetsAndKeepsItsPartJetsOn) {
  auto car = Car(1001);
  GameAniCtl::Start_CarAnimation(car);
  // Each row is time, anchor jets and part jets. At 6.1 s the anchor jets are gone while the part
  // jets stay on into the next round.
  for (auto [at, anchors, partJets] : std::vector<std::tuple<double, int, bool>>{
           {3.1, 2, false}, {4.1, 2, true}, {6.1, 0, true}, {9.2, 2, true}}) {
    At(at);
    EXPECT_EQ(AnchorJets(*car), anchors) << at;
    EXPECT_EQ(PartJetsOn(*car), partJets) << at;
    if (anchors) {
      // Shown anchor jets carry the nitro effect once it is in.
      host::GameObject* jet = car->FindChild("N2GasJet");
      EXPECT_TRUE(jet->activeSelf());
      EXPECT_EQ(jet->localPosition, (host::Vector3{-0.4, 0.3, -2.1}));
      EXPECT_NE(jet->FindChild("effect_PDK_dapen_A_low"), nullptr) << at;
    }
  }
}

TEST_F(ShowRoomTest, StopWithResetBringsTheRestPoseAndEndsTheTiming) {
  auto car = Car(1004);
  GameAniCtl::Start_CarAnimation(car);
  At(6);
  ASSERT_TRUE(PartJetsOn(*car));
  GameAniCtl::Stop_CarAnimation(true);
  EXPECT_FALSE(PartJetsOn(*car));
  EXPECT_EQ(AnchorJets(*car), 0);
  EXPECT_EQ(LastClip(*car), "PDK_idle");
  // Well past 15.7 s, when a running loop would have started its second transform, so the
  // unchanged idle clip shows that no timing is left.
  At(30);
  EXPECT_EQ(LastClip(*car), "PDK_idle");
  EXPECT_EQ(AnchorJets(*car), 0);
}

TEST_F(ShowRoomTest, ANewLoopEndsTheOldOnesTimingAndACarWithoutAnimationStartsNone) {
  auto first = Car(1004);
  GameAniCtl::Start_CarAnimation(first);
  At(3.1);
  ASSERT_EQ(AnchorJets(*first), 2);
  auto plain = host::GameObject::Create("no animation");
  GameAniCtl::Start_CarAnimation(plain);
  // The car without an animation gets no countdown of its own, yet starting it still ends the
  // first car's, whose restore would have been due by 8.1 s.
  EXPECT_EQ(Client::Current().Get<GameAniModel>().CarCountTime, -1);
  At(40);
  EXPECT_EQ(AnchorJets(*first), 2);  // kept what it had
  EXPECT_EQ(LastClip(*first), "PDK_bian");
}

}  // namespace
}  // namespace paddock::test
