// Controls and state of the online result. Control list:
//   0 victory backdrop, 1 failure backdrop, 2 English title, 3 Chinese title, 4 the count,
//   5-7 stage groups 1-3 (6 carries its own clip player),
//   8-10 experience bar (numbers, level, slider), 11-13 season bar (numbers, level, slider),
//   14 reward grid, 15 reward item (its list: icon, name, count),
//   16-17 the parts' row grids, 18 the seventh part slot, 19 part item (its list: stars 1-5,
//   name, experience text, bar, icon, quality frame),
//   20-21 white backdrops 1-2, 22-26 the winner's statistics (time, top speed, average speed,
//   big nitro boosts, collisions), 27-31 the local player's, 32 the local rank badge,
//   33 ranking board, 34 its grid, 35 board row (its list: head, level, rank, medal, sex, name,
//   time, banner, winning-team mark, like button, like-done mark, like count, add-friend
//   button, friend mark), 36 board backdrop, 37-39 podium name plates 1-3 (their lists: name,
//   add-friend mark, friend mark), 40 names group, 41 back button, 42 intro clip player,
//   43 close, 44 next.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "Tools/ReplyWatch.h"
#include "Tools/TimeCounter.h"
#include "View/PVPGameResult/GameFinishedPodium.h"
#include "host/Engine.h"
#include "host/Ui.h"

namespace paddock {

class PVPGameResultModel : public Model {
 public:
  PVPGameResultModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                     const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  static constexpr host::Color kDarkBlue{0.09, 0.23, 0.49, 1};  // the host's ColorCustom.DarkBlue

  host::GameObject* objVictory = nullptr;
  host::GameObject* objFail = nullptr;
  host::UILabel* labelTitleEn = nullptr;
  host::UILabel* labelTitleCn = nullptr;
  host::UILabel* labelTime = nullptr;
  std::array<host::GameObject*, 3> objStage{};
  host::Animation* animStage2 = nullptr;
  host::UILabel* labelExpNum = nullptr;
  host::UILabel* labelExpLevel = nullptr;
  host::UISlider* sliderExp = nullptr;
  host::UILabel* labelSeasonNum = nullptr;
  host::UILabel* labelSeasonLevel = nullptr;
  host::UISlider* sliderSeason = nullptr;
  host::GameObject* objPropGrid = nullptr;
  host::GameObject* objPropItem = nullptr;
  std::array<host::GameObject*, 2> objPartGrid{};
  host::GameObject* objPartSlot7 = nullptr;
  host::GameObject* objPartItem = nullptr;
  std::array<host::GameObject*, 2> objWhite{};
  std::array<host::UILabel*, 5> labelWinner{};
  std::array<host::UILabel*, 5> labelMine{};
  host::UISprite* spriteRank = nullptr;
  host::GameObject* objRank = nullptr;
  host::GameObject* objRankGrid = nullptr;
  host::GameObject* objRankItem = nullptr;
  host::GameObject* objRankBack = nullptr;
  std::array<host::GameObject*, 3> objPlates{};
  host::GameObject* objNames = nullptr;
  host::GameObject* btnBack = nullptr;
  host::Animation* animIntro = nullptr;

  // The count and the board's row reveal.
  int iTime = 16;
  bool isRun = false;
  TimeCounter::Handle iSecondKey;
  // The screen lives on the server's answers and pushes (likes, team, the next match): a link
  // lost while it shows ends in the network-error box.
  PushWatch linkWatch;
  bool isRunMs = false;
  int indexMs = 1;
  TimeCounter::Handle iSecondKeyMs;
  TimeCounter::Handle introKey;

  bool teamMode = false;
  bool isBack = false;
  std::vector<int64_t> winData;  // the winners in podium order
  int roleCount = 1;
  PodiumPlaces podium;
  bool podiumBuilt = false;
  PodiumAnimations playerAnimation;
  int64_t expGet = 0;
  bool isHaveParts = false;
  struct Animations {
    std::vector<host::Animation*> animProp;
    std::vector<host::Animation*> animPart;
  };
  Animations tableAnimations;
  // Add-friend controls of a player: the row's button and friend mark, the plate's.
  struct FriendControls {
    host::GameObject* rowAdd = nullptr;
    host::GameObject* rowFriend = nullptr;
    host::GameObject* plateAdd = nullptr;
    host::GameObject* plateFriend = nullptr;
  };
  std::map<int64_t, FriendControls> tableObjFriend;
  host::Value pack;
  std::vector<host::GameObjectPtr> propItems;
  std::vector<host::GameObjectPtr> partItems;
};

}  // namespace paddock
