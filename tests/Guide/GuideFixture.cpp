/*
 * Starts the client and builds a small screen whose positions make lifting easy to compute, then
 * offers ready-made lift and quit steps. Tests chain these into a list that ends with Quit.
 */
#include "Guide/GuideFixture.h"

#include "Support/Boot.h"

namespace paddock::test {

void GuideTest::SetUp() {
  RunStartUp(host);
  ASSERT_EQ(client.errorCount(), 0);
  guided = host::GameObject::Create("Guided");
  // The offsets add up: the camera stands at (4, 1) and button i at (3 + 0.5i, 3).
  guided->localPosition = {3, 1, 0};
  camera = guided->AddChild("Camera");
  camera->localPosition = {1, 0, 0};
  camera->AddComponent<host::Camera>();
  for (int i = 0; i < 3; ++i) {
    host::GameObject* b = guided->AddChild("Button" + std::to_string(i));
    b->localPosition = {0.5 * i, 2, 0};
    b->localScale = {2, 2, 2};
    b->AddComponent<host::ScriptFramework_Controller>().paramInt = 10 + i;
    buttons.push_back(b);
  }
}

GuideStep GuideTest::Lift(host::GameObject* button, GameData::GuideContinueType type, bool putBack) {
  GuideStep s;
  s.itype = GameData::GuideType::BlackScreen;
  s.iContinueType = type;
  s.IsHuiTui = putBack;
  GuideTarget t;
  // The button serves both as the thing moved and as the parent of its border.
  t.objMove = t.objBorderParent = button->self();
  t.objCamera = camera->self();
  t.iBorderType = GameData::GuideBorderType::Circle;
  s.table_moveObjectGroup.push_back(t);
  return s;
}

GuideStep GuideTest::Quit(std::optional<int64_t> endCode) {
  GuideStep s;
  s.itype = GameData::GuideType::QuitGuid;
  s.isTiaoZhuan = true;
  s.iEndGuideCode = endCode;
  return s;
}

}  // namespace paddock::test
