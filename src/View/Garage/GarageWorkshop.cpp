/*
 * Routes two workshop events by the room id in the garage's state, read afresh on each call, and
 * hands out the controls at binding. The attributes take just one panel object from the model,
 * while the other three take the whole model.
 */
#include "View/Garage/GarageWorkshop.h"

#include "View/Garage/GarageBLL.h"

namespace paddock {

void GarageWorkshop::Bind(GarageModel& m) {
  attributes_.Bind(m.objZuZhuangChengGong);
  making_.Bind(m);
  install_.Bind(m);
  upgrade_.Bind(m);
}

void GarageWorkshop::SetObjsState_BuJian(host::GameObject* kindButton) {
  switch (bll_.state()->Current_Room_ID) {
    case GarageModel::ZhiZaoBuJian:
      return making_.SetObjsState_BuJian(kindButton);
    case GarageModel::AnZhuangBuJian:
    // Both rooms share one kind handler; only the backpack click tells them apart.
    case GarageModel::ShengJiBuJian:
      return install_.SetObjsState_BuJian(kindButton);
    default:
      return;
  }
}

void GarageWorkshop::OnClick_SelectBuJianItem(host::ScriptFramework_Controller& entry) {
  switch (bll_.state()->Current_Room_ID) {
    case GarageModel::ZhiZaoBuJian:
      return making_.OnClick_SelectBuJianItem(entry);
    case GarageModel::AnZhuangBuJian:
      return install_.OnClick_SelectBuJianItem(entry);
    case GarageModel::ShengJiBuJian:
      return install_.OnClick_SelectShengJiItem(entry);
    default:
      return;
  }
}

}  // namespace paddock
