// The loading screen: a full-screen cover over scene changes. Its bar runs on its own
// 0.05-second real-time ticker (1 per tick to 60, 0.5 to 80, then it waits), it shows a tip
// and the coming mode and, before an online race, the race card (map, stars, the room's
// drivers and the map's best record). A closing request plays a 20-tick wipe, calls the
// opener back and closes the screen through the facade.
#pragma once

#include <string>

#include "Framework/GameLibTypes.h"
#include "Framework/Screen.h"
#include "View/Loading/LoadingModel.h"

namespace paddock {

class LoadingBLL : public ScreenOf<LoadingModel>, public LoadingScreenRole {
 public:
  static constexpr const char* kOwner = "LoadingBLL";

  // Starts the closing phase; the newest request's callback wins.
  void PrepareRelease(BoxCallback callback, const host::Value& userData) override;
  // Starts the closing phase with no callback, unless a closing request started it.
  void GiveWay() override;
  // One tick of the bar (the ticker calls it).
  void Update();

  // Read back.
  const LoadingModel* state() const { return model.get(); }

 protected:
  void OnInit() override;
  void OnDestroy() override;
  bool PlaysClickSound() const override { return false; }

 private:
  void LoadingText();
  void RaceCard();
  void DrawCard(LoadingModel::Card& card, int64_t playerId, const std::string& name, int64_t level, int sex,
                const std::string& avatar, const std::string& appearString, int64_t appearIndex, int64_t rank,
                host::GameObject& frameParent);
  void UnloadUnusedAssets();
};

}  // namespace paddock
