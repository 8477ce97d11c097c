// The least of the workshop benches (making parts and components, installing and levelling
// components, the car upgrade, the attribute summaries and success panels) until their own
// component lands: every call is recorded in GarageLeastLog and changes nothing else, except
// the two selections the garage shell reads back (the chosen kind and recipe controls).
#pragma once

#include <cstdint>
#include <optional>

#include "host/GameObject.h"
#include "host/Script.h"

namespace paddock {

class GarageBLL;

class GarageWorkshop {
 public:
  explicit GarageWorkshop(GarageBLL& bll) : bll_(bll) {}

  // The making room's states: 1 the kind list (enters room 8), 2 a part kind chosen (room 10),
  // 3 a recipe chosen.
  void SetObjsState_ZuZhuangJian(int state, host::ScriptFramework_Controller* control = nullptr);
  // A component kind is chosen (its kind button).
  void SetObjsState_BuJian(host::GameObject* kindButton);
  void OnClick_SelectBuJian(host::ScriptFramework_Controller& control);
  void OnClick_BuJianHeCheng();
  void OnClick_SelectBuJianItem(host::ScriptFramework_Controller& control);
  void InitSamplePeiJianItemData(host::GameObject* recipe);
  void InitCarInfo_ShengJi(int state);
  void InitPanel_UIRoot2D_ZuZhuangChengGong(int type, std::optional<int64_t> itemId = std::nullopt,
                                            std::optional<int64_t> quality = std::nullopt);
  void TestAnZhuangBuJian();
  void ShowModels(bool on, int kind, int slot, bool all);
  // The install-success panel after an install reply.
  void ShowInstallSuccess();
  // The recipe id of the chosen kind and recipe, or none.
  std::optional<int64_t> RecipeId() const;

 private:
  GarageBLL& bll_;
};

}  // namespace paddock
