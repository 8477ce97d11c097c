// The car upgrade by one star step (the upgrade page with the car's bars, grade, stars,
// materials and price; the comparison with the next car id; the success panel) and the star
// routine that draws a star level (0 to 25) as a band and lit stars.
//
// Upgrade page (objShengJiCheLiang) collector: 0 to 5 performance rows (each: 0 label, 1 bar),
// 6 name, 7 remark, 8 grade badge, 9 star row, 10 star band, 11 to 16 material slots, 17 price,
// 18 price picture, 19 upgrade button. Comparison page (objShengJiCheLiang2): 0 to 5 left
// rows, 6 left name, 7 left badge, 8 left stars, 9 left band, 10 to 15 right rows, 16 right
// name, 17 right badge, 18 right stars, 19 right band, 20 remark, 21 price, 22 price picture,
// 23 confirm button. Success panel (objShengJiChengGong): 0 to 5 rows, 6 name, 7 badge, 8 band,
// 9 stars. The workshop's entry 25 is the car picture (objImage_UIRoot2D_CheLiangShengJi).
#pragma once

#include <array>
#include <cstdint>

#include "host/GameObject.h"
#include "host/Models.h"

namespace paddock {

class GarageBLL;
class GarageModel;

class GarageCarUpgrade {
 public:
  explicit GarageCarUpgrade(GarageBLL& bll) : bll_(bll) {}
  void Bind(GarageModel& m);

  // Lit stars out of five and the star band of a star level.
  static int LitStars(int64_t level);
  static int StarBand(int64_t level);
  // Draws a star row: style 2 lit "cheku_003" / unlit "cheku_006", else "cheku_036" / "cheku_035".
  static void SetStarsStateByLevelNew(host::GameObject* row, int64_t level, int style = 0);

  // 1 the upgrade page, 2 the success panel, 3 the comparison page.
  void InitCarInfo_ShengJi(int mode);
  void InitSampleCheLiangItemData();

  struct Page {
    std::array<host::GameObject*, 6> rows{};
    host::GameObject* name = nullptr;
    host::GameObject* badge = nullptr;
    host::GameObject* stars = nullptr;
    host::GameObject* band = nullptr;
  };
  Page upgrade, left, right, success;
  host::GameObject* upgradeRemark = nullptr;
  std::array<host::GameObject*, 6> materialSlots{};
  host::GameObject* labelPrice = nullptr;
  host::GameObject* iconPrice = nullptr;
  host::GameObject* btn_ShengJi_UIRoot2D_MakeUp = nullptr;
  host::GameObject* compareRemark = nullptr;
  host::GameObject* compareLabelPrice = nullptr;
  host::GameObject* compareIconPrice = nullptr;
  host::GameObject* btnCompareSure = nullptr;
  host::GameObject* objImage_UIRoot2D_CheLiangShengJi = nullptr;

 private:
  GarageModel& M();
  // The rows' labels and bars for a car record.
  static void DrawBars(const Page& page, const host::CarVO& car);
  static void DrawStars(const Page& page, int64_t level);
  GarageBLL& bll_;
};

}  // namespace paddock
