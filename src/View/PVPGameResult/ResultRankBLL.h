// The online result's ranking board: one row per racer still in the race at its end, the
// local player's side, the winners for the podium, the podium name plates (players who left
// filling empty plates), likes between racers, friend applications, the local player's
// statistics and rewards, and the racers saved as recent opponents. Its rows are revealed
// one by one from count 5 of the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Logic/Network.h"
#include "host/Engine.h"
#include "host/Script.h"
#include "host/Ui.h"
#include "host/Value.h"

namespace paddock {

class PVPGameResultModel;

struct ResultRankState {
  PVPGameResultModel* model = nullptr;
  int64_t ownId = 0;
  std::vector<int64_t> teamMy;     // the local player's side
  std::vector<int64_t> teamOther;  // everyone else on the board
  struct Row {
    host::GameObjectPtr object;
    host::Animation* clip = nullptr;
  };
  std::map<int, Row> rows;  // by reveal index
  std::vector<host::GameObjectPtr> allRows;
  struct Like {
    int praise_num = 0;
    host::GameObject* praise = nullptr;
    host::GameObject* praise_ok = nullptr;
    host::UILabel* praise_label = nullptr;
  };
  std::map<int64_t, Like> likes;
  int countPlay = 6;
  struct Dropout {
    int64_t p_id = 0;
    std::string p_name;
    int64_t p_team = 0;
  };
  std::vector<Dropout> dropouts;
  bool isSingleReplenish = false;
  bool isTeamReplenish = false;
  int countReplenish = 0;
  std::vector<std::string> plateNames;  // by plate, "" when empty
};

namespace ResultRankBLL {

inline constexpr const char* kRevealClip = "View_PVPGameResult_Bang";
inline constexpr const char* kBannerOwn = "UI5_rank_banner_bg_select";
inline constexpr const char* kBannerOther = "UI5_rank_banner_bg";
inline constexpr const char* kNotFinished = "未完成";
inline constexpr const char* kSelfPraise = "不能给自己点赞";
inline constexpr const char* kMatePraise = "不能给队友点赞";
inline constexpr const char* kNoTeam = "===============没有队伍 但是进入了队伍的判断==数据错误=======";
inline constexpr double kRowHeight = 93;

// Where a board row's collector holds its parts.
enum RowPart : size_t {
  kRowHead = 0,
  kRowLevel = 1,
  kRowRank = 2,
  kRowMedal = 3,
  kRowSex = 4,
  kRowName = 5,
  kRowTime = 6,
  kRowBanner = 7,
  kRowWinMark = 8,
  kRowLike = 9,
  kRowLiked = 10,
  kRowLikeCount = 11,
  kRowAddFriend = 12,
  kRowFriendMark = 13,
};
// Where a podium plate's collector holds its parts.
enum PlatePart : size_t { kPlateName = 0, kPlateAddFriend = 1, kPlateFriendMark = 2 };

ResultRankState& State();

void InitData(PVPGameResultModel& model);
// Builds the board from the race-end record and hands the rewards to the reward grid (an
// empty list without a record).
void Parse_Data(const host::Value& pack);
// One reveal step; the result calls it every 0.1 s from count 5 with 1, 2, 3, ...
void RankAnimation(int index);
void ClickPraise(const host::ScriptFramework_Controller& control);
// The like notices (kept in GameFinished's ResultPraiseData while the result is up).
void ParseResponesPraise(const PacketPtr& notice);
// Empties the like records and the rows.
void Close();

}  // namespace ResultRankBLL
}  // namespace paddock
