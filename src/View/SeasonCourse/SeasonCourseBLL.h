// The season course screen: its prefab only, opened by its registry name. It sends and
// receives nothing; its one button opens the season pass in its place.
#pragma once

#include "Framework/Screen.h"
#include "View/SeasonCourse/SeasonCourseModel.h"

namespace paddock {

class SeasonCourseBLL : public ScreenOf<SeasonCourseModel> {
 public:
  enum Button { Close = 1 };

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
};

}  // namespace paddock
