/*
 * Runs the task screen: it collects task list packets, draws the daily rows and the activeness
 * boxes, sends claims and follows task jumps, and leaves the achievement and season tabs to two
 * helpers. Clicks enter through _OnClick_Event and packets through CallBack_Task. A claim click
 * only sends a request; lists, rows and box states change when the answer arrives. List packets
 * fill lists_ until kListPackets of them have been counted, which sets ready_ and lets the delayed
 * build check draw the rows. Box cells have to be paired with their boxes before any state can be
 * drawn on them.
 */
#include "View/Task/TaskBLL.h"

#include <algorithm>
#include <string>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/MatchEnter.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "View/Task/TaskFunc.h"
#include "View/Task/TaskRows.h"
#include "host/Analytics.h"
#include "host/Popups.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Task", TaskBLL);

namespace {

namespace P = Protocal;
namespace F = FieldName;
using M = TaskModel;

// Jump codes a task names.
constexpr int64_t kJumpGarage = 33;
constexpr int64_t kJumpSection = 19;

const host::Color kWhite{1, 1, 1, 1};
// The divisor is a double on purpose: 97 / 255.0 is about 0.38, while 97 / 255 in whole numbers
// would be 0.
const host::Color kHighlight{97 / 255.0, 82 / 255.0, 124 / 255.0, 1};
const host::Color kGrey{0.5, 0.5, 0.5, 1};

void Log(const std::string& text) {
  GameLib::Print("TaskBLL." + text, 7);
}

host::Value RewardsTip() {
  return host::Value(Name(GameValue::EnumTipWindowType::Rewards));
}

host::Value Reward(int64_t id, int64_t count) {
  return host::Value(host::Record{{"id", id}, {"count", count}});
}

// Box cell parts, by bar.
struct CellParts {
  size_t icon, need, claimable, taken;
  std::optional<size_t> reached;  // daily only
  std::optional<size_t> other;    // weekly only: hidden when taken or claimable
};
// The values follow the field order icon, need, claimable, taken, reached, other. The two bars lay
// their cells out differently: the claimable mark is part 3 of a daily cell but part 2 of a weekly
// one, so part numbers must come from here.
constexpr CellParts kDailyCell{0, 2, 3, 4, 1, std::nullopt};
constexpr CellParts kWeekCell{0, 3, 2, 1, std::nullopt, 4};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TaskBLL::OnInit() {
  TaskModel& m = *model;
  m.baseLowHigh = PublicBaseLowHigh::New(gameObject.get(), GameValue::BackFullType::BackTiled,
                                         GameValue::BackFullType::LongArc, std::nullopt, kBackdrop);
  achive_._Init(m);
  season_._Init(m);
  callbacks_.push_back(Network::SubscribeMsgCallback<&TaskBLL::CallBack_Task>(P::MAIN_REQUEST, this));
  callbacks_.push_back(Network::SubscribeMsgCallback<&TaskBLL::CallBack_Task>(P::MAIN_Activity, this));
  // Comes before the activeness requests below, since DrawBar can draw only boxes that already
  // stand beside a cell.
  Init_Activeness();

  SLoadingTools::Show();
  GameFunction::SendDataAmbush(host::AmbushEvent::ClickDailyMission);
  // The stored packets are walked through a copy, so a change to the stored list during the loop
  // cannot upset it. They count towards kListPackets like packets that arrive later, so a full
  // stored set makes the first build check succeed.
  for (const PacketPtr& p : std::vector<PacketPtr>(GameValue::Get().enumDataRed.Task)) GetDailyTask(p);
  SendActivenessInfo(ACTIVITY_TYPE::Today);
  SendActivenessInfo(ACTIVITY_TYPE::Week);

  ChangeLabelColor(m.buttonDaily);
  ShowTab(m.RootDailyTask);
  StartBuildCheck();
  // Loads the achievement tab at opening although the daily tab is the one shown; Click_Tab runs
  // the same load again whenever that tab is chosen.
  achive_.OnButtonAchieveClick();
}

void TaskBLL::OnDestroy() {
  // The model may already be gone here, so it is tested before use, and again when the texture key
  // is chosen below.
  if (model && model->baseLowHigh) {
    model->baseLowHigh->Close();
    model->baseLowHigh.reset();
  }
  callbacks_.clear();
  replies_.Reset();
  achive_._Destroy();
  // The textures are released only while a client still exists; during shutdown there may be none
  // left to ask.
  if (Client::CurrentOrNull())
    GameFunction::DelTextureAb(model ? model->strKey_LoadAB : std::string("TaskBLL"));
}

void TaskBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  // A tap that reached the screen during the garage jump would leave the loading screen up
  // over wherever it led.
  if (jumping_) return;
  // The achievement tab goes first and ends the handling when the click was one of its own ids.
  if (achive_._OnClick_Event(controller)) return;
  // The season tab gives no answer about whether it used the click, so the switch below runs in
  // either case and its ids must not overlap with the season tab's.
  season_._OnClick_Event(controller);
  TaskModel& m = *model;
  switch (controller.paramInt) {
    case M::Button_Close:
      return Click_Close();
    case M::Button_Daily:
      return Click_Tab(m.buttonDaily, m.RootDailyTask);
    case M::Button_Achievement:
      return Click_Tab(m.buttonAchievement, m.RootAchievement);
    case M::Button_Season:
      return Click_Tab(m.buttonSeason, m.RootSeasonTask);
    case M::daily_reward:
      return Click_Reward(controller);
    case M::daily_jump:
      return Click_Jump(controller);
    case M::dailyActivitynessAward:
      return Click_Box(controller, daily_);
    case M::weekActivitynessAward:
      return Click_Box(controller, week_);
    case M::dailyTaskHelp:
      return Click_Help(true);
    case M::dailyTaskHelpCloseBtn:
      return Click_Help(false);
    default:  // the top-up control does nothing
      return;
  }
}

void TaskBLL::CallBack_Task(const PacketPtr& packet) {
  if (!packet) return;
  achive_.CallBack_Achive(packet);
  const int main = packet->protocolMain, sub = packet->protocolSub;
  // Only the answers to requests registered with replies_.Sent count here. The task award and the
  // activeness count packet are left out, because neither was registered and counting them would
  // settle some other request's wait.
  const bool answer = (main == P::MAIN_REQUEST && sub == P::REQUEST_ResponseListOk) ||
                      (main == P::MAIN_Activity && (sub == P::ACTIVITY_RequestActivenessInfoCallBack ||
                                                    sub == P::ACTIVITY_RequestActivenessGifeCallBack));
  if (answer) replies_.Answered();
  if (main == P::MAIN_REQUEST) {
    if (sub == P::REQUEST_ResponseAwardOk) Receive_Award(packet);
    if (sub == P::REQUEST_ResponseListOk) GetDailyTask(packet);
  } else if (main == P::MAIN_Activity) {
    if (sub == P::ACTIVITY_RequestActivenessInfoCallBack) Receive_BoxStates(packet);
    if (sub == P::ACTIVITY_RequestActivenessGifeCallBack) Receive_BoxClaim(packet);
    if (sub == P::ACTIVITY_RequestActivenessCount) Receive_Activeness(packet);
  }
  // Reached for every non-null packet of the two main ids, whatever its sub id, so the overlay
  // raised by OnInit or Click_Reward is dismissed even when a handler gave up early.
  SLoadingTools::Dismiss();
}

// ---------------------------------------------------------------------------------------------
// The task list and the build check

TaskList& TaskBLL::GetTaskList(int64_t type) {
  // The first use of a type creates its list and stamps the type on it, so callers can ask for a
  // type no packet has named and get an empty list.
  if (!TaskFunc::IsContainsKey(lists_, type)) lists_[type].type = type;
  return lists_[type];
}

void TaskBLL::GetDailyTask(const PacketPtr& packet) {
  if (!packet) return;
  // Counted before the records are read, so a packet that is empty or cut short by a bad record
  // still brings the build closer. Without that, one bad packet would keep ready_ false.
  ++listCounter_;
  for (TaskRecord& record : ReadTaskRecords(PacketReader(packet))) {
    if (record.jumpProblem != JumpText::Problem::None) {
      // The rest of the packet goes with the first record that names no jump.
      Log(std::string(JumpText{record.jumpProblem}.ProblemLine()));
      break;
    }
    // Each task is held twice, under its own type for drawing and under All for lookup by id. The
    // copy has to come first, as the second call moves the record away.
    GetTaskList(record.task.type).Add(record.task);
    GetTaskList(QuestType::All).Add(std::move(record.task));
  }
  if (listCounter_ >= kListPackets) {
    // Starting again from 0 lets the packets requested after a claim be counted as a new set.
    listCounter_ = 0;
    ready_ = true;
  }
}

void TaskBLL::StartBuildCheck() {
  GameLib::CallDelay(Bind([this] { Init_View(); }), kBuildCheck);
}

void TaskBLL::Init_View() {
  // While packets are outstanding the check books itself again after another kBuildCheck delay, so
  // it goes on until ready_ is set. There is no limit on the number of tries.
  if (!ready_) {
    StartBuildCheck();
    return;
  }
  TaskModel& m = *model;
  // Both counts restart at 0 because a claim leads back here; building on top of the old counts
  // would add the same waiting rewards twice.
  m.RedPointCount_Daily = 0;
  m.RedPointCount_Season = 0;
  Show(m.RedPoint_Daily, false);
  Show(m.RedPoint_Season, false);
  Init_DailyTask();
  season_.Init_SeasonTask(lists_);
}

void TaskBLL::Init_DailyTask() {
  TaskModel& m = *model;
  // The builder receives the address of the red point count together with the mark itself, so it
  // can update both while it makes the rows.
  if (TaskRows::Build(m, GetTaskList(QuestType::DailyQuest),
                      {m.daily_Grids, m.dailyItem, &m.RedPointCount_Daily, m.RedPoint_Daily, "daily"})) {
    // Set once the builder reports success and not cleared again in the methods here, so a rebuild
    // after a claim does not block closing.
    built_ = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Tabs, help, close

void TaskBLL::ChangeLabelColor(host::GameObject* control) {
  // Gives null for a missing control or one without a caption child, which covers the first call,
  // when no tab has been highlighted yet.
  auto caption = [](host::GameObject* c) {
    host::GameObject* label = c ? c->Find(M::kCaption) : nullptr;
    return label ? label->GetOrCreate<host::UILabel>() : nullptr;
  };
  // The old caption turns white before the new one is coloured. When the open tab is tapped again
  // both are the same label, and the reverse order would leave it white.
  if (auto* old = caption(highlighted_)) old->color = kWhite;
  highlighted_ = control;
  if (auto* now = caption(control)) now->color = kHighlight;
}

void TaskBLL::ShowTab(host::GameObject* root) {
  // Hiding comes before showing for the same reason: choosing the open tab again must end with its
  // root visible.
  Show(openTab_, false);
  Show(root, true);
  openTab_ = root;
}

void TaskBLL::Click_Tab(host::GameObject* control, host::GameObject* root) {
  ChangeLabelColor(control);
  ShowTab(root);
  if (root == model->RootAchievement) achive_.OnButtonAchieveClick();
}

void TaskBLL::Click_Help(bool show) {
  Show(model->objDailyTaskHelp, show);
}

void TaskBLL::Click_Close() {
  // Closing is refused until the daily rows have been built once; before that the click is only
  // logged.
  if (!built_) {
    Log("Click_Close: the tasks are not drawn yet");
    return;
  }
  GameLib::LoadView("View_MainMenu", script_bll, true);
}

// ---------------------------------------------------------------------------------------------
// Task claim

void TaskBLL::Click_Reward(host::ScriptFramework_Controller& controller) {
  // A control that carries no task sends nothing and raises no overlay. Otherwise the overlay
  // stays up until CallBack_Task handles a packet, and the row is left alone until Receive_Award.
  std::optional<TaskRows::CarriedTask> task = TaskRows::CarriedOf(controller);
  if (!task) return;
  SLoadingTools::Show();
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnPlayerId());
  p->SetFieldInt(F::reqId, task->id);
  Network::GSend(p, P::MAIN_REQUEST, P::REQUEST_RequestAward);
}

void TaskBLL::Receive_Award(const PacketPtr& packet) {
  PacketReader r(packet);
  if (!r.Has(F::reqCmpCount)) return Log("reqCount_Obj is null");
  const int64_t done = r.ToInt(F::reqCmpCount);
  // A count of 0 needs no id list. Any other count must match the list's length, so a count of 2
  // with three ids is logged and the whole answer is dropped before anything changes.
  if (done != 0) {
    if (!r.Has(F::reqCmpIds)) return Log("reqCmpIds_Obj is null");
    const host::ValueList* ids = r.Raw(F::reqCmpIds).asList();
    if (!ids || static_cast<int64_t>(ids->size()) != done) return Log("reqCmpIds count is error");
  }
  if (!r.Has(F::reqAwardId)) return Log("reqAwardId_Obj is null");
  const int64_t id = r.ToInt(F::reqAwardId);
  TaskList& all = GetTaskList(QuestType::All);
  const TaskData* held = all.GetTaskData(id);
  // An id that is not in the All list, such as one already removed by an earlier answer, ends
  // here: no reward window, no count change and no new list request.
  if (!held) return;
  // A copy is taken because the Remove calls below take the held entry out of its list while the
  // type is still needed.
  const TaskData task = *held;

  TaskModel& m = *model;
  host::ValueList items;
  // Ids and amounts pair by position up to the shorter list, so three ids with two amounts show
  // two rewards.
  const size_t n = std::min(task.rewardIds.size(), task.rewardValues.size());
  for (size_t i = 0; i < n; ++i) items.push_back(Reward(task.rewardIds[i], task.rewardValues[i]));
  GameFunction::TipsItemWindow(script_bll, host::Value(std::move(items)), {}, RewardsTip());

  // Lowers a waiting count and hides its mark at the end: 3 becomes 2 and the mark stays, 1
  // becomes 0 and it goes. A count already at 0 would fall to -1 and is put back to 0.
  auto takeOne = [](int& count, host::GameObject* red) {
    if (--count <= 0) {
      count = 0;
      Show(red, false);
    }
  };
  if (task.type == QuestType::DailyQuest) takeOne(m.RedPointCount_Daily, m.RedPoint_Daily);
  if (task.type == QuestType::SeasonQuest) takeOne(m.RedPointCount_Season, m.RedPoint_Season);

  // The task has to leave both lists, as GetDailyTask put it in both.
  GetTaskList(task.type).Remove(id);
  all.Remove(id);
  // Finds the row through the task carried by its claim control rather than by list position,
  // since rows and lists need not line up. Rows without a claim part or controller are passed
  // over.
  if (auto* rows = m.daily_Grids->GetComponent<host::ObjectCollector>()) {
    for (size_t i = 0; i < rows->list.size(); ++i) {
      host::GameObject* row = rows->list[i].get();
      auto* claim = row ? M::Part(row, TaskRows::kClaim) : nullptr;
      auto* c = claim ? claim->GetComponent<host::ScriptFramework_Controller>() : nullptr;
      std::optional<TaskRows::CarriedTask> carried = c ? TaskRows::CarriedOf(*c) : std::nullopt;
      if (carried && carried->id == id) {
        // The search stops right after the drop, so the index is not used again on a list that has
        // just changed.
        TaskRows::DropRow(m, *rows, i);
        break;
      }
    }
    if (auto* grid = m.daily_Grids->GetOrCreate<host::UIGrid>()) grid->Reposition();
  }

  // Cleared before the new request and the build check; if it were still true, the check would
  // rebuild from the old lists without waiting for the answer.
  ready_ = false;
  Network::GSend(host::NetPacket::New(), P::MAIN_REQUEST, P::REQUEST_RequestList);
  // One list request is answered by kListPackets packets, and CallBack_Task reports each of them,
  // so that many answers are registered.
  replies_.Sent(kListPackets);
  StartBuildCheck();
}

// ---------------------------------------------------------------------------------------------
// Jumps

void TaskBLL::Click_Jump(host::ScriptFramework_Controller& controller) {
  std::optional<TaskRows::CarriedTask> task = TaskRows::CarriedOf(controller);
  if (!task) return;
  // Code 33 leads to the garage and 19 to the section screen. Any code without a case of its own
  // ends in matchmaking, so a new destination needs a case here.
  switch (task->jump) {
    case kJumpGarage:
      return Goto_Garage();
    case kJumpSection:
      return Goto_Section();
    default:  // 18, and every code the screen does not list
      return Goto_Match();
  }
}

void TaskBLL::Goto_Match() {
  GameFunction::SendDataAmbush(host::AmbushEvent::JumpFromPVP5TimesMission);
  MatchEnter::OpenMatchmaking(script_bll);
}

void TaskBLL::Goto_Section() {
  GameLib::LoadView("View_PVESection", script_bll, true);
}

void TaskBLL::Goto_Garage() {
  GameFunction::SendDataAmbush(host::AmbushEvent::ClickDailyMission);
  GameFunction::LockCarAssetbundle();
  // Set before the load starts, so _OnClick_Event ignores taps for as long as it runs. Only the
  // failure path clears it, because success leads away from this screen.
  jumping_ = true;
  GameLib::LoadingShow();
  // A load that ends after the screen closed opens nothing.
  SceneLoader::Load(std::string(GameData::Data_Scene::Map_PDK_Garage), true, Bind([this](const host::Value&) {
                      // The garage view is asked for before the loading screen is told to prepare
                      // its exit, so the task screen is not uncovered in between.
                      GameLib::LoadView("View_Garage", script_bll, true);
                      GameLib::LoadingPrepareDismiss();
                    }),
                    Bind([this](const host::Value& error) {
                      // The task screen stays usable behind the ended loading screen.
                      jumping_ = false;
                      GameLib::LoadingDismiss();
                      GameLib::PrintRed("TaskBLL.Goto_Garage: the garage scene did not load (" +
                                            error["error"].asString() + ")",
                                        GameLib::Shown::Always);
                    }));
}

// ---------------------------------------------------------------------------------------------
// Activeness bars

TaskBLL::Bar* TaskBLL::BarOf(int64_t type) {
  if (type == ACTIVITY_TYPE::Today) return &daily_;
  if (type == ACTIVITY_TYPE::Week) return &week_;
  return nullptr;
}

void TaskBLL::Init_Activeness() {
  TaskModel& m = *model;
  std::vector<host::ActivityBoxRow> rows;
  // Without the popup tools the table stays empty: both bars then have no boxes, and the rest of
  // the setup still runs.
  if (auto* tools = Host().Find<host::PopupTools>()) rows = tools->GetActivityBoxTable();
  for (const host::ActivityBoxRow& row : rows) {
    Liveness box;
    box.id = row.id;
    box.activity_needed = row.activity_needed;
    box.activity_type = row.activity_type;
    box.rewardbox_id = row.rewardbox_id;
    box.activity_icon = row.activity_icon;
    // The reward item supplies only the name and description, so a box whose item is unknown is
    // still kept and can be drawn.
    if (const host::TemplateItemInfo* item = GameFunction::TemplateOf(row.rewardbox_id)) {
      box.box_desc = item->m_description;
      box.box_name = item->m_itemName;
    }
    // A row whose type is neither Today nor Week is dropped. For the others, ids keeps the table
    // order, which later decides the cell of each box, while boxes serves lookups by id.
    if (Bar* bar = BarOf(box.activity_type)) {
      bar->ids.push_back(box.id);
      bar->boxes[box.id] = box;
    }
  }
  struct Setup {
    Bar& bar;
    host::GameObject* grid;
    const char* picture;
    size_t need;
    int id;
  };
  for (const Setup& s : {Setup{daily_, m.DailyBox, "gold", kDailyCell.need, M::dailyActivitynessAward},
                         Setup{week_, m.WeekBox, "diamond", kWeekCell.need, M::weekActivitynessAward}}) {
    s.bar.cells.clear();
    if (s.grid)
      for (const host::GameObjectPtr& cell : s.grid->children()) s.bar.cells.push_back(cell.get());
    // Boxes and cells pair by position up to the shorter side: five boxes over four cells fill
    // four, and a cell without a box keeps its original look.
    const size_t placed = std::min(s.bar.cells.size(), s.bar.ids.size());
    for (size_t i = 0; i < placed; ++i) {
      host::GameObject* cell = s.bar.cells[i];
      const Liveness& box = s.bar.boxes[s.bar.ids[i]];
      // The cell's control carries the box id, which Click_Box uses to find the box again.
      if (auto* c = M::Control(cell, s.id))
        c->table_data = host::Value(host::Record{{"id", box.id}, {"activity_type", box.activity_type}});
      TaskRows::DrawTexture(m, M::PartAs<host::UITexture>(cell, 0), std::string("Icon/") + s.picture, false);
      if (auto* need = M::PartAs<host::UILabel>(cell, s.need))
        need->text = std::to_string(box.activity_needed);
      // Each placed daily box overwrites the last, so the final one sets the slider's full scale.
      // Needs of 20, 60 and 100 in table order leave 100; the table must therefore end with the
      // largest.
      if (&s.bar == &daily_) dailyFull_ = box.activity_needed;
    }
  }
  if (m.dailySlider) m.dailySlider->value = 0;
}

void TaskBLL::SendActivenessInfo(int64_t type) {
  auto p = host::NetPacket::New();
  p->SetFieldInt("type", type);
  Network::GSend(p, P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfo);
  replies_.Sent();
}

void TaskBLL::Receive_BoxStates(const PacketPtr& packet) {
  PacketReader r(packet);
  const int64_t type = r.ToInt("type");
  Bar* bar = BarOf(type);
  // An answer for an unknown type is dropped before any label or state is touched.
  if (!bar) return;
  bar->activeness = r.ToInt("liveness");
  host::UILabel* label = type == ACTIVITY_TYPE::Today ? model->DailyLabelNumber : model->WeekLabelNumber;
  if (label) label->text = std::to_string(bar->activeness);
  StateMap states;
  // An id in two lists keeps the later list's state.
  for (auto [key, state] : {std::pair{"hasTakeIds", ActivenessState::hasTakeIds},
                            std::pair{"canTakeIds", ActivenessState::canTakeIds},
                            std::pair{"cannotTakeIds", ActivenessState::CanNotTakeIds}}) {
    for (int64_t id : r.Ints(key)) states[id] = state;
  }
  // The new map replaces the bar's whole set of states, so a box named in none of the three lists
  // falls back to the comparison in DrawBar.
  DrawBar(type, std::move(states));
}

void TaskBLL::Receive_Activeness(const PacketPtr& packet) {
  PacketReader r(packet);
  daily_.activeness = r.ToInt("dayLive");
  if (model->DailyLabelNumber) model->DailyLabelNumber->text = std::to_string(daily_.activeness);
  // No states are passed, so those from the last box answer stay in force and only the slider and
  // the unnamed boxes follow the new number.
  DrawBar(ACTIVITY_TYPE::Today);
  week_.activeness = r.ToInt("weekLive");
  if (model->WeekLabelNumber) model->WeekLabelNumber->text = std::to_string(week_.activeness);
  DrawBar(ACTIVITY_TYPE::Week);
}

void TaskBLL::DrawBar(int64_t type, std::optional<StateMap> states) {
  Bar* bar = BarOf(type);
  if (!bar) return;
  if (states) bar->states = std::move(*states);
  const bool isDaily = bar == &daily_;
  if (isDaily && model->dailySlider) {
    // With 45 of 100 the slider stands at 0.45. The test for 0 covers the case where no daily box
    // was placed and the scale was never set.
    model->dailySlider->value =
        dailyFull_ == 0 ? 0 : static_cast<double>(bar->activeness) / static_cast<double>(dailyFull_);
  }
  const CellParts& parts = isDaily ? kDailyCell : kWeekCell;
  for (size_t i = 0; i < bar->ids.size() && i < bar->cells.size(); ++i) {
    Liveness& box = bar->boxes[bar->ids[i]];
    // A state reported by the server wins; the threshold decides only for boxes without one. A box
    // that needs 60 is out of reach at 45 and claimable at exactly 60, since only a need above the
    // activeness blocks it. The result is stored in the box because Click_Box acts on it.
    auto known = bar->states.find(box.id);
    box.activenessState = known != bar->states.end()              ? known->second
                          : box.activity_needed > bar->activeness ? ActivenessState::CanNotTakeIds
                                                                  : ActivenessState::canTakeIds;
    host::GameObject* cell = bar->cells[i];
    // A box out of reach leaves its cell untouched, so the parts keep whatever visibility they
    // already had.
    if (box.activenessState == ActivenessState::CanNotTakeIds) continue;
    const bool taken = box.activenessState == ActivenessState::hasTakeIds;
    Show(M::Part(cell, parts.claimable), !taken);
    Show(M::Part(cell, parts.taken), taken);
    // Applies to claimable and taken boxes alike. Each bar has just one of the two optional parts:
    // daily cells show a reached mark, weekly cells hide their extra part.
    if (parts.reached) Show(M::Part(cell, *parts.reached), true);
    if (parts.other) Show(M::Part(cell, *parts.other), false);
    if (taken)
      if (auto* icon = M::PartAs<host::UITexture>(cell, parts.icon)) icon->color = kGrey;
  }
}

void TaskBLL::Click_Box(host::ScriptFramework_Controller& controller, Bar& bar) {
  auto it = bar.boxes.find(controller.table_data["id"].asInt(-1));
  // The nil test is separate because a missing id reads as -1, and a box with that id would
  // otherwise be taken for the one clicked.
  if (controller.table_data["id"].isNil() || it == bar.boxes.end()) return;
  const Liveness& box = it->second;
  if (box.activenessState == ActivenessState::canTakeIds) {
    auto p = host::NetPacket::New();
    p->SetFieldInt("type", box.activity_type);
    // The request names the reward box, not the row id that the cell carries and that boxes is
    // keyed by.
    p->SetFieldInt("id", box.rewardbox_id);
    Network::GSend(p, P::MAIN_Activity, P::ACTIVITY_RequestActivenessGife);
    replies_.Sent();
  } else if (box.activenessState == ActivenessState::hasTakeIds) {
    GameLib::ShowSMessageBox(kTakenText);
  } else {
    // A box that is not yet claimable shows a description of its contents and sends nothing.
    GameFunction::TipsItemWindow(script_bll, host::Value(box.rewardbox_id), {},
                                 host::Value(Name(GameValue::EnumTipWindowType::Describe)));
  }
}

void TaskBLL::Receive_BoxClaim(const PacketPtr& packet) {
  PacketReader r(packet);
  const host::Value& code = r.Raw(F::rtCode);
  const int64_t type = r.ToInt("type");
  // A missing or unreadable code becomes -1 and so reaches the default branch, which shows the raw
  // value, or nil, in the message.
  switch (code.toInt().value_or(-1)) {
    case 0: {
      // The two lists pair by position, as far as both go.
      const std::vector<int64_t> ids = r.Ints("rewardIds"), counts = r.Ints("rewardCounts");
      host::ValueList items;
      for (size_t i = 0; i < std::min(ids.size(), counts.size()); ++i)
        items.push_back(Reward(ids[i], counts[i]));
      GameFunction::TipsItemWindow(script_bll, host::Value(std::move(items)), {}, RewardsTip());
      if (Bar* bar = BarOf(type)) {
        // Only this box's state changes; the redraw passes no map, so the other boxes keep theirs.
        // With an unknown type the rewards are still shown, but no bar is updated.
        bar->states[r.ToInt("boxId")] = ActivenessState::hasTakeIds;
        DrawBar(type);
      }
      return;
    }
    case 1:
      // The server says the box is already taken while this screen still offered it, so the bar's
      // states are requested again to bring the two into line.
      SendActivenessInfo(type);
      GameLib::ShowSMessageBox(kTakenText);
      return;
    case 2:
      GameLib::ShowSMessageBox(kNotReachedText);
      return;
    default:
      GameLib::ShowSMessageBox(kBadCodeText + (code.isNil() ? std::string("nil") : code.toDebugString()));
      return;
  }
}

}  // namespace paddock
