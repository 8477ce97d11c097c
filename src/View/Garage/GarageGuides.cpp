/*
 * Opens the guide overlay for a guide code left in GameValue. CheckGuide takes the code,
 * GetGuideData picks the step list for it, and Highlight and End build the steps. Each list is one
 * or more Highlight steps closed by an End step, whose code is the handed-over one divided by 100.
 */
#include "View/Garage/GarageGuides.h"

#include <utility>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "View/Garage/GarageBLL.h"

namespace paddock {

namespace {

using CT = GameData::GuideContinueType;

}  // namespace

void GarageGuides::CheckGuide() {
  auto& code = GameValue::Get().table_tempValue.iNewGuideCode;
  if (code <= 0) return;
  // The code is cleared before the lookup, so one without a list is used up too and a second call
  // stops at the check above.
  const int64_t taken = std::exchange(code, 0);
  std::vector<GuideStep> steps = GetGuideData(taken);
  if (steps.empty()) {
    GameLib::Print("GarageBLL.CheckGuide() no guide list for " + std::to_string(taken));
    return;
  }
  GameLib::Show_NewGuide(ToValue(steps));
}

std::vector<GuideStep> GarageGuides::GetGuideData(int64_t code) {
  switch (code) {
    case 500:
      return GetGuideData_500();
    case 1400:
      return GetGuideData_1400();
    case 1700:
      return GetGuideData_1700();
    case 2600:
      return GetGuideData_2600();
    case 2800:
      return GetGuideData_2800();
    default:
      return {};
  }
}

std::vector<GuideStep> GarageGuides::GetGuideData_500() {
  return {Highlight(ShouCangQu_A2D, CT::Click), End(5)};
}

std::vector<GuideStep> GarageGuides::GetGuideData_1400() {
  return {Highlight(Button_Paint, CT::Click), End(14)};
}

// Code 1700 gives three highlights, of which the middle one waits for a trigger instead of a
// click, then End(17).
std::vector<GuideStep> GarageGuides::GetGuideData_1700() {
  return {Highlight(ZuZhuangJian_A2B, CT::Click), Highlight(Button_ZhiZaoJian, CT::WaitTrigger),
          Highlight(Button_AnZhuangBuJian, CT::Click), End(17)};
}

std::vector<GuideStep> GarageGuides::GetGuideData_2600() {
  return {Highlight(ZuZhuangJian_A2B, CT::Click), Highlight(Button_ZuZhuangJian, CT::WaitTrigger), End(26)};
}

std::vector<GuideStep> GarageGuides::GetGuideData_2800() {
  return {Highlight(ZuZhuangJian_A2B, CT::Click), Highlight(Button_ZhiZaoJian, CT::WaitTrigger), End(28)};
}

// The target's enum value is its index in the teach collector. Without the collector or the
// object, the step is still built, with its objMove and objBorderParent left unset.
GuideStep GarageGuides::Highlight(Teach target, GameData::GuideContinueType type) {
  host::ObjectCollector* teach = bll_.M().script_collector_teach;
  GuideStep s;
  s.itype = GameData::GuideType::BlackScreen;
  s.IsHuiTui = true;
  s.iContinueType = type;
  GuideTarget t;
  if (host::GameObject* o = teach ? teach->At(target) : nullptr) t.objMove = t.objBorderParent = o->self();
  if (host::GameObject* camera = bll_.M().obj_teach_camera1) t.objCamera = camera->self();
  t.iBorderType = GameData::GuideBorderType::Circle;
  s.table_moveObjectGroup.push_back(std::move(t));
  return s;
}

GuideStep GarageGuides::End(int64_t code) {
  GuideStep s;
  s.isTiaoZhuan = true;
  s.itype = GameData::GuideType::QuitGuid;
  s.OldLocalPosition = host::Vector3{0, 0, 0};
  s.iEndGuideCode = code;
  return s;
}

}  // namespace paddock
