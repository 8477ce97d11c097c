// The host's item catalogue and own-player record as the stand-in keeps them: templates by id
// and by id text, car pictures, outfit arrays by wearing slot, the host tools the season pass
// uses, the record kept current from the account, garage and inventory replies, and the
// stand-in server's level-up notice at a race's end.
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Logic/Network.h"
#include "Season/SeasonFixture.h"
#include "host/Items.h"
#include "host/Tools.h"
#include "sim/Server/Result.h"
#include "sim/SimRace.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;

class CatalogueTest : public SeasonTest {
 protected:
  const host::ItemTemplateConfig& items() { return host.Get<host::ItemTemplateConfig>(); }
  host::AppTools& tools() { return host.Get<host::AppTools>(); }
  // The handlers are chosen by these two numbers, so both are set before delivery. Delivery
  // happens within the call: the tests check the results right after it, without running frames.
  void Arrive(int main, int sub, const host::NetPacketPtr& p) {
    p->protocolMain = main;
    p->protocolSub = sub;
    Network::OnSocket(main, p);
  }
};

TEST_F(CatalogueTest, TemplatesByIdAndByIdText) {
  ASSERT_TRUE(items().m_Defines.Find("2021"));
  EXPECT_EQ(items().m_Defines.Find("2021")->m_itemName, "星光上衣");
  // Text with a minus sign is a valid id, and both lookups return the same template object.
  EXPECT_EQ(items().m_Defines.Find("-2"), items().GetTemplateItemInfoByTemplateId(-2));
  // Text that is not wholly a number finds nothing, even with just a trailing space, and neither
  // does a number too large for int64_t.
  for (const char* text : {"", "20x1", "2021 ", "abc", "99999999999999999999"})
    EXPECT_EQ(items().m_Defines.find(text), items().m_Defines.end()) << text;
  // An unknown id gives a null template but an empty picture path, so only the first needs a null
  // check.
  EXPECT_EQ(items().GetTemplateItemInfoByTemplateId(424242), nullptr);
  EXPECT_EQ(items().GetPicPathByTemplateId(1002), "car_1002");
  EXPECT_EQ(items().GetPicPathByTemplateId(424242), "");
  for (int64_t currency : {-1, -2, -12}) EXPECT_TRUE(items().GetTemplateItemInfoByTemplateId(currency));
  // Clothes of both sexes wear at the slot their picture names.
  EXPECT_EQ(GameLib::GetIntByClothesIdentifier_PDKEnum(items().m_Defines.Find(2021)->m_pic), 1);
  EXPECT_EQ(GameLib::GetIntByClothesIdentifier_PDKEnum(items().m_Defines.Find(2062)->m_pic), 15);
  EXPECT_EQ(items().m_Defines.Find(6001)->m_mainItemType, 15);
  EXPECT_EQ(host::CarVO::New(1003).car_id, 1003);
  EXPECT_TRUE(host::CarVO::New().PendantSolt.empty());
}

TEST_F(CatalogueTest, OutfitArraysByWearingSlot) {
  // The slot follows from the word after the sex, whichever sex it is, and no item number is
  // needed. A part without a slot, a name without a part and empty text all give -1.
  const std::vector<std::pair<const char*, int>> slots{
      {"PDK_female_ubody_2021", 1}, {"PDK_male_lbody_1001", 2}, {"PDK_male_shoes_1", 3},
      {"PDK_female_face_01", 4},    {"PDK_male_hair_1001", 6},  {"PDK_female_Mouth", 10},
      {"PDK_male_glass_0", -1},     {"PDK_male", -1},           {"", -1}};
  for (auto [part, slot] : slots) EXPECT_EQ(host::GlobalDefines::SlotOfPart(part), slot) << part;
  const auto& female = host::GlobalDefines::DefaultFemalePicPathArray();
  ASSERT_EQ(female.size(), static_cast<size_t>(host::GlobalDefines::itemNum));
  EXPECT_EQ(female[1], "PDK_female_ubody_1001");
  EXPECT_EQ(female[6], "PDK_female_hair_1001");
  // Slots without a default part hold empty text, so an index is always the slot number.
  EXPECT_EQ(female[0], "");
  EXPECT_EQ(host::GlobalDefines::DefaultMalePicPathArray()[3], "PDK_male_shoes_1001");
  // The empty entry between the two stars and the glasses, whose slot is -1, are passed over; the
  // hair still lands at 6.
  EXPECT_EQ(host::GlobalDefines::OutfitArray("PDK_male_glass_0**PDK_male_hair_7")[6], "PDK_male_hair_7");
}

TEST_F(CatalogueTest, HostToolsOfThePass) {
  // A run of empty digits is read as a single 零, as in 105, 1005 and 10001. 12 begins with 十
  // alone, but 110 keeps the 一 before it.
  const std::vector<std::pair<int64_t, const char*>> numerals{
      {0, "零"},           {1, "一"},       {9, "九"},         {10, "十"},        {12, "十二"},
      {20, "二十"},        {100, "一百"},   {105, "一百零五"}, {110, "一百一十"}, {1005, "一千零五"},
      {10001, "一万零一"}, {20000, "二万"}, {-3, "负三"}};
  for (auto [n, text] : numerals) EXPECT_EQ(tools().NumberToChinese(n), text) << n;
  EXPECT_EQ(tools().DefinitionNewArray(40), std::vector<std::string>(40));
  EXPECT_TRUE(tools().DefinitionNewArray(-1).empty());
  // The copy stops at the shorter side and never resizes the target: four into three drops "d",
  // and one into four leaves the other three as they were.
  std::vector<std::string> to(3, "x");
  tools().DefinitionCopyArray({"a", "b", "c", "d"}, to);
  EXPECT_EQ(to, (std::vector<std::string>{"a", "b", "c"}));
  std::vector<std::string> longer(4, "x");
  tools().DefinitionCopyArray({"a"}, longer);
  EXPECT_EQ(longer, (std::vector<std::string>{"a", "x", "x", "x"}));
}

TEST_F(CatalogueTest, TheRecordIsCurrentBeforeTheScreensSeeTheReplies) {
  // Each handler notes what `me` holds at the moment it is called. If the record were updated
  // after the subscribers, the old outfit and car count would stand here.
  std::vector<std::string> seen;
  Subscription inventory = Network::SubscribeMsgCallback(
      P::MAIN_INVENTROY, HandlerKey::Tagged(&seen, "bag"),
      [&](const PacketPtr&) { seen.push_back(me->PlayerClothes[1] + " " + std::to_string(me->Glamour)); });
  Subscription garage = Network::SubscribeMsgCallback(
      P::MAIN_GARAGE, HandlerKey::Tagged(&seen, "garage"),
      [&](const PacketPtr&) { seen.push_back(std::to_string(me->carList.size())); });
  auto equip = host::NetPacket::New();
  equip->SetField("clothes", host::Value("PDK_female_ubody_2021*PDK_female_hair_1001"));
  equip->SetFieldInt("Glamour", 30);
  Arrive(P::MAIN_INVENTROY, P::INVENTORY_EquipResponse, equip);
  auto list = host::NetPacket::New();
  host::ValueList cars;
  for (int64_t id : {301, 1002}) {
    auto c = host::NetPacket::New();
    c->SetFieldInt(F::Garage_CarID, id);
    cars.emplace_back(c);
  }
  list->SetField(F::Garage_CarList, host::Value(std::move(cars)));
  Arrive(P::MAIN_GARAGE, P::GARAGE_ResponseCarIdListOK, list);
  EXPECT_EQ(seen, (std::vector<std::string>{"PDK_female_ubody_2021 30", "2"}));
  EXPECT_EQ(me->PlayerClothes[6], "PDK_female_hair_1001");
  EXPECT_EQ(me->PlayerClothes[2], "") << "the equip reply names the whole outfit";
  EXPECT_EQ(host.Get<host::GarageViewModel>().AllCarVOList.size(), 2u);

  // The role record: clothes by slot and the card's fields.
  auto role = host::NetPacket::New();
  // The shoes come first in the text yet go to slot 3 and the top to slot 1: the part's name
  // decides, not its position.
  role->SetField("clothes", host::Value("PDK_female_shoes_9*PDK_female_ubody_8"));
  role->SetField("Signature", host::Value("冲！"));
  role->SetFieldInt("loverTime", 3600);
  role->SetField("loverName", host::Value("夜影"));
  GameFunction::Parse_RoleData(*role);
  EXPECT_EQ(me->PlayerClothes.size(), 40u);
  EXPECT_EQ(me->PlayerClothes[1], "PDK_female_ubody_8");
  EXPECT_EQ(me->PlayerClothes[3], "PDK_female_shoes_9");
  EXPECT_EQ(me->Signature, "冲！");
  EXPECT_EQ(me->loverData.loverTime, 3600);
  EXPECT_EQ(me->loverData.loverName, "夜影");
}

TEST_F(CatalogueTest, ARaceThatCrossesALevelSendsTheLevelUpNotice) {
  auto& race = static_cast<sim::RaceLogic&>(host.Get<host::RaceManager>());
  auto& result = server().State<sim::ResultServer>();
  result.seasonGainPerRace = 30;
  // Calling the finish callbacks by hand ends a race without driving one; Settle then gives the
  // server's messages time to arrive.
  for (auto& finished : race.onFinish) finished(host::Value());
  Settle(1);
  EXPECT_FALSE(gv().isLevelUp.SeasonLevelUp) << "40 + 30 stays below 140";
  // The first race's 30 still counts: 70 + 200 = 270, less the 140 the level needs, leaves 130 at
  // level 4.
  result.seasonGainPerRace = 200;
  for (auto& finished : race.onFinish) finished(host::Value());
  Settle(1);
  EXPECT_TRUE(gv().isLevelUp.SeasonLevelUp);
  EXPECT_EQ(gv().isLevelUp.CurSeasonLevel, 4);
  EXPECT_EQ(season().seasonExp, 130);
  // One notice over both races shows that the first, which stayed below the limit, sent none.
  EXPECT_EQ(seasonServer().notices, 1);
}

}  // namespace
}  // namespace paddock::test
