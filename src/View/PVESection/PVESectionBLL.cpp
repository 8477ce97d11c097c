/*
 * Drives the chapter screen: the chapter tabs, a fixed set of level cards and the way into a
 * level. Opening copies the chapter list and progress into the model, builds the tabs and draws
 * the chosen chapter; another tab changes currentChapter and redraws. Tapping an open card either
 * plays a story-only level or asks the server for details, and the reply updates the career record
 * and opens the pre-race screen. The handlers share currentChapter, drawnLevels and tappedLevel
 * through the model, while the career lists belong to the host and are changed in place.
 */
#include "View/PVESection/PVESectionBLL.h"

#include <algorithm>
#include <cstdlib>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Other/PublicTeamData.h"
#include "Tools/CareerLevels.h"
#include "Tools/HubReturn.h"
#include "Tools/ReplyWatch.h"
#include "Tools/StoryManager.h"
#include "View/NewGuid/GuideStep.h"
#include "View/PVECondition/PVEConditionParams.h"
#include "host/Analytics.h"
#include "host/Items.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_PVESection", PVESectionBLL);

namespace {

namespace F = FieldName;
using Mode = host::ThroughRaceMode;
using CareerLevels::Chapter;
using CareerLevels::Level;

// Hands out the host's own list by reference, so changes made through it are seen by the other
// screens.
std::vector<host::ThroughStyleInfo>& Styles() {
  return Host().Get<host::ThroughDefines>().StyleInfo();
}

// Gives 0 while there is no own player, which makes a chapter with a level requirement count as
// too high.
int64_t OwnLevel() {
  return Me() ? Me()->Level : 0;
}

// Stores the id in paramInt, the number _OnClick_Event switches on. Both callers then register the
// object through AddController.
host::ScriptFramework_Controller* Target(host::GameObject* obj, int id) {
  if (!obj) return nullptr;
  auto* c = obj->GetOrCreate<host::ScriptFramework_Controller>();
  if (c) c->paramInt = id;
  return c;
}

// The control is both the object to lift and the parent of its border. A null control or camera
// leaves the matching handle null.
GuideTarget Lifted(host::GameObject* control, host::GameObject* camera) {
  GuideTarget t;
  t.objMove = control ? control->self() : nullptr;
  t.objBorderParent = t.objMove;
  t.objCamera = camera ? camera->self() : nullptr;
  t.iBorderType = GameData::GuideBorderType::Circle;
  return t;
}

}  // namespace

// The list holds chapter * 10 + level, so 2-3 is looked up as 23. This needs single-digit levels:
// 1-12 would give 22, the same as 2-2.
bool PVESectionBLL::IsStoryOnly(int64_t chapter, int64_t level) {
  const auto& keys = GameData::table_stageValue_noRacePve;
  return std::find(keys.begin(), keys.end(), chapter * 10 + level) != keys.end();
}

// DrawSlot asks only for modes from 10 up; a mode without its own case gets the "_none" sprite.
std::string PVESectionBLL::ModeSprite(int64_t raceMode) {
  switch (static_cast<Mode>(raceMode)) {
    case Mode::GAS_ITEM:
    case Mode::ITEM:
      return "mihuoxiangzi";
    case Mode::ANGEL:
      return "hudun";
    case Mode::SHOOT_ITEM:
      return "daodan";
    case Mode::TRIGGER_ITEM:
      return "xiangjiaopi";
    case Mode::INK_BOTTLE:
      return "moyu";
    case Mode::MANY_GAS:
      return "danqi";
    case Mode::CONTROL_REVERT:
      return "fanxiangmogui";
    default:  // RACE, TIME_LIMIT, REWARD and any other
      return "_none";
  }
}

// ---------------------------------------------------------------------------------------------
// Opening and release

void PVESectionBLL::OnInit() {
  PVESectionModel& m = *model;
  m.callback = Network::SubscribeMsgCallback<&PVESectionBLL::CallBack_PVE>(Protocal::MAIN_PVE, this);

  SectionData data = GameFunction::GetSectionData();
  // Progress may lie beyond the last chapter that can be shown: section 7 with a maximum of 6
  // opens chapter 6.
  m.currentChapter = std::min<int64_t>(data.section, GameValue::Get().PVE_Data.iSectionMax);
  m.sections = std::move(data.sections);
  m.nextLevel = {data.styleId, data.cardId};
  BuildTabs();
  LayOutTabs();

  // Without career data the tabs still stand, but cards, markers and the first guide are left out.
  if (Styles().empty()) {
    GameLib::PrintRed("PVESectionBLL.Init_Data ===>ThroughDefines.StyleInfo = nil 卡片信息错误");
  } else {
    for (int k = 0; k < PVESectionModel::kSlots; ++k) {
      PVESectionModel::Slot& slot = m.slots[static_cast<size_t>(k)];
      if (!slot.marker) continue;
      // Each marker gets its effect once and is then hidden. This must come before Draw_Cards,
      // which switches on the marker of the next level; hiding it afterwards would lose that.
      host::GameObjectPtr effect = GameFunction::LoadObjectFromAB(
          kEffectOwner, kMarkerEffect, GameFunction::ObjectType::Prefab, "needEffect", false);
      if (effect) {
        GameFunction::ResetTransform(*effect, slot.marker);
        m.markers[static_cast<size_t>(k)] = effect;
      }
      slot.marker->SetActive(false);
    }
    Draw_Cards();
    // While the next level is still 1-1 there is no way back from this screen.
    GameLib::SetGameObjectActive(m.buttonClose, m.nextLevel != std::pair<int64_t, int64_t>{1, 1});
    const auto& pve = GameValue::Get().PVE_Data;
    // No progress at all: code 2000 tells CheckGuide to point at the first card. The slots must be
    // drawn by now.
    if (pve.iSectionCurr * 10 + pve.iLevelCurr == 0) {
      GameValue::Get().table_tempValue.iNewGuideCode = 2000;
      CheckGuide();
    }
  }

  m.backdrop = PublicBaseLowHigh::New(gameObject.get(), GameValue::BackFullType::BackTiled,
                                      GameValue::BackFullType::LongArc);
  GameLib::BLL_RunCallback(script_bll);
}

void PVESectionBLL::OnDestroy() {
  if (!Client::CurrentOrNull()) return;
  if (model->backdrop) {
    model->backdrop->Close();
    model->backdrop.reset();
  }
  model->callback.Reset();
  model->detailsWatch.Reset();
  // Icons and marker effects were loaded under two owner names, so each needs its own release.
  GameFunction::DelTextureAb(std::string(kIconOwner));
  GameFunction::DelTextureAb(std::string(kEffectOwner));
}

// Makes up to kMaxTabs tabs from the section list. The "Gou" and "Back" objects are renamed with
// the tab's number because the tab group picks them by name, and each tab's controller carries
// both names and the chapter id for SelectTab and Click_Sections to read back.
void PVESectionBLL::BuildTabs() {
  PVESectionModel& m = *model;
  const std::string tick = GameValue::Get().BUTTON_GOU;
  int n = 0;
  for (const host::SectionIndex& index : m.sections) {
    if (n >= PVESectionModel::kMaxTabs) break;
    // Advances even when the tab cannot be created, so the number in the names follows the place
    // in the section list.
    ++n;
    host::GameObjectPtr tab =
        GameLib::CreateObject(*m.tabPrefab, "Section_" + std::to_string(n), m.chapterGrid);
    if (!tab) continue;
    m.tabObjects.push_back(tab);
    for (const char* look : {"Select", "Normal"}) {
      if (auto* label = GameFunction::GetUILabel(tab->Find(std::string(look) + "/Label_MainTitle")))
        label->text = index.MainTitle;
      if (auto* label = GameFunction::GetUILabel(tab->Find(std::string(look) + "/Label_Name")))
        label->text = index.Name;
    }
    const std::string tickName = tick + std::to_string(n);
    const std::string backName = "Back_" + std::to_string(n);
    if (host::GameObject* gou = tab->Find("Gou")) {
      gou->setName(tickName);
      m.tabs->listObject.push_back(gou->self());
    }
    if (host::GameObject* back = tab->Find("Back")) {
      back->setName(backName);
      m.tabs->listBackObject.push_back(back->self());
    }
    if (auto* c = Target(tab.get(), Id::section)) {
      c->paramString = std::to_string(index.SectionId);
      c->table_data = host::Value(host::Record{{"name", tickName}, {"back_name", backName}});
      if (script_bll) script_bll->AddController(*tab);
    }
  }
  // Needs the finished tabs, as it searches their controllers for the chapter id.
  SelectTab(m.currentChapter);
}

// Marks the first tab of that chapter.
void PVESectionBLL::SelectTab(int64_t sectionId) {
  PVESectionModel& m = *model;
  for (const host::GameObjectPtr& tab : m.tabObjects) {
    auto* c = tab->GetComponent<host::ScriptFramework_Controller>();
    // Ids are compared as text because the controller stores them that way. Without a match no tab
    // is marked.
    if (!c || c->paramString != std::to_string(sectionId)) continue;
    m.tabs->ClickShowOne(c->table_data["name"].asString());
    m.tabs->ClickHideOne(c->table_data["back_name"].asString());
    return;
  }
}

// Lays the tabs out in one column and scrolls down to the current chapter. The chapter number is
// taken as the row, so the sections have to be listed in order from 1.
void PVESectionBLL::LayOutTabs() {
  PVESectionModel& m = *model;
  double width = 100;
  if (auto* grid = m.chapterGrid->GetOrCreate<host::UIGrid>()) width = grid->cellWidth;
  GameLib::RefreshGrid(m.chapterGrid, 1, width, PVESectionModel::kTabHeight);
  if (m.currentChapter <= 4) return;
  // The chapter's tab becomes the fourth visible row.
  const double shift = static_cast<double>(m.currentChapter - 4) * PVESectionModel::kTabHeight;
  host::Vector3 position = m.chapterPanel->localPosition;
  position.y += shift;
  host::Vector2 clip;
  if (auto* panel = m.chapterPanel->GetOrCreate<host::UIPanel>()) clip = panel->clipOffset;
  // The clip moves against the panel by the same amount, so the visible window stays in place
  // while the tabs slide under it. Chapter 6 shifts by two tab heights.
  clip.y -= shift;
  GameFunction::RefreshSoftClip(m.chapterPanel, position, clip);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void PVESectionBLL::Draw_Cards() {
  PVESectionModel& m = *model;
  // Click_Contents accepts only levels in this list, so it is rebuilt with each draw.
  m.drawnLevels.clear();
  // Hidden first, so a chapter with fewer levels leaves no cards of the previous one behind.
  for (auto& slot : m.slots) GameLib::SetGameObjectActive(slot.root, false);
  host::ThroughStyleInfo* style = Chapter(m.currentChapter);
  if (!style) {
    GameLib::PrintRed("PVESectionBLL.Draw_Cards <<<章节数据错误>>> 没有章节 " +
                      std::to_string(m.currentChapter));
    return;
  }
  const size_t count = std::min<size_t>(style->CardInfo.size(), PVESectionModel::kSlots);
  for (size_t k = 0; k < count; ++k) {
    PVESectionModel::Slot& slot = m.slots[k];
    GameLib::SetGameObjectActive(slot.root, true);
    const host::ThroughCardInfo& card = style->CardInfo[k];
    if (card.cardStyleID != m.currentChapter) continue;
    m.drawnLevels.push_back(card.cardID);
    DrawSlot(slot, card);
  }
}

void PVESectionBLL::DrawSlot(PVESectionModel::Slot& slot, const host::ThroughCardInfo& card) {
  PVESectionModel& m = *model;
  const bool locked = card.IsLock();
  if (slot.title) slot.title->text = std::to_string(m.currentChapter) + "-" + std::to_string(card.cardID);
  if (slot.name) slot.name->text = card.name;
  if (auto* c = Target(slot.root, Id::card)) {
    // Click_Contents reads the level back from this text; the chapter comes from currentChapter.
    c->paramString = std::to_string(card.cardID);
    if (script_bll) script_bll->AddController(*slot.root);
  }
  const std::string icon =
      "Textures/" + Host().Get<host::ThroughDefines>().SectionLevelIcon(m.currentChapter, card.cardID);
  if (host::GameObjectPtr tex = GameFunction::LoadTextureAb(kIconOwner, icon); tex && slot.icon) {
    slot.icon->mainTexture = tex->name();
    // Set for open levels too, since the same slot is used for other chapters and may still be
    // grey from a locked card.
    slot.icon->color = locked ? host::Color{0.5, 0.5, 0.5, 1} : host::Color{};
  }
  // A story-only level has no race to earn stars in, so its star row stays hidden.
  if (IsStoryOnly(m.currentChapter, card.cardID)) {
    GameLib::SetGameObjectActive(slot.starGroup, false);
  } else {
    GameLib::SetGameObjectActive(slot.starGroup, !locked);
    for (int i = 1; i <= 3; ++i) {
      // With a cardStar of 2, the first two stars get "juqing_003" and the third "juqing_002".
      if (host::UISprite* star = slot.stars[static_cast<size_t>(i - 1)])
        star->spriteName = !locked && i <= card.cardStar ? "juqing_003" : "juqing_002";
    }
  }
  if (slot.mode) {
    // Modes below 10 get no badge, and the sprite is switched off in case another chapter's card
    // had one.
    const bool badge = card.cardRaceMode >= 10;
    GameLib::SetGameObjectActive(slot.mode, badge);
    if (badge) {
      slot.mode->width = 82;
      slot.mode->height = 82;
      slot.mode->spriteName = ModeSprite(card.cardRaceMode);
    }
  }
  GameLib::SetGameObjectActive(slot.marker,
                               std::pair<int64_t, int64_t>{card.cardStyleID, card.cardID} == m.nextLevel);
}

// ---------------------------------------------------------------------------------------------
// Clicks

void PVESectionBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case Id::close:
      return Click_Close();
    case Id::section:
      return Click_Sections(controller);
    case Id::card:
      return Click_Contents(controller);
    default:
      return;
  }
}

void PVESectionBLL::Click_Close() {
  // The back button can itself be a guide's target (code 1001), so the tap also moves the guide
  // on.
  GameLib::Guide_Continue();
  HubReturn::ToMainMenu(script_bll, {.loadingOnFirstEntry = true, .finishLoading = false});
}

void PVESectionBLL::Click_Sections(const host::ScriptFramework_Controller& controller) {
  PVESectionModel& m = *model;
  const int64_t id = std::strtoll(controller.paramString.c_str(), nullptr, 10);
  // Checked before anything changes, so an unknown id leaves the chapter and the marked tab as
  // they were. Text that is not a number reads as 0.
  const bool known = std::any_of(m.sections.begin(), m.sections.end(),
                                 [id](const host::SectionIndex& s) { return s.SectionId == id; });
  if (!known) {
    GameLib::PrintRed("PVESectionBLL.Click_Sections <<<章节数据错误>>> id: " + controller.paramString);
    return;
  }
  m.tabs->ClickShowOne(controller.table_data["name"].asString());
  m.tabs->ClickHideOne(controller.table_data["back_name"].asString());
  m.currentChapter = id;
  Draw_Cards();
}

void PVESectionBLL::Click_Contents(const host::ScriptFramework_Controller& controller) {
  PVESectionModel& m = *model;
  // Comes before Guide_Continue, so a refused tap does not move a guide on.
  if (PublicTeamData::IsHaveTeam(OwnPlayerId()).inTeam) {
    GameLib::ShowSMessageBox(kInTeam);
    return;
  }
  GameLib::Guide_Continue();
  if (Styles().empty()) {
    GameLib::PrintRed("PVESectionBLL.Init_Data ===>ThroughDefines.StyleInfo = nil 卡片信息错误");
    return;
  }
  const int64_t level = std::strtoll(controller.paramString.c_str(), nullptr, 10);
  const int64_t chapter = m.currentChapter;
  host::ThroughStyleInfo* style = Chapter(chapter);
  // A level counts only if it was drawn for the current chapter and is also in the career lists.
  const bool drawn = std::find(m.drawnLevels.begin(), m.drawnLevels.end(), level) != m.drawnLevels.end();
  host::ThroughCardInfo* card = drawn ? Level(chapter, level) : nullptr;
  if (!style || !card) {
    GameLib::PrintRed("PVESectionBLL.Click_Contents <<<章节或者卡片信息错误>>> content_id:" +
                      controller.paramString);
    return;
  }
  // Kept for Parse_CardInfo, which uses it when the reply arrives.
  m.tappedLevel = level;
  if (chapter == 1) {
    static constexpr std::string_view kClicks[] = {
        host::AmbushEvent::ClickPVE1_1, host::AmbushEvent::ClickPVE1_2, host::AmbushEvent::ClickPVE1_3,
        host::AmbushEvent::ClickPVE1_4};
    if (level >= 1 && level <= 4) GameFunction::SendDataAmbush(kClicks[level - 1]);
  }
  const bool locked = card->IsLock();
  if (locked) {
    // Finds the level before a locked one: for 3-4 that is 3-3, for 3-1 the last level of chapter
    // 2, and 1-1 has none. If it already has a star, story 1001 is tried, and the tap ends there
    // when it starts.
    const host::ThroughCardInfo* before = nullptr;
    if (level >= 2) {
      before = Level(chapter, level - 1);
    } else if (chapter >= 2) {
      if (host::ThroughStyleInfo* previous = Chapter(chapter - 1); previous && !previous->CardInfo.empty())
        before = &previous->CardInfo.back();
    }
    if (before && before->cardStar >= 1 && RunStory_1001()) return;
  }
  const int64_t needed = style->playerLevelToUnlock;
  const bool tooLow = OwnLevel() < needed;
  if (tooLow || locked) {
    std::string text = std::to_string(chapter) + "-" + std::to_string(level) + " 该关卡尚未开启";
    // A level requirement is added only when it is what holds the player back: level 8 against a
    // needed 10 appends "10级开启", while a locked card alone shows the plain text.
    if (tooLow) text += " (" + std::to_string(needed) + "级开启)";
    GameLib::ShowSMessageBox(text);
    return;
  }
  // A raced level is only requested here; the pre-race screen opens from Parse_CardInfo. The watch
  // started after the send is ended by CallBack_PVE.
  if (!IsStoryOnly(chapter, level)) {
    auto p = host::NetPacket::New();
    p->SetFieldInt(F::SectionID, chapter);
    p->SetFieldInt(F::LevelID, level);
    Network::GSend(p, Protocal::MAIN_PVE, Protocal::PVE_RequestLevelInfo);
    m.detailsWatch.Sent();
    return;
  }
  OpenStoryLevel(chapter, level);
}

void PVESectionBLL::OpenStoryLevel(int64_t chapter, int64_t level) {
  host::ViewHandle self = script_bll ? Host().Get<host::Manager_BLL>().HandleOf(script_bll) : nullptr;
  // The story closes this screen when it starts, so its end must not need the screen.
  bool started = StoryManager::TriggerOpenPve(
      chapter, level,
      [self](bool, const host::Value&) {
        if (self && !self->released()) GameLib::ReleaseView(self);
      },
      [chapter, level](const host::Value&) {
        // Set before the score is sent, so it already holds when an answer arrives. With no race
        // to report a result, the story's end sends the score itself.
        GameValue::Get().table_tempValue.isNeedSkipMsg29_4 = true;
        if (auto* send = Host().Find<host::ThroughSend>())
          send->ThroughRequestScoreSend(12000, chapter, level, 3, 0);
        StoryManager::TriggerAfterStory();
        StoryManager::Release(false, true);
      },
      {}, host::Value(host::Record{{"iSection", chapter}, {"iStage", level}}));
  if (!started) GameLib::ShowSMessageBox(kStoryPlayed);
}

// Returns whether the story started. The guide check comes last, after the story is released, and
// does nothing unless a guide code is set by then.
bool PVESectionBLL::RunStory_1001() {
  return StoryManager::TriggerUnlockSystem("1001", {},
                                           [guide = Bind([this] { CheckGuide(); })](const host::Value&) {
                                             StoryManager::TriggerAfterStory();
                                             StoryManager::Release(true, true);
                                             guide();
                                           });
}

// ---------------------------------------------------------------------------------------------
// The level's details

void PVESectionBLL::CallBack_PVE(const PacketPtr& packet) {
  // Other messages of the same main protocol arrive here too and must not end the watch for the
  // details.
  if (!packet || packet->protocolSub != Protocal::PVE_ResponseLevelInfo) return;
  model->detailsWatch.Answered();
  Parse_CardInfo(packet);
}

void PVESectionBLL::Parse_CardInfo(const PacketPtr& packet) {
  PacketReader r(packet);
  const int64_t chapter = r.ToInt(F::SectionID);
  const int64_t level = r.ToInt(F::LevelID);
  if (Styles().empty()) {
    GameLib::PrintRed("PVESectionBLL.Parse_CardInfo ===>ThroughDefines.StyleInfo = nil 卡片信息错误");
    return;
  }
  host::ThroughCardInfo* card = Level(chapter, level);
  if (!card) {
    GameLib::PrintRed("PVESectionBLL.Parse_CardInfo <<<章节或者卡片信息错误>>> " + std::to_string(chapter) +
                      "-" + std::to_string(level));
    return;
  }
  // Emptied first, so asking for the same level again does not double its rewards.
  card->rewardItems.clear();
  card->cardMapLap = r.ToInt(F::MapLap);
  card->stamina = r.ToInt(F::PVEStamina);
  card->judgeStarCondition = r.AsText(F::CondStar);
  card->racedCount = r.ToInt(F::RaceTimes);
  card->maxRaceCount = r.ToInt(F::MaxTimes);
  const auto* items = Host().Find<host::ItemTemplateConfig>();
  for (const PacketReader& item : r.Records(F::items)) {
    host::ThroughCardInfo::RewardItem reward{item.ToInt(F::templateID), item.ToInt(F::count),
                                             item.ToInt(F::validDate)};
    if (!items || !items->GetTemplateItemInfoByTemplateId(reward.templateID)) {
      GameLib::PrintRed("PVESectionBLL.Parse_CardInfo ==>ItemTemplateInfo 表找不到  id: " +
                        std::to_string(reward.templateID));
      // An unknown item ends the list: if the second of three is unknown, only the first is kept.
      break;
    }
    card->rewardItems.push_back(reward);
  }
  if (auto* action = Host().Find<host::ThroughAction>(); action && action->onReceiveCheckpointInfo) {
    // Called through a copy, which stays valid if the hook replaces or clears itself while
    // running. The card already holds the new details at this point.
    auto hook = action->onReceiveCheckpointInfo;
    hook({chapter, level});
  }
  auto params = std::make_shared<PVEConditionParams>();
  // The record is copied, so later changes to the career lists do not reach the opened screen.
  params->info = *card;
  // The reply names its own level, while the card shown follows the current chapter and last tap.
  // If that lookup finds nothing, the answered card is used.
  const host::ThroughCardInfo* tapped = Level(model->currentChapter, model->tappedLevel);
  params->data = PVEConditionParams::Data{chapter, level, tapped ? *tapped : *card};
  GameLib::LoadView("View_PVECondition", script_bll, true, params);
}

// ---------------------------------------------------------------------------------------------
// Guides

void PVESectionBLL::CheckGuide() {
  auto& code = GameValue::Get().table_tempValue.iNewGuideCode;
  if (code <= 0) return;
  // Taking the code clears it, so one request starts one guide. An unknown code is reported and
  // stays cleared.
  const int64_t taken = std::exchange(code, 0);
  PVESectionModel& m = *model;
  host::GameObject* control = nullptr;
  host::GameObject* camera = nullptr;
  switch (taken) {
    case 2000:  // GetGuideData_2000: the first level's card
      control = m.slots[0].root;
      camera = m.guideCamera1;
      break;
    case 1001:  // GetGuideData_1001: the back button
      control = m.buttonClose;
      camera = m.guideCamera2;
      break;
    default:
      GameLib::PrintRed("PVESectionBLL.CheckGuide() no guide for " + std::to_string(taken));
      return;
  }
  code = 4;
  GuideStep lift;
  lift.itype = GameData::GuideType::BlackScreen;
  lift.IsHuiTui = true;
  lift.iContinueType = GameData::GuideContinueType::Click;
  // The first step lifts the control over a black screen and waits for a click; the second ends
  // the guide. The tap on the control itself goes to Click_Contents or Click_Close, where
  // Guide_Continue is called.
  lift.table_moveObjectGroup.push_back(Lifted(control, camera));
  GuideStep quit;
  quit.itype = GameData::GuideType::QuitGuid;
  quit.isTiaoZhuan = true;
  quit.OldLocalPosition = host::Vector3{0, 0, 0};
  GameLib::Show_NewGuide(ToValue({lift, quit}));
}

}  // namespace paddock
