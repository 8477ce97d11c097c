// The inventory and the workshop backpack: lists replaced whole by type and the open room
// refreshed, the tab each room opens, the kind and slot filters, the entries with their
// frames and stars, the scroll rule, the empty-list toasts, and a rebuild that leaves no
// control of the old list behind.
#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Garage/GarageFixture.h"
#include "host/Items.h"
#include "host/Ui.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using G = GarageModel;
using host::Value;

// Drives the backpack through button presses and server replies, then reads the entries it built.
// Opening the garage fetches the stock by type into the model's lists; pressing a tab filters one
// list by room, kind and slot and builds an entry for each record that passes. Tests therefore
// change the stock before OpenGarage and send a reply to change a list afterwards. The model also
// holds the current room and the chosen kind and slot, which the tests set directly to steer the
// next press.
class BackPackTest : public GarageTest {
 protected:
  // Ids come in the order the entries are drawn, and repeated templates are kept, so a comparison
  // checks order and duplicates as well as content.
  std::vector<int64_t> Listed() {
    std::vector<int64_t> ids;
    for (const auto& e : M().backPackEntries) ids.push_back(e.item->itemTemplateId);
    return ids;
  }
  // The index is a position in the entry's collector: 0 is the frame, 1 the picture, 2 the count,
  // 3 the name and 5 the row of stars.
  host::GameObject* Part(size_t entry, size_t i) {
    return M().backPackEntries[entry].obj->GetComponent<host::ObjectCollector>()->At(i);
  }
  std::string Text(host::GameObject* o) { return o->GetComponent<host::UILabel>()->text; }
  // A control without a texture reads as an empty string, so a wrong index fails the comparison
  // instead of ending the run.
  std::string Texture(host::GameObject* o) {
    auto* t = o->GetComponent<host::UITexture>();
    return t ? t->mainTexture : "";
  }
  bool Selected(size_t tab) { return Shown(M().table_btnBackPack[tab]->Find("Selected")); }
  // An inventory reply of a type with records of these templates.
  void Inventory(int64_t type, std::vector<int64_t> templates) {
    // Each template becomes a record of its own with count 1, even when an id repeats: {3001,
    // 3001} would send two records and not one with count 2.
    auto p = host::NetPacket::New();
    p->SetFieldInt(F::inventoryType, type);
    host::ValueList items;
    for (int64_t t : templates) {
      auto e = host::NetPacket::New();
      e->SetFieldInt(F::inventoryItemTemplateId, t);
      e->SetFieldInt(F::inventoryItemCount, 1);
      items.push_back(Value(e));
    }
    p->SetField(F::Garage_itemList, Value(items));
    Reply(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_GetInventoryInfoOK, p);
  }
};

TEST_F(BackPackTest, EachRoomOpensItsTab) {
  struct Case {
    int room;
    std::optional<size_t> tab;
  };
  const Case cases[] = {{G::ZuZhuangJian_1, 0},  {G::ZuZhuangJian_2, 0}, {G::ZhiZaoPeiJian, 0},
                        {G::ShengJiCheLiang, 0}, {G::ZhiZaoJian, 2},     {G::AnZhuangBuJian, 2},
                        {G::ShengJiBuJian, 2},   {G::ZhiZaoBuJian, 1},   {G::CheKu, std::nullopt}};
  OpenGarage();
  for (const Case& c : cases) {
    SCOPED_TRACE(GarageModel::RoomKey(c.room));
    GarageModel& m = M();
    m.Current_Room_ID = c.room;
    // The backpack is hidden before each press. Otherwise it would still be open from the case
    // before, and CheKu, which must not open it, could not be told apart.
    GameLib::SetGameObjectActive(m.objBackPack, false);
    const size_t events = Events().size();
    Press(G::type_MakeUp_BackPack);
    EXPECT_EQ(Events().size(), events + 1);
    EXPECT_EQ(Events().back(), "EnterCheKu_Bags");
    EXPECT_EQ(Shown(m.objBackPack), c.tab.has_value());
    // A room without a tab leaves the backpack closed, but the press still has to log its event,
    // which is checked above.
    if (!c.tab) continue;
    for (size_t t = 0; t < 3; ++t) EXPECT_EQ(Selected(t), t == *c.tab);
    // The install and upgrade buttons belong to one room each. The other rooms that open the same
    // tab must hide them again.
    EXPECT_EQ(Shown(m.btn_AnZhuang_BackPack), c.room == G::AnZhuangBuJian);
    EXPECT_EQ(Shown(m.btn_ShengJiBuJian_BackPack), c.room == G::ShengJiBuJian);
  }
}

TEST_F(BackPackTest, EntriesShowPictureCountNameDescriptionFrameAndStars) {
  // Stock is added before the garage opens, because the component list is fetched at that point.
  stock().lists[GarageModel::kComponents].push_back({5003, 2, 0, 5, 0, std::vector<int64_t>{4031}});
  OpenGarage();
  Press(G::type_BackPack_BuJian);
  ASSERT_EQ(Listed(), (std::vector<int64_t>{5001, 5002, 5003}));
  // 5001 at level 2, 5002 without a level (0), 5003 at level 5.
  EXPECT_EQ(Texture(Part(1, 1)), "bu_5002");
  EXPECT_EQ(Text(Part(0, 2)), "x1");
  EXPECT_EQ(Text(Part(1, 3)), "变速箱组件");
  // The frame number is not the level: level 2 takes frame 2, but level 0 takes frame 1 and level
  // 5 takes frame 3. The stars below do show the level itself.
  EXPECT_EQ(Texture(Part(0, 0)), "level_2");
  EXPECT_EQ(Texture(Part(1, 0)), "level_1");
  EXPECT_EQ(Texture(Part(2, 0)), "level_3");
  // Turns the five star sprites into text, lit ones as "*", so level 2 reads "**...". This also
  // checks that the lit stars come first.
  auto stars = [&](size_t entry) {
    std::string lit;
    auto* row = Part(entry, 5)->GetComponent<host::ObjectCollector>();
    for (size_t i = 0; i < 5; ++i)
      lit += row->At(i)->GetComponent<host::UISprite>()->spriteName == "cheku_009" ? "*" : ".";
    return lit;
  };
  EXPECT_EQ(stars(0), "**...");
  EXPECT_EQ(stars(1), ".....");
  EXPECT_EQ(stars(2), "*****");
  EXPECT_TRUE(Shown(Part(0, 5)));
  // Materials: the first frame, no stars.
  Press(G::type_BackPack_LingJian);
  EXPECT_EQ(Texture(Part(0, 0)), "level_1");
  EXPECT_FALSE(Shown(Part(0, 5)));
  EXPECT_EQ(Text(Part(0, 2)), "x12");
}

TEST_F(BackPackTest, AComponentWithoutUpgradeRowsShowsTheFifthFrameAndUnknownTemplatesAreLeftOut) {
  auto& templates = host.Get<host::ItemTemplateConfig>().m_Defines;
  // The template is written into the host's own configuration, so 5900 has a name and picture but
  // no upgrade rows to take a frame from. 987654 gets no template at all, and its record must
  // yield no entry.
  templates[5900] = {5900, "试制组件", "", "bu_5900", 13, 1, host::CarLevelClass::R1, false, 0};
  stock().lists[GarageModel::kComponents] = {sim::GarageInventoryServer::Item(5900, 1),
                                             sim::GarageInventoryServer::Item(987654, 1)};
  OpenGarage();
  Press(G::type_BackPack_BuJian);
  ASSERT_EQ(Listed(), std::vector<int64_t>{5900});
  EXPECT_EQ(Texture(Part(0, 0)), "level_5");
}

TEST_F(BackPackTest, PartsAreFilteredByKindAndSlotAndAPlacedSinglePartIsLeftOut) {
  // Two records share template 4012 with counts 1 and 2, so the filters below can be seen to work
  // on templates without merging records.
  stock().lists[GarageModel::kParts] = {
      sim::GarageInventoryServer::Item(4011, 1), sim::GarageInventoryServer::Item(4012, 1),
      sim::GarageInventoryServer::Item(4012, 2), sim::GarageInventoryServer::Item(4021, 1)};
  OpenGarage();
  GarageModel& m = M();
  Press(G::type_BackPack_PeiJian);
  EXPECT_EQ(Listed(), (std::vector<int64_t>{4011, 4012, 4012, 4021})) << "no kind and slot: every part";
  m.Current_Controller_ItemBuJian = m.table_btnBuJian[0]->self();              // kind 1
  // Buttons count from 0 while kinds and slots count from 1: index 0 is kind 1 and index 1 is slot
  // 2. Only 4012 fits both, and both of its records stay.
  m.Current_Controller_SelectBuJian = m.table_Collector_btnBuJian[1]->self();  // slot 2
  Press(G::type_BackPack_PeiJian);
  EXPECT_EQ(Listed(), (std::vector<int64_t>{4012, 4012}));
  // A single 4012 placed in a slot: that template is no longer offered while placed with count 1.
  GarageModel::Ctl(m.table_Collector_btnBuJian[0])->table_data =
      Value(host::Record{{"itemTemplateId", 4012}, {"count", 1}});
  Press(G::type_BackPack_PeiJian);
  // One placed 4012 removes both records, the one with count 2 included, though it sits in the
  // first slot while the second is chosen. The toast depends on the filtered list, since the stock
  // still holds parts.
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(Toasted("零件不足，请去制造间制造"));
  // The count in the placed record decides. With 2 the template is offered again and both records
  // return.
  GarageModel::Ctl(m.table_Collector_btnBuJian[0])->table_data =
      Value(host::Record{{"itemTemplateId", 4012}, {"count", 2}});
  Press(G::type_BackPack_PeiJian);
  EXPECT_EQ(Listed(), (std::vector<int64_t>{4012, 4012}));
}

TEST_F(BackPackTest, ComponentsAreFilteredByKindOnlyInTheInstallAndLevelRooms) {
  stock().lists[GarageModel::kComponents].push_back(
      {5004, 1, 0, 0, 0, std::vector<int64_t>{}});  // made of nothing known
  OpenGarage();
  GarageModel& m = M();
  m.Current_Controller_ItemBuJian = m.table_btnBuJian[0]->self();  // kind 1
  // A kind is already chosen here, yet this room lists everything, so the filter depends on the
  // room as well as the choice.
  m.Current_Room_ID = G::ZhiZaoJian;
  Press(G::type_BackPack_BuJian);
  EXPECT_EQ(Listed(), (std::vector<int64_t>{5001, 5002, 5004}));
  // 5004 has no parts to place it under a kind, so it drops out as soon as the filter applies.
  for (int room : {G::AnZhuangBuJian, G::ShengJiBuJian}) {
    m.Current_Room_ID = room;
    Press(G::type_BackPack_BuJian);
    EXPECT_EQ(Listed(), std::vector<int64_t>{5001});
  }
  // The room is still ShengJiBuJian, the last one of the loop, so it is the missing choice that
  // lifts the filter.
  m.Current_Controller_ItemBuJian.reset();
  Press(G::type_BackPack_BuJian);
  EXPECT_EQ(Listed(), (std::vector<int64_t>{5001, 5002, 5004})) << "no kind chosen";
  // The component-kind button ids open the kind's components.
  m.Current_Controller_ItemBuJian = m.table_btnBuJian[1]->self();
  Press(G::type_MakeUp_XuanZeBuJian);
  EXPECT_EQ(Listed(), std::vector<int64_t>{5002});
  Press(G::type_MakeUp_QueRenGengHuan, "1");
  EXPECT_EQ(Listed(), std::vector<int64_t>{5002});
}

TEST_F(BackPackTest, ScrollingNeedsMoreThanThreeEntriesAndEmptyListsToastByType) {
  // Exactly three materials test the edge of the scroll rule: three entries keep scrolling off,
  // and the reply below raises the list to four and turns it on.
  stock().lists[GarageModel::kMaterials] = {sim::GarageInventoryServer::Item(3001, 1),
                                            sim::GarageInventoryServer::Item(3002, 1),
                                            sim::GarageInventoryServer::Item(3003, 1)};
  stock().lists[GarageModel::kParts].clear();
  stock().lists[GarageModel::kComponents].clear();
  OpenGarage();
  GarageModel& m = M();
  // Reads the state afresh on each call, because pressing a tab may switch scrolling on or off.
  auto scrolls = [&] { return m.scrollView_BackPack->GetComponent<host::UIScrollView>()->enabled; };
  Press(G::type_BackPack_LingJian);
  EXPECT_EQ(Listed().size(), 3u);
  EXPECT_FALSE(scrolls());
  Inventory(GarageModel::kMaterials, {3001, 3002, 3003, 3001});
  Press(G::type_BackPack_LingJian);
  EXPECT_EQ(Listed(), (std::vector<int64_t>{3001, 3002, 3003, 3001}))
      << "two records of one template, two entries";
  EXPECT_TRUE(scrolls());
  EXPECT_EQ(m.scrollView_BackPack->name(), "Panel_ScrollViewGoods");
  EXPECT_EQ(m.scrollView_BackPack->localPosition, (host::Vector3{413, -10, 0}));
  // The log is cleared so that a toast from opening the garage cannot satisfy the checks below.
  host.ClearLog();
  Press(G::type_BackPack_PeiJian);
  EXPECT_TRUE(Toasted("零件不足，请去制造间制造"));
  Press(G::type_BackPack_BuJian);
  EXPECT_TRUE(Toasted("成品不足，请去制造间制造"));
  // Scrolling was on with four materials, so an empty list has to switch it off again.
  EXPECT_FALSE(scrolls());
  Inventory(GarageModel::kMaterials, {});
  // Cleared again because the two presses above left toasts that would be counted.
  host.ClearLog();
  Press(G::type_BackPack_LingJian);
  EXPECT_EQ(Toasts(), 0) << "materials show no toast";
  EXPECT_TRUE(Shown(m.objBackPack));
}

TEST_F(BackPackTest, ARebuildLeavesNoControlOfTheOldListAndClearsThePicks) {
  OpenGarage();
  GarageModel& m = M();
  Press(G::type_BackPack_LingJian);
  ASSERT_EQ(m.backPackEntries.size(), 5u);
  // Holding the pointer keeps the old entry readable after the rebuild, so the test can ask it
  // whether it was destroyed.
  host::GameObjectPtr old = m.backPackEntries[0].obj;
  auto controls = [&] { return m.script_bll->listController(); };
  EXPECT_NE(std::find(controls().begin(), controls().end(), old), controls().end());
  // Both picks are filled by hand, one for installing and one for upgrading, so that the rebuild
  // has something to clear. A pick left behind would point at an entry that no longer exists.
  m.controller_SelectBuItem_AnZhuang = old;
  m.table_SelectBuItem_ShengJi = {1, 2};
  // Pressing the tab that is already open is enough to rebuild: the entries are destroyed and made
  // anew even though the list has not changed.
  Press(G::type_BackPack_LingJian);
  EXPECT_TRUE(old->destroyed());
  auto now = controls();
  EXPECT_EQ(std::find(now.begin(), now.end(), old), now.end());
  for (const auto& c : now) EXPECT_FALSE(c->destroyed());
  // A click on the destroyed entry must find no handler.
  EXPECT_FALSE(views().ClickObject(*old));
  EXPECT_EQ(m.controller_SelectBuItem_AnZhuang, nullptr);
  EXPECT_TRUE(m.table_SelectBuItem_ShengJi.empty());
  // The new entries carry the entry id and their records, and reach the dispatcher.
  m.Current_Room_ID = G::AnZhuangBuJian;
  EXPECT_TRUE(views().ClickObject(*m.backPackEntries[1].obj));
  EXPECT_TRUE(Toasted("请选取成品")) << "a material is no component to install";
  // Index 1 is the second material of the stock, 3002, so the entry carries its own record and not
  // its neighbour's.
  EXPECT_EQ(GarageModel::Ctl(m.backPackEntries[1].obj.get())->table_data["itemTemplateId"].asInt(), 3002);
}

TEST_F(BackPackTest, AReplyReplacesOnlyItsListAndRefreshesTheOpenRoom) {
  OpenGarage();
  GarageModel& m = M();
  // A copy taken before the reply, to compare with the part list afterwards.
  const auto parts = m.tableData_PeiJian;
  Inventory(GarageModel::kMaterials, {3005});
  ASSERT_TRUE(m.tableData_LingJian);
  EXPECT_EQ(m.tableData_LingJian->size(), 1u);
  EXPECT_EQ(m.tableData_PeiJian->size(), parts->size());
  // A list of any type while the component room is open draws its kind again.
  Garage()->SetObjStateByRoomId(G::ZhiZaoBuJian);
  auto* slot = GarageModel::Ctl(m.table_Collector_btnBuJian[0]);
  // A part is put in the slot by hand. The pendant reply that follows has nothing to do with
  // parts, so an emptied slot shows that the whole room was drawn again.
  slot->table_data = Value(host::Record{{"itemTemplateId", Value(4011)}});
  Inventory(GarageModel::kPendants, {2011});
  EXPECT_FALSE(slot->table_data["itemTemplateId"].toInt()) << "the slots are emptied";
  Garage()->SetObjStateByRoomId(G::GuaJianJian);
  // The repeated 2011 gets its own child, so three records give three children and none are left
  // from the single pendant sent before.
  Inventory(GarageModel::kPendants, {2011, 2012, 2011});
  EXPECT_EQ(m.grid_Gua->children().size(), 3u) << "the pendant list is drawn again";
  Garage()->SetObjStateByRoomId(G::ShengJiCheLiang);
  host::GameObject* name = Garage()->workshop().upgrade().upgrade.name;
  // The marker text can only disappear if the room writes the name again, which is how the test
  // notices that it was entered a second time.
  name->GetOrCreate<host::UILabel>()->text = "stale";
  Inventory(GarageModel::kComponents, {});
  EXPECT_EQ(Text(name), "Car 1004") << "the car-upgrade room is entered again";
  // An empty reply leaves a list that is present and empty, unlike a failed one, which leaves
  // none.
  EXPECT_TRUE(m.tableData_BuJian->empty());
  // Another type is read and not kept.
  Inventory(14, {3001});
  EXPECT_EQ(m.tableData_LingJian->size(), 1u);
  // The pendant button's tint follows a pendant list of an "A" car.
  Inventory(GarageModel::kPendants, {});
  EXPECT_DOUBLE_EQ(m.btn_NewRefit_collector_UIRoot2D_Main->GetComponent<host::UISprite>()->color.r,
                   180.0 / 255.0);
  Inventory(GarageModel::kPendants, {2011});
  EXPECT_DOUBLE_EQ(m.btn_NewRefit_collector_UIRoot2D_Main->GetComponent<host::UISprite>()->color.r, 1);
}

TEST_F(BackPackTest, MissingFieldsReadZeroAndAnInventoryThatFailsLeavesItsListAbsent) {
  // The server leaves these two fields out of its records, so the zeros below come from reading
  // and not from the stock.
  stock().omitFields = {std::string(F::inventoryItemCount), std::string(F::Garage_starlevel)};
  sim::ServerRule error;
  // The rule applies once, so only the first request fails and the lists asked for after it still
  // arrive.
  error.times = 1;
  error.errorCode = 5;
  error.errorText = "库存读取失败";
  server().Script(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_GetInventoryInfo, error);  // the first: type 11
  OpenGarage();
  GarageModel& m = M();
  EXPECT_FALSE(m.tableData_LingJian.has_value());
  ASSERT_TRUE(m.tableData_BuJian.has_value());
  EXPECT_EQ(m.tableData_BuJian->front().count, 0);
  EXPECT_EQ(m.tableData_BuJian->front().starlevel, 0);
  // Cleared after opening, so that only toasts caused by pressing the tab are counted.
  host.ClearLog();
  Press(G::type_BackPack_LingJian);
  EXPECT_TRUE(Listed().empty()) << "a list that never came counts as empty";
  EXPECT_EQ(Toasts(), 0);
  Press(G::type_BackPack_BuJian);
  // A count of 0 does not hide the entry; it is drawn as "x0".
  EXPECT_EQ(Text(Part(0, 2)), "x0");
  EXPECT_EQ(client.errorCount(), 0);
}

// Builds packets by hand and parses them without opening the garage, since Parse_data needs
// nothing but the packet.
TEST_F(BackPackTest, RecordsReadEveryFieldAndTheMadeOfParts) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::inventoryType, GarageModel::kComponents);
  auto e = host::NetPacket::New();
  for (auto [name, v] : std::initializer_list<std::pair<std::string_view, int64_t>>{
           {F::protocol_main, 13},
           {F::protocol_sub, 2},
           {F::place, 7},
           {F::inventoryType, GarageModel::kComponents},
           {F::inventoryItemTemplateId, 5001},
           {F::inventoryItemCount, 3},
           {F::inventoryItemIsUsed, 1},
           {F::inventoryItemStartTime, 100},
           {F::inventoryItemTimeLeft, 50},
           {F::inventoryItemId, 990},
           {F::Garage_itemexp, 40}})
    e->SetFieldInt(name, v);
  // Replaces the whole number 3 set in the loop, so the count checked below can only come from the
  // text.
  e->SetField(F::inventoryItemCount, Value("3"));  // numbers written as text read as numbers
  auto part = host::NetPacket::New();
  part->SetFieldInt(F::protocol_main, 12);
  part->SetFieldInt(F::inventoryItemId, 4011);
  e->SetField(F::Garage_hcitems, Value(host::ValueList{Value(part)}));
  // This record has nothing but an empty list of parts. It must still yield an item, and its parts
  // must be present and empty rather than absent.
  auto bare = host::NetPacket::New();
  bare->SetField(F::Garage_hcitems, Value(host::ValueList{}));
  p->SetField(F::Garage_itemList, Value(host::ValueList{Value(e), Value(bare)}));
  auto [list, type] = GarageModel::Parse_data(*p);
  EXPECT_EQ(type, GarageModel::kComponents);
  ASSERT_EQ(list.size(), 2u);
  const GarageInventoryItem& a = list[0];
  EXPECT_EQ(a.maintype, 13);
  EXPECT_EQ(a.place, 7);
  EXPECT_EQ(a.count, 3);
  EXPECT_EQ(a.itemId, 990);
  EXPECT_EQ(a.starlevel, 0) << "a component without its level is level 0";
  EXPECT_EQ(a.itemexp, 40);
  ASSERT_TRUE(a.hcitems);
  EXPECT_EQ(a.hcitems->front().itemId, 4011);
  ASSERT_TRUE(list[1].hcitems);
  EXPECT_TRUE(list[1].hcitems->empty());
  // A list without items is an empty list; a material list has no levels.
  auto none = host::NetPacket::New();
  none->SetFieldInt(F::inventoryType, GarageModel::kMaterials);
  EXPECT_TRUE(GarageModel::Parse_data(*none).first.empty());
}

}  // namespace
}  // namespace paddock::test
