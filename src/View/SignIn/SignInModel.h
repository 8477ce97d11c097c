// The seven-day sign-in's controls and state. The object list, in order: the seven day cells
// (each a collector: 0 item icon, 1 future mark, 2 missed mark, 3 signed mark, 4 car quality
// frame, 5 today mark, 6 count badge whose first child is the count text), the three
// big-reward tips of days 2, 3 and 7 (0 normal look, 1 selected look, 2 and 3 their texts),
// the car quality frame, the car holder, the drag area and the close button.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "Framework/Collector.h"
#include "Framework/Screen.h"
#include "host/Ui.h"

namespace paddock {

class SignInModel : public Model {
 public:
  SignInModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
              const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum controller_type : int { type_Main_Close = 1, type_Main_DressType = 2 };
  enum Cell : size_t {
    kIcon = 0,
    kFuture = 1,
    kMissed = 2,
    kSigned = 3,
    kQuality = 4,
    kToday = 5,
    kBadge = 6
  };
  enum Tip : size_t { kNormal = 0, kSelected = 1, kNormalText = 2, kSelectedText = 3 };
  static constexpr int kDays = 7;
  static constexpr std::array<int, 3> kBigDays{2, 3, 7};

  struct Day {
    int64_t vip = 0;
    int64_t itemId = 0;
    int64_t itemCount = 0;
    bool isSpecialEffect = false;
    int64_t timeLimit = 0;  // whole days, 0 for good
    int64_t sign_day = 0;
  };
  struct ReceiveData {
    int64_t daySigned = 0;  // today's day in the cycle
    bool hadSigned = false;
    std::vector<Day> listSpecial;
  };
  struct SignResult {
    int64_t result = 0, remain_resign = 0, resign_dia = 0, day = 0;
  };

  std::array<host::GameObject*, kDays> cells{};
  std::array<host::GameObject*, 3> tips{};
  host::UITexture* texture_caeLevel = nullptr;
  host::GameObject* obj_CarParent_3D = nullptr;
  host::GameObject* dragBox = nullptr;

  ReceiveData receiveData;
  SignResult SignResultData;
  bool isInitOver = false;
  std::function<void()> CallBackRed;

  // The cell of day d (1 to 7), or none.
  host::GameObject* CellOf(int64_t day) const {
    return day >= 1 && day <= kDays ? cells[static_cast<size_t>(day - 1)] : nullptr;
  }
  // The record of day d, or none.
  const Day* DayOf(int64_t day) const {
    return day >= 1 && day <= static_cast<int64_t>(receiveData.listSpecial.size())
               ? &receiveData.listSpecial[static_cast<size_t>(day - 1)]
               : nullptr;
  }
};

}  // namespace paddock
