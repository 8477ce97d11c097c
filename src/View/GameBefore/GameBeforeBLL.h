// The pre-race showcase (View_GameBefore): builds every racer's driver and car, fills the
// racer cards, reports ready, takes over the pre-race camera rig, shows the racers in two
// groups of three (server seats 1-3, then 4-6) with likes between the players, and starts the
// race. The drivers and cars it builds stay, hidden under the race scene's manager root, for
// the finish camera and the result podium.
#pragma once

#include <cstdint>
#include <string>

#include "Framework/Screen.h"
#include "View/GameBefore/GameBeforeModel.h"
#include "host/Models.h"

namespace paddock {

class GameBeforeBLL : public ScreenOf<GameBeforeModel> {
 public:
  static constexpr const char* kViewName = "View_GameBefore";
  static constexpr const char* kOwner = "GameBeforeBLL";
  enum Step { Open = 0, Part1 = 1, Part2 = 2, Close = 3, Over = 4 };

  // The rig and the showcase light from the race entry.
  void SetDestroyLast(host::GameObjectPtr rig, host::GameObjectPtr light);
  // One step of the show; each chains the next.
  void SetAnimationByIndex(int step);
  // Releases the showcase and starts the current race.
  void ShowRaceCamera();
  // A like in the room (sender, receiver).
  void OnGetLittleLovePoints(int64_t senderId, int64_t receiverId);
  void PollLikes();

  // The pair key of a like.
  static std::string PairKey(int64_t senderId, int64_t receiverId);

  const GameBeforeModel* state() const { return model.get(); }

 protected:
  void OnInit() override;
  void OnDestroy() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 private:
  void RoleLoaded(host::ActorView* figure, int64_t seat);
  void CarLoaded(const host::GameObjectPtr& car, int64_t seat);
  void CheckReady();
  void FillCards();
  void ShowGroup(int first, bool show, bool pose);
  void Like(int64_t seat, bool secondForm);
  double ClipLength(host::Animation* anim, const std::string& clip) const;
  void PrepareClips();
  void ReleaseTextures();
  // Hides the kept drivers and cars under the race scene's manager root; returns that root.
  host::GameObject* KeepModels();
  const GameBeforeModel::Card* CardOf(int64_t seat) const;
};

}  // namespace paddock
