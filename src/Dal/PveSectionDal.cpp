/*
 * Handles the story-race replies that no screen callback took. A section reply rebuilds the host's
 * chapter record, copies the current ids to the shared PVE data and then wakes those waiting for
 * it. A score reply normally goes to the race-finish code, but with the skip flag set it only
 * updates the record's position and triggers ThroughMainSend.
 */
#include "Dal/PveSectionDal.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameFinished.h"
#include "Framework/GameFunction.h"
#include "Framework/GameValue.h"
#include "Logic/NetLog.h"
#include "Logic/PacketReader.h"

namespace paddock::PveSectionDal {

namespace P = Protocal;
namespace F = FieldName;

namespace {

void ParseSections(const PacketPtr& p) {
  NetLog::Debug("PveSectionDal 29-2 解析章节数据 start");
  auto* through = Host().Find<host::ThroughDefinesRecord>();
  // Returning here also skips the host hook and the Section slot, so a waiting callback is not
  // run.
  if (!through) {
    NetLog::Error("PveSectionDal 29-2: the host has no chapter record");
    return;
  }
  PacketReader r(p);
  // Saved before the overwrite, since the test for a newly reached position needs both old and new
  // values.
  const int64_t oldStyle = through->CurrentStyle;
  const int64_t oldCard = through->CurrentCard;
  through->CurrentStyle = r.ToInt(F::CurrentSection);
  through->CurrentCard = r.ToInt(F::CurrentLevel);
  through->SectionId = r.ToInt(F::SectionID);
  through->LevelId = r.ToInt(F::LevelID);
  through->sweptDiamondPrice = r.ToInt(F::DiamondSweep);
  auto& pve = GameValue::Get().PVE_Data;
  pve.iSectionCurr = through->SectionId;
  pve.iLevelCurr = through->LevelId;

  std::vector<PacketReader> sections = r.List(F::Section);
  through->ThroughStyleNum = static_cast<int64_t>(sections.size());
  // The loop appends, so without this a repeated reply would list the chapters twice.
  through->StyleInfo.clear();
  // A change of chapter or level counts: going from 2/4 to 2/5 sets NewOpenSection to 2, from 2/10
  // to 3/1 sets it to 3, and an unchanged position gives -1. ScoreReply writes the same two
  // fields, so a list arriving after it is compared with those values.
  const bool moved = through->CurrentStyle != oldStyle || through->CurrentCard != oldCard;
  through->NewOpenSection = moved ? through->CurrentStyle : -1;
  for (size_t i = 0; i < sections.size(); ++i) {
    const PacketReader& s = sections[i];
    host::ThroughStyleInfo style;
    style.currentStar = s.ToInt(F::CurStar);
    style.totalStar = s.ToInt(F::TtlStar);
    style.playerLevelToUnlock = s.ToInt(F::UnlockLevel);
    style.giftStatus = s.Raw(F::GiftStatus);
    style.giftStar = s.Raw(F::GiftStars);
    std::vector<PacketReader> levels = s.List(F::Level);
    style.ThroughCardNum_OneStyle = static_cast<int64_t>(levels.size());
    for (size_t j = 0; j < levels.size(); ++j) {
      const PacketReader& l = levels[j];
      host::ThroughCardInfo card;
      // Ids come from the position in the list, counted from 1: the second level of the first
      // chapter gets style 1, card 2. The server's order therefore matters.
      card.cardStyleID = static_cast<int64_t>(i) + 1;
      card.cardID = static_cast<int64_t>(j) + 1;
      card.cardMapID = l.ToInt(F::MapId);
      card.cardRaceMode = l.ToInt(F::Mode);
      card.cardStar = l.ToInt(F::PVEStar);
      card.cardLockState = l.ToInt(F::Lock, 0);
      card.name = l.AsText(F::name);
      style.CardInfo.push_back(std::move(card));
    }
    through->StyleInfo.push_back(std::move(style));
  }
  if (auto* action = Host().Find<host::ThroughAction>(); action && action->onReceiveThroughInfo) {
    // Called through a copy, so the hook may replace itself while running; by now the record is
    // complete.
    auto hook = action->onReceiveThroughInfo;
    hook();
  }
  GameFunction::CallDelegate().FireOnce(GameFunction::Slot::Section);
}

void ScoreReply(const PacketPtr& p) {
  auto& temp = GameValue::Get().table_tempValue;
  // The flag covers one reply: it is cleared below, so the next score goes to GameFinished again.
  if (!temp.isNeedSkipMsg29_4) {
    GameFinished::ReceivedOnGaming(p);
    return;
  }
  // A level without a race map finished after its story: the score is a progress update.
  temp.isNeedSkipMsg29_4 = false;
  PacketReader r(p);
  if (auto* through = Host().Find<host::ThroughDefinesRecord>()) {
    through->SectionId = r.ToInt(F::SectionID);
    through->LevelId = r.ToInt(F::LevelID);
    through->CurrentStyle = r.ToInt(F::CurrentSection);
    through->CurrentCard = r.ToInt(F::CurrentLevel);
  }
  if (auto* send = Host().Find<host::ThroughSend>()) send->ThroughMainSend(0);
}

}  // namespace

void AddListener() {
  Network::AddListener(P::MAIN_PVE, &Receive_MAIN_PVE);
}

void Receive_MAIN_PVE(const PacketPtr& p) {
  NetLog::NoteReceived("PveSectionDal", "Receive_MAIN_PVE", p);
  // Anything but true counts as not taken and falls through to the default.
  if (Network::_RunMsgCallback(p) != true) Callback_Temp_MAIN_PVE(p);
}

void Callback_Temp_MAIN_PVE(const PacketPtr& p) {
  switch (p->protocolSub) {
    case P::PVE_ResponseScore:
      ScoreReply(p);
      break;
    case P::PVE_ResponseSection:
      ParseSections(p);
      break;
    default:  // the computer opponents' answer needs nothing here
      break;
  }
}

}  // namespace paddock::PveSectionDal
