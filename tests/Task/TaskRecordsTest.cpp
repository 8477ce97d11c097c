// The task, box and achievement records: the jump text, the task order, the task list, the
// readers of the list packets and their defaults, and the hub reading the same records.
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Other/MainMenuRedPoint.h"
#include "Task/TaskFixture.h"
#include "View/Task/AchiveData.h"
#include "View/Task/TaskData.h"
#include "View/Task/TaskFunc.h"
#include "View/Task/TaskList.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using Problem = JumpText::Problem;

// Checks the task, box and achievement records without opening the task screen. Jump texts are
// parsed, tasks are kept and sorted in a list, and hand-built packets go through the list readers.
// The packets come from the server's record builders or are filled field by field, so a test can
// leave a key out and see which default comes back. The last test gives one packet to both the
// shared reader and the hub's red-point check.
class TaskRecordsTest : public SimTest {};

TEST_F(TaskRecordsTest, JumpTexts) {
  struct Case {
    const char* what;
    host::Value text;
    Problem problem;
    int64_t jump, subId;
  };
  // A jump of -1 does not by itself mean failure: "-1" and "abc" both give it with no problem,
  // while absent, empty and underscore-only texts give it with a problem of their own. Empty
  // pieces are skipped, so "18__3" still has two. A sub id is taken only from exactly two pieces,
  // which is why "18_3_7" gives 18 and 0.
  const Case cases[] = {
      {"one number", host::Value("33"), Problem::None, 33, 0},
      {"two numbers", host::Value("18_3"), Problem::None, 18, 3},
      {"three numbers", host::Value("18_3_7"), Problem::None, 18, 0},
      {"a leading underscore", host::Value("_19"), Problem::None, 19, 0},
      {"doubled underscores", host::Value("18__3"), Problem::None, 18, 3},
      {"a number on the wire", host::Value(int64_t{33}), Problem::None, 33, 0},
      {"none", host::Value("-1"), Problem::None, -1, 0},
      {"not a number", host::Value("abc"), Problem::None, -1, 0},
      {"absent", host::Value(), Problem::Absent, -1, 0},
      {"empty", host::Value(""), Problem::Empty, -1, 0},
      {"underscores only", host::Value("___"), Problem::NoPiece, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const JumpText j = JumpText::Parse(c.text);
    EXPECT_EQ(j.problem, c.problem);
    EXPECT_EQ(j.valid(), c.problem == Problem::None);
    EXPECT_EQ(j.jump, c.jump);
    EXPECT_EQ(j.subId, c.subId);
  }
}

TaskData Task(int64_t state, int64_t id) {
  TaskData t;
  t.status = state;
  t.id = id;
  return t;
}

TEST_F(TaskRecordsTest, TaskOrderPutsTheFourNamedStatesFirstThenTheOthersByNumber) {
  namespace S = QuestState;
  struct Case {
    const char* what;
    std::vector<std::pair<int64_t, int64_t>> in, out;  // (state, id)
  };
  // Complete, Current, Receive and Active lead in that order, and equal states go by rising id, so
  // Complete 4 comes before Complete 9. In the last case the ids come out as 4, 3, 5, 1, 2: the
  // state number outranks the id, and an unlisted state such as 42 is still sorted, not dropped.
  const Case cases[] = {
      {"named states by id, then the rest",
       {{S::Receive, 5}, {S::Complete, 9}, {S::Current, 2}, {S::Active, 1}, {S::Undone, 3}, {S::Complete, 4}},
       {{S::Complete, 4},
        {S::Complete, 9},
        {S::Current, 2},
        {S::Receive, 5},
        {S::Active, 1},
        {S::Undone, 3}}},
      {"None after every named state",
       {{S::None, 1}, {S::Active, 9}, {S::Receive, 8}},
       {{S::Receive, 8}, {S::Active, 9}, {S::None, 1}}},
      {"other states by their number",
       {{S::TimeOver, 1}, {42, 2}, {S::New, 3}, {S::None, 4}, {S::NotBegin, 5}},
       {{S::None, 4}, {S::New, 3}, {S::NotBegin, 5}, {S::TimeOver, 1}, {42, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaskList list;
    for (auto [state, id] : c.in) list.Add(Task(state, id));
    list.ToSort();
    std::vector<std::pair<int64_t, int64_t>> got;
    for (const TaskData& t : list._dictTasks) got.push_back({t.status, t.id});
    EXPECT_EQ(got, c.out);
  }
}

TEST_F(TaskRecordsTest, ListReplacesByIdInPlaceAndRemovesOnlyWhatItHolds) {
  TaskList list;
  EXPECT_EQ(list.type, QuestType::None);
  for (int64_t id : {7, 3, 9}) list.Add(Task(QuestState::Current, id));
  TaskData again = Task(QuestState::Complete, 3);
  again.name = "again";
  // Id 3 is already held at index 1, so this overwrites that slot and the size stays 3; appending
  // would have left two records with one id.
  list.Add(again);
  ASSERT_EQ(list._dictTasks.size(), 3u);
  EXPECT_EQ(list._dictTasks[1].name, "again");
  EXPECT_EQ(list.GetTaskData(3)->status, QuestState::Complete);
  list.Remove(42);
  EXPECT_EQ(list._dictTasks.size(), 3u);
  EXPECT_EQ(list.GetTaskData(42), nullptr);
  list.Remove(7);
  ASSERT_EQ(list._dictTasks.size(), 2u);
  EXPECT_EQ(list._dictTasks[0].id, 3);
  EXPECT_EQ(list._dictTasks[1].id, 9);
  list.Clear();
  EXPECT_TRUE(list._dictTasks.empty());

  const std::map<int64_t, TaskList> lists{{QuestType::DailyQuest, {}}};
  EXPECT_TRUE(TaskFunc::IsContainsKey(lists, QuestType::DailyQuest));
  EXPECT_FALSE(TaskFunc::IsContainsKey(lists, QuestType::SeasonQuest));
}

TEST_F(TaskRecordsTest, NewRecordsHoldTheirDefaults) {
  const TaskData t;
  EXPECT_EQ(t.name, "zxc");
  EXPECT_EQ(t.rewardCategory, TaskData::Quest);
  EXPECT_EQ(t.types, -1);
  EXPECT_EQ(t.idxs, -1);
  EXPECT_EQ(Liveness{}.activenessState, ActivenessState::CanNotTakeIds);
  const AchiveData a;
  EXPECT_EQ(a.rId, -2);
  EXPECT_EQ(a.rValue, 0);
}

TEST_F(TaskRecordsTest, TaskReaderLooksAtCountPlusOneKeysAndReadsAbsentTextsAsNil) {
  auto bare = host::NetPacket::New();
  bare->SetFieldInt(F::id, 11);
  bare->SetFieldInt(F::status, 3);
  bare->SetFieldInt(F::r_type, QuestType::SeasonQuest);
  bare->SetField(F::jump, "18_2");
  const sim::ServerTask full = Quest(12, 2, "33", 3, {1}, {5});
  auto p = host::NetPacket::New();
  auto entries = host::NetPacket::New();
  entries->SetField("_0", host::Value(bare));
  entries->SetField("_2", host::Value(sim::server::TaskRecord(full)));  // "_1" absent
  entries->SetField("_3", host::Value(sim::server::TaskRecord(full)));  // past count + 1
  // A count of 2 makes the reader try "_0", "_1" and "_2". The missing "_1" is skipped without
  // ending the loop, and "_3" is not reached, so two records come back.
  p->SetFieldInt(F::count, 2);
  p->SetField(F::reqStucts, host::Value(entries));

  const std::vector<TaskRecord> got = ReadTaskRecords(PacketReader(p));
  ASSERT_EQ(got.size(), 2u);
  const TaskData& a = got[0].task;
  EXPECT_EQ(a.id, 11);
  EXPECT_EQ(a.type, QuestType::SeasonQuest);
  // An absent text in a packet reads as "nil", not as the "zxc" that a fresh TaskData holds, so
  // the reader overwrites that default.
  EXPECT_EQ(a.name, "nil");
  EXPECT_EQ(a.desc, "nil");
  EXPECT_EQ(a.jump, 18);
  EXPECT_EQ(a.subId, 2);
  EXPECT_TRUE(a.progLens.empty());
  const TaskData& b = got[1].task;
  EXPECT_EQ(b.name, "任务12");
  EXPECT_EQ(b.jump, 33);
  EXPECT_EQ(b.progs, std::vector<int64_t>{1});
  EXPECT_EQ(b.progLens, std::vector<int64_t>{5});
  EXPECT_EQ(b.rewardIds, std::vector<int64_t>{-1});
  EXPECT_EQ(b.rewardValues, std::vector<int64_t>{100});
  EXPECT_EQ(b.rewardCategory, TaskData::Quest);
}

TEST_F(TaskRecordsTest, AchievementReaderKeepsTheDefaultsOfAbsentKeys) {
  sim::ServerAchievement with{3001, 3, 2, 1, 5, 5, "收藏家", "拥有五辆赛车", "收藏家", 1, 2};
  sim::ServerAchievement without = with;
  without.rId.reset();
  auto p = host::NetPacket::New();
  auto entries = host::NetPacket::New();
  entries->SetField("_0", host::Value(sim::server::AchievementRecord(with)));
  entries->SetField("_1", host::Value(sim::server::AchievementRecord(without)));
  // Count plus one applies here too: 1 covers both "_0" and "_1".
  p->SetFieldInt(F::count, 1);
  p->SetField(F::Achive_ReqStucts, host::Value(entries));
  const std::vector<AchiveData> got = ReadAchiveRecords(PacketReader(p));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].achiveItem_Id, 3001);
  EXPECT_EQ(got[0].achiveItem_AchiType, 2);
  EXPECT_EQ(got[0].achiveItem_Prog, 5);
  EXPECT_EQ(got[0].rId, 1);
  EXPECT_EQ(got[0].rValue, 2);
  EXPECT_EQ(got[0].title, "收藏家");
  // Only rId was cleared in the second record, yet rValue also reads as 0 and not as the 2 of the
  // first, so a reward without an id carries no amount.
  EXPECT_EQ(got[1].rId, -2);
  EXPECT_EQ(got[1].rValue, 0);
  EXPECT_FALSE(got[1].rIdSent);
}

// The hub and the screen read one decoder: the hub sees every record's status, the screen's
// reader stops at the first record without a jump text.
TEST_F(TaskRecordsTest, HubFlagsAWaitingTaskBehindARecordTheScreenDrops) {
  const PacketPtr p = TaskPacket({Quest(1, 2, ""), Quest(2, 3)});
  // The reader returns both records, the one with the empty jump text included, so leaving records
  // out is up to the screen that uses them.
  EXPECT_EQ(ReadTaskRecords(PacketReader(p)).size(), 2u);
  // Lowered first, so that a flag already up cannot make the check pass. Task 2 sits behind the
  // record without a jump text and has to be seen all the same.
  GameValue::Get().enumHaveRed.Task = false;
  MainMenuRedPoint::GetTaskList(p);
  EXPECT_TRUE(GameValue::Get().enumHaveRed.Task);
}

}  // namespace
}  // namespace paddock::test
