// The hub's guide step lists. Each list lifts one control per step, seen by the first guide
// camera: the first step saves the code for the player, the middle steps wait for the hall
// camera's end (a turn or the flight into an inner screen), and the last one ends the guide,
// clearing the saved code when the guide ends in the hub. A list that goes on in another
// screen hands its next code over instead.
#include <map>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "View/MainMenu/MainMenuBLL.h"

namespace paddock {

namespace {

// Positions in the hub's guide collector.
enum Teach : size_t {
  JuQing = 0,
  Task = 1,
  PaiHangBang = 2,
  Task_A2 = 4,
  PaiHangBang_A2 = 5,
  JuQing_A2 = 6,
  ArrowLeft = 8,
  ArrowRight = 9,
  Home = 10,
  Home_D2 = 11,
  Garage = 12,
  Garage_D2 = 13,
  Match = 14,
  Match_B2 = 15,
  Season = 16,
  Season_B2 = 17,
  Challenge = 18,
  Challenge_B2 = 19,
  Shop = 20,
  Phone = 22,
  Friend = 23,
};

struct GuideRow {
  std::vector<Teach> targets;
  bool endsInHub = true;
  int64_t handsOn = 0;
};

const std::map<int64_t, GuideRow>& Rows() {
  static const std::map<int64_t, GuideRow> rows{
      {1, {{JuQing, JuQing_A2}}},
      {2, {{Task, Task_A2}}},
      {3, {{ArrowLeft, Garage, Garage_D2}}},
      {4, {{ArrowRight, Match, Match_B2}, false, 400}},
      {5, {{ArrowLeft, Garage, Garage_D2}, false, 500}},
      {6, {{ArrowRight, Match, Match_B2}, false, 600}},
      {8, {{ArrowLeft, Home, Home_D2}}},
      {9, {{ArrowLeft, ArrowLeft, Shop}}},
      {10, {{Phone, Friend}}},
      {11, {{PaiHangBang, PaiHangBang_A2}}},
      {13, {{ArrowRight, Match, Match_B2}, false, 1300}},
      {14, {{ArrowLeft, Garage, Garage_D2}, false, 1400}},
      {15, {{ArrowRight, Season, Season_B2}}},
      {16, {{ArrowRight, Challenge, Challenge_B2}}},
      {17, {{ArrowLeft, Garage, Garage_D2}, false, 1700}},
      {26, {{ArrowLeft, Garage, Garage_D2}, false, 2600}},
      {28, {{ArrowLeft, Garage, Garage_D2}, false, 2800}},
  };
  return rows;
}

}  // namespace

bool MainMenuBLL::HasGuideList(int64_t code) {
  return Rows().count(code) > 0;
}

std::vector<GuideStep> MainMenuBLL::GetGuideData(int64_t code) {
  auto it = Rows().find(code);
  if (it == Rows().end() || !model) return {};
  const GuideRow& row = it->second;
  host::ObjectCollector* teach = model->script_collector_teach;
  auto target = [&](Teach position, host::GameObject* camera) {
    GuideTarget t;
    if (host::GameObject* o = teach->At(position)) t.objMove = t.objBorderParent = o->self();
    if (camera) t.objCamera = camera->self();
    t.iBorderType = GameData::GuideBorderType::Circle;
    return t;
  };
  std::vector<GuideStep> steps;
  for (size_t i = 0; i < row.targets.size(); ++i) {
    GuideStep s;
    s.itype = GameData::GuideType::BlackScreen;
    s.IsHuiTui = true;
    host::GameObject* camera = model->obj_teach_camera1;
    if (i == 0) {
      s.iContinueType = GameData::GuideContinueType::Click;
      s.iStartGuideCode = code;
    } else {
      s.iContinueType = GameData::GuideContinueType::WaitTrigger;
    }
    if (code == 10 && i == 0) s.table_showObjects = {"Camera/Camera_Guide_ShouJi"};
    if (code == 10 && i == 1) {
      camera = model->obj_teach_camera2;
      s.iContinueType = GameData::GuideContinueType::Click;
    }
    s.table_moveObjectGroup.push_back(target(row.targets[i], camera));
    steps.push_back(std::move(s));
  }
  GuideStep last;
  last.itype = GameData::GuideType::QuitGuid;
  last.isTiaoZhuan = true;
  last.OldLocalPosition = host::Vector3{0, 0, 0};
  if (row.endsInHub) last.iEndGuideCode = code;
  steps.push_back(std::move(last));
  if (row.handsOn > 0) GameValue::Get().table_tempValue.iNewGuideCode = row.handsOn;
  return steps;
}

bool MainMenuBLL::CheckGuide() {
  auto& temp = GameValue::Get().table_tempValue;
  int64_t saved = GameLib::GetCurrentGuideCode();
  if (saved != -1) temp.iNewGuideCode = saved;
  if (temp.iNewGuideCode <= 0) return false;
  int64_t code = temp.iNewGuideCode;
  temp.iNewGuideCode = 0;
  if (!HasGuideList(code)) return false;
  GameLib::Show_NewGuide(ToValue(GetGuideData(code)));
  return true;
}

}  // namespace paddock
