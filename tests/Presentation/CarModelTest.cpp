// Car bodies and their dressing on the sim: the body by car id, default parts replaced by
// pendants, layouts per model, jet holders, paint, loads arriving in any order or failing,
// and the two part strings.
#include "Framework/GameValue.h"
#include "Presentation/PresentationFixture.h"
#include "Tools/CarGenerateTools.h"
#include "sim/SimBundles.h"

namespace paddock::test {
namespace {

// Red, green and blue come in as 0 to 255 and are divided by 255, while alpha is already on the 0
// to 1 scale. Rgba(0, 0x50, 255) has a green of 80 / 255, about 0.31.
host::Color Rgba(double r, double g, double b, double a = 1) {
  return {r / 255, g / 255, b / 255, a};
}

// Most cases follow the same path: Body loads a car, Record describes it, GameLib::LoadPartInfo
// starts the dressing, and host.RunFrames lets the part prefabs arrive before the result is read.
class CarModelTest : public PresentationTest {
 protected:
  // A car body loaded and placed under a fresh parent.
  host::GameObjectPtr Body(int64_t carId, bool high = true) {
    // The load callback writes to this local, so the load has to finish within the three frames
    // run below; a body that failed to load comes back as null.
    host::GameObjectPtr car;
    CarGenerateTools::LoadCar(
        carId, high, false, [&](const host::GameObjectPtr& c, const host::Value&) { car = c; }, {}, "",
        parent.get());
    host.RunFrames(3);
    return car;
  }
  // A car record; pendants as (part id, item id).
  host::CarVO Record(int64_t carId, int64_t color = 0,
                     std::vector<std::pair<int64_t, int64_t>> pendants = {}) {
    // A colour of 0 means the record names none, and the paint then comes from the car's own row.
    host::CarVO r;
    r.car_id = carId;
    r.car_color = color;
    for (auto [chip, item] : pendants) {
      host::CarSlot slot;
      slot.ChipId = chip;
      slot.ItemId = item;
      r.PendantSolt.push_back(slot);
    }
    return r;
  }
  // Names of the parts hung under the car's mount nodes.
  static std::vector<std::string> Parts(host::GameObject& car) {
    // Entries read "node/part" in child order, so comparing the whole list also checks the order
    // of the mount nodes. Children without the gua_ prefix are skipped.
    std::vector<std::string> out;
    for (auto& node : car.FindChild("Models")->children()) {
      for (auto& part : node->children()) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (part->name().rfind("gua_", 0) == 0) out.push_back(node->name() + "/" + part->name());
      }
    }
    return out;
  }
  // A body without materials of its own gives a default colour, so callers that need to tell
  // unpainted from painted check HasOwnMaterials themselves.
  static host::Color BodyPaint(host::GameObject& car) {
    auto* r = car.FindChild("Models")->FindChild("Body")->GetComponent<host::Renderer>();
    return r->HasOwnMaterials() ? r->material()->GetColor("_PaintColor") : host::Color{};
  }
  // Held by the fixture because LoadCar receives it as a raw pointer and uses it frames later.
  host::GameObjectPtr parent = host::GameObject::Create("parent");
};

TEST_F(CarModelTest, BodyPathComesFromTheCarConfigurationOrCar300) {
  struct Case {
    int64_t id;
    bool high;
    const char* path;
  };
  for (const Case& c :
       {Case{1002, true, "Race/car/car_1002_high"}, Case{1003, false, "Race/car/car_1003_low"},
        Case{777, true, "Race/car/car_1001_high"}}) {
    // The flag picks the _high or _low ending. Id 777 ends up with the path of car_1001, the
    // fallback for an id without a body of its own.
    EXPECT_EQ(CarGenerateTools::GetCarPath(c.id, c.high), c.path) << c.id;
  }
}

TEST_F(CarModelTest, LoadCarPlacesMarksAndCallsBackOnce) {
  // Stands in for a car already on display, which the last argument of LoadCar must remove.
  parent->AddChild("old car");
  int calls = 0;
  host::GameObjectPtr car;
  CarGenerateTools::LoadCar(
      1001, true, true,
      [&](const host::GameObjectPtr& c, const host::Value& ud) {
        ++calls;
        car = c;
        EXPECT_EQ(ud.asString(), "mine");
      },
      host::Value("mine"), "Garage", parent.get(), true);
  // The body arrives asynchronously, so the callback must not have run by the time LoadCar
  // returns.
  EXPECT_EQ(calls, 0);
  host.RunFrames(5);
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(car->parent(), parent.get());
  EXPECT_EQ(parent->FindChild("old car"), nullptr);  // the single-car flag cleared the parent
  EXPECT_EQ(car->GetComponent<host::CarView>()->CarId, 1001);
  auto* ctl = car->GetComponent<host::CarAnimationController>();
  ASSERT_NE(ctl, nullptr);
  EXPECT_TRUE(ctl->IsRacing);
  EXPECT_EQ(ctl->_animation, car->GetComponent<host::Animation>());
  // The name "Garage" given to LoadCar is the owner under which the body's reference is counted.
  EXPECT_EQ(memory().RefCount("Race/car/car_1001_high", "Garage"), 1);

  // Without a parent the car waits far away.
  host::GameObjectPtr loose;
  CarGenerateTools::LoadCar(
      1002, false, false, [&](const host::GameObjectPtr& c, const host::Value&) { loose = c; }, {}, "",
      nullptr);
  host.RunFrames(5);
  ASSERT_TRUE(loose);
  EXPECT_EQ(loose->localPosition, (host::Vector3{-10000, -10000, 0}));
}

TEST_F(CarModelTest, BadCarIdStopsAndAFailedBodyStillCallsBack) {
  // Caught by hand so that the message can be compared along with the type.
  try {
    CarGenerateTools::LoadCar(0);
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "CarId is wrong");
  }
  // A failed body must still reach the callback, with a null car and the caller's own value, so
  // that whoever waits for it is not left waiting.
  memory().SetMissing("Race/car/car_1004_high");
  int calls = 0;
  CarGenerateTools::LoadCar(
      1004, true, false,
      [&](const host::GameObjectPtr& c, const host::Value& ud) {
        ++calls;
        EXPECT_EQ(c, nullptr);
        EXPECT_EQ(ud.asInt(), 5);
      },
      host::Value(5));
  host.RunFrames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(host.LogContains("car body failed to load Race/car/car_1004_high"));
}

TEST_F(CarModelTest, DressingHangsDefaultPartsAtTheirLayoutPaintsAndShowsLast) {
  auto car = Body(1001);
  // Two frames of delay leave a moment in which the dressing has begun but no part is in, so the
  // hidden state can be observed.
  memory().SetAsyncFrames(2);
  host::CarVO record = Record(1001);
  GameLib::LoadPartInfo(car, "", "7001", &record);
  EXPECT_FALSE(car->activeSelf());
  // Car 1001 has five default parts, 2011, 2021, 2071, 2131 and 2191. With the second prefab of
  // 2131 that makes six loads to count down.
  EXPECT_EQ(GameLib::PartsPending(car.get()), 6);  // 2131 has two prefabs
  host.RunFrames(1);
  EXPECT_FALSE(car->activeSelf());  // hidden until every part is in
  host.RunFrames(5);
  EXPECT_TRUE(car->activeSelf());
  EXPECT_EQ(GameLib::PartsPending(car.get()), 0);
  EXPECT_EQ(Parts(*car),
            (std::vector<std::string>{"leftN2/gua_leftN2_1", "front/gua_front_1", "rightdoor/gua_rightdoor_1",
                                      "uplefttail/gua_uplefttail_1", "uplefttail/gua_uplefttail_1_b",
                                      "driverfront/gua_driverfront_1"}));
  host::GameObject* jet = car->FindChild("Models")->FindChild("leftN2")->FindChild("gua_leftN2_1");
  EXPECT_EQ(jet->localEulerAngles, (host::Vector3{0, 15, 0}));
  // The part has to be moved to the car's layer.
  EXPECT_EQ(jet->layer, engine().NameToLayer("CarModel"));
  // Main type 1 carries the hidden jet holder at the layout's effect placement.
  host::GameObject* holder = jet->FindChild("EffectTempGuaDian");
  // The effect is attached during dressing but stays hidden until ShowEffectToParts switches it
  // on.
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_NE(holder->FindChild("effect_PDK_dapen_A_low"), nullptr);
  EXPECT_NEAR(holder->localPosition.z, -0.5, 1e-6);
  GameLib::ShowEffectToParts(car.get(), true);
  EXPECT_TRUE(holder->activeSelf());
  // Paint: colour 1 (white) on materials named "color"; others keep theirs.
  EXPECT_EQ(BodyPaint(*car), Rgba(255, 255, 255));
  EXPECT_FALSE(
      car->FindChild("Models")->FindChild("Wheels")->GetComponent<host::Renderer>()->HasOwnMaterials());
}

TEST_F(CarModelTest, LowModelsLoadLowPrefabs) {
  auto car = Body(1001, false);
  host::CarVO record = Record(1001);
  GameLib::LoadPartInfo(car, "", "7001", &record);
  host.RunFrames(6);
  EXPECT_TRUE(car->activeSelf());
  // LoadPartInfo is not told the quality; the same call as for a high car asks for _low prefabs
  // because the body was loaded as low.
  EXPECT_EQ(MemoryCalls("LoadAssetsAsync Race/CarParts/gua_front_1_low"), 1);
  EXPECT_NE(car->FindChild("Models")->FindChild("front")->FindChild("gua_front_1_low"), nullptr);
}

TEST_F(CarModelTest, APendantReplacesTheDefaultOfItsSlotAndFillsTheServerString) {
  auto car = Body(1001);
  // The pendants are listed out of slot order on purpose: 2052 belongs to slot 5 and 2022 to slot
  // 2. Slot 2 has a default part that must give way, while slot 5 has none and simply gains a
  // part.
  host::CarVO record = Record(1001, 2, {{2052, 9005}, {2022, 9002}});
  GameLib::LoadPartInfo(car, "", "7001", &record);
  host.RunFrames(6);
  auto parts = Parts(*car);
  EXPECT_NE(std::find(parts.begin(), parts.end(), "front/gua_front_2"), parts.end());
  EXPECT_EQ(std::find(parts.begin(), parts.end(), "front/gua_front_1"), parts.end());
  EXPECT_NE(std::find(parts.begin(), parts.end(), "lefthang/gua_lefthang_2"), parts.end());
  EXPECT_EQ(BodyPaint(*car), Rgba(255, 0, 0));  // the record's colour

  // The server string holds item ids by slot, so 9002 stands in position 2 and 9005 in position 5.
  // Default parts are not reported, which is why a record without pendants gives nothing but
  // zeros.
  EXPECT_EQ(GameLib::GetServerValue_CarPartsList(record),
            "0|9002|0|0|9005|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
  EXPECT_EQ(GameLib::GetServerValue_CarPartsList(Record(1001)),
            "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
  // This string holds part ids instead of item ids, again by slot: 2071 stands in position 7, 2131
  // in position 13 and 2191 in position 19.
  EXPECT_EQ(GameLib::GetDefaultValue_CarPartsList(1001),
            "2011|2021|0|0|0|0|2071|0|0|0|0|0|2131|0|0|0|0|0|2191|0|0|0");
  // Here the result is an empty text, not a row of zeros.
  EXPECT_EQ(GameLib::GetDefaultValue_CarPartsList(300), "");

  // Re-dressing with a new pendant of slot 2 swaps the part on its mount node.
  record = Record(1001, 2, {{2021, 9001}});
  GameLib::LoadPartInfo(car, "", "7001", &record);
  host.RunFrames(6);
  // Parts returns a copy of the names, so the list has to be read again after the second dressing.
  parts = Parts(*car);
  EXPECT_NE(std::find(parts.begin(), parts.end(), "front/gua_front_1"), parts.end());
  EXPECT_EQ(std::find(parts.begin(), parts.end(), "front/gua_front_2"), parts.end());
}

TEST_F(CarModelTest, PartsArrivingInAnyOrderGiveTheSameCar) {
  auto car = Body(1001);
  // The first slot's prefab arrives last.
  memory().SetAsyncFrames("Race/CarParts/gua_leftN2_1", 12);
  // One prefab takes 12 frames and another a single frame, so the order of arrival differs from
  // the order of the slots.
  memory().SetAsyncFrames("Race/CarParts/gua_driverfront_1", 1);
  host::CarVO record = Record(1001);
  GameLib::LoadPartInfo(car, "", "7001", &record);
  host.RunFrames(6);
  EXPECT_FALSE(car->activeSelf());
  // After six frames the 12-frame prefab is the one still out, and it alone keeps the car hidden.
  // Eight more frames bring it in.
  EXPECT_EQ(GameLib::PartsPending(car.get()), 1);
  host.RunFrames(8);
  EXPECT_TRUE(car->activeSelf());
  EXPECT_EQ(Parts(*car).size(), 6u);
  EXPECT_EQ(BodyPaint(*car), Rgba(255, 255, 255));
}

TEST_F(CarModelTest, AFailedPartCountsDownSoTheCarStillShowsPainted) {
  auto car = Body(1001);
  // One of the six loads fails. It must still lower the pending count, or the car would stay
  // hidden for good; the result is five parts on a painted, visible car.
  memory().SetMissing("Race/CarParts/gua_rightdoor_1");
  host::CarVO record = Record(1001);
  GameLib::LoadPartInfo(car, "", "7001", &record);
  host.RunFrames(6);
  EXPECT_TRUE(car->activeSelf());
  EXPECT_EQ(Parts(*car).size(), 5u);
  EXPECT_EQ(BodyPaint(*car), Rgba(255, 255, 255));
  EXPECT_TRUE(host.LogContains("part prefab failed to load Race/CarParts/gua_rightdoor_1"));
}

TEST_F(CarModelTest, ACarWithoutRecordShowsUndressed) {
  auto car = Body(1001);
  GameLib::LoadPartInfo(car, "", "7001", nullptr);
  // Shown before a frame has run, since there is nothing to wait for. The frames that follow would
  // reveal parts arriving late.
  EXPECT_TRUE(car->activeSelf());
  host.RunFrames(5);
  EXPECT_TRUE(Parts(*car).empty());
}

TEST_F(CarModelTest, CarsDressedUnderOneKeyAllFinish) {
  auto first = Body(1001);
  auto second = Body(1002);
  host::CarVO a = Record(1001), b = Record(1002);
  GameLib::LoadPartInfo(first, "", "7001", &a);
  // The second dressing starts under the same key while the first is still loading, so neither may
  // cancel the other or use up its pending count.
  GameLib::LoadPartInfo(second, "", "7001", &b);
  host.RunFrames(6);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  // The record has no colour, so this is the paint of car 1002's own row.
  EXPECT_EQ(BodyPaint(*second), Rgba(0, 0x50, 255));
}

TEST_F(CarModelTest, AnUnchangedHighCarIsOnlyPaintedAndShownAgain) {
  auto car = Body(1001);
  host::CarVO record = Record(1001);
  GameLib::LoadPartInfo(car, "", "7001", &record);
  host.RunFrames(6);
  // Remembers where the call list ends, so that the loop below looks at calls made by the second
  // dressing alone.
  size_t loads = memory().calls().size();
  record.car_color = 5;
  GameLib::LoadPartInfo(car, "", "7001", &record);
  EXPECT_TRUE(car->activeSelf());  // at once, nothing to load
  EXPECT_EQ(BodyPaint(*car), Rgba(0, 0xC0, 0x60));
  for (size_t i = loads; i < memory().calls().size(); ++i) {
    EXPECT_EQ(memory().calls()[i].find("LoadAssetsAsync"), std::string::npos) << memory().calls()[i];
  }
}

TEST_F(CarModelTest, ACarWithoutReadableLayoutCountsEveryPartDownAndIsPaintedOnce) {
  // A layout missing or unreadable: every prefab counts as done, the dressing ends, one line
  // names the car and the layout.
  host.Get<sim::Bundles>().Put("PartsData_Xml", "car_garbled", "\xff\xff\xff");
  // The pack is written whole and then a single bit is flipped, so it can still be taken apart and
  // fails on its checksum.
  std::string pack = sim::WritePack({{"PartsData_Xml", "car_damaged", "layout bytes"}});
  pack[pack.size() - 6] = static_cast<char>(pack[pack.size() - 6] ^ 0x10);  // inside the bytes
  EXPECT_FALSE(host.Get<sim::Bundles>().LoadPackBytes(pack));
  // Taken after the damaged pack was loaded, which keeps the error counted at that point out of
  // the difference checked further down.
  const int errors = client.errorCount();
  for (const char* layout : {"car_unknown_model", "car_damaged", "car_garbled"}) {
    // Emptied for each layout so that the line count below covers this car alone.
    host.ClearLog();
    auto car = Body(1002);
    host::CarVO record = Record(1002);
    GameLib::LoadPartInfo(car, layout, "7001", &record);
    // No frame has run since LoadPartInfo, so the whole countdown has to end inside that call.
    EXPECT_TRUE(car->activeSelf()) << layout;
    EXPECT_EQ(GameLib::PartsPending(car.get()), 0) << layout;
    EXPECT_EQ(BodyPaint(*car), Rgba(0, 0x50, 255)) << layout;
    EXPECT_EQ(memory().RefCount("PartsData_Xml"), 0) << layout;  // read and let go
    int lines = 0;
    // Adding the comparison counts 1 for each matching log line. Exactly one is expected, however
    // many parts were given up.
    for (const auto& l : host.log())
      lines += l.find("car 1002 (car_1002(Clone)): part layout " + std::string(layout)) != std::string::npos;
    EXPECT_EQ(lines, 1) << layout;
    if (std::string(layout) == "car_damaged") {
      EXPECT_TRUE(host.LogContains("part layout car_damaged damaged (checksum mismatch) in PartsData_Xml"));
    }
  }
  EXPECT_TRUE(host.LogContains("part layout car_garbled unreadable in PartsData_Xml"));
  // Bytes that do not decode are an error of the data; an absent layout is not, and a damaged
  // one is counted when the start-up names it.
  EXPECT_EQ(client.errorCount() - errors, 1);

  // Painted once, not once per part: a car without paint asks for its placeholder body once.
  GameValue::Get().PVE_Data.iLevelCurr = 0;  // the placeholder's feature is shut
  auto bare = Body(300);
  // Three pendants give three parts to count down, so painting once per part would ask for the
  // placeholder material more than once.
  host::CarVO pendants = Record(300, 0, {{2011, 1}, {2021, 2}, {2131, 3}});
  GameLib::LoadPartInfo(bare, "car_unknown_model", "7001", &pendants);
  host.RunFrames(3);
  EXPECT_TRUE(bare->activeSelf());
  EXPECT_EQ(GameLib::PartsPending(bare.get()), 0);
  EXPECT_EQ(MemoryCalls("LoadAssetsAsync Race/car/Materials/PDK_TempCar_Mat"), 1);
}

TEST_F(CarModelTest, PaintFallsBackAndACarWithoutPaintStillShows) {
  // The rows walk down the order of choice: a given colour 3 beats the record's 2, the record's 4
  // is used when none is given, and a record colour of 0 falls to the car's row. Colour 99 has no
  // row and leaves the car unpainted; it does not fall back to the row colour.
  struct Case {
    const char* label;
    int64_t carId;
    int64_t carColor;
    std::optional<int64_t> given;
    bool locked;  // the placeholder's feature is not open yet
    host::Color paint;
    bool painted;
    bool placeholder;
  };
  for (const Case& c : {Case{"given beats record", 1001, 2, 3, false, Rgba(0, 0x50, 255), true, false},
                        Case{"record colour", 1001, 4, std::nullopt, false, Rgba(255, 0xD7, 0), true, false},
                        Case{"row colour", 1004, 0, std::nullopt, false, Rgba(0x8A, 0x2B, 0xE2), true, false},
                        Case{"colour without row", 1001, 99, std::nullopt, false, {}, false, false},
                        Case{"no colour, feature open", 300, 0, std::nullopt, false, {}, false, false},
                        Case{"no colour, feature shut", 300, 0, std::nullopt, true, {}, false, true}}) {
    // Level 0 keeps the placeholder's feature shut and level 1 opens it.
    GameValue::Get().PVE_Data.iLevelCurr = c.locked ? 0 : 1;
    auto car = Body(c.carId);
    // Hidden first, so that being visible afterwards must come from LoadCarMat.
    car->SetActive(false);
    host::CarVO record = Record(c.carId, c.carColor);
    GameLib::LoadCarMat(car, &record, c.given);
    host.RunFrames(3);
    EXPECT_TRUE(car->activeSelf()) << c.label;
    auto* body = car->FindChild("Models")->FindChild("Body")->GetComponent<host::Renderer>();
    EXPECT_EQ(body->HasOwnMaterials(), c.painted) << c.label;
    // An unpainted body has no colour of its own to compare.
    if (c.painted) {
      EXPECT_EQ(BodyPaint(*car), c.paint) << c.label;
    }
    auto* shell = car->FindChild("Models")->FindChild("Shell")->GetComponent<host::Renderer>();
    // Compared for equality with the flag, so a placeholder that turns up where none is expected
    // fails as well.
    EXPECT_EQ(shell->sharedMaterial()->name == "PDK_TempCar_Mat", c.placeholder) << c.label;
  }
}

}  // namespace
}  // namespace paddock::test
