// The task screen (View_Task): daily, achievement and season tabs above the daily and weekly
// activeness bars. It replays the task-list packets the lobby hub fetched and asks for the
// list again only after a claim; a build check every half second draws both task tabs once a
// whole list (three packets) is read. Claims of tasks and boxes, jumps to matchmaking, the
// story career and the garage, and the achievements tab (AchiveBLL) are all served from here.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Framework/Screen.h"
#include "Logic/Network.h"
#include "Tools/ReplyWatch.h"
#include "View/Task/AchiveBLL.h"
#include "View/Task/TaskList.h"
#include "View/Task/TaskModel.h"
#include "View/Task/TaskSeasonBLL.h"

namespace paddock {

class TaskBLL : public ScreenOf<TaskModel> {
 public:
  static constexpr const char* kViewName = "View_Task";
  static constexpr const char* kBackdrop = "Textures/g_beijing_003";
  static constexpr int kListPackets = 3;
  static constexpr double kBuildCheck = 0.5;  // seconds
  static constexpr const char* kTakenText = "已领取此物品!";
  static constexpr const char* kNotReachedText = "活跃度未达到要求!";
  static constexpr const char* kBadCodeText = "错误的返回值: ";

  // Box id -> state of one bar.
  using StateMap = std::map<int64_t, int64_t>;
  struct Bar {
    std::vector<int64_t> ids;              // in the order of the host's box table
    std::map<int64_t, Liveness> boxes;     // by box id
    std::vector<host::GameObject*> cells;  // the bar's cells, in order
    int64_t activeness = 0;                // the last value the server sent
    StateMap states;                       // the last states sent, claims since marked taken
  };

  // The packet callback for MAIN_REQUEST and MAIN_Activity.
  void CallBack_Task(const PacketPtr& packet);

  TaskList& GetTaskList(int64_t type);
  void GetDailyTask(const PacketPtr& packet);
  // The build check.
  void Init_View() override;
  void Init_DailyTask();
  void Init_Activeness();
  void ChangeLabelColor(host::GameObject* control);
  void ShowTab(host::GameObject* root);

  // --- read back ---
  const TaskModel* state() const { return model.get(); }
  const AchiveBLL& achive() const { return achive_; }
  const std::map<int64_t, TaskList>& lists() const { return lists_; }
  const Bar& daily() const { return daily_; }
  const Bar& week() const { return week_; }
  int64_t dailyFull() const { return dailyFull_; }
  bool ready() const { return ready_; }
  bool built() const { return built_; }
  int listCounter() const { return listCounter_; }
  host::GameObject* openTab() const { return openTab_; }

 protected:
  void OnInit() override;
  void OnDestroy() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 private:
  void StartBuildCheck();
  void Click_Close();
  void Click_Tab(host::GameObject* control, host::GameObject* root);
  void Click_Reward(host::ScriptFramework_Controller& controller);
  void Click_Jump(host::ScriptFramework_Controller& controller);
  void Click_Help(bool show);
  void Click_Box(host::ScriptFramework_Controller& controller, Bar& bar);
  void Receive_Award(const PacketPtr& packet);
  void Receive_BoxStates(const PacketPtr& packet);
  void Receive_BoxClaim(const PacketPtr& packet);
  void Receive_Activeness(const PacketPtr& packet);
  void SendActivenessInfo(int64_t type);
  void DrawBar(int64_t type, std::optional<StateMap> states = std::nullopt);
  Bar* BarOf(int64_t type);
  void Goto_Match();
  void Goto_Section();
  void Goto_Garage();

  AchiveBLL achive_;
  TaskSeasonBLL season_;
  Subscriptions callbacks_;
  // The list after a claim and the bars' requests go out without the wait overlay.
  ReplyWatch replies_;
  std::map<int64_t, TaskList> lists_;
  host::GameObject* openTab_ = nullptr;
  host::GameObject* highlighted_ = nullptr;
  int listCounter_ = 0;
  bool ready_ = false;
  bool built_ = false;
  // The garage jump's scene is loading: the loading screen stands over this screen, which
  // takes no tap until the load fails.
  bool jumping_ = false;
  Bar daily_, week_;
  int64_t dailyFull_ = 0;
};

}  // namespace paddock
