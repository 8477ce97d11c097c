// One leaderboard row, and the two list replies read into rows. A field whose list the reply
// lacks, or whose list has no entry for the row, is left without a value (vip keeps 0);
// fields a reply kind does not fill keep their defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Logic/PacketReader.h"
#include "host/Models.h"

namespace paddock {

struct RankingData {
  template <class T>
  using Field = std::optional<T>;
  Field<int64_t> rankPlayerId = 0;
  int64_t rankType = 0;
  int64_t rankIndex = 0;
  Field<int64_t> rankScore = 0;
  Field<int64_t> rankSegmentId = 0;
  Field<std::string> rankPlayerName = std::string();
  Field<int64_t> rankLevel = 0;
  Field<int64_t> sex = host::SexMale;
  int64_t vip = 0;
  Field<int64_t> logoId = 0;
  Field<int64_t> svipGrade = 0;
  Field<int64_t> svipLevel = 0;
  Field<int64_t> rankFereId = 0;
  Field<std::string> rankFereName = std::string();
  int64_t vip2 = 0;
  Field<int64_t> rankFereSex = host::SexMale;
  Field<std::string> avatar = std::string();
  Field<int64_t> fereSvipGrade = 0;
  Field<int64_t> fereSviplevel = 0;
  Field<int64_t> qualifyRank = 1;
  Field<std::string> appearString = std::string();
  Field<int64_t> appearIndex = 1;
};

// A list reply: the first place, the own place and its change when the reply has them, and
// the rows in reply order (never more than the page asked for).
struct RankingList {
  int64_t startRank = 0;
  std::optional<int64_t> roleRank;
  std::optional<int64_t> rankUp;
  std::vector<RankingData> rows;
};

// RANK_ListRankOK: "count" rows of the reply's rank type.
RankingList ReadRankList(const PacketReader& reply, size_t pageSize);
// QUALIFYING_ResponseRankList: one row per entry of "ids", rank type 200.
RankingList ReadQualifyingList(const PacketReader& reply, size_t pageSize);

}  // namespace paddock
