// The guide dialogue box, View_GuideTalkInfo: one line of a guide character's talk in one of
// four layouts, typed out or shown whole, with an optional voice. The guide overlay opens it
// (GameLib::Show_GuideTalkInfo with a row index, a display type and a close callback) and
// goes on when the player closes it. Taps are taken from 0.1 s after opening.
#pragma once

#include "Framework/Screen.h"
#include "View/Guide/GuideTalkInfoModel.h"

namespace paddock {

class GuideTalkInfoBLL : public ScreenOf<GuideTalkInfoModel> {
 public:
  enum Button { Close = 0, Skip = 1 };

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  const GuideTalkInfoModel& state() const { return *model; }

 protected:
  void OnInit() override;
  void Init_Data() override;
  void OnDestroy() override;

 private:
  void Counter_Start();
  void Counter_Update();
  void ShowRoleTalk(const GuideTalkRow& row);
  void EndeWriter();
  void Click_close();
  void Click_Collider();
  // Closes the box; the voices stop when its row says so.
  void Close_Box();
  void SetColliders(bool on);
};

}  // namespace paddock
