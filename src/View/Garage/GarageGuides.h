// The garage's guides. A lobby guide sequence that leads into the garage (codes 5, 14, 17, 26
// and 28) leaves its code times 100 behind; when the garage has started it takes that code
// and opens the guide overlay with its own step list for it, whose end step clears the
// sequence's saved code. The guided controls and camera moves move the guide on themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "View/NewGuid/GuideStep.h"

namespace paddock {

class GarageBLL;

class GarageGuides {
 public:
  // Positions of the garage's guide collector.
  enum Teach : size_t {
    ShouCangQu_A2D = 0,
    Camera1 = 1,
    ZuZhuangJian_A2B = 2,
    Button_ZhiZaoJian = 3,
    Button_Paint = 4,
    Button_AnZhuangBuJian = 5,
    Button_ZuZhuangJian = 6,
  };

  explicit GarageGuides(GarageBLL& bll) : bll_(bll) {}

  // Runs once at the end of the screen's data start: a handed-over code is taken (set back to
  // 0) and its list, when the garage has one, opens the overlay.
  void CheckGuide();

  std::vector<GuideStep> GetGuideData_500();
  std::vector<GuideStep> GetGuideData_1400();
  std::vector<GuideStep> GetGuideData_1700();
  std::vector<GuideStep> GetGuideData_2600();
  std::vector<GuideStep> GetGuideData_2800();
  // The list of a handed-over code; empty for a code without one.
  std::vector<GuideStep> GetGuideData(int64_t code);

 private:
  GuideStep Highlight(Teach target, GameData::GuideContinueType type);
  static GuideStep End(int64_t code);

  GarageBLL& bll_;
};

}  // namespace paddock
