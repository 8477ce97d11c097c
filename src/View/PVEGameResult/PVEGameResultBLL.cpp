/*
 * Shows the result of a story level and writes it into the career data. Opening has a fixed order:
 * the score packet is read first, because it fills the rewards and podium id and goes with the
 * chapter and level that later steps use; conditions, rewards, the one-time car and the podium are
 * then drawn from the model. Closing first offers the way back to the story bound to the level,
 * whose callbacks then do the leaving; if no story starts, the return runs at once. The host's
 * career records are changed in place.
 */
#include "View/PVEGameResult/PVEGameResultBLL.h"

#include <algorithm>

#include "Data/ABPath.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/CareerLevels.h"
#include "Tools/StoryManager.h"
#include "host/Analytics.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_PVEGameResult", PVEGameResultBLL);

namespace {

namespace F = FieldName;
constexpr const char* kOwner = "PVEGameResultBLL";

// A null root gives null, and each caller tests the result before writing text.
host::UILabel* LabelIn(host::GameObject* root, const char* path) {
  return root ? GameFunction::GetUILabel(root->Find(path)) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and release

void PVEGameResultBLL::OnInit() {
  PVEGameResultModel& m = *model;
  GameValue::Get().IsShieldTeamWindow = true;
  GameData::Get().ViewCurrent = GameData::ViewType::GameResultPVE;
  GameLib::SetGameObjectActive(m.objBox, true);
  Parse_Score(tableParams ? tableParams->table["pack"].asPacket() : nullptr);
  Draw_Conditions();
  Draw_Rewards();
  // Has to follow Draw_Rewards, which sets rewardCar while it draws the items.
  Show_RewardCar();
  m.podium = GameFinished::InitPrefabData(1, gameObject.get(), m.podiumIds);
  // Tells OnDestroy that the result bundle is in use; a screen that never got this far does not
  // release it.
  m.podiumBuilt = true;
  GameLib::SetGameObjectActive(m.podium.cars[0], true);
  GameLib::SetGameObjectActive(m.podium.drivers[0], true);
  if (host::GameObject* light = FindSceneObject("Light_PlayerModel")) light->SetActive(false);
}

void PVEGameResultBLL::OnDestroy() {
  if (!Client::CurrentOrNull() || !model) return;
  GameFunction::DelTextureAb(std::string(kOwner));
  if (model->podiumBuilt) GameLib::ReleaseAssetbundle(std::string(ABPath::RESULT_PATH_NAME));
}

// ---------------------------------------------------------------------------------------------
// The score reply and the career progress

void PVEGameResultBLL::Parse_Score(const PacketPtr& packet) {
  PVEGameResultModel& m = *model;
  if (!packet) GameLib::PrintRed("PVEGameResultBLL.Parse_Score 没有成绩数据");
  PacketReader r(packet);
  m.podiumIds = {r.ToInt("Id")};
  const int64_t gold = r.ToInt(F::rankRace_Gold);
  const int64_t exp = r.ToInt(F::rankRace_Exp);
  for (const PacketReader& item : r.Records(F::items))
    m.rewards.push_back(
        {item.ToInt(F::rank_templateId), item.ToInt(F::rank_count), item.ToInt(F::rank_valiDate)});
  // The raced level comes from the host's current card, not from the packet. The packet's own
  // section and level fields describe progress and are read in UpdateProgress.
  const auto& card = Host().Get<host::GlobalData>().currentCardInfo;
  m.chapter = card.cardStyleID;
  m.level = card.cardID;
  if (m.chapter == 1) {
    static constexpr std::string_view kCompletes[] = {
        host::AmbushEvent::CompletePve1_1, host::AmbushEvent::CompletePve1_2,
        host::AmbushEvent::CompletePve1_3, host::AmbushEvent::CompletePve1_4};
    // The range test keeps the index inside the four entries: level 3 sends entry 2, level 5 sends
    // nothing.
    if (m.level >= 1 && m.level <= 4) GameFunction::SendDataAmbush(kCompletes[m.level - 1]);
  }
  UpdateProgress(r);
  // Gold and experience join the list as rewards with the ids -1 and -4, so Draw_Rewards shows
  // them after the items, even when the amount is 0.
  m.rewards.push_back({-1, gold, 0});
  m.rewards.push_back({-4, exp, 0});
}

// Merges the reply into the career lists: the raced level keeps its best stars, the chapter total
// is summed again and the level that progress points at is opened. The progress record is stored
// even when the raced level is not in the lists.
void PVEGameResultBLL::UpdateProgress(const PacketReader& r) {
  PVEGameResultModel& m = *model;
  const int64_t c = m.chapter, l = m.level;
  // A level the career lists lack changes no star, lock or count; the result still shows.
  host::ThroughCardInfo* raced = CareerLevels::Level(c, l);
  // Set only when the raced level was found, so a test of style below also covers raced.
  host::ThroughStyleInfo* style = raced ? CareerLevels::Chapter(c) : nullptr;
  if (!raced)
    GameLib::PrintRed("PVEGameResultBLL.Parse_Score 章节数据中没有关卡 " + std::to_string(c) + "-" +
                      std::to_string(l));
  if (style) {
    style->giftStatus = r.Raw(F::GiftStatus);
    // Must be tested before cardStar is raised on the next step, since a stored 0 is what marks a
    // first completion.
    if (c == 2 && l == 2 && raced->cardStar == 0)
      GameFunction::SendDataAmbush(host::AmbushEvent::FirstComplete2_2);
    // Keeps the best result: a stored 3 with a reply of 1 stays 3.
    raced->cardStar = std::max(raced->cardStar, r.ToInt(F::PVEStar));
  }
  auto& record = Host().Get<host::ThroughDefinesRecord>();
  record.SectionId = r.ToInt(F::SectionID);
  record.LevelId = r.ToInt(F::LevelID);
  record.CurrentStyle = r.ToInt(F::CurrentSection);
  record.CurrentCard = r.ToInt(F::CurrentLevel);
  auto& pve = GameValue::Get().PVE_Data;
  // PVESectionBLL::OnInit reads this copy and starts its first guide when both numbers are 0.
  pve.iSectionCurr = record.SectionId;
  pve.iLevelCurr = record.LevelId;
  // Progress past the lists (after the last level) opens and unlocks nothing.
  host::ThroughCardInfo* current = CareerLevels::Level(record.CurrentStyle, record.CurrentCard);
  if (!current)
    GameLib::PrintRed("PVEGameResultBLL.Parse_Score 当前进度不在章节数据中 " +
                      std::to_string(record.CurrentStyle) + "-" + std::to_string(record.CurrentCard));
  if (style) {
    // Summed from the cards instead of adding this race's stars, so a replay is not counted twice.
    // The count is held between 0 and the list's size: a stated 6 with four cards sums four.
    int64_t total = 0;
    const size_t counted = std::min<size_t>(
        static_cast<size_t>(std::max<int64_t>(style->ThroughCardNum_OneStyle, 0)), style->CardInfo.size());
    for (size_t i = 0; i < counted; ++i) total += style->CardInfo[i].cardStar;
    style->currentStar = total;
    if (raced->cardRaceMode == static_cast<int64_t>(host::ThroughRaceMode::REWARD)) ++raced->racedCount;
    // Chapter and level are compared as one number, which keeps the order for levels 1 to 20.
    // After racing 1-4 (24), progress at 2-1 (41) is further on and unlocks; progress still at 1-4
    // does not.
    if (current && record.CurrentStyle * 20 + record.CurrentCard > c * 20 + l)
      Host().Get<host::ThroughDefines>().UnLockNextSectionLevel(c, l);
  }
  // Depends on the progress record alone, so it also applies when the raced level was not found.
  if (current) current->cardLockState = 1;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void PVEGameResultBLL::Draw_Conditions() {
  PVEGameResultModel& m = *model;
  // The race leaves its outcome in this shared table under list_param: the condition list first,
  // the star count second. A missing entry or an empty condition list gives the fail banner and no
  // rows.
  auto& temp = GameValue::Get().table_hostTempValue;
  host::ValueList conditions;
  m.stars = 0;
  auto it = temp.find("list_param");
  if (it != temp.end() && !it->second.isNil()) {
    const host::ValueList* list = it->second.asList();
    const host::Value& starsValue = list && list->size() > 1 ? (*list)[1] : host::NilValue();
    m.stars = starsValue.toInt().value_or(0);
    if (auto* flags = Host().Find<host::PVESectionData>()) flags->IsRanSectionLevelFail = m.stars <= 0;
    const host::ValueList* given = list && !list->empty() ? (*list)[0].asList() : nullptr;
    if (given) {
      conditions = *given;
    } else {
      GameLib::PrintRed("PVEGameResultBLL.Draw_Conditions list_param 没有条件");
    }
  }
  // Removed once read, so a later result cannot pick up this race's outcome. The conditions were
  // copied above and do not depend on the entry.
  if (it != temp.end()) temp.erase(it);

  GameLib::SetGameObjectActive(m.objVictory, !conditions.empty());
  GameLib::SetGameObjectActive(m.objFail, conditions.empty());
  if (conditions.empty()) {
    if (auto* en = LabelIn(m.objFail, "Label_En")) en->text = "Unfinished";
    if (auto* cn = LabelIn(m.objFail, "Label_Cn")) cn->text = "未完成";
    return;
  }
  if (auto* en = LabelIn(m.objVictory, "Label_En")) en->text = "Victory";
  if (auto* cn = LabelIn(m.objVictory, "Label_Cn")) cn->text = "";
  // The first row stands at the prefab's position and each created row moves the next by (-20,
  // -60), so the third is at (-40, -120) from the first. A row that cannot be created takes no
  // step and leaves no gap.
  host::Vector3 at = m.prefabCondition->localPosition;
  for (size_t i = 0; i < conditions.size(); ++i) {
    const host::Value& c = conditions[i];
    host::GameObjectPtr row =
        GameLib::CreateObject(*m.prefabCondition, "Condition_" + std::to_string(i + 1), m.rootConditions, at);
    if (!row) continue;
    const bool finished =
        c["State"].toInt().value_or(0) == static_cast<int64_t>(host::PVEConditionState::FINISH);
    GameLib::SetGameObjectActive(row->Find("Sprite_Tick"), finished);
    if (auto* desc = LabelIn(row.get(), "Label_Desc")) desc->text = c["Desc"].asString();
    row->SetActive(true);
    m.conditionRows.push_back(row);
    at.x += PVEGameResultModel::kConditionStep.x;
    at.y += PVEGameResultModel::kConditionStep.y;
  }
}

void PVEGameResultBLL::Draw_Rewards() {
  PVEGameResultModel& m = *model;
  for (size_t i = 0; i < m.rewards.size(); ++i) {
    const auto& reward = m.rewards[i];
    host::GameObjectPtr item =
        GameLib::CreateObject(*m.prefabReward, "item_" + std::to_string(i + 1), m.gridRewards);
    if (!item) continue;
    m.rewardItems.push_back(item);
    item->SetActive(true);
    std::optional<host::TemplateItemInfo> info = GameFunction::GetItemInfoById(reward.templateID);
    // The item is already visible here, so an id without a template still takes its place in the
    // grid, only unfilled.
    if (!info) continue;
    if (host::GameObjectPtr tex = GameFunction::LoadTextureAb(kOwner, "Icon/" + info->m_pic))
      if (auto* icon = GameFunction::GetUITexture(item->Find("Texture_Icon")))
        icon->mainTexture = tex->name();
    if (auto* name = LabelIn(item.get(), "Label_Name")) name->text = info->m_itemName;
    if (auto* count = LabelIn(item.get(), "Label_Count")) count->text = "x" + std::to_string(reward.count);
    // Only the first car among the rewards is kept for Show_RewardCar.
    if (!m.rewardCar && GameFunction::IsOfType(*info, GameFunction::ItemMainType::Car))
      m.rewardCar = reward.templateID;
  }
  // Laid out after the loop, when all the items are under the grid.
  GameLib::RefreshGrid(m.gridRewards, PVEGameResultModel::kRewardsPerLine, PVEGameResultModel::kRewardSpacing,
                       PVEGameResultModel::kRewardSpacing);
}

// Once per player, level and device.
void PVEGameResultBLL::Show_RewardCar() {
  PVEGameResultModel& m = *model;
  const std::string key = PlayerPrefsKey::GetRewardCarKey(m.chapter, m.level);
  if (GameLib::PlayerPrefs_GetInt(key, 0) != 0 || !m.rewardCar) return;
  // Written before the car is shown, so leaving the display early does not bring it back. Without
  // a car the key stays unset.
  GameLib::PlayerPrefs_Set(key, 1);
  GameFunction::ShowCarObtained(script_bll, *m.rewardCar);
}

// ---------------------------------------------------------------------------------------------
// Leaving

void PVEGameResultBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  // A second way back would load the lobby again under a loading screen nothing ends.
  if (leaving_) return;
  if (controller.paramInt == Id::close) Click_Close();
}

void PVEGameResultBLL::Click_Close() {
  PVEGameResultModel& m = *model;
  leaving_ = true;
  // The callbacks hold this handle and test released() instead of using the screen, which may be
  // gone when they run.
  host::ViewHandle self = script_bll ? Host().Get<host::Manager_BLL>().HandleOf(script_bll) : nullptr;
  // The story may close this screen when it starts, so its end must not need the screen.
  bool started = StoryManager::TriggerFinishPve(
      m.chapter, m.level, m.stars,
      [self](bool isLoadScene, const host::Value&) {
        // A story that loads a scene releases the result here; otherwise it stays open until the
        // story's end.
        if (isLoadScene && self && !self->released()) GameLib::ReleaseView(self);
        GameFunction::ReleaseGameMain();
      },
      [self](const host::Value&) {
        // A story that kept the result's scene leaves the result open: it goes with the way back.
        if (!StoryManager::TriggerAfterStory()) {
          // When the screen is already gone, the way back runs with null and is told there is no
          // view to close.
          host::ScriptFramework_BLL* open = self && !self->released() ? self.get() : nullptr;
          GameFunction::OnQuitPVE_Finish(open, open != nullptr);
        }
        StoryManager::Release(false, true);
      });
  if (!started) GameFunction::OnQuitPVE_Finish(script_bll, true);
}

}  // namespace paddock
