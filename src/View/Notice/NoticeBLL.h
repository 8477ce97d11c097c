// The announcement window: the zone configuration's announcement laid out as a left column,
// a title and a scrolling list; one button closes it and hands back once.
#pragma once

#include "Framework/Screen.h"
#include "View/Notice/NoticeModel.h"

namespace paddock {

class NoticeBLL : public ScreenOf<NoticeModel> {
 public:
  enum Button { close = 1 };
  static constexpr const char* kOpenClip = "UI_View_BaseHighTexture_03";

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

  const NoticeModel* state() const { return model.get(); }

 protected:
  void OnInit() override;

 private:
  void Parse_Data();
  void Click_close();
};

}  // namespace paddock
