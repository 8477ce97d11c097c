// The map challenge (View_MapChallenge): the open period, the open maps, the selected map's
// leaderboard with each rank's share of the prize pool and the ghosts to replay, the player's
// own entry with its expected reward, and the tickets. It starts a ranked run (buying tickets
// through the quick-buy dialog when short) or a ghost replay by building the race room and
// loading the map; back from a ranked run the rank-change effect shows first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Logic/Network.h"
#include "Logic/PacketReader.h"
#include "View/MapChallenge/MapChallengeModel.h"

namespace paddock {

class MapChallengeBLL : public ScreenOf<MapChallengeModel> {
 public:
  using Id = MapChallengeModel::Id;
  static constexpr const char* kNoPeriod = "不在地图挑战期限内 请稍后参加挑战";
  static constexpr const char* kPeriodOver = "本期地图挑战已结束 请稍后参加挑战";
  static constexpr const char* kTeamRun = "处于组队状态 不能参与地图挑战";
  static constexpr const char* kTeamGhost = "处于组队状态 不能播放影子";
  static constexpr const char* kStartRefused = "进入挑战地图失败";
  static constexpr const char* kNobody = "无人上榜";
  static constexpr const char* kOwner = "MapChallengeBLL";

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  void CallBack_Rank(const PacketPtr& packet);
  // The share in percent of a rank on the selected map (0 past rank 10 or without an open row).
  int64_t Share(int64_t rank) const;
  // The pool times the rank's share over 100, rounded down.
  int64_t ExpectedReward(int64_t rank) const;
  const MapChallengeModel* state() const { return model.get(); }

  // What the opener handed over (MapChallengeParams, or the same keys loose).
  struct Entry {
    bool isShadowsRace = false;
    bool isMapChallengeEnd = false;
    std::optional<host::RaceScoreData> raceData;  // none: the run's commit never came back
  };

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  void ChooseMap(const Entry& entry);
  void MakeRows();
  void RequestShadows();
  void OnShadowsData();
  void RequestRankList();
  void Receive_ChallengeInfo();
  void Receive_BestScore(const PacketReader& r);
  void Receive_RankList(const PacketReader& r);
  void Receive_StartChallenge(const PacketReader& r);
  void DrawRows();
  void DrawOwn(int64_t playCount);
  void LookUpCost();
  void ShowTickets();
  void Select(host::GameObject* item);
  void Click_Map(const host::ScriptFramework_Controller& controller);
  void Click_Start();
  void Click_PlayShadow(const host::ScriptFramework_Controller& controller);
  void StartShadowsGame(const host::Value& ghost, const host::Value& playerId, const host::Value& mapId);
  void LoadRace(int64_t mapId, const host::MapRecord& map);
  void Click_Close();
};

}  // namespace paddock
