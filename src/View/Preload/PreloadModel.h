// The start screen's controls and its server list.
#pragma once

#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "host/Login.h"
#include "host/Ui.h"

namespace paddock {

// The start screen's parameters: isBack when the player came back from the login screen.
struct PreloadParams : host::ViewParams {
  bool isBack = false;
  bool HasEntries() const override { return isBack || ViewParams::HasEntries(); }
};

class PreloadModel : public Model {
 public:
  PreloadModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
               const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // The offered servers in list order (the list under "const_key").
  std::vector<host::ServerVo> serverList;
  std::vector<host::GameObject*> eventButton;
  std::vector<host::GameObjectPtr> checkMarks;  // selection marks in the check group

  host::UILabel* label_version = nullptr;
  host::UILabel* labelServer = nullptr;
  host::GameObject* objPanel = nullptr;
  host::GameObject* objServerPanel = nullptr;
  host::GameObject* gridLeft = nullptr;
  host::GameObject* checkBoxLeft = nullptr;
  host::GameObject* gridCenter = nullptr;
  host::GameObject* checkBoxCenter = nullptr;
  host::UISprite* spriteState = nullptr;
  host::UITexture* texture = nullptr;
  host::GameObject* objLabel = nullptr;
  host::UILabel* labelRecommendName = nullptr;
  host::UISprite* spriteRecommendState = nullptr;
  host::GameObject* prefabLeftItem = nullptr;
  host::GameObject* prefabItem = nullptr;
  host::GameObject* animationRoot = nullptr;
};

}  // namespace paddock
