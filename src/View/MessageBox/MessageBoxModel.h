// Controls of the message box and of its quit-game twin (same prefab layout).
#pragma once

#include <array>
#include <string>

#include "Framework/GameLibTypes.h"
#include "Framework/Screen.h"
#include "host/Ui.h"

namespace paddock {

// Button ids, the same in both boxes.
enum class BoxButton : int { Close = 1, Left = 2, Right = 3, Middle = 4, Close2 = 5 };

// One button of a box: its object, label and sprite (none for X), the callback and its one
// argument.
struct MessageBoxModel_Inner {
  host::GameObject* obj = nullptr;
  host::UILabel* label = nullptr;
  host::UISprite* sprite = nullptr;
  BoxCallback callback;
  host::Value params;

  // Shows or hides the button. A shown button takes a present, non-empty text (more than six
  // bytes also sets letter spacing 0) and sprite name; absent or empty ones leave the prefab's.
  // The callback and params are taken either way.
  void Set(bool shown, BoxCallback cb, host::Value p, const std::string* text = nullptr,
           const std::string* spriteName = nullptr);
  bool IsHaveCallback() const { return static_cast<bool>(callback); }
  // Runs callback(params); false when there is none.
  bool Call() const;
};

class MessageBoxModel : public Model {
 public:
  // Indexes into the prefab's object list.
  enum Index : size_t {
    kClose = 0,
    kLeft = 1,
    kLeftLabel,
    kLeftSprite,
    kRight,
    kRightLabel,
    kRightSprite,
    kMiddle,
    kMiddleLabel,
    kMiddleSprite,
    kTitle,
    kInfo,
    kAnimation,
    kBlackAnimation,
    kTable,
    kResource,
    kResourceIcon,
    kResourceNum,
    kResourceLable,
    kResourceText,
    kHint,
    kBlank,
  };

  MessageBoxModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                  const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // By button id 1 to 4: X, Left, Right, Middle (slot 0 unused).
  std::array<MessageBoxModel_Inner, 5> table_ButtonModel;
  MessageBoxModel_Inner& ButtonModel(BoxButton id) { return table_ButtonModel[static_cast<size_t>(id)]; }
  // The message box's own names of the three button labels (the quit box has none).
  host::UILabel* label_ButtonLeft() const { return table_ButtonModel[2].label; }
  host::UILabel* label_ButtonRight() const { return table_ButtonModel[3].label; }
  host::UILabel* label_ButtonMiddle() const { return table_ButtonModel[4].label; }
  host::UILabel* label_Title;
  host::UILabel* label_Info;
  host::ViewAnimation* script_Animation;
  host::ViewAnimation* black_Animation;
  host::UITable* uitable_Table;
  host::GameObject* obj_Resource;
  host::UISprite* spr_Resource;
  host::UILabel* label_ResourceNum;
  host::UILabel* label_ResourceLable;
  host::UILabel* label_ResourceText;
  host::UILabel* label_dianji;

  MessageBoxDataPtr table_current_data;
  bool isPlayQuitAnimation = true;
  bool isQuitAfterClick_right = true;
  bool isDestroyLock = false;
};

}  // namespace paddock
