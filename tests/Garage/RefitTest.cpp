// Pendants: dress strings as a table of (fitted, picked) -> the string sent; the tabs with
// their refusals, the list of a type and its scrolling, a pendant list arriving in the room;
// the answer that dresses the lift car again, and a refusal.
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Garage/GarageFixture.h"
#include "host/Ui.h"
#include "sim/Server/GarageCar.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;

// The tests tap pendant items as a click would and follow the result through the request, the car
// record and the model on the lift. A request carries the whole outfit as 22 fields parted by "|",
// with the held item's id in the field of its main type and "0" for an empty one. A pick therefore
// resends what is already fitted, with one field replaced. The lists shown come from the server's
// pendant inventory, which the tests change before the opening or before asking for it again.
class RefitTest : public GarageTest {
 protected:
  // Taps a pendant item of that type carrying that held item.
  void PickItem(int64_t itemId, const std::string& type) {
    // The item is built by hand, so any pair of held item and type can be tried without having it
    // in the stock or the list. The object lives only for this call.
    auto obj = host::GameObject::Create("Pendant");
    auto& c = obj->AddComponent<host::ScriptFramework_Controller>();
    c.paramInt = G::type_Refit_GuaItem;
    c.paramString = type;
    c.table_data = host::Value(host::Record{{"itemId", itemId}});
    Garage()->_OnClick_Controller(c);
  }
  // Slots({{4, "57"}}) gives "0|0|0|57|0" and so on up to 22 fields. The map is taken by value
  // because reading it with [] needs one that is not const.
  static std::string Slots(std::map<int, std::string> filled) {
    std::string out;
    for (int i = 1; i <= 22; ++i) out += (i > 1 ? "|" : "") + (filled.count(i) ? filled[i] : "0");
    return out;
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> out;
    for (const auto& c : M().grid_Gua->children())
      out.push_back(c->GetComponent<host::ObjectCollector>()->At(3)->GetComponent<host::UILabel>()->text);
    return out;
  }
  // Both looks are checked, since a tab showing Selected and Normal together would be drawn
  // wrongly.
  bool Selected(host::GameObject* tab) { return Shown(tab->Find("Selected")) && !Shown(tab->Find("Normal")); }
};

TEST_F(RefitTest, ThePickedPendantTakesTheSlotOfItsMainType) {
  // The slot of a fitted pendant comes from its own row: 2011 belongs to slot 1, 2021 to 2 and
  // 2041 to 4. In "its slot taken", item 31 in slot 4 gives way to 57 while item 12 stays in slot
  // 1. Pendant 9999 has no row and so no slot, and its item 77 is left out of the string.
  struct Case {
    const char* name;
    std::vector<std::pair<int64_t, int64_t>> fitted;  // (pendant, held item)
    int64_t item;
    const char* type;
    std::map<int, std::string> sent;
  };
  const Case cases[] = {
      {"nothing fitted", {}, 57, "4", {{4, "57"}}},
      {"its slot taken", {{2041, 31}, {2011, 12}}, 57, "4", {{1, "12"}, {4, "57"}}},
      {"another slot", {{2021, 555}}, 10001, "1", {{1, "10001"}, {2, "555"}}},
      {"a pendant without a row", {{9999, 77}}, 10001, "1", {{1, "10001"}}},
      {"the fitted one again", {{2011, 10001}}, 10001, "1", {{1, "10001"}}},
      {"last slot", {}, 8, "22", {{22, "8"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cars({1004});
    // The outfit is put on the server's car before the opening, because the string is built from
    // the car record the garage received.
    lobby().cars[0].pendants = c.fitted;
    OpenGarage();
    PickItem(c.item, c.type);
    host.RunFrames(2);
    ASSERT_EQ(Requests().back(), "23-16");
    const auto& req = server().received().back();
    EXPECT_EQ(req.packet->GetField(F::Garage_partstring).asString(), Slots(c.sent));
    EXPECT_EQ(req.packet->GetField(F::car_id).toInt(), 1004);
    CloseGarage();
  }
  // A pendant item without its pendant or with a slot outside 1 to 22 sends nothing.
  OpenGarage();
  // Counted after the opening, so the garage's own first requests do not hide a packet sent by one
  // of the picks below.
  const size_t sent = server().received().size();
  PickItem(5, "23");
  PickItem(5, "x");
  // This press carries a valid slot but no held item, the other half of what a pick needs.
  Press(G::type_Refit_GuaItem, "1");
  host.RunFrames(2);
  EXPECT_EQ(server().received().size(), sent);
}

TEST_F(RefitTest, TheRoomListsThePendantsOfTheChosenType) {
  // A reference to the server's own list: assigning to it later changes what the next inventory
  // answer holds.
  auto& pendants = stock().lists[GarageModel::kPendants];
  pendants = {sim::GarageInventoryServer::Item(2011, 2), sim::GarageInventoryServer::Item(2021, 1),
              sim::GarageInventoryServer::Item(2012, 1)};
  Cars({1004});
  OpenGarage();
  GarageModel& m = M();
  Press(G::type_Main_NewRefit);
  EXPECT_EQ(m.Current_Room_ID, G::GuaJianJian);
  EXPECT_FALSE(Shown(m.table_btnGua[1]));
  EXPECT_TRUE(Selected(m.table_btnGua[0]));
  // Of the three pendants in stock, 2011 and 2012 are of the first type, so the first tab lists
  // two and leaves 2021 for the second.
  ASSERT_EQ(m.grid_Gua->children().size(), 2u);
  host::GameObject* first = m.grid_Gua->children()[0].get();
  EXPECT_EQ(first->name(), "1");
  auto* control = first->GetComponent<host::ScriptFramework_Controller>();
  EXPECT_EQ(control->paramString, "1");
  EXPECT_EQ(control->table_data["itemTemplateId"].toInt(), 2011);
  EXPECT_EQ(first->GetComponent<host::ObjectCollector>()->At(2)->GetComponent<host::UILabel>()->text, "x2");
  // Two items fit in the view, so scrolling is switched off. The six further down switch it on.
  EXPECT_FALSE(m.scrollView_Gua->GetComponent<host::UIScrollView>()->enabled);
  // The other tab lists its type; the chosen tab again changes nothing; tab "3" and a car of
  // another grade are refused with their texts.
  Garage()->_OnClick_Controller(*GarageModel::Ctl(m.table_btnGua[1]));
  EXPECT_EQ(m.grid_Gua->children().size(), 1u);
  EXPECT_TRUE(Selected(m.table_btnGua[1]));
  EXPECT_FALSE(Selected(m.table_btnGua[0]));
  // The object's address is kept: finding the same child after the second click proves that the
  // list was not built again.
  host::GameObject* listed = m.grid_Gua->children()[0].get();
  Garage()->_OnClick_Controller(*GarageModel::Ctl(m.table_btnGua[1]));
  EXPECT_EQ(m.grid_Gua->children()[0].get(), listed);
  // Six of a type scroll; a list arriving in the room rebuilds the first tab.
  pendants.assign(6, sim::GarageInventoryServer::Item(2012, 1));
  Garage()->Request_GARAGEINVENTORY_ComposeItem(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_GetInventoryInfo,
                                                {host::Value(GarageModel::kPendants)});
  host.Advance(1);
  // The second tab was chosen before the answer came. The new list resets the choice to the first.
  EXPECT_TRUE(Selected(m.table_btnGua[0]));
  EXPECT_EQ(m.grid_Gua->children().size(), 6u);
  EXPECT_TRUE(m.scrollView_Gua->GetComponent<host::UIScrollView>()->enabled);
  // Clears the log so that the toast looked for next can only come from the press that follows.
  host.ClearLog();
  Press(G::type_Refit_GuaType, "3");
  EXPECT_TRUE(host.LogContains("[view] toast 该功能尚未开启"));
  m.carShowCurr->car_id = 1003;
  Press(G::type_Refit_GuaType, "1");
  EXPECT_TRUE(Toasted("该车无法安装挂件"));
  // A refused tab leaves the list as it was.
  EXPECT_EQ(m.grid_Gua->children().size(), 6u);
}

TEST_F(RefitTest, TheAnswerDressesTheLiftCarAgainAndARefusalLeavesIt) {
  Cars({1004});
  OpenGarage();
  GarageModel& m = M();
  Press(G::type_Main_NewRefit);
  host::GameObject* item = m.grid_Gua->children()[0].get();
  Garage()->_OnClick_Controller(*item->GetComponent<host::ScriptFramework_Controller>());
  host.Advance(1);
  EXPECT_TRUE(Toasted("装载成功"));
  EXPECT_EQ(Events().back(), "CheKu_PendantSuccess");
  ASSERT_EQ(m.carShowCurr->PendantSolt.size(), 1u);
  // The record names the pendant's template, 2011, whereas the request carried the id of the held
  // item.
  EXPECT_EQ(m.carShowCurr->PendantSolt[0].ChipId, 2011);
  EXPECT_EQ(m.carShowCurr, m.carDrivingCurr);
  // The record alone does not prove that the model was dressed, so the parts hung under the
  // model's nodes are searched for the pendant by name.
  bool hung = false;
  for (auto& node : m.transformCar->FindChild("Models")->children())
    for (auto& part : node->children()) hung = hung || part->name() == "gua_leftN2_1";
  EXPECT_TRUE(hung) << "the lift car wears the pendant";
  // From here on the server refuses the dress request with result 3, so the second item is sent
  // but never fitted.
  server().State<sim::GarageCarServer>().results[P::GARAGEINVENTORY_UpdatePartDress] = 3;
  Garage()->_OnClick_Controller(*m.grid_Gua->children()[1]->GetComponent<host::ScriptFramework_Controller>());
  host.Advance(1);
  EXPECT_TRUE(Toasted("更换挂件失败"));
  EXPECT_EQ(Events().back(), "CheKu_PendantFailed");
  // The first pendant is still on the record: the pick is not written into the car before the
  // server has agreed.
  EXPECT_EQ(m.carShowCurr->PendantSolt[0].ChipId, 2011);
}

}  // namespace
}  // namespace paddock::test
