/*
 * Keeps the achievement stages received from the server, draws one row for each kind of
 * achievement and handles the claim and title buttons. List packets become shared records in
 * records_, grouped by kind in groups_; after the last part InitAchiveList sorts the groups and
 * draws the first stage of each. Status replies change the same records and draw again. A row's
 * buttons carry the record's index in records_, so the order of that vector must not change. A
 * click keeps the record in lastClicked_ and sends a request, and the reply then acts on that
 * record.
 */
#include "View/Task/AchiveBLL.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/SLoadingTools.h"
#include "View/Task/TaskRows.h"

namespace paddock {

namespace P = Protocal;
namespace F = FieldName;
using M = TaskModel;

namespace {

constexpr int64_t kUnderWay = 2, kWaiting = 3, kTaken = 4;
constexpr int kMaxStars = 3;

// Status 3 and 2 trade places; every other status keeps its number.
int64_t StatusRank(int64_t status) {
  if (status == kWaiting) return kUnderWay;
  if (status == kUnderWay) return kWaiting;
  return status;
}

bool AllTaken(const AchiveGroup& g) {
  return std::all_of(g.begin(), g.end(), [](const auto& r) { return r->achiveItem_Status == kTaken; });
}

host::Value Carry(size_t index, const AchiveData& r) {
  return host::Value(host::Record{{"index", static_cast<int64_t>(index)}, {"id", r.achiveItem_Id}});
}

void Send(int sub, const host::NetPacketPtr& packet) {
  Network::GSend(packet, P::MAIN_REQUEST, sub);
}

host::NetPacketPtr WithPlayer() {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnPlayerId());
  return p;
}

}  // namespace

bool SortGroupAchiveCompare(const AchiveData& a, const AchiveData& b) {
  // The front stage of a sorted group is the one its row shows. Statuses 4, 2 and 3 sort to 3, 2,
  // 4, so a stage waiting to be claimed comes before one under way, and a taken one comes after
  // both.
  const int64_t ra = StatusRank(a.achiveItem_Status), rb = StatusRank(b.achiveItem_Status);
  if (ra != rb) return ra < rb;
  // Open stages go from the lowest star up, so the next one to finish leads. Taken stages go from
  // the highest down, so a completed kind shows its best. Star 1 taken, star 2 waiting and star 3
  // under way sort to 2, 3, 1.
  const bool ascending = a.achiveItem_Status == kWaiting || a.achiveItem_Status == kUnderWay;
  return ascending ? a.achiveItem_Star < b.achiveItem_Star : a.achiveItem_Star > b.achiveItem_Star;
}

bool SortAchiveCompare(const AchiveGroup& a, const AchiveGroup& b) {
  // Empty groups go last. They must be dealt with first, because front() needs an element and
  // AllTaken is true for an empty group.
  if (a.empty() || b.empty()) return !a.empty() && b.empty();
  const bool takenA = AllTaken(a), takenB = AllTaken(b);
  if (takenA != takenB) return !takenA;
  const AchiveData& fa = *a.front();
  const AchiveData& fb = *b.front();
  // Kinds with something left are ordered by the progress of their front stage, so 0.8 comes
  // before 0.5. This needs each group to be sorted already. Equal ratios, and kinds that are all
  // taken, fall back to the lower id.
  if (!takenA) {
    const double ra = fa.Ratio(), rb = fb.Ratio();
    if (ra != rb) return ra > rb;
  }
  return fa.achiveItem_Id < fb.achiveItem_Id;
}

// ---------------------------------------------------------------------------------------------
// Clicks and packets

bool AchiveBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case M::achieve_ButtonReward:
      ClickReward(controller);
      return true;
    case M::achieve_ButtonUseTitle:
      ClickUseTitle(controller);
      return true;
    default:
      return false;
  }
}

void AchiveBLL::CallBack_Achive(const PacketPtr& packet) {
  if (!packet || packet->protocolMain != P::MAIN_REQUEST) return;
  switch (packet->protocolSub) {
    case P::REQUEST_GetAchiListOK:
      return GetAchiveList(packet);
    case P::REQUEST_GetAchiStatusOk:
      // Balances the Sent() in SendGetAchiStatus; the list, award and title replies are not
      // counted.
      replies_.Answered();
      return GetAchiveStatusList(packet);
    case P::REQUEST_GetAchiAwardOK:
      return Receive_Award();
    case P::REQUEST_UpdateTitleOK:
      return Receive_Title();
    default:
      return;
  }
}

std::shared_ptr<AchiveData> AchiveBLL::CarriedOf(const host::ScriptFramework_Controller& controller) const {
  const host::Value& index = controller.table_data["index"];
  if (!index.isInt()) return nullptr;
  const int64_t i = index.asInt();
  return i >= 0 && static_cast<size_t>(i) < records_.size() ? records_[static_cast<size_t>(i)] : nullptr;
}

void AchiveBLL::SetRedPoint(int count) {
  if (!model_) return;
  // Kept at zero or above, since Receive_Award subtracts one whatever the count is.
  model_->RedPointCount_Achievement = std::max(count, 0);
  Show(model_->RedPoint_Achievement, model_->RedPointCount_Achievement > 0);
}

// ---------------------------------------------------------------------------------------------
// Loads and the list

void AchiveBLL::OnButtonAchieveClick() {
  if (!model_) return;
  const bool later = loads_++ > 0;
  SLoadingTools::Show();
  SetRedPoint(0);
  if (groups_.empty()) {
    // The packets stored earlier are read again instead of asking the server. The loop runs over a
    // copy, so it does not depend on the stored list staying unchanged meanwhile.
    for (const PacketPtr& p : std::vector<PacketPtr>(GameValue::Get().enumDataRed.Achive)) GetAchiveList(p);
    // Nothing was asked, so no reply takes the wait away (the opening's goes with the
    // screen's other replies).
    if (later) SLoadingTools::Dismiss();
  } else {
    SendGetAchiStatus();
  }
}

void AchiveBLL::SendGetAchiStatus() {
  SetRedPoint(0);
  Send(P::REQUEST_GetAchiStatus, WithPlayer());
  replies_.Sent();
}

void AchiveBLL::GetAchiveList(const PacketPtr& packet) {
  if (!packet) return;
  PacketReader r(packet);
  // Counts the parts of a list that comes in several packets. With a part count of 3, the first
  // two calls only store their records and the third goes on to draw.
  ++listCounter_;
  for (AchiveData& read : ReadAchiveRecords(r)) {
    auto record = std::make_shared<AchiveData>(std::move(read));
    if (record->achiveItem_Status == kTaken) ++takenTally_;
    // The map gives each kind its position in groups_. A new kind gets the current size, which is
    // the place the group added next will have.
    auto [it, fresh] = groupOfKind_.try_emplace(record->achiveItem_AchiType, groups_.size());
    if (fresh) groups_.emplace_back();
    groups_[it->second].push_back(record);
    // These lines must come before the move below, which empties the local pointer. The raw
    // pointers stay valid because records_ shares ownership, and records_.size() is the index the
    // record is about to get.
    recordsById_.emplace(record->achiveItem_Id, record.get());
    positionOf_.emplace(record.get(), records_.size());
    records_.push_back(std::move(record));
  }
  const int64_t titleId = r.ToInt("titleId");
  const int64_t parts = r.ToInt(F::receivePkgCount);
  if (parts > listCounter_) return;
  listCounter_ = 0;
  wornTitleId_ = titleId;
  // The tally gathers taken stages over all parts and reaches the displayed count only when the
  // list is complete, then starts at zero for the next list.
  takenCount_ = takenTally_;
  takenTally_ = 0;
  stageTotal_ = static_cast<int64_t>(records_.size());
  InitAchiveList();
}

void AchiveBLL::GetAchiveStatusList(const PacketPtr& packet) {
  if (!packet) return;
  for (const AchiveStatus& s : ReadAchiveStatus(PacketReader(packet))) {
    // Several records may share an id, and the reply applies to each of them.
    auto [from, to] = recordsById_.equal_range(s.id);
    for (auto it = from; it != to; ++it) {
      // A key the entry lacks keeps what the stage had.
      if (s.status) it->second->achiveItem_Status = *s.status;
      if (s.prog) it->second->achiveItem_Prog = *s.prog;
    }
  }
  InitAchiveList();
}

void AchiveBLL::InitAchiveList() {
  if (!model_) return;
  TaskModel& m = *model_;
  for (AchiveGroup& g : groups_)
    std::sort(g.begin(), g.end(),
              [](const auto& a, const auto& b) { return SortGroupAchiveCompare(*a, *b); });
  std::stable_sort(groups_.begin(), groups_.end(), SortAchiveCompare);
  // Sorting has moved the groups, so the positions by kind are written again; otherwise a later
  // list packet would add stages to the wrong group. front() is valid because a group is only
  // created together with its first record.
  for (size_t i = 0; i < groups_.size(); ++i) groupOfKind_[groups_[i].front()->achiveItem_AchiType] = i;

  if (m.Achievement_RootTitle_Slider) {
    // An empty list gives 0 instead of a division by zero. With 5 of 20 stages taken the slider
    // stands at 0.25 and the label reads 5/20.
    m.Achievement_RootTitle_Slider->value =
        stageTotal_ == 0 ? 0 : static_cast<double>(takenCount_) / static_cast<double>(stageTotal_);
  }
  if (m.Achievement_RootTitle_LableProgressValue)
    m.Achievement_RootTitle_LableProgressValue->text =
        std::to_string(takenCount_) + "/" + std::to_string(stageTotal_);
  const AchiveData* worn = nullptr;
  for (const auto& r : records_)
    if (r->achiveItem_Id == wornTitleId_) worn = r.get();
  // The label has to be set before the rows are drawn, because OnAchiveLItemChange compares each
  // stage's title with its text.
  if (worn && m.Achievement_RootTitle_LabelCurrentTitle)
    m.Achievement_RootTitle_LabelCurrentTitle->text = worn->title;

  auto* rows = m.achievement_Grids ? m.achievement_Grids->GetComponent<host::ObjectCollector>() : nullptr;
  if (!rows) {
    GameLib::PrintRed("AchiveBLL: the achievement grid has no object list", GameLib::Shown::Always);
    return;
  }
  // Counting goes on from the model's value, so it relies on SetRedPoint(0) having run before the
  // load or status request. Otherwise kinds counted in the last drawing would be added again.
  int red = m.RedPointCount_Achievement;
  for (size_t i = 0; i < groups_.size(); ++i) {
    AchiveData& first = *groups_[i].front();
    if (first.achiveItem_Status == kWaiting) ++red;
    // Rows are reused by position, and a new one is made from the template only when the grid has
    // too few.
    if (rows->list.size() <= i) {
      host::GameObjectPtr row =
          m.AchievementItem ? GameLib::CreateObject(*m.AchievementItem, "", m.achievement_Grids) : nullptr;
      if (!row) break;
      row->SetActive(true);
      rows->list.push_back(row);
    }
    if (host::GameObject* row = rows->list[i].get()) OnAchiveLItemChange(first, *row);
  }
  if (auto* grid = m.achievement_Grids->GetOrCreate<host::UIGrid>()) grid->Reposition();
  m.RedPointCount_Achievement = red;
  if (red > 0) Show(m.RedPoint_Achievement, true);
}

void AchiveBLL::OnAchiveLItemChange(AchiveData& r, host::GameObject& row) {
  TaskModel& m = *model_;
  r.itemObj = row.self();
  // A reused row may still show another stage's stars, so all of them go dark before the earned
  // ones are lit.
  for (size_t k = 0; k < kMaxStars; ++k) Show(M::Part(&row, kStar1 + k), false);
  host::GameObject* claim = M::Part(&row, kClaim);
  host::GameObject* useTitle = M::Part(&row, kUseTitle);
  host::GameObject* wornMark = M::Part(&row, kWorn);
  auto at = positionOf_.find(&r);
  // An unknown record gets the index one past the end, which CarriedOf answers with null, so a
  // click on it does nothing.
  const size_t index = at == positionOf_.end() ? records_.size() : at->second;
  if (auto* c = M::Control(claim, M::achieve_ButtonReward)) c->table_data = Carry(index, r);
  if (auto* c = M::Control(useTitle, M::achieve_ButtonUseTitle)) c->table_data = Carry(index, r);
  for (host::GameObject* control : {claim, useTitle})
    if (control && m.script_bll) m.script_bll->AddController(*control);

  // The star picks the badge picture: star 2 gives 17 + 2, so the sprite is zjm_019.
  if (auto* badge = M::PartAs<host::UISprite>(&row, kBadge))
    badge->spriteName = "zjm_0" + std::to_string(17 + r.achiveItem_Star);
  if (auto* l = M::PartAs<host::UILabel>(&row, kName)) l->text = r.achiveItem_Name;
  if (auto* l = M::PartAs<host::UILabel>(&row, kDesc)) l->text = r.achiveItem_Desc;

  // The star of an unfinished stage is not earned yet. A star 2 stage under way lights one star
  // and, once taken, two; the clamp keeps the result within the three star objects.
  const int64_t stars = std::clamp<int64_t>(
      r.achiveItem_Status == kTaken ? r.achiveItem_Star : r.achiveItem_Star - 1, 0, kMaxStars);
  for (int64_t k = 0; k < stars; ++k) Show(M::Part(&row, kStar1 + static_cast<size_t>(k)), true);

  host::GameObject* bar = M::Part(&row, kProgress);
  if (auto* slider = bar ? bar->GetOrCreate<host::UISlider>() : nullptr) slider->value = r.Ratio();
  if (auto* l = M::PartAs<host::UILabel>(bar, 0))
    l->text = std::to_string(r.achiveItem_Prog) + "/" + std::to_string(r.achiveItem_ProgLen);

  host::GameObject* reward = M::Part(&row, kReward);
  if (r.rIdSent)
    TaskRows::DrawItem(m, r.rId, M::PartAs<host::UITexture>(reward, 1),
                       M::PartAs<host::UITexture>(reward, 3));
  if (auto* l = M::PartAs<host::UILabel>(reward, 2)) l->text = std::to_string(r.rValue);

  Show(claim, false);
  Show(wornMark, false);
  Show(useTitle, false);
  // A stage waiting to be claimed offers only the claim button, so the title checks below are
  // skipped.
  if (r.achiveItem_Status == kWaiting) {
    Show(claim, true);
    return;
  }
  // A stage that grants no title is never the worn one; a taken stage whose title is not
  // worn offers it.
  const host::UILabel* current = m.Achievement_RootTitle_LabelCurrentTitle;
  if (r.title.empty()) return;
  if (current && r.title == current->text) {
    Show(wornMark, true);
    // Remembered so that Receive_Title can take the worn mark off this row when another title is
    // chosen.
    wornRow_ = row.self();
  } else if (r.achiveItem_Status == kTaken) {
    Show(useTitle, true);
  }
}

// ---------------------------------------------------------------------------------------------
// Claim and title

void AchiveBLL::ClickReward(host::ScriptFramework_Controller& controller) {
  std::shared_ptr<AchiveData> record = CarriedOf(controller);
  if (!record) return;
  SLoadingTools::Show();
  // Receive_Award is called without the packet, so this record is its only way to know which stage
  // was claimed.
  lastClicked_ = record;
  auto p = WithPlayer();
  p->SetFieldInt(F::Achive_ReqId, record->achiveItem_Id);
  Send(P::REQUEST_GetAchiAward, p);
}

void AchiveBLL::Receive_Award() {
  // A reply with no claim of this opening behind it has no stage to show.
  if (!lastClicked_ || !model_) return;
  host::ValueList items{
      host::Value(host::Record{{"id", lastClicked_->rId}, {"count", lastClicked_->rValue}})};
  GameFunction::TipsItemWindow(model_->script_bll, host::Value(std::move(items)), {},
                               host::Value(Name(GameValue::EnumTipWindowType::Rewards)));
  // Status replies do not recount the taken stages, so the claimed one is added here before the
  // new statuses are requested.
  ++takenCount_;
  SetRedPoint(model_->RedPointCount_Achievement - 1);
  SendGetAchiStatus();
}

void AchiveBLL::ClickUseTitle(host::ScriptFramework_Controller& controller) {
  std::shared_ptr<AchiveData> record = CarriedOf(controller);
  if (!record) return;
  SLoadingTools::Show();
  lastClicked_ = record;
  auto p = WithPlayer();
  // The stage's own id serves as the title id, which is why InitAchiveList finds the worn title by
  // comparing it with achiveItem_Id.
  p->SetFieldInt(F::TitleId, record->achiveItem_Id);
  Send(P::REQUEST_UpdateTitle, p);
}

void AchiveBLL::Receive_Title() {
  if (!lastClicked_ || !model_) return;
  TaskModel& m = *model_;
  // The old row is changed before the new one. If both are the same row, the later lines win and
  // it ends up marked as worn. A row destroyed since then fails lock() and is skipped.
  if (host::GameObjectPtr worn = wornRow_.lock()) {
    Show(M::Part(worn.get(), kClaim), false);
    Show(M::Part(worn.get(), kWorn), false);
    Show(M::Part(worn.get(), kUseTitle), true);
  }
  if (m.Achievement_RootTitle_LabelCurrentTitle)
    m.Achievement_RootTitle_LabelCurrentTitle->text = lastClicked_->title;
  wornTitleId_ = lastClicked_->achiveItem_Id;
  if (host::GameObjectPtr row = lastClicked_->itemObj.lock()) {
    Show(M::Part(row.get(), kClaim), false);
    Show(M::Part(row.get(), kUseTitle), false);
    Show(M::Part(row.get(), kWorn), true);
    wornRow_ = row;
  }
}

}  // namespace paddock
