// The making room: recipe ids sent as a table of (kind, position, layout); the recipe list,
// materials and price; the component bench's slots per kind, misplaced picks and an unfilled
// bench; and a make against the stand-in server, which spends the materials and sends the
// lists again.
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Garage/WorkshopFixture.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using G = GarageModel;
using host::Value;

class MakingTest : public WorkshopTest {
 protected:
  GarageMaking& Making() { return Garage()->workshop().making(); }
  // Makes the recipe at a position of a kind; the recipe id the request carried.
  std::optional<int64_t> Make(int kind, int position) {
    ChooseKind(kind);
    Click(Making().btnKinds[static_cast<size_t>(position)]);
    const int asked = server().Count(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeItem);
    Click(Making().btnZuZhuang);
    host.Advance(0.1);
    if (server().Count(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeItem) != asked + 1)
      return std::nullopt;
    return Sent(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeItem)
        ->GetField(F::Garage_itemHcId)
        .toInt();
  }
  // An inventory reply of a type with (template, count) records.
  void Inventory(int64_t type, std::vector<std::pair<int64_t, int64_t>> items) {
    host::ValueList list;
    for (auto [t, n] : items)
      list.push_back(Value(Packet({{F::inventoryType.data(), Value(type)},
                                   {F::inventoryItemTemplateId.data(), Value(t)},
                                   {F::inventoryItemCount.data(), Value(n)}})));
    Reply(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_GetInventoryInfoOK,
          Packet({{F::inventoryType.data(), Value(type)}, {F::Garage_itemList.data(), Value(list)}}));
  }
};

TEST_F(MakingTest, TheRequestNamesTheChosenRecipesOwnId) {
  struct Case {
    int kind, position;
    int64_t id;
  };
  // The standard layout: the id is the kind's offset plus the position.
  for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 8}, Case{3, 1, 10}, Case{3, 2, 11}, Case{7, 4, 24}}) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.position));
    StandardRecipes();
    OpenGarage();
    EXPECT_EQ(Make(c.kind, c.position), c.id);
    EXPECT_EQ(Events().back(), "StartCheKu_Assembly");
    CloseGarage();
  }
}

TEST_F(MakingTest, AKindListsItsRecipesAndTheirNeeds) {
  PutTable("item_peiparts_hc",
           Wire()
               .Row(RecipeRow(1, 4011, "甲", 1, 0, {{3001, 2}, {3002, 0}, {9999, 3}, {3003, 4}}, 250))
               .Row(RecipeRow(2, 4012, "乙", 1)));
  OpenGarage();
  Inventory(GarageModel::kMaterials, {{3001, 5}, {3003, 1}, {3003, 7}});
  ChooseKind(1);
  GarageMaking& mk = Making();
  EXPECT_EQ(M().Current_Room_ID, G::ZuZhuangJian_2);
  EXPECT_EQ(TextOf(mk.labelTitle), "发动机");
  EXPECT_FALSE(Shown(mk.btnKinds[0]));
  EXPECT_EQ(TextOf(mk.btnKinds[1]->Find("Normal")), "甲");
  EXPECT_TRUE(Shown(mk.btnKinds[1]->Find("Selected")));
  EXPECT_TRUE(Shown(mk.btnKinds[2]));
  EXPECT_FALSE(Shown(mk.btnKinds[3])) << "only two recipes";
  EXPECT_EQ(GarageModel::Ctl(mk.btnZuZhuang)->paramString, "1");
  EXPECT_EQ(TextOf(mk.labelPrice), "x250");
  EXPECT_EQ(TextOf(Piece(mk.materialSlots[0], 1)), "5/2");
  EXPECT_FALSE(Shown(mk.materialSlots[1])) << "a needed count of 0";
  EXPECT_FALSE(Shown(mk.materialSlots[2])) << "a material the host does not know";
  EXPECT_EQ(TextOf(Piece(mk.materialSlots[3], 1)), "7/4") << "the later record of a material";
  EXPECT_FALSE(Shown(mk.materialSlots[4]));
  // The second recipe: its looks, its needs and its part model.
  Click(mk.btnKinds[2]);
  EXPECT_TRUE(Shown(mk.btnKinds[2]->Find("Selected")));
  EXPECT_FALSE(Shown(mk.btnKinds[1]->Find("Selected")));
  EXPECT_EQ(TextOf(Piece(mk.materialSlots[0], 1)), "5/1");
  auto* models = M().table_ctorModel[0]->GetComponent<host::ObjectCollector>();
  EXPECT_TRUE(Shown(models->list[2].get()));
  EXPECT_FALSE(Shown(models->list[1].get()));
  // Back to the kinds: the labels are written again and every model hidden.
  Press(G::type_Main_Close);
  EXPECT_EQ(M().Current_Room_ID, G::ZhiZaoPeiJian);
  EXPECT_TRUE(Shown(mk.btnKinds[0]));
  EXPECT_EQ(TextOf(mk.btnKinds[1]->Find("Normal")), "涡轮");
  EXPECT_FALSE(Shown(models->list[2].get()));
}

TEST_F(MakingTest, TheComponentBenchFillsTheKindsSlotsFromTheBackpack) {
  OpenGarage();
  Press(G::type_MakeUp_ZhiZaoBuJian);
  GarageModel& m = M();
  auto shownSlots = [&] {
    int n = 0;
    for (host::GameObject* s : m.table_Collector_btnBuJian) n += Shown(s);
    return n;
  };
  for (auto [kind, slots] : {std::pair{1, 6}, {2, 3}, {3, 2}, {4, 3}, {5, 3}, {6, 3}, {7, 4}}) {
    Click(m.table_btnBuJian[static_cast<size_t>(kind - 1)]);
    EXPECT_EQ(shownSlots(), slots) << kind;
  }
  Click(m.table_btnBuJian[2]);
  // An unfilled bench sends nothing.
  host.ClearLog();
  Press(G::type_MakeUp_BuJianHeCheng);
  EXPECT_TRUE(Toasted("请选取完所有零件"));
  EXPECT_EQ(server().Count(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeBuItem), 0);
  // A part entry before a slot is chosen, and a material entry.
  Press(G::type_BackPack_LingJian);
  ASSERT_FALSE(m.backPackEntries.empty());
  Click(m.backPackEntries[0].obj.get());
  EXPECT_TRUE(Toasted("请选取零件"));
  Press(G::type_BackPack_PeiJian);
  ASSERT_FALSE(m.backPackEntries.empty());
  host.ClearLog();
  Click(m.backPackEntries[0].obj.get());
  EXPECT_TRUE(Toasted("请先选取零件类型"));
  // Slot 1 takes the tyre part of slot 1; the backpack closes.
  stock().lists[GarageModel::kParts].push_back(sim::GarageInventoryServer::Item(4032, 1));
  Garage()->Request_GARAGEINVENTORY_ComposeItem(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_GetInventoryInfo,
                                                {Value(GarageModel::kParts)});
  host.Advance(1);
  for (size_t slot = 0; slot < 2; ++slot) {
    Click(m.table_Collector_btnBuJian[slot]);
    ASSERT_EQ(m.backPackEntries.size(), 1u) << "only the part of this kind and slot";
    Click(m.backPackEntries[0].obj.get());
    EXPECT_FALSE(Shown(m.objBackPack));
    EXPECT_EQ(m.Current_Controller_SelectBuJian, nullptr);
  }
  EXPECT_EQ(TextureOf(Piece(m.table_Collector_btnBuJian[1], 1)), "pei_4032");
  Press(G::type_MakeUp_BuJianHeCheng);
  host.Advance(0.1);
  const host::NetPacket* sent = Sent(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeBuItem);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->GetField(F::Garage_targetItem).toInt(), 7000003);
  ASSERT_TRUE(m.table_HeChengBuJianNeeds);
  EXPECT_EQ(m.table_HeChengBuJianNeeds->parts, (std::vector<int64_t>{4031, 4032}));
  // The server made the component; the lists that came again empty the slots.
  host.Advance(3);
  EXPECT_TRUE(Shown(Garage()->workshop().attributes().panel));
  EXPECT_EQ(m.table_HeChengBuJianNeeds->target, 7000003);
  EXPECT_FALSE(GarageModel::Ctl(m.table_Collector_btnBuJian[0])->table_data["itemTemplateId"].toInt());
  // Another kind empties the slots too.
  Click(m.table_Collector_btnBuJian[0]);
  EXPECT_TRUE(Shown(m.objBackPack));
}

TEST_F(MakingTest, TheServerSpendsTheMaterialsAndSendsTheListsAgain) {
  OpenGarage();
  // The sample layout holds three recipes a kind: the offset would name (and charge for) 11.
  EXPECT_EQ(Make(3, 2), 8);
  const size_t events = Events().size();
  host.Advance(0.5);
  EXPECT_TRUE(Garage()->Locked()) << "the making arm plays";
  Press(G::type_Main_Close);
  EXPECT_EQ(M().Current_Room_ID, G::ZuZhuangJian_2) << "a click during the clip is dropped";
  host.Advance(2);
  auto& panel = Garage()->workshop().attributes();
  EXPECT_TRUE(Shown(panel.panel));
  EXPECT_EQ(TextOf(panel.labelName), "轮胎部件2");
  EXPECT_EQ(std::vector<std::string>(Events().begin() + static_cast<long>(events), Events().end()),
            (std::vector<std::string>{"CheKu_AssemblySuccess"}));
  EXPECT_EQ(TextOf(Piece(Making().materialSlots[0], 1)), "10/2") << "the materials list came again";
  // Too few materials: sent anyway, refused by the server.
  stock().lists[GarageModel::kMaterials] = {sim::GarageInventoryServer::Item(3001, 1)};
  host.ClearLog();
  Click(Making().btnZuZhuang);
  host.Advance(1);
  EXPECT_TRUE(Toasted("道具不足,组装失败"));
  EXPECT_EQ(Events().back(), "CheKu_AssemblyFailed");
}

}  // namespace
}  // namespace paddock::test
