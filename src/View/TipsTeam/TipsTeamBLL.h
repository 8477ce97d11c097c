// The team invitation popup (View_TipsTeam): names the inviter, locks further invitations while
// it is open, and closes after timeValue seconds of real time. Its left and right buttons run
// their answer once and close; closing by time-out or by its close button answers nothing.
// Least form: the info label shows the inviter and the seconds left as plain text; no textures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Framework/Screen.h"
#include "Tools/TimeCounter.h"
#include "View/TipsTeam/TipsTeamModel.h"

namespace paddock {

class TipsTeamBLL : public ScreenOf<TipsTeamModel> {
 public:
  enum Button : int { close = 1, left_button = 2, right_button = 3 };
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

  int64_t secondsLeft() const { return iTimeValue_; }
  const std::string& inviter() const { return name_; }

 protected:
  void Init_Param() override;
  void OnDestroy() override;

 private:
  void DrawText();
  void DrawSecond();
  void ClickClose();
  void Answer(std::function<void()>& answer);

  int64_t iTimeValue_ = 10;
  std::string name_;
  std::function<void()> callBackLeft_;
  std::function<void()> callBackRight_;
  TimeCounter::Handle ticker_;
};

}  // namespace paddock
