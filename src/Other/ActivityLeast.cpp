/*
 * Maps a wire number to an award state and decides a box's red point from its corner mark alone,
 * whatever state its acts are in.
 */
#include "Other/ActivityLeast.h"

namespace paddock {

AwardState AwardStateOf(int64_t state) {
  switch (state) {
    case static_cast<int64_t>(AwardState::CanGet):
      return AwardState::CanGet;
    case static_cast<int64_t>(AwardState::HaveGot):
      return AwardState::HaveGot;
    default:
      return AwardState::CanNotGet;
  }
}

namespace ActivitySceneViewModel {

bool ShouldBoxShowRedPoint(const ActivityBox& box, const std::vector<ActivityAct>& /*acts*/) {
  return box.connorFlag != 0;
}

}  // namespace ActivitySceneViewModel
}  // namespace paddock
