// The making room's two benches: the parts bench (a kind, then one of its recipes with the
// materials and the price it needs, then the make request) and the component bench (a kind,
// a part from the backpack in each of the kind's slots, then the compose request), with the
// workshop's part and component models.
//
// Parts panel (objZhiZaoPeiJian) collector: 0 title plate, 1 its label, 2 to 7 the six
// material slots (each: 0 picture, 1 held/needed label), 8 price label, 9 currency icon,
// 10 start button, 11 the second back control, 12 to 18 the seven kind buttons (kind buttons
// 2 to 7 are the recipe buttons once a kind is chosen). Component panel (objZhiZaoBuJian):
// 0 the compose button. Two-look buttons show a "Normal" or a "Selected" child, each labelled.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "View/Garage/GarageModel.h"
#include "host/GameObject.h"
#include "host/Script.h"

namespace pb {
class item_peiparts_hc;
}

namespace paddock {

class GarageBLL;

class GarageMaking {
 public:
  explicit GarageMaking(GarageBLL& bll) : bll_(bll) {}
  void Bind(GarageModel& m);

  // Kinds 1 to 7: label, slots of a component, recipe id offset.
  static std::string_view KindLabel(int kind);
  static int SlotsOf(int kind);
  static int RecipeOffset(int kind);

  // The parts bench: 1 reset, 2 a kind chosen, 3 a recipe chosen.
  void SetObjsState_ZuZhuangJian(int mode, host::ScriptFramework_Controller* control = nullptr);
  void InitSamplePeiJianData(const std::string& kind);
  void InitSamplePeiJianItemData(host::GameObject* recipeButton);
  // The price and the six material slots (0 picture, 1 held/needed label) of a recipe, the
  // held counts from the materials list when it has come.
  static void DrawNeeds(const pb::item_peiparts_hc& recipe, std::span<host::GameObject* const> slots,
                        const std::optional<GarageInventoryList>& held, host::GameObject* labelPrice,
                        host::GameObject* iconPrice);
  // The recipe id the make request carries: the chosen row's own id.
  std::optional<int64_t> RecipeId() const;

  // The component bench.
  void SetObjsState_BuJian(host::GameObject* kindButton);
  void OnClick_SelectBuJian(host::ScriptFramework_Controller& slot);
  void OnClick_SelectBuJianItem(host::ScriptFramework_Controller& entry);
  void OnClick_BuJianHeCheng();

  // Hides every workshop model, then (unless hideAll) shows the kind's component model or
  // its part model at `index`.
  void ShowModels(bool component, int kind, int index, bool hideAll);

  // Controls of the parts bench.
  std::array<host::GameObject*, 7> btnKinds{};
  host::GameObject* objTitle = nullptr;
  host::GameObject* labelTitle = nullptr;
  std::array<host::GameObject*, 6> materialSlots{};
  host::GameObject* labelPrice = nullptr;
  host::GameObject* iconPrice = nullptr;
  host::GameObject* btnZuZhuang = nullptr;
  host::GameObject* obj_Back2_UIRoot2D_ZuZhuang = nullptr;
  int partKind = 1;  // the chosen part kind
  // Controls of the component bench.
  host::GameObject* btnHeCheng = nullptr;

 private:
  GarageModel& M();
  const pb::item_peiparts_hc* RecipeOf(const host::GameObject* button) const;
  GarageBLL& bll_;
};

}  // namespace paddock
