// Paint as a table of (car, stored colour, colour pressed) -> tick, names, confirm button, code
// sent; on success the room entered again, the colour's voice (none when the pool lacks it,
// and the answer goes on) and the line-up stands of the car dressed again; a refusal and the
// back step with the stored colour.
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/TableHelpers.h"
#include "Garage/GarageFixture.h"
#include "host/Engine.h"
#include "host/Models.h"
#include "sim/Server/GarageCar.h"
#include "sim/SimEngine.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;

// Each test enters the paint room, presses colour buttons and compares the ticks, the hidden
// names, the confirm button, the material on the car and the packet sent. Button 1 stands for the
// factory colour in the car's base row, and the other buttons for the code equal to their number.
// The stored colour is a code, with 0 for a car never painted, so button and code can differ: for
// car 1004, button 1 sends 9. The helpers read what is really shown, not what the model has noted.
class PaintTest : public GarageTest {
 protected:
  // The name of the tick shown ("" for none) and the colour names hidden.
  std::string Tick() {
    // The names of all active ticks are joined with commas, so two ticks on at once give
    // "Gou_1,Gou_2" and fail the comparison.
    std::string on;
    for (const auto& t : M().colorGroup->listObject)
      if (t->activeSelf()) on += (on.empty() ? "" : ",") + t->name();
    return on;
  }
  // Counts from 1 to match the button numbers: a hidden label at index 0 is reported as 1.
  std::vector<int> HiddenNames() {
    std::vector<int> out;
    for (size_t i = 0; i < M().tableColorLabel.size(); ++i)
      if (!M().tableColorLabel[i]->gameObject->activeSelf()) out.push_back(static_cast<int>(i) + 1);
    return out;
  }
  // A body that still shares its materials gives the default colour, so the colour of a shared
  // material is never mistaken for paint put on this car.
  static host::Color BodyPaint(host::GameObject& car) {
    auto* r = car.FindChild("Models")->FindChild("Body")->GetComponent<host::Renderer>();
    return r->HasOwnMaterials() ? r->material()->GetColor("_PaintColor") : host::Color{};
  }
  // The parse is dereferenced unchecked, so the code must have a colour row with a readable value.
  static host::Color Paint(int64_t code) {
    return *TableHelpers::ParseColor(TableHelpers::ColorRow(code)->svalue());
  }
};

TEST_F(PaintTest, TheRoomStartsFromTheStoredColourAndPaintsTheChosenCode) {
  // In the "factory code stored" row, car 301 holds 2, which is also its factory code. Entry ticks
  // button 2, and pressing button 1 shows the confirm button although the code sent is again 2.
  // The choice is thus compared by button, not by code.
  struct Case {
    const char* name;
    int64_t car;
    int64_t stored;
    const char* tick;  // on entry
    std::vector<int> hidden;
    int press;
    bool confirm;
    int64_t sent;
  };
  const Case cases[] = {
      {"never painted, factory", 1004, 0, "Gou_1", {1}, 1, false, 9},
      {"never painted, red", 1004, 0, "Gou_1", {1}, 2, true, 2},
      {"factory code stored", 301, 2, "Gou_2", {2}, 1, true, 2},
      {"stored pressed again", 1004, 5, "Gou_5", {5}, 5, false, 5},
      {"stored outside the buttons", 1004, 9, "", {}, 3, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cars({c.car});
    // The stored colour is set on the server's record before the opening, as the garage gets it
    // with the car list.
    lobby().cars[0].color = c.stored;
    OpenGarage();
    GarageModel& m = M();
    Garage()->SetObjStateByRoomId(G::PeiQiJian);
    EXPECT_EQ(Tick(), c.tick);
    EXPECT_EQ(HiddenNames(), c.hidden);
    EXPECT_FALSE(Shown(m.btn_Paint_Sure));
    Press(G::type_Paint_changeColor, std::to_string(c.press));
    EXPECT_EQ(Tick(), "Gou_" + std::to_string(c.press));
    EXPECT_EQ(HiddenNames(), std::vector<int>{c.press});
    EXPECT_EQ(Shown(m.btn_Paint_Sure), c.confirm);
    EXPECT_EQ(m.iColorIndex, c.press);
    EXPECT_EQ(BodyPaint(*m.transformCar),
              Paint(c.press == 1 ? TableHelpers::CarBaseRow(c.car)->icolorcode() : c.press))
        << "the preview";
    // The press goes through even where the confirm button is hidden, so the code sent can be
    // checked for the rows without it too.
    Press(G::type_Paint_Sure);
    host.RunFrames(2);
    const auto& sent = server().received().back();
    ASSERT_EQ(Requests().back(), "22-5");
    EXPECT_EQ(sent.packet->GetField(F::car_id).toInt(), c.car);
    EXPECT_EQ(sent.packet->GetField(F::Garage_CarColor).toInt(), c.sent);
    // Both colour fields of the request carry the same code.
    EXPECT_EQ(sent.packet->GetField(F::Garage_ColorRGB).toInt(), c.sent);
    CloseGarage();
  }
}

TEST_F(PaintTest, ASuccessPlaysTheColourVoiceAndDressesTheLineUpCopyAgain) {
  for (int code : {3, 9}) {
    SCOPED_TRACE(code);
    Cars({1004, 1003});
    OpenGarage();
    GarageModel& m = M();
    // The line-up screen has to be visited first, since its stands must hold their car models
    // before the paint answer can dress them again.
    Press(G::type_Screen_A2D);
    host.Advance(2.5);
    // Both stands are named "100"; only the painted car's copy takes the new colour.
    host::GameObject* copy = nullptr;
    host::GameObject* other = nullptr;
    // The stand's name does not tell the two cars apart, so the model, taken as the last child, is
    // sorted by the car id in its CarView.
    for (const auto& s : m.table_ZhanTaiParent) {
      if (s->name() != "100" || s->children().empty()) continue;
      host::GameObject* model = s->children().back().get();
      (model->GetComponent<host::CarView>()->CarId == 1004 ? copy : other) = model;
    }
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(other, nullptr);
    const host::Color otherPaint = BodyPaint(*other);
    Garage()->SetObjStateByRoomId(G::PeiQiJian);
    // Code 9 has no button of its own and is reached through button 1, the factory colour of car
    // 1004.
    Press(G::type_Paint_changeColor, std::to_string(code == 9 ? 1 : code));
    Press(G::type_Paint_Sure);
    // Read before the answer arrives, as the base for the count below. The voice's name uses the
    // code less one: code 3 plays "girl02_color_002".
    const int voices =
        sim::SimPools::Of(host).SpawnCount("Sound_CarColor", "girl02_color_00" + std::to_string(code - 1));
    host.Advance(1);
    EXPECT_TRUE(Toasted("喷漆成功"));
    EXPECT_EQ(Events().back(), "CheKu_LackerSuccess");
    EXPECT_EQ(m.carShowCurr->car_color, code);
    EXPECT_EQ(m.carShowCurr, m.carDrivingCurr);
    EXPECT_EQ(m.Current_Room_ID, G::PeiQiJian);
    // Entering again starts from the stored code. Once 9 is stored no button matches it, so no
    // tick is shown, although button 1 was the one pressed.
    EXPECT_EQ(Tick(), code == 9 ? "" : "Gou_" + std::to_string(code)) << "entered again from the new colour";
    EXPECT_FALSE(Shown(m.btn_Paint_Sure));
    // Code 9 has no voice in the pool: nothing plays, and the stands are still dressed.
    EXPECT_EQ(
        sim::SimPools::Of(host).SpawnCount("Sound_CarColor", "girl02_color_00" + std::to_string(code - 1)),
        voices + (code == 9 ? 0 : 1));
    EXPECT_EQ(client.errorCount(), 0);
    EXPECT_EQ(BodyPaint(*copy), Paint(code));
    EXPECT_EQ(BodyPaint(*other), otherPaint);
    CloseGarage();
  }
}

TEST_F(PaintTest, ARefusalKeepsThePreviewAndBackPutsTheStoredColourOn) {
  Cars({1004});
  OpenGarage();
  GarageModel& m = M();
  server().State<sim::GarageCarServer>().results[P::GARAGE_RequestChangeColor] = 1;
  Garage()->SetObjStateByRoomId(G::PeiQiJian);
  Press(G::type_Paint_changeColor, "4");
  Press(G::type_Paint_Sure);
  host.Advance(1);
  EXPECT_TRUE(Toasted("喷漆失败，钻石不足"));
  EXPECT_EQ(Events().back(), "CheKu_LackerFailed");
  // The refusal leaves tick, confirm button and preview as they were, so the player can confirm
  // again without choosing anew.
  EXPECT_EQ(Tick(), "Gou_4");
  EXPECT_TRUE(Shown(m.btn_Paint_Sure));
  EXPECT_EQ(BodyPaint(*m.transformCar), Paint(4));
  Press(G::type_Main_Close);
  EXPECT_EQ(m.Current_Room_ID, G::CheKu);
  // The refused code 4 was only a preview. Leaving the room falls back to the stored colour, and
  // with none stored to the factory code 9.
  EXPECT_EQ(BodyPaint(*m.transformCar), Paint(9)) << "the factory colour of a car never painted";
}

}  // namespace
}  // namespace paddock::test
