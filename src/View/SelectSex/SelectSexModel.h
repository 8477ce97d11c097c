// Role creation's controls and selection state.
#pragma once

#include <array>
#include <map>
#include <string>

#include "Framework/Screen.h"
#include "Tools/TimeCounter.h"
#include "host/Engine.h"
#include "host/Ui.h"

namespace paddock {

// Holds which sex and outfit are chosen, what is loaded for each stand and the controls bound by
// the constructor. Both sexes keep their own outfit number, so switching sex does not lose the
// other's choice.
class SelectSexModel : public Model {
 public:
  SelectSexModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                 const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  int currentSex = 2;  // 1 male, 2 female
  int selectIndex_male = 1;
  int selectIndex_female = 1;
  int iSelectClothIndex = 1;
  int loadIndex = 0;    // stand last started: 1-3 male, 4-6 female
  int loadOneOver = 1;  // 1: no load running, 2: a load running
  bool loadSequenceOver = false;
  std::map<std::string, host::Animation*> roleAnimation;  // by driver key "sex_outfit"
  // Weak references do not keep a driver alive; lock one before use, because the raw pointers in
  // roleAnimation cannot show that their object is gone.
  std::map<std::string, std::weak_ptr<host::GameObject>> roleAnimationObject;
  std::string keyAnimation;
  // Both indexes are one less than the numbers used elsewhere: female (2) with outfit 3 is [1][2].
  std::array<std::array<host::Vector3, 3>, 2> tableLocalEulerAngles{};  // [sex - 1][outfit - 1]
  std::array<host::GameObjectPtr, 3> parentMale, parentFemale, cameraInScene, cameraParentInScene;
  std::array<host::Animation*, 3> animationCameraParent{};
  bool isRun = false;
  int timerCount = 0;
  TimeCounter::Handle iCounterKey;
  std::string clip_denglu_name = "DL";
  std::string clip_select_camera = "SelectSex_camera";
  std::string accountName;

  host::GameObject* objPanleAction = nullptr;
  host::GameObject* objArrows = nullptr;
  host::GameObject* objBoy = nullptr;
  host::GameObject* objBlocksBoy = nullptr;
  host::GameObject* objGril = nullptr;
  host::GameObject* objBlocksGril = nullptr;
  host::GameObject* checkBoxCloth = nullptr;
  host::UITexture* iconMale = nullptr;
  host::UITexture* iconFemale = nullptr;
  host::GameObject* screenOnDrag = nullptr;

  // Returns a reference, so assigning to it changes the stored choice. A currentSex other than 1
  // selects the female number.
  int& SelectedOutfit() { return currentSex == 1 ? selectIndex_male : selectIndex_female; }
};

}  // namespace paddock
