/*
 * Turns the two kinds of list reply into a RankingList, building row i from entry i of the reply's
 * parallel lists. Head reads the start place, own rank and change, Common fills the fields both
 * kinds share, and each reader adds its own. Lists keeps what it has read, so a list is fetched
 * once per reply and not once per row. A missing or short list leaves fields empty and does not
 * drop the row.
 */
#include "View/Ranking/RankingData.h"

#include <algorithm>
#include <string_view>

#include "Data/FieldName.h"
#include "View/Ranking/RankingModel.h"

namespace paddock {

namespace {

namespace F = FieldName;

// The reply's parallel lists, read once each.
class Lists {
 public:
  // Only a reference is kept, so the reply must outlive this object.
  explicit Lists(const PacketReader& reply) : reply_(reply) {}

  // Entry i of the list as a number: none when the list is missing or has no such entry.
  void Int(std::string_view key, size_t i, std::optional<int64_t>& field) { field = Entry(key, i).toInt(); }
  void Text(std::string_view key, size_t i, std::optional<std::string>& field) {
    // Texts as they came, numbers and flags as the script prints them.
    const host::Value& v = Entry(key, i);
    if (v.isString() || v.isNumber() || v.isBool()) {
      field = v.toDebugString();
    } else {
      field.reset();
    }
  }
  size_t Length(std::string_view key) { return Of(key).size(); }

 private:
  // The reference lasts only until another key is read, since adding an entry may move the stored
  // ones. Entry and Length use it at once.
  const std::vector<host::Value>& Of(std::string_view key) {
    for (auto& [k, values] : read_)
      if (k == key) return values;
    read_.emplace_back(std::string(key), reply_.Values(key));
    return read_.back().second;
  }
  const host::Value& Entry(std::string_view key, size_t i) {
    const std::vector<host::Value>& values = Of(key);
    return i < values.size() ? values[i] : host::NilValue();
  }

  const PacketReader& reply_;
  std::vector<std::pair<std::string, std::vector<host::Value>>> read_;
};

// Keeps an absent key apart from 0: a rank_up of 0 shows the no-change text, while an absent one
// leaves the label alone.
std::optional<int64_t> Present(const PacketReader& reply, std::string_view key) {
  return reply.Has(key) ? reply.Raw(key).toInt() : std::nullopt;
}

RankingList Head(const PacketReader& reply) {
  RankingList list;
  list.startRank = reply.ToInt(F::start_rank);
  list.roleRank = Present(reply, "role_rank");
  list.rankUp = Present(reply, "rank_up");
  return list;
}

// What both reply kinds fill alike.
void Common(Lists& l, size_t i, RankingData& row) {
  l.Int("ids", i, row.rankPlayerId);
  l.Text("names", i, row.rankPlayerName);
  l.Int("scores", i, row.rankScore);
  l.Int("sexs", i, row.sex);
  l.Int("levels", i, row.rankLevel);
  l.Text("avatars", i, row.avatar);
  l.Int("nobleGrades", i, row.svipGrade);
  l.Int("nobleLevels", i, row.svipLevel);
  l.Text(F::appearStrings, i, row.appearString);
  l.Int(F::appearIndexs, i, row.appearIndex);
}

// The sign is tested before the cast, as a negative count would become a huge unsigned number.
// With a page size of 100, 250 gives 100 and -1 gives 0.
size_t Capped(int64_t count, size_t pageSize) {
  return count <= 0 ? 0 : std::min(static_cast<size_t>(count), pageSize);
}

}  // namespace

RankingList ReadRankList(const PacketReader& reply, size_t pageSize) {
  RankingList list = Head(reply);
  const int64_t type = reply.ToInt(F::rank_type);
  Lists l(reply);
  // The count is the reply's own figure, so rows beyond the end of a list are still made, with
  // that field empty.
  const size_t n = Capped(reply.ToInt(F::count), pageSize);
  list.rows.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    RankingData row;
    row.rankType = type;
    // Places follow from the position: a start of 101 puts entry 4 at place 105.
    row.rankIndex = list.startRank + static_cast<int64_t>(i);
    Common(l, i, row);
    std::optional<int64_t> vip;
    l.Int("vips", i, vip);
    row.vip = vip.value_or(0);
    l.Int("fereIds", i, row.rankFereId);
    l.Text("fereNames", i, row.rankFereName);
    l.Int("fereSexs", i, row.rankFereSex);
    l.Int("fereNobleGrades", i, row.fereSvipGrade);
    l.Int("fereNobleLevels", i, row.fereSviplevel);
    if (type == RankingModel::typeGuild) l.Int("logos", i, row.logoId);
    if (type == RankingModel::type1001) l.Int("qualifyRanks", i, row.qualifyRank);
    list.rows.push_back(std::move(row));
  }
  return list;
}

RankingList ReadQualifyingList(const PacketReader& reply, size_t pageSize) {
  RankingList list = Head(reply);
  Lists l(reply);
  // Here the length of the ids list sets the number of rows, not a count field.
  const size_t n = Capped(static_cast<int64_t>(l.Length("ids")), pageSize);
  list.rows.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    RankingData row;
    row.rankType = RankingModel::typeQualifying;
    row.rankIndex = list.startRank + static_cast<int64_t>(i);
    Common(l, i, row);
    l.Int("ranks", i, row.rankSegmentId);
    list.rows.push_back(std::move(row));
  }
  return list;
}

}  // namespace paddock
