// The modal message box (View_MessageBox) and the behaviour it shares with the quit box
// (View_MessageBoxEsc): filling from a MessageBoxData record, the five layouts, the shared box
// ids and live record, clicks, and the closing animation.
#pragma once

#include <string>

#include "Framework/GameLibTypes.h"
#include "Framework/Screen.h"
#include "View/MessageBox/MessageBoxModel.h"

namespace paddock {

class BoxBLLBase : public ScreenOf<MessageBoxModel> {
 public:
  // Fills the box with the record (first fill and every refill).
  using ScreenOf<MessageBoxModel>::Init_Data;
  void Init_Data(const MessageBoxDataPtr& record);
  // Closes the box at once, unless its exit animation runs.
  void Release();
  // True from the start of the exit animation until the box goes.
  bool closing() const { return model && model->isDestroyLock; }
  const MessageBoxDataPtr& current() const;

 protected:
  explicit BoxBLLBase(bool isEsc) : isEsc_(isEsc) {}
  void OnInit() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  void OnDestroy() override;

  void Click_Close();
  void Click_Left();
  void Click_Right();
  void Click_Middle();
  void PlayQuitAnimation();
  void DestroyBox();
  void RemoveCurrentRecord();
  void SaveCurrentData(const MessageBoxDataPtr& record);
  const char* Name() const { return isEsc_ ? "MessageBoxEscBLL" : "MessageBoxBLL"; }

 private:
  bool isEsc_;
};

class MessageBoxBLL : public BoxBLLBase {
 public:
  MessageBoxBLL() : BoxBLLBase(false) {}
};

}  // namespace paddock
