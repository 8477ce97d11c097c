/*
 * Turns the numbers of activity replies into host enums and builds a box record from plain fields.
 * The three mappings accept any number: an unlisted one gives the default state or layout instead
 * of failing. Building a box maps its show type, while acts and cumulative rewards take enums, so
 * their states have to be mapped before those records are built.
 */
#include "host/Activity.h"

#include <utility>

namespace host {

AwardState AwardStateOf(int64_t state) {
  switch (state) {
    case 1:
      return AwardState::WaitGet;
    case 2:
      return AwardState::HadGet;
    case 3:
      return AwardState::CanGet;
    default:
      return AwardState::None;
  }
}

// The numbers differ from an act's award states: here 1 is claimable, there 3 is.
CumulateState CumulateStateOf(int64_t state) {
  switch (state) {
    case 1:
      return CumulateState::CanGet;
    case 2:
      return CumulateState::HadGet;
    default:
      return CumulateState::None;
  }
}

ActivityType ActivityTypeOf(int64_t showType) {
  switch (showType) {
    case 2:
      return ActivityType::Type_FixedBottom;
    case 3:
      return ActivityType::Type_Jump;
    case 4:
      return ActivityType::Type_Rank;
    default:
      return ActivityType::Type_FreeScroll;
  }
}

// isForever is worked out from the parameters: hideTime 1 with endTime 500 gives true, hideTime 0
// with endTime 500 gives false.
ActivityBox::ActivityBox(int64_t id, int64_t index, int64_t categoryId, int64_t showType, int64_t connorFlag,
                         int64_t hideTime, std::string name, std::string desc, std::string text,
                         bool redPoint, int64_t beginTime, int64_t endTime, std::string showBg,
                         std::string jump, int64_t jumpType, int64_t rank, int64_t toUpgrade,
                         std::string upgradeStr)
    : id(id),
      index(index),
      categoryId(categoryId),
      type(ActivityTypeOf(showType)),
      connorFlag(connorFlag),
      hideTime(hideTime),
      title(std::move(name)),
      des(std::move(desc)),
      text(std::move(text)),
      redPoint(redPoint),
      beginTime(beginTime),
      endTime(endTime),
      isForever(hideTime == 1 || endTime <= 0),
      showBg(std::move(showBg)),
      strJumpInfo(std::move(jump)),
      jumpType(jumpType),
      rank(rank),
      toUpgrade(toUpgrade),
      upgradeStr(std::move(upgradeStr)) {}

}  // namespace host
