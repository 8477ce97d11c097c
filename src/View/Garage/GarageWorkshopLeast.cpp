/*
 * Turns workshop actions into text notes in GarageLeastLog and keeps just enough state for the
 * garage to go on. Choosing a recipe or a component kind stores that control's object in the
 * garage model, and RecipeId later reads the recipe object back as a number. States 1 and 2 of the
 * making room also move the garage to another room.
 */
#include "View/Garage/GarageWorkshopLeast.h"

#include <string>

#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageLeastLog.h"

namespace paddock {

void GarageWorkshop::SetObjsState_ZuZhuangJian(int state, host::ScriptFramework_Controller* control) {
  // The note is written before the room changes, so anything logged while entering the room comes
  // after it.
  GarageLeastLog::Note("Workshop.SetObjsState_ZuZhuangJian " + std::to_string(state) +
                       (control ? LeastArg(*control) : ""));
  // The rooms these states lead to, and the recipe the make button reads back.
  if (state == 1) bll_.SetObjStateByRoomId(GarageModel::ZuZhuangJian_1);
  if (state == 2) bll_.SetObjStateByRoomId(GarageModel::ZuZhuangJian_2);
  // State 3 without a control, or with a control that has no object, keeps the earlier recipe.
  if (state == 3 && control && control->gameObject)
    bll_.M().Current_Controller_ItemPei = control->gameObject->self();
}

void GarageWorkshop::SetObjsState_BuJian(host::GameObject* kindButton) {
  GarageLeastLog::Note("Workshop.SetObjsState_BuJian" + LeastName(kindButton));
  // A null button is logged, but the kind chosen before stays.
  if (kindButton) bll_.M().Current_Controller_ItemBuJian = kindButton->self();
}

void GarageWorkshop::OnClick_SelectBuJian(host::ScriptFramework_Controller& control) {
  GarageLeastLog::Note("Workshop.OnClick_SelectBuJian" + LeastArg(control));
}

void GarageWorkshop::OnClick_BuJianHeCheng() {
  GarageLeastLog::Note("Workshop.OnClick_BuJianHeCheng");
}

void GarageWorkshop::OnClick_SelectBuJianItem(host::ScriptFramework_Controller& control) {
  GarageLeastLog::Note("Workshop.OnClick_SelectBuJianItem" + LeastName(control.gameObject));
}

void GarageWorkshop::InitSamplePeiJianItemData(host::GameObject* recipe) {
  GarageLeastLog::Note("Workshop.InitSamplePeiJianItemData" + LeastName(recipe));
}

void GarageWorkshop::InitCarInfo_ShengJi(int state) {
  GarageLeastLog::Note("Workshop.InitCarInfo_ShengJi " + std::to_string(state));
}

void GarageWorkshop::InitPanel_UIRoot2D_ZuZhuangChengGong(int type, std::optional<int64_t> itemId,
                                                          std::optional<int64_t> quality) {
  // An absent value is logged as "-", which keeps it apart from 0: type 2 with no item and quality
  // 3 ends in "2 - 3".
  GarageLeastLog::Note("Workshop.InitPanel_UIRoot2D_ZuZhuangChengGong " + std::to_string(type) + " " +
                       (itemId ? std::to_string(*itemId) : "-") + " " +
                       (quality ? std::to_string(*quality) : "-"));
}

void GarageWorkshop::TestAnZhuangBuJian() {
  GarageLeastLog::Note("Workshop.TestAnZhuangBuJian");
}

void GarageWorkshop::ShowModels(bool on, int kind, int slot, bool all) {
  // std::to_string takes a bool as an int, so (true, 2, 3, false) ends in "1 2 3 0".
  GarageLeastLog::Note("Workshop.ShowModels " + std::to_string(on) + " " + std::to_string(kind) + " " +
                       std::to_string(slot) + " " + std::to_string(all));
}

void GarageWorkshop::ShowInstallSuccess() {
  GarageLeastLog::Note("Workshop.ShowInstallSuccess");
}

std::optional<int64_t> GarageWorkshop::RecipeId() const {
  const host::ScriptFramework_Controller* c =
      GarageModel::Ctl(bll_.state()->Current_Controller_ItemPei.get());
  if (!c) return std::nullopt;
  return host::Value(c->paramString).toInt();
}

}  // namespace paddock
