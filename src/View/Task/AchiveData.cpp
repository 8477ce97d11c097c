/*
 * Turns achievement list and status packets into plain records and works out a stage's progress
 * ratio. Both readers walk the entries CountedRecords yields and keep no state between calls, so
 * the output follows the order of those entries.
 */
#include "View/Task/AchiveData.h"

#include <algorithm>

#include "Data/FieldName.h"
#include "View/Task/TaskData.h"

namespace paddock {

namespace F = FieldName;

double AchiveData::Ratio() const {
  if (achiveItem_ProgLen == 0) return 0;
  // Both sides become doubles before the division, so 3 of 4 gives 0.75 where whole numbers would
  // give 0. Nothing caps the result: 6 of 4 gives 1.5.
  return static_cast<double>(achiveItem_Prog) / static_cast<double>(achiveItem_ProgLen);
}

namespace {

// A text key: a number stands for its digits; an absent key keeps the default.
std::string TextOf(const PacketReader& r, std::string_view key, const std::string& def) {
  const host::Value& v = r.Raw(key);
  if (v.isNil()) return def;
  return v.isString() ? v.asString() : v.toDebugString();
}

}  // namespace

std::vector<AchiveData> ReadAchiveRecords(const PacketReader& packet) {
  std::vector<AchiveData> out;
  std::vector<PacketReader> records = CountedRecords(packet, F::Achive_ReqStucts);
  out.reserve(records.size());
  for (const PacketReader& r : records) {
    AchiveData a;
    a.achiveItem_Id = r.ToInt(F::Achive_id);
    a.achiveItem_Status = r.ToInt(F::Achive_status);
    a.achiveItem_Name = TextOf(r, F::Achive_name, a.achiveItem_Name);
    a.achiveItem_Desc = TextOf(r, F::Achive_desc, a.achiveItem_Desc);
    a.achiveItem_AchiType = r.ToInt(F::Achive_achiType);
    a.achiveItem_Star = r.ToInt(F::Achive_star);
    a.achiveItem_ProgLen = r.ToInt(F::Achive_progLen);
    a.achiveItem_Prog = r.ToInt(F::Achive_prog);
    a.rValue = r.ToInt("rValue", a.rValue);
    // Kept apart from rId, because an absent key leaves the default -2 there and the value alone
    // would not show that nothing was sent.
    a.rIdSent = r.Has("rId");
    a.rId = r.ToInt("rId", a.rId);
    a.title = TextOf(r, "title", a.title);
    out.push_back(std::move(a));
  }
  return out;
}

std::vector<AchiveStatus> ReadAchiveStatus(const PacketReader& packet) {
  std::vector<AchiveStatus> out;
  std::vector<PacketReader> records = CountedRecords(packet, F::Achive_ReqStatusStucts);
  out.reserve(records.size());
  for (const PacketReader& r : records) {
    AchiveStatus s;
    s.id = r.ToInt(F::Achive_id);
    // Raw with toInt yields an optional, so a missing status or progress stays empty instead of
    // becoming a number that would pass for a sent value.
    s.status = r.Raw(F::Achive_status).toInt();
    s.prog = r.Raw(F::Achive_prog).toInt();
    out.push_back(s);
  }
  return out;
}

}  // namespace paddock
