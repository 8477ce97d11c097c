// Part-attribute bonuses: the fitted parts of the own car's component slots change the race
// car model and the race logic's shared settings by value times the component's rate.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "ConfigTables/item_buparts_sj.pb.h"
#include "ConfigTables/item_peiparts.pb.h"
#include "Data/Tables.h"
#include "Framework/PartBonus.h"
#include "Presentation/PresentationFixture.h"
#include "host/CarLogic.h"
#include "sim/SimCarLogic.h"

namespace paddock::test {
namespace {

using host::CarLogicShared;
using host::CarModel;

// One attribute change as a part's row stores it: attribute id, direction (1 raises, other types
// lower) and the amount as text. The amount is not checked here, so cases can pass blanks or
// words. The default id 0 changes nothing.
struct Triple {
  int32_t id = 0;
  int32_t type = 1;
  const char* value = "";
};

// Builds in memory the chain a bonus runs through: a car slot names a component, a level and
// fitted parts; a part's row gives up to three triples; component and level give the rate. The
// change is value times rate, written to the car model or to settings shared across models. The
// helpers replace whole tables or the whole slot list, and the tests compare against a freshly
// built model.
class PartBonusTest : public PresentationTest {
 protected:
  void SetUp() override {
    // The base set-up must come first, because the lines below reach into the host's player data.
    PresentationTest::SetUp();
    me().currentCar = std::make_shared<host::CarVO>();
    // Component 100: rate 0.5 at level 1, 0.2 at level 2; component 999 has no rows.
    Rates({{100, 1, 0.5f}, {100, 2, 0.2f}});
  }
  host::PlayerInfo& me() { return *host.Get<host::GlobalData>().playerInfo; }
  CarLogicShared& shared() { return host.Get<CarLogicShared>(); }

  struct Rate {
    int32_t component, level;
    float rate;
  };
  // Replaces the whole rate table, so the rates from SetUp are gone after another call. The
  // entries point into rows, which is handed to the table with them so that they stay valid.
  void Rates(const std::vector<Rate>& rates) {
    auto rows = std::make_shared<std::vector<pb::item_buparts_sj>>();
    for (const Rate& r : rates) {
      pb::item_buparts_sj row;
      row.set_item_busj_id(r.component);
      row.set_item_busj_level(r.level);
      row.set_item_busj_rate(r.rate);
      rows->push_back(row);
    }
    std::vector<DoubleKeyedTable<int32_t, int32_t, pb::item_buparts_sj>::Entry> entries;
    // Addresses are taken in a second loop, after the last push_back; a growing vector moves its
    // rows and would leave earlier pointers dangling.
    for (const auto& row : *rows) entries.push_back({row.item_busj_id(), row.item_busj_level(), &row});
    Tables::Get().Data_item_buparts_sj =
        DoubleKeyedTable<int32_t, int32_t, pb::item_buparts_sj>(rows, entries);
  }
  // One part row per id, with up to three triples.
  void Part(int32_t partId, std::vector<Triple> triples) {
    pb::item_peiparts row;
    row.set_item_pei_id(partId);
    if (triples.size() > 0) {
      row.set_item_pei_attribute1id(triples[0].id);
      row.set_item_pei_attribute1type(triples[0].type);
      row.set_item_pei_attribute1value(triples[0].value);
    }
    if (triples.size() > 1) {
      row.set_item_pei_attribute2id(triples[1].id);
      row.set_item_pei_attribute2type(triples[1].type);
      row.set_item_pei_attribute2value(triples[1].value);
    }
    if (triples.size() > 2) {
      row.set_item_pei_attribute3id(triples[2].id);
      row.set_item_pei_attribute3type(triples[2].type);
      row.set_item_pei_attribute3value(triples[2].value);
    }
    // A deque keeps its elements in place when one is added at the end, so pointers in a table
    // built by an earlier call stay valid until the new table replaces it.
    parts_->push_back(row);
    std::vector<IntTable<pb::item_peiparts>::Entry> entries;
    for (const auto& r : *parts_) entries.push_back({r.item_pei_id(), &r});
    Tables::Get().Data_item_peiparts = IntTable<pb::item_peiparts>(parts_, entries);
  }
  void Fit(std::vector<host::CarSlot> slots) { me().currentCar->PartSolt = std::move(slots); }
  static CarModel Built() {
    CarModel m;
    sim::DressRaceCarModel(m);
    return m;
  }

  std::shared_ptr<std::deque<pb::item_peiparts>> parts_ = std::make_shared<std::deque<pb::item_peiparts>>();
};

// Every attribute the table names, by id, written out independently of the code under test.
using Field = std::function<float&(CarModel&, CarLogicShared&)>;
// The explicit float& return type matters: without it a lambda would return a copy, and the
// reference handed out by std::function would dangle. With it, tests can compare addresses as well
// as values.
const std::vector<std::pair<int, Field>>& AllFields() {
  static const std::vector<std::pair<int, Field>> fields = {
      {1, [](CarModel& m, CarLogicShared&) -> float& { return m.CarWeight; }},
      {2, [](CarModel& m, CarLogicShared&) -> float& { return m.Gravity; }},
      {3, [](CarModel& m, CarLogicShared&) -> float& { return m.EngineForces[0]; }},
      {4, [](CarModel& m, CarLogicShared&) -> float& { return m.EngineForces[1]; }},
      {5, [](CarModel& m, CarLogicShared&) -> float& { return m.EngineForces[2]; }},
      {6, [](CarModel& m, CarLogicShared&) -> float& { return m.N2DownFactor; }},
      {7, [](CarModel& m, CarLogicShared&) -> float& { return m.SmallN2DownFactor; }},
      {8, [](CarModel& m, CarLogicShared&) -> float& { return m.SmallN2ForceTime; }},
      {9, [](CarModel& m, CarLogicShared&) -> float& { return m.SmallN2ForceTime2; }},
      {10, [](CarModel& m, CarLogicShared&) -> float& { return m.SECOND_SMALL_GAS_WAIT_TIME; }},
      {11, [](CarModel&, CarLogicShared& s) -> float& { return s.driftController.SECOND_SMALL_GAS_ANGLE; }},
      {12, [](CarModel& m, CarLogicShared&) -> float& { return m.N2ForceTime; }},
      {13, [](CarModel& m, CarLogicShared&) -> float& { return m.GasFactor; }},
      {14, [](CarModel&, CarLogicShared& s) -> float& { return s.raceConfig.SpeedUpTime; }},
      {15, [](CarModel&, CarLogicShared& s) -> float& { return s.raceConfig.SpeedUpInterval; }},
      {16, [](CarModel&, CarLogicShared& s) -> float& { return s.raceCallback.TOUCH_COOLDOWN_TIME; }},
      {17, [](CarModel&, CarLogicShared& s) -> float& { return s.airGround.AIR_GAS_EXTRAC_GRAVITY; }},
      {18, [](CarModel&, CarLogicShared& s) -> float& { return s.airGround.AIR_HOLD_TIME; }},
      {19, [](CarModel&, CarLogicShared& s) -> float& { return s.airGround.GROUND_HOLD_TIME; }},
      {20, [](CarModel&, CarLogicShared& s) -> float& { return s.airGround.DROP_DOWN_HEIGHT; }},
      {21, [](CarModel& m, CarLogicShared&) -> float& { return m.DragMultiplier.x; }},
      {22, [](CarModel& m, CarLogicShared&) -> float& { return m.GroundFrictionFactor; }},
      {23, [](CarModel& m, CarLogicShared&) -> float& { return m.AirFrictionFactor; }},
      {24, [](CarModel& m, CarLogicShared&) -> float& { return m.AngularDrag; }},
      {25, [](CarModel& m, CarLogicShared&) -> float& { return m.MaximumTurn; }},
      {26, [](CarModel& m, CarLogicShared&) -> float& { return m.MinimumTurn; }},
      {27, [](CarModel& m, CarLogicShared&) -> float& { return m.FullRotateTime; }},
      {28, [](CarModel& m, CarLogicShared&) -> float& { return m.MinRoateRotio; }},
      {29, [](CarModel& m, CarLogicShared&) -> float& { return m.MinAngularSpeed; }},
      {30, [](CarModel& m, CarLogicShared&) -> float& { return m.MinDriftableSpeedRatio; }},
      {31, [](CarModel& m, CarLogicShared&) -> float& { return m.MinDriftRadius; }},
      {32, [](CarModel& m, CarLogicShared&) -> float& { return m.PerfectDriftTime; }},
      {33, [](CarModel&, CarLogicShared& s) -> float& { return s.driftController.ROTATE_0_90_TIME; }},
      {34, [](CarModel&, CarLogicShared& s) -> float& { return s.driftController.SPEED_DOWN_FORCE_FACTOR; }},
      {35, [](CarModel& m, CarLogicShared&) -> float& { return m.CentrifulgalForce; }},
      {36, [](CarModel&, CarLogicShared& s) -> float& { return s.driftController.MIN_DRIFT_SPEED; }},
      {37,
       [](CarModel&, CarLogicShared& s) -> float& { return s.driftController.DRIFT_ENGINE_FROCE_FACTOR; }},
      {38,
       [](CarModel&, CarLogicShared& s) -> float& { return s.driftController.DRIFT_ROTATING_ROTATE_FACTOR; }},
      {39,
       [](CarModel&, CarLogicShared& s) -> float& { return s.driftController.DRIFT_SLIDING_ROTATE_FACTOR; }},
  };
  return fields;
}

TEST_F(PartBonusTest, EachIdReachesItsOwnFieldAndNoOther) {
  ASSERT_EQ(AllFields().size(), 39u);
  for (const auto& [id, field] : AllFields()) {
    SCOPED_TRACE(id);
    CarModel m = Built();
    // Seven differs from the 1 that the drag write puts into y and z, so both a missing and an
    // unwanted write show up.
    m.DragMultiplier = {0.5f, 7, 7};
    // Shared settings live in the host and outlast the model, so they are reset for each id;
    // otherwise the changes of earlier ids would pile up.
    static_cast<CarLogicShared&>(shared()) = sim::CarLogicShared::Defaults();
    CarLogicShared before = shared();
    CarModel was = m;
    // Value 4 at rate 0.25 gives 1, so the field with this id must rise by 1 while the 38 others
    // stay equal.
    ASSERT_TRUE(GameLib::RefreshValueByAttPartID(m, id, host::Value(4.0), 1, 0.25));
    EXPECT_FLOAT_EQ(field(m, shared()), field(was, before) + 1);
    // Compares addresses, because two fields holding equal numbers would slip through a comparison
    // of values.
    EXPECT_EQ(GameLib::PartAttributeField(id, m, &shared()), &field(m, shared()));
    EXPECT_FALSE(GameLib::PartAttributeName(id).empty());
    for (const auto& [other, otherField] : AllFields()) {
      if (other == id) continue;
      EXPECT_EQ(otherField(m, shared()), otherField(was, before)) << "id " << other;
    }
    // Only the drag multiplier's write sets its other two components.
    EXPECT_EQ(m.DragMultiplier.y, id == 21 ? 1.0f : 7.0f);
    EXPECT_EQ(m.DragMultiplier.z, id == 21 ? 1.0f : 7.0f);
  }
}

TEST_F(PartBonusTest, ChangeByRateRowTypeIdAndValue) {
  struct Case {
    const char* name;
    // In order: component id, a number left at 0 here, level, and the fitted part ids, where 0
    // stands for an empty place.
    host::CarSlot slot;
    std::vector<Triple> triples;
    int field;      // id of the field looked at
    double change;  // expected change of it
    bool reported;  // a line says the value is not a number
  };
  // Level 1 of component 100 has rate 0.5, so 10 changes the field by 5. With three triples, +5
  // and -2 reach field 3 and make 3, while the third goes to field 4. The last case fits the same
  // part twice at level 2: 2 times 10 times 0.2 is 4. An empty value is reported for id 3 but not
  // for id 0.
  const Case cases[] = {
      {"rate 0.5, type 1, id 3, value 10", {100, 0, 1, {9001}}, {{3, 1, "10"}}, 3, 5, false},
      {"type 2 lowers", {100, 0, 1, {9001}}, {{3, 2, "10"}}, 3, -5, false},
      {"any other type lowers", {100, 0, 1, {9001}}, {{3, 0, "10"}}, 3, -5, false},
      {"no upgrade rows: rate 0.2", {999, 0, 1, {9001}}, {{3, 1, "10"}}, 3, 2, false},
      {"no row for the level: rate 0.2", {100, 0, 9, {9001}}, {{3, 1, "10"}}, 3, 2, false},
      {"three triples in order", {100, 0, 1, {9001}}, {{3, 1, "10"}, {3, 2, "4"}, {4, 1, "2"}}, 3, 3, false},
      {"blanks and a plus sign", {100, 0, 1, {9001}}, {{3, 1, " +4 "}}, 3, 2, false},
      {"a value that is no number", {100, 0, 1, {9001}}, {{3, 1, "fast"}}, 3, 0, true},
      {"an empty value", {100, 0, 1, {9001}}, {{3, 1, ""}}, 3, 0, true},
      {"an id outside 1 to 39", {100, 0, 1, {9001}}, {{40, 1, "10"}, {-1, 1, "10"}}, 3, 0, false},
      {"an empty triple", {100, 0, 1, {9001}}, {{0, 0, ""}}, 3, 0, false},
      {"a slot of zeros", {100, 0, 1, {0, 0, 0}}, {{3, 1, "10"}}, 3, 0, false},
      {"a part without a row", {100, 0, 1, {9002}}, {{3, 1, "10"}}, 3, 0, false},
      {"each fitted part counts", {100, 0, 2, {9001, 0, 9001}}, {{3, 1, "10"}}, 3, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the rows leaves the current part table pointing at destroyed rows until Part builds
    // the next one, so nothing may read the table between these two calls.
    parts_->clear();
    Part(9001, c.triples);
    Fit({c.slot});
    host.ClearLog();
    CarModel m = Built();
    // Copies the number; the returned pointer leads into m, so reading through it later would give
    // the changed value.
    const float before = *GameLib::PartAttributeField(c.field, m, &shared());
    GameLib::RefreshValueByCarView(m);
    EXPECT_FLOAT_EQ(*GameLib::PartAttributeField(c.field, m, &shared()),
                    static_cast<float>(before + c.change));
    EXPECT_EQ(host.LogContains("is not a number"), c.reported);
  }
}

TEST_F(PartBonusTest, DragMultiplierKeepsOnlyItsFirstComponent) {
  Rates({{100, 2, 0.2f}});
  Part(9001, {{21, 1, "0.2"}});
  Fit({{100, 0, 2, {9001}}});
  CarModel m = Built();
  // Level 2 has rate 0.2, and 0.2 times 0.2 adds 0.04 to 0.5. The 3 and 4 are there to be
  // overwritten with 1, although the bonus itself concerns x.
  m.DragMultiplier = {0.5f, 3, 4};
  GameLib::RefreshValueByCarView(m);
  EXPECT_FLOAT_EQ(m.DragMultiplier.x, 0.54f);
  EXPECT_EQ(m.DragMultiplier.y, 1.0f);
  EXPECT_EQ(m.DragMultiplier.z, 1.0f);
}

TEST_F(PartBonusTest, SharedSettingsAddUpOverPassesAndTheGivenPlayerCounts) {
  // One part with two targets: id 16 lies in the shared settings, id 6 in the car model. At rate
  // 0.5 both gain 1 per pass.
  Part(9001, {{16, 1, "2"}, {6, 1, "2"}});
  Fit({{100, 0, 1, {9001}}});
  const float start = shared().raceCallback.TOUCH_COOLDOWN_TIME;
  for (int pass = 1; pass <= 2; ++pass) {
    // The model is new in each pass, so its gain stays 1; the shared value goes to start + 1, then
    // start + 2.
    CarModel m = Built();
    GameLib::RefreshValueByCarView(m);
    EXPECT_FLOAT_EQ(m.N2DownFactor, Built().N2DownFactor + 1);                 // every built model once
    EXPECT_FLOAT_EQ(shared().raceCallback.TOUCH_COOLDOWN_TIME, start + pass);  // never reset here
  }
  // Another player's car, and a player without a current car.
  host::PlayerInfo other;
  other.currentCar = std::make_shared<host::CarVO>();
  // Component 999 has no rate rows, so the fallback 0.2 applies and 2 becomes 0.4. The own car is
  // still fitted and would have given 1, which shows that the given player's car was used.
  other.currentCar->PartSolt = {{999, 0, 0, {9001}}};
  CarModel m = Built();
  GameLib::RefreshValueByCarView(m, &other);
  EXPECT_FLOAT_EQ(m.N2DownFactor, Built().N2DownFactor + 0.4f);
  // A player whose currentCar is left unset: the call changes nothing and logs the reason instead
  // of failing.
  host::PlayerInfo carless;
  CarModel untouched = Built();
  GameLib::RefreshValueByCarView(untouched, &carless);
  EXPECT_FLOAT_EQ(untouched.N2DownFactor, Built().N2DownFactor);
  EXPECT_TRUE(host.LogContains("RefreshValueByCarView() no current car"));
}

TEST_F(PartBonusTest, NumbersAndTextsBothCount) {
  CarModel m = Built();
  EXPECT_TRUE(GameLib::RefreshValueByAttPartID(m, 1, host::Value(10), 1, 0.5));
  // Text with an exponent is read as a number: 1e1 is 10, so type 2 takes back the 5 that the
  // first call added.
  EXPECT_TRUE(GameLib::RefreshValueByAttPartID(m, 1, host::Value("1e1"), 2, 0.5));
  EXPECT_FLOAT_EQ(m.CarWeight, Built().CarWeight);
  // Text that means infinity and a bool are refused through the return value, and the weight stays
  // as it was; one infinite bonus would spoil the field for later sums.
  EXPECT_FALSE(GameLib::RefreshValueByAttPartID(m, 1, host::Value("inf"), 1, 0.5));
  EXPECT_FALSE(GameLib::RefreshValueByAttPartID(m, 1, host::Value(true), 1, 0.5));
  EXPECT_FLOAT_EQ(m.CarWeight, Built().CarWeight);
}

}  // namespace
}  // namespace paddock::test
