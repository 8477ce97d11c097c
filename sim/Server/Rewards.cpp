/*
 * Answers the mailbox, sign-in and wardrobe requests from one RewardServer state, which the
 * handlers change in place, so a later answer shows what earlier requests did. A handler reads its
 * fields with a fallback for missing or unreadable values, changes the state, then builds the
 * reply from the changed state and queues it after the scripted delay. Wardrobe replies share one
 * packet with the whole bag, the outfit and the glamour; the last two also depend on the sex held
 * by the login server's state. The default mails, week and bag at the end are the starting data.
 */
#include "sim/Server/Rewards.h"

#include <algorithm>
#include <charconv>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "host/Items.h"
#include "sim/Server/Login.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

struct Item {
  int64_t id = 0, count = 0;
};

// Entries of an attachment text that read as "id:count".
std::vector<Item> Items(const std::string& annex) {
  std::vector<Item> out;
  size_t at = 0;
  // The <= lets an empty text or the end after a last ";" through once more; such an empty entry
  // has no colon and is dropped. "2:500;3:20" gives {2, 500} and {3, 20}.
  while (at <= annex.size()) {
    size_t end = annex.find(';', at);
    if (end == std::string::npos) end = annex.size();
    const std::string entry = annex.substr(at, end - at);
    const size_t colon = entry.find(':');
    // Fresh for each entry, so a half-read one leaves nothing behind. Each side of the colon must
    // start with a number; from_chars stops at the first character that does not belong to it and
    // still succeeds.
    Item item;
    if (colon != std::string::npos &&
        std::from_chars(entry.data(), entry.data() + colon, item.id).ec == std::errc() &&
        std::from_chars(entry.data() + colon + 1, entry.data() + entry.size(), item.count).ec == std::errc())
      out.push_back(item);
    at = end + 1;
  }
  return out;
}

host::NetPacketPtr MailPacket(const ServerMail& m) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::Mail_MailId, m.mailId);
  p->SetFieldInt(F::Mail_SenderId, 0);
  p->SetFieldInt(F::Mail_Type, 1);
  p->SetFieldInt(F::Mail_IsRead, m.read ? 1 : 0);
  p->SetFieldInt("guildId", m.guildId);
  p->SetField(F::Mail_SenderName, "系统");
  p->SetField(F::Mail_Theme, m.theme);
  p->SetField(F::Mail_Annex, m.annex);
  p->SetField(F::Mail_Content, m.content);
  p->SetFieldInt(F::Mail_SendTime, m.sendTime);
  // The same text as the annex field, so once the attachment is taken both are empty.
  p->SetField("showAnnex", m.annex);
  return p;
}

void Inbox(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<RewardServer>();
  out.Send(P::MAIN_MAIL, P::MAIL_GetInboxMailOk, server::InboxPacket(st.mails), st.delay);
}

// Sends no reply. The id is recorded even when no mail has it, so readMarks tells what was asked,
// not what changed; an unreadable id is recorded as 0.
void ReadMark(GameServer& server, const ServerRequest& req, Replies&) {
  auto& st = server.State<RewardServer>();
  const int64_t id = req.packet->GetField("mailId").toInt().value_or(0);
  st.readMarks.push_back(id);
  if (ServerMail* m = st.Find(id)) m->read = true;
}

void TakeOne(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<RewardServer>();
  const int64_t id = req.packet->GetField("mailId").toInt().value_or(0);
  ServerMail* m = st.Find(id);
  // An unknown mail and one with nothing attached fail alike. Since a take empties the annex, a
  // second take of the same mail ends here too.
  if (!m || m->annex.empty()) {
    out.Send(P::MAIN_MAIL, P::MAIL_GetMailAttachmentFailed, host::NetPacket::New(), st.delay);
    return;
  }
  host::ValueList items;
  for (const Item& item : Items(m->annex)) {
    auto e = host::NetPacket::New();
    e->SetFieldInt("templateId", item.id);
    e->SetFieldInt("count", item.count);
    e->SetFieldInt("validDate", 0);
    items.emplace_back(e);
  }
  // Only after the items were read out of the text. Clearing it is what marks the attachment as
  // taken, for TakeAll as well.
  m->annex.clear();
  m->read = true;
  auto p = host::NetPacket::New();
  p->SetFieldInt("mailId", id);
  p->SetField("itemList", host::Value(std::move(items)));
  out.Send(P::MAIN_MAIL, P::MAIL_GetMailAttachmentOK, p, st.delay);
}

void TakeAll(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<RewardServer>();
  // The last four lists run in parallel, one entry per item, while mailIds has one entry per mail.
  // The default mails give mailIds 1, 3; ids 2, 3, 1; counts 500, 20, 2; from 1, 1, 3.
  std::vector<int64_t> mailIds, ids, counts, lefts, from;
  for (ServerMail& m : st.mails) {
    if (m.annex.empty()) continue;
    mailIds.push_back(m.mailId);
    for (const Item& item : Items(m.annex)) {
      ids.push_back(item.id);
      counts.push_back(item.count);
      lefts.push_back(0);
      from.push_back(m.mailId);
    }
    m.annex.clear();
    m.read = true;
  }
  // With nothing left to take, the reply is still the OK one, with empty lists.
  auto p = host::NetPacket::New();
  p->SetFieldInt("result", 0);
  p->SetField("mailIds", host::NetPacket::IntList(mailIds));
  p->SetField("templateIds", host::NetPacket::IntList(ids));
  p->SetField("counts", host::NetPacket::IntList(counts));
  p->SetField("timeLefts", host::NetPacket::IntList(lefts));
  p->SetField("fromMails", host::NetPacket::IntList(from));
  out.Send(P::MAIN_MAIL, P::MAIL_GetMailAttachmentsOK, p, st.delay);
}

void Delete(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<RewardServer>();
  // Without a list nothing is deleted, and ids that no mail has are passed over; the answer is OK
  // in either case.
  std::vector<int64_t> ids;
  if (const host::ValueList* list = req.packet->GetField(F::Mail_MailIds).asList())
    for (const host::Value& v : *list) ids.push_back(v.toInt().value_or(0));
  auto& mails = st.mails;
  mails.erase(std::remove_if(mails.begin(), mails.end(),
                             [&](const ServerMail& m) {
                               return std::find(ids.begin(), ids.end(), m.mailId) != ids.end();
                             }),
              mails.end());
  out.Send(P::MAIN_MAIL, P::MAIL_DeleteMailOK, host::NetPacket::New(), st.delay);
}

void SignStatus(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<RewardServer>();
  std::vector<int64_t> ids, values, days, signs, vips, specials;
  // The short answer drops the last day. The empty check matters because size() is unsigned: 0 - 1
  // would wrap to a huge count and the loop would read past the week.
  const size_t n = st.signListsShort && !st.week.empty() ? st.week.size() - 1 : st.week.size();
  for (size_t i = 0; i < n; ++i) {
    const ServerSignDay& d = st.week[i];
    ids.push_back(d.itemId);
    values.push_back(d.count);
    days.push_back(d.hours);
    signs.push_back(d.signedIn ? 1 : 0);
    vips.push_back(0);
    // Index 6 is the seventh day, so a seven-day week answered short has no special day.
    specials.push_back(i == 6 ? 1 : 0);
  }
  auto p = host::NetPacket::New();
  p->SetField(F::ids, host::NetPacket::IntList(ids));
  p->SetField(F::values, host::NetPacket::IntList(values));
  p->SetField(F::days, host::NetPacket::IntList(days));
  p->SetField(F::sign_days, host::NetPacket::IntList(signs));
  p->SetField(F::vips, host::NetPacket::IntList(vips));
  p->SetField(F::specials, host::NetPacket::IntList(specials));
  p->SetFieldInt("diffdays", st.today);
  // today counts from 1 while the week is indexed from 0, so the range is checked before the
  // lookup. A day outside the week counts as not signed. The full week is used here even when the
  // lists are short.
  const bool todaySigned =
      st.today >= 1 && st.today <= static_cast<int64_t>(st.week.size()) && st.week[st.today - 1].signedIn;
  p->SetFieldInt(F::Tixing_state, todaySigned ? 1 : 0);
  out.Send(P::MAIN_DAILYLOG, P::DAILYLOG_ResponseStatusOk, p, st.delay);
}

void SignIn(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<RewardServer>();
  int64_t result = st.signResult;
  const bool inWeek = st.today >= 1 && st.today <= static_cast<int64_t>(st.week.size());
  // A scripted code other than 0 stands as it is and leaves the week unchanged. Otherwise a day
  // outside the week or already signed turns into 1: with the defaults the first sign-in of day 2
  // returns 0 and a second one returns 1. Both travel in the same reply message.
  if (result == 0 && (!inWeek || st.week[st.today - 1].signedIn)) result = 1;
  if (result == 0) st.week[st.today - 1].signedIn = true;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::result, result);
  p->SetFieldInt(F::remain_resign, 0);
  p->SetFieldInt(F::resign_dia, 0);
  p->SetFieldInt("diffdays", st.today);
  out.Send(P::MAIN_DAILYLOG, P::DAILYLOG_ResponseSignInOk, p, st.delay);
}

// ------------------------------------------------------------------ the wardrobe

host::NetPacketPtr BagItem(const ServerBagItem& b) {
  auto e = host::NetPacket::New();
  // The item id is derived from the place (place 7 gives 1007), so ids stay distinct only while
  // places do.
  e->SetFieldInt(F::inventoryItemId, 1000 + b.place);
  e->SetFieldInt(F::inventoryItemTemplateId, b.templateId);
  e->SetFieldInt(F::inventoryItemCount, b.count);
  e->SetFieldInt(F::inventoryType, b.kind);
  e->SetFieldInt(F::place, b.place);
  e->SetFieldInt(F::inventoryItemMainType, b.mainType);
  e->SetFieldInt(F::inventoryItemSubType, b.subType);
  e->SetFieldInt(F::inventoryItemStartTime, b.startTime);
  e->SetFieldInt(F::inventoryItemTimeLeft, b.timeLeft);
  e->SetFieldInt(F::inventoryItemIsUsed, b.worn ? 1 : 0);
  return e;
}

// The player's sex is the login server's (sim/Server/Login.h): 1 male, 2 female.
bool Female(GameServer& server) {
  return server.State<LoginServer>().sex == 2;
}

// The worn outfit: the sex's default parts, then the worn clothes of that sex over them.
std::string Outfit(GameServer& server) {
  const bool female = Female(server);
  std::string out =
      female ? host::GlobalDefines::DefaultFemalePicPath : host::GlobalDefines::DefaultMalePicPath;
  // Parts follow in bag order, each behind a "*". From the default bag a male player gets the
  // default text plus "*PDK_male_ubody_2022", a female player the default text alone.
  for (const ServerBagItem& b : server.State<RewardServer>().bag)
    if (b.kind == 2 && b.worn && b.female == female) out += "*" + b.part;
  return out;
}

// The glamour of the worn clothes of the player's sex.
int64_t Glamour(GameServer& server) {
  // Uses the same test as Outfit, so both describe the same clothes: 30 for a male player with the
  // default bag, 0 for a female one.
  int64_t g = 0;
  for (const ServerBagItem& b : server.State<RewardServer>().bag)
    if (b.kind == 2 && b.worn && b.female == Female(server)) g += b.glamour;
  return g;
}

// A snapshot of the bag at the time of the call, so handlers change the bag or the sex first and
// call this afterwards.
host::NetPacketPtr WithBag(GameServer& server) {
  auto p = host::NetPacket::New();
  p->SetField("items", host::Value(server::BagItems(server.State<RewardServer>())));
  p->SetField("clothes", Outfit(server));
  p->SetFieldInt("Glamour", Glamour(server));
  return p;
}

void Equip(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<RewardServer>();
  const int64_t kind = req.packet->GetField(F::inventoryType).toInt().value_or(0);
  const int64_t place = req.packet->GetField(F::place).toInt().value_or(-1);
  // Place and kind must both match. A missing place becomes -1, which no default item has, so such
  // a request gets the error below.
  auto it = std::find_if(st.bag.begin(), st.bag.end(),
                         [&](const ServerBagItem& b) { return b.place == place && b.kind == kind; });
  if (it == st.bag.end()) {
    out.Error(301, "物品不存在", st.delay);
    return;
  }
  // One worn item per slot: clothes of the sub type (each sex its own), one action.
  for (ServerBagItem& b : st.bag)
    if (b.kind == kind && (kind != 2 || (b.subType == it->subType && b.female == it->female))) b.worn = false;
  // After the loop, because the loop also clears this item if it was worn already. The iterator
  // still holds, as the loop only changes flags and never the bag's size.
  it->worn = true;
  out.Send(P::MAIN_INVENTROY, P::INVENTORY_EquipResponse, WithBag(server), st.delay);
}

void TakeOff(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<RewardServer>();
  const auto field = [&](std::string_view k) { return req.packet->GetField(k).toInt().value_or(-1); };
  // The item is named by its types, not its place, and sex is not looked at, so male and female
  // clothes of one sub type come off together. A missing field becomes -1, which matches no
  // default item; the bag is sent back even if nothing changed.
  const int64_t kind = field(F::inventoryType), main = field(F::inventoryItemMainType),
                sub = field(F::inventoryItemSubType);
  for (ServerBagItem& b : st.bag)
    if (b.kind == kind && b.mainType == main && b.subType == sub) b.worn = false;
  out.Send(P::MAIN_INVENTROY, P::INVENTORY_EquipResponse, WithBag(server), st.delay);
}

void Use(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<RewardServer>();
  const int64_t place = req.packet->GetField(F::place).toInt().value_or(-1);
  auto it = std::find_if(st.bag.begin(), st.bag.end(),
                         [&](const ServerBagItem& b) { return b.place == place && b.kind == 4; });
  auto code = host::NetPacket::New();
  // The end check has to come first, as the other two read the item. Props without gives, such as
  // the default one at place 9, are refused and keep their count.
  if (it == st.bag.end() || it->gives.empty() || it->count < 1) {
    code->SetFieldInt("rtCode", 1);
    code->SetField("rtMsg", "不能使用");
    out.Send(P::MAIN_INVENTROY, P::INVENTORY_ResponseUseItem, code, st.delay);
    return;
  }
  // Copied out now because the item, and its gives with it, may be erased below before the last
  // message is built.
  std::vector<int64_t> ids, counts;
  for (auto [id, n] : it->gives) {
    ids.push_back(id);
    counts.push_back(n);
  }
  // Using the default prop at place 7 leaves 2 of 3 in the bag; the one at place 8 has a count of
  // 1 and disappears. After an erase the iterator must not be used again.
  if (--it->count == 0) st.bag.erase(it);
  // Built after the count went down, so the slot update shows the remaining items. What was gained
  // is only reported in the last message and is not added to the bag.
  out.Send(P::MAIN_INVENTROY, P::INVENTORY_UpdateInventorySlot, WithBag(server), st.delay);
  code->SetFieldInt("rtCode", 0);
  out.Send(P::MAIN_INVENTROY, P::INVENTORY_ResponseUseItem, code, st.delay);
  auto resolve = host::NetPacket::New();
  resolve->SetField(F::vTemplateId, host::NetPacket::IntList(ids));
  resolve->SetField(F::vCount, host::NetPacket::IntList(counts));
  out.Send(P::MAIN_INVENTROY, P::INVENTORY_ResponseResolve, resolve, st.delay);
}

// The player's record goes first (10-8 with the new sex, outfit and glamour), then 10-36.
void ChangeSex(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<RewardServer>();
  if (st.changeSexError != 0) {
    out.Error(static_cast<int>(st.changeSexError), "性别修改失败", st.delay);
    return;
  }
  int64_t& sex = server.State<LoginServer>().sex;
  // Only 2 selects female; a missing, unreadable or other value gives 1. sex is a reference, so
  // this writes the login server's state.
  sex = req.packet->GetField("sex").toInt().value_or(1) == 2 ? 2 : 1;
  // Has to follow the change above, since outfit and glamour are worked out from the new sex.
  // Clothes of the other sex keep their worn flag and show again after a change back.
  auto info = WithBag(server);
  info->SetFieldInt("sex", sex);
  out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_SendBasicInfo, info, st.delay);
  out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_ChangeSexOk, host::NetPacket::New(), st.delay);
}

void Install(GameServer& server) {
  server.On(P::MAIN_MAIL, P::MAIL_GetInboxMail, &Inbox);
  server.On(P::MAIN_MAIL, P::MAIL_SetMailIsRead, &ReadMark);
  server.On(P::MAIN_MAIL, P::MAIL_GetMailAttachment, &TakeOne);
  server.On(P::MAIN_MAIL, P::MAIL_GetMailAttachments, &TakeAll);
  server.On(P::MAIN_MAIL, P::MAIL_DeleteMail, &Delete);
  server.On(P::MAIN_DAILYLOG, P::DAILYLOG_RequestStatus, &SignStatus);
  server.On(P::MAIN_DAILYLOG, P::DAILYLOG_RequestSignIn, &SignIn);
  server.On(P::MAIN_INVENTROY, P::INVENTORY_EquipItem, &Equip);
  server.On(P::MAIN_INVENTROY, P::INVENTORY_DeEquipItemByType, &TakeOff);
  server.On(P::MAIN_INVENTROY, P::INVENTORY_UseItem, &Use);
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_ChangeSex, &ChangeSex);
}

PADDOCK_SERVER_FEATURE("rewards", Install);

}  // namespace

std::vector<ServerMail> RewardServer::DefaultMails() {
  // One unread mail with two items, one read mail with none and one unread mail with a single
  // item, so takes, refusals and read marks all have a case. Times are set back from kNow, not
  // from the real clock.
  return {{1, "欢迎来到赛车场", "欢迎加入，送上新手礼包。", "2:500;3:20", kNow - 3 * kDay, false, 0},
          {2, "车队来信", "车队本周比赛安排已发布。", "", kNow - 6 * kDay, true, 0},
          {3, "赛季奖励", "恭喜获得赛季奖励。", "1:2", kNow - 3600, false, 0}};
}

std::vector<ServerSignDay> RewardServer::DefaultWeek() {
  // Day 1 is signed and today starts at 2, so the first sign-in succeeds. The 168 hours are seven
  // days.
  return {{2, 1000, 0, true},  {1002, 1, 168, false}, {1003, 1, 168, false}, {3, 50, 0, false},
          {2, 2000, 0, false}, {7001, 1, 0, false},   {1004, 1, 0, false}};
}

host::NetPacketPtr server::InboxPacket(const std::vector<ServerMail>& mails) {
  host::ValueList list;
  for (const ServerMail& m : mails) list.emplace_back(MailPacket(m));
  auto p = host::NetPacket::New();
  p->SetField(F::Mail_MailList, host::Value(std::move(list)));
  return p;
}

host::ValueList server::BagItems(const RewardServer& st) {
  host::ValueList list;
  for (const ServerBagItem& b : st.bag) list.emplace_back(BagItem(b));
  return list;
}

// Male and female clothes of several sub types (one worn, one run out), two props that open
// into rewards and two that do not (the map challenge's three tickets among them), two
// actions (one worn).
std::vector<ServerBagItem> RewardServer::DefaultBag() {
  // The item at place 2 began a day before kNow and has six of its seven days left; the one at
  // place 3 began two weeks before with one week to run, so it ended a week before kNow.
  const int64_t week = 7 * kDay;
  return {{2022, 1, 2, 2, 2, 1, true, kNow - kDay, 0, "PDK_male_ubody_2022", false, 30, {}},
          {2032, 1, 2, 2, 3, 2, false, kNow - kDay, week, "PDK_male_lbody_2032", false, 20, {}},
          {2042, 1, 2, 2, 4, 3, false, kNow - 2 * week, week, "PDK_male_shoes_2042", false, 15, {}},
          {2052, 1, 2, 2, 5, 4, false, kNow, 0, "PDK_male_hair_2052", false, 25, {}},
          {2021, 1, 2, 2, 2, 5, false, kNow, 0, "PDK_female_ubody_2021", true, 30, {}},
          {2031, 1, 2, 2, 3, 6, false, kNow, 0, "PDK_female_lbody_2031", true, 20, {}},
          {2, 3, 4, 4, 0, 7, false, 0, 0, "", false, 0, {{-1, 500}, {3, 10}}},
          {3, 1, 4, 4, 0, 8, false, 0, 0, "", false, 0, {{-2, 20}}},
          {1, 3, 4, 4, 0, 9, false, 0, 0, "", false, 0, {}},
          {2001, 1, 4, 4, 0, 12, false, 0, 0, "", false, 0, {}},
          {6001, 1, 15, 15, 1, 10, true, kNow, 0, "", false, 0, {}},
          {6002, 1, 15, 15, 1, 11, false, kNow, 0, "", false, 0, {}}};
}

// The first match, or null. The pointer leads into mails, so it holds only until mails are added
// or deleted.
ServerMail* RewardServer::Find(int64_t mailId) {
  for (ServerMail& m : mails)
    if (m.mailId == mailId) return &m;
  return nullptr;
}

}  // namespace sim
