// The map challenge result (View_MapChallengeResult). After a ranked run it commits the lap
// time, shows this run's and the best time and the rewards, and fills the host's race score
// record; close goes back through the lobby to the map challenge, which shows the rank change
// first. After a ghost replay it shows its ghost panel and goes back to the replayed map.
#pragma once

#include "Logic/Network.h"
#include "Logic/PacketReader.h"
#include "View/MapChallengeResult/MapChallengeResultModel.h"

namespace paddock {

class MapChallengeResultBLL : public ScreenOf<MapChallengeResultModel> {
 public:
  using Id = MapChallengeResultModel::Id;
  static constexpr const char* kRewardClip = "View_PVPGameResult_2_1";
  static constexpr const char* kOwner = "PVPGameResultBLL";

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  void CallBack_Rank(const PacketPtr& packet);
  const MapChallengeResultModel* state() const { return model.get(); }

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  void Receive_Commit(const PacketReader& r);
  void Receive_Reward(const PacketReader& r);
  void Click_Close();
};

}  // namespace paddock
