// The story stage on the stand-in host: roots, NPCs and their builds, clips, portrait
// cameras, head symbols, faces, items, cars, effects, titles, narration, scene objects,
// waits, the way into the garage, content errors, late arrivals and the clean-up.
#include <string>
#include <vector>

#include "Framework/GameValue.h"
#include "Story/StoryFixture.h"
#include "Tools/CarGenerateTools.h"
#include "host/Engine.h"
#include "host/Models.h"
#include "host/Story.h"
#include "host/Ui.h"
#include "sim/SimEngine.h"
#include "sim/SimMemory.h"
#include "sim/SimModels.h"
#include "sim/SimStoryStage.h"

namespace paddock::test {
namespace {

// The helpers below hang their objects under this root, so a list that uses them loads it first; a
// row naming a root that is not loaded ends in an error.
constexpr const char* kRoot = "StoryRoot_Test";
// The "1" in p2 makes the root the main one. A root loaded without it stands aside until
// SetMainStoryRoot names it.
const Row kLoadRoot = {.action = A(AT::LoadStoryRoot), .p1 = kRoot, .p2 = "1"};

// Row that creates an NPC: p1 is the id later rows call it by, p2 the code its data is found
// under, p3 and p4 the root and the anchor. "0" as the shown flag hides it, while an empty flag or
// one that is not a number shows it.
Row Npc(const std::string& id, const std::string& code, const std::string& anchor = "Npc_Point_1",
        const std::string& shown = "", int autoRun = 0) {
  return {.action = A(AT::CreateNpc),
          .p1 = id,
          .p2 = code,
          .p3 = kRoot,
          .p4 = anchor,
          .ps = shown,
          .autoRun = autoRun};
}

// Row that creates a car. The shown flag is "1" unless given, unlike that of Npc, which is empty.
Row Car(const std::string& id, const std::string& body, const std::string& anchor,
        const std::string& shown = "1") {
  return {.action = A(AT::CreateCar), .p1 = id, .p2 = body, .p3 = kRoot, .p4 = anchor, .ps = shown};
}

// Row that loads an effect. The kind decides where its anchor is looked for: "1" among the car
// points, "2" among the NPC points, "3" among the effect points. The path goes into ps, since p1
// to p4 are taken.
Row Effect(const std::string& id, const std::string& kind, const std::string& anchor,
           const std::string& path) {
  return {.action = A(AT::LoadEffect), .p1 = id, .p2 = kind, .p3 = kRoot, .p4 = anchor, .ps = path};
}

// Row that puts a prefab on a bone of an NPC, shown at once. The id names the item in the NPC's
// own table.
Row Item(const std::string& id, const std::string& npc, const std::string& prefab, const std::string& bone) {
  return {.action = A(AT::LoadNpcItem), .p1 = id, .p2 = npc, .p3 = prefab, .p4 = bone, .ps = "1"};
}

// Fixture for the stage tests. Play() starts a list of rows as a new story and Close() ends it, so
// one test can run several stories in turn; between the two, M() gives the records the rows have
// created.
class StageTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    StagePrefab();
  }
  // Plays the rows as story `id` from career level 1-1 and lets builds and loads arrive.
  void Play(const std::vector<Row>& rows, double settle = 0.2) {
    // Each call takes a new id, so a second list in the same test does not mix with the rows of
    // the first.
    const std::string id = std::to_string(++stories_);
    Story(id, rows);
    trigger().Clear();
    Bind("IsTriggerOpenPve", {"1", "1"}, {std::stoll(id)});
    // The finish callback releases the story, so a list that runs to its end cleans up by itself.
    ASSERT_TRUE(Open(1, 1, {}, [](const host::Value&) { StoryManager::Release(false, true); }));
    ASSERT_TRUE(Playing());
    // With a settle time of 0 the builds are still under way when Play() returns; tests that look
    // at requests waiting for a model rely on that.
    host.Advance(settle);
    host.Drain();
  }
  void DumpLog() {
    for (const auto& l : host.log()) std::fprintf(stderr, "LOG %s\n", l.c_str());
  }
  // Ends the story whether or not its screen is still there: a list that ran to its end has no
  // player left to destroy.
  void Close() {
    if (Player()) Player()->DestroySelf();
    StoryManager::Release(false, true);
    host.Drain();
  }
  // at() throws for an id that no row has created, so a wrong id ends the test instead of adding
  // an empty record.
  StoryNpcRecord& NpcRec(const std::string& id) { return M().table_npc.at(id); }
  // Looks under the character root, which holds the NPC points. The root must be loaded, or at()
  // throws.
  host::GameObject* Anchor(const std::string& name) {
    return M().table_storyRootGroup.at(kRoot).objCharacterRoot->FindChild(name);
  }
  sim::SimFigures& figures() { return sim::SimFigures::Of(host); }
  sim::SimMemory& memory() { return sim::Memory(host); }
  int stories_ = 0;
};

// Creates "n" in different ways and compares the finished record. The NPC's own model (objSelf)
// hangs on the anchor (objRoot), and showing or hiding works on the anchor.
TEST_F(StageTest, CreateNpcByIdCodeShownFlagAnchorAndSex) {
  struct Case {
    const char* what;
    std::vector<Row> rows;  // the last creates "n"
    bool built;
    bool shown;
    std::string eye;  // the default eye after the build
    int builds;       // figures asked for
  };
  // In the last case the second row reuses the id "n": the flag "0" hides the NPC, but the eye
  // stays 20010 instead of the rival's 10010, the anchor stays the first one, and a single figure
  // is asked for.
  const Case cases[] = {
      {"a table NPC, empty flag: shown", {kLoadRoot, Npc("n", "Npc_Coach")}, true, true, "20010", 1},
      {"a table NPC hidden by 0",
       {kLoadRoot, Npc("n", "Npc_Rival", "Npc_Point_2", "0")},
       true,
       false,
       "10010",
       1},
      {"a flag that is not a number shows",
       {kLoadRoot, Npc("n", "Npc_Rival", "Npc_Point_2", "yes")},
       true,
       true,
       "10010",
       1},
      {"the own driver, male: 20010", {kLoadRoot, Npc("n", "MainRole")}, true, true, "20010", 1},
      {"a table NPC with no face rows", {kLoadRoot, Npc("n", "Npc_Mascot")}, true, true, "", 1},
      {"a known id builds nothing again and keeps its anchor",
       {kLoadRoot, Npc("n", "Npc_Coach"), Npc("n", "Npc_Rival", "Npc_Point_3", "0")},
       true,
       false,
       "20010",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list of builds goes on over the cases, so the number for one case is a difference.
    size_t before = figures().builds().size();
    Play(c.rows);
    EXPECT_EQ(client.errorCount(), 0);
    EXPECT_EQ(static_cast<int>(figures().builds().size() - before), c.builds);
    StoryNpcRecord& npc = NpcRec("n");
    EXPECT_EQ(npc.isLoadOver, c.built);
    EXPECT_EQ(npc.isShow, c.shown);
    EXPECT_EQ(npc.strDefaultEye, c.eye);
    ASSERT_TRUE(npc.objSelf);
    EXPECT_EQ(npc.objSelf->name(), "Npc_n");
    EXPECT_EQ(npc.objSelf->parent(), npc.objRoot.get());
    EXPECT_TRUE(npc.objSelf->FindChild("player_shadows"));
    EXPECT_EQ(npc.objSelf->layer, host.Get<host::Engine>().NameToLayer("PlayerModel"));
    // The case with the reused id is the one with three rows. Its second row named Npc_Point_3,
    // and the NPC has to be on Npc_Point_1 still.
    if (c.rows.size() == 3) {
      EXPECT_EQ(npc.objRoot.get(), Anchor("Npc_Point_1"));
    }
    EXPECT_EQ(npc.objRoot->activeSelf(), c.shown) << "the build switches the anchor";
    Close();
  }
}

// While a model is being built, a request for it is kept in its record, one place for each kind. A
// second request of the same kind replaces the first, and after the build each one runs once and
// its place is emptied.
TEST_F(StageTest, RequestsMadeDuringABuildRunOnceInOrderTheLaterItemOnly) {
  // Ten frames for a figure keep the NPC unfinished while the remaining rows of the group run.
  figures().frames = 10;
  // Clip and item are each asked for twice: MainAct_0 takes the place of Show1_0, and "flag" that
  // of "cup", although the two items have different ids and bones.
  Play({kLoadRoot,
        Npc("n", "Npc_Coach"),
        {.action = A(AT::PlayAnim_Npc), .p1 = "n", .p2 = "Show1_0"},
        {.action = A(AT::PlayAnim_Npc), .p1 = "n", .p2 = "MainAct_0"},
        {.action = A(AT::ShowNpcHeadSymbol), .p1 = "n", .p2 = "2"},
        Item("cup", "n", "Item_Cup", "Bip R Hand"),
        Item("flag", "n", "Item_Flag", "Bip L Hand"),
        {.action = A(AT::OpenCloseHairSprint), .p1 = "n", .p2 = "0"}},
       0);
  // No time has passed, so all four places are filled and the model is not there yet.
  StoryNpcRecord& waiting = NpcRec("n");
  EXPECT_FALSE(waiting.isLoadOver);
  EXPECT_TRUE(waiting.table_playAnimParams && waiting.table_userData_headSymbol &&
              waiting.table_params_loadNpcItem && waiting.isOpenHairSprint);
  host.Advance(0.5);
  StoryNpcRecord& npc = NpcRec("n");
  ASSERT_TRUE(npc.isLoadOver);
  // Show1_0 must not appear at all, not even as a clip that was started and cut short.
  EXPECT_EQ(npc.script_AnimationPlayer->playedOnce, std::vector<std::string>{"MainAct_0"});
  ASSERT_TRUE(npc.objHud);
  EXPECT_TRUE(npc.objHud->activeSelf());
  // Symbols are numbered from 1 in the rows and from 0 in the table, so symbol "2" is entry 1.
  EXPECT_TRUE(npc.table_data_hudType.at(1)->activeSelf());
  EXPECT_FALSE(npc.table_data_hudType.at(0)->activeSelf());
  EXPECT_EQ(npc.objHud->parent()->name(), "Point_Crown");
  EXPECT_EQ(npc.table_items.count("cup"), 0u);
  ASSERT_EQ(npc.table_items.count("flag"), 1u);
  EXPECT_EQ(npc.table_items["flag"]->parent()->name(), "Bip L Hand");
  ASSERT_TRUE(npc.script_actorView->sprintManager_Hair);
  EXPECT_FALSE(npc.script_actorView->sprintManager_Hair->enabled) << "the hair request, last";
  // An emptied place is what keeps a request from running a second time.
  EXPECT_FALSE(npc.table_playAnimParams || npc.table_userData_headSymbol || npc.table_params_loadNpcItem ||
               npc.isOpenHairSprint);
  EXPECT_EQ(client.errorCount(), 0);
}

// The end of a clip counts only if that clip is still the newest one. With auto-run the story is
// held in PlayNpcAction until the clip ends, which for a looping clip does not happen.
TEST_F(StageTest, NpcClipsTheNewestCountsALoopNeverEndsAMissingClipIsAnError) {
  // In this list a row with this condition opens a new group, and no wait is running that could
  // meet the condition, so the group starts with a tap.
  const int32_t tap = C(CT::WaitForTime);
  Play({kLoadRoot,
        Npc("n", "Npc_Coach"),
        {.action = A(AT::SetWaitAnim_Npc), .p1 = "n", .p2 = "Standby_0"},
        {.action = A(AT::PlayAnim_Npc), .condition = tap, .p1 = "n", .p2 = "Show1_0"},
        {.action = A(AT::PlayAnim_Npc), .condition = tap, .p1 = "n", .p2 = "MainAct_0"},
        {.action = A(AT::PlayAnim_Npc),
         .condition = tap,
         .p1 = "n",
         .p2 = "MainAct_1",
         .p3 = "1",
         .autoRun = 1},
        {.action = A(AT::PlayAnim_Npc), .condition = tap, .p1 = "n", .p2 = "Nope", .autoRun = 1}});
  ASSERT_TRUE(Tap());
  host.Advance(1);
  ASSERT_TRUE(Tap());
  host.Advance(1.2);  // the first clip's end comes first and is ignored
  StoryNpcRecord& npc = NpcRec("n");
  // MainAct_0 started one second after Show1_0. By now the end of Show1_0 has passed, and it must
  // not mark the NPC as finished while the newer clip is playing.
  EXPECT_FALSE(npc.isAnimFinished);
  // This brings MainAct_0 to 2.2 s, past its end. At 1.2 s it was still playing.
  host.Advance(1);
  EXPECT_TRUE(npc.isAnimFinished);
  EXPECT_EQ(npc.strAnimNameFinished, "MainAct_0");
  EXPECT_EQ(npc.script_AnimationPlayer->playedOnce.back(), "Standby_0") << "the idle clip follows";
  // This clip loops (p3 is "1") and its row is auto-run, so the story is now held by a clip
  // without an end.
  ASSERT_TRUE(Tap());
  EXPECT_EQ(M().iStoryState, NewStoryModel::PlayNpcAction);
  host.Advance(6);
  EXPECT_EQ(npc.strAnimNameFinished, "MainAct_0") << "a looping clip never ends";
  EXPECT_EQ(M().iStoryState, NewStoryModel::PlayNpcAction);
  // The current row is remembered to show that a tap during the hold does not move the story on.
  const pb::story_info* held = M().table_story_current;
  Tap();
  EXPECT_EQ(M().table_story_current, held) << "taps stay ignored";
  // Nothing in the list would end the hold, so the state is put back by hand to reach the row with
  // the missing clip.
  M().iStoryState = NewStoryModel::Normal;
  int errors = client.errorCount();
  ASSERT_TRUE(Tap());
  EXPECT_EQ(client.errorCount(), errors + 1);
  EXPECT_TRUE(host.LogContains("NewStoryBLL.RunAction_PlayAnim_Npc() Npc has no clip >> n Nope"));
  EXPECT_EQ(M().iStoryState, NewStoryModel::Normal) << "an auto-run row without its clip holds nothing";
}

// Position, rotation, scale and visibility of an NPC all act on its anchor. A change of parent
// moves the model to another anchor and leaves that anchor's own settings alone.
TEST_F(StageTest, NpcsMoveTurnScaleShowAndChangeAnchorsWithTheirFacesAndLayers) {
  sim::SimEngine& engine = sim::SimEngine::Of(host);
  const int32_t tap = C(CT::WaitForTime);
  // The list has three groups: loading, then the changes up to HideNpc after the first tap, then
  // the hidden cameras, ShowNpc and the new parent after the second.
  Play({kLoadRoot,
        {.action = A(AT::LoadStoryRoot), .p1 = "StoryRoot_B"},
        Npc("n", "Npc_Rival"),
        {.action = A(AT::LoadNpcHeadSymbol), .p1 = "n"},
        {.action = A(AT::LoadLiHuiCamera), .condition = tap, .p1 = "n"},
        {.action = A(AT::ShowLiHuiCamera), .p1 = "n", .p2 = "2"},
        {.action = A(AT::SetPosition_Npc), .p1 = "n", .p2 = "1", .p3 = "2", .p4 = "3"},
        {.action = A(AT::SetRotation_Npc), .p1 = "n", .p2 = "0", .p3 = "180", .p4 = "0"},
        {.action = A(AT::SetScale_Npc), .p1 = "n", .p2 = "2", .p3 = "2", .p4 = "2"},
        {.action = A(AT::HideNpc), .p1 = "n"},
        {.action = A(AT::HideLiHuiCamera), .condition = tap, .p1 = "n"},
        {.action = A(AT::ShowNpc), .p1 = "n"},
        {.action = A(AT::SetNpcParent), .p1 = "n", .p2 = "StoryRoot_B", .p3 = "Npc_Point_6"}},
       0.5);
  StoryNpcRecord& npc = NpcRec("n");
  ASSERT_TRUE(npc.isLoadOver);
  ASSERT_TRUE(Tap());
  // The old anchor is kept in a variable, because after the second tap objRoot points to the new
  // one.
  host::GameObject* anchor = npc.objRoot.get();
  EXPECT_EQ(anchor->localPosition, (host::Vector3{1, 2, 3}));
  EXPECT_EQ(anchor->eulerAngles(), (host::Vector3{0, 180, 0})) << "a world rotation";
  EXPECT_EQ(anchor->localScale, (host::Vector3{2, 2, 2}));
  EXPECT_FALSE(anchor->activeSelf());
  // Sides are numbered from 1 in the rows, so side "2" is entry 1 of the table and entry 0 stays
  // off.
  EXPECT_FALSE(npc.table_objLiHuiCameraRoot[0]->activeSelf());
  EXPECT_TRUE(npc.table_objLiHuiCameraRoot[1]->activeSelf());
  EXPECT_TRUE(npc.table_objLiHuiCameraRoot[1]->FindChild("LiHuiCamera"));
  host::GameObject* target =
      M().table_storyRootGroup.at("StoryRoot_B").objCharacterRoot->FindChild("Npc_Point_6");
  // The new anchor gets another layer and is switched off before the move. That way it can be seen
  // that the model takes over the layer and that the move does not switch the anchor on.
  engine.SetLayer(*target, engine.NameToLayer("Scene"), false);
  target->SetActive(false);
  host::TextureUV_PDK* eye = npc.script_actorGenerate->textureUV_PDK_eye;
  // The face is set again after the move; the growing number of calls on the eye texture shows it.
  size_t eyeCalls = eye->calls.size();
  ASSERT_TRUE(Tap());
  host.Advance(0.2);
  EXPECT_FALSE(npc.table_objLiHuiCameraRoot[0]->activeSelf());
  EXPECT_FALSE(npc.table_objLiHuiCameraRoot[1]->activeSelf()) << "both sides end off";
  // ShowNpc runs before the change of parent, so it is the old anchor that becomes visible again.
  EXPECT_TRUE(anchor->activeSelf());
  EXPECT_EQ(npc.objRoot.get(), target);
  EXPECT_EQ(npc.objSelf->parent(), target);
  EXPECT_FALSE(target->activeSelf()) << "the new anchor keeps its visibility";
  EXPECT_EQ(npc.objSelf->layer, engine.NameToLayer("Scene"));
  // The head symbol keeps a layer of its own and does not follow the model to the layer of the new
  // anchor.
  EXPECT_EQ(npc.objHud->layer, engine.NameToLayer("CarModel"));
  EXPECT_GT(eye->calls.size(), eyeCalls) << "the face is reset";
  EXPECT_EQ(client.errorCount(), 0);
}

// One effect of each kind is loaded, and each hangs directly on the anchor its row names.
// ShowHideEffect without a flag hides, in contrast to CreateNpc, where an empty flag shows.
TEST_F(StageTest, EffectsHangOnTheAnchorOfTheirKind) {
  Play({kLoadRoot,
        Effect("car", "1", "Car_Point_3", "Effect/Story/fx_a"),
        Effect("npc", "2", "Npc_Point_3", "Effect/Story/fx_b"),
        Effect("cam", "3", "Effect_Point_1", "Effect/Story/fx_c"),
        {.action = A(AT::ShowHideEffect), .p1 = "npc"}});
  EXPECT_EQ(client.errorCount(), 0);
  const std::pair<const char*, const char*> where[] = {
      {"car", "Car_Point_3"}, {"npc", "Npc_Point_3"}, {"cam", "Effect_Point_1"}};
  for (auto [id, anchor] : where) {
    StoryEffectRecord& e = M().table_effect.at(id);
    EXPECT_EQ(e.objRoot->parent()->name(), anchor) << id;
    // Each effect holds one reference to its own asset, which the clean-up has to give back.
    EXPECT_EQ(memory().RefCount(e.strEffectPath), 1) << id;
  }
  EXPECT_FALSE(M().table_effect.at("npc").objRoot->activeSelf()) << "an empty flag hides";
  EXPECT_TRUE(M().table_effect.at("car").objRoot->activeSelf());
}

// StoryRoot_A is loaded as the main root and then gives way to StoryRoot_B. Everything that
// belongs to being the main root has to change sides: place, cameras and lights.
TEST_F(StageTest, TheMainRootByBloomTheOthersAsideWithTheirCamerasAndLightsOff) {
  for (bool bloom : {true, false}) {
    SCOPED_TRACE(bloom ? "bloom" : "no bloom");
    // The setting is made before the rows run, because the choice of camera and light strength
    // depends on it.
    host.Get<host::GlobalConfig>().DaTingCameraBloom = bloom;
    Play({{.action = A(AT::LoadStoryRoot), .p1 = "StoryRoot_A", .p2 = "1"},
          {.action = A(AT::LoadStoryRoot), .p1 = "StoryRoot_B"},
          {.action = A(AT::SetMainStoryRoot), .p1 = "StoryRoot_B"}});
    EXPECT_EQ(client.errorCount(), 0);
    EXPECT_EQ(M().table_storyRoot_main, "StoryRoot_B");
    StoryRootRecord& a = M().table_storyRootGroup.at("StoryRoot_A");
    StoryRootRecord& b = M().table_storyRootGroup.at("StoryRoot_B");
    // A root that is not the main one is moved 500 up, out of the picture, while the main one
    // stands at the origin.
    EXPECT_EQ(a.objStoryRoot->localPosition, (host::Vector3{0, 500, 0}));
    EXPECT_FALSE(a.objCameraRoot->activeSelf());
    EXPECT_FALSE(a.objLightRoot->activeSelf());
    EXPECT_EQ(b.objStoryRoot->localPosition, (host::Vector3{}));
    EXPECT_TRUE(b.objCameraRoot->activeSelf());
    EXPECT_TRUE(b.objLightRoot->activeSelf());
    // One of the two cameras is on: the high one with bloom, the low one without.
    EXPECT_EQ(b.objCameraHigh->activeSelf(), bloom);
    EXPECT_EQ(b.objCameraLow->activeSelf(), !bloom);
    // Without bloom the lights of the main root go down to 0.33, all except Light_Story_Fill,
    // which keeps 1. With bloom all of them stay at 1.
    for (const auto& light : b.objLightRoot->children()) {
      bool dimmed = !bloom && light->name() != "Light_Story_Fill";
      EXPECT_EQ(light->GetComponent<host::Light>()->intensity, dimmed ? 0.33 : 1) << light->name();
    }
    Close();
  }
}

// Different requests treat an unfinished model differently: a face change is refused with an
// error, while a head symbol waits for the build.
TEST_F(StageTest, SymbolsFacesAndItemsBeforeAndAfterTheBuild) {
  figures().frames = 10;
  const int32_t tap = C(CT::WaitForTime);
  // Settle time 0 and ten frames for the figure make the face row run while the NPC is still being
  // built.
  Play({kLoadRoot, Npc("n", "Npc_Coach"), {.action = A(AT::SetNpcFace), .p1 = "n", .p2 = "20013"}}, 0);
  EXPECT_TRUE(host.LogContains("NewStoryBLL.RunAction_SetNpcEye() Npc is loading!~ n"));
  Close();
  // The symbol is asked for in the first group, during the build. The other three rows each wait
  // for a tap and so meet a finished model.
  Play({kLoadRoot,
        Npc("n", "Npc_Coach"),
        {.action = A(AT::ShowNpcHeadSymbol), .p1 = "n", .p2 = "3"},
        {.action = A(AT::LoadNpcHeadSymbol), .condition = tap, .p1 = "n"},
        {.action = A(AT::SetNpcFace), .condition = tap, .p1 = "n", .p3 = "20011"},
        {.action = A(AT::ShowHideNpcItem), .condition = tap, .p1 = "ghost", .p2 = "n", .p3 = "1"}},
       0.6);
  StoryNpcRecord& npc = NpcRec("n");
  ASSERT_TRUE(npc.objHud);
  EXPECT_TRUE(npc.objHud->activeSelf());
  // Symbol "3" of the row is entry 2 of the table.
  EXPECT_TRUE(npc.table_data_hudType.at(2)->activeSelf()) << "shown once the model is built";
  ASSERT_TRUE(Tap());
  EXPECT_FALSE(npc.objHud->activeSelf()) << "an empty shown flag switches the panel off";
  host::TextureUV_PDK* eye = npc.script_actorGenerate->textureUV_PDK_eye;
  host::TextureUV_PDK* mouth = npc.script_actorGenerate->textureUV_PDK_Mouth;
  host.Advance(0.2);
  // The row that follows leaves the eye (p2) empty and names a mouth in p3, so the number of eye
  // calls has to stay the same while that of the mouth grows.
  size_t eyeCalls = eye->calls.size(), mouthCalls = mouth->calls.size();
  ASSERT_TRUE(Tap());
  host.Advance(0.2);
  EXPECT_EQ(eye->calls.size(), eyeCalls) << "only the mouth changes";
  EXPECT_GT(mouth->calls.size(), mouthCalls);
  ASSERT_TRUE(Tap());
  // The one error counted is that of the face row in the first story. The item "ghost" does not
  // exist, and hiding or showing it is passed over.
  EXPECT_EQ(client.errorCount(), 1) << "a missing item is not an error";
}

// The row asks for the body of car 1002 but the parts come from 10200. One part name is looked for
// from each car: the front part has to be there, the other one must not.
TEST_F(StageTest, StoryCarsWearTheDefaultPartsOfCar10200WhateverTheirBody) {
  Play(
      {kLoadRoot,
       Car("c", "car_1002_high", "Car_Point_1"),
       {.action = A(AT::ShowHideCarAssit), .condition = C(CT::WaitForTime), .p1 = "c", .p2 = "1", .p3 = "2"}},
      1);
  EXPECT_EQ(client.errorCount(), 0);
  StoryCarRecord& car = M().table_car.at("c");
  ASSERT_TRUE(car.isLoadOver);
  EXPECT_TRUE(car.objCar->activeSelf());
  EXPECT_EQ(car.objCar->parent()->name(), "Car_Point_1");
  EXPECT_EQ(car.objCar->FindChild("CarShadow")->GetComponent<host::Projector>()->orthographicSize, 3);
  // With no part still loading, a part that is not found is really absent and not just late.
  EXPECT_EQ(GameLib::PartsPending(car.objCar.get()), 0);
  EXPECT_FALSE(GameLib::GetTransFromRoot("gua_front_2", car.objCar.get()).empty()) << "10200's front part";
  EXPECT_TRUE(GameLib::GetTransFromRoot("gua_leftbehind_1", car.objCar.get()).empty())
      << "not car 1002's own";
  ASSERT_TRUE(Tap());
  ASSERT_TRUE(car.script_carAssit);
  // p2 "1" of the row opens the assist and p3 "2" arrives as the value of its last call.
  EXPECT_TRUE(car.script_carAssit->isOpen);
  EXPECT_EQ(car.script_carAssit->calls.back().value, 2);
}

// A special effect is finished when its clip or shake ends, or at once when there is nothing to
// wait for. Close-ups create a picture, while shakes move the story camera and create none.
TEST_F(StageTest, SpecialEffectsEndAfterTheirClipOrAtOnceAndShakesReturnTheCamera) {
  struct Case {
    const char* what;
    std::string code;
    double finishedAt;  // seconds after the row; not finished just before
    bool picture;
  };
  const Case cases[] = {
      {"close-up with its clip", "Eff_Closeup_Coach", 0.5, true},
      {"close-up whose clip is missing", "Eff_Closeup_Still", 0, true},
      {"shake of 0.5 s", "Eff_Shake", 0.5, false},
      {"shake of 0 s", "Eff_Shake_Blink", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No settle time, so the times in the table count from the moment the row runs.
    Play({kLoadRoot, {.action = A(AT::PlaySpecialEffect), .p1 = "fx", .p2 = c.code}}, 0);
    StorySpecialEffectRecord& fx = M().table_specialEffect.at("fx");
    // For 0.5 s the effect is looked at after 0.4 s and again after 0.6 s. Where the time is 0
    // there is no earlier moment to look at, and just the second check is made.
    if (c.finishedAt > 0) {
      host.Advance(c.finishedAt - 0.1);
      EXPECT_FALSE(fx.isFinished);
    }
    host.Advance(0.2);
    EXPECT_TRUE(fx.isFinished);
    EXPECT_EQ(static_cast<bool>(fx.objRoot), c.picture);
    if (c.picture) {
      EXPECT_TRUE(fx.objRoot->activeSelf()) << "the picture stays until removed";
      EXPECT_EQ(fx.texture->width, 256);
    }
    if (!c.picture) {
      auto& cam = M().table_camera_story;
      ASSERT_TRUE(cam.objCameraStory);
      EXPECT_FALSE(cam.script_tweenRotate->isPlaying());
      // After a shake the camera must be back at its base rotation exactly, or one shake after
      // another would tilt it further. The turn goes 0.5 degrees away from the base around x.
      EXPECT_EQ(cam.objCameraStory->localEulerAngles, cam.baseRotation);
      EXPECT_EQ(cam.script_tweenRotate->to.x, cam.baseRotation.x + 0.5);
    }
    EXPECT_EQ(client.errorCount(), 0);
    Close();
  }
  // A close-up without a clip is still put in its place; with no animation running, its position
  // can be compared exactly.
  Play({kLoadRoot, {.action = A(AT::PlaySpecialEffect), .p1 = "fx", .p2 = "Eff_Closeup_Still"}}, 0.1);
  StorySpecialEffectRecord& still = M().table_specialEffect.at("fx");
  EXPECT_EQ(still.objRoot->localPosition, (host::Vector3{-40, 60, 0}));
}

// A camera clip leaves a mark in table_animState_camera: false once it is asked for, true when it
// has ended. It plays on the main root, so without one the mark stays false.
TEST_F(StageTest, StageClipsKeepTheirMarksNoMainRootNoEnd) {
  // The third group makes StoryRoot_A the main root and plays with auto-run. Both groups after it
  // wait for the end of the same clip, to show that the mark serves more than one condition.
  Play({{.action = A(AT::PlayAnim_Camera), .p1 = "Camera_Open"},
        {.action = A(AT::LoadStoryRoot), .condition = C(CT::WaitForTime), .p1 = "StoryRoot_A"},
        {.action = A(AT::PlayAnim_Camera), .p1 = "Camera_Open"},
        {.action = A(AT::SetMainStoryRoot), .condition = C(CT::WaitForTime), .p1 = "StoryRoot_A"},
        {.action = A(AT::PlayAnim_Camera), .p1 = "Camera_Open", .autoRun = 1},
        {.action = A(AT::ShowBlackScreen), .condition = C(CT::OnFinished_Anim_Camera), .c1 = "Camera_Open"},
        {.action = A(AT::HideBlackScreen), .condition = C(CT::OnFinished_Anim_Camera), .c1 = "Camera_Open"}});
  // Four seconds are longer than the clip, which ends within 3.1 s once it really plays. A mark
  // that is still false here means that no clip is running.
  host.Advance(4);
  EXPECT_FALSE(M().table_animState_camera.at("Camera_Open")) << "no main root: never ends";
  ASSERT_TRUE(Tap());
  host.Advance(4);
  EXPECT_FALSE(M().table_animState_camera.at("Camera_Open")) << "a root that is not main plays nothing";
  ASSERT_TRUE(Tap());
  host.Advance(3.1);
  EXPECT_TRUE(M().table_animState_camera.at("Camera_Open"));
  EXPECT_TRUE(M().objBlack->activeSelf()) << "auto-run: the next group ran at the clip's end";
  // The last group has the same condition as the one before it and still runs, which it could not
  // if the first group had used up the mark.
  ASSERT_TRUE(Tap());
  EXPECT_FALSE(M().objBlack->activeSelf()) << "the mark is not cleared by its condition";
  EXPECT_EQ(client.errorCount(), 0);
}

// Covers the rows that need no NPC: a timed wait, title, narration, and changes to objects of the
// scene itself.
TEST_F(StageTest, WaitsTitlesNarrationAndTransforms) {
  sim::SimEngine& engine = sim::SimEngine::Of(host);
  // The door stands in the scene and not under a story root, so it can be found by its path or by
  // its name alone.
  host::GameObject* door = engine.SceneRoot().AddChild("Hall")->AddChild("Door");
  door->localPosition = {1, 1, 1};
  // In SetTransformValue p2 is the position, p3 the rotation and p4 the scale; an empty one leaves
  // that value as it is. The first such row therefore turns the door without moving it.
  Play({{.action = A(AT::HideTitle)},
        {.action = A(AT::WaitForTime), .p1 = "1.5"},
        {.action = A(AT::ShowTitle), .condition = C(CT::WaitForTime), .p1 = "第一章 起点"},
        {.action = A(AT::ShowPangBai), .p1 = "雨一直下。"},
        {.action = A(AT::SetTransformValue), .p1 = "Hall/Door", .p3 = "0,90,0"},
        {.action = A(AT::ShowPangBai), .condition = C(CT::WaitForTime), .p1 = "第二格", .p2 = "2"},
        {.action = A(AT::SetTransformValue), .p1 = "Door", .p2 = "2,0,0", .p4 = "2,2,2"},
        {.action = A(AT::HideSceneGameObject), .p1 = "Hall"}},
       0);
  EXPECT_TRUE(M().isWaitForTime);
  // The wait lasts 1.5 s: at 1.4 s the title is still hidden, at 1.6 s the next group has run
  // without a tap.
  host.Advance(1.4);
  EXPECT_FALSE(M().table_title.objRoot->activeSelf());
  host.Advance(0.2);
  EXPECT_FALSE(M().isWaitForTime) << "the end resumes the story without auto-run";
  EXPECT_TRUE(M().table_title.objRoot->activeSelf());
  // The title is split after its first character, which gets a label of its own. In UTF-8 that
  // character takes three bytes, so cutting after one byte would break the text.
  EXPECT_EQ(M().table_title.label_title1->text, "第");
  EXPECT_EQ(M().table_title.label_title2->text, "一章 起点");
  auto& narration = M().table_pangBai;
  // Narration without a number in p2 goes to the first place, and "2" means the second. Showing
  // one place hides the other.
  EXPECT_EQ(narration.slots[0].label_pangBai->text, "雨一直下。");
  EXPECT_TRUE(narration.slots[0].objRoot->activeSelf());
  EXPECT_FALSE(narration.slots[1].objRoot->activeSelf());
  EXPECT_EQ(door->localPosition, (host::Vector3{1, 1, 1})) << "only the rotation";
  EXPECT_EQ(door->eulerAngles(), (host::Vector3{0, 90, 0}));
  ASSERT_TRUE(Tap());
  EXPECT_FALSE(narration.slots[0].objRoot->activeSelf());
  EXPECT_TRUE(narration.slots[1].objRoot->activeSelf());
  EXPECT_EQ(door->localPosition, (host::Vector3{2, 0, 0}));
  EXPECT_EQ(door->localScale, (host::Vector3{2, 2, 2}));
  // The row hides the Hall, so the parent is checked; the door is out of sight with it but was not
  // switched off itself.
  EXPECT_FALSE(door->parent()->activeSelf());
  EXPECT_EQ(client.errorCount(), 0);
  Close();
  EXPECT_TRUE(door->parent()->activeSelf()) << "hidden scene objects come back at the end";
}

// The way into the garage is a function that the hub leaves in a global slot. The story empties
// the slot when it calls it, so a second EnterScene finds nothing and is logged.
TEST_F(StageTest, EnterSceneGarageCallsTheHubSlotOnceAndGoesOn) {
  int opened = 0;
  gv().table_action.action_story_goToGarage = [&] { ++opened; };
  // EnterScene does not hold the story: the black screen group follows without a tap, although it
  // has a condition. The last row needs a tap.
  Play({{.action = A(AT::EnterScene), .p1 = "Garage"},
        {.action = A(AT::ShowBlackScreen), .condition = C(CT::WaitForTime)},
        {.action = A(AT::EnterScene), .condition = C(CT::WaitForTime), .p1 = "Garage"}});
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(gv().table_action.action_story_goToGarage);
  EXPECT_TRUE(M().objBlack->activeSelf()) << "the next group ran at once";
  ASSERT_TRUE(Tap());
  EXPECT_TRUE(host.LogContains("NewStoryBLL.RunAction_EnterScene() Can not enter garage!~"));
  EXPECT_EQ(opened, 1);
}

// A row with wrong content adds one error and stops the rest of its group, but not the story: the
// next group still runs on a tap.
TEST_F(StageTest, ContentErrorsStopTheirGroup) {
  struct Case {
    Row row;
    const char* error;
  };
  // Each row is run against a stage where "n", "hidden", "cam" and "car" exist, so it has to be
  // wrong in just the point its message names. "ghost" is an id that no row has created.
  const Case cases[] = {
      {{.action = A(AT::SetNpcParent), .p1 = "n", .p2 = "Nowhere", .p3 = "Npc_Point_1"},
       "NewStoryBLL.GetStoryRoot() Can not get storyRoot!~ Nowhere"},
      {Npc("x", "Npc_Coach", "Npc_Point_9"),
       "NewStoryBLL.RunAction_CreateNpc() Can not find npc parent!~ Npc_Point_9"},
      {Npc("x", "Npc_Nobody"), "NewStoryBLL.RunAction_CreateNpc() Can not get npc data >> Npc_Nobody"},
      {{.action = A(AT::CreateNpc),
        .p1 = "x",
        .p2 = "Npc_Coach",
        .p3 = "StoryRoot_None",
        .p4 = "Npc_Point_1"},
       "NewStoryBLL.GetStoryRoot() Can not get storyRoot!~ StoryRoot_None"},
      {{.action = A(AT::SetPosition_Npc), .p1 = "n", .p2 = "1", .p3 = "x", .p4 = "2"},
       "NewStoryBLL.RunAction_SetPosition_Npc() Not a number >> \"x\""},
      {{.action = A(AT::SetScale_Npc), .p1 = "n", .p2 = "1", .p3 = "inf", .p4 = "2"},
       "NewStoryBLL.RunAction_SetScale_Npc() Not a number >> \"inf\""},
      {{.action = A(AT::SetRotation_Npc), .p1 = "ghost", .p2 = "1", .p3 = "1", .p4 = "1"},
       "NewStoryBLL.RunAction_SetRotation_Npc() Npc is not created >> ghost"},
      {{.action = A(AT::SetWaitAnim_Npc), .p1 = "ghost"},
       "NewStoryBLL.RunAction_SetWaitAnim_Npc() Npc is not created >> ghost"},
      {{.action = A(AT::PlayAnim_Npc), .p1 = "hidden", .p2 = "MainAct_0"},
       "NewStoryBLL.RunAction_PlayAnim_Npc() Npc is not show >> hidden"},
      {{.action = A(AT::SetMainStoryRoot), .p1 = "Ghost"},
       "NewStoryBLL.RunAction_SetMainStoryRoot() StoryRoot is not loaded!~Ghost"},
      {{.action = A(AT::SetNpcParent), .p1 = "n", .p2 = kRoot, .p3 = "Nope"},
       "NewStoryBLL.RunAction_SetNpcParent() Can not find npc parent!~ Nope"},
      {{.action = A(AT::ShowLiHuiCamera), .p1 = "n", .p2 = "1"},
       "NewStoryBLL.RunAction_ShowHideLiHuiCamera() This npc is not contains LiHui camera!~ n"},
      {{.action = A(AT::ShowLiHuiCamera), .p1 = "cam", .p2 = "3"},
       "NewStoryBLL.RunAction_ShowHideLiHuiCamera() Side must be 1 or 2!~ cam 3"},
      {{.action = A(AT::LoadNpcItem), .p1 = "i", .p2 = "n", .p3 = "Item_Cup", .p4 = "Bip Tail"},
       "NewStoryBLL.RunAction_LoadNpcItem() Can not find bone!~ n Bip Tail"},
      {{.action = A(AT::LoadNpcHeadSymbol), .p1 = "n", .p2 = "9", .p3 = "1"},
       "NewStoryBLL.RunAction_LoadNpcHeadSymbol() No such head symbol!~ n 9"},
      {Car("car", "car_1001_high", "Car_Point_1", ""), "There is a car with the same ID!~car"},
      {Car("c2", "car_1001_high", "Car_Point_9", ""),
       "NewStoryBLL.RunAction_CreateCar() Can not find car parent!~ Car_Point_9"},
      {{.action = A(AT::HideCar), .p1 = "ghost"}, "NewStoryBLL.RunAction_HideCar() Can not find car!~ ghost"},
      {Effect("e", "4", "Car_Point_1", "Effect/Story/fx_dust"),
       "NewStoryBLL.RunAction_LoadEffect() Effect type must be 1, 2 or 3!~ 4"},
      {Effect("e", "2", "Car_Point_1", "Effect/Story/fx_dust"),
       "NewStoryBLL.RunAction_LoadEffect() Can not find effect type parent!~ Car_Point_1"},
      {{.action = A(AT::ShowHideEffect), .p1 = "ghost"},
       "NewStoryBLL.RunAction_ShowHideEffect() Effect is not load!~ ghost"},
      {{.action = A(AT::PlaySpecialEffect), .p1 = "s", .p2 = "Eff_None"},
       "NewStoryBLL.RunAction_PlaySpecialEffect() Can not get effect data >> Eff_None"},
      {{.action = A(AT::RemoveSpecialEffect), .p1 = "ghost"},
       "NewStoryBLL.RunAction_RemoveSpecialEffect() SpecialEffect is not created >> ghost"},
      {{.action = A(AT::WaitForTime), .p1 = "soon"},
       "NewStoryBLL.RunAction_WaitForTime() Time must large than 0!~"},
      {{.action = A(AT::WaitForTime), .p1 = "0"},
       "NewStoryBLL.RunAction_WaitForTime() Time must large than 0!~"},
      {{.action = A(AT::SetWaitAnim_LiHui), .p1 = "p"},
       "NewStoryBLL.RunAction_SetWaitAnim_LiHui() Li hui is not created >> p"},
      {{.action = A(AT::ChangeObjectLayer), .p1 = "Nothing"},
       "NewStoryBLL.RunAction_ChangeObjectLayer() Can not find object!~ Nothing"},
      {{.action = A(AT::ChangeObjectLayer), .p1 = kRoot, .p2 = "NoLayer"},
       "NewStoryBLL.RunAction_ChangeObjectLayer() Can not find layer!~ NoLayer"},
      {{.action = A(AT::SetTransformValue), .p1 = kRoot, .p2 = "1,2"},
       "NewStoryBLL.RunAction_SetTransformValue Need three numbers!~ StoryRoot_Test \"1,2\""},
      {{.action = A(AT::SetTransformValue), .p1 = "Ghost", .p2 = "1,2,3"},
       "NewStoryBLL.RunAction_SetTransformValue Can not find object in scene!~ Ghost"},
      {{.action = A(AT::SendEndStory)}, "NewStoryBLL.RunAction_SendEndStory() Param story id is nil!~ "},
      {{.action = A(AT::SendEndStory), .p1 = "7x"},
       "NewStoryBLL.RunAction_SendEndStory() Not a number >> \"7x\""},
      {{.action = A(AT::EnterScene), .p1 = "Home"},
       "NewStoryBLL.RunAction_EnterScene() Action enter home not implement!~"},
  };
  // The stage every case starts from: a root, a built NPC "n", a hidden one, an NPC with
  // portrait cameras, a car "car".
  const std::vector<Row> stage = {
      kLoadRoot,
      Npc("n", "Npc_Coach"),
      Npc("hidden", "Npc_Rival", "Npc_Point_2", "0"),
      Npc("cam", "Npc_Rival", "Npc_Point_3"),
      {.action = A(AT::LoadLiHuiCamera), .p1 = "cam"},
      Car("car", "car_1001_high", "Car_Point_2", ""),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<Row> rows = stage;
    Row broken = c.row;
    // The condition puts the broken row into a group of its own, apart from the stage, so it runs
    // on the tap and not while the models are still being built.
    broken.condition = C(CT::WaitForTime);
    rows.push_back(broken);
    // This row has no condition and so belongs to the group of the broken one. The black screen
    // must therefore stay off.
    rows.push_back({.action = A(AT::ShowBlackScreen)});
    rows.push_back({.action = A(AT::HideBlackScreen), .condition = C(CT::WaitForTime)});
    const int errors = client.errorCount();
    // Half a second lets the NPCs and the car finish. Otherwise a row could fail because its model
    // is still loading, with another message.
    Play(rows, 0.5);
    ASSERT_EQ(client.errorCount(), errors);
    // Switched off by hand so that it shows whether the row after the broken one has run.
    GameLib::SetGameObjectActive(M().objBlack, false);
    ASSERT_TRUE(Tap());
    EXPECT_EQ(client.errorCount(), errors + 1);
    EXPECT_TRUE(host.LogContains(c.error));
    EXPECT_FALSE(M().objBlack->activeSelf()) << "the rest of the group does not run";
    // Switched on by hand, because the next group hides the black screen; left off, the check
    // would pass even if that group had not run.
    GameLib::SetGameObjectActive(M().objBlack, true);
    ASSERT_TRUE(Tap());
    EXPECT_FALSE(M().objBlack->activeSelf()) << "the next group runs";
    Close();
  }
}

// Loads one of nearly everything, some of it twice and some of it slowly, and closes the story.
// What was shown must be gone, the references to assets given back, and what arrives later must
// not stay in the scene.
TEST_F(StageTest, TheCleanUpLeavesNothingShownOrHeldAndLateArrivalsAreDestroyed) {
  // With 40 frames this car is still loading when the story is closed, while the other one has
  // long been built.
  sim::Memory(host).SetAsyncFrames(std::string("Race/car/car_1003_high"), 40);
  // The root and the effect "fx" are each loaded twice. The second load replaces the first in the
  // table, and the replaced object is kept in a separate list so that the clean-up still reaches
  // it.
  Play({kLoadRoot,
        {.action = A(AT::LoadStoryRoot), .p1 = kRoot},  // loaded twice
        Npc("n", "Npc_Coach"),
        {.action = A(AT::LoadLiHuiCamera), .p1 = "n"},
        Item("cup", "n", "Item_Cup", "Bip R Hand"),
        {.action = A(AT::LoadNpcHeadSymbol), .p1 = "n", .p3 = "1"},
        Car("car", "car_1001_high", "Car_Point_1"),
        Car("late", "car_1003_high", "Car_Point_2"),
        Effect("e", "2", "Npc_Point_4", "Effect/Story/fx_dust"),
        {.action = A(AT::PlaySpecialEffect), .p1 = "fx", .p2 = "Eff_Closeup_Coach"},
        {.action = A(AT::PlaySpecialEffect), .p1 = "fx", .p2 = "Eff_Closeup_Coach"},
        {.action = A(AT::CreateNpc),
         .condition = C(CT::WaitForTime),
         .p1 = "m",
         .p2 = "Npc_Rival",
         .p3 = kRoot,
         .p4 = "Npc_Point_5"}},
       0.5);
  ASSERT_EQ(client.errorCount(), 0);
  // Set after the first NPC is built, so just "m" is slow and its figure is still on the way when
  // the story closes.
  figures().frames = 30;
  ASSERT_TRUE(Tap());  // its figure comes after the close
  NewStoryModel& m = M();
  // Close() takes the records away, so the objects and paths to be checked afterwards are copied
  // first.
  std::vector<host::GameObjectPtr> stage;
  for (auto& [name, root] : m.table_storyRootGroup) stage.push_back(root.objStoryRoot);
  for (auto& r : m.table_storyRootReplaced) stage.push_back(r);
  for (auto& [id, effect] : m.table_specialEffect) {
    stage.push_back(effect.objRoot);
    for (auto& r : effect.table_replaced) stage.push_back(r);
  }
  // Four objects: the root in use and the one it replaced, and the same for the effect picture. A
  // smaller number would mean that a replaced object has been lost from the lists.
  ASSERT_EQ(stage.size(), 4u);
  host::GameObjectPtr npcModel = m.table_npc.at("n").objSelf;
  host::GameObjectPtr car = m.table_car.at("car").objCar;
  host::GameObjectPtr effect = m.table_effect.at("e").objRoot;
  std::vector<std::string> bundles = m.table_loadAssetbundle;
  Close();
  // For roots and pictures it is enough to be out of sight, so either destroyed or inactive will
  // do. The NPC, the car and the effect below have to be destroyed.
  for (auto& obj : stage) EXPECT_TRUE(obj->destroyed() || !obj->activeInHierarchy()) << obj->name();
  EXPECT_TRUE(npcModel->destroyed());
  EXPECT_TRUE(car->destroyed());
  EXPECT_TRUE(effect->destroyed());
  // A count of 0 shows that every load was matched by a release, including those of objects loaded
  // twice.
  for (const std::string& path : bundles) EXPECT_EQ(memory().RefCount(path), 0) << path;
  EXPECT_EQ(memory().RefCount("Textures/Story/closeup_coach"), 0);
  // The late car and figure would appear as new children of the scene root, so an unchanged number
  // shows that they did not stay.
  size_t before = sim::SimEngine::Of(host).SceneRoot().children().size();
  host.Advance(2);  // the late car and figure arrive
  EXPECT_EQ(sim::SimEngine::Of(host).SceneRoot().children().size(), before);
  EXPECT_TRUE(sim::SimEngine::Of(host).SceneRoot().Find("car_1003") == nullptr);
  EXPECT_EQ(client.errorCount(), 0);
}

// A change of scene destroys the stage while the story still holds its records. The arrival of a
// figure, a later row and the clean-up all meet objects that are gone and must notice it.
TEST_F(StageTest, ObjectsGoneWithASceneAreNeverTouchedAgain) {
  // Twenty frames make sure that the figure arrives after the scene has changed and not before.
  figures().frames = 20;
  Play({kLoadRoot,
        Npc("n", "Npc_Coach"),
        {.action = A(AT::ShowNpc), .condition = C(CT::WaitForTime), .p1 = "n"}},
       0);
  EnterScene("Map_PDK_Garage");  // the scene and the root on it go
  host.Advance(1);               // the figure arrives for a gone anchor
  // The figure has no anchor to hang on any more, so the NPC does not become finished.
  EXPECT_FALSE(M().table_npc.at("n").isLoadOver);
  ASSERT_TRUE(Tap());
  // An NPC whose objects are gone is treated like one that was not created: the row ends in an
  // ordinary error.
  EXPECT_TRUE(host.LogContains("NewStoryBLL.RunAction_ShowNpc() Npc is not created >> n"));
  // Counted after that error, so the comparison below concerns the clean-up alone.
  int errors = client.errorCount();
  Close();
  EXPECT_EQ(client.errorCount(), errors) << "the clean-up skips what is gone";
}

}  // namespace
}  // namespace paddock::test
