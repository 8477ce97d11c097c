// The line-up showcase of camera screen D: the five stands on the turntable filled one car at
// a time from the line-up saved on this device (or the owned cars), the turntable turned one
// stand at a time, and the chooser that picks five owned cars in order and saves them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "View/Garage/GarageModel.h"
#include "host/GameObject.h"
#include "host/Script.h"

namespace paddock {

class GarageBLL;

class GarageLineUp {
 public:
  explicit GarageLineUp(GarageBLL& bll) : bll_(bll) {}

  // The two moves into screen D: the stands are filled when they are still empty, then the
  // camera moves (`play`, with the clicks locked until its clip ran).
  void Click_ScreenA2D(std::function<void(GarageLock::Hold)> play);
  void Click_ScreenC2D(std::function<void(GarageLock::Hold)> play);

  void OnClick_ShouCang_Turn(bool left);
  void OnRolationOver();

  void InitList_ShouCangBackPack();
  void OnClick_ShouCangBackPack_SelectItem(host::ScriptFramework_Controller& control);
  void OnClick_ShouCangBackPack_Save();

  // The device preference of stand n (1 to 5) of the own player's line-up.
  static std::string PrefKey(int n);

 private:
  GarageModel& M();
  void EnterScreenD(bool fromA, std::function<void(GarageLock::Hold)> play);
  // Loads stand NowLoadCarNum's car (skipping stands without a car id) or, past the last
  // stand, ends the fill.
  void LoadNext();
  void OnCarLoadOver(const host::GameObjectPtr& model, uint64_t fill);
  void EndFill();
  void Redraw();

  GarageBLL& bll_;
  host::GameObject* firstStand_ = nullptr;  // the collector's stand 0, whatever the order
  // The running fill: its number (a newer fill drops an older one's loads), whether a load is
  // under way, and what the fill does at its end (the camera move of an entry, with its hold).
  uint64_t fill_ = 0;
  bool loading_ = false;
  std::function<void()> onFilled_;
  bool restart_ = false;  // a save came while a load was under way: fill again when it lands
  // The chooser's items, in owned-list order, with their cars.
  struct Item {
    host::GameObjectPtr obj;
    std::shared_ptr<host::CarVO> car;
  };
  std::vector<Item> items_;
};

}  // namespace paddock
