// Garage replies as a table of (sub id, result, room) -> toast, analytics and what is
// refreshed: a missing or non-numeric result fails every reply but the car list, which fails
// only on 1; the shown car is read again by id from the host's car list.
#include <functional>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Garage/GarageFixture.h"
#include "host/Race.h"
#include "sim/SimEngine.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using host::Value;
using G = GarageModel;

class RepliesTest : public GarageTest {
 public:
  // What the table's checks read.
  using GarageTest::cars;
  using GarageTest::Garage;
  using GarageTest::M;
  using GarageTest::TextOf;
  using SimTest::host;
};

// A row may stop after the result: the defaults mean the main room, no toast, no event and no
// further check. Each default is itself tested, so a row without events fails when any event is
// sent.
struct Case {
  const char* name;
  int main;
  int sub;
  Value result;  // nil: the field is left out
  int room = G::CheKu;
  const char* toast = "";  // "" for none
  std::vector<std::string> events = {};
  std::function<void(RepliesTest&)> check = {};
};

TEST_F(RepliesTest, ResultsDecideToastEventAndRefresh) {
  const auto mainInv = P::MAIN_GARAGEINVENTORY;
  // Shared by the rows with an unknown, missing or non-numeric result, which must all end in the
  // same text.
  const char* const kData = "数据异常，组装失败";
  const Case cases[] = {
      {"part made",
       mainInv,
       P::GARAGEINVENTORY_ComposeItemOK,
       Value(0),
       G::ZuZhuangJian_2,
       "",
       {"CheKu_AssemblySuccess"},
       [](RepliesTest& t) {
         const auto& panel = t.Garage()->workshop().attributes();
         EXPECT_TRUE(Shown(panel.panel));
         // The name belongs to item 4011, which the loop below puts into Garage_targetItem.
         EXPECT_EQ(t.TextOf(panel.labelName), "引擎部件1");
       }},
      {"part made, result as text",
       mainInv,
       P::GARAGEINVENTORY_ComposeItemOK,
       Value("0"),
       G::CheKu,
       "",
       {"CheKu_AssemblySuccess"}},
      {"part: money",
       mainInv,
       P::GARAGEINVENTORY_ComposeItemOK,
       Value(1),
       G::CheKu,
       "货币不足,组装失败",
       {"CheKu_AssemblyFailed"}},
      {"part: items",
       mainInv,
       P::GARAGEINVENTORY_ComposeItemOK,
       Value(2),
       G::CheKu,
       "道具不足,组装失败",
       {"CheKu_AssemblyFailed"}},
      {"part: 4",
       mainInv,
       P::GARAGEINVENTORY_ComposeItemOK,
       Value(4),
       G::CheKu,
       kData,
       {"CheKu_AssemblyFailed"}},
      {"part: missing",
       mainInv,
       P::GARAGEINVENTORY_ComposeItemOK,
       Value(),
       G::CheKu,
       kData,
       {"CheKu_AssemblyFailed"}},
      {"part: not a number",
       mainInv,
       P::GARAGEINVENTORY_ComposeItemOK,
       Value("abc"),
       G::CheKu,
       kData,
       {"CheKu_AssemblyFailed"}},
      {"component made",
       mainInv,
       P::GARAGEINVENTORY_ComposeBuItemOK,
       Value(0),
       G::ZhiZaoBuJian,
       "",
       {"CheKu_MakepartsSuccess"},
       [](RepliesTest& t) {
         // ASSERT_TRUE leaves only this lambda on failure, which is enough to keep the next line
         // from reading an empty value.
         ASSERT_TRUE(t.M().table_HeChengBuJianNeeds);
         // The component reply is read from the field "targetItem", 7000002, and not from
         // Garage_targetItem, which holds 4011 in the same packet.
         EXPECT_EQ(t.M().table_HeChengBuJianNeeds->target, 7000002);
         const auto& panel = t.Garage()->workshop().attributes();
         EXPECT_TRUE(Shown(panel.panel));
         EXPECT_TRUE(Shown(panel.sprite_Level_UIRoot2D_ZuZhuangChengGong));
         EXPECT_EQ(t.TextOf(panel.labelName), "变速箱成品1阶");
       }},
      {"component: parts",
       mainInv,
       P::GARAGEINVENTORY_ComposeBuItemOK,
       Value(2),
       G::CheKu,
       "零件不足，请去制造间制造",
       {"CheKu_MakepartsFailed"}},
      {"car upgraded",
       mainInv,
       P::GARAGEINVENTORY_UpgradeCarOK,
       Value(0),
       G::ShengJiCheLiang2,
       "升级成功",
       {"CheKu_RiseCarSuccess"},
       [](RepliesTest& t) {
         // Success leads out of the confirm room, ShengJiCheLiang2, back to ShengJiCheLiang. The
         // expired row further down shows that a failure stays where it was.
         EXPECT_EQ(t.M().Current_Room_ID, G::ShengJiCheLiang);
         EXPECT_TRUE(Shown(t.M().objShengJiChengGong));
         // The host model was told of car 1004 with a 2 here, while a component's level-up and the
         // car info reply pass 1.
         EXPECT_EQ(t.cars().carInfos.back(), (std::pair<int64_t, int>{1004, 2}));
       }},
      {"car: expired",
       mainInv,
       P::GARAGEINVENTORY_UpgradeCarOK,
       Value(4),
       G::ShengJiCheLiang2,
       "过期车辆,升级失败",
       {"CheKu_RiseCarFailed"},
       [](RepliesTest& t) { EXPECT_EQ(t.M().Current_Room_ID, G::ShengJiCheLiang2); }},
      {"car: other",
       mainInv,
       P::GARAGEINVENTORY_UpgradeCarOK,
       Value(7),
       G::CheKu,
       "数据异常，升级失败",
       {"CheKu_RiseCarFailed"}},
      {"component levelled",
       mainInv,
       P::GARAGEINVENTORY_UpBuItemOK,
       Value(0),
       G::ShengJiBuJian,
       "升级成功",
       {"CheKu_RunPartsSuccess"},
       [](RepliesTest& t) {
         // The second number is 1 here, unlike the 2 of the car upgrade above.
         EXPECT_EQ(t.cars().carInfos.back(), (std::pair<int64_t, int>{1004, 1}));
       }},
      {"level: money",
       mainInv,
       P::GARAGEINVENTORY_UpBuItemOK,
       Value(1),
       G::CheKu,
       "货币不足,升级失败",
       {"CheKu_RunPartsFailed"}},
      {"installed",
       mainInv,
       P::GARAGEINVENTORY_AssemblePartsOK,
       Value(0),
       G::AnZhuangBuJian,
       "安装成功",
       {"CheKu_InstallPartsSuccess"},
       [](RepliesTest& t) {
         EXPECT_TRUE(Shown(t.M().objAnZhuangChengGong));
         host::Host& h = t.host;
         // The server's record is not emptied between rows. The count of 1 therefore also requires
         // that no earlier row asked for the car info, so a new row placed above this one can
         // break it.
         const auto& r = h.Get<sim::GameServer>().received();
         int infos = 0;
         for (const auto& q : r) infos += q.main == P::MAIN_GARAGE && q.sub == P::GARAGE_RequestCarInfo;
         EXPECT_EQ(infos, 1);
       }},
      {"install failed",
       mainInv,
       P::GARAGEINVENTORY_AssemblePartsOK,
       Value(3),
       G::CheKu,
       "安装失败",
       {"Cheku_InstallPartsFailed"}},
      {"pendants fitted",
       mainInv,
       P::GARAGEINVENTORY_UpdatePartDressOK,
       Value(0),
       G::GuaJianJian,
       "装载成功",
       {"CheKu_PendantSuccess"}},
      {"pendants: missing",
       mainInv,
       P::GARAGEINVENTORY_UpdatePartDressOK,
       Value(),
       G::GuaJianJian,
       "更换挂件失败",
       {"CheKu_PendantFailed"}},
      {"painted",
       P::MAIN_GARAGE,
       P::GARAGE_ResponseChangeColorOk,
       Value(0),
       G::PeiQiJian,
       "喷漆成功",
       {"CheKu_LackerSuccess"},
       [](RepliesTest& t) {
         EXPECT_EQ(t.M().Current_Room_ID, G::PeiQiJian);
         // The reply carries colour 4 and the voice's name uses the code less one, hence "003".
         // The count covers the whole test, so this must stay the only row that plays it.
         EXPECT_EQ(sim::SimPools::Of(t.host).SpawnCount("Sound_CarColor", "girl02_color_003"), 1);
         EXPECT_EQ(t.M().carShowCurr->car_color, 4);
       }},
      {"paint: diamonds",
       P::MAIN_GARAGE,
       P::GARAGE_ResponseChangeColorOk,
       Value(2),
       G::PeiQiJian,
       "喷漆失败，钻石不足",
       {"CheKu_LackerFailed"}},
      {"car changed",
       P::MAIN_GARAGE,
       P::GARAGE_RequestChangCurrCarOk,
       Value(0),
       G::HuanChe,
       "换车成功",
       {"CheKu_ChangeCarSuccess"},
       [](RepliesTest& t) {
         auto current = t.host.Get<host::GlobalData>().playerInfo->currentCar;
         EXPECT_EQ(current->car_id, t.M().carDrivingCurr->car_id);
         // The player's current car must be a separate record with the same id, so later changes
         // to the garage's car do not reach it unnoticed.
         EXPECT_NE(current, t.M().carDrivingCurr) << "a copy";
         EXPECT_FALSE(Shown(t.M().btn_ChangeCar_Sure));
       }},
      {"car changed elsewhere",
       P::MAIN_GARAGE,
       P::GARAGE_RequestChangCurrCarOk,
       Value(0),
       G::CheKu,
       "",
       {"CheKu_ChangeCarSuccess"}},
      {"change: missing",
       P::MAIN_GARAGE,
       P::GARAGE_RequestChangCurrCarOk,
       Value(),
       G::HuanChe,
       "驾驶车辆失败",
       {"CheKu_ChangeCarFailed"}},
      {"change: 1",
       P::MAIN_GARAGE,
       P::GARAGE_RequestChangCurrCarOk,
       Value(1),
       G::HuanChe,
       "驾驶车辆失败",
       {"CheKu_ChangeCarFailed"}},
      {"car list: 1",
       P::MAIN_GARAGE,
       P::GARAGE_ResponseCarIdListOK,
       Value(1),
       G::CheKu,
       "获取车辆列表失败",
       {},
       [](RepliesTest& t) { EXPECT_EQ(t.M().carShowCurr->car_id, 1004); }},
      {"car list: text 1", P::MAIN_GARAGE, P::GARAGE_ResponseCarIdListOK, Value("1"), G::CheKu,
       "获取车辆列表失败"},
      {"car list: 2",
       P::MAIN_GARAGE,
       P::GARAGE_ResponseCarIdListOK,
       Value(2),
       G::CheKu,
       "",
       {},
       [](RepliesTest& t) {
         // Result 2 does not fail the car list. The list in the packet is taken, and its driven
         // car 1003 replaces 1004 as the shown car.
         EXPECT_EQ(t.M().carShowCurr, t.cars().DrivingCar);
         EXPECT_EQ(t.M().carShowCurr->car_id, 1003);
         EXPECT_EQ(t.M().labelName_UIRoot3D1_Main->text, "Car 1003");
       }},
      {"car list: missing",
       P::MAIN_GARAGE,
       P::GARAGE_ResponseCarIdListOK,
       Value(),
       G::CheKu,
       "",
       {},
       [](RepliesTest& t) { EXPECT_EQ(t.M().carShowCurr->car_id, 1003); }},
      {"post-race level-up", mainInv, P::GARAGEINVENTORY_ItemUpLevel, Value(0), G::CheKu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenGarage();
    // The room is entered directly, without the clicks that lead there, so a row can start in any
    // room.
    Garage()->SetObjStateByRoomId(c.room);
    // Cleared after the opening and the room change, so the toasts found below belong to the
    // reply.
    host.ClearLog();
    // The opening has already sent events of its own. Only those after this index are compared
    // with the row.
    const size_t events = Events().size();
    auto p = host::NetPacket::New();
    const bool garage = c.main == P::MAIN_GARAGE;
    // Two of the car replies name their result "Garage_Result" and the others "result". With the
    // wrong name the result would count as missing, and most rows would fail for that reason
    // alone.
    const char* field =
        garage && (c.sub == P::GARAGE_RequestChangCurrCarOk || c.sub == P::GARAGE_ResponseCarIdListOK)
            ? "Garage_Result"
            : "result";
    if (garage && c.sub == P::GARAGE_ResponseCarIdListOK) {
      // A list of one car, 1003, which is driven.
      auto car = host::NetPacket::New();
      car->SetFieldInt(F::Garage_CarID, 1003);
      p->SetField(F::Garage_CarList, Value(host::ValueList{Value(car)}));
      p->SetFieldInt(F::CurrCarId, 1003);
    }
    // A nil result is not written at all, which is how the "missing" rows differ from those with
    // an unreadable value.
    if (!c.result.isNil()) p->SetField(field, c.result);
    // One packet carries the fields of every kind of reply, and each handler picks its own. That
    // keeps the rows short: only the ids and the result change.
    p->SetFieldInt(F::car_id, 1004);
    p->SetFieldInt(F::Garage_targetItem, 4011);
    p->SetFieldInt("targetItem", 7000002);
    p->SetFieldInt(F::Garage_new_quality, 3);
    p->SetFieldInt("car_color", 4);
    Reply(c.main, c.sub, p);
    host.Advance(2);  // arms and car loads run out
    if (*c.toast) {
      EXPECT_TRUE(Toasted(c.toast));
    } else {
      // Rows without a text must raise no toast whatever, not merely none with a known text.
      EXPECT_EQ(Toasts(), 0);
    }
    std::vector<std::string> sent(Events().begin() + static_cast<long>(events), Events().end());
    EXPECT_EQ(sent, c.events);
    // Whatever the result, the controls must be free again once the arms have run, or the player
    // would be stuck in the room.
    EXPECT_FALSE(M().isLockAllController());
    // The check runs before the close because it reads the model of the garage that is still open.
    if (c.check) c.check(*this);
    CloseGarage();
  }
}

TEST_F(RepliesTest, TheShownCarIsTheUpdatedRecordOfTheReplysCarOrStaysWhenTheCarIsUnknown) {
  OpenGarage();
  GarageModel& m = M();
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::result, 0);
  p->SetFieldInt(F::car_id, 1003);
  // The star level marks the record: reading 6 afterwards proves that the shown car was taken
  // after the reply had been stored, not before.
  p->SetFieldInt("Garage_StarLevel", 6);
  Reply(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpBuItemOK, p);
  ASSERT_TRUE(m.carShowCurr);
  EXPECT_EQ(m.carShowCurr->car_id, 1003);
  EXPECT_EQ(m.carShowCurr->starLevel, 6);
  // The shown and the driven car must again be one record, although the reply moved both from the
  // car that was driven to 1003.
  EXPECT_EQ(m.carDrivingCurr, m.carShowCurr);
  // The same packet goes out again with an id missing from the host's list. The lookup finds
  // nothing, and the shown car stays 1003 instead of becoming null.
  p->SetFieldInt(F::car_id, 5555);
  Reply(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpBuItemOK, p);
  EXPECT_EQ(m.carShowCurr->car_id, 1003);
}

TEST_F(RepliesTest, TheCarInfoReplyRedrawsTheChosenKindAndClosesTheBackpack) {
  OpenGarage();
  GarageModel& m = M();
  // Entering this room also chooses a component kind, which the reply below needs before it draws
  // the bench again.
  Garage()->SetObjStateByRoomId(G::AnZhuangBuJian);
  GameLib::SetGameObjectActive(m.objBackPack, true);
  host::GameObject* frame = Garage()->workshop().install().frame;
  // The texture is overwritten with a marker. Any redraw replaces it, so its presence or absence
  // tells whether the bench was drawn.
  frame->GetOrCreate<host::UITexture>()->mainTexture = "stale";
  Reply(P::MAIN_GARAGE, P::GARAGE_ResponseCarInfo, Packet({{"Garage_CarID", Value(1004)}}));
  EXPECT_NE(TextureOf(frame), "stale") << "the bench is drawn again";
  EXPECT_FALSE(Shown(m.objBackPack));
  EXPECT_EQ(cars().carInfos.back(), (std::pair<int64_t, int>{1004, 1})) << "the receiver fed the host model";
  // No kind chosen: the car is refreshed and nothing is drawn again.
  m.Current_Controller_ItemBuJian.reset();
  // The marker is put back because the first reply's redraw has replaced it.
  frame->GetOrCreate<host::UITexture>()->mainTexture = "stale";
  Reply(P::MAIN_GARAGE, P::GARAGE_ResponseCarInfo, Packet({{"Garage_CarID", Value(1004)}}));
  EXPECT_EQ(TextureOf(frame), "stale");
}

// Upgrading does not lock the button while an answer is awaited, so both presses must reach the
// server and neither reply may be swallowed as a repeat.
TEST_F(RepliesTest, TwoQuickUpgradeConfirmsSendTwoRequestsAndEachReplyIsHandled) {
  OpenGarage();
  const size_t before = server().received().size();
  Press(G::type_MakeUp_CheLiangShengJi2);
  Press(G::type_MakeUp_CheLiangShengJi2);
  host.RunFrames(2);
  EXPECT_EQ(Requests(before), (std::vector<std::string>{"23-18", "23-18"}));
  for (int i = 0; i < 2; ++i)
    Reply(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpgradeCarOK, Packet({{"result", Value(2)}}));
  // One failure event for each of the two replies, since the second is handled in the same way as
  // the first.
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "CheKu_RiseCarFailed"), 2);
}

// The garage's requests go out without the wait overlay: an answer that never comes (the
// server kept silent or hung up) still reaches the network-error box once the overlay's
// time-out has passed since the latest request or answer; answers that all came, or a garage
// closed meanwhile, raise none.
struct LostCase {
  // The name also becomes part of the test's name, so it may hold only letters and digits and must
  // differ from row to row.
  const char* name;
  int main;
  int sub;  // the request struck; 0 strikes none
  // When false, a struck request is dropped in silence. When true, the server hangs up instead.
  bool disconnect = false;
  bool press = false;  // the request is the upgrade confirm's, sent a second after the opening
  bool close = false;  // the garage closes before the time-out
  // True when the network-error box must appear. The rows where all was answered or the garage was
  // closed set it to false.
  bool box = true;
};

class GarageLostReplyTest : public GarageTest, public ::testing::WithParamInterface<LostCase> {};

// Each row takes one answer away, or none, and then looks at the log shortly before and shortly
// after the time-out.
TEST_P(GarageLostReplyTest, EndsInTheNetworkErrorBoxWithoutAnOverlay) {
  const char* kNetBox = "[view] box 提示: 网络连接异常，请重新登录";
  const LostCase& c = GetParam();
  // The rule has to be in place before the opening, because the car list and the inventories are
  // asked for as soon as the garage opens.
  if (c.sub) {
    sim::ServerRule rule;
    rule.disconnect = c.disconnect;
    // Exactly one of the two is set, so a struck request is either dropped or ends the connection,
    // never both.
    rule.drop = !c.disconnect;
    server().Script(c.main, c.sub, rule);
  }
  OpenGarage(1);
  if (c.press) {
    // By now the answers to the opening have had a second to arrive, so the upgrade is the latest
    // request and the time-out counts from it.
    Press(G::type_MakeUp_CheLiangShengJi2);
    host.RunFrames(2);
  }
  if (c.close) CloseGarage();
  // By the first check 14.5 seconds have passed since the opening, or a little over 13.5 since the
  // upgrade press. Two more seconds bring these to 16.5 and 15.5. The time-out must fall in
  // between for both, so changing its length means changing these numbers.
  host.Advance(13.5);
  EXPECT_FALSE(host.LogContains(kNetBox)) << "not before the time-out";
  host.Advance(2);
  // Compared with the row's flag rather than expected true, so the same line also proves that no
  // box appears when all was answered or the garage had closed.
  EXPECT_EQ(host.LogContains(kNetBox), c.box);
  EXPECT_FALSE(host.LogContains("[view] open View_Sloading")) << "no wait overlay";
}

// The flags are given by position: disconnect, press, close, box. "AllAnswered" has sub id 0 and
// strikes nothing, and "ClosedMeanwhile" loses the same request as "CarListDropped" but expects no
// box. The last argument names each test after its row.
INSTANTIATE_TEST_SUITE_P(Requests, GarageLostReplyTest,
                         ::testing::Values(LostCase{"CarListDropped", P::MAIN_GARAGE, P::GARAGE_GetCarList},
                                           LostCase{"InventoryHungUp", P::MAIN_GARAGEINVENTORY,
                                                    P::GARAGEINVENTORY_GetInventoryInfo, true},
                                           LostCase{"UpgradeDropped", P::MAIN_GARAGEINVENTORY,
                                                    P::GARAGEINVENTORY_UpgradeCar, false, true},
                                           LostCase{"AllAnswered", 0, 0, false, false, false, false},
                                           LostCase{"ClosedMeanwhile", P::MAIN_GARAGE, P::GARAGE_GetCarList,
                                                    false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace paddock::test
