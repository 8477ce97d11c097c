// The garage's workshop: the making room's benches, the assembly room's install and level-up
// benches, the car upgrade, and the attribute summaries with the made-item panel, each over
// the garage's one model. The garage reaches them through here; a kind chosen and a backpack
// entry clicked go to the bench of the room the garage is in.
#pragma once

#include <cstdint>
#include <optional>

#include "View/Garage/GarageAttributes.h"
#include "View/Garage/GarageCarUpgrade.h"
#include "View/Garage/GarageInstall.h"
#include "View/Garage/GarageMaking.h"
#include "host/GameObject.h"
#include "host/Script.h"

namespace paddock {

class GarageBLL;
class GarageModel;

class GarageWorkshop {
 public:
  explicit GarageWorkshop(GarageBLL& bll)
      : bll_(bll), attributes_(bll), making_(bll), install_(bll), upgrade_(bll) {}

  // Takes the benches' controls from the model's panels.
  void Bind(GarageModel& m);

  void SetObjsState_ZuZhuangJian(int mode, host::ScriptFramework_Controller* control = nullptr) {
    making_.SetObjsState_ZuZhuangJian(mode, control);
  }
  void InitSamplePeiJianItemData(host::GameObject* recipe) { making_.InitSamplePeiJianItemData(recipe); }
  std::optional<int64_t> RecipeId() const { return making_.RecipeId(); }
  // A kind chosen: the making room's bench or the assembly room's, by the room.
  void SetObjsState_BuJian(host::GameObject* kindButton);
  void OnClick_SelectBuJian(host::ScriptFramework_Controller& slot) { making_.OnClick_SelectBuJian(slot); }
  void OnClick_BuJianHeCheng() { making_.OnClick_BuJianHeCheng(); }
  // A backpack entry clicked: placed, chosen or picked by the room's bench.
  void OnClick_SelectBuJianItem(host::ScriptFramework_Controller& entry);
  void ShowModels(bool component, int kind, int index, bool hideAll) {
    making_.ShowModels(component, kind, index, hideAll);
  }
  void TestAnZhuangBuJian() { install_.TestAnZhuangBuJian(); }
  void ShowInstallSuccess() { install_.ShowInstallSuccess(); }
  void InitCarInfo_ShengJi(int mode) { upgrade_.InitCarInfo_ShengJi(mode); }
  void InitPanel_UIRoot2D_ZuZhuangChengGong(int kind, std::optional<int64_t> partId = std::nullopt,
                                            std::optional<int64_t> quality = std::nullopt) {
    attributes_.InitPanel_UIRoot2D_ZuZhuangChengGong(kind, partId, quality);
  }

  GarageAttributes& attributes() { return attributes_; }
  GarageMaking& making() { return making_; }
  GarageInstall& install() { return install_; }
  GarageCarUpgrade& upgrade() { return upgrade_; }

 private:
  GarageBLL& bll_;
  GarageAttributes attributes_;
  GarageMaking making_;
  GarageInstall install_;
  GarageCarUpgrade upgrade_;
};

}  // namespace paddock
