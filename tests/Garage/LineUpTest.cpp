// The line-up showcase: the fill as a table of (owned count, saved line-up, from A or C) ->
// stands and chooser button; turn targets as a table of (angle, direction) -> target; the
// chooser (choose, unchoose, the limit, save, reopen) and a save during a fill; the lock and
// the turntable's callback with the screen.
#include <algorithm>

#include "Framework/GameLib.h"
#include "Garage/GarageFixture.h"
#include "Tools/CarGenerateTools.h"
#include "host/Models.h"
#include "host/Ui.h"
#include "sim/SimMemory.h"

namespace paddock::test {
namespace {

// Tests of the stands, the turntable and the chooser in area D. The stands are remembered once for
// each opening, because a turn reorders the garage's own table and a reopened scene has new
// stands.
class LineUpTest : public GarageTest {
 protected:
  // The car ids on the stands in collector order (0: empty) and the stands' names.
  std::vector<int64_t> Stands() {
    // Reads the last child of each stand, so a model left underneath a newer one doesn't show
    // here. A test that cares about leftovers must count the children too.
    std::vector<int64_t> out;
    for (const auto& s : stands_) {
      auto* view = s->children().empty() ? nullptr : s->children().back()->GetComponent<host::CarView>();
      out.push_back(view ? view->CarId : 0);
    }
    return out;
  }
  // Call it after OpenGarage and before any turn, and again after every reopening.
  void Keep() {
    stands_.clear();
    for (const auto& s : M().table_ZhanTaiParent) stands_.push_back(s);
  }
  void Save(std::vector<int64_t> ids) {
    // Keys count from 1: the first id goes to key 1. A list shorter than five leaves the later
    // keys as they were.
    for (size_t n = 0; n < ids.size(); ++n)
      GameLib::PlayerPrefs_Set(GarageLineUp::PrefKey(static_cast<int>(n + 1)), ids[n]);
  }
  void IntoD(bool fromA) {
    // Sets the screen index by hand, 1 for A and 3 for C, so the move to D can start without
    // playing the camera moves before it.
    M().iScreenIndex = fromA ? 1 : 3;
    Press(fromA ? G::type_Screen_A2D : G::type_Screen_C2D);
  }
  std::vector<host::GameObject*> Chooser() {
    std::vector<host::GameObject*> out;
    // The tile named "a" closes the grid and stands for no car, so it is left out of the items.
    for (const auto& c : M().grid_ShouCang->children())
      if (c->name() != "a") out.push_back(c.get());
    return out;
  }
  host::GameObject* Mark(host::GameObject* item) { return item->Find("Mark"); }
  std::string Order(host::GameObject* item) {
    return item->Find("Mark/Order")->GetComponent<host::UILabel>()->text;
  }
  // Sends the item's own controller, unlike Press, which makes a new one that holds just an id and
  // a text.
  void Pick(host::GameObject* item) {
    Garage()->_OnClick_Controller(*item->GetComponent<host::ScriptFramework_Controller>());
  }
  host::GameObject* Table() { return M().obj_Map_PDK_CheKu.get(); }
  std::vector<host::GameObjectPtr> stands_;
};

// A saved line-up is used if its first entry is a car, otherwise the owned cars fill the stands in
// list order. Saved 1003, 0, 1004 stops at the gap and shows only 1003, while saved 0, 1003 falls
// back to the owned cars. With exactly five cars the chooser button depends on the way in: shown
// from A, hidden from C.
TEST_F(LineUpTest, TheFillFollowsTheSavedLineUpOrTheOwnedCars) {
  struct Case {
    const char* name;
    std::vector<int64_t> owned;
    std::vector<int64_t> saved;
    bool fromA;
    std::vector<int64_t> stands;
    bool chooser;
  };
  const std::vector<int64_t> six{1001, 1002, 1003, 1004, 301, 302};
  const Case cases[] = {
      {"four, from A", {1004, 1003, 1002, 1001}, {}, true, {1004, 1003, 1002, 1001, 0}, false},
      {"four, from C", {1004, 1003, 1002, 1001}, {}, false, {1004, 1003, 1002, 1001, 0}, false},
      {"five, from A", {1004, 1003, 1002, 1001, 301}, {}, true, {1004, 1003, 1002, 1001, 301}, true},
      {"five, from C", {1004, 1003, 1002, 1001, 301}, {}, false, {1004, 1003, 1002, 1001, 301}, false},
      {"six, from C", six, {}, false, {1001, 1002, 1003, 1004, 301}, true},
      {"six, saved", six, {302, 1004, 301, 1001, 1002}, true, {302, 1004, 301, 1001, 1002}, true},
      {"saved with gaps", {1004, 1003}, {1003, 0, 1004, 0, 0}, true, {1003, 0, 0, 0, 0}, false},
      {"saved, first empty", {1004, 1003}, {0, 1003}, true, {1004, 1003, 0, 0, 0}, false},
      {"no car", {}, {}, true, {0, 0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cars(c.owned.empty() ? std::vector<int64_t>{1004} : c.owned);
    // The "no car" case still sends one car but marks it as not owned, so the fill has to look at
    // ownership and not just at the length of the list.
    if (c.owned.empty()) lobby().cars[0].owned = false;
    // Removes all five keys, because Save writes only as many as its list has and the line-up of
    // the case before would show through.
    for (int n = 1; n <= 5; ++n) GameLib::PlayerPrefs_DeleteKey(GarageLineUp::PrefKey(n));
    Save(c.saved);
    OpenGarage();
    Keep();
    const size_t received = server().received().size();
    auto carLoads = [this] {
      int n = 0;
      for (const auto& call : sim::Memory(host).calls()) n += call.rfind("LoadAssetsAsync Race/car/", 0) == 0;
      return n;
    };
    // Taken after the opening, so the loads of the garage's own car model don't count as loads of
    // the fill.
    const int loads = carLoads();
    IntoD(c.fromA);
    ASSERT_TRUE(M().isLockAllController());
    host.Advance(2.5);
    EXPECT_EQ(M().iScreenIndex, 4);
    EXPECT_FALSE(M().isLockAllController()) << "the lock goes with the move";
    EXPECT_EQ(Stands(), c.stands);
    EXPECT_EQ(carLoads() - loads,
              static_cast<int>(c.stands.size() - std::count(c.stands.begin(), c.stands.end(), 0)))
        << "a load for each car, none for an empty entry";
    EXPECT_EQ(Shown(M().btn_ShouCang_Choose), c.chooser);
    EXPECT_EQ(server().received().size(), received) << "the line-up stays on the device";
    for (size_t i = 0; i < stands_.size(); ++i) {
      if (c.stands[i]) {
        // A stand is named after the first three characters of the car id: 1004 gives "100" and
        // 301 gives "301". Cars 1001 to 1004 therefore share a name, so a stand can't be told from
        // its name alone.
        EXPECT_EQ(stands_[i]->name(), std::to_string(c.stands[i]).substr(0, 3));
      }
    }
    // Filled once a visit: back in D the stands stay as they are.
    Press(G::type_Screen_D2A);
    host.Advance(1.1);
    // The new name works as a mark. A second fill would put a fresh model on the stand and the
    // mark would be gone.
    if (!stands_[0]->children().empty()) stands_[0]->children().back()->setName("kept");
    IntoD(true);
    host.Advance(1.1);
    EXPECT_EQ(Stands(), c.stands);
    if (c.stands[0]) {
      EXPECT_EQ(stands_[0]->children().back()->name(), "kept");
    }
    CloseGarage();
  }
}

TEST_F(LineUpTest, AnEntryWhoseLoadFailsStillMovesAndUnlocks) {
  Cars({1004, 1003});
  // The second of two cars can't be loaded. The camera move and the unlock must not wait for it,
  // or the player would stay locked out of every control.
  sim::Memory(host).SetMissing(CarGenerateTools::GetCarPath(1003), true);
  OpenGarage();
  Keep();
  IntoD(false);
  host.Advance(2.5);
  EXPECT_EQ(M().iScreenIndex, 4);
  EXPECT_FALSE(M().isLockAllController());
  EXPECT_EQ(Stands(), (std::vector<int64_t>{1004, 0, 0, 0, 0}));
}

// A turn is 72 degrees, a fifth of a circle. Left from 144 should reach 216 and is handed over as
// -144, which the engine reports as 216 again. Right from 0 starts at -0.5 and goes to -72,
// reported as 288. The half degrees keep a turn near zero on the short way round.
TEST_F(LineUpTest, TurnTargetsAndTheStandOrder) {
  struct Case {
    double y;
    bool left;
    double set;     // the angle the turn starts from (after its own reset)
    double target;  // as handed to the tween
    double after;   // as the engine reports it once the turn ended
  };
  const Case cases[] = {
      {0, true, 0, 72, 72},         {72, true, 72, 144, 144},    {144, true, 144, -144, 216},
      {288, true, 288, -0.5, 0},    {72, false, 72, 0.5, 0.5},   {0, false, -0.5, -72, 288},
      {288, false, 288, -144, 216}, {216, false, 216, 144, 144}, {0.5, false, -0.5, -71.5, 288.5},
  };
  Cars({1004});
  OpenGarage();
  GarageModel& m = M();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + (c.left ? " left" : " right"));
    Table()->localEulerAngles = {-90, c.y, 0};
    // A copy of the order before the turn, needed because the turn changes the garage's own table.
    auto before = m.table_ZhanTaiParent;
    Press(c.left ? G::type_ShouCang_TurnLeft : G::type_ShouCang_TurnRight);
    auto* tween = Table()->GetComponent<host::TweenRotation>();
    ASSERT_NE(tween, nullptr);
    EXPECT_DOUBLE_EQ(tween->from.y, c.set);
    EXPECT_DOUBLE_EQ(tween->to.y, c.target);
    EXPECT_TRUE(m.isRolating);
    Press(c.left ? G::type_ShouCang_TurnLeft : G::type_ShouCang_TurnRight);  // ignored meanwhile
    host.Advance(0.85);
    EXPECT_FALSE(m.isRolating);
    EXPECT_NEAR(host::ReportedEulerAngles(*Table()).y, c.after, 1e-9);
    EXPECT_NEAR(host::ReportedEulerAngles(*Table()).x, 270, 1e-9);
    // Every turn uses the same tween, so a callback added for each turn would pile up and move the
    // stands more than once.
    EXPECT_EQ(tween->onFinishedCount(), 1u) << "one callback for every turn of the visit";
    // With stands A B C D E, a turn to the left gives B C D E A and one to the right gives E A B C
    // D. Had the second press been taken, the order would be shifted by two.
    for (size_t i = 0; i < 5; ++i)
      EXPECT_EQ(m.table_ZhanTaiParent[i], before[c.left ? (i + 1) % 5 : (i + 4) % 5]);
  }
  // The turn's callback goes with the screen: a turn that ends after the close touches nothing.
  Press(G::type_ShouCang_TurnLeft);
  // This pointer keeps the table alive after the view is released, so the tween can still be read.
  host::GameObjectPtr table = m.obj_Map_PDK_CheKu;
  GameLib::ReleaseView(Garage()->script_bll);
  host.Advance(1);
  // Nine turns from the table and this last one. The tween still finishes after the close; only
  // the screen's callback is gone.
  EXPECT_EQ(table->GetComponent<host::TweenRotation>()->finishedCount(), 10);
}

TEST_F(LineUpTest, TheChooserPicksFiveInOrderAndTheSaveRefillsTheStands) {
  Cars({1001, 1002, 1003, 1004, 301, 302});
  OpenGarage();
  Keep();
  IntoD(true);
  host.Advance(2.5);
  GarageModel& m = M();
  Press(G::type_ShouCang_ChooseCar);
  EXPECT_TRUE(Shown(m.objShouCangBackPack));
  std::vector<host::GameObject*> items = Chooser();
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(m.grid_ShouCang->children().back()->name(), "a") << "the closing tile";
  EXPECT_EQ(items[0]->name(), "0");
  EXPECT_EQ(items[3]->Find("Piece_3")->GetComponent<host::UILabel>()->text, cars().OwnCarList[3]->CarName);
  EXPECT_EQ(SpriteOf(items[3]->Find("Piece_1")), "rank_A");
  EXPECT_FALSE(items[3]->Find("Piece_5")->GetComponent<host::UITexture>()->mainTexture.empty());
  for (auto* item : items) EXPECT_FALSE(Shown(Mark(item)));
  Pick(items[0]);
  Pick(items[1]);
  Pick(items[2]);
  // Picked were 0, 1 and 2. With 1 taken back, 2 moves from place three to place two.
  Pick(items[1]);  // unchosen: the later ones move up
  EXPECT_EQ(Order(items[0]), "1");
  EXPECT_EQ(Order(items[2]), "2");
  EXPECT_FALSE(Shown(Mark(items[1])));
  // The save button is dimmed while fewer than five cars are chosen, but it still takes the press
  // and answers with a toast.
  EXPECT_DOUBLE_EQ(m.btn_ShouCang_Save->GetComponent<host::UISprite>()->color.r, 0.7058823529411765);
  Press(G::type_ShouCangBackPack_Save);
  EXPECT_TRUE(Toasted("必须选满5辆赛车，才能保存阵容"));
  EXPECT_EQ(Events().back(), "CheKu_CollectDisplayFailed");
  EXPECT_TRUE(Shown(m.objShouCangBackPack));
  // Picked from the back on purpose, so that the saved order differs from the order of the list.
  for (size_t i : {size_t{5}, size_t{4}, size_t{3}}) Pick(items[i]);
  EXPECT_DOUBLE_EQ(m.btn_ShouCang_Save->GetComponent<host::UISprite>()->color.r, 1);
  host.ClearLog();
  Pick(items[1]);
  EXPECT_TRUE(Toasted("展示车辆数量已达上限"));
  EXPECT_FALSE(Shown(Mark(items[1])));
  Press(G::type_ShouCangBackPack_Save);
  EXPECT_EQ(Events().back(), "CheKu_CollectDisplaySuccess");
  EXPECT_FALSE(Shown(m.objShouCangBackPack));
  EXPECT_FALSE(m.isLockAllController()) << "the fill after a save takes no lock";
  // Items 0, 2, 5, 4 and 3 in the order they were picked. The refused item 1, car 1002, is not
  // among them.
  const std::vector<int64_t> saved{1001, 1003, 302, 301, 1004};
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(GameLib::PlayerPrefs_GetInt(GarageLineUp::PrefKey(n), 0), saved[n - 1]);
  host.Advance(2);
  EXPECT_EQ(Stands(), saved);
  // Reopened in the same visit: the same items, nothing chosen.
  Press(G::type_ShouCang_ChooseCar);
  // Compares the objects themselves: reopening reuses the items and only clears their marks.
  EXPECT_EQ(Chooser(), items);
  for (auto* item : items) EXPECT_FALSE(Shown(Mark(item)));
  // The next visit finds the saved line-up.
  CloseGarage();
  OpenGarage();
  Keep();
  IntoD(true);
  host.Advance(2.5);
  EXPECT_EQ(Stands(), saved);
}

// Three saves come within a few frames, while models of the earlier ones may still be loading. The
// stands must end with the last line-up, whichever load finishes last.
TEST_F(LineUpTest, ASaveDuringAFillEndsWithTheLastSavedLineUp) {
  Cars({1001, 1002, 1003, 1004, 301, 302});
  OpenGarage();
  Keep();
  IntoD(true);
  host.Advance(2.5);
  Press(G::type_ShouCang_ChooseCar);
  std::vector<host::GameObject*> items = Chooser();
  // The item pointers taken above stay good for all three saves, because the chooser keeps its
  // items within a visit. Each opening clears the marks, so every save starts from an empty
  // choice.
  auto save = [&](std::vector<size_t> picks) {
    Press(G::type_ShouCang_ChooseCar);
    for (size_t i : picks) Pick(items[i]);
    Press(G::type_ShouCangBackPack_Save);
  };
  save({0, 1, 2, 3, 4});
  host.RunFrames(1);
  save({5, 4, 3, 2, 1});
  host.RunFrames(2);
  save({2, 3, 5, 0, 1});
  host.Advance(3);
  EXPECT_EQ(Stands(), (std::vector<int64_t>{1003, 1004, 302, 1001, 1002}));
  int models = 0;
  // Stands looks only at the last child, so a stale model below it would pass that check. Five
  // children on five stands, all with the right car, leave no room for one.
  for (const auto& s : stands_) models += static_cast<int>(s->children().size());
  EXPECT_EQ(models, 5) << "no model of an earlier save is left";
}

}  // namespace
}  // namespace paddock::test
