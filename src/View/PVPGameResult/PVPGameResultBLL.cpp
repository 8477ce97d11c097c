/*
 * Runs the result screen of an online race as a countdown that leads to the search for the next
 * match. Init_Param starts the timers and the intro; BuildAll then makes the rank board, the
 * podium and the car parts, and StartTime sets isRun, which lets Tick count. Step shows the stage
 * that belongs to the number reached. The timers and clicks share their state through the model,
 * mainly iTime, isRun and isBack, and OnDestroy gives back what the screen took.
 */
#include "View/PVPGameResult/PVPGameResultBLL.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Data/ABPath.h"
#include "Data/GameData.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFinished.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Other/PublicFriendData.h"
#include "Other/PublicTeamData.h"
#include "Tools/SceneLoader.h"
#include "Tools/SeasonSubsidiary/SeasonSubsidiaryCtl.h"
#include "View/PVPGameResult/ResultCarPartsBLL.h"
#include "View/PVPGameResult/ResultRankBLL.h"
#include "View/PVPMatch/PVPMatchParams.h"
#include "host/Race.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_PVPGameResult", PVPGameResultBLL);

namespace {

constexpr const char* kAmbushAddFriend = "Pvp_AddFriend";
constexpr double kPropCellWidth = 106;

// A statistic as the texts show it: whole values without decimals.
std::string Number(double v) {
  // 320.0 gives "320" and 87.46 gives "87.5". The bound keeps the cast inside the range of
  // int64_t; infinity passes the floor test but fails the bound, and so goes to snprintf.
  if (std::floor(v) == v && std::abs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

void WriteStats(const std::array<host::UILabel*, 5>& labels, const std::string& time,
                const GameValue::RaceStats& s) {
  // The order of the texts is the order of the labels in the array: time, top speed, average
  // speed, boosts, collisions. Changing one without the other puts a value under the wrong label.
  const std::string texts[5] = {time, "最高速度:" + Number(s.attrMaxSpeed),
                                "平均速度:" + Number(s.attrAverageSpeed), "大喷次数:" + Number(s.attrGas),
                                "碰撞次数:" + Number(s.attrCollision)};
  for (size_t i = 0; i < 5; ++i)
    if (labels[i]) labels[i]->text = texts[i];
}

// The local player's statistics: the race's own record while the race is still current,
// else what the host reported for the player at the race's end.
GameValue::RaceStats OwnStats() {
  if (auto* races = Host().Find<host::RaceManager>()) {
    if (host::CurrentRace* race = races->CurRaceMgr()) {
      if (const host::CurrentRace::AttrEvents* a = race->attrEventCtrl())
        return {a->attrMaxSpeed, a->attrAverageSpeed, a->attrGas, a->attrCollision};
    }
  }
  auto& reported = GameValue::Get().TableAttrEventResult;
  auto it = reported.find(OwnPlayerId());
  return it == reported.end() ? GameValue::RaceStats{} : it->second;
}

// The slider of a bar: current over need, at most full (current below 0 counts as 0, need
// below 1 as 1).
void Bar(host::UISlider* slider, int64_t current, int64_t need) {
  current = std::max<int64_t>(current, 0);
  need = std::max<int64_t>(need, 1);
  // The casts come before the division, since whole numbers would give 0 for 150 of 600 instead of
  // 0.25.
  if (slider) slider->value = std::min(1.0, static_cast<double>(current) / static_cast<double>(need));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Open

void PVPGameResultBLL::Init_Param() {
  auto& gv = GameValue::Get();
  auto& m = *model;
  gv.IsShieldTeamWindow = true;
  GameLib::SMessageBox_Release();
  GameLib::ReleaseMessageBox();
  m.isBack = false;
  GameData::Get().ViewCurrent = GameData::ViewType::GameResultPVP;

  GameLib::SetGameObjectActive(m.objVictory, true);
  GameLib::SetGameObjectActive(m.objFail, false);
  for (host::GameObject* o : {m.objRank, m.btnBack, m.objNames, m.objPropGrid, m.objRankBack})
    GameLib::SetGameObjectActive(o, false);
  // The item templates are copied, never shown themselves.
  for (host::GameObject* o : {m.objPropItem, m.objPartItem, m.objRankItem})
    GameLib::SetGameObjectActive(o, false);
  // Asks for fresh team data now because Step, NextMatch and ConfirmBack decide by it later.
  PublicTeamData::SendRefreshTeam();
  m.linkWatch.Await();
  m.labelTitleEn->text = "";
  m.labelTitleCn->text = "";

  // This timer already runs during the intro, but Tick returns at once until StartTime has set
  // isRun.
  m.iSecondKey = TimeCounter::Handle(TimeCounter::Add(1, Bind([this](const host::ValueList&) { Tick(); }),
                                                      host::Value(host::Record{}), true, -1));
  m.isRunMs = false;
  m.indexMs = 1;
  // Reveals the board one row per firing, starting with index 1. It idles until the count reaches
  // 5 and Step sets isRunMs; from then on the index rises with each firing until the handle is
  // reset.
  m.iSecondKeyMs = TimeCounter::Handle(TimeCounter::Add(kRevealSeconds, Bind([this](const host::ValueList&) {
                                                          if (!model->isRunMs) return;
                                                          ResultRankBLL::RankAnimation(model->indexMs);
                                                          ++model->indexMs;
                                                        }),
                                                        host::Value(host::Record{}), true, -1));
  GameFinished::State().ResultPraiseData = &ResultRankBLL::ParseResponesPraise;
  if (tableParams) m.pack = tableParams->table["pack"];

  // The intro clip first; the board, the podium and the parts come with its end, or at once
  // when the prefab has no intro.
  const host::AnimationClip* enter = m.animIntro ? m.animIntro->GetClip(kIntroEnter) : nullptr;
  if (enter) {
    m.animIntro->Play(kIntroEnter);
    // Fires once, after the length of the clip, so the build begins when the intro has played out.
    m.introKey = TimeCounter::Handle(TimeCounter::Add(enter->length,
                                                      Bind([this](const host::ValueList&) { IntroEnd(); }),
                                                      host::Value(host::Record{}), true, 1));
  } else {
    GameLib::Print(
        "PVPGameResultBLL: no intro clip " + std::string(kIntroEnter) + ", the result builds at once", 7);
    BuildAll();
  }

  Show(FindSceneObject("Light_PlayerModel"), false);
  // Lets code outside this screen close the result through PassiveSearchingMatch, which a waiting
  // team member depends on once the count is over.
  GameFunction::CallDelegate().Set(GameFunction::Slot::CallResultToSeaching,
                                   std::function<void()>(Bind([this] { PassiveSearchingMatch(); })));
  GameLib::BLL_RunCallback(script_bll);
  m.teamMode = gv.RoomModeCurr == GameData::enumRoomMode::TeamFreendom;
}

// The exit clip is optional, and the build does not wait for it to finish.
void PVPGameResultBLL::IntroEnd() {
  if (model->animIntro && model->animIntro->HasClip(kIntroExit)) model->animIntro->Play(kIntroExit);
  BuildAll();
}

// The podium reads m.winData, so InitData and Parse_Data have to run before it.
void PVPGameResultBLL::BuildAll() {
  auto& m = *model;
  ResultRankBLL::InitData(m);
  ResultRankBLL::Parse_Data(m.pack);
  m.podium =
      GameFinished::InitPrefabData(static_cast<int>(m.winData.size()), gameObject.get(), m.winData,
                                   Bind([this](PodiumAnimations list) { StartTime(std::move(list)); }));
  // Records that InitPrefabData has taken its reference on the podium bundle, which it does even
  // when the bundle holds no podium. OnDestroy releases the bundle only with this flag set, so
  // closing during the intro does not give back a reference that was never taken.
  m.podiumBuilt = true;
  ResultCarPartsBLL::DrawCarItem(m);
}

// Runs inside InitPrefabData, before m.podium is assigned, so it must not use the podium. It only
// stores the animations for count 15 and opens the gate for Tick.
void PVPGameResultBLL::StartTime(PodiumAnimations animations) {
  model->playerAnimation = std::move(animations);
  model->isRun = true;
}

// ---------------------------------------------------------------------------------------------
// The count

void PVPGameResultBLL::Tick() {
  auto& m = *model;
  if (!m.isRun) return;
  m.labelTime->text = std::to_string(m.iTime);
  const int count = m.iTime;
  Step(count);
  // Step can close the screen or stop the count, so both are checked before the model is touched
  // again. After a stop at 0, iTime stays 0.
  if (alive() && m.isRun) --m.iTime;
}

// Each number acts once, as Tick lowers the count by one per call. Numbers without a case, such as
// 14 or 9, just leave the current stage in view, so the gaps between the cases are the seconds
// each stage lasts: stage 1 comes at 11 and gives way at 8.
void PVPGameResultBLL::Step(int count) {
  auto& m = *model;
  const bool teamRace = m.pack["team_race"].asBool();
  switch (count) {
    case 16:
      GameLib::SetGameObjectActive(m.objStage[0], true);
      return;
    case 15: {
      // A team race shows three places, any other race just the winner's.
      const size_t places = teamRace ? 3 : 1;
      for (size_t k = 0; k < places; ++k) {
        GameLib::SetGameObjectActive(m.podium.cars[k], true);
        GameLib::SetGameObjectActive(m.podium.drivers[k], true);
      }
      // The animations were held back until now because the places were switched off; started
      // during the build, they would have played unseen.
      for (const PodiumAnimation& a : m.playerAnimation)
        GameLib::PlayAnimationByKey(a.driver.get(), std::string(GameData::AnimationKeysEx::EndRaceShow),
                                    a.actionString);
      return;
    }
    case 11:
      // The bars are filled only at this point, so a season reply that arrives before count 11 is
      // still drawn.
      DrawBars();
      GameLib::SetGameObjectActive(m.objStage[0], false);
      GameLib::SetGameObjectActive(m.objStage[1], true);
      if (m.animStage2) m.animStage2->Play(SeasonOn() ? kStage2Season : kStage2NoSeason);
      GameLib::SetGameObjectActive(m.objPropGrid, true);
      for (host::Animation* a : m.tableAnimations.animProp) a->Play(kPropClip);
      GameLib::SetGameObjectActive(m.btnBack, true);
      return;
    case 8:
      // Without parts, stage 1 stays in view and the count simply goes on.
      if (!m.isHaveParts) return;
      GameLib::SetGameObjectActive(m.objStage[1], false);
      GameLib::SetGameObjectActive(m.objStage[2], true);
      for (host::Animation* a : m.tableAnimations.animPart) a->Play(kPartClip);
      GameLib::SetGameObjectActive(m.objWhite[0], false);
      GameLib::SetGameObjectActive(m.objWhite[1], true);
      return;
    case 5:
      GameLib::SetGameObjectActive(m.objRankBack, true);
      GameLib::SetGameObjectActive(m.objRank, true);
      m.isRunMs = true;
      return;
    case 1:
      // One second before the end, the back button and any open question go away, so the player
      // cannot confirm leaving while the next match is being started.
      GameLib::SetGameObjectActive(m.btnBack, false);
      GameLib::ReleaseMessageBox();
      return;
    default:
      break;
  }
  // Only 0 or less goes on from here, and not if the player has already chosen to leave.
  if (count > 0 || m.isBack) return;
  m.iTime = 0;
  m.isRun = false;
  // A team member does not start a search. The screen stays open with a notice, and the count is
  // already stopped, so the notice is not repeated every second.
  if (PublicTeamData::IsHaveTeam(OwnPlayerId()).member) {
    GameLib::ShowSMessageBox(kMemberWaits);
    return;
  }
  NextMatch();
}

// A season id of -1 stands for no season and is sorted out before the time check uses the id.
bool PVPGameResultBLL::SeasonOn() const {
  const int64_t season = SeasonSubsidiaryCtl::State().iCurSeasonID;
  return GameValue::Get().isPassSeason && season != -1 && GameFunction::CheckIsInSeasonTime(season);
}

void PVPGameResultBLL::DrawBars() {
  auto& m = *model;
  auto& gv = GameValue::Get();
  const host::PlayerInfo* me = Me().get();
  const int64_t level = me ? me->Level : gv.levelDataPlayer.Level;
  if (level >= gv.LEVEL_MAX) {
    m.labelExpNum->text = "";
    m.sliderExp->value = 1;
    m.labelExpLevel->text = "个人等级已满级";
  } else {
    const auto& snap = gv.levelDataPlayer;
    // Both numbers are measured from the start of the level. With ExpLast 100, ExpNeed 300,
    // ExpCurr 250 and expGet 80, current is 230 and need is 200, so the level is passed and 30 is
    // carried over.
    int64_t current = snap.ExpCurr - snap.ExpLast + m.expGet;
    int64_t need = snap.ExpNeed - snap.ExpLast;
    m.labelExpNum->text = std::to_string(current) + "/" + std::to_string(need);
    if (current >= need) {
      m.labelExpLevel->text = "个人等级: " + std::to_string(snap.Level + 1);
      // The old need has to be subtracted before need takes the new level's span from the player's
      // own data. Without player data need is 0, which Bar treats as 1.
      current -= need;
      need = me ? me->DownExperience - me->UpExperience : 0;
      m.labelExpNum->text = std::to_string(current) + "/" + std::to_string(need);
    } else {
      m.labelExpLevel->text = "个人等级: " + std::to_string(snap.Level);
    }
    Bar(m.sliderExp, current, need);
  }

  auto& season = SeasonSubsidiaryCtl::State();
  if (!season.SeasonRank) return;  // no season reply: the bar keeps its prefab state
  const int64_t rank = *season.SeasonRank;
  const auto& tables = Tables::Get();
  // The number of award rows is the highest season level: with 50 rows, rank 50 shows as full and
  // rank 49 still gets a bar.
  if (static_cast<int64_t>(tables.Data_season_award.size()) <= rank) {
    m.labelSeasonNum->text = "";
    m.sliderSeason->value = 1;
    m.labelSeasonLevel->text = "赛季等级已满级";
    return;
  }
  const auto* row = tables.Data_season_rank.Find(rank);
  const int64_t gain = row ? row->igetexp() : 0;
  // Adds the gain from the rank's own table row to the stored season experience. For example, 90
  // plus a gain of 30 against a need of 100 becomes 20 in the next level, and the label shows rank
  // + 1.
  int64_t current = season.Season_Exp.value_or(0) + gain;
  int64_t need = season.Season_NextExp.value_or(0);
  m.labelSeasonNum->text = std::to_string(current) + "/" + std::to_string(need);
  if (current >= need) {
    current -= need;
    // The need of the level held before the race, as the level-up shows it.
    need = SeasonSubsidiaryCtl::GetSeasonNextExp(rank);
    m.labelSeasonNum->text = std::to_string(current) + "/" + std::to_string(need);
    m.labelSeasonLevel->text = "赛季等级: " + std::to_string(rank + 1);
  } else {
    m.labelSeasonLevel->text = "赛季等级: " + std::to_string(rank);
  }
  Bar(m.sliderSeason, current, need);
}

// ---------------------------------------------------------------------------------------------
// Rewards and statistics

void PVPGameResultBLL::DrawProps(PVPGameResultModel& m, const std::vector<ResultReward>& rewards) {
  for (size_t i = 0; i < rewards.size(); ++i) {
    host::GameObjectPtr item =
        GameLib::CreateObject(*m.objPropItem, "prop_" + std::to_string(i + 1), m.objPropGrid);
    if (!item) continue;
    // The copy is kept before the item's data is looked up, so one with an unknown id is still in
    // the list, but it is not filled or switched on.
    m.propItems.push_back(item);
    std::optional<host::TemplateItemInfo> info = GameFunction::GetItemInfoById(rewards[i].id);
    if (!info) continue;
    auto* parts = item->GetOrCreate<host::ObjectCollector>();
    auto part = [&](size_t k) { return parts ? parts->At(k) : nullptr; };
    if (auto* icon = part(0) ? part(0)->GetOrCreate<host::UITexture>() : nullptr) {
      // Icons are loaded under kOwner, the key by which OnDestroy frees them; a texture loaded
      // under another key would stay behind.
      if (host::GameObjectPtr tex = GameFunction::LoadTextureAb(kOwner, "Icon/" + info->m_pic))
        icon->mainTexture = tex->name();
    }
    if (auto* name = part(1) ? part(1)->GetOrCreate<host::UILabel>() : nullptr) name->text = info->m_itemName;
    if (auto* count = part(2) ? part(2)->GetOrCreate<host::UILabel>() : nullptr)
      count->text = "x" + std::to_string(rewards[i].count);
    // The clips are only collected here and start at count 11, when the grid comes into view.
    if (auto* clip = item->GetOrCreate<host::Animation>()) m.tableAnimations.animProp.push_back(clip);
    item->SetActive(true);
  }
  GameLib::RefreshGrid(m.objPropGrid, 0, kPropCellWidth, 0);
}

void PVPGameResultBLL::DrawStatistics(PVPGameResultModel& m, const ResultStatistics& s) {
  const GameValue::RaceStats own = OwnStats();
  WriteStats(m.labelMine, s.ownTime, own);
  if (m.spriteRank) {
    // Ranks 1 to 6 have sprites of their own, so rank 3 gives "rd_003"; any other value falls back
    // to "rd_000".
    m.spriteRank->spriteName =
        s.ownRank >= 1 && s.ownRank <= 6 ? "rd_00" + std::to_string(s.ownRank) : std::string("rd_000");
  }
  GameValue::RaceStats winner;
  // An own win is tested first, so both columns then show the same figures.
  if (s.ownRank == 1) {
    winner = own;
  } else if (s.winnerRobot) {
    // A computer winner reports nothing: believable values from the host's random source.
    winner.attrMaxSpeed = static_cast<double>(340 + GameLib::RandomInRange(4, 8));
    winner.attrAverageSpeed = static_cast<double>(210 + GameLib::RandomInRange(4, 8));
    winner.attrGas = static_cast<double>(GameLib::RandomInRange(5, 15));
    winner.attrCollision = static_cast<double>(GameLib::RandomInRange(0, 10));
  } else {
    // A real winner whose values never arrived shows zeros.
    auto& reported = GameValue::Get().TableAttrEventResult;
    auto it = reported.find(s.winnerId);
    if (it != reported.end()) winner = it->second;
  }
  WriteStats(m.labelWinner, s.winnerTime, winner);
}

// ---------------------------------------------------------------------------------------------
// Clicks

void PVPGameResultBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case back:
      Click_Back();
      return;
    case praise:
      ResultRankBLL::ClickPraise(controller);
      return;
    case add_friend:
    case add_back_friend:
      Click_AddFriend(controller);
      return;
    default:  // close, next and window_close have no action
      return;
  }
}

// With the team dissolved there is nothing to confirm, and the screen leaves at once, using up the
// flag. Otherwise the question is asked while the count goes on; only ConfirmBack stops it.
void PVPGameResultBLL::Click_Back() {
  auto& team = PublicTeamData::State();
  if (team.TeamIsDissolve) {
    model->isBack = true;
    team.TeamIsDissolve = false;
    model->iTime = 0;
    model->isRun = false;
    GameFunction::CallDelegate().Clear(GameFunction::Slot::CallResultToSeaching);
    GoBack();
    return;
  }
  auto box = GameLib::GetMessageBoxDefaultData(static_cast<int>(GameData::MessageBoxType::Button_YESNO),
                                               kBackTitle, kBackText);
  box->callback_Left = Bind([this](const host::Value&) { ConfirmBack(); });
  GameLib::ShowMessageBox(box);
}

void PVPGameResultBLL::ConfirmBack() {
  auto& m = *model;
  m.isBack = true;
  // After a team race QuitTeam is sent even if the local team data no longer lists the player.
  if (PublicTeamData::IsHaveTeam(OwnPlayerId()).inTeam || m.pack["team_race"].asBool())
    PublicTeamData::QuitTeam();
  m.iTime = 0;
  m.isRun = false;
  // The slot is emptied before the way to the menu begins, so a late call cannot close the screen
  // a second time.
  GameFunction::CallDelegate().Clear(GameFunction::Slot::CallResultToSeaching);
  GoBack();
}

void PVPGameResultBLL::GoBack() {
  GameFunction::BackToMainMenu(script_bll);
}

void PVPGameResultBLL::NextMatch() {
  GameLib::SMessageBox_Release();
  GameLib::ReleaseMessageBox();
  // A team that broke up during the count leads to the menu rather than to a search. Click_Back
  // finds the flag still set and so leaves without a question.
  if (PublicTeamData::State().TeamIsDissolve) {
    Click_Back();
    return;
  }
  model->iTime = 0;
  model->isRun = false;
  auto params = std::make_shared<PVPMatchParams>();
  params->isSearching = true;
  params->race_mode = host::RaceMode::PVP;
  // Hands on the room mode of the finished race, so the search looks for the same kind of match.
  params->teamMode = static_cast<int64_t>(GameValue::Get().RoomModeCurr);
  GameFunction::BackToMainMenu(script_bll, ReturnToMenu{"View_PVPMatch", params});
}

// Only removes this screen; unlike NextMatch it does not go to the menu or open the match screen.
void PVPGameResultBLL::PassiveSearchingMatch() {
  GameLib::SMessageBox_Release();
  GameLib::ReleaseMessageBox();
  DestroySelf();
}

void PVPGameResultBLL::Click_AddFriend(const host::ScriptFramework_Controller& controller) {
  if (!GameLib::IsShowNewFuncitonByCode("10")) {
    const auto* row = Tables::Get().Data_unlock_view.Find("10");
    GameLib::ShowSMessageBox((row ? row->sdes() : std::string()) + "功能需到达Trennal4-1后开启");
    return;
  }
  GameFunction::SendDataAmbush(kAmbushAddFriend);
  // The handler is set before the request goes out, so that a quick answer finds it.
  PublicFriendData::State().CallBackOther =
      Bind([this](int64_t id, host::FriendApplyResponseType type) { ParseRespones(id, type); });
  // The button carries the player's id as text; text that is not a number is sent as 0.
  PublicFriendData::Click_AddSend(host::Value(controller.paramString).toInt().value_or(0));
}

// Swaps the add button for the friend mark in the player's row and, if there is one, on the name
// plate. An answer about a player without an entry changes nothing.
void PVPGameResultBLL::ParseRespones(int64_t appliedId, host::FriendApplyResponseType /*answerType*/) {
  auto it = model->tableObjFriend.find(appliedId);
  if (it == model->tableObjFriend.end()) return;
  auto& c = it->second;
  GameLib::SetGameObjectActive(c.rowAdd, false);
  GameLib::SetGameObjectActive(c.rowFriend, true);
  if (c.plateAdd) {
    GameLib::SetGameObjectActive(c.plateAdd, false);
    GameLib::SetGameObjectActive(c.plateFriend, true);
  }
}

// ---------------------------------------------------------------------------------------------
// Close

void PVPGameResultBLL::OnDestroy() {
  Client* c = Client::CurrentOrNull();
  // Without a client or a model there is nothing to give back, and the calls below need both.
  if (!c || !model) return;
  // The timers go first because their callbacks use the model and the rank board that are being
  // closed.
  model->iSecondKey.Reset();
  model->iSecondKeyMs.Reset();
  model->introKey.Reset();
  ResultRankBLL::Close();
  GameLib::SMessageBox_Release();
  GameLib::ReleaseMessageBox();
  // Nothing of this result outlives it: a late like notice finds no handler, a late part
  // message does not show in the next result.
  auto& finished = c->Get<GameFinishedState>();
  finished.ResultPraiseData = nullptr;
  finished.ResultPvpData = nullptr;
  // Only the result sets this slot; a release by any other way leaves no stale hand-over.
  GameFunction::CallDelegate().Clear(GameFunction::Slot::CallResultToSeaching);
  GameFunction::DelTextureAb(std::string(kOwner));
  GameFunction::DelTextureAb(std::string(ResultCarPartsBLL::kOwner));
  if (model->podiumBuilt) GameLib::ReleaseAssetbundle(std::string(ABPath::RESULT_PATH_NAME));
}

}  // namespace paddock
