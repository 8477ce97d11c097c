// Records the facade builds and hands around: the message-box record, the toast's and the
// boxes' parameter records, the return-view record, and the two screen roles the facade
// drives by name (the loading screen, the race-mode hand-offs).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Script.h"
#include "host/Value.h"

namespace paddock {

using BoxCallback = std::function<void(const host::Value&)>;

// The modal box record. The box writes into the caller's record (iCurrentID, iPervID).
struct MessageBoxData {
  int type = 0;  // a GameData::MessageBoxType value; callers pass 1 for YES/NO
  std::string labelText_Title;
  std::string lableText_Info;
  std::string labelText_Left = "确定";  // kept from the prefab when empty
  std::string labelText_Middle = "确定";
  std::string labelText_Right = "取消";
  BoxCallback callback_Left;
  BoxCallback callback_Middle;
  BoxCallback callback_Right;
  BoxCallback callback_X;
  host::Value param_Left = "";  // the one argument of the matching callback
  host::Value param_Middle = "";
  host::Value param_Right = "";
  host::Value param_X = "";
  std::string sprite_Left;  // kept from the prefab when empty
  std::string sprite_Middle;
  std::string sprite_Right;
  std::optional<bool> isPlayQuitAnimation = false;  // absent counts as true
  std::optional<bool> isQuitAfterClick_right;       // absent counts as true
  int iFontSize_Info = 0;                           // above 0: the body text's font size
  std::string LablePivot = "Center";                // "Center", "Left", "Right"; others leave it
  host::Value isResource = false;                   // true or the text "true" shows the resource row
  int iResourceType = 0;
  int64_t iResourceNum = 0;
  std::string iResourceLable;
  std::optional<std::string> iResourceText;
  int iCurrentID = 0;  // given when shown; -1 once retired
  int iPervID = 0;     // id of the record this one displaced

  // Sets a field by its name (the MessageBoxKey names and every other field); false for an
  // unknown name or a value of the wrong kind.
  bool Set(std::string_view field, const host::Value& value);
};
using MessageBoxDataPtr = std::shared_ptr<MessageBoxData>;

// The boxes' parameters: a one-element list holding the record to show.
struct MessageBoxParams : host::ViewParams {
  std::vector<MessageBoxDataPtr> list;
  bool HasEntries() const override { return !list.empty(); }
};

// The toast's parameters.
struct SMessageBoxParams : host::ViewParams {
  std::string text_info;
  double delayTime = 1;
  bool isShowCollider = false;
  bool HasEntries() const override { return true; }
};

// Where a screen returns to (handed to its host object).
struct ReturnViewData {
  std::string strName;
  bool isNeedLoad = false;
  host::Value ToValue() const;
};

// What the facade asks of the open loading screen.
class LoadingScreenRole {
 public:
  virtual ~LoadingScreenRole() = default;
  // Run the bar to its end, call callback(userData) and close through LoadingDismiss.
  virtual void PrepareRelease(BoxCallback callback, const host::Value& userData) = 0;
  // Starts the closing phase unless it runs already, keeping what a closing request gave (a
  // screen without such a phase closes as a closing request without a callback closes it).
  virtual void GiveWay() { PrepareRelease({}, host::Value()); }
};

}  // namespace paddock
