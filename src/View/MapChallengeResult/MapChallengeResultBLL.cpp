/*
 * Commits a ranked lap time and turns the server's answers into the result view. OnInit blanks the
 * host's score record, sends the time and starts the watch; then two separate answers arrive in
 * either order. The commit answer fills the record and the time lines, the reward answer builds
 * the item grid, and whichever comes second stops the watch. Closing passes the record to the map
 * challenge screen only once the commit has filled it. A ghost replay uses none of this exchange:
 * it shows its panel and returns.
 */
#include "View/MapChallengeResult/MapChallengeResultBLL.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Tools/ReplyWatch.h"
#include "View/MapChallenge/MapChallengeParams.h"
#include "host/Popups.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_MapChallengeResult", MapChallengeResultBLL);

namespace {

namespace F = FieldName;
namespace P = Protocal;

// Null when the host has no score record, so writers test the result first; Click_Close hands it
// on untested.
std::shared_ptr<host::RaceScoreData> ScoreRecord() {
  auto* record = Host().Find<host::RaceScoreRecord>();
  return record ? record->raceScoreData() : nullptr;
}

// Without the host's formatter the raw count is shown, so 83456 ms appears as "83456".
std::string TimeText(int64_t ms) {
  auto* tools = Host().Find<host::PopupTools>();
  return tools ? tools->GetScoreStringFromMSec(ms) : std::to_string(ms);
}

host::UILabel* LabelIn(host::GameObject* root, const char* path) {
  return root ? GameFunction::GetUILabel(root->Find(path)) : nullptr;
}

}  // namespace

void MapChallengeResultBLL::OnInit() {
  MapChallengeResultModel& m = *model;
  m.callback = Network::SubscribeMsgCallback<&MapChallengeResultBLL::CallBack_Rank>(P::MAIN_RANK, this);
  const host::Value& params = tableParams ? tableParams->table : host::NilValue();
  m.isShadowsRace = params["isShadowsRace"].asBool();
  GameLib::SetGameObjectActive(m.panelMain, !m.isShadowsRace);
  GameLib::SetGameObjectActive(m.panelShadow, m.isShadowsRace);
  // A ghost replay stops here: nothing is sent, the host's record stays untouched and the watch is
  // not started.
  if (m.isShadowsRace) return;
  m.raceMode = params["intRaceMode"].toInt().value_or(0);
  // The record is this run's from here on: a close before the reply hands on nothing old.
  if (auto score = ScoreRecord()) *score = host::RaceScoreData{};
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::rankRace_mapId, params["mapId"].toInt().value_or(0));
  p->SetFieldInt(F::rankRace_score, params["lapTime"].toInt().value_or(0));
  Network::GSend(p, P::MAIN_RANK, P::RANK_RequestChallengeCommit);
  m.answersWatch.Await();
}

void MapChallengeResultBLL::OnDestroy() {
  // With no client left, the subscription, the watch and the textures are not touched.
  if (!Client::CurrentOrNull()) return;
  model->callback.Reset();
  model->answersWatch.Stop();
  GameFunction::DelTextureAb(std::string(kOwner));
}

void MapChallengeResultBLL::CallBack_Rank(const PacketPtr& packet) {
  if (!packet) return;
  PacketReader r(packet);
  // The subscription covers the whole MAIN_RANK group, so other sub-protocols arrive here too and
  // are ignored.
  switch (packet->protocolSub) {
    case P::RANK_ResponseChallengeCommit:
      return Receive_Commit(r);
    case P::RANK_ChallengeRespReward:
      return Receive_Reward(r);
    default:
      return;
  }
}

void MapChallengeResultBLL::Receive_Commit(const PacketReader& r) {
  MapChallengeResultModel& m = *model;
  GameLib::SetGameObjectActive(m.objVictory, true);
  GameLib::SetGameObjectActive(m.objFinish, true);
  host::RaceScoreData s;
  // A reply without a mode falls back to the one the screen was opened with.
  s.RaceMode = r.Has(F::rankRace_mode) ? r.ToInt(F::rankRace_mode) : m.raceMode;
  s.old_ranking = r.ToInt("old_ranking");
  s.new_ranking = r.ToInt("new_ranking");
  s.old_map_id = r.ToInt("old_map_id");
  s.new_map_id = r.ToInt("new_map_id");
  s.old_score = r.ToInt("old_score");
  // A positive cur_score wins over new_score: 83456 with 81000 gives 83456, while 0 or a missing
  // field gives 81000.
  const int64_t current = r.ToInt("cur_score", 0);
  s.new_score = current > 0 ? current : r.ToInt("new_score");
  s.is_end = r.Flag("is_end") || r.ToInt("is_end") != 0;
  s.server_best_Score = r.ToInt(F::rankRace_best_score);
  s.my_best_score = r.ToInt("my_best_score");
  s.BeatPlayer = r.AsText(F::rankRace_beat_name, "");
  s.BeatScore = r.ToInt(F::rankRace_beat_score, 0);
  if (auto score = ScoreRecord()) *score = s;
  m.committed = true;
  // Stops only if the reward answer is already in; otherwise Receive_Reward stops the watch when
  // it comes.
  if (m.rewarded) m.answersWatch.Stop();
  GameValue::Get().ChallengeMapId = s.new_map_id;
  m.lines[0]->text = "本次成绩:" + TimeText(s.new_score);
  m.lines[1]->text = "最佳成绩:" + TimeText(s.my_best_score);
  // Only the first two of the five lines are used here; clearing the rest keeps other text off the
  // panel.
  for (size_t i = 2; i < m.lines.size(); ++i) m.lines[i]->text.clear();
  GameLib::SetGameObjectActive(m.panelRewards, true);
  // Plays the clips collected so far, which are those of a reward answer that came before this
  // commit.
  for (host::Animation* clip : m.rewardClips)
    if (clip) clip->Play(kRewardClip);
}

void MapChallengeResultBLL::Receive_Reward(const PacketReader& r) {
  MapChallengeResultModel& m = *model;
  const int64_t gold = r.ToInt("base_gold");
  const int64_t exp = r.ToInt("base_exp");
  const int64_t item = r.ToInt("reward_item");
  m.rewarded = true;
  if (m.committed) m.answersWatch.Stop();
  std::vector<host::ThroughCardInfo::RewardItem> rewards;
  // Gold and experience travel as pseudo items -1 and -4 with their amount as the count. Gold 500,
  // experience 0 and item 1203 give {-1, 500, 0} and {1203, 1, 0}.
  if (gold > 0) rewards.push_back({-1, gold, 0});
  if (exp > 0) rewards.push_back({-4, exp, 0});
  if (item != 0) rewards.push_back({item, 1, 0});
  for (const auto& reward : rewards) {
    // Numbering goes on from the items already drawn: after two, the next is "prop_3". A failed
    // creation uses up no number.
    const size_t number = m.rewardItems.size() + 1;
    host::GameObjectPtr obj =
        GameLib::CreateObject(*m.prefabReward, "prop_" + std::to_string(number), m.gridRewards);
    if (!obj) continue;
    m.rewards.push_back(reward);
    m.rewardItems.push_back(obj);
    // An id without item info still gets its place in the grid, with the prefab's own icon and
    // texts.
    if (std::optional<host::TemplateItemInfo> info = GameFunction::GetItemInfoById(reward.templateID)) {
      if (host::GameObjectPtr tex = GameFunction::LoadTextureAb(kOwner, "Icon/" + info->m_pic))
        if (auto* icon = GameFunction::GetUITexture(obj->Find("Texture_Icon")))
          icon->mainTexture = tex->name();
      if (auto* name = LabelIn(obj.get(), "Label_Name")) name->text = info->m_itemName;
      if (auto* count = LabelIn(obj.get(), "Label_Count")) count->text = "x" + std::to_string(reward.count);
    }
    m.rewardClips.push_back(obj->GetOrCreate<host::Animation>());
    obj->SetActive(true);
  }
  GameLib::RefreshGrid(m.gridRewards, 0, MapChallengeResultModel::kRewardStep,
                       MapChallengeResultModel::kRewardStep);
}

void MapChallengeResultBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == Id::close) Click_Close();
}

void MapChallengeResultBLL::Click_Close() {
  MapChallengeResultModel& m = *model;
  // Once the watch has seen the link lost, the click does nothing.
  if (m.answersWatch.LinkLost()) return;
  auto params = std::make_shared<MapChallengeParams>();
  if (m.isShadowsRace) {
    params->isShadowsRace = true;
  } else {
    params->isMapChallengeEnd = true;
    // Without the commit the record holds only the blank values from OnInit, so raceData is left
    // unset.
    if (m.committed) params->raceData = ScoreRecord();
  }
  GameFunction::BackToMainMenu(script_bll, ReturnToMenu{"View_MapChallenge", params});
}

}  // namespace paddock
