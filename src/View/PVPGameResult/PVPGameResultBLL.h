// The online result: a sixteen-second reveal on real time (podium, experience and season
// bars, rewards, the parts that gained experience, the ranking board), then the next match
// for a single player or a team's captain, a wait for a plain member, or the way back to the
// lobby when the player chose it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "Logic/Network.h"
#include "View/PVPGameResult/PVPGameResultModel.h"
#include "host/Social.h"

namespace paddock {

// One reward of the local player: id (-1 gold, -4 experience, else an item) and count.
struct ResultReward {
  int64_t id = 0;
  int64_t count = 0;
};

// What the board hands to the statistics panel.
struct ResultStatistics {
  std::string ownTime;
  std::string winnerTime;
  int64_t ownRank = 0;
  int64_t winnerId = 0;
  bool winnerRobot = false;
};

class PVPGameResultBLL : public ScreenOf<PVPGameResultModel> {
 public:
  enum Button {
    close = 1,
    back = 11,
    next = 12,
    window_close = 21,
    praise = 41,
    add_friend = 42,
    add_back_friend = 43
  };
  static constexpr const char* kOwner = "PVPGameResultBLL";
  static constexpr const char* kIntroEnter = "Story_Switch001_Enter";
  static constexpr const char* kIntroExit = "Story_Switch001_Exit";
  static constexpr const char* kStage2Season = "View_PVPGameResult_2";
  static constexpr const char* kStage2NoSeason = "View_PVPGameResult_2_2";
  static constexpr const char* kPropClip = "View_PVPGameResult_2_1";
  static constexpr const char* kPartClip = "View_PVPGameResult_3_1";
  static constexpr const char* kMemberWaits = "队长尚未开启下一局，稍等一会";
  static constexpr const char* kBackTitle = "提示";
  static constexpr const char* kBackText = "现在返回大厅，则不能继续下一局了";
  static constexpr int kStartCount = 16;
  static constexpr double kRevealSeconds = 0.1;

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  const PVPGameResultModel* state() const { return model.get(); }

  // Draws the reward grid (the board hands the local player's rewards).
  static void DrawProps(PVPGameResultModel& m, const std::vector<ResultReward>& rewards);
  // Fills the local player's and the winner's statistics texts and the rank badge.
  static void DrawStatistics(PVPGameResultModel& m, const ResultStatistics& s);
  // The podium builder's completion: the count starts with the next tick.
  void StartTime(PodiumAnimations animations);
  // Fired through CallResultToSeaching when the captain starts the next search.
  void PassiveSearchingMatch();
  // The friend-application answer of a board row or podium plate.
  void ParseRespones(int64_t appliedId, host::FriendApplyResponseType answerType);

 protected:
  void Init_Param() override;
  void OnDestroy() override;

 private:
  void IntroEnd();
  void BuildAll();
  void Tick();
  void Step(int count);
  void DrawBars();
  bool SeasonOn() const;
  void Click_Back();
  void ConfirmBack();
  void GoBack();
  void NextMatch();
  void Click_AddFriend(const host::ScriptFramework_Controller& controller);
};

}  // namespace paddock
