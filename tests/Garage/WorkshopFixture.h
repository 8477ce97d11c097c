// The garage fixture with the workshop's tables replaceable per test (parts, attributes,
// recipes, component levels), attribute rows made on demand, and readers of a row's drawing.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Collector.h"
#include "Garage/GarageFixture.h"
#include "Tables/Wire.h"
#include "View/Garage/GarageDraw.h"

namespace paddock::test {

class WorkshopTest : public GarageTest {
 protected:
  // Replaces a table of the data bundle and decodes the tables again.
  void PutTable(const char* entry, const Wire& rows);
  // A part row: kind, slot, up to three (attribute id, value text) triples, the display order.
  static Wire PartRow(int id, int kind, int slot, std::vector<std::pair<int, std::string>> attributes,
                      const std::string& show);
  static Wire AttributeRow(int id, const std::string& name, float max);
  // A recipe row: template, name, kind (Type1), star level (Type2), materials, price.
  static Wire RecipeRow(int id, int templateId, const std::string& name, int kind, int star = 0,
                        std::vector<std::pair<int, int>> materials = {{3001, 1}}, int price = 100);
  static Wire LevelRow(int component, int level, int quality, float rate, int exp, int needItems = 1);

  // Clicks a control of the garage as the host does.
  void Click(host::GameObject* control);
  // The last request of (main, sub) the server received, or none.
  const host::NetPacket* Sent(int main, int sub);
  // The standard layout of part recipes: kinds 1 to 7 holding 6, 3, 2, 3, 3, 3 and 4 recipes
  // with the ids from 1 onward, kind by kind.
  void StandardRecipes();
  // Through the making room to the parts bench with a kind chosen.
  void ChooseKind(int kind);

  // Fresh attribute rows (collectors that make their pieces on first access).
  std::vector<host::GameObject*> Rows(size_t n);
  static host::GameObject* Piece(host::GameObject* o, size_t i) { return Entry(o, i); }
  // Row i's label, bar fill, and which pair shows ("" none, "down", "up").
  std::string Label(host::GameObject* row) { return TextOf(Entry(row, 0)); }
  double Bar(host::GameObject* row) { return FillOf(Entry(row, 1)); }
  std::string Pair(host::GameObject* row);

 private:
  std::vector<host::GameObjectPtr> rows_;
};

}  // namespace paddock::test
