/*
 * Runs the season reward screen: it asks the server for the season state, builds a track of award
 * cells and handles selection, try-on, claims and purchases. Requests go out with a sub-protocol
 * number and their answers come back through one packet handler, which passes them to the matching
 * method. The model holds level, ticket and selection, while the lock and claimed marks on the
 * cells serve as state too and are read back to decide which buttons show. Buttons that act on the
 * track stay inert until a first information reply for a running season has built it.
 */
#include "View/Season/SeasonBLL.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "Common/Protocal.h"
#include "Data/GameData.h"
#include "Data/Tables.h"
#include "Data/TextData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/GameRoleModel.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "host/Progression.h"
#include "host/Tools.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Season", SeasonBLL);

namespace {

namespace P = Protocal;
namespace E = host::AmbushEvent;

// The key under which this screen's pictures are loaded; Click_Back releases them by the same key,
// so both must go through here.
const char* Owner() {
  return Client::Current().Get<GameRoleModel>().ABTexture_key.SeasonIconLeft;
}

// A whole number written as text ("12", "-2"), or none.
std::optional<int64_t> IntOf(std::string_view text) {
  int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text has to be consumed: "12" gives 12, while "12a", an empty text or a number too
  // large for 64 bits gives none.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

void DestroyChildren(host::GameObject* parent) {
  if (!parent) return;
  // Works on a copy of the child list, so destroying a child cannot disturb the list being walked.
  host::ObjectList children = parent->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Destroy();
}

// Every "icon_" removed: the clothes part a driver wears.
std::string PartOfPicture(std::string pic) {
  // The search starts again after each erase, so repeated marks go too: "icon_female_icon_hat"
  // becomes "female_hat".
  for (size_t at = pic.find("icon_"); at != std::string::npos; at = pic.find("icon_")) pic.erase(at, 5);
  return pic;
}

}  // namespace

// Compares the number of claims with the number of slots reached, which is one per level, or two
// with the ticket. At level 10 with a ticket 20 claims are expected, so 19 gives true and 20 gives
// false. Outside the season the answer is false whatever the counts are.
bool SeasonBLL::IsHaveAwardToGet(int64_t seasonLevel, bool hasTicket, int64_t claimed, bool inSeason) {
  if (!inSeason) return false;
  if (hasTicket) return seasonLevel * 2 != claimed;
  return seasonLevel != claimed;
}

// How far the track is moved for a level, in whole cells. Levels 1 and 2 return none, so the
// caller leaves the track where it is; level 3 gives 0 and level 10 gives seven cell widths. From
// level 95 on the offset stays fixed at 94 widths.
std::optional<double> SeasonBLL::TrackOffset(int64_t level) {
  if (level < 3) return std::nullopt;
  if (level >= 95) return 94 * kCellWidth;
  return static_cast<double>(level - 3) * kCellWidth;
}

// Returns whether the season runs and, on request, writes the countdown. An empty countdown leaves
// the label's old text in place.
bool SeasonBLL::CheckIsInSeasonTime(int64_t seasonId, bool countdown) {
  SeasonWindow w = SeasonSubsidiaryCtl::SeasonTimeWindow(seasonId);
  if (countdown && !w.countdown.empty()) model->DaojiShi_label->text = w.countdown;
  return w.running;
}

// ---------------------------------------------------------------------------------------------
// Opening

void SeasonBLL::OnInit() {
  // The subscription comes before the request below, so the handler is already in place when the
  // reply arrives.
  seasonCallback_ = Network::SubscribeMsgCallback<&SeasonBLL::Receive_Data>(P::MAIN_SEASON, this);
  model->AwardListCount = static_cast<int64_t>(Tables::Get().Data_season_award.size());
  SeasonSubsidiaryCtl::RequestSeaosnInfo();
  // This first request does not pass through SendRequest, so its expected reply has to be counted
  // by hand here.
  replies_.Sent();

  GameLib::AddTouchGesturesEvent(GameLib::EventType::HalfDragMove, true,
                                 Bind([this](const host::GestureInfo& g) { OnDragMove(g); }),
                                 model->screenOnDrag);
  ShowAttachTexture(model->IconBG_Texture, "level_5");
  ShowAttachTexture(model->SeasonGreenBg, "UI5_season_greenbg", true);
  GameLib::CallDelay(Bind([this] { SceneManagerBLL_DaTing::MM_SetLightPosition_UI(gameObject.get()); }), 0.1);

  // A pending level-up hides this screen straight away, possibly before the information reply;
  // ShowSeasonView copes with that case.
  if (GameValue::Get().isLevelUp.SeasonLevelUp) ShowLevelUp();
  GameLib::BLL_RunCallback(script_bll);
}

// The subscription was made with a pointer to this screen, so it is given up before the screen
// goes away.
void SeasonBLL::OnDestroy() {
  seasonCallback_.Reset();
  replies_.Reset();
}

// Sends on the season protocol and counts one reply as outstanding; Receive_Data counts it off
// again. A null packet is replaced by a new, empty one for requests without fields.
void SeasonBLL::SendRequest(int sub, host::NetPacketPtr packet) {
  Network::GSend(packet ? packet : host::NetPacket::New(), P::MAIN_SEASON, sub);
  replies_.Sent();
}

// Tells which sub-protocols answer a counted request. A new request type needs its reply listed
// here as well as in the switch of Receive_Data, otherwise its count is never taken back.
bool SeasonBLL::IsReply(int sub) {
  switch (sub) {
    case P::SEASON_INFORMATION_OK:
    case P::SEASON_GETAWARD_OK:
    case P::SEASON_GETALLAWARD_OK:
    case P::SEASON_BUYSEASON_TICKET_OK:
    case P::SEASON_BUYSEASON_Exp_OK:
      return true;
    default:
      return false;
  }
}

// Opens the level-up window and hides this screen behind it. The window's callback,
// ShowSeasonView, is what brings the screen back. Without a stored level an empty value is passed
// on.
void SeasonBLL::ShowLevelUp() {
  const auto& levelUp = GameValue::Get().isLevelUp;
  host::Value level = levelUp.CurSeasonLevel ? host::Value(*levelUp.CurSeasonLevel) : host::Value();
  GameFunction::SeasonLevelUpWindow(nullptr, level, Bind([this] { ShowSeasonView(); }));
  Show(gameObject.get(), false);
}

// Loads a picture from the "Icon/" folder, or from "Textures/" when asked, and assigns it by name.
// If the load fails the texture keeps what it showed before.
void SeasonBLL::ShowAttachTexture(host::UITexture* texture, const std::string& picture, bool fromTextures) {
  const std::string path = (fromTextures ? "Textures/" : "Icon/") + picture;
  host::GameObjectPtr tex =
      GameFunction::LoadObjectFromAB(Owner(), path, GameFunction::ObjectType::Texture, "", true, true, true);
  if (tex && texture) texture->mainTexture = tex->name();
}

// ---------------------------------------------------------------------------------------------
// Packets

void SeasonBLL::Receive_Data(const PacketPtr& packet) {
  if (!packet || !model) return;
  // One wait less for every season packet; taken first, so that a screen this reply opens
  // (the hub after a level check) keeps the wait it shows.
  SLoadingTools::Dismiss();
  // Only packets that answer a request lower the count; other season packets pass by without
  // touching it.
  if (IsReply(packet->protocolSub)) replies_.Answered();
  PacketReader r(packet);
  switch (packet->protocolSub) {
    case P::SEASON_INFORMATION_OK:
      Receive_ParseData(r);
      break;
    case P::SEASON_GETAWARD_OK:
      Receive_GetAward(r);
      break;
    case P::SEASON_GETALLAWARD_OK:
      Receive_GetAllAward(r);
      break;
    case P::SEASON_BUYSEASON_TICKET_OK:
      BuyTicketSuccess(r);
      break;
    case P::SEASON_BUYSEASON_Exp_OK:
      Receive_BuyExp(r);
      break;
    default:
      break;
  }
}

// Copies the reply into the model, then decides whether the screen may stay open. Level, ticket
// and award row range must all be stored before the track is built at the end, because BuildCell
// reads them for locks and rewards.
void SeasonBLL::Receive_ParseData(const PacketReader& reply) {
  auto& m = *model;
  auto& season = GameValue::Get().SeasonData;
  if (season.isOverBorder) {
    ShowBox("数据异常，请返回主界面！");
    return;
  }
  const SeasonInformation info = SeasonInformation::Read(reply);
  // A level above 100 is stored as 100 and the screen closes at once; nothing else of the reply is
  // taken over.
  if (info.PlayerSeasonLv > 100) {
    m.iSeasonRank = 100;
    Click_Back();
    return;
  }
  m.iSeasonRank = info.PlayerSeasonLv;
  m.iSeasonExp = info.PlayerSeasonExp;
  m.bHaveZhuanjiaTicket = info.SeasonTickets;
  m.iHaveGetAwardData = info.SeasonRewardList;
  m.iSeasonID = info.CurSeason;
  m.Buyexp_tableNum = info.BuySeasonExpNub;

  const bool running = CheckIsInSeasonTime(m.iSeasonID, true);
  // The flag is read again because the season window was worked out in between; if it has been
  // raised by now, the screen stops here too.
  if (season.isOverBorder) {
    ShowBox("数据异常，请返回主界面！");
    return;
  }
  // The size of the claim list serves as the claimed count, so this works before any cell exists.
  // Later updates use RefreshGetStatus, which reads the cells instead.
  m.isHaveAwards = IsHaveAwardToGet(m.iSeasonRank, m.bHaveZhuanjiaTicket,
                                    static_cast<int64_t>(m.iHaveGetAwardData.size()), running);
  Show(m.GetAwardAll_Button, m.isHaveAwards);

  // Without a row for the season the award range keeps its earlier values and the hint id stays 0.
  const pb::season_time* row = Tables::Get().Data_season_time.Find(m.iSeasonID);
  int64_t hintId = 0;
  if (row) {
    hintId = row->ihintinfoid();
    m.iStartAwardID = row->istartawardid();
    m.iEndAwardID = row->ioverawardid();
  }
  // Outside the season no track is built and received is not set, so the box, whose buttons lead
  // back to the main menu, is the way on.
  if (!running) {
    ShowBox("本赛季结束,请退出当前界面");
    return;
  }
  RefreshNewData();
  const auto* hint = Tables::Get().Data_season_hintinfo.Find(hintId);
  m.SeasonHintString = hint ? hint->sseasoninfo() : std::string();
  m.SeasonHintinfo_label->text = m.SeasonHintString;
  SetBuyButton(m.bHaveZhuanjiaTicket);
  LoadNewItemAwardPrefabs();
}

// Shows a message that ends the screen: both the middle button and the X run Click_Back, so the
// player cannot stay on a screen without valid data. The right-hand callback does nothing.
void SeasonBLL::ShowBox(const std::string& text) {
  auto box = GameLib::GetMessageBoxDefaultData(static_cast<int>(GameData::MessageBoxType::Button_OK_EXC),
                                               "提示", text);
  box->labelText_Middle = std::string(TextData::Get().STR_Confirm);
  box->isPlayQuitAnimation = false;
  box->callback_Middle = Bind([this](const host::Value&) { Click_Back(); });
  box->callback_X = Bind([this](const host::Value&) { Click_Back(); });
  box->callback_Right = [](const host::Value&) {};
  GameLib::ShowMessageBox(box);
}

// One button has two roles. Its paramInt selects the case in _OnClick_Event, so label and id must
// change together: with the ticket it sells experience, without it offers the ticket.
void SeasonBLL::SetBuyButton(bool ticket) {
  model->Season_Label->text = ticket ? "购买等级" : "免费领取赛季门票";
  model->buyButton->paramInt = ticket ? Id::BuyExp : Id::BuyTicket;
}

// ---------------------------------------------------------------------------------------------
// Header and track

void SeasonBLL::RefreshNewData() {
  auto& m = *model;
  // A level without a row needs 0, which the code below treats as a full bar and never divides by.
  auto needOf = [](int64_t level) {
    const pb::season_rank* rank = Tables::Get().Data_season_rank.Find(level);
    return rank ? int64_t{rank->ineedexptonext()} : int64_t{0};
  };
  // At the last level there is nothing left to reach, so the requirement is shown against itself,
  // for example 500/500, and the stored experience is ignored.
  if (m.iSeasonRank >= m.AwardListCount) {
    const int64_t top = needOf(m.AwardListCount);
    m.Exp_label->text = std::to_string(top) + "/" + std::to_string(top);
    m.ExpBar->barSize = 1;
  } else {
    const int64_t need = needOf(m.iSeasonRank);
    m.Exp_label->text = std::to_string(m.iSeasonExp) + "/" + std::to_string(need);
    // A level without a requirement shows a full bar.
    m.ExpBar->barSize =
        need > 0 ? std::clamp(static_cast<double>(m.iSeasonExp) / static_cast<double>(need), 0.0, 1.0) : 1.0;
  }
  if (const pb::season_time* row = Tables::Get().Data_season_time.Find(m.iSeasonID)) {
    // Turns the slashes of a table time into dots and cuts it to ten characters, enough for a date
    // such as 2024.01.05, which drops the time of day.
    auto dotted = [](std::string text) {
      std::replace(text.begin(), text.end(), '/', '.');
      return GameLib::SubStringUTF8(text, 1, 10);
    };
    m.Season_Time->text = dotted(row->sstarttime()) + "--" + dotted(row->sovertime());
  }
  m.SeasonTime_Label->text = "第" + Host().Get<host::AppTools>().NumberToChinese(m.iSeasonID) + "季";
  // Exactly one of the two rank pictures shows, depending on the ticket; both labels are filled
  // below, so the number is right after a switch as well.
  Show(m.ZhuanJiaRank_Texture, m.bHaveZhuanjiaTicket);
  Show(m.PuTongRank_Texture, !m.bHaveZhuanjiaTicket);
  m.Rank_Label->text = std::to_string(m.iSeasonRank);
  m.ZhuanJiaRank_Label->text = std::to_string(m.iSeasonRank);
}

// Rebuilds the whole track from the award rows and then applies claims and selection. It can run
// again on a later information reply, so everything left of the old track is dropped first.
void SeasonBLL::LoadNewItemAwardPrefabs() {
  auto& m = *model;
  DestroyChildren(m.AwardGrid);
  m.cells.clear();
  // This raw pointer refers to a cell object that was just destroyed, and SelectSlot reads its
  // name, so it must be cleared before anything is selected again.
  m.last_Collector = nullptr;
  Show(m.AwardPrefabs, false);
  // One cell per award row of the season; never more cells than the table has rows.
  int64_t level = 1;
  // Levels count from 1 while rows count from the season's first award: with a range of 101 to
  // 200, level 1 uses row 101 and level 7 uses row 107.
  for (int64_t r = m.iStartAwardID; r <= m.iEndAwardID && level <= m.AwardListCount; ++r, ++level)
    BuildCell(level, r);
  GameLib::RefreshGrid(m.AwardGrid, 100, kCellWidth, 0);
  ShowUpdateNewGetAwardData();
}

// Clones the prefab for one level. The clone is named after the level, and Click_AwardItem and
// SelectSlot read that name back, so it must stay a plain number. The background number is the
// row's remainder by 4, plus 1, so it lies between 1 and 4: row 101 gives level_2. The extra "+ 4)
// % 4" keeps this true for negative rows. If no clone can be made, the level simply has no cell.
void SeasonBLL::BuildCell(int64_t level, int64_t awardRow) {
  auto& m = *model;
  host::GameObjectPtr object = GameLib::CreateObject(*m.AwardPrefabs, std::to_string(level), m.AwardGrid);
  if (!object) return;
  SeasonModel::Cell cell;
  cell.object = object;
  auto part = [&](host::GameObject* in, const char* name) { return in->Find(name); };
  // A part missing from the prefab yields null here, which is why later uses of these labels and
  // textures test them first.
  auto label = [&](host::GameObject* in, const char* name) {
    host::GameObject* o = part(in, name);
    return o ? o->GetOrCreate<host::UILabel>() : nullptr;
  };
  auto texture = [&](host::GameObject* in, const char* name) {
    host::GameObject* o = part(in, name);
    return o ? o->GetOrCreate<host::UITexture>() : nullptr;
  };
  cell.level = label(object.get(), "Level");
  cell.bg1 = texture(object.get(), "Bg1");
  cell.bg2 = texture(object.get(), "Bg2");
  cell.choose = part(object.get(), "Choose");
  Show(cell.choose, false);
  // Both backgrounds show the same picture: one load serves them.
  ShowAttachTexture(cell.bg1, "level_" + std::to_string(((awardRow % 4) + 4) % 4 + 1));
  if (cell.bg1 && cell.bg2) cell.bg2->mainTexture = cell.bg1->mainTexture;
  if (cell.level) cell.level->text = std::to_string(level) + "级";

  const pb::season_award* row = Tables::Get().Data_season_award.Find(awardRow);
  // A level without an award row gets 0 for both rewards and so shows two empty slots.
  const int64_t rewards[2] = {row ? row->icommonaward() : 0, row ? row->ispecialistaward() : 0};
  for (int kind : {SeasonModel::kCommon, SeasonModel::kTicket}) {
    SeasonModel::Slot& slot = cell.slots[static_cast<size_t>(kind)];
    // The child names "0" and "1" are parsed back into the slot kind when a slot is tapped, so
    // they have to match the kind constants.
    slot.object = part(object.get(), kind == SeasonModel::kCommon ? "0" : "1");
    if (!slot.object) continue;
    slot.icon = texture(slot.object, "Icon");
    slot.count = label(slot.object, "Count");
    slot.lock = part(slot.object, "Lock");
    slot.got = part(slot.object, "Get");
    slot.tryOn = part(slot.object, "Try");
    slot.controller = slot.object->GetOrCreate<host::ScriptFramework_Controller>();
    Show(slot.got, false);
    Show(slot.tryOn, false);
    // A common slot opens with the level; a ticket slot needs the level and the ticket. At rank 7
    // without a ticket, level 7 has its common slot open and its ticket slot locked.
    const bool open = kind == SeasonModel::kCommon ? level <= m.iSeasonRank
                                                   : level <= m.iSeasonRank && m.bHaveZhuanjiaTicket;
    Show(slot.lock, !open);
    slot.itemId = rewards[kind];
    // An empty slot is left here, before it gets a click id or is registered with the screen.
    if (slot.itemId == 0) {
      if (slot.count) slot.count->text.clear();
      continue;
    }
    // A reward without a template stays an empty slot (still claimable).
    const host::TemplateItemInfo* item = GameFunction::TemplateOf(slot.itemId);
    if (item) ShowAttachTexture(slot.icon, item->m_pic);
    if (slot.count) slot.count->text = item ? "1" : "";
    if (slot.controller) {
      slot.controller->paramInt = Id::ClickAwardItem;
      // The item id travels as text in the controller and is parsed again by Click_AwardItem.
      slot.controller->paramString = std::to_string(slot.itemId);
      if (script_bll) script_bll->AddController(*slot.object);
    }
  }
  Show(object.get(), true);
  m.cells.push_back(std::move(cell));
}

// Last step of building the track: marks the level, scrolls to it, applies the server's claims and
// selects a slot. Setting received is what lets the click handler act on the track.
void SeasonBLL::ShowUpdateNewGetAwardData() {
  auto& m = *model;
  m.received = true;
  RefreshChooseBG();
  ScrollTrack();
  for (const SeasonClaim& claim : m.iHaveGetAwardData) {
    SeasonModel::Cell* cell = m.CellOf(claim.iRank);
    // Claims for a level without a cell or with an unknown kind are skipped, since the kind is
    // used as an array index right below.
    if (!cell || (claim.Index != SeasonModel::kCommon && claim.Index != SeasonModel::kTicket)) continue;
    Show(cell->slots[static_cast<size_t>(claim.Index)].got, true);
  }
  // Selection comes after the claimed marks because SelectSlot reads them to decide whether the
  // claim button shows.
  SelectLevelSlot();
}

// Moves the highlight to the current level. After an experience purchase both the old level and
// the last tapped one are cleared: with level 3 tapped and a rise from 5 to 6, cells 3 and 5 lose
// the mark and 6 gets it. The new cell is also remembered, so the next SelectSlot can clear it.
void SeasonBLL::RefreshChooseBG() {
  auto& m = *model;
  if (m.iSeasonRank >= 2 && m.Last_iSeasonRank != 0 && m.Last_ClickISeasonRank != 0) {
    if (SeasonModel::Cell* last = m.CellOf(m.Last_ClickISeasonRank)) Show(last->choose, false);
    if (SeasonModel::Cell* before = m.CellOf(m.Last_iSeasonRank)) Show(before->choose, false);
  }
  if (SeasonModel::Cell* now = m.CellOf(m.iSeasonRank)) {
    Show(now->choose, true);
    m.last_Collector = now->object.get();
  }
}

// Passes the same offset with opposite signs, negative for the position and positive for the clip.
// At level 5 that is two cell widths; below level 3 the track is not moved.
void SeasonBLL::ScrollTrack() {
  std::optional<double> offset = TrackOffset(model->iSeasonRank);
  if (!offset) return;
  GameFunction::RefreshSoftClip(model->ClipPanel_Award, host::Vector3{-*offset, 0, 0},
                                host::Vector2{*offset, 0});
}

// Removes locks on the levels reached, after a purchase of the ticket or of experience. It never
// puts a lock back, and it relies on the model already holding the new level and ticket.
void SeasonBLL::RefreshOpenSuo() {
  auto& m = *model;
  for (SeasonModel::Cell& cell : m.ReachedCells()) {
    Show(cell.slots[SeasonModel::kCommon].lock, false);
    if (m.bHaveZhuanjiaTicket) Show(cell.slots[SeasonModel::kTicket].lock, false);
  }
}

// Looks for a reached slot without a claimed mark, counting ticket slots only when the ticket is
// held. The marks on the cells are the source here, so they must be up to date before the call.
bool SeasonBLL::RefreshGetStatus() {
  auto& m = *model;
  for (SeasonModel::Cell& cell : m.ReachedCells()) {
    if (!Shown(cell.slots[SeasonModel::kCommon].got)) return true;
    if (m.bHaveZhuanjiaTicket && !Shown(cell.slots[SeasonModel::kTicket].got)) return true;
  }
  return false;
}

// Runs as the callback after a single claim's reward display, and hides the claim-all button once
// no open slot is left.
void SeasonBLL::CloseInfoShow() {
  Show(model->GetAwardAll_Button, RefreshGetStatus());
}

// Marks each reached slot as claimed. It is the callback of the tips window, so
// Receive_GetAllAward can still read the old marks while it builds its list.
void SeasonBLL::RefreshGetAllAwards() {
  auto& m = *model;
  for (SeasonModel::Cell& cell : m.ReachedCells()) {
    Show(cell.slots[SeasonModel::kCommon].got, true);
    if (m.bHaveZhuanjiaTicket) Show(cell.slots[SeasonModel::kTicket].got, true);
  }
}

// Callback of the level-up window; it undoes the hiding done in ShowLevelUp and points the track
// at the new level.
void SeasonBLL::ShowSeasonView() {
  auto& m = *model;
  Show(gameObject.get(), true);
  // Before the first information reply there is no track to point at.
  if (!m.received) return;
  RefreshChooseBG();
  Show(m.GetAwardAll_Button, m.isHaveAwards);
  ScrollTrack();
  SelectLevelSlot();
}

// ---------------------------------------------------------------------------------------------
// Selection and try-on

void SeasonBLL::SelectLevelSlot() {
  // The level's common slot is the default selection; a level without a cell leaves the selection
  // as it was.
  SeasonModel::Cell* cell = model->CellOf(model->iSeasonRank);
  if (!cell) return;
  const SeasonModel::Slot& slot = cell->slots[SeasonModel::kCommon];
  SelectSlot(model->iSeasonRank, SeasonModel::kCommon, slot.itemId);
}

// Works out the tapped slot from object names: the slot's name gives the kind and its parent's
// name the level. A name that is not a number ends the tap, while an unreadable item id counts as
// 0 and is shown as an empty item.
void SeasonBLL::Click_AwardItem(host::ScriptFramework_Controller& controller) {
  host::GameObject* slot = controller.gameObject;
  host::GameObject* cell = slot ? slot->parent() : nullptr;
  if (!cell) return;
  std::optional<int64_t> kind = IntOf(slot->name());
  std::optional<int64_t> level = IntOf(cell->name());
  if (!kind || !level || (*kind != SeasonModel::kCommon && *kind != SeasonModel::kTicket)) return;
  SelectSlot(*level, *kind, IntOf(controller.paramString).value_or(0));
}

// Looks the slot up from the stored level and kind on each call instead of keeping a pointer, so a
// rebuilt track cannot leave a stale one. Null means there is no such cell or kind.
SeasonModel::Slot* SeasonBLL::Selected() {
  SeasonModel::Cell* cell = model->CellOf(model->iRank);
  if (!cell || (model->index != SeasonModel::kCommon && model->index != SeasonModel::kTicket)) return nullptr;
  return &cell->slots[static_cast<size_t>(model->index)];
}

// Selects one slot: moves the highlight, stores level, kind and item for the later claim, and
// shows the reward. A level without a cell changes nothing.
void SeasonBLL::SelectSlot(int64_t level, int64_t kind, int64_t itemId) {
  auto& m = *model;
  SeasonModel::Cell* cell = m.CellOf(level);
  if (!cell) return;
  if (m.last_Collector) {
    if (SeasonModel::Cell* last = m.CellOf(IntOf(m.last_Collector->name()).value_or(0)))
      Show(last->choose, false);
  }
  Show(cell->choose, true);
  m.last_Collector = cell->object.get();
  m.ClickAwardItem = itemId;
  m.index = kind;
  m.iRank = level;
  m.Last_ClickISeasonRank = level;

  SeasonModel::Slot& slot = cell->slots[static_cast<size_t>(kind)];
  const host::TemplateItemInfo* item = GameFunction::TemplateOf(itemId);
  // An item with a non-zero base glamour is handled as clothes and tried on; anything else,
  // including a missing template, goes to the info panel.
  if (item && item->m_baseGlamour != 0) {
    TryOnClothes(slot, *item);
  } else {
    ShowItem(item);
  }
  // The claim button shows just for a slot that is neither locked nor already claimed.
  Show(m.GetAward_Button, !Shown(slot.lock) && !Shown(slot.got));
}

// Toggles a piece of clothing on the displayed driver. The slot's try-on mark is the toggle's
// state: the first selection puts the piece on, the next one takes it off.
void SeasonBLL::TryOnClothes(SeasonModel::Slot& slot, const host::TemplateItemInfo& item) {
  auto& m = *model;
  Show(m.screenOnDrag, true);
  Show(m.Arrow, true);
  Show(m.ItemInfo, false);
  const std::string part = PartOfPicture(item.m_pic);
  const int wearing = GameLib::GetIntByClothesIdentifier_PDKEnum(item.m_pic);
  // The test is for "female" because that word contains "male", so a search for "male" would match
  // both.
  const bool female = part.find("female") != std::string::npos;
  // This is a reference into the model, so pieces tried on from different slots add up on the same
  // outfit.
  std::vector<std::string>& outfit = female ? m.DefaultFemalePicPath : m.DefaultMalePicPath;
  // Guards the outfit index: for a piece without a valid position the mark still toggles, but the
  // outfit stays unchanged.
  const bool inSlot = wearing >= 0 && static_cast<size_t>(wearing) < outfit.size();
  if (Shown(slot.tryOn)) {
    Show(slot.tryOn, false);
    if (inSlot) {
      // Taking a piece off restores what the return outfit has at that position, or an empty text
      // if that list is shorter.
      const std::vector<std::string>& back = m.ReturnOutfit(female);
      outfit[static_cast<size_t>(wearing)] =
          static_cast<size_t>(wearing) < back.size() ? back[static_cast<size_t>(wearing)] : std::string();
    }
  } else {
    Show(slot.tryOn, true);
    if (inSlot) outfit[static_cast<size_t>(wearing)] = part;
  }
  // A driver of the other sex is built anew, as is a female driver when none is shown.
  const auto& children = m.roleParent->children();
  host::GameObject* shown = children.empty() ? nullptr : children.front().get();
  bool rebuild;
  if (shown) {
    // True when the sexes differ: a driver named with "female" is rebuilt for a male piece and
    // kept for a female one.
    rebuild = (shown->name().find("female") != std::string::npos) != female;
  } else {
    rebuild = female;
  }
  GameFunction::LoadAndRefreshRoleInScene(m.roleParent, rebuild, outfit);
}

// Shows a reward in the info panel in place of the driver. The driver is destroyed, so the next
// try-on finds nobody on display and takes its branch for that case. A null item leaves the name
// and description empty.
void SeasonBLL::ShowItem(const host::TemplateItemInfo* item) {
  auto& m = *model;
  Show(m.screenOnDrag, false);
  Show(m.Arrow, false);
  DestroyChildren(m.roleParent.get());
  if (item) {
    ShowAttachTexture(m.Item_Texture, item->m_pic);
    m.Name_Label->text = item->m_itemName;
    m.content_Label->text = item->m_description;
  } else {
    m.Name_Label->text.clear();
    m.content_Label->text.clear();
  }
  Show(m.ItemInfo, true);
  Show(m.AwardItemInfo, true);
}

// Drags come from the area that TryOnClothes shows and ShowItem hides, so turning goes with a
// driver on display.
void SeasonBLL::OnDragMove(const host::GestureInfo& gesture) {
  TurnByDrag(model->roleParent.get(), gesture);
}

// ---------------------------------------------------------------------------------------------
// Claims

void SeasonBLL::Click_GetAward() {
  // Nothing is sent without a valid selection. The request names the slot by kind and level, not
  // by item id.
  if (!Selected()) return;
  auto p = host::NetPacket::New();
  p->SetFieldInt("iAwardType", model->index);
  p->SetFieldInt("iRank", model->iRank);
  SendRequest(P::SEASON_GETAWARD_REQUEST, p);
}

void SeasonBLL::Receive_GetAward(const PacketReader& reply) {
  auto& m = *model;
  // A reply without "ret" reads as -1 and so counts as a failure, which leaves marks and buttons
  // alone.
  if (reply.ToInt("ret", -1) != 0) {
    GameLib::ShowSMessageBox("领取奖励失败！");
    return;
  }
  if (SeasonModel::Slot* slot = Selected(); slot && !Shown(slot->got)) {
    Show(slot->got, true);
    Show(m.GetAward_Button, false);
  }
  const int64_t id = m.ClickAwardItem;
  // The claim-all button is not updated here but in the callback after the tips.
  GameFunction::ShowObtained(
      script_bll, {.car = GameFunction::CarItem(id),
                   .tips = host::Value(host::ValueList{host::Value(host::Record{{"id", id}, {"count", 1}})}),
                   .afterTips = Bind([this] { CloseInfoShow(); })});
}

// Needs no fields, since the claim covers whatever is open; SendRequest supplies the empty packet.
void SeasonBLL::Click_GetAwardAll() {
  SendRequest(P::SEASON_GETALLAWARD_REQUEST);
}

// The list of gained rewards is built from the cells, not from the reply. At level 3 with a ticket
// there are six slots; with one already claimed and one without a reward, four are listed.
void SeasonBLL::Receive_GetAllAward(const PacketReader& reply) {
  auto& m = *model;
  if (reply.ToInt("ret", -1) != 0) {
    GameLib::ShowSMessageBox("领取全部奖励失败！");
    return;
  }
  // Every unclaimed slot up to the level; slots without a reward stay out of the list.
  host::ValueList awards;
  auto add = [&](const SeasonModel::Slot& slot) {
    if (Shown(slot.got) || slot.itemId == 0) return;
    host::Value entry;
    entry.set("count", 1);
    entry.set("id", slot.itemId);
    awards.push_back(std::move(entry));
  };
  for (SeasonModel::Cell& cell : m.ReachedCells()) {
    add(cell.slots[SeasonModel::kCommon]);
    if (m.bHaveZhuanjiaTicket) add(cell.slots[SeasonModel::kTicket]);
  }
  GameFunction::TipsItemWindow(script_bll, host::Value(std::move(awards)),
                               Bind([this] { RefreshGetAllAwards(); }));
  // Both claim buttons go at once, while the claimed marks wait for the window's callback.
  Show(m.GetAwardAll_Button, false);
  Show(m.GetAward_Button, false);
}

// ---------------------------------------------------------------------------------------------
// Ticket and experience

void SeasonBLL::ChooseBuyTicket(int id) {
  auto& m = *model;
  if (id == Id::BuyTicket) {
    // Ticket and experience share one confirm button. Its paramInt is the same for both, and
    // paramString carries which purchase Click_DetermineToBuy has to send.
    m.SeasonBuy_Button->paramInt = Id::DetermineToBuy;
    m.SeasonBuy_Button->paramString = std::to_string(Id::BuyTicket);
    m.SeasonBuy_label->text = "点击确定,免费领取！";
    Show(m.SeasonBuyPanel, true);
    return;
  }
  const auto& rows = Tables::Get().Data_season_buyexp;
  // The count is of purchases already made: with 10 rows a count of 9 still offers row 10, and a
  // count of 10 is refused.
  if (m.Buyexp_tableNum >= static_cast<int64_t>(rows.size())) {
    GameLib::ShowSMessageBox(kLimitText, 6);
    return;
  }
  // Each purchase has its own row: price and gain may change from one to the next.
  const pb::season_buyexp* row = rows.Find(m.Buyexp_tableNum + 1);
  // Without a row there is no price to show, so the panel is not opened and the gap is reported.
  if (!row) {
    Client::Current().ReportError("[tables] season_buyexp: no row for purchase " +
                                  std::to_string(m.Buyexp_tableNum + 1));
    return;
  }
  m.SeasonBuy_Button->paramInt = Id::DetermineToBuy;
  m.SeasonBuy_Button->paramString = std::to_string(Id::BuyExp);
  m.SeasonBuy_label->text = "您要花费" + std::to_string(row->ilosediamond()) + "钻石,可以获得" +
                            std::to_string(row->ibuyexp()) + "经验值！" + "购买，请按确定！";
  Show(m.SeasonBuyPanel, true);
}

// Sends the purchase named by the confirm button's text; any other text does nothing.
void SeasonBLL::Click_DetermineToBuy(const std::string& which) {
  if (which == std::to_string(Id::BuyTicket)) {
    SendRequest(P::SEASON_BUYSEASON_TICKET);
    GameFunction::SendDataAmbush(E::PaySeason_PDKTicket);
  } else if (which == std::to_string(Id::BuyExp)) {
    // One purchase at a time: a second confirm before the reply sends nothing.
    if (model->expPending) return;
    // Set before sending and cleared by Receive_BuyExp whatever the result, so a refused purchase
    // can be tried again.
    model->expPending = true;
    SendRequest(P::SEASON_BUYSEASON_Exp);
    GameFunction::SendDataAmbush(E::PaySeason_PDKExp);
  }
}

void SeasonBLL::BuyTicketSuccess(const PacketReader& reply) {
  auto& m = *model;
  // The reply carries only the flag: a flag that is not set is no ticket.
  if (!SeasonInformation::TicketFlag(reply)) {
    GameLib::ShowSMessageBox("领取赛季门票失败！");
    return;
  }
  // The ticket flag has to be set first: the header, the locks and the open-slot check below all
  // read it.
  m.bHaveZhuanjiaTicket = true;
  SetBuyButton(true);
  RefreshNewData();
  RefreshOpenSuo();
  Show(m.SeasonBuyPanel, false);
  m.isHaveAwards = RefreshGetStatus();
  Show(m.GetAwardAll_Button, m.isHaveAwards);
  GameFunction::SendDataAmbush(E::PaySeason_PDKTicketSuccess);
}

// Releases the pending purchase, then maps the result code to a message. Only 0 changes the model;
// a missing code reads as -1 and ends in the general error text.
void SeasonBLL::Receive_BuyExp(const PacketReader& reply) {
  model->expPending = false;
  const int64_t ret = reply.ToInt("ret", -1);
  switch (ret) {
    case 0:
      BuyExpSuccess(reply);
      return;
    case 1:
      GameLib::ShowSMessageBox("钻石不足，去充值吧！");
      return;
    case 2:
      GameLib::ShowSMessageBox("购买次数已经到达上限");
      return;
    case 3:
      GameLib::ShowSMessageBox("必须在本赛季中才能购买");
      return;
    case 4:
      GameLib::ShowSMessageBox("赛季信息一致才能购买");
      return;
    case 5:
      GameLib::ShowSMessageBox("您已经满级,无需购买经验");
      return;
    default:
      GameLib::ShowSMessageBox("购买异常!");
      return;
  }
}

// Applies the new level, experience and purchase count; a field absent from the reply keeps its
// current value. The model is updated before the refreshes, which take their level from it.
void SeasonBLL::BuyExpSuccess(const PacketReader& reply) {
  auto& m = *model;
  const int64_t before = m.iSeasonRank;
  m.Buyexp_tableNum = reply.ToInt("BuySeasonExpNub", m.Buyexp_tableNum);
  m.iSeasonExp = reply.ToInt("PlayerSeasonExp", m.iSeasonExp);
  m.iSeasonRank = reply.ToInt("PlayerSeasonLv", m.iSeasonRank);
  // RefreshChooseBG reads 0 as "no earlier level", so an old level of 0 is replaced by the new
  // one.
  m.Last_iSeasonRank = before != 0 ? before : m.iSeasonRank;
  // The purchase is applied whatever the count: the limit only refuses the next one.
  m.isHaveAwards = RefreshGetStatus();
  Show(m.GetAwardAll_Button, m.isHaveAwards);
  RefreshOpenSuo();
  RefreshNewData();
  RefreshChooseBG();
  Show(m.SeasonBuyPanel, false);
  // Comes after the refreshes because it hides this screen; by the time the window's callback
  // shows it again, the track is current.
  if (GameValue::Get().isLevelUp.SeasonLevelUp) ShowLevelUp();
  GameFunction::SendDataAmbush(E::PaySeason_PDKExpSuccess);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void SeasonBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (!model) return;
  // Until the first information reply the screen has nothing to act on.
  const bool ready = model->received;
  // The controller's paramInt picks the action. Closing, help and hiding panels work at any time,
  // while selection, claims and purchases wait for the track.
  switch (controller.paramInt) {
    case Id::Close:
      Click_Back();
      break;
    case Id::ClickAwardItem:
      if (ready) Click_AwardItem(controller);
      break;
    case Id::SeasonComeIn:
      GameLib::ShowSMessageBox("正在施工敬请期待！");
      break;
    case Id::Help:
      Click_Help();
      break;
    case Id::Close_SeasonTicket:
      Click_CloseSeasonTicket();
      break;
    case Id::GetAward_Button:
      if (ready) Click_GetAward();
      break;
    // Both ids lead to the same method, which uses the id to choose between the ticket and the
    // experience offer.
    case Id::BuyTicket:
    case Id::BuyExp:
      if (ready) ChooseBuyTicket(controller.paramInt);
      break;
    case Id::CloseSeasonHintInfo:
      Show(model->SeasonHintinfo, false);
      break;
    case Id::CloseSeasonBuyPanel:
      Show(model->SeasonBuyPanel, false);
      break;
    case Id::DetermineToBuy:
      if (ready) Click_DetermineToBuy(controller.paramString);
      break;
    case Id::JumpTask:
      Click_JumpTask();
      break;
    case Id::GetAwardAll_Button:
      if (ready) Click_GetAwardAll();
      break;
    default:
      break;
  }
}

// Shows the hint text stored by the last information reply for a running season.
void SeasonBLL::Click_Help() {
  GameFunction::HelpWindow(script_bll, "赛季详情", model->SeasonHintString);
}

// The grid's children are destroyed as well, so reopening the panel does not start with old
// entries.
void SeasonBLL::Click_CloseSeasonTicket() {
  Show(model->SeasonTicketPanel, false);
  DestroyChildren(model->TicketGrid);
}

// The screen gives itself up before the jump, so no member may be used after the first call.
void SeasonBLL::Click_JumpTask() {
  DestroySelf();
  GameFunction::GoToOtherView(host::Value("1801"));
}

// The common way out, used by the close button, the message boxes and a level above 100. The main
// menu is requested first; then the textures loaded under this screen's key and under that of the
// tips window are released.
void SeasonBLL::Click_Back() {
  GameLib::LoadView("View_MainMenu", script_bll, true);
  GameFunction::DelTextureAb(std::string(Owner()));
  GameFunction::DelTextureAb(std::string("TipsItemBLL"));
}

}  // namespace paddock
