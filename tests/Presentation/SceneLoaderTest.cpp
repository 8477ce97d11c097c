// The scene loader's one-scene cache on the sim's virtual clock: dependency bundles, release
// through the blank scene, the lobby's team refresh, callbacks that release their own scene,
// late completions and failures; and the decoration hider.
#include "Common/Protocal.h"
#include "Framework/GameFunction.h"
#include "Framework/GameValue.h"
#include "Presentation/PresentationFixture.h"
#include "Tools/SceneLoader.h"
#include "Tools/ScenePerformanceManager.h"

namespace paddock::test {
namespace {

// Runs the scene loader against the simulated host and checks what each call leaves in the
// loader's state and in the sim's load list, bundles, reference counts and log. A load finishes
// while frames run, so a case can look at the pending state right after Load, then run ten frames
// and look again; LoadNow joins both steps. The cases follow the cached scene from load to
// release. A release either waits for the blank scene before it unloads or, when given false,
// unloads at once.
class SceneLoaderTest : public PresentationTest {
 protected:
  int TeamRefreshes() { return SentCount(Protocal::MAIN_PLAYER, Protocal::PLAYER_RefreshTeam); }
  // Loads a scene and lets it complete; returns the user data the callback saw.
  host::Value LoadNow(const std::string& key, host::Value userData = {}) {
    // The callback writes to this local by reference, so the load has to end within the ten frames
    // below. A load that fails leaves it empty, since no error callback is given.
    host::Value seen;
    SceneLoader::Load(
        key, true, [&](const host::Value& ud) { seen = ud; }, {}, userData);
    host.RunFrames(10);
    return seen;
  }
};

TEST_F(SceneLoaderTest, DependencyBundleComesFirstAndGoesWithTheScene) {
  host::Value seen;
  SceneLoader::Load(
      "Map_PDK_JQ5", true, [&](const host::Value& ud) { seen = ud; }, {}, host::Value("go"));
  EXPECT_TRUE(scenes().loads().empty());  // the shared bundle loads first
  EXPECT_FALSE(SceneLoader::IsCached("Map_PDK_JQ5"));
  host.RunFrames(10);
  ASSERT_EQ(scenes().loads(), std::vector<std::string>{"Map_PDK_JQ5"});
  EXPECT_EQ(memory().RefCount("Map_PDK_LYXZ_Shared", "Scene"), 1);
  EXPECT_EQ(seen.asString(), "go");
  EXPECT_TRUE(SceneLoader::IsCached("Map_PDK_JQ5"));
  EXPECT_EQ(SceneLoader::CurrentSceneKey(), "Map_PDK_JQ5");
  EXPECT_EQ(SceneLoader::GetActiveScene(), "Map_PDK_JQ5");

  auto bundle = scenes().BundleOf("Map_PDK_JQ5");
  SceneLoader::Release("Map_PDK_JQ5");
  // The current key goes at once; the bundle only once the blank scene is on show.
  EXPECT_FALSE(SceneLoader::CurrentSceneKey());
  EXPECT_FALSE(bundle->unloaded);
  host.RunFrames(2);
  EXPECT_EQ(SceneLoader::GetActiveScene(), "Empty");
  EXPECT_TRUE(bundle->unloaded);
  EXPECT_TRUE(bundle->unloadedAll);
  EXPECT_EQ(memory().RefCount("Map_PDK_LYXZ_Shared"), 0);
  EXPECT_FALSE(SceneLoader::IsCached("Map_PDK_JQ5"));
}

TEST_F(SceneLoaderTest, LobbyFoundCachedRefreshesTheTeamAndCallsBackWithoutLoading) {
  LoadNow("Map_PDK_DaTing");
  // The first load already sends one refresh, so the total of 2 further down means the cached path
  // sent exactly one more.
  EXPECT_EQ(TeamRefreshes(), 1);
  host::Value seen;
  SceneLoader::Load(
      "Map_PDK_DaTing", true, [&](const host::Value& ud) { seen = ud; }, {}, host::Value(42));
  EXPECT_EQ(seen.asInt(), 42);  // at once, with the caller's data
  EXPECT_EQ(TeamRefreshes(), 2);
  EXPECT_EQ(scenes().loads().size(), 1u);
  EXPECT_TRUE(host.LogContains("SceneLoader.Load() 场景已经加载. Map_PDK_DaTing"));
}

TEST_F(SceneLoaderTest, LoadingAnotherSceneReleasesTheCachedOneWithoutTheBlankScene) {
  LoadNow("Map_PDK_DaTing");
  // Set beforehand because a pointer that was empty from the start would also pass the check that
  // leaving the lobby clears it.
  GameFunction::State().menuBLL = std::make_shared<SceneMenu>();
  auto lobby = scenes().BundleOf("Map_PDK_DaTing");
  SceneLoader::Load("Map_PDK_Garage");
  EXPECT_TRUE(lobby->unloaded);  // before the garage load even starts
  EXPECT_FALSE(GameFunction::State().menuBLL);
  EXPECT_FALSE(SceneLoader::IsCached("Map_PDK_DaTing"));
  EXPECT_TRUE(scenes().directLoads().empty());
  host.RunFrames(10);
  EXPECT_EQ(SceneLoader::CurrentSceneKey(), "Map_PDK_Garage");
}

TEST_F(SceneLoaderTest, OnLoadedCallbackMayReleaseOrShowItsOwnScene) {
  bool released = false;
  // For both calls to find the scene, the loader must enter it in its cache before it runs the
  // callback; otherwise each would log that it is not loaded. Nor may it store the key again
  // afterwards, or the released scene would still look cached.
  SceneLoader::Load("Map_PDK_Home", true, [&](const host::Value&) {
    SceneLoader::Show("Map_PDK_Home");
    SceneLoader::Release("Map_PDK_Home", false);
    released = true;
  });
  host.RunFrames(10);
  ASSERT_TRUE(released);
  EXPECT_FALSE(host.LogContains("未加载"));
  EXPECT_TRUE(scenes().BundleOf("Map_PDK_Home")->unloaded);
  EXPECT_FALSE(SceneLoader::IsCached("Map_PDK_Home"));
  EXPECT_FALSE(SceneLoader::CurrentSceneKey());
}

TEST_F(SceneLoaderTest, ReleaseWhileLoadingOnlyLogsAndTheLateSceneIsCachedForTheNextRelease) {
  int calls = 0;
  SceneLoader::Load("Map_PDK_Home", true, [&](const host::Value&) { ++calls; });
  // No frame has run, so the load is still pending. The release finds no cached entry and does not
  // cancel the load, which is why the callback still runs once and the scene becomes current.
  SceneLoader::Release("Map_PDK_Home");
  EXPECT_TRUE(host.LogContains("SceneLoader.Release() 场景未加载. Map_PDK_Home"));
  host.RunFrames(10);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(SceneLoader::IsCached("Map_PDK_Home"));
  EXPECT_EQ(SceneLoader::CurrentSceneKey(), "Map_PDK_Home");
  SceneLoader::Load("Map_PDK_Garage");
  EXPECT_TRUE(scenes().BundleOf("Map_PDK_Home")->unloaded);
}

TEST_F(SceneLoaderTest, TwoLoadsOfOneKeyKeepOneEntryAndOneDependencyReference) {
  int calls = 0;
  SceneLoader::Load("Map_PDK_SCC", true, [&](const host::Value&) { ++calls; });
  // Issued before a frame runs, so the first load is not cached yet. Each caller gets its
  // callback, but the shared bundle must end with one reference: at 2, a single release would
  // leave it at 1 and the bundle would stay loaded.
  SceneLoader::Load("Map_PDK_SCC", true, [&](const host::Value&) { ++calls; });
  host.RunFrames(10);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(memory().RefCount("Map_PDK_SCC_Shared"), 1);
  SceneLoader::ReleaseAll();
  EXPECT_EQ(memory().RefCount("Map_PDK_SCC_Shared"), 0);
  EXPECT_FALSE(SceneLoader::IsCached("Map_PDK_SCC"));
}

TEST_F(SceneLoaderTest, FailuresReachTheErrorCallbackAndLeaveTheCacheAlone) {
  struct Case {
    const char* key;
    bool dependencyMissing;
    const char* error;
  };
  // The two cases fail at different stages: Map_PDK_JZ1 in the scene loader itself, Map_PDK_SCC
  // earlier, at its shared bundle. The error text tells the caller which it was.
  for (const Case& c : {Case{"Map_PDK_JZ1", false, "load failed"}, Case{"Map_PDK_SCC", true, "dependency"}}) {
    if (c.dependencyMissing) {
      memory().SetMissing("Map_PDK_SCC_Shared");
    } else {
      scenes().failing.insert(c.key);
    }
    host::Value error;
    bool loaded = false;
    SceneLoader::Load(
        c.key, true, [&](const host::Value&) { loaded = true; }, [&](const host::Value& e) { error = e; });
    host.RunFrames(10);
    EXPECT_FALSE(loaded) << c.key;
    EXPECT_EQ(error["error"].asString(), c.error) << c.key;
    EXPECT_FALSE(SceneLoader::IsCached(c.key)) << c.key;
    EXPECT_FALSE(SceneLoader::IsLoading(c.key)) << c.key;
  }
  // A failed shared bundle never reached the scene loader.
  EXPECT_EQ(std::count(scenes().loads().begin(), scenes().loads().end(), "Map_PDK_SCC"), 0);
}

TEST_F(SceneLoaderTest, ShowActivatesASceneLoadedWithActivationOff) {
  SceneLoader::Show("Map_PDK_Home");
  EXPECT_TRUE(host.LogContains("SceneLoader.Show() 场景未加载. Map_PDK_Home"));
  bool loaded = false;
  SceneLoader::Load("Map_PDK_Home", false, [&](const host::Value&) { loaded = true; });
  host.RunFrames(10);
  ASSERT_TRUE(loaded);
  // With activation off the load still completes and its callback runs, but the scene becomes
  // active only after Show and one more frame.
  EXPECT_NE(SceneLoader::GetActiveScene(), "Map_PDK_Home");
  SceneLoader::Show("Map_PDK_Home");
  host.RunFrames(1);
  EXPECT_EQ(SceneLoader::GetActiveScene(), "Map_PDK_Home");
}

TEST_F(SceneLoaderTest, ReleasingWithoutACurrentSceneStopsAndAnEmptyCacheReleasesNothing) {
  SceneLoader::ReleaseAll();
  EXPECT_TRUE(scenes().directLoads().empty());
  try {
    SceneLoader::ReleaseCurrentScene();
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "SceneLoader.ReleaseCurrentScene() _strSceneKey is nil!~");
  }
  LoadNow("Map_PDK_Home");
  SceneLoader::ReleaseCurrentScene(false);
  EXPECT_TRUE(scenes().BundleOf("Map_PDK_Home")->unloaded);
}

TEST_F(SceneLoaderTest, DecorationIsHiddenOnlyWhereTheSwitchTableAndTrackAllow) {
  struct Case {
    const char* key;
    bool hideSwitch;
    bool story;
    std::vector<std::string> hidden;
  };
  const std::vector<std::string> scc{"Map_PDK_SCC_JinJing_L01",    "Map_PDK_SCC_TouMing_L_01",
                                     "Map_PDK_SCC_TouMing_L_02",   "Map_PDK_SCC_TouMing_R_01",
                                     "Map_PDK_SCC_TouMing_R_01 1", "Map_PDK_SCC_TouMing_R_02 1",
                                     "Map_PDK_SCC_TouMing_R_03",   "Map_PDK_SCC_Tree"};
  // Map_PDK_SCC appears three times to separate the conditions: with the switch on and no story
  // its eight parts go off, with the switch off or in story mode none do. Map_PDK_JZ1 and
  // Map_PDK_JQ1 show that the switch alone hides nothing.
  for (const Case& c :
       {Case{"Map_PDK_SCC", true, false, scc}, Case{"Map_PDK_LYXZ", true, false, {"Map_PDK_LYXZ_Tree"}},
        Case{"Map_PDK_JZ1", true, false, {}}, Case{"Map_PDK_SCC", false, false, {}},
        Case{"Map_PDK_SCC", true, true, {}}, Case{"Map_PDK_JQ1", true, false, {}}}) {
    host.Get<host::GlobalConfig>().HideSceneObject = c.hideSwitch;
    GameValue::Get().isStoryMode = c.story;
    LoadNow(c.key);
    host::GameObject* deco = engine().SceneRoot().FindChild(c.key)->FindChild(c.key);
    std::vector<std::string> off;
    for (auto& child : deco->children()) {
      if (!child->activeSelf()) off.push_back(child->name());
    }
    EXPECT_EQ(off, c.hidden) << c.key << " switch " << c.hideSwitch << " story " << c.story;
    // Needed between cases: a scene still cached would be found without a load, and its decoration
    // could keep the state of the previous case.
    SceneLoader::ReleaseAll();
  }
  // Without a track nothing is looked at.
  LoadNow("Map_PDK_DaTing");
  ScenePerformanceManager::HideObjects("Map_PDK_SCC");
  // An empty list and a null one differ: Map_PDK_ECITY has a list with nothing in it,
  // Map_PDK_DaTing has none, so test for null before reading the size.
  EXPECT_EQ(ScenePerformanceManager::HideList("Map_PDK_ECITY")->size(), 0u);
  EXPECT_EQ(ScenePerformanceManager::HideList("Map_PDK_DaTing"), nullptr);
}

}  // namespace
}  // namespace paddock::test
