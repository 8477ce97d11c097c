/*
 * Drives the leaderboards from a tab click to filled rows. A tab switch drops the preview, marks
 * the label and sends a list request; the reply returns through CallBack_Ranking, is parsed into a
 * RankingList, and TakeList merges it into the model's rows before UpdateItemList refills the row
 * objects. Rows and row objects are matched by index, which RowOf relies on to get from an object
 * back to its data. The overlay shown with a request is dismissed when place 1 is filled, or after
 * the update when there is no such row.
 */
#include "View/Ranking/RankingBLL.h"

#include <string>
#include <utility>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/SLoadingTools.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Ranking", RankingBLL);

namespace {

namespace P = Protocal;
namespace F = FieldName;
using M = RankingModel;

const host::Color kWhite{1, 1, 1, 1};
const host::Color kSelectedRow{114 / 255.0, 124 / 255.0, 172 / 255.0, 1};
const host::Color kSelectedTab{90 / 255.0, 74 / 255.0, 118 / 255.0, 1};
constexpr const char* kPlates[] = {"UI5_rank_goldplate", "UI5_rank_silverplate", "UI5_rank_copperplate"};

// Does nothing when the part or its label is missing, so the rest of the row is still filled.
void SetText(host::GameObject* item, size_t k, std::string text) {
  if (auto* l = M::PartAs<host::UILabel>(item, k)) l->text = std::move(text);
}

// What a row's controls carry.
host::Value Carried(const RankingData& row) {
  return host::Value(host::Record{{"rankPlayerId", row.rankPlayerId.value_or(0)},
                                  {"rankIndex", row.rankIndex},
                                  {"rankType", row.rankType}});
}

}  // namespace

// None, 0 and negative ranks all give the unranked text.
std::string RankingBLL::MyRankText(std::optional<int64_t> roleRank) {
  return roleRank && *roleRank > 0 ? std::to_string(*roleRank) : "未上榜";
}

// For example 3 gives "上升3" and -2 gives "下降2", the sign being turned into the word.
std::optional<std::string> RankingBLL::UpOrDownText(std::optional<int64_t> rankUp) {
  if (!rankUp) return std::nullopt;
  if (*rankUp == 0) return "排名无变化";
  return *rankUp > 0 ? "上升" + std::to_string(*rankUp) : "下降" + std::to_string(-*rankUp);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void RankingBLL::Init_MsgCallback() {
  // The qualifying list and the role reply arrive under main ids of their own, so one handler is
  // subscribed to all three and sorts the packets by sub id.
  for (int main : {P::MAIN_RANK, P::MAIN_QUALIFYING, P::MAIN_ACCOUNT})
    callbacks_.push_back(Network::SubscribeMsgCallback<&RankingBLL::CallBack_Ranking>(main, this));
}

void RankingBLL::Init_Param() {
  // The row template stays hidden; its copies are the rows.
  Show(model->Ranking_Item, false);
  // SwitchTab ignores a tab equal to currentType, so the model must start with another value for
  // this first request to go out.
  Click_PlayerRank();
}

void RankingBLL::Init_Data() {
  auto& m = *model;
  using T = GameValue::BackFullType;
  m.baseLowHigh = PublicBaseLowHigh::New(gameObject.get(), T::BackMirrorOblique, T::LongArc);
  GameLib::AddTouchGesturesEvent(GameLib::EventType::HalfDragMove, true,
                                 Bind([this](const host::GestureInfo& g) { OnDragMove(g); }), m.objBoxDrag);
}

void RankingBLL::OnDestroy() {
  // Allows for a missing model or baseLowHigh, so it also holds for a screen closed before
  // Init_Data has run.
  if (model && model->baseLowHigh) {
    model->baseLowHigh->Close();
    model->baseLowHigh.reset();
  }
  callbacks_.clear();
  // Frees by owner name, which is why the texture helpers in OnItemChange are given kOwner.
  if (Client::CurrentOrNull()) GameFunction::DelTextureAb(std::string(kOwner));
}

void RankingBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case M::Button_Item:
      // A second click on the row already asked for is ignored. lastAsked is weak: once that row
      // is gone it locks to null, which cannot equal the object just checked.
      if (!controller.gameObject || model->lastAsked.lock().get() == controller.gameObject) return;
      return Click_Item(*controller.gameObject);
    case M::Button_Close:
      return Click_Close();
    case M::Button_Level:
      return Click_Level();
    case M::Button_Qualifying:
      return Click_Qualifying();
    case M::Button_Career:
      return Click_Career();
    case M::Button_OtherPlayer:
      // The id was stored in the card's table when OnItemChange last filled the row.
      return ShowPlayerInfo(controller.table_data["rankPlayerId"].asInt());
    case M::Button_PlayerRank:
      return Click_PlayerRank();
    default:  // the friends board does nothing
      return;
  }
}

void RankingBLL::CallBack_Ranking(const PacketPtr& packet) {
  if (!packet) return;
  PacketReader reply(packet);
  const int main = packet->protocolMain, sub = packet->protocolSub;
  if (main == P::MAIN_RANK && sub == P::RANK_ListRankOK) return GetRankingData(reply);
  if (main == P::MAIN_QUALIFYING && sub == P::QUALIFYING_ResponseRankList) return GetQualifyingData(reply);
  if (main == P::MAIN_ACCOUNT && sub == P::ACCOUNT_GetOtherRoleInfoOK) return GetOtherRoleInfo(reply);
}

void RankingBLL::Click_Close() {
  if (model->Loading()) return;
  GameLib::LoadView("View_MainMenu", script_bll, true);
}

void RankingBLL::ShowPlayerInfo(int64_t playerId) {
  // The board is only hidden, so its rows and selection are still there when the callback shows it
  // again.
  Show(gameObject.get(), false);
  GameFunction::ClickSendOtherPlayer(playerId, Bind([this] { Show(gameObject.get(), true); }));
}

// ---------------------------------------------------------------------------------------------
// Tabs and lists

void RankingBLL::SwitchTab(int64_t rankType, host::GameObject* label) {
  auto& m = *model;
  if (m.currentType == rankType || m.Loading()) return;
  // The preview belongs to a row of the old board, so it goes before the new list is asked for.
  DestroyModel();
  // The old label moves back by the same shift it was given, so a label at x 40 goes to 58 when
  // selected and returns to 40.
  if (m.selectedTab) {
    m.selectedTab->localPosition.x -= kTabShift;
    if (auto* l = m.selectedTab->GetOrCreate<host::UILabel>()) l->color = kWhite;
  }
  if (label) {
    label->localPosition.x += kTabShift;
    if (auto* l = label->GetOrCreate<host::UILabel>()) l->color = kSelectedTab;
  }
  m.selectedTab = label;
  m.currentType = rankType;
  RequestRankListByType(rankType, 1, kPageSize);
}

void RankingBLL::RequestRankListByType(int64_t rankType, int64_t firstPlace, int64_t count) {
  auto& m = *model;
  // Row objects are reused for the next list, so the highlighted one gets its plain look back now.
  // The exchange empties the handle even when the row is already gone.
  if (host::GameObjectPtr shown = std::exchange(m.highlighted, {}).lock()) SetLook(shown.get(), false);
  SLoadingTools::Show();
  auto packet = host::NetPacket::New();
  // The qualifying board has its own request without a type field; the other boards share one
  // request and are told apart by rank_Type.
  if (rankType == M::typeQualifying) {
    packet->SetFieldInt("start_rank", firstPlace);
    packet->SetFieldInt("count", count);
    Network::GSend(packet, P::MAIN_QUALIFYING, P::QUALIFYING_RequestRankList);
    return;
  }
  packet->SetFieldInt(F::rank_Type, rankType);
  packet->SetFieldInt(F::start_rank, firstPlace);
  packet->SetFieldInt(F::rank_count, count);
  Network::GSend(packet, P::MAIN_RANK, P::RANK_ListRank);
}

void RankingBLL::GetRankingData(const PacketReader& reply) {
  TakeList(ReadRankList(reply, model->pageSize));
}

void RankingBLL::GetQualifyingData(const PacketReader& reply) {
  TakeList(ReadQualifyingList(reply, model->pageSize));
}

// With 100 rows held, a reply starting at 101 is appended, while one starting at 1 clears them
// first. The own-place label is rewritten on each reply, the change label only when the reply
// carries a change.
void RankingBLL::TakeList(RankingList list) {
  auto& m = *model;
  // A page from place 1 (or any place the rows held reach) replaces the list; a later one
  // follows it.
  if (list.startRank <= static_cast<int64_t>(m.rows.size())) m.rows.clear();
  m.Lable_MyRank->text = MyRankText(list.roleRank);
  if (std::optional<std::string> change = UpOrDownText(list.rankUp)) m.Lable_UpOrDown->text = *change;
  for (RankingData& row : list.rows) m.rows.push_back(std::move(row));
  UpdateItemList();
}

void RankingBLL::UpdateItemList() {
  auto& m = *model;
  auto& objects = m.rowObjects->list;
  bool placeOne = false;
  for (size_t i = 0; i < m.rows.size(); ++i) {
    if (objects.size() <= i) {
      host::GameObjectPtr item = GameLib::CreateObject(*m.Ranking_Item, "", m.Ranking_Grids);
      // Without an object the remaining rows stay undrawn. The object list is then shorter than
      // the rows, which RowOf allows for by checking both sizes.
      if (!item) break;
      item->SetActive(true);
      objects.push_back(item);
    }
    if (objects[i] && OnItemChange(m.rows[i], *objects[i])) placeOne = true;
  }
  while (objects.size() > m.rows.size()) DropLastItem();
  if (host::GameObject* parent = m.Ranking_Grids->parent()) {
    if (auto* scroll = parent->GetComponent<host::UIScrollView>()) scroll->ResetPosition();
  }
  if (auto* grid = m.Ranking_Grids->GetComponent<host::UIGrid>()) grid->Reposition();
  if (m.rows.empty()) {
    // With no row to select, no model load will finish and clear these flags, so they are zeroed
    // here.
    m.roleLoading = m.carLoading = 0;
    SLoadingTools::Dismiss();
  } else if (!placeOne) {
    // Nothing selected to take the request's count over: it goes here, not at the time-out.
    SLoadingTools::Dismiss();
  }
}

// Takes the row's and the card's controllers off script_bll before destroying the object, undoing
// the AddController calls of OnItemChange. The list must not be empty, which the caller's size
// comparison ensures.
void RankingBLL::DropLastItem() {
  auto& objects = model->rowObjects->list;
  host::GameObjectPtr item = objects.back();
  objects.pop_back();
  if (!item) return;
  if (script_bll) {
    script_bll->RemoveController(*item);
    if (host::GameObject* card = M::Part(item.get(), M::kCard)) script_bll->RemoveController(*card);
  }
  item->Destroy();
}

// Serves new and reused objects alike, so the card, plate and grade are first put in a default
// state and then changed for this row. Without that, a reused object could keep the plate or grade
// icon of an earlier board.
bool RankingBLL::OnItemChange(const RankingData& row, host::GameObject& item) {
  auto& m = *model;
  if (auto* c = item.GetOrCreate<host::ScriptFramework_Controller>()) c->table_data = Carried(row);
  if (script_bll) script_bll->AddController(item);
  host::GameObject* card = M::Part(&item, M::kCard);
  Show(card, true);
  if (auto* c = card ? card->GetOrCreate<host::ScriptFramework_Controller>() : nullptr) {
    // The card has its own id, so a click on it opens the player's details instead of selecting
    // the row.
    c->paramInt = M::Button_OtherPlayer;
    c->table_data = Carried(row);
    if (script_bll) script_bll->AddController(*card);
  }

  host::GameObject* frame = M::Part(&item, M::kFrame);
  HeadBorder border = GameFunction::SetHeadBroderTexture(
      kOwner, row.rankLevel.value_or(0), frame ? frame->GetOrCreate<host::UITexture>() : nullptr, false,
      frame, host::Vector3{0, -50, 0}, 45);
  SetText(&item, M::kFrameLevel, border.text);

  host::GameObject* plate = M::Part(&item, M::kPlate);
  Show(plate, false);
  SetText(&item, M::kPlace, std::to_string(row.rankIndex));
  const bool placeOne = row.rankIndex == 1;
  if (placeOne) {
    // Ends the list request's overlay count before the selection begins. The object is already in
    // rowObjects here, so RowOf can find its data.
    SLoadingTools::Dismiss();
    Click_Item(item);
  }
  // The range check also keeps the index into kPlates between 0 and 2.
  if (row.rankIndex >= 1 && row.rankIndex <= 3) {
    Show(plate, true);
    if (auto* s = plate ? plate->GetOrCreate<host::UISprite>() : nullptr)
      s->spriteName = kPlates[row.rankIndex - 1];
  }

  SetText(&item, M::kName, row.rankPlayerName.value_or(""));
  host::GameObject* grade = M::Part(&item, M::kGrade);
  Show(grade, false);
  // The level board shows the level as its value, the other two the score. A type outside these
  // three leaves the caption and value texts as they were.
  switch (row.rankType) {
    case M::typeLevel:
      SetText(&item, M::kCaption, "等级");
      SetText(&item, M::kValue, std::to_string(row.rankLevel.value_or(0)));
      break;
    case M::typeQualifying:
      SetText(&item, M::kCaption, "积分");
      SetText(&item, M::kValue, std::to_string(row.rankScore.value_or(0)));
      Show(grade, true);
      // A grade id of 0 or less keeps the icon it had.
      if (row.rankSegmentId.value_or(0) > 0)
        GameFunction::SetRankTexture(kOwner, *row.rankSegmentId, grade->GetOrCreate<host::UITexture>());
      break;
    case M::typeCareerNew:
      SetText(&item, M::kCaption, "比赛次数");
      SetText(&item, M::kValue, std::to_string(row.rankScore.value_or(0)));
      break;
    default:
      break;
  }

  HeadIconInfo head;
  head.PlayerId = row.rankPlayerId.value_or(0);
  head.Sex = static_cast<int>(row.sex.value_or(host::SexMale));
  head.Avatar = row.avatar.value_or("");
  head.appearString = row.appearString.value_or("");
  head.defaulttIndexClothes = row.appearIndex;
  GameFunction::HeadIcon(head, M::PartAs<host::UITexture>(&item, M::kHead), kOwner);

  // Must come after the card was shown above; the row of the player in playerInfo ends up without
  // one.
  if (m.playerInfo && row.rankPlayerId == m.playerInfo->PlayerId) Show(card, false);
  return placeOne;
}

void RankingBLL::SetLook(host::GameObject* item, bool selected) {
  // A held pointer can outlast the object's destruction, hence the second test.
  if (!item || item->destroyed()) return;
  if (auto* s = M::PartAs<host::UISprite>(item, M::kBackground))
    s->spriteName = selected ? "UI5_rank_banner_bg_select" : "UI5_rank_banner_bg";
  for (size_t k : {M::kPlace, M::kName, M::kCaption, M::kValue, M::kText})
    if (auto* l = M::PartAs<host::UILabel>(item, k)) l->color = selected ? kSelectedRow : kWhite;
}

// Finds the row by the object's address and returns null for an object not in the list. The
// pointer leads into model->rows, so it must not be kept across a TakeList, which clears or grows
// that vector.
const RankingData* RankingBLL::RowOf(const host::GameObject& item) const {
  const auto& objects = model->rowObjects->list;
  for (size_t i = 0; i < objects.size() && i < model->rows.size(); ++i)
    if (objects[i].get() == &item) return &model->rows[i];
  return nullptr;
}

}  // namespace paddock
