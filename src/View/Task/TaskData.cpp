/*
 * Turns the nested records of a task-list packet into TaskRecord values. ReadTaskRecords asks
 * CountedRecords for one reader per key that is present and hands each to ReadOne, which copies
 * the fields and runs the jump text through JumpText::Parse. A bad jump text does not drop a
 * record: its problem travels beside the task, so the caller decides what to do with it.
 */
#include "View/Task/TaskData.h"

#include <algorithm>

#include "Data/FieldName.h"
#include "Data/GameDataTools.h"

namespace paddock {

namespace F = FieldName;

std::string_view JumpText::ProblemLine() const {
  switch (problem) {
    case Problem::Absent:
      return "jump_Obj is null";
    case Problem::Empty:
      return "tempJump is null or Empty";
    case Problem::NoPiece:
      return "jump length is zero";
    case Problem::None:
      break;
  }
  return "";
}

// "18" gives jump 18 and subId 0, "18_3" gives 18 and 3. With three pieces the first still sets
// jump, but subId stays 0.
JumpText JumpText::Parse(const host::Value& field) {
  JumpText out;
  if (field.isNil()) {
    out.problem = Problem::Absent;
    return out;
  }
  // The key is read as text: a number stands for its digits.
  const std::string text = field.isString() ? field.asString() : field.toDebugString();
  if (text.empty()) {
    out.problem = Problem::Empty;
    return out;
  }
  const std::vector<std::string> pieces = GameDataTools::SplitString(text, "_");
  if (pieces.empty()) {
    out.problem = Problem::NoPiece;
    return out;
  }
  // A first piece that is not a number gives -1 with no problem set, so valid() still holds and
  // callers have to check jump as well.
  out.jump = host::Value(pieces[0]).toInt().value_or(-1);
  if (pieces.size() == 2) out.subId = host::Value(pieces[1]).toInt().value_or(0);
  return out;
}

namespace {

// As the script reads a text field: a missing key is the text "nil".
std::string TextOrNil(const PacketReader& r, std::string_view key) {
  const host::Value& v = r.Raw(key);
  if (v.isNil()) return "nil";
  return v.isString() ? v.asString() : v.toDebugString();
}

TaskRecord ReadOne(const PacketReader& r) {
  TaskRecord out;
  TaskData& t = out.task;
  t.id = r.ToInt(F::id);
  t.status = r.ToInt(F::status);
  t.type = r.ToInt(F::r_type);
  t.cdType = r.ToInt(F::cdType);
  t.cdTime = r.ToInt(F::cdTime);
  t.finishDiam = r.ToInt(F::finishDiam);
  t.condCount = r.ToInt(F::condCount);
  t.rewardCount = r.ToInt(F::rewardCount);
  t.name = TextOrNil(r, F::name);
  t.desc = TextOrNil(r, F::desc);
  t.condIds = r.Ints(F::condIds);
  t.condNames = r.Texts(F::condNames);
  t.progLens = r.Ints(F::progLens);
  t.progs = r.Ints(F::progs);
  const JumpText jump = JumpText::Parse(r.Raw(F::jump));
  out.jumpProblem = jump.problem;
  // After an invalid text this is -1, the value for which FillRow hides the jump control.
  t.jump = jump.jump;
  t.subId = jump.subId;
  t.rewardCategory = TaskData::Quest;
  t.rewardIds = r.Ints(F::rewardIds);
  t.rewardValues = r.Ints(F::rewardValues);
  // The days stay raw host values, cut at kMaxElements; a field that is not a list leaves them
  // empty.
  if (const host::ValueList* days = r.Raw(F::rewardDays).asList()) {
    t.rewardDays.assign(days->begin(), days->begin() + static_cast<std::ptrdiff_t>(std::min(
                                                           days->size(), PacketReader::kMaxElements)));
  }
  return out;
}

}  // namespace

std::vector<PacketReader> CountedRecords(const PacketReader& packet, std::string_view holder) {
  const int64_t count = packet.ToInt(F::count);
  if (count < 0) return {};
  // The last key is included, so a count of 2 probes "_0", "_1" and "_2". The cap comes before the
  // cast, so a huge count cannot be cut to a wrong int.
  return packet.Probe(holder, 0, static_cast<int>(std::min<int64_t>(count, PacketReader::kMaxElements)));
}

std::vector<TaskRecord> ReadTaskRecords(const PacketReader& packet) {
  std::vector<TaskRecord> out;
  std::vector<PacketReader> records = CountedRecords(packet, F::reqStucts);
  out.reserve(records.size());
  for (const PacketReader& r : records) out.push_back(ReadOne(r));
  return out;
}

}  // namespace paddock
