// The story level's result (View_PVEGameResult), opened by the server's score reply: it
// updates the career progress and opens the next level, shows the conditions the race met,
// the rewards and the podium, plays the one-time car reward, and on close runs the story
// bound to finishing the level and returns to the chapter screen.
#pragma once

#include "Logic/Network.h"
#include "Logic/PacketReader.h"
#include "View/PVEGameResult/PVEGameResultModel.h"

namespace paddock {

class PVEGameResultBLL : public ScreenOf<PVEGameResultModel> {
 public:
  using Id = PVEGameResultModel::Id;

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  const PVEGameResultModel* state() const { return model.get(); }

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  void Parse_Score(const PacketPtr& packet);
  void UpdateProgress(const PacketReader& r);
  void Draw_Conditions();
  void Draw_Rewards();
  void Show_RewardCar();
  void Click_Close();

  bool leaving_ = false;  // the way back has started: later taps are dropped
};

}  // namespace paddock
