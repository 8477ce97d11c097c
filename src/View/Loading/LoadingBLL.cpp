/*
 * Covers a load with a progress bar and, for a race, with a card for each seat and one for the
 * map's record holder. OnInit draws the content and starts a repeating counter on Update. The bar
 * follows the ticks and not measured progress: it waits at 80 until PrepareRelease or GiveWay
 * announces the end. Update then fills the white sprite, runs the callbacks and asks for the
 * dismissal, and OnDestroy stops the counter and runs CallAfterLoading.
 */
#include "View/Loading/LoadingBLL.h"

#include <cmath>

#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Other/ManagerSoundBLL.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SeasonSubsidiary/SeasonSubsidiaryCtl.h"
#include "host/Race.h"
#include "host/Tools.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Loading", LoadingBLL);

namespace {
// The second "_"-separated piece of a map icon name, nothing without one.
std::optional<std::string> SecondPiece(const std::string& icon) {
  // For example, "a_b" and "a_b_c" both give "b", while "a", "a_" and "a__c" give nothing.
  size_t first = icon.find('_');
  if (first == std::string::npos) return std::nullopt;
  size_t second = icon.find('_', first + 1);
  std::string piece =
      icon.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  if (piece.empty()) return std::nullopt;
  return piece;
}
}  // namespace

void LoadingBLL::OnInit() {
  SLoadingTools::Dismiss(false);
  LoadingText();
  ManagerSoundBLL::BackMusic_Random();
  model->iCounterKey =
      TimeCounter::Handle(TimeCounter::Add(0.05, Bind([this](const host::ValueList&) { Update(); }),
                                           host::Value(host::Record{}), true, -1, -1, false));
  // Stays true for as long as this screen lives; OnDestroy sets it back.
  GameValue::Get().table_tempValue.isShowLoading = true;
}

void LoadingBLL::LoadingText() {
  auto& gv = GameValue::Get();
  LoadingModel& m = *model;
  m.labelMode->text = gv.enumModeText;
  // No map name means a load without a race: the animation shows alone, and the race parts are
  // hidden together with the frame around the record card.
  if (!m.params->map_name) {
    m.objAnimation->SetActive(true);
    m.objCircle->SetActive(false);
    m.objMap->SetActive(false);
    m.objVs->SetActive(false);
    m.labelKing->text.clear();
    m.labelMy->text.clear();
    if (host::GameObject* frame = m.objKing->parent()) frame->SetActive(false);
  } else {
    RaceCard();
  }
  int64_t n = GameLib::RandomInRange(gv.loadingMix, gv.loadingMax);
  // A number without a tip of its own leaves the line empty.
  auto tip = gv.loadingTextRandom.find(static_cast<int>(n));
  m.labelRandom->text = tip == gv.loadingTextRandom.end() ? std::string() : tip->second;
}

// Serves the seats and the record card alike. The pictures are loaded under kOwner, so the single
// DelTextureAb in OnDestroy covers them. The sex sprite is left to the caller.
void LoadingBLL::DrawCard(LoadingModel::Card& card, int64_t playerId, const std::string& name, int64_t level,
                          int sex, const std::string& avatar, const std::string& appearString,
                          int64_t appearIndex, int64_t rank, host::GameObject& frameParent) {
  card.name->text = name;
  HeadBorder badge = GameFunction::SetHeadBroderTexture(kOwner, level, card.levelFrame, true, &frameParent,
                                                        host::Vector3{0, -65, 0}, 16);
  card.level->text = badge.text;
  HeadIconInfo head;
  head.PlayerId = playerId;
  head.Sex = sex;
  head.Avatar = avatar;
  head.appearString = appearString;
  head.defaulttIndexClothes = appearIndex;
  GameFunction::HeadIcon(head, card.head, kOwner, true);
  GameFunction::SetRankTexture(kOwner, rank, card.grade);
}

void LoadingBLL::RaceCard() {
  auto& gv = GameValue::Get();
  LoadingModel& m = *model;
  const LoadingParams& p = *m.params;
  // A missing room mode counts as single.
  const bool team = p.roomMode && *p.roomMode != static_cast<int64_t>(GameData::enumRoomMode::Single);
  m.objCircle->SetActive(true);
  m.objMap->SetActive(true);
  m.objAnimation->SetActive(false);
  m.objVs->SetActive(team);
  if (p.map_info) {
    // Creates no more than 20 stars, whatever mapStar says.
    for (int64_t i = 1; i <= p.map_info->mapStar && i <= 20; ++i)
      GameLib::CreateObject(*m.prefabStar, "Star_" + std::to_string(i), m.gridStars);
    GameLib::RefreshGrid(m.gridStars, 0, 34, 0);
    if (auto piece = SecondPiece(p.map_info->mapIcon)) {
      host::GameObjectPtr tex = GameFunction::LoadTextureAb(kOwner, "Icon/loading_di_" + *piece);
      m.mapTexture->mainTexture = tex->name();
    } else {
      GameLib::PrintRed("LoadingBLL: map icon without a picture piece: " + p.map_info->mapIcon);
    }
  }
  // LoadingText comes here only when map_name is set, so it can be read without a check; any other
  // caller has to keep to that.
  m.labelMap->text = *p.map_name;

  // What the last race left behind is emptied before this one. DataRecentMatch is filled again
  // seat by seat below.
  gv.DataRecentMatch.clear();
  gv.TableAttrEventResult.clear();
  SeasonSubsidiaryCtl::RequestSeaosnInfo();
  gv.AreadyPlayedLevelUp = false;
  gv.AreadyPlayedSeasonUp = false;
  if (const auto& me = Me()) {
    gv.levelDataPlayer.Level = me->Level;
    gv.levelDataPlayer.ExpCurr = me->Experience;
    gv.levelDataPlayer.ExpLast = me->UpExperience;
    gv.levelDataPlayer.ExpNeed = me->DownExperience;
  }

  // Stays null without map info, when the map has no entry, or when its score is 0, which is
  // treated as no record. The card then shows the vacant texts.
  const GameData::MapBestScore* best = nullptr;
  if (p.map_info) {
    auto& bests = GameData::Get().MapDataBestsScore;
    auto it = bests.find(p.map_info->mapId);
    if (it == bests.end()) {
      GameLib::PrintRed("地图最佳玩家的信息错误 地图ID:" + std::to_string(p.map_info->mapId));
    } else if (it->second.bestScore != 0) {
      best = &it->second;
    }
  }

  const int64_t ownId = OwnPlayerId();
  // Stays 0 when the own player is not among the seats.
  int64_t ownTime = 0;
  host::GameObject* frameParent = m.objKing->parent() ? m.objKing->parent() : m.objKing;
  int position = 0;
  for (const host::RoomMember& seat : p.players) {
    ++position;  // counted from 1
    host::GameObjectPtr item =
        GameLib::CreateObject(*m.prefabItem, "seat_" + std::to_string(seat.serverSeatIndex), m.objGrid);
    // The position has already been counted, so a seat without an item leaves a gap and the others
    // keep their places.
    if (!item) continue;
    LoadingModel::Card card = LoadingModel::CardOf(*item);
    const host::PlayerInfo& pl = seat.Player;
    host::GameObject* seatFrameParent = card.levelFrame->gameObject->parent();
    DrawCard(card, pl.PlayerId, pl.PlayerName, pl.Level, static_cast<int>(seat.iSex), seat.avatar,
             seat.appearString, seat.appearIndex, pl.qualifyRank, seatFrameParent ? *seatFrameParent : *item);
    GameFunction::SetSexSprite(pl.Sex, card.sex);
    item->SetActive(true);
    const std::string& star = gv.Split_Star;
    // The fields are joined in a fixed order: id, name, level, sex, appearString, appearIndex.
    // Whoever splits the text relies on that order.
    gv.DataRecentMatch[pl.PlayerId] = std::to_string(pl.PlayerId) + star + pl.PlayerName + star +
                                      std::to_string(pl.Level) + star + std::to_string(seat.iSex) + star +
                                      seat.appearString + star + std::to_string(seat.appearIndex);
    if (pl.PlayerId == ownId) ownTime = pl.racetime;
    if (team) {
      // Leaves a gap in the middle between two groups of three: positions 1 to 3 stand at -540,
      // -340 and -140, and 4 to 6 at 150, 350 and 550.
      double x = position <= 3 ? -540 + (position - 1) * 200 : 150 + (position - 4) * 200;
      item->localPosition = {x, 0, 0};
    }
  }
  if (!team) GameLib::RefreshGrid(m.objGrid, 6, 200, 0);
  m.objGrid->SetActive(true);
  frameParent->SetActive(true);

  // Has to follow the line above: when the king object has no parent, frameParent is that same
  // object, and this call decides whether it shows.
  m.objKing->SetActive(best != nullptr);
  if (best) {
    m.labelNull->text.clear();
    m.labelKing->text = "王者成绩：" + GameLib::TransMatchTime(best->bestScore);
    m.labelMy->text = "我的成绩：" + GameLib::TransMatchTime(ownTime);
    LoadingModel::Card card = LoadingModel::CardOf(*m.objKing);
    DrawCard(card, best->playerId, best->nickName, best->level, best->sex, best->avatar, best->appearString,
             best->appearIndex, best->qualifyRank, *frameParent);
    GameFunction::SetSexSprite(best->sex, card.sex);
  } else {
    m.labelNull->text = "虚位以待";
    m.labelKing->text = "王者成绩：--:--:--";
    m.labelMy->text = "我的成绩：--:--:--";
  }
}

void LoadingBLL::Update() {
  // Once done is set, a late tick must not run the callbacks again.
  if (!model || model->done) return;
  LoadingModel& m = *model;
  ++m.iIndex;
  m.fSliderValue += m.fSliderStep;
  // Before the release the step drops to 0.5 from 60 on, so the bar needs 40 ticks from 60 to 80
  // and then stands still.
  if (!m.isPreprareRelease) {
    if (m.fSliderValue > 80) m.fSliderValue = 80;
    if (m.fSliderValue >= 60) m.fSliderStep = 0.5;
  }
  if (m.fSliderValue > 100) m.fSliderValue = 100;
  m.slider->value = m.fSliderValue / 100;
  // True when iIndex is 1, 21, 41 and so on.
  if (m.iIndex % 20 == 1) {
    if (auto* tools = Host().Find<host::ScriptTools>()) tools->UnloadUnusedAssets(false);
  }
  if (m.isPreprareRelease) {
    ++m.iDelayReleaseFrame;
    m.fRValue += m.fRStep;
    m.sprite_white_r->fillAmount = m.fRValue;
    if (m.fRValue > 1) {
      if (m.params->callBack) m.params->callBack();
      if (m.callback_onDismiss) {
        // The stored callback is emptied before the call, so code that comes back to this screen
        // from inside it does not find it again.
        BoxCallback cb = std::exchange(m.callback_onDismiss, nullptr);
        cb(m.userData);
      }
      m.done = true;
    }
    // Near the end of the fill the bar jumps to full however far it had come. Before that a bar
    // that is behind is hurried, by 4 a tick below 60 and by 2 below 80, starting with the next
    // tick.
    if (m.fRValue > 0.8) {
      m.fSliderValue = 100;
      m.slider->value = 1;
    }
    if (m.fSliderValue < 60) {
      m.fSliderStep = 4;
    } else if (m.fSliderValue < 80) {
      m.fSliderStep = 2;
    }
    if (m.iDelayReleaseFrame == 1) UnloadUnusedAssets();
  }
  // Kept last because the dismissal may destroy this screen, and nothing after it touches the
  // model.
  if (m.done) GameLib::LoadingDismiss();
}

void LoadingBLL::UnloadUnusedAssets() {
  auto& pacing = GameValue::Get().table_static_loading;
  double now = Host().Get<host::TimeService>().realtimeSinceStartup();
  // The unload itself runs on each call, but gc is asked for only when iCallGcDeltaTime has passed
  // since the last time. That time is kept in GameValue, so the pause also holds from one loading
  // screen to the next.
  bool gc = now - pacing.iPrevCallGCTime >= pacing.iCallGcDeltaTime;
  if (gc) pacing.iPrevCallGCTime = now;
  if (auto* tools = Host().Find<host::ScriptTools>()) tools->UnloadUnusedAssets(gc);
}

// Only stores the callback and marks the release; Update calls it with userData once the white
// sprite is full. A second call before that logs a line and replaces the first callback.
void LoadingBLL::PrepareRelease(BoxCallback callback, const host::Value& userData) {
  if (!model) return;
  model->isPreprareRelease = true;
  if (model->callback_onDismiss)
    GameLib::Print("LoadingBLL.PrepareRelease() callback_onDismiss is had value!~");
  model->callback_onDismiss = std::move(callback);
  model->userData = userData;
}

// Starts the same closing without a callback of its own. One stored earlier stays and still runs.
void LoadingBLL::GiveWay() {
  if (model) model->isPreprareRelease = true;
}

void LoadingBLL::OnDestroy() {
  auto& gv = GameValue::Get();
  // Stopped first, so that no further tick works on a screen being taken down.
  if (model) model->iCounterKey.Reset();
  if (gv.CallAfterLoading) {
    // Emptied before the call, so a new CallAfterLoading set from inside it is kept for the next
    // loading screen.
    auto after = std::exchange(gv.CallAfterLoading, nullptr);
    after();
  }
  gv.enumModeText.clear();
  if (model) model->labelMode->text.clear();
  GameFunction::DelTextureAb(std::string(kOwner));
  // Cleared after CallAfterLoading has run, so that callback still sees the loading screen as
  // shown.
  gv.table_tempValue.isShowLoading = false;
}

}  // namespace paddock
