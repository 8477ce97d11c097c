// The qualifying result screen (View_QualifyingGameResult): its one button leads back through
// the lobby scene to the qualifying match screen.
#pragma once

#include "Framework/Screen.h"
#include "View/QualifyingGameResult/QualifyingGameResultModel.h"

namespace paddock {

class QualifyingGameResultBLL : public ScreenOf<QualifyingGameResultModel> {
 public:
  static constexpr const char* kViewName = "View_QualifyingGameResult";
  void Click_Next();

 protected:
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
};

}  // namespace paddock
