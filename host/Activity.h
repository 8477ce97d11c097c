// The host's activity records as the activity store builds them: a category (one tab), a box
// (one activity), an act (one goal of a box) with its rewards, a cumulative reward, their
// states, and the clicked-box memory that decides the red point of a red-point box.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// The wire's award states of an act; 3 is the claimable one.
enum class AwardState : int { None = 0, WaitGet = 1, HadGet = 2, CanGet = 3 };
// The wire's got states of a cumulative reward.
enum class CumulateState : int { None = 0, CanGet = 1, HadGet = 2 };
// The four layouts of a box; the wire's show types 1 to 4, any other reads as free scroll.
enum class ActivityType : int { Type_FreeScroll = 1, Type_FixedBottom = 2, Type_Jump = 3, Type_Rank = 4 };

// The host's kinds of a box's jump; a buy jump names its button "现在购买".
enum class JumpTypeEnum : int { TypeView = 0, TypeGlobalBuy = 1 };

AwardState AwardStateOf(int64_t state);
CumulateState CumulateStateOf(int64_t state);
ActivityType ActivityTypeOf(int64_t showType);

struct ActivityAward {
  ActivityAward(int64_t id, int64_t count, int64_t days) : id(id), count(count), time(days) {}
  int64_t id = 0;  // item template id
  int64_t count = 0;
  int64_t time = 0;  // days of validity
};

struct ActivityCumulate {
  ActivityCumulate(int64_t item, int64_t times, int64_t itemCount, int64_t itemTimes, int64_t multiple,
                   CumulateState getState)
      : item(item),
        times(times),
        itemCount(itemCount),
        itemTimes(itemTimes),
        multiple(multiple),
        getState(getState) {}
  int64_t item = 0;
  int64_t times = 0;
  int64_t itemCount = 0;
  int64_t itemTimes = 0;
  int64_t multiple = 0;
  CumulateState getState = CumulateState::None;
};

struct ActivityAct {
  ActivityAct(int64_t id, int64_t index, int64_t progLen, int64_t prog, int64_t actType,
              int64_t conditionCount, bool showProg, std::string actTitle, AwardState awardState)
      : id(id),
        index(index),
        progTotal(progLen),
        progNow(prog),
        actType(actType),
        conditionCount(conditionCount),
        showProg(showProg),
        actTitle(std::move(actTitle)),
        awardState(awardState) {}
  int64_t id = 0;
  int64_t index = 0;
  int64_t progTotal = 0;
  int64_t progNow = 0;
  int64_t actType = 0;
  int64_t conditionCount = 0;
  bool showProg = false;
  std::string actTitle;
  AwardState awardState = AwardState::None;
  std::vector<ActivityAward> awardList;  // reply order, which is also the drawn order
};
using ActivityActPtr = std::shared_ptr<ActivityAct>;

struct ActivityBox {
  ActivityBox(int64_t id, int64_t index, int64_t categoryId, int64_t showType, int64_t connorFlag,
              int64_t hideTime, std::string name, std::string desc, std::string text, bool redPoint,
              int64_t beginTime, int64_t endTime, std::string showBg, std::string jump, int64_t jumpType,
              int64_t rank, int64_t toUpgrade, std::string upgradeStr);
  int64_t id = 0;
  int64_t index = 0;
  int64_t categoryId = 0;
  ActivityType type = ActivityType::Type_FreeScroll;
  int64_t connorFlag = 0;  // the corner mark (0 none, 1 new, 2 hot)
  int64_t hideTime = 0;
  std::string title;
  std::string des;
  std::string text;
  bool redPoint = false;
  int64_t beginTime = 0;
  int64_t endTime = 0;
  // No time line: the hide-time value is 1, or the box has no end time.
  bool isForever = false;
  std::string showBg;
  std::string strJumpInfo;
  int64_t jumpType = 0;
  int64_t rank = 0;
  int64_t toUpgrade = 0;
  std::string upgradeStr;
  bool hasAward = false;
  std::vector<ActivityActPtr> activityList;        // arrival order
  std::vector<ActivityActPtr> activityList_table;  // by index
  std::vector<ActivityCumulate> cumulateList;
  int64_t cumulateFinishCount = 0;
};
using ActivityBoxPtr = std::shared_ptr<ActivityBox>;

struct BoxCategory {
  BoxCategory(int64_t id, std::string name) : id(id), name(std::move(name)) {}
  int64_t id = 0;
  std::string name;
  bool hasAward = false;
  std::vector<ActivityBoxPtr> activityBoxList;        // arrival order
  std::vector<ActivityBoxPtr> activityBoxList_table;  // by index
};
using BoxCategoryPtr = std::shared_ptr<BoxCategory>;

// The host's memory of the boxes the player has looked at.
class ActivitySceneViewModel {
 public:
  virtual ~ActivitySceneViewModel() = default;
  // A red point the operators set by hand on a box.
  virtual bool HasManMadeRedPoint(const ActivityBox& box) = 0;
  // Whether a red-point box still shows its red point.
  virtual bool ShouldBoxShowRedPoint(const ActivityBox& box) = 0;
  virtual void SaveBoxClickRecord(int64_t boxId) = 0;
};

}  // namespace host
