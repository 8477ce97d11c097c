/*
 * Lists the player's mails from a stored packet, opens them, and takes attachments or deletes
 * mails as the server confirms. Prefab_table[k] is the row of tableMails[k], and both must stay in
 * step. A rebuild destroys the rows, so the open mail is remembered by its id and its row is
 * looked up again. One button both takes and deletes: a non-empty del_label means delete. Requests
 * are counted in replies_, and Receive_Data matches each reply to the state its sender left
 * behind.
 */
#include "View/MailBox/MailBoxBLL.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/SLoadingTools.h"
#include "View/MailBox/MailRecords.h"
#include "host/Items.h"
#include "host/Tools.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_MailBox", MailBoxBLL);

namespace {

namespace P = Protocal;
namespace F = FieldName;
using M = MailBoxModel;

// Five mails switch scrolling off; six leave the scroll view as it was.
constexpr size_t kScrollFrom = 6;  // rows from which the list scrolls
constexpr double kRowHeight = 105;
const host::Color kWhite{1, 1, 1, 1};
const host::Color kGrey{81 / 255.0, 81 / 255.0, 81 / 255.0, 1};

host::UILabel* Label(host::GameObject* row, size_t k) {
  return EntryAs<host::UILabel>(row, k);
}

void SetText(host::UILabel* label, const std::string& text) {
  if (label) label->text = text;
}

std::string TextOf(const host::UILabel* label) {
  return label ? label->text : std::string();
}

const char* Background(const host::Mail_Receive_InBox& mail) {
  return mail.isRead == 0 ? "youxiang_008" : "youxiang_009";
}

void SetBackground(host::GameObject* row, const char* sprite) {
  if (auto* s = EntryAs<host::UISprite>(row, M::kBack)) s->spriteName = sprite;
}

// The part's position in the row template: where a row's part goes back to.
host::Vector3 Origin(host::GameObject* rowTemplate, size_t k) {
  // A template without the part gives the zero position.
  host::GameObject* part = Entry(rowTemplate, k);
  return part ? part->localPosition : host::Vector3{};
}

// Turns a row's one-based place into an index. The whole text must be a number within the list:
// with three mails "3" gives 2, while "0", "4" and "3a" give nothing.
std::optional<size_t> Position(const std::string& text, size_t count) {
  size_t k = 0;
  auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), k);
  if (ec != std::errc() || at != text.data() + text.size() || k < 1 || k > count) return std::nullopt;
  return k - 1;
}

// The clamp keeps the value inside the integer's range before the cast. 2.9 becomes "2", and
// rounding goes downwards, so -0.5 becomes "-1".
std::string Floor(double count) {
  return std::to_string(static_cast<int64_t>(std::floor(std::clamp(count, -1e15, 1e15))));
}

bool HasAttachments(const std::vector<host::Mail_Receive_InBox>& mails) {
  return std::any_of(mails.begin(), mails.end(), [](const auto& m) { return !m.annex.empty(); });
}

host::Value RewardsTip() {
  return host::Value(Name(GameValue::EnumTipWindowType::Rewards));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing

void MailBoxBLL::Init_MsgCallback() {
  // The subscription holds this object, so OnDestroy has to reset it.
  callback_ = Network::SubscribeMsgCallback<&MailBoxBLL::Receive_Data>(P::MAIN_MAIL, this);
}

void MailBoxBLL::Init_Data() {
  // This id lives in shared data and blocks a second take request for the same mail. Clearing it
  // lets a newly opened mailbox ask again.
  GameData::Get().LastClickMailID.reset();
  Parse_MailBoxData();
  using T = GameValue::BackFullType;
  model->baseLowHigh =
      PublicBaseLowHigh::New(gameObject.get(), T::BackOblique, T::LongArc, std::nullopt, "back_ground_1");
}

void MailBoxBLL::OnDestroy() {
  callback_.Reset();
  replies_.Reset();
  // The message handles are released before this test, so they go even when no model was made.
  if (!model) return;
  model->tableMails.clear();
  if (model->baseLowHigh) {
    model->baseLowHigh->Close();
    model->baseLowHigh.reset();
  }
}

void MailBoxBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case Button::Close:
      return Click_Back();
    case Button::AllReceive:
      return SendAllReceiveMsg();
    case Button::DeleteAll:
      return SendDeleteMails();
    case Button::ClickMailBox:
      return ClickMailBox(controller.gameObject, controller.paramString);
    case Button::ChooseDelOrGet:
      return ChooseDelOrGetMsg();
    default:
      return;
  }
}

void MailBoxBLL::Click_Back() {
  GameLib::LoadView("View_MainMenu", script_bll, true);
}

// ---------------------------------------------------------------------------------------------
// The list

void MailBoxBLL::Parse_MailBoxData() {
  MailBoxModel& m = *model;
  m.tableMails =
      MailRecords::Read(PacketReader(GameValue::Get().enumDataRed.Mail), Host().Find<host::ProtocolTexts>());
  if (m.tableMails.empty()) ShowNoMail();
  if (m.tableMails.size() < kScrollFrom && m.ClipPanel_UIScrollView)
    m.ClipPanel_UIScrollView->enabled = false;
  // This flag steers both bulk buttons: take-all needs it true, delete-all needs it false.
  m.IsHaveFJ = HasAttachments(m.tableMails);
  LoadPrefabItem();
  SLoadingTools::Dismiss();
}

// Shows the empty-list notice and hides the parents of the two bulk controls, so their whole
// buttons disappear. The callers decide when the list counts as empty.
void MailBoxBLL::ShowNoMail() {
  MailBoxModel& m = *model;
  SetText(m.TiShi_label, std::string(GameData::MailBoxTiShi::IsNotHaveData));
  Show(m.TiShi_transform, true);
  Show(m.Box_get ? m.Box_get->parent() : nullptr, false);
  Show(m.Box_del ? m.Box_del->parent() : nullptr, false);
}

// Rebuilds all rows from tableMails. It runs after loading, after a take-all and after a single
// delete, and it ends by restoring the open mail's row and the button's state.
void MailBoxBLL::LoadPrefabItem() {
  MailBoxModel& m = *model;
  if (!m.Grid->children().empty()) GameLib::ClearTransformChild(m.Grid, script_bll);
  // Every mail gets a null place first, so a row that cannot be created leaves a gap and does not
  // shift the others.
  m.Prefab_table.assign(m.tableMails.size(), nullptr);
  // The rows of the last build are gone: the open mail stays open by id only.
  m.CurClickMail_Transform = nullptr;
  m.LastClickMail_Transform = nullptr;
  if (m.tableMails.empty()) ShowNoMail();
  auto* zone = Host().Find<host::DeviceZone>();
  // UTC time is used when the device zone is there, local time otherwise; DaysLeft receives the
  // same zone pointer and so can tell which one it got.
  const int64_t now = zone ? zone->UtcNowSeconds() : Host().Get<host::TimeService>().LocalNowSeconds();
  // Rows are created from the last mail to the first: three mails run k = 2, 1, 0. Each row is
  // still stored under its own k, so the creation order does not disturb the pairing.
  for (size_t k = m.tableMails.size(); k-- > 0;) {
    const host::Mail_Receive_InBox& mail = m.tableMails[k];
    host::GameObjectPtr row =
        GameLib::CreateObject(*m.MailBox_PrefabItem, std::to_string(mail.mailID), m.Grid);
    if (!row) continue;
    SetText(Label(row.get(), M::kTitle), mail.theme);
    SetText(Label(row.get(), M::kTime),
            GameFunction::GetStringTimeData(static_cast<double>(mail.sendTime), false));
    SetText(Label(row.get(), M::kDaysText), kDaysText);
    SetText(Label(row.get(), M::kDays), std::to_string(MailRecords::DaysLeft(mail.sendTime, now, zone)));
    SetText(Label(row.get(), M::kContent), mail.content);
    // This label is more than display: ClickMailBox reads it back to choose between take and
    // delete, so it must be blanked whenever the mail's annex is.
    SetText(Label(row.get(), M::kAnnex), mail.annex);
    SetText(Label(row.get(), M::kMailId), std::to_string(mail.mailID));
    Show(Entry(row.get(), M::kMarker), !mail.annex.empty());
    SetBackground(row.get(), Background(mail));
    auto& c = row->AddComponent<host::ScriptFramework_Controller>();
    c.paramInt = Button::ClickMailBox;
    // One-based, as Position expects: the row for index 2 carries "3".
    c.paramString = std::to_string(k + 1);
    if (script_bll) script_bll->AddController(*row);
    row->SetActive(true);
    m.Prefab_table[k] = row;
  }
  GameLib::RefreshGrid(m.Grid, 0, 0, kRowHeight);
  // The open mail is found again by id among the new rows. LastClickMail_Transform stays null, so
  // that row can be clicked once more.
  if (std::optional<int64_t> open = OpenMailId()) m.CurClickMail_Transform = RowOf(*open);
  Refresh_Rmessage();
}

// Null when the id is not in the list or its row could not be created.
host::GameObject* MailBoxBLL::RowOf(int64_t mailId) const {
  const MailBoxModel& m = *model;
  for (size_t k = 0; k < m.tableMails.size() && k < m.Prefab_table.size(); ++k)
    if (m.tableMails[k].mailID == mailId) return m.Prefab_table[k].get();
  return nullptr;
}

// The pointer leads into tableMails, so it must not be kept across an erase or a reload.
host::Mail_Receive_InBox* MailBoxBLL::MailOf(int64_t mailId) {
  for (auto& mail : model->tableMails)
    if (mail.mailID == mailId) return &mail;
  return nullptr;
}

// CurClickMail holds the clicked row's name, which LoadPrefabItem set to the mail id. Empty or
// partly numeric text means that no mail is open.
std::optional<int64_t> MailBoxBLL::OpenMailId() const {
  const std::string& text = model->CurClickMail;
  int64_t id = 0;
  auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (text.empty() || ec != std::errc() || at != text.data() + text.size()) return std::nullopt;
  return id;
}

// Brings the button in line with the mails after a take or a rebuild. In delete mode it is hidden
// until a mail is clicked. In take mode it turns into delete once the open mail has no
// attachments: after mail 7 is emptied, del_label goes from blank to kDelete and get_label is
// blanked.
void MailBoxBLL::Refresh_Rmessage() {
  MailBoxModel& m = *model;
  Show(m.MailBox_Fujian, false);
  if (!m.tableMails.empty()) m.IsHaveFJ = HasAttachments(m.tableMails);
  if (!TextOf(m.del_label).empty()) {
    Show(m.ChooseButton_transform, false);
  } else {
    // A mail that still has attachments (a take-all left it) keeps its take button.
    std::optional<int64_t> open = OpenMailId();
    const host::Mail_Receive_InBox* mail = open ? MailOf(*open) : nullptr;
    if (!mail || mail->annex.empty()) {
      SetText(m.del_label, kDelete);
      SetText(m.get_label, "");
    }
  }
  if (m.tableMails.empty()) ShowNoMail();
}

// ---------------------------------------------------------------------------------------------
// Opening a mail

void MailBoxBLL::ClearClickBag() {
  // One row at most is highlighted, since ClickMailBox calls this before it lights the next, so
  // the search can stop at the first hit.
  for (const host::GameObjectPtr& row : model->Prefab_table) {
    host::GameObject* highlight = row ? Entry(row.get(), M::kHighlight) : nullptr;
    if (highlight && highlight->activeSelf()) {
      Show(highlight, false);
      return;
    }
  }
}

void MailBoxBLL::ClickMailBox(host::GameObject* row, const std::string& position) {
  MailBoxModel& m = *model;
  // A second click on the open row does nothing, so its read mark is not sent again.
  if (!row || row == m.LastClickMail_Transform) return;
  std::optional<size_t> k = Position(position, m.tableMails.size());
  if (!k) {
    GameLib::PrintRed("MailBoxBLL: a mail row without its place in the list");
    return;
  }
  host::Mail_Receive_InBox& mail = m.tableMails[*k];
  // The row's name is the mail id, which OpenMailId later parses.
  m.CurClickMail = row->name();
  m.CurClickMail_Transform = row;
  ClearClickBag();
  // Rows go back to the template's positions before the clicked one is shifted, so shifts cannot
  // add up. A group at x = 10 moves to 65 when clicked and returns to 10 when another row is
  // chosen.
  const host::Vector3 groupOrigin = Origin(m.MailBox_PrefabItem, M::kTextGroup);
  const host::Vector3 movedOrigin = Origin(m.MailBox_PrefabItem, M::kMoved);
  for (size_t i = 0; i < m.Prefab_table.size(); ++i) {
    host::GameObject* r = m.Prefab_table[i].get();
    if (!r) continue;
    if (host::GameObject* group = Entry(r, M::kTextGroup)) {
      group->localPosition = groupOrigin;
      const auto& labels = group->children();
      // The loop stops one short, so the group's last child keeps its colour.
      for (size_t c = 0; c + 1 < labels.size(); ++c)
        if (auto* label = labels[c]->GetComponent<host::UILabel>()) label->color = r == row ? kWhite : kGrey;
    }
    if (host::GameObject* moved = Entry(r, M::kMoved)) moved->localPosition = movedOrigin;
    Show(Entry(r, M::kNotOpen), true);
    // This pass treats all rows alike, the clicked one included, so the clicked row's own look
    // must be applied after the loop.
    SetBackground(r, Background(m.tableMails[i]));
  }
  // Marked locally at once, without waiting for the server, so the row gets the read background
  // when another mail is opened.
  mail.isRead = 1;
  Show(Entry(row, M::kNotOpen), false);
  if (host::GameObject* group = Entry(row, M::kTextGroup)) group->localPosition.x += 55;
  if (host::GameObject* moved = Entry(row, M::kMoved)) moved->localPosition.x += 112;
  SetBackground(row, "youxiang_007");
  Show(Entry(row, M::kHighlight), true);
  // A row with annex text offers take, one without offers delete. Exactly one of the two labels is
  // filled, and ChooseDelOrGetMsg relies on that.
  const bool take = !TextOf(Label(row, M::kAnnex)).empty();
  SetText(m.get_label, take ? kTake : "");
  SetText(m.del_label, take ? "" : kDelete);
  if (!mail.annex.empty()) {
    ShowAttachments(mail);
  } else {
    Show(m.MailBox_Fujian, false);
  }
  Show(m.ChooseButton_transform, true);
  SetText(m.message_label, mail.content);
  Show(m.TiShi_transform, false);
  Show(m.message_transform, true);
  SendReadMark(mail);
  // Set last, after the row is fully open, for the repeat test at the top.
  m.LastClickMail_Transform = row;
}

void MailBoxBLL::ShowAttachments(const host::Mail_Receive_InBox& mail) {
  MailBoxModel& m = *model;
  // The cells of the mail opened before are removed first, otherwise its attachments would mix
  // with these.
  if (m.FujianGrid && !m.FujianGrid->children().empty())
    GameLib::ClearTransformChild(m.FujianGrid, script_bll);
  std::string text;
  size_t j = 0;
  for (const MailRecords::Annex& a : MailRecords::SplitAnnex(mail.annex)) {
    host::GameObjectPtr cell =
        GameLib::CreateObject(*m.MailBox_AwardPrefabItem, std::to_string(++j), m.FujianGrid);
    if (!cell) continue;
    // An item the catalogue lacks shows its count only.
    const host::TemplateItemInfo* item = GameFunction::TemplateOf(a.id);
    if (item) {
      UpdateMailAttachIcon(EntryAs<host::UITexture>(cell.get(), 1), item->m_pic);
      UpdateMailAttachIcon(EntryAs<host::UITexture>(cell.get(), 3), "level_5");
      // The summary line gets only catalogue items, each as its description followed directly by
      // its count text.
      text += item->m_description + a.countText + " ";
    }
    SetText(Label(cell.get(), 2), Floor(a.count));
    cell->SetActive(true);
  }
  SetText(m.FujianTitle, kAnnexTitle);
  GameLib::RefreshGrid(m.FujianGrid, 5, 95, 85);
  SetText(m.FujianContent, text);
  Show(m.FujianContent ? m.FujianContent->gameObject : nullptr, true);
  Show(m.MailBox_Fujian, true);
}

void MailBoxBLL::UpdateMailAttachIcon(host::UITexture* texture, const std::string& name) {
  if (!texture) return;
  host::GameObjectPtr tex = GameFunction::LoadObjectFromAB(
      kIconKey, "Icon/" + name, GameFunction::ObjectType::Texture, "", true, true, true);
  // A texture that cannot be loaded leaves an empty name, which replaces the icon shown before.
  texture->mainTexture = tex ? tex->name() : std::string();
}

void MailBoxBLL::SendReadMark(const host::Mail_Receive_InBox& mail) {
  auto p = host::NetPacket::New();
  p->SetFieldInt("mailId", mail.mailID);
  p->SetFieldInt("guildId", mail.guildId);
  Network::GSend(p, P::MAIN_MAIL, P::MAIL_SetMailIsRead);
}

// ---------------------------------------------------------------------------------------------
// Taking and deleting

void MailBoxBLL::ChooseDelOrGetMsg() {
  MailBoxModel& m = *model;
  std::optional<int64_t> open = OpenMailId();
  if (!open || !MailOf(*open)) return;
  if (!TextOf(m.del_label).empty()) {
    // One delete at a time: a second press before the reply sends nothing.
    if (m.pendingDelete || m.isDeletAll) return;
    SendDelete({*open});
    // The delete reply is handled without reading its packet, so this id is the only record of
    // which mail to remove.
    m.pendingDelete = *open;
    return;
  }
  auto& last = GameData::Get().LastClickMailID;
  // Attachments are asked for once per mail in a row; a repeated press returns before the overlay
  // is shown.
  if (last == *open) return;
  SLoadingTools::Show();
  last = *open;
  auto p = host::NetPacket::New();
  p->SetFieldInt("mailId", *open);
  Network::GSend(p, P::MAIN_MAIL, P::MAIL_GetMailAttachment);
  // Counts the request as outstanding; the matching branch in Receive_Data counts it back.
  replies_.Sent();
}

void MailBoxBLL::SendAllReceiveMsg() {
  if (!model->IsHaveFJ) {
    GameLib::ShowSMessageBox(kNoRewardText);
    return;
  }
  SLoadingTools::Show();
  Network::GSend(host::NetPacket::New(), P::MAIN_MAIL, P::MAIL_GetMailAttachments);
  replies_.Sent();
}

void MailBoxBLL::SendDeleteMails() {
  MailBoxModel& m = *model;
  // Deleting everything is refused while a mail still holds attachments, so unclaimed rewards are
  // not lost.
  if (m.IsHaveFJ) {
    GameLib::ShowSMessageBox(kRewardsLeftText);
    return;
  }
  // A single delete and a delete-all exclude each other, because both get the same reply and
  // Receive_Deleted could not tell them apart.
  if (m.tableMails.empty() || m.pendingDelete || m.isDeletAll) return;
  std::vector<int64_t> ids;
  for (const auto& mail : m.tableMails) ids.push_back(mail.mailID);
  SendDelete(ids);
  m.isDeletAll = true;
}

void MailBoxBLL::SendDelete(const std::vector<int64_t>& ids) {
  auto p = host::NetPacket::New();
  auto* tools = Host().Find<host::AppTools>();
  // The ids go through the host's list conversion when its tools are there, else through the
  // packet's own list type; the field is the same.
  host::Value list = tools ? tools->TranslateListToObject(tools->TranslateTableIntToList(ids))
                           : host::NetPacket::IntList(ids);
  p->SetField(F::Mail_MailIds, list);
  Network::GSend(p, P::MAIN_MAIL, P::MAIL_DeleteMail);
  replies_.Sent();
}

void MailBoxBLL::Receive_Data(const PacketPtr& packet) {
  if (!packet) return;
  switch (packet->protocolSub) {
    case P::MAIL_GetMailAttachmentOK:
      replies_.Answered();
      Receive_Attachment(packet);
      break;
    case P::MAIL_GetMailAttachmentFailed:  // only gives back its overlay count
      replies_.Answered();
      break;
    case P::MAIL_GetMailAttachmentsOK:
      replies_.Answered();
      Receive_Attachments(packet);
      break;
    case P::MAIL_DeleteMailOK:
      replies_.Answered();
      Receive_Deleted();
      break;
    default:
      break;
  }
  // Runs after every non-null mail packet, including those the switch ignores, so a failed take
  // also removes the overlay.
  SLoadingTools::Dismiss();
}

void MailBoxBLL::Receive_Attachment(const PacketPtr& packet) {
  // The id is copied now because another mail may be asked for while the reward window is still
  // open.
  const std::optional<int64_t> asked = GameData::Get().LastClickMailID;
  host::ValueList rewards;
  for (const PacketReader& e : PacketReader(packet).Records("itemList"))
    rewards.emplace_back(host::Record{{"id", e.ToInt("templateId")}, {"count", e.ToInt("count")}});
  // The mail loses its attachments in the window's callback, not on arrival of the reply.
  GameFunction::TipsItemWindow(script_bll, host::Value(std::move(rewards)), Bind([this, asked] {
                                 if (asked) RefreshGetAwardView(*asked);
                               }),
                               RewardsTip());
}

void MailBoxBLL::RefreshGetAwardView(int64_t mailId) {
  // The mail, the row's label and its marker are changed together, since each is read separately.
  // Mail and row are looked up by id because either may be gone by now.
  if (host::Mail_Receive_InBox* mail = MailOf(mailId)) mail->annex.clear();
  if (host::GameObject* row = RowOf(mailId)) {
    SetText(Label(row, M::kAnnex), "");
    Show(Entry(row, M::kMarker), false);
  }
  Refresh_Rmessage();
}

void MailBoxBLL::Receive_Attachments(const PacketPtr& packet) {
  MailRecords::TakeAll taken = MailRecords::MatchTakeAll(PacketReader(packet));
  // A reply that matches no mail opens no window and leaves the list as it is.
  if (taken.mailIds.empty()) return;
  GameFunction::TipsItemWindow(script_bll, host::Value(std::move(taken.rewards)),
                               Bind([this, ids = taken.mailIds] { RefreshGetMailAttachments(ids); }),
                               RewardsTip());
}

void MailBoxBLL::RefreshGetMailAttachments(const std::vector<int64_t>& mailIds) {
  // Only the mails the server emptied lose their attachments.
  for (host::Mail_Receive_InBox& mail : model->tableMails) {
    if (std::find(mailIds.begin(), mailIds.end(), mail.mailID) == mailIds.end()) continue;
    mail.annex.clear();
    mail.showAnnex.clear();
    // Taking attachments counts as reading, so each emptied mail is marked here and on the server.
    mail.isRead = 1;
    SendReadMark(mail);
  }
  // The full rebuild refreshes backgrounds, markers and annex labels for all rows at once.
  LoadPrefabItem();
}

void MailBoxBLL::Receive_Deleted() {
  MailBoxModel& m = *model;
  if (m.isDeletAll) return DeleteMails();
  // The pending id is cleared as it is taken, so a further delete reply finds nothing and removes
  // no mail.
  if (std::optional<int64_t> id = std::exchange(m.pendingDelete, std::nullopt)) DeleteMail(*id);
}

void MailBoxBLL::DeleteMails() {
  MailBoxModel& m = *model;
  // The rows are only hidden here; the next LoadPrefabItem removes them.
  for (const host::GameObjectPtr& row : m.Prefab_table) Show(row.get(), false);
  m.tableMails.clear();
  m.CurClickMail.clear();
  m.CurClickMail_Transform = nullptr;
  m.LastClickMail_Transform = nullptr;
  ShowNoMail();
  Show(m.message_transform, false);
  Show(m.MailBox_Fujian, false);
  Show(m.ChooseButton_transform, false);
  // Reset at the end so that single and bulk deletes are accepted again.
  m.isDeletAll = false;
}

void MailBoxBLL::DeleteMail(int64_t mailId) {
  MailBoxModel& m = *model;
  auto& mails = m.tableMails;
  mails.erase(std::remove_if(mails.begin(), mails.end(),
                             [mailId](const auto& mail) { return mail.mailID == mailId; }),
              mails.end());
  // The open id is dropped only if it was this mail, and before the rebuild, which would otherwise
  // look for a row that no longer exists.
  if (OpenMailId() == mailId) m.CurClickMail.clear();
  LoadPrefabItem();
  SetText(m.message_label, "");
  Show(m.TiShi_transform, true);
}

}  // namespace paddock
