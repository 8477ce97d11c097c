// The map challenge screen's controls, picked from the object list in this order: the close
// and start buttons, the period's start and end labels, the map grid, the map item prefab
// (with "Label_Name", "Texture_Icon", "Stars" and its star prefab "Star", and the marks
// "Mark_Select" and "Mark_Unselect"), the map check group, the ticket and pool labels, the
// leaderboard's scroll panel, the rows' parent, the row prefab, the empty label, and the own
// entry (its panel, name, time, map and rank, share, expected reward and play count labels);
// and the screen's state.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Draw.h"
#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Other/PublicBaseLowHigh.h"
#include "host/Popups.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

// One leaderboard row, as the host's RankItemVo keeps it.
struct RankItemVo {
  int64_t rankPlayerId = 0;
  std::string rankPlayerName;
  int64_t rankScore = 0;  // milliseconds
  int sex = host::SexMale;
  std::string avatar;
  int64_t rankIndex = 0;  // from 1
  int64_t playerLevel = 0;
  std::string appearString;
  int64_t appearIndex = 1;
  int64_t playShadowTime = 0;
  std::optional<int64_t> qualifyRank;
};

class MapChallengeModel : public Model {
 public:
  MapChallengeModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                    const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum Id { close = 1, challenge_start = 12, prefab_map = 15, prefab_play_shadow = 99 };
  static constexpr int kRows = 50;
  static constexpr double kRowStep = 92;
  static constexpr double kMapStep = 214;
  static constexpr double kStarStep = 32;
  static constexpr int kDragRows = 4;
  static constexpr int64_t kTicketTemplate = 1;
  static constexpr int64_t kMaxTickets = 999;

  // A leaderboard row object and its parts.
  struct Row {
    host::GameObjectPtr root;
    host::UITexture* head = nullptr;
    host::UISprite* sexMark = nullptr;
    host::UILabel* name = nullptr;
    host::UITexture* levelBadge = nullptr;
    host::UILabel* levelText = nullptr;
    host::UILabel* rank = nullptr;
    host::UISprite* medal = nullptr;
    host::UILabel* share = nullptr;
    host::UILabel* time = nullptr;
    host::GameObject* play = nullptr;
    host::UILabel* playCount = nullptr;
    host::GameObject* noShadow = nullptr;
  };

  host::UILabel* labelStart = nullptr;
  host::UILabel* labelEnd = nullptr;
  host::GameObject* gridMaps = nullptr;
  host::GameObject* prefabMap = nullptr;
  host::CheckedBox* checkMaps = nullptr;
  host::UILabel* labelTickets = nullptr;
  host::UILabel* labelPool = nullptr;
  host::GameObject* panelRank = nullptr;
  host::GameObject* rootRows = nullptr;
  host::GameObject* prefabRow = nullptr;
  host::UILabel* labelEmpty = nullptr;
  host::GameObject* panelOwn = nullptr;
  host::UILabel* ownName = nullptr;
  host::UILabel* ownTime = nullptr;
  host::UILabel* ownMapRank = nullptr;
  host::UILabel* ownShare = nullptr;
  host::UILabel* ownReward = nullptr;
  host::UILabel* ownPlayCount = nullptr;

  // State.
  int64_t mapId = 0;
  int64_t mapIndex = 0;
  std::optional<host::MapRecord> mapRecord;
  std::optional<int32_t> openRow;  // the selected map's open map_challenge row
  int64_t cost = 0;
  int64_t tickets = 0;
  int64_t pool = 0;
  std::string startDate, startTime, endDate, endTime;
  bool noChallenge = false;
  bool alone = false;
  MapChallengeWindow window;
  std::vector<host::MapRecord> maps;                                  // the map list, zero-based
  std::map<std::string, std::map<int64_t, RankItemVo>> leaderboards;  // map id as text -> rank -> row
  std::array<Row, kRows> rows;
  std::vector<host::GameObjectPtr> mapItems;
  int64_t ghostPlayer = 0;
  int64_t ownPlayCountValue = 0;
  std::unique_ptr<PublicBaseLowHigh> backdrop;
  Subscription callback;
};

}  // namespace paddock
