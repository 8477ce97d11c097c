// Controls and state of the activity screen. The object list's entry 0 collects the templates
// (0 reward cell, 2 box row, 3 tab, 9 description block, 10 time line, 11 act row), entry 1
// the controls (0 left grid, 2 tab row, 3 warning label, 7 left clipped panel, 9 bottom jump
// button, 10 description grid, 11 its text, 12 centre clipped panel and scroll view, 13 banner,
// 14 banner button text, 15 centre table, 16 banner jump button); entry 2 is the close button.
// Inside the templates, by collector position: a box row 0 title, 1 corner label, 2 red point,
// 3 normal and 4 selected background, 5 corner sprite; a tab 0 name, 1 normal and 2 selected
// background, 3 red point; an act row 0 progress, 1 state holder (child 0 the claim button,
// 1 the claimed mark, 3 the waiting mark), 2 reward container, 3 title; a reward cell 0 icon,
// 1 count, 2 name, 3 frame; a time line 0 its label; a description block 0 the line template,
// 1 the line container.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Framework/Collector.h"
#include "Framework/Screen.h"
#include "host/Scene.h"
#include "host/Ui.h"

namespace paddock {

class ActiveModel : public Model {
 public:
  enum Button {
    Close = 1,
    Click_LeftActiveButton = 2,
    Click_TopCatalogue = 3,
    Click_GetAward = 4,
    Jump_ViewButton = 5,
    Click_AwardItem = 6,
  };

  ActiveModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
              const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // Part k of a template or an instance of one (made on prefab instances).
  static host::GameObject* Part(host::GameObject* obj, size_t k) { return Entry(obj, k); }
  template <class T>
  static T* PartAs(host::GameObject* obj, size_t k) {
    return EntryAs<T>(obj, k);
  }
  // Child n of an object, made on prefab instances.
  static host::GameObject* Child(host::GameObject* obj, size_t n);

  // --- templates ---
  host::GameObject* Awardprefabitem = nullptr;
  host::GameObject* LeftPrefab = nullptr;
  host::GameObject* CategoryPrefab = nullptr;
  host::GameObject* ActiveNewConentPrefab = nullptr;
  host::GameObject* ActiveNewTimePrefab = nullptr;
  host::GameObject* CenterNewPrefab = nullptr;
  // --- controls ---
  host::GameObject* Left_Grid = nullptr;
  host::GameObject* Top_Grid = nullptr;
  host::GameObject* Warnning_Label = nullptr;
  host::GameObject* LeftClipPanel = nullptr;
  host::GameObject* JumpButtton = nullptr;
  host::ScriptFramework_Controller* JumpButtonController = nullptr;
  host::GameObject* ActiveConent_Grid = nullptr;
  host::UILabel* label = nullptr;
  host::GameObject* CenterClipPanel = nullptr;
  host::UIScrollView* CenterScrollView = nullptr;
  host::GameObject* JumpTemplate = nullptr;
  host::UILabel* label_Jump = nullptr;
  host::GameObject* Center_Table = nullptr;
  host::GameObject* JumpButtton_Texture = nullptr;
  host::ScriptFramework_Controller* JumpButtonController_Texture = nullptr;

  // --- state of this opening ---
  int64_t index_top = 1;
  int64_t index_left = 1;
  std::map<std::string, host::GameObjectPtr> texTableCache;  // banner pictures by name
  host::ImageRequestPtr handleBgTex;
  std::string strTexName;
  host::TextureTemplateViewCtrl* texVC = nullptr;
};

}  // namespace paddock
