// The team invitation popup (View_TipsTeam), opened by the team store: names the inviter,
// locks further invitations while it is open and, a tenth of a second after it opened, counts
// ten seconds of real time down on the shared one-second ticker. Its left and right buttons run
// their answer once and close; closing by time-out or by its close button answers nothing.
// However it goes (also in a release of all screens) the count stops and the ticker leaves it;
// a mini searching bar that was counting gets the ticker back.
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
  static constexpr const char* kOwner = "TipsTeamBLL";
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

  int64_t secondsLeft() const { return iTimeValue_; }
  bool running() const { return isRun_; }
  const std::string& inviter() const { return name_; }
  const TipsTeamModel& view() const { return *model; }

 protected:
  void Init_Param() override;
  void OnDestroy() override;

 private:
  void StartCount();
  void DrawText();
  void DrawSecond();
  void ClickClose();
  void ClickAnswer(std::function<void()>& answer);
  void StopCount();

  int64_t timeValue_ = 10;
  int64_t iTimeValue_ = 10;
  bool isRun_ = false;
  bool ticking_ = false;  // the popup put its count into the shared ticker
  std::string textInfo_;
  std::string name_;
  std::string viewType_;
  std::function<void()> callBackLeft_;
  std::function<void()> callBackRight_;
  TimeCounter::Handle start_;  // the delayed start of the count
};

}  // namespace paddock
