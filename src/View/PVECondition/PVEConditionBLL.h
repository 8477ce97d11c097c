// The story level's pre-race screen (View_PVECondition): the level's title, map, story text,
// star conditions and best stars. Start runs the level's opening story, asks for the computer
// opponents, seats them in the race room and loads the race map; when the host reports the
// race scene ready (LoadingShowBack) it keeps the player's driver and car hidden for the
// result's podium, lets the loading screen finish, closes itself and begins the race.
#pragma once

#include "Logic/Network.h"
#include "View/PVECondition/PVEConditionModel.h"

namespace paddock {

class PVEConditionBLL : public ScreenOf<PVEConditionModel> {
 public:
  using Id = PVEConditionModel::Id;
  static constexpr const char* kInTeam = "组队中 只能匹配竞技模式";
  static constexpr int kMaxOpponents = 5;  // six seats with the player's

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  void CallBack_Infos(const PacketPtr& packet);
  // The race scene is ready.
  void LoadingShowBack();
  const PVEConditionModel* state() const { return model.get(); }

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  void Init_Conditions();
  void Click_Start();
  void RequestOpponents();
  void FillRoom(const std::vector<host::ThroughAIInfo>& opponents);
  void EnterRace();
};

}  // namespace paddock
