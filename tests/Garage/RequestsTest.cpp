// The one request builder: every row's fields from its arguments, the shown car and the own
// player, a pair without a row sent bare, and a request that lacks a value it needs not sent.
#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Garage/GarageFixture.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using host::Value;

// Send drives the real call and reads back what the server got, so the tests check packets as they
// arrive, not how the builder makes them.
class RequestsTest : public GarageTest {
 protected:
  // Sends and returns the request as the server received it (none when nothing went out).
  const host::NetPacket* Send(int main, int sub, std::vector<Value> args = {}) {
    // The count before the call tells a new packet from an older one: received() keeps earlier
    // requests, so back() alone would return the last of those when nothing was sent.
    const size_t before = server().received().size();
    Garage()->Request_GARAGEINVENTORY_ComposeItem(main, sub, args);
    host.RunFrames(2);
    if (server().received().size() == before) return nullptr;
    // The returned pointer is borrowed from the server's record, so the tests neither free it nor
    // copy the packet.
    const auto& r = server().received().back();
    EXPECT_EQ(r.main, main);
    EXPECT_EQ(r.sub, sub);
    return r.packet.get();
  }
  // A field that is absent or not a list gives an empty vector, so the comparison with the
  // expected ids fails instead of the read.
  std::vector<int64_t> Ints(const host::NetPacket& p, std::string_view field) {
    std::vector<int64_t> out;
    if (const host::ValueList* l = p.GetField(field).asList())
      for (const Value& v : *l) out.push_back(v.asInt());
    return out;
  }
};

TEST_F(RequestsTest, EveryRowFillsItsFields) {
  OpenGarage();
  const auto* p =
      Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_GetInventoryInfo, {Value(GarageModel::kParts)});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetField(F::inventoryType).asInt(), GarageModel::kParts);

  p = Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeItem, {Value(17)});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetField(F::Garage_itemHcId).asInt(), 17);

  // Taken before the request, so that the check below proves that exactly one event was added by
  // it.
  const size_t events = Events().size();
  p = Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeBuItem,
           {Value(7000003), Value(host::ValueList{Value(4031), Value(4032)})});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetField(F::Garage_targetItem).asInt(), 7000003);
  EXPECT_EQ(Ints(*p, F::Garage_itemList), (std::vector<int64_t>{4031, 4032}));
  ASSERT_EQ(Events().size(), events + 1);
  EXPECT_EQ(Events().back(), "CheKu_Makeparts");

  // Two arguments fill the part and the item, and car_id comes from the shown car: 1004 is not
  // among the arguments.
  p = Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_AssembleParts, {Value(3), Value(13002)});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetField(F::Garage_partId).asInt(), 3);
  EXPECT_EQ(p->GetField(F::inventoryItemId).asInt(), 13002);
  EXPECT_EQ(p->GetField(F::car_id).asInt(), 1004);

  // The materials come from this model table and not from the arguments: 13001 and 13003 are sent
  // as itemIds although the call passes 13002.
  M().table_SelectBuItem_ShengJi = {13001, 13003};
  p = Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpBuItem, {Value(1), Value(13002)});
  ASSERT_TRUE(p);
  EXPECT_EQ(Ints(*p, "itemIds"), (std::vector<int64_t>{13001, 13003}));
  EXPECT_EQ(p->GetField(F::Garage_partId).asInt(), 1);
  EXPECT_EQ(p->GetField(F::car_id).asInt(), 1004);

  p = Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpgradeCar);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetField(F::car_id).asInt(), 1004);
  // The count shows that car_id is the whole packet, with no empty field added for an argument
  // that was not given.
  EXPECT_EQ(p->FieldCount(), 1u);

  p = Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpdatePartDress, {Value("2011|0|0")});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetField(F::Garage_partstring).asString(), "2011|0|0");

  // One argument fills two fields here: the 5 goes out both as the colour and as the RGB value.
  p = Send(P::MAIN_GARAGE, P::GARAGE_RequestChangeColor, {Value(5)});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetField(F::Garage_CarColor).asInt(), 5);
  EXPECT_EQ(p->GetField(F::Garage_ColorRGB).asInt(), 5);

  p = Send(P::MAIN_GARAGE, P::GARAGE_RequestCarInfo);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetField(F::Garage_PlayerID).asInt(), kPlayerId);
  EXPECT_EQ(p->GetField(F::Garage_CarID).asInt(), 1004);
  EXPECT_EQ(p->GetField(F::Garage_Msg).asString(), "RequestCarInfo");

  p = Send(P::MAIN_GARAGE, P::GARAGE_GetCarList);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->FieldCount(), 0u);
  // The argument 3 is dropped without an error, as no row says which field it belongs to.
  p = Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_SortInventory, {Value(3)});
  ASSERT_TRUE(p) << "a pair without a row goes out without fields";
  EXPECT_EQ(p->FieldCount(), 0u);
}

TEST_F(RequestsTest, ARequestThatLacksAValueIsNotSent) {
  OpenGarage();
  // Compared at the end, so errors counted while the garage opened do not matter.
  const int errors = client.errorCount();
  EXPECT_EQ(Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeItem), nullptr);
  // The part id 3 is there but the item id is not, and one lacking value is enough to hold back
  // the whole request.
  EXPECT_EQ(Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_AssembleParts, {Value(3)}), nullptr);
  // The list itself is present, but its entry is a text instead of a number, which counts as a
  // lacking value too.
  EXPECT_EQ(Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeBuItem,
                 {Value(7000001), Value(host::ValueList{Value("x")})}),
            nullptr);
  EXPECT_TRUE(host.LogContains("GarageBLL.Request_GARAGEINVENTORY_ComposeItem() 23-1 lacks Garage_partId") ||
              host.LogContains("GarageBLL.Request_GARAGEINVENTORY_ComposeItem() 23-1 lacks inventoryItemId"));
  // UpgradeCar takes no argument, so the missing shown car is the one thing that can stop it. This
  // comes last because the car stays gone afterwards.
  M().carShowCurr.reset();
  EXPECT_EQ(Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpgradeCar), nullptr);
  // A request held back is written to the log but does not raise the client's error count.
  EXPECT_EQ(client.errorCount(), errors);
}

}  // namespace
}  // namespace paddock::test
