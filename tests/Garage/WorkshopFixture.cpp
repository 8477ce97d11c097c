/*
 * Builds table rows in wire form and feeds them to the running client, then drives the garage
 * screen and reads back what it drew or sent. The row builders are pure; PutTable stores their
 * bytes and reloads, so tables go in before the screen action that reads them. Clicks pass through
 * the garage's own handler, and Sent then looks at the server's record.
 */
#include "Garage/WorkshopFixture.h"

#include "Data/Tables.h"
#include "Framework/TableLoader.h"
#include "sim/SimBundles.h"

namespace paddock::test {

void WorkshopTest::PutTable(const char* entry, const Wire& rows) {
  host.Get<sim::Bundles>().Put("Data_Xml", entry, rows.str());
  // The flag must drop before LoadAll, so that the rows just stored are decoded in place of the
  // ones in memory.
  Tables::Get().loaded = false;
  TableLoader::LoadAll();
}

Wire WorkshopTest::PartRow(int id, int kind, int slot, std::vector<std::pair<int, std::string>> attributes,
                           const std::string& show) {
  Wire w;
  w.Int32(1, id)
      .Bytes(2, "part " + std::to_string(id))
      .Bytes(4, "remark " + std::to_string(id))
      .Int32(6, kind);
  w.Bytes(7, std::to_string(slot));
  // Each pair holds the id field and the text field of one attribute; the field between them is
  // set to 1. The second attribute thus fills 14, 15 and 16, and a fourth is dropped.
  const int fields[3][2] = {{10, 12}, {14, 16}, {18, 20}};
  for (size_t k = 0; k < attributes.size() && k < 3; ++k) {
    w.Int32(fields[k][0], attributes[k].first).Int32(fields[k][0] + 1, 1);
    w.Bytes(fields[k][1], attributes[k].second);
  }
  return w.Bytes(22, show);
}

Wire WorkshopTest::AttributeRow(int id, const std::string& name, float max) {
  return Wire().Int32(1, id).Bytes(2, name).Float(3, max);
}

Wire WorkshopTest::RecipeRow(int id, int templateId, const std::string& name, int kind, int star,
                             std::vector<std::pair<int, int>> materials, int price) {
  Wire w;
  w.Int32(1, id).Int32(2, templateId).Bytes(3, name).Int32(4, kind).Int32(5, star);
  // Material k takes fields 6+2k and 7+2k, so the sixth ends at 17, just below the fixed fields 18
  // and 19.
  for (size_t k = 0; k < materials.size() && k < 6; ++k)
    w.Int32(6 + 2 * static_cast<int>(k), materials[k].first)
        .Int32(7 + 2 * static_cast<int>(k), materials[k].second);
  return w.Int32(18, 2).Int32(19, price);
}

Wire WorkshopTest::LevelRow(int component, int level, int quality, float rate, int exp, int needItems) {
  return Wire()
      .Int32(1, component)
      .Int32(2, quality)
      .Int32(3, level)
      .Int32(4, 2)
      .Int32(5, 100)
      .Int32(6, needItems)
      .Float(8, rate)
      .Int32(9, exp);
}

void WorkshopTest::Click(host::GameObject* control) {
  auto* c = GarageModel::Ctl(control);
  // A failed assertion leaves Click alone; the calling test runs on.
  ASSERT_TRUE(c) << "no control";
  Garage()->_OnClick_Controller(*c);
  host.RunFrames(1);
}

const host::NetPacket* WorkshopTest::Sent(int main, int sub) {
  const sim::ServerRequest* r = server().Last(main, sub);
  return r ? r->packet.get() : nullptr;
}

void WorkshopTest::StandardRecipes() {
  Wire rows;
  int id = 0;
  const int counts[] = {6, 3, 2, 3, 3, 3, 4};
  for (int kind = 1; kind <= 7; ++kind)
    for (int n = 1; n <= counts[kind - 1]; ++n) {
      // Ids run on across kinds while templates restart: kind 2, n 3 gives id 9 and template 4023.
      ++id;
      rows.Row(RecipeRow(id, 4000 + 10 * kind + n, "r" + std::to_string(id), kind));
    }
  PutTable("item_peiparts_hc", rows);
}

void WorkshopTest::ChooseKind(int kind) {
  Press(GarageModel::type_Main_MakeUp);
  Press(GarageModel::type_MakeUp_ZhiZaoPeiJian);
  // Kinds count from 1 and the buttons from 0, so kind must be at least 1.
  Click(Garage()->workshop().making().btnKinds[static_cast<size_t>(kind - 1)]);
}

std::vector<host::GameObject*> WorkshopTest::Rows(size_t n) {
  std::vector<host::GameObject*> out;
  for (size_t i = 0; i < n; ++i) {
    auto row = host::GameObject::Create("row" + std::to_string(i));
    row->setAutoCreate(true);
    // The fixture shares ownership, which keeps the raw pointers handed out valid until the test
    // ends.
    rows_.push_back(row);
    out.push_back(row.get());
  }
  return out;
}

std::string WorkshopTest::Pair(host::GameObject* row) {
  if (Shown(Entry(row, 2))) return "down";
  if (Shown(Entry(row, 3))) return "up";
  return "";
}

}  // namespace paddock::test
