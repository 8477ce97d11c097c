// The assembly room's two benches over one panel: the install bench (a made component from
// the backpack into the car's slot of its kind, previewed against the installed one, then
// the success panel's before and after columns) and the level-up bench (the installed
// component's level raised by spare components of its template once its experience is full).
//
// Bench panel (objAnZhuangBuJian) collector: 0 quality frame, 1 picture, 2 level stars (five),
// 3 experience box, 4 experience bar, 5 experience label, 6 needed count, 7 price, 8 currency
// icon, 9 choose button, 10 change button, 11 to 17 the seven attribute rows. Install success
// panel (objAnZhuangChengGong): 0 to 6 the rows before, 7 to 13 the rows after. The
// backpack's level-up confirm button: 0 picked count, 1 needed count, 2 currency icon, 3 price.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "View/Garage/GarageModel.h"

namespace paddock {

class GarageBLL;

class GarageInstall {
 public:
  explicit GarageInstall(GarageBLL& bll) : bll_(bll) {}
  void Bind(GarageModel& m);

  // A kind chosen on either bench.
  void SetObjsState_BuJian(host::GameObject* kindButton);
  // A backpack entry clicked on the install bench, or on the level-up bench.
  void OnClick_SelectBuJianItem(host::ScriptFramework_Controller& entry);
  void OnClick_SelectShengJiItem(host::ScriptFramework_Controller& entry);
  // The rows: the chosen component against the installed one, or the installed one alone.
  void TestAnZhuangBuJian();
  // The install success panel: the kind's installed parts before, the installed component after.
  void ShowInstallSuccess();
  // The component the install request names, kept until its reply.
  std::optional<GarageInventoryItem> installing;

  // The installed component of a kind on the shown car: its parts, rate and upgrade row.
  struct Installed {
    std::vector<int64_t> parts;
    double rate = 1;  // no slot of the kind, or a slot without its upgrade row
    bool any = false;
  };
  Installed InstalledOf(int64_t kind) const;
  // The level rate of a component template at a level: 1 without its upgrade row.
  static double RateOf(int64_t templateId, int64_t level);

  host::GameObject* frame = nullptr;
  host::GameObject* picture = nullptr;
  host::GameObject* stars = nullptr;
  host::GameObject* expBox = nullptr;
  host::GameObject* expBar = nullptr;
  host::GameObject* expLabel = nullptr;
  host::GameObject* labelNeed = nullptr;
  host::GameObject* labelPrice = nullptr;
  host::GameObject* iconPrice = nullptr;
  host::GameObject* btnXuanZe = nullptr;
  host::GameObject* btn_QueRenGengHuan_UIRoot2D_MakeUp = nullptr;
  std::array<host::GameObject*, 7> table_obj_Shuxing{};
  std::array<host::GameObject*, 7> table_objleftShuxing_AnZhuangChengGong{};
  std::array<host::GameObject*, 7> table_objrightShuxing_AnZhuangChengGong{};

 private:
  GarageModel& M();
  std::optional<int64_t> Kind() const;
  GarageBLL& bll_;
};

}  // namespace paddock
