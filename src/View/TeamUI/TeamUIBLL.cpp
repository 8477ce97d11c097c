/*
 * Draws the player's team into three slots and turns taps on them into team actions. The team
 * store drives the drawing: Init_View installs DrawTeam as its delegate, and each call discards
 * the old menus and rewrites or clears the slot records. A tap on a slot opens its panel and
 * builds the menu entries if none were built since the last draw. A tap on an entry finds the slot
 * again through the index it carries. Both kinds of tap are ignored for a slot without a record.
 */
#include "View/TeamUI/TeamUIBLL.h"

#include "Common/Protocal.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/Network.h"
#include "Other/PublicFriendData.h"
#include "Tools/SceneLoader.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_TeamUI", TeamUIBLL);

namespace {

constexpr const char* kOwner = "TeamUIBLL";

// The screen this opening of the bar is, held by the client so the static lookups find it.
struct TeamBarOwner {
  TeamUIBLL* bar = nullptr;
};

}  // namespace

// Asks for the client without requiring one, so a call outside a client's life gives none.
TeamUIBLL* TeamUIBLL::Bar() {
  Client* c = Client::CurrentOrNull();
  return c ? c->Get<TeamBarOwner>().bar : nullptr;
}

// The subscription lives in receiver_, so the store hears MAIN_PLAYER messages until OnDestroy
// resets it.
void TeamUIBLL::Init_MsgCallback() {
  receiver_ = Network::SubscribeMsgCallback(
      Protocal::MAIN_PLAYER, HandlerKey::Of(&PublicTeamData::ReceiveTeam), &PublicTeamData::ReceiveTeam);
}

void TeamUIBLL::Init_View() {
  TeamUIModel& m = *model;
  Client::Current().Get<TeamBarOwner>().bar = this;
  for (int s = 0; s < TeamUIModel::kSlots; ++s) {
    TeamUIModel::Slot& slot = m.slots[static_cast<size_t>(s)];
    // Click_Slot passes this name to the show-one group, so it must differ between the panels and
    // each panel must be in the group's list.
    slot.panel->setName("team_" + std::to_string(s + 1));
    GameLib::SetGameObjectActive(slot.panel, false);
    m.checkedBox->listObject.push_back(slot.panel->self());
  }
  // Starts the bar empty; the first call through the delegate fills it.
  DrawTeam(nullptr, 0);
  PublicTeamData::State().TeamDrawDelegate =
      Bind([this](const std::vector<TeamMemberInfo>* members, int64_t teamId) { DrawTeam(members, teamId); });
}

void TeamUIBLL::OnDestroy() {
  receiver_.Reset();
  Client* c = Client::CurrentOrNull();
  if (!c) return;
  // The delegate captures this bar, so it is cleared before the bar goes away.
  c->Get<PublicTeamDataState>().TeamDrawDelegate = nullptr;
  // The pointer is cleared only while it still names this bar, so the entry of another bar would
  // stay.
  if (c->Get<TeamBarOwner>().bar == this) c->Get<TeamBarOwner>().bar = nullptr;
}

// ------------------------------------------------------------------ drawing

void TeamUIBLL::ClearMenu(TeamUIModel::Slot& slot) {
  if (!slot.grid->gameObject->children().empty())
    GameLib::ClearTransformChild(slot.grid->gameObject, script_bll);
  // Lets the next tap build the menu anew, since the player's role may have changed with the draw.
  slot.built = false;
}

void TeamUIBLL::DrawTeam(const std::vector<TeamMemberInfo>* members, int64_t teamId) {
  TeamUIModel& m = *model;
  if (!members || members->empty()) {
    for (TeamUIModel::Slot& slot : m.slots) {
      ClearMenu(slot);
      slot.record.reset();
      GameLib::SetGameObjectActive(slot.panel, false);
    }
    GameLib::SetGameObjectActive(m.objTeamGroup, false);
    m.captainIdCurr = 0;
    return;
  }
  GameLib::SetGameObjectActive(m.objTeamGroup, true);
  // Hides open menus before the slots are refilled. The records written below start with isOpen
  // false, which then agrees with the hidden panels.
  CloseOtherTeamBack();
  m.captainIdCurr = teamId;
  // MenuFor and Click_Detail compare against this id, so it is refreshed on each draw with
  // members.
  m.myId = OwnPlayerId();
  for (int i = 1; i <= TeamUIModel::kSlots; ++i) {
    TeamUIModel::Slot& slot = m.slots[static_cast<size_t>(i - 1)];
    ClearMenu(slot);
    // With two members, slot 3 tests 3 <= 2 and is hidden. Members after the third are not drawn.
    const bool shown = static_cast<size_t>(i) <= members->size();
    GameLib::SetGameObjectActive(slot.control, shown);
    if (!shown) {
      // Without its record the hidden slot ignores clicks, including one from a leftover menu
      // entry.
      slot.record.reset();
      continue;
    }
    DrawMember(slot, i, (*members)[static_cast<size_t>(i - 1)], teamId);
  }
}

void TeamUIBLL::DrawMember(TeamUIModel::Slot& slot, int index, const TeamMemberInfo& member, int64_t teamId) {
  slot.labelName->text = member.playerName;
  host::GameObject* frame = slot.textureFrame->gameObject;
  HeadBorder border = GameFunction::SetHeadBroderTexture(
      kOwner, member.level, slot.textureFrame, false, frame ? frame->parent() : nullptr,
      host::Vector3{0, -33, 0}, 16, host::Vector3{0.8, 0.8, 0.8});
  slot.labelLevel->text = border.text;
  HeadIconInfo info;
  info.PlayerId = member.playerId;
  info.Sex = static_cast<int>(member.sex);
  info.Avatar = member.avatar;
  info.appearString = member.appearString;
  info.defaulttIndexClothes = member.appearIndex;
  GameFunction::HeadIcon(info, slot.textureHead, kOwner);
  // The team id is compared with a player id: the member whose id equals it gets the captain mark.
  GameLib::SetGameObjectActive(slot.objCaptain, teamId == member.playerId);
  GameFunction::SetRankTexture(kOwner, member.lastMatchRank, slot.textureRank);
  TeamSlotRecord r;
  r.index = index;
  r.playerId = member.playerId;
  r.str_key = "team_" + std::to_string(index);
  r.name = member.playerName;
  r.info = info;
  r.level = member.level;
  // Replaces the whole record, so nothing of the slot's previous member remains.
  slot.record = std::move(r);
}

void TeamUIBLL::CloseOtherTeamBack(std::optional<int> index) {
  TeamUIModel& m = *model;
  // With index 2, slot 2 becomes open and slots 1 and 3 closed; without an index every drawn slot
  // becomes closed. Empty slots have no flag to set.
  for (TeamUIModel::Slot& slot : m.slots)
    if (slot.record) slot.record->isOpen = index && slot.record->index == *index;
  if (!index) m.checkedBox->ClickAllHide();
}

// ------------------------------------------------------------------ clicks

void TeamUIBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case Button::team_1:
    case Button::team_2:
    case Button::team_3:
      return Click_Slot(controller);
    case Button::prefab_item:
      return Click_Entry(controller);
    default:
      return;
  }
}

// Turns a slot number from 1 into an array position: 3 gives slots[2], while 0 and 4 give none.
TeamUIModel::Slot* TeamUIBLL::SlotAt(int64_t index) {
  if (index < 1 || index > TeamUIModel::kSlots) return nullptr;
  return &model->slots[static_cast<size_t>(index - 1)];
}

// The player's role is asked of the store at the tap, but the captain is the one of the last draw.
// A plain member tapping the captain gets "memberCaptain", tapping himself "memberSelf".
std::string TeamUIBLL::MenuFor(const TeamSlotRecord& record) const {
  const TeamUIModel& m = *model;
  const TeamMembership team = PublicTeamData::IsHaveTeam(m.myId);
  const bool self = record.playerId == m.myId;
  if (team.captain) return self ? "captainSelf" : "captainMember";
  if (team.member) {
    if (self) return "memberSelf";
    return record.playerId == m.captainIdCurr ? "memberCaptain" : "memberOther";
  }
  return "";
}

void TeamUIBLL::Click_Slot(const host::ScriptFramework_Controller& controller) {
  // The control's text is read as the slot number first. If it is no number, the button id
  // decides: team_2 is 12, so 12 - 11 + 1 gives slot 2.
  const int64_t index =
      host::Value(controller.paramString).toInt().value_or(controller.paramInt - Button::team_1 + 1);
  TeamUIModel::Slot* slot = SlotAt(index);
  if (!slot || !slot->record) return;
  // A second tap on an open slot closes its menu.
  if (slot->record->isOpen) {
    CloseOtherTeamBack();
    return;
  }
  // Here the group switches the panels; the call after it only updates the flags.
  model->checkedBox->ClickShowOne(slot->panel->name());
  CloseOtherTeamBack(static_cast<int>(index));
  const std::string menu = MenuFor(*slot->record);
  // Entries survive closing and reopening, so they are built once per draw; building again would
  // double them.
  if (!menu.empty() && !slot->built) BuildMenu(*slot, menu);
}

void TeamUIBLL::BuildMenu(TeamUIModel::Slot& slot, const std::string& menu) {
  slot.built = true;
  host::GameObject* grid = slot.grid->gameObject;
  int k = 0;
  for (const TeamMenuEntry& entry : TeamUIModel::Menu(menu)) {
    ++k;
    host::GameObjectPtr item = GameLib::CreateObject(*model->prefabItem, "item_" + std::to_string(k), grid);
    // A failed entry is left out and the rest are still built; its number is not reused.
    if (!item) continue;
    GameFunction::GetUILabel(item.get())->text = entry.caption;
    auto* c = item->GetOrCreate<host::ScriptFramework_Controller>();
    c->paramInt = Button::prefab_item;
    c->paramString = entry.key;
    // Click_Entry finds the slot through "index", so the entry needs no pointer into the model.
    c->table_data = host::Value(host::Record{{"index", host::Value(int64_t{slot.record->index})},
                                             {"playerId", host::Value(slot.record->playerId)},
                                             {"key_name", host::Value(menu)}});
    if (script_bll) script_bll->AddController(*item);
    item->SetActive(true);
  }
  // One entry per line at 40 units each: the five entries of "captainMember" take 200.
  slot.grid->cellHeight = TeamUIModel::kEntryHeight;
  slot.grid->maxPerLine = 1;
  slot.grid->Reposition();
}

void TeamUIBLL::Click_Entry(const host::ScriptFramework_Controller& controller) {
  TeamUIModel::Slot* slot = SlotAt(controller.table_data["index"].asInt());
  if (!slot || !slot->record) return;
  // Works on a copy, because an action that leads to a redraw replaces or clears the slot's
  // record.
  const TeamSlotRecord record = *slot->record;
  const std::string& key = controller.paramString;
  if (key == "key_close") {
    CloseOtherTeamBack();
  } else if (key == "key_detail") {
    Click_Detail(record);
  } else if (key == "key_leave") {
    // The menu stays until the quit's answer empties the bar.
    PublicTeamData::QuitTeam();
  } else if (key == "key_captain") {
    PublicTeamData::AppointLeader(record.playerId);
    CloseOtherTeamBack();
  } else if (key == "key_out") {
    PublicTeamData::GetOutTeam(record.playerId);
    CloseOtherTeamBack();
  } else if (key == "key_private") {
    Click_Private(record);
  }
}

void TeamUIBLL::Click_Detail(const TeamSlotRecord& record) {
  // The player's own record opens no details, and the menu stays as it is.
  if (record.playerId == model->myId) return;
  CloseOtherTeamBack();
  auto& gv = GameValue::Get();
  gv.TypeDetailsBack = GameValue::EnumDetailsType::InTeam;
  const std::string scene = SceneLoader::GetActiveScene();
  // Outside the garage and home scenes the other views are released first, before the details are
  // requested.
  if (scene != GameData::Data_Scene::Map_PDK_Garage && scene != GameData::Data_Scene::Map_PDK_Home)
    GameLib::ReleaseAllViewExclude();
  // The callback makes the team bar visible again.
  GameFunction::ClickSendOtherPlayer(record.playerId, [] { GameFunction::ShowHideTeamUI(true); });
}

void TeamUIBLL::Click_Private(const TeamSlotRecord& record) {
  // A blocked player gets only the message; returning here leaves the menu open.
  if (PublicFriendData::JudgeInBlack(record.playerId)) {
    GameLib::ShowSMessageBox("该玩家已经被你屏蔽了");
    return;
  }
  PrivateHeadInfo head;
  head.id = record.playerId;
  head.name = record.name;
  head.sex = record.info.Sex;
  head.avatar = record.info.Avatar;
  head.appearString = record.info.appearString;
  // A member without an appearance index is handed on with index 1.
  head.appearIndex = record.info.defaulttIndexClothes.value_or(1);
  head.level = record.level;
  PublicFriendData::ClickChatToOther(record.playerId, head);
  CloseOtherTeamBack();
}

}  // namespace paddock
