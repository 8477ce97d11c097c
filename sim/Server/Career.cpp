/*
 * Answers story career and map challenge requests. Most replies are filled from the adjustable
 * values in CareerServer, while two handlers change state kept elsewhere: Score advances the
 * progress in LoginServer, and Commit enters runs into the rankings of LobbyServer. AddPlayTimes
 * also counts into those rankings. The handlers read numbers through Field, so a missing one
 * counts as 0 instead of failing the request.
 */
#include "sim/Server/Career.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "sim/Server/Lobby.h"
#include "sim/Server/Login.h"
#include "sim/SimNetModels.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

// The caller passes the field names because the level details and the score reply name the same
// three values differently.
host::Value Items(const std::vector<CareerServer::Item>& items, std::string_view id, std::string_view count,
                  std::string_view valid) {
  host::ValueList list;
  for (const auto& item : items) {
    auto p = host::NetPacket::New();
    p->SetFieldInt(id, item.templateId);
    p->SetFieldInt(count, item.count);
    p->SetFieldInt(valid, item.validDate);
    list.push_back(host::Value(p));
  }
  return host::Value(list);
}

// A missing packet, an absent field and text that is no number all read as 0, while text such as
// "12" reads as 12.
int64_t Field(const ServerRequest& req, std::string_view name) {
  return req.packet ? req.packet->GetField(name).toInt().value_or(0) : 0;
}

void LevelInfo(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<CareerServer>();
  auto p = host::NetPacket::New();
  // The section and level are echoed from the request; the other details come from the state and
  // are the same for each level.
  p->SetFieldInt(F::SectionID, Field(req, F::SectionID));
  p->SetFieldInt(F::LevelID, Field(req, F::LevelID));
  p->SetFieldInt(F::MapLap, st.mapLap);
  p->SetFieldInt(F::PVEStamina, st.stamina);
  p->SetField(F::CondStar, st.condStar);
  p->SetFieldInt(F::RaceTimes, 0);
  p->SetFieldInt(F::MaxTimes, st.maxTimes);
  p->SetField(F::items, Items(st.levelItems, F::templateID, F::count, F::validDate));
  out.Send(P::MAIN_PVE, P::PVE_ResponseLevelInfo, p, st.delay);
}

void Opponents(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<CareerServer>();
  host::ValueList robots;
  // Driver 1 gets player id 600001, robot id 101 and sex 1, driver 2 gets 600002, 102 and sex 2,
  // and so on. With a count of 0 the list goes out empty.
  for (int i = 1; i <= st.opponents; ++i) {
    auto r = host::NetPacket::New();
    r->SetFieldInt(F::playerId, 600000 + i);
    r->SetField(F::playerName, "电脑车手" + std::to_string(i));
    r->SetFieldInt(F::sex, i % 2 ? 1 : 2);
    r->SetField(F::appearString, "");
    r->SetFieldInt(F::robotId, 100 + i);
    r->SetFieldInt(F::CarId, 300);
    robots.push_back(host::Value(r));
  }
  auto p = host::NetPacket::New();
  p->SetField(F::robotList, host::Value(robots));
  out.Send(P::MAIN_PVE, P::PVE_ResponseAI, p, st.delay);
}

// A won level moves the progress on when it is the level to play next.
void Score(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<CareerServer>();
  auto& login = server.State<LoginServer>();
  const int64_t kind = Field(req, "kind"), chapter = Field(req, F::SectionID), level = Field(req, F::LevelID);
  const int64_t stars = Field(req, F::PVEStar);
  // Logged before any check, so reports with no stars are kept too.
  st.scoreReports.push_back({kind, chapter, level, stars, Field(req, "extra")});
  // Levels are counted in one run across chapters, starting at 1. Chapter 1 level 3 has index 3,
  // so it moves the progress on only when starsCleared is 2; replays and levels further ahead
  // leave it alone.
  const int64_t index = (chapter - 1) * LoginServer::kLevels + level;
  if (stars > 0 && index == login.starsCleared + 1) ++login.starsCleared;
  // This has to follow the increment, or the stars of a level just cleared for the first time
  // would not be stored. Levels beyond the progress are left out.
  if (stars > 0 && index <= login.starsCleared) {
    auto& kept = login.levelStars[chapter * 10 + level];
    // A replay can raise the stored stars but not lower them.
    kept = std::max(kept, stars);
  }
  // Read after the progress has moved, so the reply names the level to play next and not the one
  // just reported.
  const auto [section, next] = login.Next();
  auto p = host::NetPacket::New();
  p->SetFieldInt("Id", login.playerId);
  p->SetFieldInt(F::rankRace_Gold, st.gold);
  p->SetFieldInt(F::rankRace_Exp, st.exp);
  // Keyed by the level that was played: chapter 1 level 2 looks up 12. Without an entry the items
  // field is left off.
  if (auto it = st.scoreItems.find(chapter * 10 + level); it != st.scoreItems.end())
    p->SetField(F::items, Items(it->second, F::rank_templateId, F::rank_count, F::rank_valiDate));
  p->SetFieldInt(F::GiftStatus, 0);
  p->SetFieldInt(F::PVEStar, stars);
  p->SetFieldInt(F::SectionID, section);
  p->SetFieldInt(F::LevelID, next);
  p->SetFieldInt(F::CurrentSection, section);
  p->SetFieldInt(F::CurrentLevel, next);
  out.Send(P::MAIN_PVE, P::PVE_ResponseScore, p, st.delay);
}

void ChallengeInfo(GameServer& server, const ServerRequest&, Replies& out) {
  out.Send(P::MAIN_RANK, P::RANK_ChallengeInfoBack, host::NetPacket::New(),
           server.State<CareerServer>().delay);
}

void BestScore(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<CareerServer>();
  auto p = host::NetPacket::New();
  // These values come from CareerServer, which Commit does not write to, so a committed run does
  // not change this answer.
  p->SetFieldInt(F::rank_bestMapId, st.bestMapId);
  p->SetFieldInt(F::rank_bestMapScore, st.bestMapScore);
  p->SetFieldInt("ranking", st.bestMapRank);
  out.Send(P::MAIN_RANK, P::RANK_ResponseBestMapScore, p, st.delay);
}

void StartChallenge(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<CareerServer>();
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::rankRace_mode, Field(req, F::rankRace_mode));
  p->SetFieldInt(F::rankRace_mapId, Field(req, F::rankRace_mapId));
  p->SetFieldInt(F::rankRace_map_lap, st.startLap);
  p->SetFieldInt(F::rankRace_result, st.startResult);
  out.Send(P::MAIN_RANK, P::RANK_ResponseStartChallenge, p, st.delay);
}

// The run enters the ranking of its map when it betters the player's entry there or is the
// first of the period; an entry on another map stays where it is.
void Commit(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<CareerServer>();
  auto& lobby = server.State<LobbyServer>();
  auto& login = server.State<LoginServer>();
  const int64_t mapId = Field(req, F::rankRace_mapId), score = Field(req, F::rankRace_score);
  const int64_t own = login.playerId;
  // An oldMap of 0 stands for no earlier entry. Ranks count from 1.
  int64_t oldMap = 0, oldRank = 0, oldScore = 0;
  // All maps are searched, because the player's entry may belong to a different map from the one
  // just raced.
  for (auto& [map, entries] : lobby.rankings) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].playerId != own) continue;
      oldMap = map;
      oldRank = static_cast<int64_t>(i) + 1;
      oldScore = entries[i].score;
    }
  }
  // Creates an empty ranking when the map has none yet.
  auto& entries = lobby.rankings[mapId];
  // Lower scores are better. With 83450 standing on this map, a run of 80000 replaces it and one
  // of 85000 does not.
  if (oldMap == 0 || (oldMap == mapId && score < oldScore)) {
    // Removing the old entry first keeps the player from being listed twice.
    std::erase_if(entries, [own](const RankEntry& e) { return e.playerId == own; });
    RankEntry mine;
    mine.score = score;
    mine.playerId = own;
    mine.name = login.playerName;
    mine.sex = login.sex;
    mine.level = 12;
    entries.push_back(mine);
    // The new entry was added last and the sort is stable, so on a tie it ranks behind those
    // already there.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RankEntry& a, const RankEntry& b) { return a.score < b.score; });
  }
  int64_t newRank = 0, best = 0, mineBest = score;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].playerId == own) {
      newRank = static_cast<int64_t>(i) + 1;
      // When the standing entry beats this run, it supplies both the rank and the personal best: a
      // run of 85000 against 83450 reports 83450.
      mineBest = std::min(mineBest, entries[i].score);
    }
  }
  if (newRank == 0) {  // the entry stayed on another map: the rank this run would have
    // One more than the number of strictly better entries, so a run of 90 against 80, 90 and 90
    // would rank 2.
    newRank =
        1 + static_cast<int64_t>(std::count_if(entries.begin(), entries.end(),
                                               [score](const RankEntry& e) { return e.score < score; }));
  }
  if (!entries.empty()) best = entries.front().score;
  // For a listed player the rank counts from 1 and the index from 0, so entries[newRank] is the
  // one directly behind: rank 1 picks the second entry. The last place has nobody behind it, and
  // the two beat fields are then left off.
  const RankEntry* beaten =
      newRank < static_cast<int64_t>(entries.size()) ? &entries[static_cast<size_t>(newRank)] : nullptr;
  auto commit = host::NetPacket::New();
  commit->SetFieldInt(F::rankRace_mode, 5);
  commit->SetFieldInt("old_ranking", oldRank);
  commit->SetFieldInt("new_ranking", newRank);
  commit->SetFieldInt("old_map_id", oldMap);
  commit->SetFieldInt("new_map_id", mapId);
  commit->SetFieldInt("old_score", oldScore);
  // On the same map the better of the two scores is reported; otherwise it is this run's score,
  // even when the entry stays on another map.
  commit->SetFieldInt("new_score", oldMap == mapId ? std::min(oldScore, score) : score);
  commit->SetFieldInt("cur_score", score);
  commit->SetFieldInt("is_end", 0);
  commit->SetFieldInt(F::rankRace_best_score, best);
  commit->SetFieldInt("my_best_score", mineBest);
  if (beaten) {
    commit->SetField(F::rankRace_beat_name, beaten->name);
    commit->SetFieldInt(F::rankRace_beat_score, beaten->score);
  }
  auto reward = host::NetPacket::New();
  reward->SetFieldInt("base_gold", st.baseGold);
  reward->SetFieldInt("base_exp", st.baseExp);
  reward->SetFieldInt("reward_item", st.rewardItem);
  // The delays decide which reply comes first, not the order of these calls. With a delay of 0.2
  // the commit goes at 0.2 and the reward at 0.4, and rewardFirst swaps them.
  out.Send(P::MAIN_RANK, P::RANK_ResponseChallengeCommit, commit, st.rewardFirst ? st.delay * 2 : st.delay);
  out.Send(P::MAIN_RANK, P::RANK_ChallengeRespReward, reward, st.rewardFirst ? st.delay : st.delay * 2);
}

void AddPlayTimes(GameServer& server, const ServerRequest& req, Replies&) {
  auto& st = server.State<CareerServer>();
  const int64_t mapId = Field(req, F::mapId), player = Field(req, F::otherPlayerId);
  // The request is logged even when no ranking holds that ghost.
  st.plays.push_back({mapId, player});
  auto& lobby = server.State<LobbyServer>();
  // Uses find so that an unknown map does not gain an empty ranking.
  if (auto it = lobby.rankings.find(mapId); it != lobby.rankings.end())
    for (auto& e : it->second)
      if (e.playerId == player) ++e.playTimes;
}

void Install(GameServer& server) {
  server.On(P::MAIN_PVE, P::PVE_RequestLevelInfo, LevelInfo);
  server.On(P::MAIN_PVE, kOpponentsRequestSub, Opponents);
  server.On(P::MAIN_PVE, kScoreRequestSub, Score);
  server.On(P::MAIN_RANK, P::RANK_RequestChallengeInfo, ChallengeInfo);
  server.On(P::MAIN_RANK, P::RANK_RequestBestMapScore, BestScore);
  server.On(P::MAIN_RANK, P::RANK_RequestStartChallenge, StartChallenge);
  server.On(P::MAIN_RANK, P::RANK_RequestChallengeCommit, Commit);
  server.On(P::Main_Shadow, P::SHADOW_AddPlayeTimes, AddPlayTimes);
}

}  // namespace

PADDOCK_SERVER_FEATURE("career", Install);

}  // namespace sim
