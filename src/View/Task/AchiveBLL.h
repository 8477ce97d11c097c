// The achievements tab of the task screen: stages grouped by kind, one row per kind showing
// the stage that matters most, the title bar with the share of stages taken and the title
// worn, stage claims and title changes. The task screen hands it its model, every click and
// every packet of its two main ids; the tab's state belongs to one opening of the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Logic/Network.h"
#include "Tools/ReplyWatch.h"
#include "View/Task/AchiveData.h"
#include "View/Task/TaskModel.h"
#include "host/Script.h"

namespace paddock {

// Whether stage a comes before stage b within a group: status 3, then 2, then 4 (other
// statuses by their number among them); ascending star within 3 and 2, descending otherwise.
bool SortGroupAchiveCompare(const AchiveData& a, const AchiveData& b);
using AchiveGroup = std::vector<std::shared_ptr<AchiveData>>;
// Whether group a comes before group b (both sorted): groups with a stage not taken first, by
// the greater progress ratio of the first stage, then by its ascending id.
bool SortAchiveCompare(const AchiveGroup& a, const AchiveGroup& b);

class AchiveBLL {
 public:
  // Row elements (an AchievementItem instance's own list).
  enum Slot : size_t {
    kBadge = 0,
    kName = 1,
    kDesc = 2,
    kStar1 = 3,
    kClaim = 6,
    kUseTitle = 7,
    kWorn = 8,
    kProgress = 9,
    kReward = 10,
  };

  void _Init(TaskModel& model) { model_ = &model; }
  // Ids 200 (claim) and 201 (use the title); true when the click was one of them.
  bool _OnClick_Event(host::ScriptFramework_Controller& controller);
  void CallBack_Achive(const PacketPtr& packet);
  // The tab load: the hub's list packets while no group exists, the status request after.
  void OnButtonAchieveClick();
  void _Destroy() { replies_.Reset(); }

  void SendGetAchiStatus();
  void GetAchiveList(const PacketPtr& packet);
  void GetAchiveStatusList(const PacketPtr& packet);
  void InitAchiveList();
  void OnAchiveLItemChange(AchiveData& record, host::GameObject& row);

  // --- read back ---
  const std::vector<AchiveGroup>& groups() const { return groups_; }
  int64_t takenCount() const { return takenCount_; }
  int64_t stageTotal() const { return stageTotal_; }
  int64_t wornTitleId() const { return wornTitleId_; }

 private:
  void ClickReward(host::ScriptFramework_Controller& controller);
  void ClickUseTitle(host::ScriptFramework_Controller& controller);
  void Receive_Award();
  void Receive_Title();
  std::shared_ptr<AchiveData> CarriedOf(const host::ScriptFramework_Controller& controller) const;
  void SetRedPoint(int count);

  TaskModel* model_ = nullptr;
  // The status request after a claim goes out without the wait overlay.
  ReplyWatch replies_;
  std::vector<AchiveGroup> groups_;
  std::unordered_map<int64_t, size_t> groupOfKind_;            // kind -> position in groups_
  std::vector<std::shared_ptr<AchiveData>> records_;           // in read order
  std::unordered_multimap<int64_t, AchiveData*> recordsById_;  // for the status reply
  std::unordered_map<const AchiveData*, size_t> positionOf_;   // in records_, for the controls
  int64_t takenTally_ = 0;
  int listCounter_ = 0;
  int64_t wornTitleId_ = 0;
  int64_t takenCount_ = 0;
  int64_t stageTotal_ = 0;
  std::weak_ptr<host::GameObject> wornRow_;
  std::shared_ptr<AchiveData> lastClicked_;
  int loads_ = 0;
};

}  // namespace paddock
