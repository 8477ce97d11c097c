// Role login data and driver models: the role-login reply, the default outfit on the device,
// drivers built and re-dressed under a parent, the lobby join, the car list and the locks.
#include "Data/FieldName.h"
#include "Data/PlayerPrefsKey.h"
#include "Flow/FlowFixture.h"
#include "Tools/GameRoleModel.h"
#include "host/Items.h"
#include "host/Net.h"
#include "sim/SimItems.h"
#include "sim/SimMemory.h"
#include "sim/SimModels.h"

namespace paddock::test {
namespace {

namespace GF = GameFunction;
using host::NetPacket;
using host::Value;
using host::ValueList;

// Exercises the GameFunction role and car calls on a simulated host and reads the results back
// from the shared player record, the device preferences and the simulator's own records. Reply
// builds the login packet, while requests() and figures() open the lists of requests sent and
// drivers built. Most tests call Me() first, because the calls work on the current player. Drivers
// are built over several frames, so a test has to run frames before it looks for one. The lobby
// join depends on two marks in the shared game values, one for the driver and one for the car.
class RoleTest : public FlowTest {
 protected:
  // The cast is unchecked, so the host must hold the simulated service in this slot. It is needed
  // to reach calls and utcOffset, which the tests read and set.
  sim::RoleRequests& requests() { return static_cast<sim::RoleRequests&>(host.Get<host::RoleRequests>()); }
  sim::SimFigures& figures() { return sim::SimFigures::Of(host); }
  host::NetPacketPtr Reply(int64_t stamina, bool withBirth) {
    auto p = NetPacket::New();
    p->SetFieldInt("playerId", 1001);
    p->SetField("PlayerName", Value("Driver"));
    p->SetFieldInt("StaminaLimit", stamina);
    p->SetField("clothes", Value("PDK_female_ubody_1001*PDK_female_hair_1001"));
    p->SetFieldInt("sex", host::SexFemale);
    // The packet carries two separate sex fields. This one ends up in the personal data as
    // m_trueSex, while the plain "sex" field above fills the player's Sex.
    p->SetFieldInt(FieldName::rSex, 2);
    // The age travels as text and must arrive as the number 23.
    p->SetField(FieldName::rAge, Value("23"));
    p->SetField(FieldName::rCity, Value("Hangzhou"));
    p->SetField(FieldName::rSign, Value("fast"));
    // Without a birthday the field is missing altogether rather than sent empty, and the reader
    // has to turn that into an empty text.
    if (withBirth) p->SetField(FieldName::rBirth, Value("2000-01-02"));
    p->SetFieldInt(FieldName::ProfessionRoomPowerTime, 1000);
    return p;
  }
};

TEST_F(RoleTest, RoleLoginReplyFillsThePlayerAndAsksTheSenders) {
  struct Row {
    int64_t stamina;
    bool birth;
    bool asksStamina;
  };
  // Both rows run on one host. A stamina limit of 0 makes the parser ask for the stamina, and 50
  // does not. The second row has no birthday, so it also shows that 2000-01-02 from the first row
  // does not linger.
  for (const Row& r : {Row{0, true, true}, Row{50, false, false}}) {
    SCOPED_TRACE(r.stamina);
    // The whole call list is compared below, so requests from the previous row must go first.
    requests().calls.clear();
    requests().utcOffset = 7;
    GF::Parse_RoleData(*Reply(r.stamina, r.birth));
    ASSERT_TRUE(global().playerInfo);
    const auto& me = *global().playerInfo;
    EXPECT_EQ(me.PlayerId, 1001);
    EXPECT_EQ(me.Sex, host::SexFemale);
    // The time sent is shifted by the offset set above: 1000 + 7 = 1007.
    EXPECT_EQ(me.RoomPowerTime, 1007);
    auto& person = host.Get<host::PersonInfoData>();
    EXPECT_EQ(person.m_trueSex, 2);
    EXPECT_EQ(person.m_trueAge, 23);
    EXPECT_EQ(person.m_trueCity, "Hangzhou");
    EXPECT_EQ(person.m_trueBirthy, r.birth ? "2000-01-02" : "");
    EXPECT_EQ(person.m_signature, "fast");
    std::vector<std::string> want{"GetLevelConfig", "ReqDonateInfo", "RequestTaskList",
                                  "RequestRankRewardsList"};
    // The order counts as well as the content: the stamina request belongs after the rank rewards
    // and before the sign-in, which comes last in both rows.
    if (r.asksStamina) want.push_back("RequestPersonStamina");
    want.push_back("SetPlayerSignIn 0 1001");
    EXPECT_EQ(requests().calls, want);
  }
}

TEST_F(RoleTest, DefaultOutfitIsStoredOnlyWhenNoneIsSaved) {
  Me(1001);
  const std::string key = "Key_Role_Clothes1001";
  GF::InitClothData(host::SexMale, 1003);
  // The number passed in goes into the upper body, lower body and shoes, here 1003. Hair and face
  // keep their own defaults, 1001 and 01.
  EXPECT_EQ(
      GameLib::PlayerPrefs_GetString(key),
      "PDK_male_ubody_1003*PDK_male_lbody_1003*PDK_male_shoes_1003*PDK_male_hair_1001*PDK_male_face_01");
  // The saved outfit differs from the defaults in its number, 2001 against the 1001 passed next,
  // so the checks below can tell which of the two was used.
  GameLib::PlayerPrefs_Set(key, "PDK_female_ubody_2001*PDK_female_hair_1001");
  int built = 0;
  // The callback receives the built figure and the text "keyRole". It captures the counter by
  // reference, so the frames that complete the build must run before this test returns.
  GF::InitClothData(host::SexFemale, 1001, [&](host::ActorView* f, const Value& ud) {
    ++built;
    EXPECT_NE(f, nullptr);
    EXPECT_EQ(ud.asString(), "keyRole");
  });
  EXPECT_EQ(GameLib::PlayerPrefs_GetString(key), "PDK_female_ubody_2001*PDK_female_hair_1001");
  Frames(5);
  EXPECT_EQ(built, 1);
  ASSERT_FALSE(figures().builds().empty());
  // The driver wears the saved 2001 body although the call named 1001, so a saved outfit wins for
  // the build as well as in the preferences.
  EXPECT_NE(figures().builds().back().outfit.find("PDK_female_ubody_2001"), std::string::npos);
}

TEST_F(RoleTest, FirstLobbyEntryBuildsTheDriverOnceAndJoinsTheCarLoad) {
  Me().PlayerClothes = {"PDK_male_ubody_1001"};
  int joined = 0;
  // This action marks the end of the lobby load. It must run when both the driver and the car are
  // in, whichever comes last.
  gv().table_action.action_mainMenu_onLoadOver = [&] { ++joined; };
  // The mark selects the first-entry path, and the call uses it up, as the check after it shows.
  gv().LoadFirstMark = true;
  auto hall = host::GameObject::Create("hall");
  GF::LoadAndRefreshRoleInScene(hall, false);
  EXPECT_FALSE(gv().LoadFirstMark);
  Frames(2);
  // A build may already be recorded at this point but must not be finished; a negative frameDone
  // means it is still under way.
  EXPECT_TRUE(figures().builds().empty() || figures().builds().back().frameDone < 0) << "built 0.1 s later";
  Frames(10);
  ASSERT_EQ(hall->children().size(), 1u);
  EXPECT_EQ(Client::Current().Get<GameRoleModel>().RoleTransform.MainScene.get(), hall->children()[0].get());
  EXPECT_NE(flow().animationRoleOnce(), nullptr);
  EXPECT_EQ(joined, 0) << "the car is not in yet";
  EXPECT_TRUE(gv().LoadQueueMark.loadRoleOver);
  // The test plays the car's side by hand. FinishedLoad fires the action once both marks are set
  // and then clears both, which is why the second call below leaves the count at 1.
  gv().LoadQueueMark.loadCarOver = true;
  GF::FinishedLoad();
  EXPECT_EQ(joined, 1);
  EXPECT_FALSE(gv().LoadQueueMark.loadCarOver);
  EXPECT_FALSE(gv().LoadQueueMark.loadRoleOver);
  GF::FinishedLoad();
  EXPECT_EQ(joined, 1);
  // Re-dressing the driver that is there calls back at once, without arguments.
  int dressed = 0;
  GF::LoadAndRefreshRoleInScene(hall, false, std::vector<std::string>{"PDK_male_ubody_1002"},
                                [&](host::ActorView* f, const Value& ud) {
                                  ++dressed;
                                  EXPECT_EQ(f, nullptr);
                                  EXPECT_TRUE(ud.isNil());
                                });
  EXPECT_EQ(dressed, 1);
  // The same child is looked up again: the new clothes must have been put on the driver already
  // under the hall.
  auto* actor = hall->children()[0]->GetComponent<host::ActorView>();
  ASSERT_NE(actor, nullptr);
  EXPECT_NE(actor->clothes.find("PDK_male_ubody_1002"), std::string::npos);
}

TEST_F(RoleTest, LoadRoleOverFiresCloseLoadingOnce) {
  Me();
  int closed = 0;
  // The slot is filled once. The second load below runs with the same arguments, so the count
  // staying at 1 shows that firing the slot also empties it.
  GF::CallDelegate().Set(GF::Slot::CloseLoading, std::function<void()>([&] { ++closed; }));
  auto parent = host::GameObject::Create("card");
  GF::LoadAndRefreshRoleInScene(parent, true);
  Frames(12);
  EXPECT_EQ(closed, 1);
  ASSERT_EQ(parent->children().size(), 1u);
  // The driver is the parent's child, and the animation sits one level deeper, on the driver's
  // first child. The empty check avoids indexing into a driver without children.
  auto* bip =
      parent->children()[0]->children().empty() ? nullptr : parent->children()[0]->children()[0].get();
  ASSERT_NE(bip, nullptr);
  EXPECT_EQ(bip->GetComponent<host::Animation>()->current(), "Standby_0");
  GF::LoadAndRefreshRoleInScene(parent, true);
  Frames(12);
  EXPECT_EQ(closed, 1) << "the slot was emptied";
  EXPECT_EQ(parent->children().size(), 1u) << "a refresh replaces the driver";
}

TEST_F(RoleTest, CarListReplacesTheOwnCars) {
  auto& me = Me();
  // This record has the id of the second car in the packet but is a different object, so the
  // pointer comparison below can only hold if the current car was looked up by id and re-pointed.
  auto current = std::make_shared<host::CarVO>();
  current->car_id = 302;
  me.currentCar = current;
  auto chip = NetPacket::New();
  chip->SetFieldInt("Id", 77);
  chip->SetFieldInt("Level", 3);
  auto car = [&](int64_t id, bool chips) {
    auto c = NetPacket::New();
    c->SetFieldInt(FieldName::Garage_CarID, id);
    c->SetField(FieldName::Garage_CarPower, Value("4"));  // a number as text reads as the number
    c->SetFieldInt(FieldName::Garage_FailDrift, 2);
    c->SetField(FieldName::Garage_KeepCards, Value("1|2"));
    // The position in the list is the part's slot, counted from 0, and a value of 0 means an empty
    // slot. So {0, 5001, 0, 5003} becomes 1 -> 5001 and 3 -> 5003.
    c->SetField(FieldName::Garage_Hyun, NetPacket::IntList({0, 5001, 0, 5003}));
    // Car 302 gets no chips field at all, which is reported in the log and leaves no entry in the
    // chip tables.
    if (chips) c->SetField(FieldName::Garage_Chips, Value(ValueList{Value(chip)}));
    return Value(c);
  };
  auto list = NetPacket::New();
  list->SetField(FieldName::Garage_CarList, Value(ValueList{car(301, true), car(302, false)}));
  GF::Parse_CarData(*list);
  ASSERT_EQ(me.carList.size(), 2u);
  const host::CarVO& first = *me.carList[0];
  EXPECT_EQ(first.car_id, 301);
  EXPECT_EQ(first.maxSpeedLevel, 4);
  EXPECT_EQ(first.failCountDrift, 2);
  EXPECT_EQ(first.keepCardIds.asString(), "1|2");
  EXPECT_EQ(first.equipSuitPartIds, (std::map<int, int64_t>{{1, 5001}, {3, 5003}}));
  EXPECT_EQ(me.currentCar.get(), me.carList[1].get()) << "the current car points into the new list";
  auto& tech = static_cast<sim::TechViewModel&>(host.Get<host::TechViewModel>());
  ASSERT_EQ(tech.tables.at(301).size(), 1u);
  // The chip packet holds just Id and Level, so the car's id has to be added from the car that
  // contains it.
  EXPECT_EQ(tech.tables.at(301)[0].CarId, 301);
  EXPECT_EQ(tech.tables.count(302), 0u);
  EXPECT_TRUE(host.LogContains("the server sent no chips field for car 302"));
  auto& garage = static_cast<sim::GarageViewModel&>(host.Get<host::GarageViewModel>());
  EXPECT_EQ(garage.lastList.size(), 2u);
  // A current car no longer listed keeps its record.
  auto gone = std::make_shared<host::CarVO>();
  gone->car_id = 999;
  me.currentCar = gone;
  GF::Parse_CarData(*list);
  // With no car 999 in the list there is nothing to re-point to, and the old record stays in place
  // instead of becoming null.
  EXPECT_EQ(me.currentCar.get(), gone.get());
  // A packet without the list empties the cars.
  GF::Parse_CarData(*NetPacket::New());
  EXPECT_TRUE(me.carList.empty());
}

TEST_F(RoleTest, SmallRoleHelpers) {
  EXPECT_EQ(GF::GetRoleDefaultFaceId(host::SexMale), (std::pair{20010, 20010}));
  EXPECT_EQ(GF::GetRoleDefaultFaceId(host::SexFemale), (std::pair{10010, 10010}));
  EXPECT_EQ(GF::GetSexInt(host::SexMale), 1);
  EXPECT_EQ(GF::GetSexInt(host::SexFemale), 2);
  // A value that is neither sex falls to the female number.
  EXPECT_EQ(GF::GetSexInt(0), 2);
  auto& me = Me();
  EXPECT_EQ(GF::GetClothesPath("PDK_male_hair_1001"), "Cloth/male/PDK_male_hair_1001");
  me.Sex = host::SexFemale;
  EXPECT_EQ(GF::GetClothesPath("PDK_female_hair_1001"), "Cloth/female/PDK_female_hair_1001");
  me.PlayerClothes = {"PDK_female_hair_1001", "PDK_female_ubody_1001"};
  auto& memory = static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>());
  GF::LockRoleAssetbundle();
  // One bundle is locked for each of the two worn parts, under the path GetClothesPath gives, plus
  // the skeleton bundle of the player's sex.
  EXPECT_TRUE(memory.IsLocked("Cloth/female/PDK_female_hair_1001"));
  EXPECT_TRUE(memory.IsLocked("Cloth/female/PDK_female_ubody_1001"));
  EXPECT_TRUE(memory.IsLocked("Bone/female"));
  GF::LockCarAssetbundle();
  // No current car was set for this player, so the car lock logs the fact and returns.
  EXPECT_TRUE(host.LogContains("no current car"));
}

}  // namespace
}  // namespace paddock::test
