// The least of the host's activity records the lobby's red points build from an activity
// list reply before the activity subsystem exists: a box (one activity panel) with its acts
// (the goals inside it), the award state of an act, and the activity view model's test whether
// a box asks for a red point. The records only serve that test and are dropped after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace paddock {

// The host's award states; the numbers are the wire's "states" entries.
enum class AwardState : int { CanNotGet = 0, CanGet = 1, HaveGot = 2 };
// The state of a wire number; any other number reads as CanNotGet.
AwardState AwardStateOf(int64_t state);

struct ActivityBox {
  int64_t id = 0;
  int64_t index = 0;
  int64_t category = 0;
  int64_t showType = 0;
  int64_t connorFlag = 0;  // the corner mark on the box (0 none, 1 new, 2 hot)
  int64_t hideTime = 0;
  std::string name;
  std::string desc;
  std::string text;  // always empty here
  bool redPoint = false;
  int64_t beginTime = 0;
  int64_t endTime = 0;
  std::string showBg;
  std::string jump;
  int64_t jumpType = 0;
  int64_t rank = 0;
  bool toUpgrade = false;
  std::string upgradeStr;
  bool hasAward = false;  // set by the red-point test
};

struct ActivityAct {
  int64_t id = 0;
  int64_t index = 0;
  int64_t progLen = 0;
  int64_t prog = 0;
  int64_t type = 0;
  int64_t conditionCount = 0;
  bool showProg = false;
  std::string title;
  AwardState state = AwardState::CanNotGet;
};

namespace ActivitySceneViewModel {

// Whether a red-point box asks for a dot although none of its acts can be taken: a box with
// a corner mark is new or hot and wants to be looked at.
bool ShouldBoxShowRedPoint(const ActivityBox& box, const std::vector<ActivityAct>& acts);

}  // namespace ActivitySceneViewModel
}  // namespace paddock
