// The task record as the task-list packet carries it, its kinds and states, the activeness
// box record of the two bars, and the one reader of the records of a task-list packet (the
// task screen and the lobby hub's red point both read them through it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Logic/PacketReader.h"
#include "host/Value.h"

namespace paddock {

// Task kinds: the value of TaskData::type; All keys the list of every task.
namespace QuestType {
inline constexpr int64_t All = -1;
inline constexpr int64_t None = 0;
inline constexpr int64_t SeasonQuest = 1;
inline constexpr int64_t BranchQuest = 2;
inline constexpr int64_t DailyQuest = 3;
inline constexpr int64_t NewBieQuest = 4;
inline constexpr int64_t GuildQuest = 9;
inline constexpr int64_t LoverQuest = 10;
inline constexpr int64_t ChampionQuest = 11;
inline constexpr int64_t SvipTaskQuest = 12;
inline constexpr int64_t FBLikeQuest = 13;
}  // namespace QuestType

// Task states: the value of TaskData::status.
namespace QuestState {
inline constexpr int64_t None = 0;
inline constexpr int64_t Active = 1;
inline constexpr int64_t Current = 2;
inline constexpr int64_t Complete = 3;  // conditions met, reward not yet taken
inline constexpr int64_t Receive = 4;   // reward taken
inline constexpr int64_t Undone = 5;
inline constexpr int64_t New = 6;
inline constexpr int64_t NotBegin = 7;
inline constexpr int64_t TimeOver = 8;
}  // namespace QuestState

// Which bar a box belongs to; the same numbers travel as "type" of the activeness packets.
namespace ACTIVITY_TYPE {
inline constexpr int64_t Today = 1;
inline constexpr int64_t Week = 2;
}  // namespace ACTIVITY_TYPE

// A box's state, named after the three id lists of the activeness reply.
namespace ActivenessState {
inline constexpr int64_t hasTakeIds = 0;
inline constexpr int64_t canTakeIds = 1;
inline constexpr int64_t CanNotTakeIds = 2;
}  // namespace ActivenessState

struct TaskData {
  enum RewardCategory : int64_t { Quest = 0, Activity = 1, RechargeActivity = 2 };

  // One reward box of the daily or weekly bar, built from the host's box table.
  struct Liveness {
    int64_t id = 0;
    int64_t activity_type = 0;
    std::string activity_icon;
    int64_t activity_needed = 0;
    int64_t rewardbox_id = 0;
    std::string box_name;
    std::string box_desc;
    int64_t activenessState = ActivenessState::CanNotTakeIds;
  };

  int64_t status = 0;
  int64_t id = 0;
  int64_t type = 0;
  std::string name = "zxc";
  std::string desc;
  int64_t cdType = 0;
  int64_t cdTime = 0;
  int64_t condCount = 0;
  std::vector<int64_t> condIds;
  std::vector<std::string> condNames;
  std::vector<int64_t> progs;
  int64_t jump = 0;
  int64_t subId = 0;
  int64_t rewardCount = 0;
  std::vector<int64_t> rewardIds;
  std::vector<int64_t> rewardValues;
  host::ValueList rewardDays;
  std::vector<int64_t> progLens;
  int64_t finishDiam = 0;
  std::string iconPath;
  int64_t beginTime = 0;
  int64_t endTime = 0;
  int64_t serverTime = 0;
  int64_t rewardCategory = Quest;
  std::string subNames;
  int64_t types = -1;
  int64_t idxs = -1;
  int64_t rwdEndTimes = 0;
};
using Liveness = TaskData::Liveness;

// The jump text: one or two numbers joined by "_" ("18", "18_3").
struct JumpText {
  enum class Problem {
    None,
    Absent,   // no jump key
    Empty,    // an empty text
    NoPiece,  // nothing but "_"
  };
  Problem problem = Problem::None;
  int64_t jump = -1;  // -1: no jump code (also a first piece that is not a number)
  int64_t subId = 0;  // the second number of exactly two pieces

  bool valid() const { return problem == Problem::None; }
  // The line the list reader logs for an invalid text.
  std::string_view ProblemLine() const;
  static JumpText Parse(const host::Value& field);
};

// A task record read from the wire, with what its jump text said.
struct TaskRecord {
  TaskData task;
  JumpText::Problem jumpProblem = JumpText::Problem::None;
};

// The nested records of a list packet: keys "_0" to "_<count>" of the holder (count + 1 keys,
// the packet's `count` read as a number), in order, absent keys skipped.
std::vector<PacketReader> CountedRecords(const PacketReader& packet, std::string_view holder);

// The records of a task-list packet: keys "_0" to "_<count>" of reqStucts, in order, absent
// keys skipped; every record read, whatever its jump text says.
std::vector<TaskRecord> ReadTaskRecords(const PacketReader& packet);

}  // namespace paddock
